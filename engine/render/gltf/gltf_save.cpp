// Writing .glb files: one buffer, one view per array, every array as 32-bit floats or indices,
// so everything stays aligned without padding.
#include <tiny_gltf.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/value.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/gltf/gltf_color.h"
#include "engine/render/animation_clip.h"
#include "engine/render/bone_attachment_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"

namespace fellnest {

namespace {

using namespace gltf_detail;

// Recursive, so a mark's value may nest lists and objects to any depth and keeps its shape. Every
// branch builds a new tinygltf value; the source is only read.
tinygltf::Value to_gltf_value(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: return tinygltf::Value();
        case Value::Type::Bool: return tinygltf::Value(v.as_bool());
        case Value::Type::Int: {
            // tinygltf keeps whole numbers in an int; larger ones travel as reals.
            const std::int64_t i = v.as_int();
            // 2147483647 still goes out as an int, 2147483648 as a real. A double holds whole
            // numbers exactly up to 2^53, so rounding starts only beyond that.
            if (i >= INT32_MIN && i <= INT32_MAX) return tinygltf::Value(int(i));
            return tinygltf::Value(double(i));
        }
        case Value::Type::Real: return tinygltf::Value(v.as_real());
        case Value::Type::String: return tinygltf::Value(v.as_string());
        case Value::Type::Array: {
            tinygltf::Value::Array a;
            for (const Value& e : v.as_array()) a.push_back(to_gltf_value(e));
            return tinygltf::Value(std::move(a));
        }
        case Value::Type::Object: {
            tinygltf::Value::Object o;
            for (const auto& [k, e] : v.as_object()) o.emplace(k, to_gltf_value(e));
            return tinygltf::Value(std::move(o));
        }
    }
    return tinygltf::Value();
}

// Builds the whole glTF model in memory from a node tree and its clips. Everything refers to
// everything else by index into _m's lists, and these lists only grow while exporting, so an index
// stays right where a reference may dangle. The caches and lists below hold plain pointers into
// the scene, which therefore has to stay alive and unchanged during run. The state is not reset,
// so one Exporter serves one run.
class Exporter {
public:
    Exporter() {
        _m.asset.version = "2.0";
        _m.asset.generator = "Fellnest";
        // add_view appends to buffers[0] without checking, so the buffer has to exist before the
        // first array is written.
        _m.buffers.emplace_back();
    }

    // The order matters: the nodes come first because skins and clips look up node indices, and a
    // skin may need a skeleton that lies later in the tree than its mesh. On false, error is set
    // and the model is incomplete and must not be written.
    bool run(const Node& root, std::span<const AnimationClip> clips, std::string& error) {
        const int top = add_node(root, error);
        if (top < 0) return false;
        if (!add_skins(error)) return false;
        for (const AnimationClip& clip : clips) {
            if (!add_clip(clip, error)) return false;
        }
        tinygltf::Scene scene;
        scene.name = root.name();
        scene.nodes.push_back(top);
        _m.scenes.push_back(std::move(scene));
        _m.defaultScene = 0;
        if (_m.buffers[0].data.empty()) _m.buffers.clear();  // a glb without meshes has no BIN chunk
        return true;
    }

