// The flat's lamps: a tripod floor lamp with a pleated drum shade for the living room, the
// bedroom's paper lantern, the kitchen's enamel pendant and the bathroom's glass ceiling dome.
// Every shade glows through a look whose name begins with "LampShade" (the lantern through
// "PaperLantern"), which the day cycle brightens and dims with its lamp.
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/props/prop_kit.h"
#include "content/props/prop_sizes.h"
#include "content/props/props.h"
#include "engine/render/mesh_builder.h"

namespace fellnest::props {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

// The round plate a hanging lamp is screwed to, its top flush with the ceiling at y = 0.
void add_canopy(MeshParts& parts, std::string_view look, float radius, float depth) {
    const std::array<ProfilePoint, 5> cup = {{
        {-radius, 0.0f},
        {0.0f, 0.0f, true},
        {0.0f, -depth * 0.6f},
        {-radius * 0.35f, -depth},
        {-radius, -depth},
    }};
    parts.add(look, make_lathe(disc(radius, 12), cup));
}

// A fabric cord hanging straight down between two heights.
Geometry cord(float top, float bottom, float radius = 0.004f) {
    return post(0.0f, 0.0f, bottom, top, radius, radius, 8);
}

}  // namespace

// ---- The floor lamp ------------------------------------------------------------------------------

std::unique_ptr<Node> make_floor_lamp() {
    Looks looks;
    auto lamp = std::make_unique<Node>("FloorLamp");
    const float shade_y = FLOOR_LAMP_SHADE_Y;
    const float hub_y = 1.16f;
    MeshParts stand(looks);
    // Three turned wooden legs meeting at a brass hub, each on a brass foot.
    for (int k = 0; k < 3; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / 3.0f + PI * 0.5f;
        const glm::vec3 foot{0.3f * std::cos(a), 0.0f, 0.3f * std::sin(a)};
        const std::array<TubePoint, 3> leg = {{
            {foot + glm::vec3(0.0f, 0.014f, 0.0f), 0.015f},
            {glm::mix(foot, glm::vec3(0.0f, hub_y, 0.0f), 0.45f), 0.02f},
            {{0.0f, hub_y + 0.01f, 0.0f}, 0.013f},
        }};
        stand.add("LightWood", make_tube(leg, 12));
        stand.add("Brass", post(foot.x, foot.z, 0.0f, 0.018f, 0.019f, 0.016f, 12));
    }
    stand.add("Brass", make_sphere(0.03f, 0.056f, 16, 8), at(0.0f, hub_y, 0.0f));
    stand.add("Brass", post(0.0f, 0.0f, hub_y, shade_y + 0.02f, 0.009f, 0.008f, 12));
    // The bulb holder and the wire ring that carries the shade.
    stand.add("Brass", post(0.0f, 0.0f, shade_y - 0.07f, shade_y - 0.02f, 0.018f, 0.018f, 14));
    const float shade_h = 0.32f;
    const float top_y = shade_y + shade_h * 0.5f;
    for (int k = 0; k < 3; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / 3.0f;
        const std::array<TubePoint, 2> spoke = {{{{0.0f, shade_y + 0.02f, 0.0f}, 0.0022f},
                                                 {{0.19f * std::cos(a), top_y - 0.012f, 0.19f * std::sin(a)}, 0.0022f}}};
        stand.add("Brass", make_tube(spoke, 6));
    }
    // The cord, looping from the hub down to the floor and away, with its foot switch.
    const std::array<TubePoint, 6> wire = {{
        {{0.02f, hub_y - 0.02f, 0.0f}, 0.0035f},
        {{0.05f, 0.8f, 0.04f}, 0.0035f},
        {{0.09f, 0.25f, 0.1f}, 0.0035f},
        {{0.14f, 0.0045f, 0.2f}, 0.0035f},
        {{0.3f, 0.0045f, 0.34f}, 0.0035f},
        {{0.45f, 0.0045f, 0.36f}, 0.0035f},
    }};
    stand.add("Cord", make_tube(wire, 6));
    stand.add("WhitePlastic", box_between({0.28f, 0.0f, 0.325f}, {0.34f, 0.018f, 0.36f}, 0.006f));
    stand.attach(*lamp, "Stand");

    // The pleated drum shade, a little wider at the bottom, trimmed at both edges.
    MeshParts shade(looks);
    SurfaceFn pleats = [=](float u, float v) {
        const float a = 2.0f * PI * u;
        const float r = 0.2f + 0.025f * v + 0.0045f * std::cos(2.0f * PI * 56.0f * u);
        return glm::vec3(r * std::cos(a), top_y - shade_h * v, r * std::sin(a));
    };
    shade.add("LampShadeFloor", closed_surface(224, 6, pleats, {0.0f, shade_y, 0.0f}));
    shade.add("LampShadeFloor", make_bolster(disc(0.2f, 14), 0.005f, top_y, 1.0f, 8));
    shade.add("LampShadeFloor", make_bolster(disc(0.225f, 14), 0.005f, top_y - shade_h, 1.0f, 8));
    shade.add("Bulb", make_sphere(0.032f, 0.05f, 14, 8), at(0.0f, shade_y - 0.045f, 0.0f));
    shade.attach(*lamp, "Shade");
    return lamp;
}

