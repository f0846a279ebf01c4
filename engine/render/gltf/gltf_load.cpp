// Reading .glb files. tinygltf parses the container and the JSON; everything it hands over is
// checked again before use (gltf_read.h).
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include <glm/ext/quaternion_float.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "base/value.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/gltf/gltf_color.h"
#include "engine/render/gltf/gltf_read.h"
#include "engine/render/gltf/gltf_rig.h"
#include "engine/render/bone_attachment_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

namespace {

using namespace gltf_detail;

// ---- Building the subtree ------------------------------------------------------------------

class Importer {
public:
    // The per-node, per-mesh, per-material and per-skin tables get their full size here, so an
    // index checked against the model is also valid in them. The model, the source text and the
    // result are held by reference or view and must outlive the importer.
    Importer(const tinygltf::Model& model, std::string_view source, GlbModel& out)
        : _m(model), _source(source), _out(out), _meshes(model.meshes.size()),
          _materials(model.materials.size()), _material_flag_fixed(model.materials.size(), false),
          _used(model.nodes.size(), false), _bone_names(model.nodes.size()), _skins(model.skins.size()),
          _skin_read(model.skins.size(), false) {}

    // The order matters. The rigs are planned first because add_node asks whether a node is a
    // bone; skins are bound after the whole tree stands, since a mesh may be reached before its
    // skeleton; clips come after that because their tracks use the names the bones ended up with.
    std::unique_ptr<Node> run() {
        std::vector<int> tops;
        std::string scene_name;
        if (!_m.scenes.empty()) {
            // A default scene that is unset or out of range falls back to the first one: index 5
            // in a file with two scenes picks scene 0.
            const std::size_t pick = _m.defaultScene >= 0 && std::size_t(_m.defaultScene) < _m.scenes.size()
                                         ? std::size_t(_m.defaultScene)
                                         : 0;
            tops = _m.scenes[pick].nodes;
            scene_name = _m.scenes[pick].name;
        } else {
            // No scene: every node that is nobody's child stands at the top.
            std::vector<bool> is_child(_m.nodes.size(), false);
            // Child indices that point nowhere are ignored here; add_node warns about them when it
            // reaches the parent. Nodes that form a closed ring are all somebody's child, so none
            // of them becomes a top.
            for (const tinygltf::Node& n : _m.nodes) {
                for (int c : n.children) {
                    if (c >= 0 && std::size_t(c) < is_child.size()) is_child[std::size_t(c)] = true;
                }
            }
            for (std::size_t i = 0; i < _m.nodes.size(); ++i) {
                if (!is_child[i]) tops.push_back(int(i));
            }
        }
        auto root = std::make_unique<Node>(scene_name.empty() ? std::string_view("Model") : std::string_view(scene_name));
        const WarnFn warn_fn = [this](std::string text) { warn(std::move(text)); };
        _rig = plan_rigs(_m, warn_fn);
        // A null entry means "planned, not yet made"; add_skeleton relies on it to build each
        // skeleton once.
        _skeleton_nodes.assign(_rig.skeletons.size(), nullptr);
        for (int index : tops) add_node(*root, index, 1);
        bind_skins();
        for (BoneAttachment3D* a : _attachments) a->update();
        // A bone may have been renamed to keep its name unique in the skeleton, so its track must
        // follow the new name. Nodes that became no bone have an empty entry and keep the name
        // from the file.
        _out.clips = read_clips(
            _m, [this](int node) { return _bone_names[std::size_t(node)].empty() ? _m.nodes[std::size_t(node)].name : _bone_names[std::size_t(node)]; },
            warn_fn);
        report_left_out();
        return root;
    }

private:
    void warn(std::string text) { _out.warnings.push_back(std::string(_source) + ": " + std::move(text)); }