    const tinygltf::Model& model() const { return _m; }

private:
    // Writes the node and everything below it depth first and returns its index, or -1 with error
    // set. A parent's index is lower than its children's: a skeleton at index 0 with three bones
    // gives them 1 to 3, and its first child node gets 4.
    int add_node(const Node& node, std::string& error) {
        const int index = int(_m.nodes.size());
        // The slot is taken before the children are visited, which fixes the index. The block
        // below limits the reference n to the stretch in which _m.nodes does not grow.
        _m.nodes.emplace_back();
        {
            tinygltf::Node& n = _m.nodes.back();
            n.name = node.name();
            const glm::vec3& p = node.position();
            const glm::quat& r = node.rotation();
            const glm::vec3& s = node.scale();
            // Parts equal to glTF's defaults are left out, as a reader fills them in. glm's
            // quaternion constructor takes w first, so (1, 0, 0, 0) is the identity, while glTF
            // stores x, y, z, w.
            if (p != glm::vec3(0.0f)) n.translation = {p.x, p.y, p.z};
            if (r != glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) n.rotation = {r.x, r.y, r.z, r.w};
            if (s != glm::vec3(1.0f)) n.scale = {s.x, s.y, s.z};
            // Extras carry what the format has no field of its own for. Each key is written only
            // when it says something, and a node without any gets no extras.
            tinygltf::Value::Object extras;
            if (!node.visible()) extras.emplace(EXTRA_VISIBLE, tinygltf::Value(false));
            if (!node.marks().empty()) {
                // A list of {"name", "value"} in the node's order; tinygltf cannot write a null,
                // so a mark without a value has no "value".
                tinygltf::Value::Array marks;
                for (const auto& [name, value] : node.marks()) {
                    tinygltf::Value::Object mark;
                    mark.emplace("name", tinygltf::Value(name));
                    if (!value.is_null()) mark.emplace("value", to_gltf_value(value));
                    marks.emplace_back(std::move(mark));
                }
                extras.emplace(EXTRA_MARKS, tinygltf::Value(std::move(marks)));
            }
            if (dynamic_cast<const Skeleton3D*>(&node) != nullptr) extras.emplace(EXTRA_SKELETON, tinygltf::Value(true));
            if (const auto* a = dynamic_cast<const BoneAttachment3D*>(&node)) {
                tinygltf::Value::Object attachment;
                attachment.emplace("bone", tinygltf::Value(a->bone()));
                tinygltf::Value::Array offset;
                // Column by column, so element [c][r] lands at place c * 4 + r: column 3, rows 0
                // to 2, is found at 12 to 14. A reader has to take the sixteen numbers apart in
                // the same order.
                for (int c = 0; c < 4; ++c) {
                    for (int r = 0; r < 4; ++r) offset.emplace_back(double(a->offset()[c][r]));
                }
                attachment.emplace("offset", tinygltf::Value(std::move(offset)));
                extras.emplace(EXTRA_ATTACHMENT, tinygltf::Value(std::move(attachment)));
            }
            if (const auto* mi = dynamic_cast<const MeshInstance*>(&node)) {
                // Two settings are written by name; with any other the key is absent, and its
                // absence stands for that case.
                if (mi->cast_shadow() == CastShadow::Off) extras.emplace(EXTRA_CAST_SHADOW, tinygltf::Value(std::string("off")));
                if (mi->cast_shadow() == CastShadow::ShadowsOnly)
                    extras.emplace(EXTRA_CAST_SHADOW, tinygltf::Value(std::string("shadows_only")));
            }
            if (!extras.empty()) n.extras = tinygltf::Value(std::move(extras));
        }
        _named.emplace(node.name(), index);  // the first of a name wins
        if (const auto* mi = dynamic_cast<const MeshInstance*>(&node)) {
            // -1 is no failure here: it is also glTF's mark for a node without a mesh and is
            // stored as it is. Only -2 stops the export.
            const int mesh = add_mesh(*mi, error);
            if (mesh == -2) return -1;
            _m.nodes[std::size_t(index)].mesh = mesh;
            // Only noted for add_skins, since the skeleton's bones may not have nodes yet. A node
            // whose mesh came out empty is passed over, because glTF allows a skin only on a node
            // with a mesh.
            if (mesh >= 0 && mi->skin() != nullptr && mi->skeleton() != nullptr) _skinned.push_back({index, mi->skin().get(), mi->skeleton()});
        }
        // Bones go in ahead of the ordinary children, so they stand first in the skeleton node's
        // child list.
        if (const auto* skeleton = dynamic_cast<const Skeleton3D*>(&node)) add_bones(*skeleton, index);
        for (const auto& child : node.children()) {
            const int c = add_node(*child, error);
            if (c < 0) return -1;
            // Looked up again: adding children grows the list and moves its elements.
            _m.nodes[std::size_t(index)].children.push_back(c);
        }
        return index;
    }

    // The bones as nodes at rest below the skeleton's node, each under its parent bone.
    void add_bones(const Skeleton3D& skeleton, int skeleton_node) {
        // Maps a bone's index to its node's index. This relies on each parent having a lower bone
        // index than its children, as its entry must be filled in when a child asks for it. With
        // the skeleton at node 5 and 6 the next free index, bone 0 without a parent becomes node 6
        // under 5, and bone 1 with parent 0 becomes node 7 under 6.
        std::vector<int> nodes(std::size_t(skeleton.bone_count()), -1);
        for (int b = 0; b < skeleton.bone_count(); ++b) {
            const int index = int(_m.nodes.size());
            tinygltf::Node n;
            n.name = skeleton.bone_name(b);
            // The rest transform is written, not the pose the skeleton holds at the moment;
            // movement travels in the clips.
            const BoneTransform& rest = skeleton.bone_rest(b);
            n.translation = {rest.position.x, rest.position.y, rest.position.z};
            n.rotation = {rest.rotation.x, rest.rotation.y, rest.rotation.z, rest.rotation.w};
            if (rest.scale != glm::vec3(1.0f)) n.scale = {rest.scale.x, rest.scale.y, rest.scale.z};
            // Pushed before the parent is looked up, so that no reference into the list is held
            // while it grows.
            _m.nodes.push_back(std::move(n));
            const int parent = skeleton.bone_parent(b);
            _m.nodes[std::size_t(parent < 0 ? skeleton_node : nodes[std::size_t(parent)])].children.push_back(index);
            nodes[std::size_t(b)] = index;
            _bones.push_back({&skeleton, skeleton.bone_name(b), index});
        }
    }

