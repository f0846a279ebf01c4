/*
 * Builds the cat's mesh from a field function and sorts it into surfaces by material. The body is
 * meshed and remeshed as one piece, then cut along the borders of the nose, pads and mouth, with
 * one material entry kept per triangle. Normals and bone weights are computed per body vertex
 * after the cuts, and the vertices are then copied into the surfaces that use them. Eyes and ears
 * are separate pieces, each appended to its surface and tied to one bone.
 */
#include "content/cat/cat_model.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

#include "content/cat/cat_parts.h"
#include "content/cat/cat_rig.h"
#include "content/cat/cat_shape.h"
#include "content/cat/cat_weights.h"
#include "content/cat/iso_mesh.h"

namespace fellnest::catgen {

namespace {

// The values index both LOOKS and model.surfaces, so a new material needs its row in LOOKS at the
// same position, and MATERIAL_COUNT has to stay last.
enum Material : int { FUR, NOSE, PAD, MOUTH, EYE, INNER_EAR, MATERIAL_COUNT };

struct MaterialLook {
    const char* name;
    glm::vec4 color;
    float roughness;
};

// Flat looks for a model seen without the game's shaders: a grey-brown coat, pink leather.
constexpr MaterialLook LOOKS[MATERIAL_COUNT] = {
    {"Fur", {0.56f, 0.50f, 0.45f, 1.0f}, 0.9f},
    {"NoseLeather", {0.76f, 0.47f, 0.48f, 1.0f}, 0.5f},
    {"PawPad", {0.78f, 0.52f, 0.53f, 1.0f}, 0.6f},
    {"Mouth", {0.17f, 0.06f, 0.07f, 1.0f}, 0.6f},
    {"Eye", {0.72f, 0.55f, 0.12f, 1.0f}, 0.15f},
    {"InnerEar", {0.90f, 0.66f, 0.66f, 1.0f}, 0.8f},
};

using Region = std::function<float(glm::vec3)>;

// Splits every triangle of material `from` that the region's border crosses, along that border,
// and gives the parts inside the region material `to`. New vertices sit on the body's surface
// and are shared by the triangles on both sides of an edge.
void cut_region(TriMesh& m, std::vector<int>& material, int from, int to, const Region& region, const Field& field) {
    // Region value per vertex, above 0 meaning inside. It grows together with m.positions, so an
    // index is valid in both.
    std::vector<float> r(m.positions.size());
    for (std::size_t v = 0; v < m.positions.size(); ++v) r[v] = region(m.positions[v]);
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> crossing;
    auto cross = [&](std::uint32_t a, std::uint32_t b) {
        // The smaller index comes first, so edges 7-3 and 3-7 find the same entry. Without this,
        // neighbouring triangles would get separate vertices along the cut.
        const auto key = std::minmax(a, b);
        const auto it = crossing.find(key);
        if (it != crossing.end()) return it->second;
        // Linear estimate of where the region value reaches zero: 0.3 at a and -0.1 at b give t =
        // 0.75. One end is above 0 and the other is not, so the divisor cannot be zero.
        const float t = r[a] / (r[a] - r[b]);
        const glm::vec3 p = project_to_surface(field, m.positions[a] + (m.positions[b] - m.positions[a]) * t);
        const auto index = std::uint32_t(m.positions.size());
        m.positions.push_back(p);
        r.push_back(0.0f);
        crossing.emplace(key, index);
        return index;
    };
    // The count is taken before the loop because split triangles are appended to the list; those
    // already lie on one side and need no visit.
    const std::size_t count = m.triangles.size();
    for (std::size_t t = 0; t < count; ++t) {
        // Triangles claimed by an earlier cut are passed over, so where regions overlap the first
        // call wins.
        if (material[t] != from) continue;
        const auto tri = m.triangles[t];
        bool in[3];
        int inside = 0;
        for (int k = 0; k < 3; ++k) {
            in[k] = r[tri[k]] > 0.0f;
            inside += in[k] ? 1 : 0;
        }
        if (inside == 0) continue;
        if (inside == 3) {
            material[t] = to;
            continue;
        }
        // Rotate so that vertex 0 is the lone one on its side.
        int lone = 0;
        // With one corner inside, the lone corner is the inside one; with two inside, it is the
        // outside one. For inside, outside, inside the count is 2 and lone becomes 1.
        for (int k = 0; k < 3; ++k) {
            if ((inside == 1) == in[k]) lone = k;
        }
        // Taking the corners cyclically keeps the winding, so the pieces face the same way as the
        // original triangle.
        const std::uint32_t a = tri[std::size_t(lone)];
        const std::uint32_t b = tri[std::size_t((lone + 1) % 3)];
        const std::uint32_t c = tri[std::size_t((lone + 2) % 3)];
        const std::uint32_t ab = cross(a, b);
        const std::uint32_t ca = cross(c, a);
        const int lone_material = inside == 1 ? to : from;
        const int other_material = inside == 1 ? from : to;
        // The corner piece reuses slot t, and the remaining quad ab, b, c, ca is split along ab-c
        // into two appended triangles. Each append to triangles needs its match in material to
        // keep the lists parallel.
        m.triangles[t] = {a, ab, ca};
        material[t] = lone_material;
        m.triangles.push_back({ab, b, c});
        material.push_back(other_material);
        m.triangles.push_back({ab, c, ca});
        material.push_back(other_material);
    }
}

// The ears' backs carry short fur.
constexpr float EAR_FUR = 0.5f;

// Both flags must suit the surface's other vertices: a surface that carries rest positions or uvs
// needs them for every vertex, or its arrays would differ in length from positions.
void add_piece(ModelSurface& s, const Piece& piece, int bone, bool with_rest, bool with_uvs) {
    const auto base = std::uint32_t(s.positions.size());
    const BoneWeights w = single_bone(bone);
    for (std::size_t i = 0; i < piece.positions.size(); ++i) {
        s.positions.push_back(piece.positions[i]);
        s.normals.push_back(piece.normals[i]);
        if (with_uvs) s.uvs.push_back(piece.uvs[i]);
        if (with_rest) {
            s.rest.push_back(piece.positions[i]);
            s.fur.push_back(EAR_FUR);
        }
        s.joints.push_back(w.joints);
        s.weights.push_back(w.weights);
    }
    // Piece indices start at 0, so they are shifted past the vertices already present: with 100
    // there, index 3 becomes 103.
    for (std::uint32_t i : piece.indices) s.indices.push_back(base + i);
}

}  // namespace

// The pointer leads into `surfaces`, so it holds until that vector is changed or the model goes
// away; an unknown name gives nullptr.
const ModelSurface* CatModel::find(const std::string& material) const {
    for (const ModelSurface& s : surfaces) {
        if (s.material == material) return &s;
    }
    return nullptr;
}

// A body vertex on a material border counts once for each surface that holds a copy.
std::size_t CatModel::vertex_count() const {
    std::size_t n = 0;
    for (const ModelSurface& s : surfaces) n += s.positions.size();
    return n;
}

CatModel build_cat_model() {
    const CatShape shape;
    const Field field = [&](glm::vec3 p) { return shape.field(p); };
    const Sizing sizing = [&](glm::vec3 p) { return shape.edge_length(p); };

    TriMesh body = surface_nets(field, {-0.09f, -0.006f, -0.51f}, {0.09f, 0.385f, 0.27f}, 0.0016f);
    remesh(body, field, sizing, 5);

    // Sized from the triangle count, so it has to follow remesh; from here on cut_region keeps it
    // in step.
    std::vector<int> material(body.triangles.size(), FUR);
    cut_region(body, material, FUR, NOSE, [&](glm::vec3 p) { return shape.nose_region(p); }, field);
    cut_region(body, material, FUR, PAD, [&](glm::vec3 p) { return shape.pad_region(p); }, field);
    cut_region(body, material, FUR, MOUTH, [&](glm::vec3 p) { return shape.mouth_region(p); }, field);

    const BodyWeights weigher(shape);
    // Computed after the cuts so that border vertices are covered too. Copies of one vertex in two
    // surfaces get equal normals and weights, which keeps the border closed when the body is
    // posed.
    std::vector<glm::vec3> normals(body.positions.size());
    std::vector<BoneWeights> weights(body.positions.size());
    for (std::size_t v = 0; v < body.positions.size(); ++v) {
        normals[v] = field_normal(field, body.positions[v]);
        weights[v] = weigher.at(body.positions[v]);
    }

    CatModel model;
    model.surfaces.resize(MATERIAL_COUNT);
    for (int m = 0; m < MATERIAL_COUNT; ++m) {
        model.surfaces[std::size_t(m)].material = LOOKS[m].name;
        model.surfaces[std::size_t(m)].color = LOOKS[m].color;
        model.surfaces[std::size_t(m)].roughness = LOOKS[m].roughness;
    }
    // Each surface takes its own copy of the body vertices it uses, in first-use order.
    for (int m : {FUR, NOSE, PAD, MOUTH}) {
        ModelSurface& s = model.surfaces[std::size_t(m)];
        // UINT32_MAX marks a body vertex this surface has not copied yet. If body vertex 500 is
        // the first one used, it becomes 0 and later triangles reuse that index.
        std::vector<std::uint32_t> remap(body.positions.size(), UINT32_MAX);
        for (std::size_t t = 0; t < body.triangles.size(); ++t) {
            if (material[t] != m) continue;
            for (std::uint32_t v : body.triangles[t]) {
                if (remap[v] == UINT32_MAX) {
                    remap[v] = std::uint32_t(s.positions.size());
                    s.positions.push_back(body.positions[v]);
                    s.normals.push_back(normals[v]);
                    // Rest positions and fur lengths go to the coat alone; a filled `rest` is what
                    // makes write_cat_model add COLOR_0.
                    if (m == FUR) {
                        s.rest.push_back(body.positions[v]);
                        s.fur.push_back(shape.fur_length(body.positions[v]));
                    }
                    s.joints.push_back(weights[v].joints);
                    s.weights.push_back(weights[v].weights);
                }
                s.indices.push_back(remap[v]);
            }
        }
    }

    const glm::vec3 look_left = eye_look_direction_left();
    for (bool left : {true, false}) {
        const int eye_bone = bone_index(left ? "eye.L" : "eye.R");
        // The eyeball is centred on its bone's head, the point the bone turns about, so turning
        // the bone spins the eye in place.
        const glm::vec3 centre = BONES[std::size_t(eye_bone)].head;
        // The right eye looks along the left one's direction mirrored in x: (0.1, 0, 1) becomes
        // (-0.1, 0, 1).
        const glm::vec3 look = left ? look_left : glm::vec3(-look_left.x, look_left.y, look_left.z);
        add_piece(model.surfaces[EYE], make_eyeball(centre, look, EYE_RADIUS), eye_bone, false, true);

        const Ear ear = make_ear(left);
        const int ear_bone = bone_index(left ? "ear.L" : "ear.R");
        add_piece(model.surfaces[FUR], ear.outer, ear_bone, true, false);
        add_piece(model.surfaces[INNER_EAR], ear.inner, ear_bone, false, false);
    }
    // Fur first, so that a reader that takes the first surface gets the coat.
    std::stable_partition(model.surfaces.begin(), model.surfaces.end(), [](const ModelSurface& s) { return s.material == "Fur"; });
    return model;
}

}  // namespace fellnest::catgen