    void add_node(Node& parent, int index, int depth) {
        if (index < 0 || std::size_t(index) >= _m.nodes.size()) {
            warn("Knoten " + std::to_string(index) + " gibt es nicht; übergangen");
            return;
        }
        // This test has to come before the one for used nodes: building a skeleton marks all its
        // bones as used, so a second topmost bone arriving here would otherwise be reported as a
        // duplicate. For it, add_skeleton simply returns.
        if (_rig.is_bone(index)) {
            // Bones are made all at once with their skeleton, at the first of them reached.
            add_skeleton(parent, _rig.node_skeleton[std::size_t(index)], nullptr, depth);
            return;
        }
        if (_used[std::size_t(index)]) {
            // A node under two parents, or its own ancestor: glTF allows neither.
            warn("Knoten " + std::to_string(index) + " kommt mehrfach vor; übergangen");
            return;
        }
        // The recursion follows the file's nesting, so without a limit a long enough chain of
        // nodes could exhaust the stack.
        if (depth > MAX_DEPTH) {
            warn("Knoten zu tief verschachtelt; der Rest ist übergangen");
            return;
        }
        // Marked before the children are visited, so that a node which turns up again among its
        // own descendants is caught by the test above and the recursion ends.
        _used[std::size_t(index)] = true;
        const tinygltf::Node& n = _m.nodes[std::size_t(index)];
        std::string name = n.name;
        if (name.empty() && n.mesh >= 0 && std::size_t(n.mesh) < _m.meshes.size()) name = _m.meshes[std::size_t(n.mesh)].name;
        if (name.empty()) name = "Node";

        Node* node = nullptr;
        const int held = held_skeleton(index);
        if (n.mesh >= 0) {
            node = &add_mesh_instance(parent, name, n);
        } else if (held >= 0) {
            // The node written for a skeleton: it is the skeleton again, not a node around one.
            auto& skeleton = parent.add<Skeleton3D>(name);
            node = &skeleton;
            // This makes the bones at once. The loop over the children below then meets the bone
            // nodes again, where add_skeleton returns early, and puts the remaining children under
            // the skeleton as ordinary nodes.
            add_skeleton(parent, held, &skeleton, depth);
        } else if (const tinygltf::Value* a = member(n.extras, EXTRA_ATTACHMENT); a != nullptr && a->IsObject()) {
            node = &add_attachment(parent, name, *a);
        } else {
            node = &parent.add(name);
        }
        apply_transform(*node, n);
        apply_node_extras(*node, n.extras);
        for (int c : n.children) add_node(*node, c, depth + 1);
    }

    MeshInstance& add_mesh_instance(Node& parent, const std::string& name, const tinygltf::Node& n) {
        auto& mi = parent.add<MeshInstance>(name, mesh(n.mesh));
        apply_cast_shadow(mi, n.extras);
        // Only noted here: the skeleton may not exist yet, so bind_skins connects the two later.
        if (n.skin >= 0) _skinned.emplace_back(&mi, n.skin);
        return mi;
    }

    // A missing or non-text bone name gives an attachment with an empty name instead of failing.
    // The offset is taken only as a whole: one entry that is no finite number clears `ok` for the
    // rest of the loop, and the attachment keeps its default offset.
    BoneAttachment3D& add_attachment(Node& parent, const std::string& name, const tinygltf::Value& extra) {
        const tinygltf::Value* bone = member(extra, "bone");
        auto& a = parent.add<BoneAttachment3D>(name, bone != nullptr && bone->IsString() ? bone->Get<std::string>() : std::string());
        const tinygltf::Value* offset = member(extra, "offset");
        if (offset != nullptr && offset->IsArray() && offset->ArrayLen() == 16) {
            float f[16];
            bool ok = true;
            for (int i = 0; i < 16; ++i) {
                const tinygltf::Value& v = offset->Get(i);
                ok = ok && v.IsNumber() && std::isfinite(v.GetNumberAsDouble());
                f[i] = ok ? float(v.GetNumberAsDouble()) : 0.0f;
            }
            if (ok) a.set_offset(glm::make_mat4(f));
        }
        // Remembered so that run can update it after all skeletons are complete.
        _attachments.push_back(&a);
        return a;
    }

