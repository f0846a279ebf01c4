// CatZones: where on a cat the pointer is. Eleven pick areas hang on the cat's bones, so they
// follow the animated pose: spheres for head and chin, boxes for neck, chest and back, two along
// the tail and one on each upper leg. Each carries the marks "zone" (the zone's name) and
// "cat_id" (the cat's id) for the picker; a bone the skeleton lacks leaves its area out.
//
// The "body" zone is one zone to the picker and two to the cat: below BELLY_BELOW in the rest
// pose it is belly, else back. The test carries the point into the spine bone's rest frame, so a
// cat rolled onto its back still has its belly where its belly is.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/handle.h"

namespace fellnest {

class BoneAttachment3D;
class PickArea;
class Skeleton3D;

struct ZoneShape {
    std::string_view bone;
    std::string_view zone;
    bool sphere;
    glm::vec3 size;  // a box's full edge lengths (x, y, z); a sphere's radius in x
    glm::vec3 center;  // in the skeleton's rest space: +y up, +z towards the head, +x the cat's left
};

class CatZones {
public:
    static constexpr std::array<ZoneShape, 11> SHAPES = {{
        {"head", "head", true, {0.078f, 0.0f, 0.0f}, {0.0f, 0.33f, 0.18f}},
        {"head", "chin", true, {0.04f, 0.0f, 0.0f}, {0.0f, 0.272f, 0.226f}},
        {"neck", "neck", false, {0.15f, 0.2f, 0.1f}, {0.0f, 0.245f, 0.105f}},
        {"chest", "body", false, {0.165f, 0.19f, 0.14f}, {0.0f, 0.205f, 0.0f}},
        {"spine", "body", false, {0.17f, 0.19f, 0.2f}, {0.0f, 0.205f, -0.12f}},
        {"tail_2", "tail", false, {0.045f, 0.05f, 0.2f}, {0.0f, 0.235f, -0.3f}},
        {"tail_4", "tail", false, {0.04f, 0.045f, 0.16f}, {0.0f, 0.218f, -0.43f}},
        {"upperarm.L", "leg", false, {0.045f, 0.11f, 0.05f}, {0.045f, 0.13f, 0.118f}},
        {"thigh.L", "leg", false, {0.05f, 0.1f, 0.06f}, {0.0495f, 0.14f, -0.11f}},
        {"upperarm.R", "leg", false, {0.045f, 0.11f, 0.05f}, {-0.045f, 0.13f, 0.118f}},
        {"thigh.R", "leg", false, {0.05f, 0.1f, 0.06f}, {-0.0495f, 0.14f, -0.11f}},
    }};
    static constexpr float BELLY_BELOW = 0.168f;
    static constexpr std::string_view ZONE_MARK = "zone";
    static constexpr std::string_view CAT_MARK = "cat_id";
    static constexpr std::string_view BODY = "body";
    static constexpr std::string_view BELLY = "belly";
    static constexpr std::string_view BACK = "back";
    static constexpr std::string_view SPLIT_BONE = "spine";
    // Strokes there fill the touch energy and keep the purr going.
    static constexpr std::array<std::string_view, 4> HAPPY_ZONES = {"head", "chin", "neck", "back"};
    static bool is_happy(std::string_view zone);

    CatZones() = default;
    CatZones(const CatZones&) = delete;
    CatZones& operator=(const CatZones&) = delete;

    // Hangs the areas under the skeleton (held weakly), marked with `cat_id`. Building again
    // replaces the areas built before.
    void build(Skeleton3D& skeleton, std::string_view cat_id);
    // The areas built, in table order (missing bones left out); empty once the skeleton is gone.
    std::span<PickArea* const> areas() const;
    // Brings every area to its bone's present pose now (they follow by themselves each frame).
    void update();

    // "belly" or "back" for "body", by the point's height in the rest pose; every other zone as
    // it is. Without a skeleton, or one without a spine, the body is back.
    std::string_view zone_at(std::string_view zone, const glm::vec3& world_point) const;
    // The point carried into the rest pose through the spine bone (skeleton space), or nothing
    // without a skeleton with a spine.
    bool rest_point(const glm::vec3& world_point, glm::vec3& out) const;

private:
    Skeleton3D* _skeleton_alive() const;

    Skeleton3D* _skeleton = nullptr;
    LifeToken _skeleton_life;
    std::vector<BoneAttachment3D*> _attachments;
    std::vector<PickArea*> _areas;
};

}  // namespace fellnest