    // The node written for a bone, or -1 when the skeleton has no such bone or was not part of the
    // written tree. The skeleton's address is compared as well as the name, so two skeletons with
    // bones of the same name are kept apart.
    int bone_node(const Skeleton3D& skeleton, int bone) const {
        if (!skeleton.has_bone(bone)) return -1;
        for (const BoneNode& b : _bones) {
            if (b.skeleton == &skeleton && b.name == skeleton.bone_name(bone)) return b.node;
        }
        return -1;
    }

    bool add_skins(std::string& error) {
        // Keyed by skin and skeleton together: a glTF skin lists nodes, so one Skin used with two
        // skeletons needs two entries, while several meshes with the same pair share one.
        std::map<std::pair<const Skin*, const Skeleton3D*>, int> made;
        for (const Skinned& s : _skinned) {
            const auto key = std::make_pair(s.skin, s.skeleton);
            auto it = made.find(key);
            if (it == made.end()) {
                tinygltf::Skin gs;
                gs.name = s.skin->name;
                std::vector<glm::mat4> binds;
                for (const SkinJoint& j : s.skin->joints) {
                    const int node = bone_node(*s.skeleton, j.bone);
                    if (node < 0) {
                        error = "Skin von " + _m.nodes[std::size_t(s.node)].name +
                                " lässt sich nicht schreiben: sein Skelett liegt nicht im geschriebenen Baum";
                        return false;
                    }
                    // Joints and matrices grow in step: matrix i belongs to joint i. The vertices'
                    // JOINTS_0 values count along this list, so its order has to stay that of the
                    // skin's joints.
                    gs.joints.push_back(node);
                    binds.push_back(j.inverse_bind);
                }
                // glTF wants at least one joint in a skin. The node then keeps its mesh and goes
                // out unskinned.
                if (gs.joints.empty()) continue;
                // Three joints make three matrices of sixteen floats, 192 bytes. glm and glTF both
                // store matrices by columns, so they are copied as they lie.
                gs.inverseBindMatrices = add_floats(binds, TINYGLTF_TYPE_MAT4, 0);
                it = made.emplace(key, int(_m.skins.size())).first;
                _m.skins.push_back(std::move(gs));
            }
            _m.nodes[std::size_t(s.node)].skin = it->second;
        }
        return true;
    }

    // A track moves the bone of its name (the first skeleton written that has one), else the
    // first node of that name.
    int track_target(const std::string& name) const {
        // Bones are searched in writing order before plain nodes, so a bone wins over a node of
        // the same name even when that node was written earlier.
        for (const BoneNode& b : _bones) {
            if (b.name == name) return b.node;
        }
        const auto it = _named.find(name);
        return it != _named.end() ? it->second : -1;
    }