    // The skeleton whose written node this is, or -1.
    int held_skeleton(int index) const {
        // Both signs are needed: the extras must mark the node as a skeleton, and the plan must
        // name it as the holder of one. A holder without the mark stays an ordinary node, and its
        // skeleton is made as a new child below it.
        const tinygltf::Node& n = _m.nodes[std::size_t(index)];
        if (n.mesh >= 0 || !bool_member(n.extras, EXTRA_SKELETON).value_or(false)) return -1;
        for (std::size_t k = 0; k < _rig.skeletons.size(); ++k) {
            if (_rig.skeletons[k].holder == index) return int(k);
        }
        return -1;
    }

    // Passes the node through a temporary Node, so a bone's rest follows the same rules as any
    // other transform, whether the file gives a matrix or separate parts.
    BoneTransform bone_rest(const tinygltf::Node& n) {
        Node scratch;
        apply_transform(scratch, n);
        return {scratch.position(), scratch.rotation(), scratch.scale()};
    }

    // Makes skeleton `k` with its bones (into `made`, or a new node under `parent`), and the
    // attachments for what hangs below the bone nodes in the file.
    void add_skeleton(Node& parent, int k, Skeleton3D* made, int depth) {
        // Reached once for each topmost bone and each bone child of a holder; only the first call
        // builds anything.
        if (_skeleton_nodes[std::size_t(k)] != nullptr) return;
        Skeleton3D& skeleton = made != nullptr ? *made : parent.add<Skeleton3D>("Skeleton3D");
        _skeleton_nodes[std::size_t(k)] = &skeleton;
        const SkeletonPlan& plan = _rig.skeletons[std::size_t(k)];
        for (int b : plan.bones) {
            const tinygltf::Node& n = _m.nodes[std::size_t(b)];
            const int up = _rig.node_parent[std::size_t(b)];
            // The parent counts only if it is a bone of this same skeleton. Otherwise the result
            // is -1 and the bone has no parent bone, for example when it hangs below a plain node
            // or a bone of another skeleton.
            const int parent_bone = up >= 0 && _rig.node_skeleton[std::size_t(up)] == k ? _rig.node_bone[std::size_t(up)] : -1;
            const std::string wanted = n.name.empty() ? "Knochen" + std::to_string(b) : n.name;
            std::string name = wanted;
            // Keeps bone names unique, because attachments and clip tracks find bones by name.
            // Three nodes called "Arm" become "Arm", "Arm2" and "Arm3".
            for (int i = 2; skeleton.find_bone(name) >= 0; ++i) name = wanted + std::to_string(i);
            skeleton.add_bone(name, parent_bone, bone_rest(n));
            _bone_names[std::size_t(b)] = name;
            _used[std::size_t(b)] = true;
        }
        // A second pass, so that every bone exists and has its final name before attachments and
        // the subtrees below them are made.
        for (int b : plan.bones) {
            const tinygltf::Node& n = _m.nodes[std::size_t(b)];
            // Every call makes a new attachment, so a bone's own mesh and each thing hanging below
            // it get one of their own. It is called only when there is something to hold, so other
            // bones get none.
            auto attachment = [&]() -> BoneAttachment3D& {
                auto& a = skeleton.add<BoneAttachment3D>("BoneAttachment3D", _bone_names[std::size_t(b)]);
                _attachments.push_back(&a);
                return a;
            };
            if (n.mesh >= 0) {
                std::string name = n.name;
                // The mesh's name comes first here, unlike in add_node, because the node's name
                // already went to the bone. It is used only when the mesh has none, and "Mesh"
                // when both are empty.
                if (std::size_t(n.mesh) < _m.meshes.size() && !_m.meshes[std::size_t(n.mesh)].name.empty()) name = _m.meshes[std::size_t(n.mesh)].name;
                add_mesh_instance(attachment(), name.empty() ? std::string("Mesh") : name, n);
            }
            for (int c : n.children) {
                // Children that are bones of this skeleton were made in the first pass. A bone of
                // another skeleton goes on to add_node, which builds that skeleton under the
                // attachment.
                if (c >= 0 && std::size_t(c) < _m.nodes.size() && _rig.node_skeleton[std::size_t(c)] == k) continue;
                add_node(attachment(), c, depth + 1);
            }
        }
    }

