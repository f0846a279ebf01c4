// The four rooms of the flat: where the camera rests in each, what it looks at when no cat is
// there, the floor rectangle that decides which room a point is in, and the spot in front of
// the player. The order is the room picker's and the order `room_at` tries them in.
#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "base/translatable.h"
#include "game/home/floor_rect.h"

namespace fellnest {

struct RoomInfo {
    std::string_view key;
    std::string_view label;  // German; shown through the translation table
    glm::vec3 camera;
    glm::vec3 look;
    float fov;  // degrees
    FloorRect rect;
    glm::vec3 front;
};

// Seen from the bedroom's camera x grows to the right and z towards the viewer: the living room
// and then the kitchen lie behind the bedroom, the bathroom to its left.
inline constexpr std::array<RoomInfo, 4> ROOMS = {{
    {"bedroom", tr_noop("Schlafzimmer"), {0.0f, 1.5f, 3.2f}, {0.0f, 0.2f, -0.5f}, 32.0f,
     {{-3.0f, -3.0f}, {3.0f, 3.0f}}, {0.0f, 0.0f, 0.9f}},
    {"living", tr_noop("Wohnzimmer"), {1.8f, 1.65f, -3.4f}, {-0.9f, 0.35f, -6.0f}, 50.0f,
     {{-3.0f, -8.05f}, {3.0f, -3.05f}}, {0.4f, 0.0f, -4.3f}},
    {"kitchen", tr_noop("Küche"), {1.2f, 1.8f, -8.45f}, {1.0f, 0.5f, -11.4f}, 50.0f,
     {{-3.0f, -12.05f}, {3.0f, -8.05f}}, {0.6f, 0.0f, -9.4f}},
    {"bathroom", tr_noop("Bad"), {-3.35f, 2.15f, 2.75f}, {-4.9f, 0.45f, 0.1f}, 52.0f,
     {{-6.5f, -1.0f}, {-3.0f, 3.0f}}, {-4.2f, 0.0f, 1.7f}},
}};

// nullptr for a key that is not a room.
constexpr const RoomInfo* find_room(std::string_view key) {
    for (const RoomInfo& r : ROOMS) {
        if (r.key == key) return &r;
    }
    return nullptr;
}

// The first room whose rectangle holds the point's (x, z); the bedroom when none does (a point
// in a doorway or outside the flat still belongs somewhere).
constexpr std::string_view room_at(const glm::vec3& point) {
    for (const RoomInfo& r : ROOMS) {
        if (r.rect.contains({point.x, point.z})) return r.key;
    }
    return ROOMS[0].key;
}

}  // namespace fellnest
