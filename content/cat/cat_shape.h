// The cat's body as an implicit surface: blended ellipsoids and tapered capsules along the
// skeleton of cat_rig.h, with lids closed over the eyeballs and a mouth slit cut in. The body is meshed once from
// this field (iso_mesh.h), and the same parts tell the skin weights which chain of bones a point
// belongs to and where the nose leather, the paw pads and the inside of the mouth are.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace fellnest::catgen {

// The chains of bones the body's parts hang on. The spine chain runs from the pelvis through
// chest and neck into the head.
enum class Chain : int { Spine, FrontLeft, FrontRight, BackLeft, BackRight, Tail };
inline constexpr std::size_t CHAIN_COUNT = 6;

// The eyeballs: radius, and the direction the left eye looks in (mirror x for the right).
inline constexpr float EYE_RADIUS = 0.0135f;
glm::vec3 eye_look_direction_left();
// The almond-shaped opening of the lids, measured on the plane touching the ball's front: half
// its width, and how far it reaches above and below the look axis.
inline constexpr float EYE_OPEN_HALF_WIDTH = 0.0147f;
inline constexpr float EYE_OPEN_UP = 0.0121f;
inline constexpr float EYE_OPEN_DOWN = 0.0097f;

class CatShape {
public:
    CatShape();

    // Negative inside the body.
    float field(glm::vec3 p) const;
    // Each chain's part of the body alone (the head without its lids and mouth slit).
    std::array<float, CHAIN_COUNT> chain_fields(glm::vec3 p) const;

    // Regions of the body's surface, positive inside the region and crossing zero at its border
    // (the mesh is cut along that border, so each region gets a clean edge).
    float nose_region(glm::vec3 p) const;
    float pad_region(glm::vec3 p) const;
    float mouth_region(glm::vec3 p) const;

    // How much of the head's share of a point belongs to the lower jaw: 1 below the mouth slit,
    // 0 above it, blending behind the slit towards the hinge.
    float jaw_share(glm::vec3 p) const;

    // How long the fur grows at a point of the surface, as a share of the coat's length.
    float fur_length(glm::vec3 p) const;

    // The wanted triangle edge length: small on the face and paws, larger on the flanks.
    float edge_length(glm::vec3 p) const;

private:
    struct Leg {
        glm::vec3 top, upper, lower, low, ankle, paw_centre;
        float r_top, r_upper, r_lower, r_low, r_ankle;
        glm::vec3 paw_radii;
        // The big muscle over the upper bone: the shoulder's and upper arm's, or the thigh's.
        glm::vec3 muscle, muscle_radii;
        float muscle_pitch;
        // The calf behind the shin, from the thigh's bottom to the hock (none on a front leg).
        glm::vec3 calf_top{0.0f}, calf_bottom{0.0f};
        float r_calf_top = 0.0f, r_calf_bottom = 0.0f;
    };

    float spine_part(glm::vec3 p) const;
    float head_part(glm::vec3 p) const;
    float leg_part(const Leg& leg, glm::vec3 p) const;
    float tail_part(glm::vec3 p) const;
    float eye_opening(glm::vec3 q, float side) const;
    float eye_lids(float face, glm::vec3 p, float side) const;
    float mouth_slit(glm::vec3 p) const;
    float mouth_outline(glm::vec2 xz) const;
    float mouth_mid_height(glm::vec3 p) const;
    float mouth_half_gap(glm::vec3 p) const;

    // Boxes round a part: far enough outside one, the part cannot change the field.
    struct Bounds {
        glm::vec3 lo{INFINITY}, hi{-INFINITY};
        void add(glm::vec3 c, float r);
        float distance(glm::vec3 p) const;
    };

    std::array<Leg, 4> _legs;
    std::array<Bounds, 4> _leg_bounds;
    std::array<glm::vec3, 7> _tail;  // joints from the rump to the tip
    std::array<float, 7> _tail_radius;
    Bounds _tail_bounds;
    glm::vec3 _eye_left;
};

}  // namespace fellnest::catgen
