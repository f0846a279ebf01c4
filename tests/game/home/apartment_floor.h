// The flat's floor as the home scene lays it out: its bounding rectangle, the four rooms
// (bedroom, living room, kitchen, bathroom), the twelve wall pieces between them, and the
// footprints of a furnished flat, roughly where the scene stands its pieces. Shared by the
// floor path tests and benchmarks.
#pragma once

#include "game/home/floor_rect.h"
#include "game/home/wall_rects.h"

namespace fellnest::testing {

// x from .. to, z from .. to
constexpr FloorRect xz(float x0, float x1, float z0, float z1) { return {{x0, z0}, {x1, z1}}; }

inline constexpr FloorRect FLAT_FLOOR = xz(-6.5f, 3.0f, -12.05f, 3.0f);

inline constexpr FloorRect FLAT_ROOMS[] = {
    xz(-3.0f, 3.0f, -3.0f, 3.0f),      // bedroom
    xz(-3.0f, 3.0f, -8.05f, -3.05f),   // living room
    xz(-3.0f, 3.0f, -12.05f, -8.05f),  // kitchen
    xz(-6.5f, -3.0f, -1.0f, 3.0f),     // bathroom
};

// The wall pieces the home scene uses (openings: x 0.12..1.08 bedroom to living room, x 1.1..2.06
// living room to kitchen, z 2.0..2.96 bedroom to bathroom).
inline constexpr const auto& FLAT_WALLS = WALL_RECTS;

// The walls, then 29 pieces of furniture and fixtures, each clear of the openings.
inline constexpr FloorRect FLAT_OBSTACLES[] = {
    FLAT_WALLS[0], FLAT_WALLS[1], FLAT_WALLS[2], FLAT_WALLS[3], FLAT_WALLS[4], FLAT_WALLS[5],
    FLAT_WALLS[6], FLAT_WALLS[7], FLAT_WALLS[8], FLAT_WALLS[9], FLAT_WALLS[10], FLAT_WALLS[11],
    // bedroom: box, litter box, dresser, cat tree, bed, bowls, shoes, laptop, dustpan, cat bed
    xz(-2.2f, -1.75f, 0.5f, 1.2f), xz(-2.8f, -2.3f, -2.8f, -2.3f), xz(-2.0f, -0.86f, -2.95f, -2.4f),
    xz(2.3f, 2.9f, 1.8f, 2.4f), xz(1.3f, 2.9f, -2.9f, -0.8f), xz(-0.6f, 0.2f, 2.55f, 2.8f),
    xz(2.4f, 2.75f, 2.6f, 2.9f), xz(1.6f, 1.9f, 0.3f, 0.5f), xz(-1.0f, -0.75f, 0.0f, 0.3f),
    xz(-2.9f, -2.4f, -1.6f, -1.1f),
    // living room: sofa, coffee table, sideboard, bookshelf, desk, chair
    xz(-2.9f, -0.8f, -7.9f, -6.95f), xz(-2.35f, -1.35f, -6.5f, -5.95f), xz(2.5f, 2.95f, -5.5f, -4.0f),
    xz(-2.95f, -2.6f, -5.5f, -3.6f), xz(-0.5f, 0.62f, -7.95f, -7.33f), xz(-0.2f, 0.32f, -7.2f, -6.7f),
    // kitchen: counter, fridge, table, two chairs
    xz(-2.9f, -0.3f, -12.0f, -11.36f), xz(2.2f, 2.9f, -12.0f, -11.3f), xz(-0.5f, 0.5f, -10.4f, -9.7f),
    xz(-0.2f, 0.22f, -9.65f, -9.23f), xz(-0.2f, 0.22f, -10.87f, -10.45f),
    // bathroom: tub, shower, washer, vanity, toilet
    xz(-6.4f, -5.8f, -0.9f, 0.7f), xz(-6.4f, -5.5f, 2.0f, 2.9f), xz(-4.0f, -3.4f, -0.9f, -0.3f),
    xz(-5.2f, -4.4f, 2.4f, 2.9f), xz(-5.4f, -5.0f, -0.9f, -0.4f),
    // plants in the bedroom, the living room and the bathroom
    xz(2.6f, 2.9f, 0.9f, 1.2f), xz(2.6f, 2.9f, -3.5f, -3.2f), xz(-6.4f, -6.1f, 1.2f, 1.5f),
};

}  // namespace fellnest::testing
