/*
 * Lights the home for an hour of the day. `home_look_at` finds the two keyframes around the hour
 * and blends their looks; `apply_home_light` writes the result to the sun, the environment, the
 * lamps with their shades, and the views on the room shells. Nodes that are not found are skipped.
 * Glowing surfaces get adjusted copies set as overrides on the mesh instance, computed afresh from
 * the mesh's own materials, so the function can be called for one hour after another in any order.
 */
#include "game/home/home_light.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>

#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/mesh_walk.h"

namespace fellnest {

namespace {

// Five looks; the lamps column says how far the lamps are on in each (they come on through
// the golden hour and go out once the morning is bright).
// clang-format off
constexpr HomeLook DAY    {0.8f,  {1.0f, 0.93f, 0.82f}, -50.0f,  90.0f, 0.45f, {1.0f, 0.9f, 0.78f},   {0.86f, 0.8f, 0.72f},  1.3f, 0.8f,  1.1f,  {1.0f, 1.0f, 1.0f},    1.0f,  0.0f};
constexpr HomeLook DAWN   {0.5f,  {1.0f, 0.76f, 0.66f}, -20.0f, 108.0f, 0.28f, {0.96f, 0.84f, 0.82f}, {0.72f, 0.64f, 0.64f}, 1.0f, 0.7f,  0.8f,  {1.0f, 0.84f, 0.8f},   0.8f,  0.5f};
constexpr HomeLook GOLDEN {0.8f,  {1.0f, 0.72f, 0.45f}, -22.0f,  72.0f, 0.3f,  {1.0f, 0.82f, 0.64f},  {0.85f, 0.7f, 0.56f},  1.2f, 0.9f,  0.85f, {1.0f, 0.8f, 0.62f},   0.92f, 0.6f};
constexpr HomeLook DUSK   {0.22f, {0.72f, 0.66f, 0.92f}, -18.0f, 66.0f, 0.22f, {0.78f, 0.74f, 0.9f},  {0.36f, 0.34f, 0.46f}, 1.3f, 1.1f,  0.7f,  {0.48f, 0.48f, 0.72f}, 0.55f, 1.0f};
constexpr HomeLook NIGHT  {0.07f, {0.6f, 0.7f, 1.0f},   -40.0f,  80.0f, 0.13f, {0.88f, 0.8f, 0.76f},  {0.1f, 0.1f, 0.15f},   1.2f, 1.15f, 0.4f,  {0.09f, 0.11f, 0.24f}, 0.26f, 1.0f};
// clang-format on

struct Keyframe {
    float hour;
    // Points at one of the constants above, which live as long as the program.
    const HomeLook* look;
};

// Hours must rise strictly, since the search takes the first interval that fits and divides by its
// length. Two neighbours with the same look hold it steady, as DAY does from 8 to 17. Both ends
// are NIGHT, so midnight brings no jump.
constexpr std::array<Keyframe, 9> KEYFRAMES = {{
    {0.0f, &NIGHT}, {5.5f, &NIGHT}, {6.75f, &DAWN}, {8.0f, &DAY}, {17.0f, &DAY},
    {18.5f, &GOLDEN}, {20.0f, &DUSK}, {21.5f, &NIGHT}, {24.0f, &NIGHT},
}};

float mix(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 mix(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

// A field added to HomeLook needs a line here too, or blended looks keep its default value.
HomeLook blend(const HomeLook& a, const HomeLook& b, float t) {
    HomeLook o;
    o.sun_energy = mix(a.sun_energy, b.sun_energy, t);
    o.sun_color = mix(a.sun_color, b.sun_color, t);
    o.sun_pitch_deg = mix(a.sun_pitch_deg, b.sun_pitch_deg, t);
    // Angles are mixed as plain numbers, without wrapping. That works because the yaws in the
    // table lie between 66 and 108 degrees.
    o.sun_yaw_deg = mix(a.sun_yaw_deg, b.sun_yaw_deg, t);
    o.ambient_energy = mix(a.ambient_energy, b.ambient_energy, t);
    o.ambient_color = mix(a.ambient_color, b.ambient_color, t);
    o.background = mix(a.background, b.background, t);
    o.lamp_energy = mix(a.lamp_energy, b.lamp_energy, t);
    o.floor_lamp_energy = mix(a.floor_lamp_energy, b.floor_lamp_energy, t);
    o.fill_energy = mix(a.fill_energy, b.fill_energy, t);
    o.view_color = mix(a.view_color, b.view_color, t);
    o.view_energy = mix(a.view_energy, b.view_energy, t);
    o.lamps = mix(a.lamps, b.lamps, t);
    return o;
}

// Picks the full strength of a lamp, before the caller scales it by how far the lamps are on.
// Fixed lamps bring their own value, whatever the hour.
float lamp_energy(const HomeLamp& lamp, const HomeLook& look) {
    switch (lamp.source) {
    case LampEnergy::Room: return look.lamp_energy;
    case LampEnergy::Floor: return look.floor_lamp_energy;
    case LampEnergy::Fill: return look.fill_energy;
    case LampEnergy::Fixed: break;
    }
    return lamp.energy;
}

// `substr` stops at the end of a shorter text, which then simply compares unequal.
bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Every surface of `mi` whose own material passes `wanted` shows a copy that `change` adjusts.
// The copy is made from the mesh's material each time, so repeated calls do not compound.
template <class Wanted, class Change>
void override_surfaces(MeshInstance& mi, Wanted&& wanted, Change&& change) {
    const Mesh* mesh = mi.mesh().get();
    if (mesh == nullptr) return;
    for (std::size_t i = 0; i < mesh->surface_count(); ++i) {
        // Gives null for a surface without a material as well as for other kinds, and the next
        // line skips both.
        auto own = std::dynamic_pointer_cast<StandardMaterial>(mesh->surface(i).material);
        if (!own || !wanted(*own)) continue;
        auto copy = std::static_pointer_cast<StandardMaterial>(own->duplicate());
        // Receives the original beside the copy, so that new values are worked out from the
        // model's own.
        change(*copy, *own);
        mi.set_surface_override_material(i, copy);
    }
}

// Scales the glow of the shades: an own emission energy of 2 at level 0.5 shows as 1, and level 0
// turns the glow off.
void light_shades(Node& below, float level) {
    for_each_mesh_instance(below, Walk::All, [&](MeshInstance& mi) {
        override_surfaces(
            mi, [](const StandardMaterial& m) { return starts_with(m.name, LAMP_SHADE_PREFIX); },
            [&](StandardMaterial& copy, const StandardMaterial& own) { copy.emission_energy = own.emission_energy * level; });
    });
}

void tint_views(Node& below, const HomeLook& look) {
    for_each_mesh_instance(below, Walk::All, [&](MeshInstance& mi) {
        // Views are chosen by the name of the mesh instance, and then its standard materials are
        // all tinted; shades are chosen by material name instead.
        if (!starts_with(mi.name(), WALL_VIEW_PREFIX)) return;
        override_surfaces(
            mi, [](const StandardMaterial&) { return true; },
            [&](StandardMaterial& copy, const StandardMaterial& own) {
                // Multiplied channel by channel, so the look tints the picture's own colours and
                // black stays black.
                copy.emission = own.emission * look.view_color;
                copy.emission_energy = own.emission_energy * look.view_energy;
            });
    });
}

constexpr std::array<std::string_view, 4> SHELLS = {"Room/Shell", "Living/Shell", "Kitchen/Shell", "Bath/Shell"};

}  // namespace

HomeLook home_look_at(float hour) {
    // Written as a negation so that NaN also ends up at NIGHT.
    if (!(hour >= 0.0f && hour <= 24.0f)) return NIGHT;
    for (std::size_t i = 1; i < KEYFRAMES.size(); ++i) {
        const Keyframe& a = KEYFRAMES[i - 1];
        const Keyframe& b = KEYFRAMES[i];
        // An hour exactly on a keyframe belongs to the interval it closes: 8.0 ends the blend from
        // DAWN with t = 1, which is DAY.
        if (hour > b.hour) continue;
        // Eases in and out of each keyframe. At 17.375 a quarter of the way to GOLDEN has passed,
        // smoothstep makes that 0.156, and the lamps stand at 0.6 * 0.156, about 0.09.
        const float t = glm::smoothstep(0.0f, 1.0f, (hour - a.hour) / (b.hour - a.hour));
        return blend(*a.look, *b.look, t);
    }
    return NIGHT;
}

void apply_home_light(Node& home, float hour) {
    const HomeLook look = home_look_at(hour);

    if (auto* sun = home.get_node_as<DirectionalLight3D>("Sun")) {
        constexpr float DEG = 3.14159265358979f / 180.0f;
        // Yaw first, then pitch, both in radians.
        sun->set_euler(look.sun_yaw_deg * DEG, look.sun_pitch_deg * DEG);
        sun->color = look.sun_color;
        sun->energy = look.sun_energy;
    }
    for (const auto& child : home.children()) {
        if (auto* w = dynamic_cast<WorldEnvironment*>(child.get())) {
            w->environment.ambient_color = look.ambient_color;
            w->environment.ambient_energy = look.ambient_energy;
            w->environment.background_color = look.background;
            // The first environment among the direct children gets the look; later ones are left
            // alone.
            break;
        }
    }
    for (const HomeLamp& lamp : HOME_LAMPS) {
        // `least` keeps a lamp partly on when the look would have it off: by day `look.lamps` is
        // 0, so a least of 0.3 gives 0.3.
        const float level = std::max(look.lamps, lamp.least);
        // At GOLDEN a Room lamp with a low `least` gets 1.2 * 0.6 = 0.72.
        if (auto* light = home.get_node_as<OmniLight3D>(lamp.light)) light->energy = lamp_energy(lamp, look) * level;
        if (lamp.shades.empty()) continue;
        // The shades take the same level as the light, so both brighten and fade together.
        if (Node* shades = home.get_node(lamp.shades)) light_shades(*shades, level);
    }
    for (std::string_view shell : SHELLS) {
        if (Node* n = home.get_node(shell)) tint_views(*n, look);
    }
}

}  // namespace fellnest