    // The animation is put together in a local and joins the model only once every track has
    // passed. One bad track fails the whole export, so no clip is written with parts missing.
    bool add_clip(const AnimationClip& clip, std::string& error) {
        tinygltf::Animation ga;
        ga.name = clip.name;
        // Adds one sampler and one channel that uses it, so both lists have the same length and
        // the sampler's index is the list's size before the push. The values already have their
        // accessor when this is called; only the times are added here.
        auto channel = [&](int node, const char* path, const std::vector<float>& times, int values) {
            tinygltf::AnimationSampler sampler;
            sampler.input = add_times(times);
            sampler.output = values;
            sampler.interpolation = "LINEAR";
            tinygltf::AnimationChannel ch;
            ch.sampler = int(ga.samplers.size());
            ch.target_node = node;
            ch.target_path = path;
            ga.samplers.push_back(std::move(sampler));
            ga.channels.push_back(std::move(ch));
        };
        for (const BoneTrack& t : clip.tracks) {
            // Checked before any of the track's arrays reach the buffer, as the code below pairs
            // times with values without comparing their counts.
            if (!track_problem(t).empty()) {
                error = "Animation \"" + clip.name + "\" lässt sich nicht schreiben: Spur \"" + t.bone + "\" passt nicht zusammen";
                return false;
            }
            const int node = track_target(t.bone);
            if (node < 0) {
                error = "Animation \"" + clip.name + "\" lässt sich nicht schreiben: \"" + t.bone + "\" ist nicht im geschriebenen Baum";
                return false;
            }
            if (t.has_rotation()) {
                // Copied into vectors because glm's storage order for quaternions depends on its
                // build settings, while glTF asks for x, y, z, w.
                std::vector<glm::vec4> xyzw;
                for (const glm::quat& q : t.rotations) xyzw.emplace_back(q.x, q.y, q.z, q.w);
                channel(node, "rotation", t.rotation_times, add_floats(xyzw, TINYGLTF_TYPE_VEC4, 0));
            }
            if (t.has_position()) channel(node, "translation", t.position_times, add_floats(t.positions, TINYGLTF_TYPE_VEC3, 0));
        }
        // glTF requires at least one channel, so a clip without keys is dropped and still counts
        // as success.
        if (!ga.channels.empty()) _m.animations.push_back(std::move(ga));
        return true;
    }

    // Key times, with the range glTF asks of an animation's input.
    int add_times(const std::vector<float>& times) {
        // Needs at least one key and ascending times, because the range is read from the two ends:
        // 0, 0.5 and 1.2 give a minimum of 0 and a maximum of 1.2.
        const int index = add_floats(times, TINYGLTF_TYPE_SCALAR, 0);
        tinygltf::Accessor& a = _m.accessors[std::size_t(index)];
        a.minValues = {times.front()};
        a.maxValues = {times.back()};
        return index;
    }

