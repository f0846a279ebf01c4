// The cat's body as an implicit surface: blended ellipsoids and tapered capsules along the
// skeleton of cat_rig.h, with eye sockets and a mouth slit cut in. The body is meshed once from
// this field (iso_mesh.h), and the same parts tell the skin weights which chain of bones a point
// belongs to and where the nose leather, the paw pads and the inside of the mouth are.
#pragma once

#include <array>
#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fellnest::catgen {

// The chains of bones the body's parts hang on. The spine chain runs from the pelvis through
// chest and neck into the head.
enum class Chain : int { Spine, FrontLeft, FrontRight, BackLeft, BackRight, Tail };
inline constexpr std::size_t CHAIN_COUNT = 6;

// The eyeballs: radius, and the direction the left eye looks in (mirror x for the right).
inline constexpr float EYE_RADIUS = 0.0125f;
glm::vec3 eye_look_direction_left();

class CatShape {
public:
    CatShape();

    // Negative inside the body.
    float field(glm::vec3 p) const;
    // Each chain's part of the body alone (the head without its eye sockets and mouth slit).
    std::array<float, CHAIN_COUNT> chain_fields(glm::vec3 p) const;

    // Regions of the body's surface, positive inside the region and crossing zero at its border
    // (the mesh is cut along that border, so each region gets a clean edge).
    float nose_region(glm::vec3 p) const;
    float pad_region(glm::vec3 p) const;
    float mouth_region(glm::vec3 p) const;

    // How much of the head's share of a point belongs to the lower jaw: 1 below the mouth slit,
    // 0 above it, blending behind the slit towards the hinge.
    float jaw_share(glm::vec3 p) const;

    // The wanted triangle edge length: small on the face and paws, larger on the flanks.
    float edge_length(glm::vec3 p) const;

private:
    struct Leg {
        glm::vec3 top, upper, lower, low, ankle, paw_centre;
        float r_top, r_upper, r_lower, r_low, r_ankle;
        glm::vec3 paw_radii;
    };

    float spine_part(glm::vec3 p) const;
    float head_part(glm::vec3 p) const;
    float leg_part(const Leg& leg, glm::vec3 p) const;
    float tail_part(glm::vec3 p) const;
    float eye_socket(glm::vec3 p, float side) const;
    float mouth_slit(glm::vec3 p) const;
    float mouth_outline(glm::vec2 xz) const;
    float mouth_mid_height(glm::vec3 p) const;
    float mouth_half_gap(glm::vec3 p) const;

    std::array<Leg, 4> _legs;
    std::array<glm::vec3, 7> _tail;  // joints from the rump to the tip
    std::array<float, 7> _tail_radius;
    glm::vec3 _eye_left;
};

}  // namespace fellnest::catgen