    // A mesh whose skin or skeleton cannot be used stays in the tree unskinned, with a warning;
    // one bad skin does not spoil the model.
    void bind_skins() {
        for (const auto& [mi, index] : _skinned) {
            const int k = index < int(_rig.skin_skeleton.size()) ? _rig.skin_skeleton[std::size_t(index)] : -1;
            std::shared_ptr<Skin> skin = skin_of(index);
            if (k < 0 || skin == nullptr || _skeleton_nodes[std::size_t(k)] == nullptr) {
                warn("Mesh \"" + mi->name() + "\" hat kein brauchbares Skelett; es zeigt sich in Ruhe");
                continue;
            }
            mi->set_skin(std::move(skin));
            mi->set_skeleton(_skeleton_nodes[std::size_t(k)]);
            if (!mi->is_skinned()) {
                warn("Mesh \"" + mi->name() + "\" trägt keine Gewichte für sein Skin; es zeigt sich in Ruhe");
            }
        }
    }

    std::shared_ptr<Skin> skin_of(int index) {
        if (index < 0 || std::size_t(index) >= _skins.size()) return nullptr;
        // The flag is separate from the pointer because null is also a result: a skin that failed
        // is not read again, and its warnings do not repeat for each mesh that uses it.
        if (!_skin_read[std::size_t(index)]) {
            _skin_read[std::size_t(index)] = true;
            _skins[std::size_t(index)] = read_skin(_m, index, _rig, [this](std::string text) { warn(std::move(text)); });
        }
        return _skins[std::size_t(index)];
    }