    // The mesh as this instance shows it (its overrides in place of the mesh's materials);
    // -1 for none, -2 on failure.
    int add_mesh(const MeshInstance& mi, std::string& error) {
        const Mesh* mesh = mi.mesh().get();
        if (mesh == nullptr) return -1;
        // glTF ties materials to the mesh, not to the node. Two instances with the same materials
        // therefore share one glTF mesh, and an instance with another override gets its own. The
        // list has an entry for every surface, skipped ones included, so that looks[i] matches
        // surface i.
        std::vector<const Material*> looks;
        for (std::size_t i = 0; i < mesh->surface_count(); ++i) looks.push_back(mi.active_material(i).get());
        const auto key = std::make_pair(mesh, looks);
        if (const auto it = _meshes.find(key); it != _meshes.end()) return it->second;

        tinygltf::Mesh gm;
        for (std::size_t i = 0; i < mesh->surface_count(); ++i) {
            const Surface& s = mesh->surface(i);
            if (s.geometry.positions.empty() || s.geometry.indices.empty()) continue;  // glTF has no empty arrays
            if (!geometry_problem(s.geometry).empty()) {
                error = "Mesh von " + mi.name() + " lässt sich nicht schreiben: seine Daten passen nicht zusammen";
                return -2;
            }
            tinygltf::Primitive prim;
            prim.mode = TINYGLTF_MODE_TRIANGLES;
            const Geometry& g = s.geometry;
            // The surface's stored box goes along as minimum and maximum, which glTF demands for
            // positions. It is not computed anew here, so it has to fit the positions.
            prim.attributes["POSITION"] = add_floats(g.positions, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, &s.aabb);
            if (!g.normals.empty()) prim.attributes["NORMAL"] = add_floats(g.normals, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
            if (!g.uvs.empty()) prim.attributes["TEXCOORD_0"] = add_floats(g.uvs, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
            if (!g.joints.empty()) {
                prim.attributes["JOINTS_0"] = add_joints(g.joints);
                prim.attributes["WEIGHTS_0"] = add_floats(g.weights, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            }
            if (!g.colors.empty()) {
                // A copy, since the geometry belongs to the scene. glTF's vertex colours are
                // linear; alpha is no colour and passes unchanged.
                std::vector<glm::vec4> linear(g.colors);
                for (glm::vec4& c : linear) c = {srgb_to_linear(c.r), srgb_to_linear(c.g), srgb_to_linear(c.b), c.a};
                prim.attributes["COLOR_0"] = add_floats(linear, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
            }
            prim.indices = add_indices(g.indices);
            // With -1 the primitive names no material and readers use the format's default.
            prim.material = looks[i] != nullptr ? add_material(*looks[i]) : -1;
            gm.primitives.push_back(std::move(prim));
        }
        // A mesh whose surfaces were all skipped counts as none. It is not entered in _meshes, so
        // another instance of it goes through the loop again with the same result.
        if (gm.primitives.empty()) return -1;
        const int index = int(_m.meshes.size());
        _m.meshes.push_back(std::move(gm));
        _meshes.emplace(key, index);
        return index;
    }

    // Four unsigned shorts a vertex: eight bytes, so the buffer stays four-byte aligned.
    int add_joints(const std::vector<glm::u16vec4>& joints) {
        tinygltf::Accessor a;
        a.bufferView = add_view(joints.data(), joints.size() * sizeof(glm::u16vec4), TINYGLTF_TARGET_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        a.count = joints.size();
        a.type = TINYGLTF_TYPE_VEC4;
        _m.accessors.push_back(std::move(a));
        return int(_m.accessors.size()) - 1;
    }

    // Appends the bytes to the one buffer and returns the new view's index. No padding is added,
    // so the size must be a multiple of four: three positions take bytes 0 to 35, three indices
    // after them 36 to 47, and the next array starts at 48.
    int add_view(const void* data, std::size_t bytes, int target) {
        std::vector<unsigned char>& buf = _m.buffers[0].data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = buf.size();
        view.byteLength = bytes;
        view.target = target;  // 0 for data no draw reads (matrices, keys)
        // Growing may move the buffer, so the target address is worked out after the resize, from
        // the offset noted before it.
        buf.resize(buf.size() + bytes);
        std::memcpy(buf.data() + view.byteOffset, data, bytes);
        _m.bufferViews.push_back(view);
        return int(_m.bufferViews.size()) - 1;
    }

    // V has to be plain floats without gaps and agree with type, such as glm::vec3 with VEC3; the
    // compiler does not check this. The count is in elements, not floats: ten vec3 give a count of
    // 10 and 120 bytes.
    template <class V>
    int add_floats(const std::vector<V>& values, int type, int target, const Aabb* bounds = nullptr) {
        tinygltf::Accessor a;
        a.bufferView = add_view(values.data(), values.size() * sizeof(V), target);
        a.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        a.count = values.size();
        a.type = type;
        if (bounds != nullptr) {
            // Readers of the format expect the positions' box.
            a.minValues = {bounds->min.x, bounds->min.y, bounds->min.z};
            a.maxValues = {bounds->max.x, bounds->max.y, bounds->max.z};
        }
        _m.accessors.push_back(std::move(a));
        return int(_m.accessors.size()) - 1;
    }

    // Indices stay 32 bits wide even for small meshes: 36 of them take 144 bytes, and the next
    // array is aligned whatever their number.
    int add_indices(const std::vector<std::uint32_t>& indices) {
        tinygltf::Accessor a;
        a.bufferView = add_view(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        a.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT;
        a.count = indices.size();
        a.type = TINYGLTF_TYPE_SCALAR;
        _m.accessors.push_back(std::move(a));
        return int(_m.accessors.size()) - 1;
    }

    // Materials are told apart by address, so one used by many surfaces is written once, and two
    // equal but separate ones are written twice. A kind other than StandardMaterial keeps its name
    // and the metallic factor set here, with glTF's defaults for the rest.
    int add_material(const Material& material) {
        if (const auto it = _materials.find(&material); it != _materials.end()) return it->second;
        tinygltf::Material gm;
        gm.name = material.name;
        auto& pbr = gm.pbrMetallicRoughness;
        pbr.metallicFactor = 0.0;  // glTF's default is metal; nothing in the flat is
        if (const auto* sm = dynamic_cast<const StandardMaterial*>(&material)) {
            // Colour factors are linear in glTF, so red, green and blue are converted and alpha is
            // not.
            pbr.baseColorFactor = {srgb_to_linear(sm->albedo.r), srgb_to_linear(sm->albedo.g), srgb_to_linear(sm->albedo.b),
                                   sm->albedo.a};
            pbr.roughnessFactor = sm->roughness;
            gm.emissiveFactor = {srgb_to_linear(sm->emission.r), srgb_to_linear(sm->emission.g), srgb_to_linear(sm->emission.b)};
            // The emissive factor may not exceed 1 in glTF, so the energy travels in an extension.
            // An energy of 1 is that extension's default and needs no entry.
            if (sm->emission_energy != 1.0f) {
                tinygltf::Value::Object strength;
                strength.emplace("emissiveStrength", tinygltf::Value(double(sm->emission_energy)));
                gm.extensions.emplace(KHR_EMISSIVE_STRENGTH, tinygltf::Value(std::move(strength)));
                use_extension(KHR_EMISSIVE_STRENGTH);
            }
            if (sm->unshaded) {
                // The extension has no settings: the presence of the empty object is what marks
                // the material as unlit.
                gm.extensions.emplace(KHR_UNLIT, tinygltf::Value(tinygltf::Value::Object{}));
                use_extension(KHR_UNLIT);
            }
            switch (sm->transparency) {
                case Transparency::None: gm.alphaMode = "OPAQUE"; break;
                case Transparency::AlphaBlend: gm.alphaMode = "BLEND"; break;
                case Transparency::AlphaCut: gm.alphaMode = "MASK"; break;
            }
            // Written in every mode, though readers apply the cutoff only with MASK.
            gm.alphaCutoff = sm->alpha_cut;
            gm.doubleSided = sm->double_sided;
            tinygltf::Value::Object extras;
            extras.emplace(EXTRA_RIM, tinygltf::Value(double(sm->rim)));
            extras.emplace(EXTRA_RIM_TINT, tinygltf::Value(double(sm->rim_tint)));
            extras.emplace(EXTRA_VERTEX_COLOR, tinygltf::Value(sm->vertex_color_as_albedo));
            gm.extras = tinygltf::Value(std::move(extras));
        }
        const int index = int(_m.materials.size());
        _m.materials.push_back(std::move(gm));
        _materials.emplace(&material, index);
        return index;
    }

    // glTF demands that each extension in use is listed, and listed once, hence the search before
    // adding.
    void use_extension(const char* name) {
        for (const std::string& e : _m.extensionsUsed) {
            if (e == name) return;
        }
        _m.extensionsUsed.emplace_back(name);
    }

    struct BoneNode {
        const Skeleton3D* skeleton;
        std::string name;
        int node;
    };
    // A mesh node waiting for its skin. The pointers are borrowed from the scene and also form the
    // key under which add_skins shares skins.
    struct Skinned {
        int node;
        const Skin* skin;
        const Skeleton3D* skeleton;
    };

    tinygltf::Model _m;
    std::vector<BoneNode> _bones;      // in the order written
    std::vector<Skinned> _skinned;     // skins are written once every bone has its node
    std::map<std::string, int> _named;  // node names, for tracks that move plain nodes
    // The vector holds the material of each surface in order, so the same mesh under other
    // materials is another key.
    std::map<std::pair<const Mesh*, std::vector<const Material*>>, int> _meshes;
    std::map<const Material*, int> _materials;
};

}  // namespace

bool save_glb_bytes(const Node& root, std::vector<std::uint8_t>& out, std::string& error) {
    return save_glb_bytes(root, {}, out, error);
}

// out is replaced only on success; after a failure it holds what it held before.
bool save_glb_bytes(const Node& root, std::span<const AnimationClip> clips, std::vector<std::uint8_t>& out,
                    std::string& error) {
    Exporter exporter;
    if (!exporter.run(root, clips, error)) return false;
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    bool ok = false;
    try {
        // The two flags ask for compact JSON and the binary container. The JSON writer inside
        // tinygltf reports some problems by throwing, for instance a name that is not valid UTF-8,
        // hence the catch beside the check of ok.
        ok = writer.WriteGltfSceneToStream(&exporter.model(), stream, false, true);
    } catch (const std::exception& e) {
        error = std::string("Modell lässt sich nicht schreiben: ") + e.what();
        return false;
    }
    if (!ok) {
        error = "Modell lässt sich nicht schreiben";
        return false;
    }
    const std::string bytes = std::move(stream).str();
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool save_glb(const Node& root, const std::filesystem::path& path, std::string& error) {
    return save_glb(root, {}, path, error);
}

// The model is complete in memory before the file is opened, so an export that fails leaves an
// existing file at that path untouched.
bool save_glb(const Node& root, std::span<const AnimationClip> clips, const std::filesystem::path& path,
              std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!save_glb_bytes(root, clips, bytes, error)) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "Modell " + path.string() + " lässt sich nicht anlegen";
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closed before the last check because buffered bytes may reach the disk only now; a full disk
    // can show up here rather than at the write.
    file.close();
    if (!file) {
        error = "Modell " + path.string() + " lässt sich nicht vollständig schreiben";
        return false;
    }
    return true;
}

}  // namespace fellnest
