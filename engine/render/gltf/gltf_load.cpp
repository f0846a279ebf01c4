// Reading .glb files. tinygltf parses the container and the JSON; everything it hands over is
// checked again here before use (indices, offsets, strides, counts), because a damaged file
// can carry any numbers and tinygltf does not check all of them.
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
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"

namespace fellnest {

namespace {

using namespace gltf_detail;

// Far above any model of the game, low enough that a damaged count cannot ask for gigabytes.
constexpr std::size_t MAX_ELEMENTS = std::size_t(1) << 24;
// Nesting deeper than this is a damaged file (or one made to exhaust the stack).
constexpr int MAX_DEPTH = 256;

// ---- Reading accessors ---------------------------------------------------------------------

int component_size(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

int component_count(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// One component as a float; normalised integers map to 0..1 (or -1..1), as glTF defines them.
float read_component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? float(p[0]) / 255.0f : float(p[0]);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<std::int8_t>(p[0]);
            return normalized ? std::max(float(v) / 127.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? float(v) / 65535.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return float(v);
        }
        default: return 0.0f;
    }
}

// Where an accessor's elements lie, checked against its buffer.
struct Span {
    const unsigned char* data = nullptr;  // null: an accessor without a view reads as zeros
    std::size_t count = 0;
    std::size_t stride = 0;
    int components = 0;
    int component_type = 0;
    bool normalized = false;
};

std::optional<Span> accessor_span(const tinygltf::Model& m, int index, std::string& why) {
    if (index < 0 || std::size_t(index) >= m.accessors.size()) {
        why = "Verweis auf Daten, die es nicht gibt";
        return std::nullopt;
    }
    const tinygltf::Accessor& a = m.accessors[std::size_t(index)];
    Span s;
    s.count = a.count;
    s.components = component_count(a.type);
    s.component_type = a.componentType;
    s.normalized = a.normalized;
    const int csize = component_size(a.componentType);
    if (s.components == 0 || csize == 0) {
        why = "Datenformat wird nicht unterstützt";
        return std::nullopt;
    }
    if (a.sparse.isSparse) {
        why = "dünn besetzte Daten werden nicht unterstützt";
        return std::nullopt;
    }
    if (s.count > MAX_ELEMENTS) {
        why = "zu viele Elemente";
        return std::nullopt;
    }
    const std::size_t element = std::size_t(csize) * std::size_t(s.components);
    if (a.bufferView < 0) {
        s.stride = element;
        return s;  // all zeros, as glTF defines it
    }
    if (std::size_t(a.bufferView) >= m.bufferViews.size()) {
        why = "Verweis auf einen Datenbereich, den es nicht gibt";
        return std::nullopt;
    }
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    if (v.buffer < 0 || std::size_t(v.buffer) >= m.buffers.size()) {
        why = "Verweis auf einen Puffer, den es nicht gibt";
        return std::nullopt;
    }
    const std::vector<unsigned char>& b = m.buffers[std::size_t(v.buffer)].data;
    s.stride = v.byteStride != 0 ? v.byteStride : element;
    if (s.stride < element || s.stride > 4096) {
        why = "ungültiger Elementabstand";
        return std::nullopt;
    }
    // Every sum below stays far from overflowing: sizes were bounded first.
    if (v.byteOffset > b.size() || v.byteLength > b.size() - v.byteOffset) {
        why = "Datenbereich reicht über das Ende des Puffers";
        return std::nullopt;
    }
    if (s.count > 0) {
        const std::size_t need = (s.count - 1) * s.stride + element;
        if (a.byteOffset > v.byteLength || need > v.byteLength - a.byteOffset) {
            why = "Daten reichen über das Ende ihres Bereichs";
            return std::nullopt;
        }
    }
    s.data = b.data() + v.byteOffset + a.byteOffset;
    return s;
}

// Reads a float vector attribute of N components (fewer stored components are padded with
// `pad`, so a colour of three channels gets alpha 1).
template <int N>
bool read_vectors(const tinygltf::Model& m, int index, int min_components, float pad,
                  std::vector<glm::vec<N, float>>& out, std::string& why) {
    const auto s = accessor_span(m, index, why);
    if (!s) return false;
    if (s->components < min_components || s->components > N) {
        why = "Datenform passt nicht";
        return false;
    }
    if (s->component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        why = "Datenformat wird nicht unterstützt";
        return false;
    }
    const int csize = component_size(s->component_type);
    out.assign(s->count, glm::vec<N, float>(0.0f));
    for (std::size_t i = 0; i < s->count; ++i) {
        glm::vec<N, float>& e = out[i];
        for (int c = 0; c < N; ++c) {
            if (c >= s->components) {
                e[c] = pad;
            } else if (s->data != nullptr) {
                const float f = read_component(s->data + i * s->stride + std::size_t(c * csize), s->component_type, s->normalized);
                e[c] = std::isfinite(f) ? f : 0.0f;
            }
        }
    }
    return true;
}

bool read_indices(const tinygltf::Model& m, int index, std::vector<std::uint32_t>& out, std::string& why) {
    const auto s = accessor_span(m, index, why);
    if (!s) return false;
    if (s->components != 1 || (s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                               s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                               s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        why = "Indexformat wird nicht unterstützt";
        return false;
    }
    out.assign(s->count, 0);
    if (s->data == nullptr) return true;
    for (std::size_t i = 0; i < s->count; ++i) {
        const unsigned char* p = s->data + i * s->stride;
        switch (s->component_type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = p[0]; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                out[i] = v;
                break;
            }
            default: std::memcpy(&out[i], p, 4); break;
        }
    }
    return true;
}

// ---- Extras ----------------------------------------------------------------------------------

Value to_value(const tinygltf::Value& v, int depth = 0) {
    if (depth > 32) return Value();
    if (v.IsBool()) return Value(v.Get<bool>());
    if (v.IsInt()) return Value(v.Get<int>());
    if (v.IsReal()) return Value(v.Get<double>());
    if (v.IsString()) return Value(v.Get<std::string>());
    if (v.IsArray()) {
        Value::Array a;
        for (const tinygltf::Value& e : v.Get<tinygltf::Value::Array>()) a.push_back(to_value(e, depth + 1));
        return Value(std::move(a));
    }
    if (v.IsObject()) {
        Value::Object o;
        for (const auto& [k, e] : v.Get<tinygltf::Value::Object>()) o.emplace(k, to_value(e, depth + 1));
        return Value(std::move(o));
    }
    return Value();
}

const tinygltf::Value* member(const tinygltf::Value& v, const char* key) {
    if (!v.IsObject()) return nullptr;
    const auto& o = v.Get<tinygltf::Value::Object>();
    const auto it = o.find(key);
    return it != o.end() ? &it->second : nullptr;
}

std::optional<double> number_member(const tinygltf::Value& v, const char* key) {
    const tinygltf::Value* m = member(v, key);
    if (m == nullptr || !m->IsNumber()) return std::nullopt;
    const double d = m->GetNumberAsDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::optional<bool> bool_member(const tinygltf::Value& v, const char* key) {
    const tinygltf::Value* m = member(v, key);
    if (m == nullptr || !m->IsBool()) return std::nullopt;
    return m->Get<bool>();
}

float finite_or(double d, float fallback) { return std::isfinite(d) ? float(d) : fallback; }

// ---- Building the subtree ------------------------------------------------------------------

class Importer {
public:
    Importer(const tinygltf::Model& model, std::string_view source, GlbModel& out)
        : _m(model), _source(source), _out(out), _meshes(model.meshes.size()),
          _materials(model.materials.size()), _material_flag_fixed(model.materials.size(), false),
          _used(model.nodes.size(), false) {}

    std::unique_ptr<Node> run() {
        std::vector<int> tops;
        std::string scene_name;
        if (!_m.scenes.empty()) {
            const std::size_t pick = _m.defaultScene >= 0 && std::size_t(_m.defaultScene) < _m.scenes.size()
                                         ? std::size_t(_m.defaultScene)
                                         : 0;
            tops = _m.scenes[pick].nodes;
            scene_name = _m.scenes[pick].name;
        } else {
            // No scene: every node that is nobody's child stands at the top.
            std::vector<bool> is_child(_m.nodes.size(), false);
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
        for (int index : tops) add_node(*root, index, 1);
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
        if (_used[std::size_t(index)]) {
            // A node under two parents, or its own ancestor: glTF allows neither.
            warn("Knoten " + std::to_string(index) + " kommt mehrfach vor; übergangen");
            return;
        }
        if (depth > MAX_DEPTH) {
            warn("Knoten zu tief verschachtelt; der Rest ist übergangen");
            return;
        }
        _used[std::size_t(index)] = true;
        const tinygltf::Node& n = _m.nodes[std::size_t(index)];
        std::string name = n.name;
        if (name.empty() && n.mesh >= 0 && std::size_t(n.mesh) < _m.meshes.size()) name = _m.meshes[std::size_t(n.mesh)].name;
        if (name.empty()) name = "Node";

        Node* node = nullptr;
        if (n.mesh >= 0) {
            auto& mi = parent.add<MeshInstance>(name, mesh(n.mesh));
            apply_cast_shadow(mi, n.extras);
            node = &mi;
        } else {
            node = &parent.add(name);
        }
        apply_transform(*node, n);
        apply_node_extras(*node, n.extras);
        for (int c : n.children) add_node(*node, c, depth + 1);
    }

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
            if (len > 1e-6f) node.set_rotation(q / len);
        }
        if (n.scale.size() == 3 && finite(n.scale)) node.set_scale({float(n.scale[0]), float(n.scale[1]), float(n.scale[2])});
    }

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

    void apply_cast_shadow(MeshInstance& mi, const tinygltf::Value& extras) {
        const tinygltf::Value* v = member(extras, EXTRA_CAST_SHADOW);
        if (v == nullptr || !v->IsString()) return;
        const std::string& s = v->Get<std::string>();
        if (s == "off") mi.set_cast_shadow(CastShadow::Off);
        if (s == "shadows_only") mi.set_cast_shadow(CastShadow::ShadowsOnly);
    }

    std::shared_ptr<Mesh> mesh(int index) {
        if (std::size_t(index) >= _meshes.size()) {
            warn("Mesh " + std::to_string(index) + " gibt es nicht; der Knoten bleibt leer");
            return std::make_shared<Mesh>();
        }
        std::shared_ptr<Mesh>& cached = _meshes[std::size_t(index)];
        if (cached) return cached;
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
        if (!optional_attribute("COLOR_0", g.colors, 3, 1.0f)) return false;
        for (glm::vec4& c : g.colors) c = {linear_to_srgb(c.r), linear_to_srgb(c.g), linear_to_srgb(c.b), c.a};

        std::vector<std::uint32_t> idx;
        if (prim.indices >= 0) {
            if (!read_indices(_m, prim.indices, idx, why)) return false;
        } else {
            idx.resize(n);
            for (std::size_t i = 0; i < n; ++i) idx[i] = std::uint32_t(i);
        }
        g.indices = to_triangles(mode, idx);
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

    std::shared_ptr<StandardMaterial> material(int index) {
        if (std::size_t(index) >= _materials.size()) return nullptr;
        std::shared_ptr<StandardMaterial>& cached = _materials[std::size_t(index)];
        if (cached) return cached;
        const tinygltf::Material& gm = _m.materials[std::size_t(index)];
        cached = std::make_shared<StandardMaterial>(gm.name);
        StandardMaterial& mat = *cached;
        const auto& pbr = gm.pbrMetallicRoughness;
        if (pbr.baseColorFactor.size() == 4) {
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
            if (const auto s = number_member(it->second, "emissiveStrength")) mat.emission_energy = std::max(0.0f, float(*s));
        }
        mat.unshaded = gm.extensions.count(KHR_UNLIT) != 0;
        if (gm.alphaMode == "BLEND") mat.transparency = Transparency::AlphaBlend;
        if (gm.alphaMode == "MASK") mat.transparency = Transparency::AlphaCut;
        mat.alpha_cut = std::clamp(finite_or(gm.alphaCutoff, 0.5f), 0.0f, 1.0f);
        mat.double_sided = gm.doubleSided;
        if (const auto rim = number_member(gm.extras, EXTRA_RIM)) mat.rim = std::clamp(float(*rim), 0.0f, 1.0f);
        if (const auto tint = number_member(gm.extras, EXTRA_RIM_TINT)) mat.rim_tint = std::clamp(float(*tint), 0.0f, 1.0f);
        if (const auto vc = bool_member(gm.extras, EXTRA_VERTEX_COLOR)) {
            mat.vertex_color_as_albedo = *vc;
            _material_flag_fixed[std::size_t(index)] = true;
        }
        if (pbr.baseColorTexture.index >= 0 || pbr.metallicRoughnessTexture.index >= 0 || gm.normalTexture.index >= 0 ||
            gm.emissiveTexture.index >= 0 || gm.occlusionTexture.index >= 0) {
            _textures_left_out = true;
        }
        return cached;
    }

    // One line for the pictures, however many the file has. Skins and clips are left for the
    // skeleton loader and need no word: the meshes show in their rest pose.
    void report_left_out() {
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
    std::vector<bool> _used;
    bool _textures_left_out = false;
};

// Images are not used yet: accept them without decoding, so a textured model still loads.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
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
    const std::size_t end = text.find('\n');
    return text.substr(0, end);
}

GlbModel load(std::string_view bytes, std::string_view source, const std::string* base_dir) {
    GlbModel out;
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        out.error = "Modell " + std::string(source) + " ist zu groß";
        return out;
    }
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
        if (!err.empty()) out.error += ": " + first_line(err);
        return out;
    }
    Importer importer(model, source, out);
    out.root = importer.run();
    return out;
}

}  // namespace

GlbModel load_glb_bytes(std::string_view bytes, std::string_view source) { return load(bytes, source, nullptr); }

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
    const std::string bytes = std::move(data).str();
    const std::string dir = path.parent_path().string();
    return load(bytes, source, &dir);
}

}  // namespace fellnest