    // A full matrix takes precedence over separate parts. Each part is taken only with the right
    // length and finite numbers; otherwise the node keeps its default for that part, while the
    // others still apply.
    void apply_transform(Node& node, const tinygltf::Node& n) {
        auto finite = [](const std::vector<double>& v) {
            return std::all_of(v.begin(), v.end(), [](double d) { return std::isfinite(d); });
        };
        if (n.matrix.size() == 16 && finite(n.matrix)) {
            float f[16];
            for (int i = 0; i < 16; ++i) f[i] = float(n.matrix[std::size_t(i)]);
            node.set_local_transform(glm::make_mat4(f));
            return;
        }
        if (n.translation.size() == 3 && finite(n.translation))
            node.set_position({float(n.translation[0]), float(n.translation[1]), float(n.translation[2])});
        if (n.rotation.size() == 4 && finite(n.rotation)) {
            // glTF stores x, y, z, w.
            glm::quat q(float(n.rotation[3]), float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]));
            const float len = glm::length(q);
            // Scaled to length one, since a rotation needs a unit quaternion. One of almost no
            // length has no direction and would mean dividing by zero, so it is left out.
            if (len > 1e-6f) node.set_rotation(q / len);
        }
        if (n.scale.size() == 3 && finite(n.scale)) node.set_scale({float(n.scale[0]), float(n.scale[1]), float(n.scale[2])});
    }

    // Visibility changes only when the extras state it. Marks without a usable name are skipped
    // one by one, and a mark without a value is still added, with a default Value.
    void apply_node_extras(Node& node, const tinygltf::Value& extras) {
        if (const auto visible = bool_member(extras, EXTRA_VISIBLE)) node.set_visible(*visible);
        const tinygltf::Value* marks = member(extras, EXTRA_MARKS);
        if (marks == nullptr || !marks->IsArray()) return;
        for (const tinygltf::Value& mark : marks->Get<tinygltf::Value::Array>()) {
            const tinygltf::Value* name = member(mark, "name");
            if (name == nullptr || !name->IsString() || name->Get<std::string>().empty()) continue;
            const tinygltf::Value* value = member(mark, "value");
            node.add_mark(name->Get<std::string>(), value != nullptr ? to_value(*value) : Value());
        }
    }

    // "on", unknown words and a missing entry all leave the mode a new MeshInstance has.
    void apply_cast_shadow(MeshInstance& mi, const tinygltf::Value& extras) {
        const tinygltf::Value* v = member(extras, EXTRA_CAST_SHADOW);
        if (v == nullptr || !v->IsString()) return;
        const std::string& s = v->Get<std::string>();
        if (s == "off") mi.set_cast_shadow(CastShadow::Off);
        if (s == "shadows_only") mi.set_cast_shadow(CastShadow::ShadowsOnly);
    }

    // Callers pass only indices from 0 up, so the cast is enough for the range test. A missing
    // mesh gives a fresh empty one, so the node and its children survive.
    std::shared_ptr<Mesh> mesh(int index) {
        if (std::size_t(index) >= _meshes.size()) {
            warn("Mesh " + std::to_string(index) + " gibt es nicht; der Knoten bleibt leer");
            return std::make_shared<Mesh>();
        }
        std::shared_ptr<Mesh>& cached = _meshes[std::size_t(index)];
        if (cached) return cached;
        // Cached before its parts are read and kept even if all of them fail, so nodes sharing the
        // mesh get the same object and the warnings appear once.
        cached = std::make_shared<Mesh>();
        const tinygltf::Mesh& gm = _m.meshes[std::size_t(index)];
        for (std::size_t p = 0; p < gm.primitives.size(); ++p) {
            std::string why;
            if (!add_primitive(*cached, gm.primitives[p], why)) {
                warn("Mesh \"" + gm.name + "\", Teil " + std::to_string(p) + " übergangen: " + why);
            }
        }
        return cached;
    }

    // Returns false with the reason in `why` when this part cannot be used; mesh() then skips it
    // and keeps the others. Nothing is added to the mesh before the last line, so a rejected part
    // leaves no half-built surface.
    bool add_primitive(Mesh& mesh, const tinygltf::Primitive& prim, std::string& why) {
        const int mode = prim.mode < 0 ? TINYGLTF_MODE_TRIANGLES : prim.mode;
        if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN) {
            why = "nur Dreiecke werden gezeichnet, keine Punkte oder Linien";
            return false;
        }
        auto attribute = [&](const char* name) {
            const auto it = prim.attributes.find(name);
            return it != prim.attributes.end() ? it->second : -1;
        };
        Geometry g;
        const int pos = attribute("POSITION");
        if (pos < 0) {
            why = "keine Positionen";
            return false;
        }
        if (!read_vectors<3>(_m, pos, 3, 0.0f, g.positions, why)) return false;
        const std::size_t n = g.positions.size();
        // An absent attribute is fine and leaves its list empty. One that is present must be
        // readable and have one entry per position: 20 normals for 24 positions reject the whole
        // part.
        auto optional_attribute = [&](const char* name, auto& into, int min_components, float pad) {
            const int a = attribute(name);
            if (a < 0) return true;
            if (!read_vectors(_m, a, min_components, pad, into, why)) return false;
            if (into.size() != n) {
                why = std::string(name) + " passt nicht zu den Positionen";
                return false;
            }
            return true;
        };
        if (!optional_attribute("NORMAL", g.normals, 3, 0.0f)) return false;
        if (!optional_attribute("TEXCOORD_0", g.uvs, 2, 0.0f)) return false;
        // Three components are enough; the pad of 1 makes a colour without alpha opaque.
        if (!optional_attribute("COLOR_0", g.colors, 3, 1.0f)) return false;
        for (glm::vec4& c : g.colors) c = {linear_to_srgb(c.r), linear_to_srgb(c.g), linear_to_srgb(c.b), c.a};
        if (!read_weights(attribute("JOINTS_0"), attribute("WEIGHTS_0"), n, g, why)) return false;
        if (attribute("JOINTS_1") >= 0) _extra_influences = true;

        std::vector<std::uint32_t> idx;
        if (prim.indices >= 0) {
            if (!read_indices(_m, prim.indices, idx, why)) return false;
        } else {
            // Without indices the vertices are used in file order, 0 to n-1, so the steps below
            // need no special case.
            idx.resize(n);
            for (std::size_t i = 0; i < n; ++i) idx[i] = std::uint32_t(i);
        }
        g.indices = to_triangles(mode, idx);
        // Indices come from the file and may be any number; one beyond the vertices would make
        // drawing read outside the vertex data. `i` must be below n, so with 24 vertices 23 is the
        // last valid index.
        for (std::uint32_t i : g.indices) {
            if (i >= n) {
                why = "ein Index zeigt hinter den letzten Eckpunkt";
                return false;
            }
        }
        if (!geometry_problem(g).empty()) {
            why = "die Daten passen nicht zusammen";  // the checks above should have caught it
            return false;
        }

        std::shared_ptr<StandardMaterial> mat;
        if (prim.material >= 0) {
            mat = material(prim.material);
            if (!mat) {
                warn("Material " + std::to_string(prim.material) + " gibt es nicht; Standardaussehen");
            } else if (!g.colors.empty() && !_material_flag_fixed[std::size_t(prim.material)]) {
                mat->vertex_color_as_albedo = true;  // glTF multiplies the base colour by them
            }
        }
        return mesh.add_surface(std::move(g), std::move(mat));
    }

    // Joints and weights come together or not at all; weights are made to sum to one.
    bool read_weights(int joints, int weights, std::size_t n, Geometry& g, std::string& why) {
        if (joints < 0 && weights < 0) return true;
        // Half a pair is not an error: the part is kept without joints and weights and only a
        // warning is given.
        if (joints < 0 || weights < 0) {
            warn("Gelenke ohne Gewichte (oder umgekehrt); das Mesh zeigt sich in Ruhe");
            return true;
        }
        if (!read_joints(_m, joints, g.joints, why) || !read_vectors<4>(_m, weights, 4, 0.0f, g.weights, why)) return false;
        if (g.joints.size() != n || g.weights.size() != n) {
            why = "Gelenke passen nicht zu den Positionen";
            return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            glm::vec4& w = g.weights[i];
            // Negative weights count as zero before the sum is taken. Weights of (2, 1, 1, 0) sum
            // to 4 and become (0.5, 0.25, 0.25, 0).
            w = glm::max(w, glm::vec4(0.0f));
            const float sum = w.x + w.y + w.z + w.w;
            if (sum > 1e-6f) {
                w /= sum;
            } else {
                // A vertex without weights would be multiplied by zero and collapse into one point
                // when skinned, so it is tied fully to the skin's first joint.
                w = {1.0f, 0.0f, 0.0f, 0.0f};
                g.joints[i] = glm::u16vec4(0);
            }
        }
        return true;
    }

    // A list is cut to whole triangles: 7 indices keep 6. Strips and fans start at the third
    // index, so fewer than three give nothing. For the indices a, b, c, d a strip gives (a, b, c)
    // and (c, b, d), a fan (a, b, c) and (a, c, d).
    std::vector<std::uint32_t> to_triangles(int mode, const std::vector<std::uint32_t>& idx) {
        std::vector<std::uint32_t> out;
        if (mode == TINYGLTF_MODE_TRIANGLES) {
            out.assign(idx.begin(), idx.begin() + std::ptrdiff_t(idx.size() / 3 * 3));
            if (out.size() != idx.size()) warn("Dreiecksliste mit überzähligen Indizes gekürzt");
            return out;
        }
        for (std::size_t i = 2; i < idx.size(); ++i) {
            if (mode == TINYGLTF_MODE_TRIANGLE_FAN) {
                out.insert(out.end(), {idx[0], idx[i - 1], idx[i]});
            } else if (i % 2 == 0) {
                out.insert(out.end(), {idx[i - 2], idx[i - 1], idx[i]});
            } else {
                out.insert(out.end(), {idx[i - 1], idx[i - 2], idx[i]});  // keeps the winding
            }
        }
        return out;
    }

    // Null means that the file has no such material, and the caller then goes on without one. Each
    // material is built on first use and shared by all surfaces that name it.
    std::shared_ptr<StandardMaterial> material(int index) {
        if (std::size_t(index) >= _materials.size()) return nullptr;
        std::shared_ptr<StandardMaterial>& cached = _materials[std::size_t(index)];
        if (cached) return cached;
        const tinygltf::Material& gm = _m.materials[std::size_t(index)];
        cached = std::make_shared<StandardMaterial>(gm.name);
        StandardMaterial& mat = *cached;
        const auto& pbr = gm.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
            // Colours are encoded, alpha is only clamped: a linear 0.5 becomes about 0.735, while
            // an alpha of 0.5 stays 0.5. A factor that is not finite counts as 1.
            mat.albedo = {linear_to_srgb(finite_or(pbr.baseColorFactor[0], 1.0f)), linear_to_srgb(finite_or(pbr.baseColorFactor[1], 1.0f)),
                          linear_to_srgb(finite_or(pbr.baseColorFactor[2], 1.0f)),
                          std::clamp(finite_or(pbr.baseColorFactor[3], 1.0f), 0.0f, 1.0f)};
        }
        mat.roughness = std::clamp(finite_or(pbr.roughnessFactor, 1.0f), 0.0f, 1.0f);
        if (gm.emissiveFactor.size() == 3) {
            mat.emission = {linear_to_srgb(finite_or(gm.emissiveFactor[0], 0.0f)), linear_to_srgb(finite_or(gm.emissiveFactor[1], 0.0f)),
                            linear_to_srgb(finite_or(gm.emissiveFactor[2], 0.0f))};
        }
        if (const auto it = gm.extensions.find(KHR_EMISSIVE_STRENGTH); it != gm.extensions.end()) {
            // The strength stays apart from the colour, and a negative one becomes 0.
            if (const auto s = number_member(it->second, "emissiveStrength")) mat.emission_energy = std::max(0.0f, float(*s));
        }
        mat.unshaded = gm.extensions.count(KHR_UNLIT) != 0;
        // Any other mode, "OPAQUE" included, leaves the transparency a new StandardMaterial has.
        if (gm.alphaMode == "BLEND") mat.transparency = Transparency::AlphaBlend;
        if (gm.alphaMode == "MASK") mat.transparency = Transparency::AlphaCut;
        mat.alpha_cut = std::clamp(finite_or(gm.alphaCutoff, 0.5f), 0.0f, 1.0f);
        mat.double_sided = gm.doubleSided;
        if (const auto rim = number_member(gm.extras, EXTRA_RIM)) mat.rim = std::clamp(float(*rim), 0.0f, 1.0f);
        if (const auto tint = number_member(gm.extras, EXTRA_RIM_TINT)) mat.rim_tint = std::clamp(float(*tint), 0.0f, 1.0f);
        if (const auto vc = bool_member(gm.extras, EXTRA_VERTEX_COLOR)) {
            mat.vertex_color_as_albedo = *vc;
            // Tells add_primitive that the extras have decided, whichever way, so vertex colours
            // in a mesh no longer change the setting.
            _material_flag_fixed[std::size_t(index)] = true;
        }
        if (pbr.baseColorTexture.index >= 0 || pbr.metallicRoughnessTexture.index >= 0 || gm.normalTexture.index >= 0 ||
            gm.emissiveTexture.index >= 0 || gm.occlusionTexture.index >= 0) {
            // Only noted here; report_left_out turns it into a single warning after the whole
            // model is read.
            _textures_left_out = true;
        }
        return cached;
    }

    // One line for the pictures, however many the file has.
    void report_left_out() {
        if (_extra_influences) warn("mehr als vier Gelenke je Eckpunkt werden nicht unterstützt; nur die ersten vier zählen");
        // Pictures that no material uses are reported too, hence the second test.
        if (_textures_left_out || !_m.images.empty()) {
            warn("Texturen werden noch nicht unterstützt; " + std::to_string(_m.images.size()) +
                 " Bild(er) übergangen, die Materialien zeigen nur ihre Farben");
        }
    }

    const tinygltf::Model& _m;
    std::string_view _source;
    GlbModel& _out;
    std::vector<std::shared_ptr<Mesh>> _meshes;
    std::vector<std::shared_ptr<StandardMaterial>> _materials;
    std::vector<bool> _material_flag_fixed;  // extras said whether vertex colours count
    // Per node: already placed in the tree, as a node or as a bone.
    std::vector<bool> _used;
    RigPlan _rig;
    std::vector<Skeleton3D*> _skeleton_nodes;  // per planned skeleton, once made
    std::vector<std::string> _bone_names;       // per node: the name its bone took
    std::vector<std::shared_ptr<Skin>> _skins;  // per skin, read on first use
    std::vector<bool> _skin_read;
    // The tree under the root owns these instances, as it does the skeletons and attachments; the
    // plain pointers are used only while run() works.
    std::vector<std::pair<MeshInstance*, int>> _skinned;  // bound once every skeleton is made
    std::vector<BoneAttachment3D*> _attachments;
    bool _extra_influences = false;
    bool _textures_left_out = false;
};

