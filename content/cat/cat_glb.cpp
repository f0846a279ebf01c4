/*
 * Packs either the skinned mesh or the animations into one binary glTF held in memory. Both
 * writers place a top node as node 0 and then let Builder append the bones, so the skeleton gets
 * the same node numbers in both outputs. Data passes through Builder's accessor functions, which
 * append bytes to the single buffer and return the index that primitives, samplers and the skin
 * refer to. The skeleton has to be built before bone nodes are looked up, because that step
 * records where the bones begin. Serialising comes last and reports failure through the return
 * value and an error text.
 */
#include "content/cat/cat_glb.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

#include <glm/gtc/type_ptr.hpp>

#include "content/cat/cat_clips.h"
#include "content/cat/cat_model.h"
#include "content/cat/cat_rig.h"

namespace fellnest::catgen {

namespace {

// The negated test sends NaN to 0 along with zero and negative input, and anything from 1 up
// becomes 1. In between the sRGB curve applies: 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
float srgb_to_linear(float c) {
    if (!(c > 0.0f)) return 0.0f;
    if (c >= 1.0f) return 1.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// One buffer; every array in a view of its own, each starting on four bytes.
class Builder {
public:
    Builder() {
        m.asset.version = "2.0";
        m.asset.generator = "Fellnest cat generator";
        m.buffers.emplace_back();
    }

    template <typename T>
    int accessor(const std::vector<T>& data, int component, int type, int target, bool with_bounds = false) {
        // Padding goes in before the offset is taken, so a buffer of 10 bytes grows to 12 and the
        // view starts at 12. glTF requires offsets that are a multiple of the component size, at
        // most four bytes here.
        std::vector<unsigned char>& bytes = m.buffers[0].data;
        while (bytes.size() % 4 != 0) bytes.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = bytes.size();
        view.byteLength = data.size() * sizeof(T);
        // A target of 0 leaves the field unset, as for key times, key values and inverse binds;
        // glTF's targets are for vertex and index data.
        if (target != 0) view.target = target;
        const auto* raw = reinterpret_cast<const unsigned char*>(data.data());
        bytes.insert(bytes.end(), raw, raw + view.byteLength);
        m.bufferViews.push_back(view);

        tinygltf::Accessor a;
        a.bufferView = int(m.bufferViews.size()) - 1;
        a.componentType = component;
        a.type = type;
        // Counts elements of T, so T has to be one whole glTF element, such as a glm::vec3 for
        // VEC3. Flattened floats go through accessor_floats, which corrects this number.
        a.count = data.size();
        if (with_bounds) bounds(data, a);
        m.accessors.push_back(a);
        return int(m.accessors.size()) - 1;
    }

    // The 28 bones as nodes under `parent_node`, with the skin over them; returns the skin.
    int skeleton(int parent_node) {
        // Bone i becomes node first + i. With the top node alone in the model, first is 1 and bone
        // 5 is node 6.
        const int first = int(m.nodes.size());
        for (std::size_t i = 0; i < BONE_COUNT; ++i) {
            tinygltf::Node n;
            n.name = std::string(BONES[i].name);
            const glm::vec3 t = rest_local_translation(int(i));
            n.translation = {double(t.x), double(t.y), double(t.z)};
            m.nodes.push_back(n);
        }
        // Children are linked in a second pass, when all bone nodes exist, so this does not depend
        // on parents coming before their children in BONES.
        for (std::size_t i = 0; i < BONE_COUNT; ++i) {
            const int parent = BONES[i].parent;
            if (parent >= 0) m.nodes[std::size_t(first + parent)].children.push_back(first + int(i));
        }
        // Bone 0 is hung under the given node as the root of the skeleton, so it has to stay the
        // root in BONES.
        m.nodes[std::size_t(parent_node)].children.push_back(first);
        std::vector<float> inverse_binds;
        for (std::size_t i = 0; i < BONE_COUNT; ++i) {
            // Rest rotations are identities, so the inverse bind is a translation back.
            glm::mat4 ib(1.0f);
            // glm stores columns, so column 3 is the translation, and the 16 floats copied below
            // are already in glTF's column-major order. A head at (0, 0.2, 0) gives a translation
            // of (0, -0.2, 0).
            ib[3] = glm::vec4(-BONES[i].head, 1.0f);
            const float* f = glm::value_ptr(ib);
            inverse_binds.insert(inverse_binds.end(), f, f + 16);
        }
        tinygltf::Skin skin;
        skin.name = "Brumo";
        skin.skeleton = first;
        for (std::size_t i = 0; i < BONE_COUNT; ++i) skin.joints.push_back(first + int(i));
        skin.inverseBindMatrices = accessor_floats(inverse_binds, TINYGLTF_TYPE_MAT4);
        m.skins.push_back(skin);
        _first_bone = first;
        return int(m.skins.size()) - 1;
    }

    int bone_node(int bone) const { return _first_bone + bone; }

    // Divides the float count by the element's width: 176 floats of VEC4 are 44 elements. Types
    // other than SCALAR, VEC3 and VEC4 are taken as 16 floats wide, which fits MAT4 but would
    // miscount VEC2.
    int accessor_floats(const std::vector<float>& data, int type) {
        const int count_per = type == TINYGLTF_TYPE_SCALAR ? 1 : type == TINYGLTF_TYPE_VEC3 ? 3 : type == TINYGLTF_TYPE_VEC4 ? 4 : 16;
        const int a = accessor(data, TINYGLTF_COMPONENT_TYPE_FLOAT, type, 0);
        m.accessors[std::size_t(a)].count = data.size() / std::size_t(count_per);
        return a;
    }

    bool write(std::vector<std::uint8_t>& out, std::string& error) {
        tinygltf::TinyGLTF writer;
        std::ostringstream stream;
        // The two flags turn pretty printing off and binary output on. On failure `out` keeps its
        // former content; on success `error` is left as it was.
        if (!writer.WriteGltfSceneToStream(&m, stream, false, true)) {
            error = "glTF konnte nicht geschrieben werden";
            return false;
        }
        const std::string s = stream.str();
        out.assign(s.begin(), s.end());
        return true;
    }

    tinygltf::Model m;

private:
    // Fills the minimum and maximum that glTF demands for POSITION and for animation key times.
    // Element types other than vec3 and float leave both lists empty.
    template <typename T>
    static void bounds(const std::vector<T>& data, tinygltf::Accessor& a) {
        if constexpr (std::is_same_v<T, glm::vec3>) {
            glm::vec3 lo(INFINITY), hi(-INFINITY);
            for (const glm::vec3& v : data) {
                lo = glm::min(lo, v);
                hi = glm::max(hi, v);
            }
            a.minValues = {lo.x, lo.y, lo.z};
            a.maxValues = {hi.x, hi.y, hi.z};
        } else if constexpr (std::is_same_v<T, float>) {
            const auto [lo, hi] = std::minmax_element(data.begin(), data.end());
            a.minValues = {double(*lo)};
            a.maxValues = {double(*hi)};
        }
    }

    int _first_bone = 0;
};

// glTF takes colour factors as linear light, while alpha is plain coverage and passes through
// unchanged.
std::vector<double> linear_color(glm::vec4 srgb) {
    return {srgb_to_linear(srgb.r), srgb_to_linear(srgb.g), srgb_to_linear(srgb.b), srgb.a};
}

}  // namespace

bool write_cat_model(const CatModel& model, std::vector<std::uint8_t>& out, std::string& error) {
    Builder b;
    tinygltf::Node top;
    top.name = "Brumo";
    b.m.nodes.push_back(top);
    const int skin = b.skeleton(0);

    tinygltf::Mesh mesh;
    mesh.name = "Brumo";
    for (const ModelSurface& s : model.surfaces) {
        // A skipped surface adds no material either, so material indices follow the written
        // primitives and can differ from positions in model.surfaces.
        if (s.indices.empty()) continue;
        tinygltf::Material mat;
        mat.name = s.material;
        mat.pbrMetallicRoughness.baseColorFactor = linear_color(s.color);
        mat.pbrMetallicRoughness.metallicFactor = 0.0;
        mat.pbrMetallicRoughness.roughnessFactor = s.roughness;
        if (!s.rest.empty()) {
            // The vertex colours are the rest positions, not a tint.
            tinygltf::Value::Object extras;
            extras.emplace("vertex_color_as_albedo", tinygltf::Value(false));
            mat.extras = tinygltf::Value(std::move(extras));
        }
        b.m.materials.push_back(mat);

        tinygltf::Primitive prim;
        prim.mode = TINYGLTF_MODE_TRIANGLES;
        prim.material = int(b.m.materials.size()) - 1;
        prim.attributes["POSITION"] = b.accessor(s.positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        prim.attributes["NORMAL"] = b.accessor(s.normals, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (!s.uvs.empty()) prim.attributes["TEXCOORD_0"] = b.accessor(s.uvs, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, TINYGLTF_TARGET_ARRAY_BUFFER);
        if (!s.rest.empty()) {
            std::vector<glm::vec4> encoded(s.rest.size());
            for (std::size_t i = 0; i < s.rest.size(); ++i) {
                // Scales the rest position to a fraction of the REST_MIN / REST_SIZE box. The
                // fraction is then stored through the sRGB curve, so a reader gets it back by
                // applying the linear-to-sRGB curve: 0.5 is stored as about 0.214. Fur length
                // travels in alpha without the curve, and a vertex with no fur entry counts as 1.
                const glm::vec3 f = glm::clamp((s.rest[i] - REST_MIN) / REST_SIZE, 0.0f, 0.9999f);
                const float fur = i < s.fur.size() ? std::clamp(s.fur[i], 0.0f, 1.0f) : 1.0f;
                encoded[i] = {srgb_to_linear(f.x), srgb_to_linear(f.y), srgb_to_linear(f.z), fur};
            }
            prim.attributes["COLOR_0"] = b.accessor(encoded, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        }
        // Joint values index skin.joints, which skeleton() fills in bone order, so bone numbers
        // serve directly. Reordering that list would bind vertices to the wrong bones.
        prim.attributes["JOINTS_0"] = b.accessor(s.joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.attributes["WEIGHTS_0"] = b.accessor(s.weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, TINYGLTF_TARGET_ARRAY_BUFFER);
        prim.indices = b.accessor(s.indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        mesh.primitives.push_back(prim);
    }
    b.m.meshes.push_back(mesh);

    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = skin;
    b.m.nodes.push_back(body);
    b.m.nodes[0].children.push_back(int(b.m.nodes.size()) - 1);

    tinygltf::Scene scene;
    scene.name = "Brumo";
    scene.nodes = {0};
    b.m.scenes.push_back(scene);
    b.m.defaultScene = 0;
    return b.write(out, error);
}

bool write_cat_clips(const std::vector<Clip>& clips, std::vector<std::uint8_t>& out, std::string& error) {
    Builder b;
    tinygltf::Node top;
    top.name = "BrumoAnims";
    b.m.nodes.push_back(top);
    // The returned skin index is not needed, as no mesh refers to it; the call is for the nodes,
    // the skin and the first bone's number.
    b.skeleton(0);
    const int pelvis = bone_index("pelvis");

    for (const Clip& clip : clips) {
        tinygltf::Animation anim;
        anim.name = clip.name;
        // All channels of a clip share this one time accessor, so each track must supply exactly
        // one value per entry in clip.times.
        const int input = b.accessor(clip.times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 0, true);
        auto channel = [&](int bone, const char* path, const std::vector<float>& values, int type) {
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            sampler.output = b.accessor_floats(values, type);
            sampler.interpolation = "LINEAR";
            anim.samplers.push_back(sampler);
            tinygltf::AnimationChannel ch;
            ch.sampler = int(anim.samplers.size()) - 1;
            ch.target_node = b.bone_node(bone);
            ch.target_path = path;
            anim.channels.push_back(ch);
        };
        for (int bone : clip.bones) {
            std::vector<float> q;
            // q and -q are the same rotation. Starting from the identity puts the first key on the
            // side with w >= 0: a first key with w = -0.9 has a dot product of -0.9 and is
            // negated.
            glm::quat last(1.0f, 0.0f, 0.0f, 0.0f);
            for (const Pose& pose : clip.poses) {
                glm::quat r = glm::normalize(pose.rotation[std::size_t(bone)]);
                // Neighbouring keys on the same side, so linear blending takes the short way.
                if (glm::dot(r, last) < 0.0f) r = -r;
                last = r;
                // glTF wants x, y, z, w, whereas the glm constructor above takes w first.
                q.insert(q.end(), {r.x, r.y, r.z, r.w});
            }
            channel(bone, "rotation", q, TINYGLTF_TYPE_VEC4);
        }
        std::vector<float> t;
        const glm::vec3 rest = rest_local_translation(pelvis);
        for (const Pose& pose : clip.poses) {
            // An animated translation replaces the node's own instead of adding to it, so the rest
            // translation has to be included. A zero offset thus leaves the pelvis at its rest
            // place.
            const glm::vec3 p = rest + pose.pelvis_offset;
            t.insert(t.end(), {p.x, p.y, p.z});
        }
        channel(pelvis, "translation", t, TINYGLTF_TYPE_VEC3);
        b.m.animations.push_back(anim);
    }

    tinygltf::Scene scene;
    scene.name = "BrumoAnims";
    scene.nodes = {0};
    b.m.scenes.push_back(scene);
    b.m.defaultScene = 0;
    return b.write(out, error);
}

}  // namespace fellnest::catgen
