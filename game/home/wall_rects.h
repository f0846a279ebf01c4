// The wall pieces of the flat on the floor plane: always obstacles for the floor grid, and the
// edges furnish mode keeps pieces out of. The gaps between them are the doorways: x 0.12..1.08
// between bedroom and living room, x 1.1..2.06 between living room and kitchen, z 2.0..2.96
// between bedroom and bathroom.
#pragma once

#include <array>

#include "game/home/floor_rect.h"

namespace fellnest {

namespace wall_rects_detail {
// x from .. to, z from .. to
constexpr FloorRect xz(float x0, float x1, float z0, float z1) { return {{x0, z0}, {x1, z1}}; }
}  // namespace wall_rects_detail

inline constexpr std::array<FloorRect, 12> WALL_RECTS = {
    wall_rects_detail::xz(-3.05f, 0.12f, -3.05f, -2.95f),
    wall_rects_detail::xz(1.08f, 3.05f, -3.05f, -2.95f),
    wall_rects_detail::xz(-0.77f, 0.17f, -3.17f, -3.05f),
    wall_rects_detail::xz(-2.36f, -2.04f, -7.71f, -7.39f),
    wall_rects_detail::xz(-3.05f, 1.1f, -8.1f, -8.0f),
    wall_rects_detail::xz(2.06f, 3.05f, -8.1f, -8.0f),
    wall_rects_detail::xz(0.21f, 1.15f, -8.22f, -8.1f),
    wall_rects_detail::xz(-3.05f, -2.95f, -12.05f, -1.0f),
    wall_rects_detail::xz(-3.05f, -2.95f, -1.0f, 2.0f),
    wall_rects_detail::xz(-3.05f, -2.95f, 2.96f, 3.05f),
    wall_rects_detail::xz(-6.55f, -3.0f, -1.05f, -0.95f),
    wall_rects_detail::xz(-2.95f, -2.83f, 1.11f, 2.05f),
};

}  // namespace fellnest
