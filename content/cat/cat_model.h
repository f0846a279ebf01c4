// The cat model as plain arrays, ready to be written as glTF (cat_glb.h) or posed on the CPU
// (the preview, the clip maker's floor contact).
//
// Surfaces, by material name:
// - "Fur": the body, one welded surface with the outer ears, skinned smoothly (two to four bones
//   near joints, the lower jaw on `jaw`). Its COLOR_0 carries each vertex's rest position in
//   skeleton space for the fur patterns, so markings stay on the body while it moves:
//   (rest - REST_MIN) / REST_SIZE per channel, stored in the file as the linear value whose sRGB
//   encoding is that number, because the engine's reader sRGB-encodes vertex colours. So what
//   the engine (and the shader's vertex colour) holds is the plain 0..1 fraction. Its alpha
//   (linear, as written) is how long the fur grows there, as a share of the coat's length: 1 on
//   the body, about half on the face, the paws and the ears' backs, fading to 0 on the lids'
//   margins, inside the eye openings (the closed lids), round the nose leather and on the lips,
//   so shells never grow over the eyes, the nose or the mouth. The material's extras switch
//   vertex colours off as albedo.
// - "Eye": both eyeballs, each weighted 100 % on its eye bone, whose origin is the eyeball's
//   centre. TEXCOORD_0 is a planar map along the eye's look: (0.5, 0.5) is the front pole, u
//   grows towards the cat's left, v downwards, and 0 or 1 lie one eyeball radius from the pole.
// - "NoseLeather", "InnerEar", "PawPad": their own small pieces (the pads under the paws and
//   the nose tip are cut from the body surface along clean borders, so they stay welded).
// - "Mouth": the inside of the mouth slit, dark, seen when the jaw opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <glm/ext/vector_uint4_sized.hpp>

namespace fellnest::catgen {

inline constexpr glm::vec3 REST_MIN{-0.1f, -0.01f, -0.52f};
inline constexpr glm::vec3 REST_SIZE{0.2f, 0.44f, 0.8f};

struct ModelSurface {
    std::string material;
    glm::vec4 color{1.0f};  // sRGB-encoded base colour
    float roughness = 0.8f;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;        // empty unless the surface has them
    std::vector<glm::vec3> rest;       // rest positions, for the fur surface only
    std::vector<float> fur;            // fur length share (0 to 1), for the fur surface only
    std::vector<glm::u16vec4> joints;  // indices into BONES
    std::vector<glm::vec4> weights;    // sum to 1
    std::vector<std::uint32_t> indices;
};

struct CatModel {
    std::vector<ModelSurface> surfaces;

    const ModelSurface* find(const std::string& material) const;
    std::size_t vertex_count() const;
};

// Builds the whole model; the same every time.
CatModel build_cat_model();

}  // namespace fellnest::catgen