// ---- The bedroom's paper lantern ------------------------------------------------------------------

std::unique_ptr<Node> make_paper_lantern() {
    Looks looks;
    auto lantern = std::make_unique<Node>("PaperLantern");
    MeshParts fittings(looks);
    add_canopy(fittings, "WhitePlastic", 0.05f, 0.025f);
    const float radius = 0.23f;
    const float half_h = 0.2f;
    const float centre = -0.36f - half_h;
    fittings.add("Cord", cord(-0.02f, centre + half_h + 0.005f));
    fittings.add("WhitePlastic", post(0.0f, 0.0f, centre + half_h - 0.012f, centre + half_h + 0.018f, 0.062f, 0.03f, 16));
    fittings.attach(*lantern, "Fittings");
    // The globe: paper stretched over a spiral of wire, so it ripples in fine rings, with a
    // round opening at the top and the bottom.
    MeshParts paper(looks);
    SurfaceFn globe = [=](float u, float v) {
        const float a = 2.0f * PI * u;
        const float phi = -0.5f * PI + PI * (0.08f + 0.84f * v);
        const float ribs = 1.0f - 0.012f * std::pow(std::abs(std::cos(PI * 18.0f * v)), 0.5f);
        const float r = radius * std::cos(phi) * ribs;
        return glm::vec3(r * std::cos(a), centre + half_h * std::sin(phi) / std::sin(0.5f * PI * 0.84f) * 0.98f, r * std::sin(a));
    };
    paper.add("PaperLantern", closed_surface(40, 72, globe, {0.0f, centre, 0.0f}));
    paper.add("Bulb", make_sphere(0.035f, 0.055f, 14, 8), at(0.0f, centre + 0.05f, 0.0f));
    paper.attach(*lantern, "Shade");
    return lantern;
}

// ---- The kitchen's pendant ------------------------------------------------------------------------

std::unique_ptr<Node> make_pendant_lamp() {
    Looks looks;
    auto lamp = std::make_unique<Node>("PendantLamp");
    MeshParts fittings(looks);
    add_canopy(fittings, "Brass", 0.055f, 0.03f);
    const float centre = -PENDANT_DROP;
    const float shade_h = 0.22f;
    const float top = centre + shade_h * 0.5f;
    fittings.add("Cord", cord(-0.025f, top + 0.04f));
    fittings.add("Brass", post(0.0f, 0.0f, top - 0.005f, top + 0.045f, 0.022f, 0.016f, 14));
    fittings.attach(*lamp, "Fittings");
    // An enamel bell: a rounded crown flaring out to a rolled rim.
    MeshParts shade(looks);
    const float r = 0.22f;
    std::vector<ProfilePoint> bell;
    for (int k = 0; k <= 10; ++k) {
        const float a = 0.5f * PI * static_cast<float>(k) / 10.0f;
        // A dome that leaves its crown at the neck's width and swells out to the rim.
        const float out = 0.03f + (r - 0.03f) * std::pow(std::sin(a), 0.8f);
        bell.push_back({out - r, top - (shade_h - 0.012f) * (1.0f - std::cos(a))});
    }
    bell.push_back({0.006f, top - shade_h, true});
    bell.push_back({0.0f, top - shade_h + 0.004f});
    shade.add("LampShadeKitchen", make_lathe(disc(r, 16), bell));
    shade.add("Brass", make_bolster(disc(r - 0.002f, 16), 0.004f, top - shade_h + 0.002f, 1.0f, 8));
    shade.add("Bulb", make_sphere(0.045f, 0.07f, 16, 8), at(0.0f, top - 0.09f, 0.0f));
    shade.attach(*lamp, "Shade");
    return lamp;
}

// ---- The bathroom's ceiling light -----------------------------------------------------------------

std::unique_ptr<Node> make_ceiling_light() {
    Looks looks;
    auto light = std::make_unique<Node>("CeilingLamp");
    MeshParts base(looks);
    const float ring = 0.2f;
    const float ring_depth = 0.022f;
    const std::array<ProfilePoint, 5> band = {{
        {-ring, 0.0f},
        {0.0f, 0.0f, true},
        {0.0f, -ring_depth + 0.004f},
        {-0.004f, -ring_depth, true},
        {-ring, -ring_depth},
    }};
    base.add("Chrome", make_lathe(disc(ring, 16), band));
    base.attach(*light, "Base");
    // A frosted dome below the chrome band, its lowest point CEILING_LIGHT_DROP down.
    MeshParts dome(looks);
    const float dr = ring - 0.012f;
    const float dh = CEILING_LIGHT_DROP - ring_depth + 0.002f;
    SurfaceFn cap = [=](float u, float v) {
        const float a = 2.0f * PI * u;
        const float phi = 0.5f * PI * v;  // 0 at the rim .. a quarter turn at the bottom
        const float rr = dr * std::cos(phi);
        return glm::vec3(rr * std::cos(a), -ring_depth + 0.002f - dh * std::sin(phi), rr * std::sin(a));
    };
    dome.add("LampShadeBath", closed_surface(40, 12, cap, {0.0f, 0.0f, 0.0f}));
    dome.attach(*light, "Shade");
    return light;
}

}  // namespace fellnest::props