// Images are not used yet: accept them without decoding, so a textured model still loads.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Returning true counts as a loaded picture; false would make the parser reject the whole
    // model.
    return true;
}

// Data given as bytes has no folder: it may not reach for files beside it.
bool no_file_exists(const std::string&, void*) { return false; }
std::string same_path(const std::string& path, void*) { return path; }
bool no_file_read(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err != nullptr) *err += "external file not available: " + path + "\n";
    return false;
}
bool no_file_write(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err != nullptr) *err += "writing not allowed\n";
    return false;
}

// tinygltf's own texts are English and multi-line; the first line is the useful one.
std::string first_line(const std::string& text) {
    // Without a line break `end` is npos, and substr then returns the whole text.
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

// The shared path of both public functions: check the container, parse it, then build the nodes.
// `base_dir` is the folder for files the model refers to; null means there is none and cuts off
// file access.
GlbModel load(std::string_view bytes, std::string_view source, const std::string* base_dir) {
    GlbModel out;
    // The parser takes the length as an unsigned int, so a larger size would be cut off by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        out.error = "Modell " + std::string(source) + " ist zu groß";
        return out;
    }
    // 12 bytes is the length of the GLB header. Testing the size first also keeps memcmp from
    // reading past the end of very short data.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "glTF", 4) != 0) {
        out.error = "Modell " + std::string(source) + " ist keine glTF-Binärdatei";
        return out;
    }
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(&skip_image, nullptr);
    if (base_dir == nullptr) reader.SetFsCallbacks({&no_file_exists, &same_path, &no_file_read, &no_file_write, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    bool ok = false;
    try {
        ok = reader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()),
                                         static_cast<unsigned int>(bytes.size()), base_dir != nullptr ? *base_dir : std::string());
    } catch (const std::exception& e) {
        // The JSON parser inside throws on some damage instead of reporting it.
        err = e.what();
        ok = false;
    }
    if (!ok) {
        out.error = "Modell " + std::string(source) + " lässt sich nicht lesen";
        // The parser's text is optional, so the message also stands without it.
        if (!err.empty()) out.error += ": " + first_line(err);
        return out;
    }
    Importer importer(model, source, out);
    out.root = importer.run();
    return out;
}

}  // namespace

GlbModel load_glb_bytes(std::string_view bytes, std::string_view source) { return load(bytes, source, nullptr); }

// Opening and reading fail with different messages. An empty file passes both tests and is
// rejected in load because it is too short for a header.
GlbModel load_glb(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        GlbModel out;
        out.error = "Modell " + source + " lässt sich nicht öffnen";
        return out;
    }
    std::ostringstream data;
    data << in.rdbuf();
    if (in.bad()) {
        GlbModel out;
        out.error = "Modell " + source + " lässt sich nicht lesen";
        return out;
    }
    // load works on a view of this string, so it has to live until the call returns.
    const std::string bytes = std::move(data).str();
    const std::string dir = path.parent_path().string();
    // With the model's folder given, the parser may open buffer files that lie beside it, which
    // load_glb_bytes does not allow.
    return load(bytes, source, &dir);
}

}  // namespace fellnest
