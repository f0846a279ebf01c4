// The cat's separate pieces: eyeballs and ears (too thin for the body's field).
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fellnest::catgen {

struct Piece {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    void append(const Piece& other);
};

// A sphere around `centre` whose front pole looks along `look`, with the planar eye map of
// cat_model.h (u towards the cat's left, v downwards).
Piece make_eyeball(glm::vec3 centre, glm::vec3 look, float radius);

// An upright triangular ear, a thin cup open to the front and a little outwards: the furred
// back and rim, and the pink inside. The base sinks into the head.
struct Ear {
    Piece outer;
    Piece inner;
};
Ear make_ear(bool left);

}  // namespace fellnest::catgen
