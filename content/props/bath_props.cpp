// The bathroom: the roll-top bathtub on brass feet with its tap, the shower cubicle (whose roof
// is a cat's lookout), the washing machine, the vanity with its basin and mirror, and the
// toilet.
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

// A basin standing on a top at `base_y`, with its floor at `floor_y` and its rim at `rim_y`.
Geometry vessel_basin(const RoundRect& outline, float base_y, float floor_y, float rim_y) {
    const std::array<ProfilePoint, 12> wall = {{
        {-0.05f, base_y},
        {-0.006f, base_y, true},
        {0.0f, base_y + 0.006f},
        {0.01f, base_y + 0.05f},
        {0.012f, rim_y - 0.01f},
        {0.008f, rim_y},
        {-0.002f, rim_y},
        {-0.008f, rim_y - 0.012f},
        {-0.012f, floor_y + 0.05f},
        {-0.035f, floor_y + 0.008f},
        {-0.06f, floor_y},
        {-outline.radius, floor_y},
    }};
    LatheOptions caps;
    caps.cap_start = -1;
    caps.cap_end = 1;
    return make_lathe(outline, wall, caps);
}

// A little yellow duck, sitting at `place` and looking along +z.
void add_duck(MeshParts& parts, const glm::mat4& place) {
    parts.add("RubberDuck", make_sphere(0.045f, 0.06f, 16, 8), place * at(0.0f, 0.03f, 0.0f) * scaled({0.85f, 1.0f, 1.15f}));
    parts.add("RubberDuck", make_cone(0.02f, 0.04f, 8), place * at(0.0f, 0.05f, -0.055f) * turn_x(-1.1f));
    parts.add("RubberDuck", make_sphere(0.028f, 0.054f, 14, 7), place * at(0.0f, 0.085f, 0.02f));
    parts.add("DuckBeak", make_sphere(0.014f, 0.012f, 10, 5), place * at(0.0f, 0.08f, 0.05f) * scaled({1.0f, 1.0f, 1.6f}));
    for (float side : {-1.0f, 1.0f}) {
        parts.add("DarkPlastic", make_sphere(0.004f, 0.006f, 8, 4), place * at(side * 0.016f, 0.094f, 0.04f));
    }
}

}  // namespace

// ---- The bathtub --------------------------------------------------------------------------------

std::unique_ptr<Node> make_bathtub() {
    Looks looks;
    auto tub = std::make_unique<Node>("Tub");
    const float rim_w = 0.08f;
    const RoundRect outline{TUB_INNER_HALF.x + rim_w, TUB_INNER_HALF.y + rim_w, 0.16f, 8};
    const float bottom = 0.07f;
    const float rim = TUB_RIM;
    // The painted outside, from under the bottom up to the rolled rim.
    const std::array<ProfilePoint, 7> outside = {{
        {-0.1f, bottom},
        {-0.04f, bottom, true},
        {-0.012f, bottom + 0.008f},
        {0.0f, bottom + 0.05f},
        {0.004f, rim - 0.08f},
        {0.016f, rim - 0.03f},
        {0.02f, rim - 0.012f, true},
    }};
    LatheOptions under;
    under.cap_start = -1;
    MeshParts shell(looks);
    shell.add("Glaze", make_lathe(outline, outside, under));
    // The enamelled rim and the inside, down to the flat floor a cat lies on.
    const std::array<ProfilePoint, 12> inside = {{
        {0.02f, rim - 0.012f},
        {0.018f, rim - 0.003f},
        {0.008f, rim},
        {-rim_w + 0.01f, rim},
        {-rim_w, rim - 0.01f},
        {-rim_w - 0.006f, rim - 0.08f},
        {-rim_w - 0.012f, 0.3f},
        {-rim_w - 0.025f, TUB_FLOOR + 0.05f},
        {-rim_w - 0.05f, TUB_FLOOR + 0.01f},
        {-rim_w - 0.07f, TUB_FLOOR},
        {-rim_w - 0.074f, TUB_FLOOR},
        {-outline.radius, TUB_FLOOR},
    }};
    LatheOptions floor;
    floor.cap_end = 1;
    shell.add("Porcelain", make_lathe(outline, inside, floor));
    shell.add("Chrome", make_cylinder(0.024f, 0.024f, 0.003f, 18), at(0.0f, TUB_FLOOR + 0.0015f, -0.55f));
    shell.attach(*tub, "Tub");

    // Brass feet: a ball on a flared claw under each corner.
    MeshParts feet(looks);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const float x = sx * (outline.half_x - 0.1f);
            const float z = sz * (outline.half_z - 0.14f);
            const std::array<ProfilePoint, 6> claw = {{{-0.03f, 0.0f}, {0.0f, 0.0f, true}, {0.0f, 0.012f}, {-0.018f, 0.04f}, {-0.012f, bottom + 0.02f}, {-0.03f, bottom + 0.02f}}};
            feet.add("Brass", make_lathe(disc(0.03f, 6), claw), at(x, 0.0f, z));
            feet.add("Brass", make_sphere(0.022f, 0.04f, 12, 6), at(x, 0.032f, z));
        }
    }
    feet.attach(*tub, "Feet");

    // The tap on the rim at the head end, its spout curving over to TUB_SPOUT.
    MeshParts tap(looks);
    const glm::vec3 spout = TUB_SPOUT;
    const float deck_z = -(outline.half_z - rim_w * 0.5f) + 0.005f;
    tap.add("Chrome", post(spout.x, deck_z, rim, rim + 0.03f, 0.024f, 0.02f, 16));
    const std::array<TubePoint, 6> neck = {{
        {{spout.x, rim + 0.02f, deck_z}, 0.014f},
        {{spout.x, rim + 0.1f, deck_z + 0.005f}, 0.013f},
        {{spout.x, rim + 0.14f, deck_z + 0.04f}, 0.012f},
        {{spout.x, rim + 0.12f, spout.z - 0.02f}, 0.012f},
        {{spout.x, spout.y + 0.04f, spout.z}, 0.011f},
        {{spout.x, spout.y + 0.005f, spout.z}, 0.011f},
    }};
    tap.add("Chrome", make_tube(neck, 12));
    tap.add("Chrome", post(spout.x, spout.z, spout.y, spout.y + 0.015f, 0.013f, 0.013f, 12));
    // Cross-head handles either side of it, hot and cold.
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 h{spout.x + side * 0.09f, rim, deck_z + 0.01f};
        tap.add("Chrome", post(h.x, h.z, rim, rim + 0.05f, 0.016f, 0.012f, 12));
        for (int k = 0; k < 2; ++k) {
            tap.add("Chrome", make_capsule(0.006f, 0.07f, 8, 3), at(h + glm::vec3(0.0f, 0.055f, 0.0f)) * turn_y(PI * 0.25f + 0.5f * PI * static_cast<float>(k)) * turn_z(0.5f * PI));
        }
        tap.add(side < 0.0f ? "ClockSecond" : "Glaze", make_cylinder(0.007f, 0.007f, 0.004f, 10), at(h + glm::vec3(0.0f, 0.062f, 0.0f)));
    }
    tap.attach(*tub, "Tap");

    // A towel over the side and a rubber duck on the foot end's rim.
    MeshParts things(looks);
    Drape towel;
    towel.half_x = rim_w * 0.5f + 0.01f;
    towel.z_from = -0.1f;
    towel.z_to = 0.3f;
    towel.top = rim + 0.004f;
    towel.edge_radius = 0.02f;
    towel.drop = 0.26f;
    towel.drop_front = false;
    towel.fold_depth = 0.01f;
    towel.fold_length = 0.1f;
    towel.puff = 0.002f;
    towel.puff_size = 0.05f;
    towel.thickness = 0.01f;
    towel.cells_x = 24;
    towel.cells_z = 24;
    things.add("Towel", make_drape(towel), at(-outline.half_x + rim_w * 0.5f - 0.004f, 0.0f, 0.0f));
    add_duck(things, at(0.12f, rim, outline.half_z - rim_w * 0.5f) * turn_y(PI + 0.5f));
    things.attach(*tub, "Things");
    return tub;
}

// ---- The shower ---------------------------------------------------------------------------------

std::unique_ptr<Node> make_shower() {
    Looks looks;
    auto shower = std::make_unique<Node>("Shower");
    const float h = SHOWER_HALF;
    const float tray = 0.07f;
    const float roof = SHOWER_TOP;
    const float roof_t = 0.05f;
    MeshParts frame(looks);
    frame.add("Porcelain", make_slab({h, h, 0.03f, 4}, 0.0f, tray, 0.012f));
    frame.add("Chrome", make_cylinder(0.03f, 0.03f, 0.003f, 18), at(0.0f, tray + 0.0015f, 0.0f));
    // The roof: a white panel with a flat top, and the rain head under it.
    frame.add("WhitePlastic", make_slab({h, h, 0.03f, 4}, roof - roof_t, roof, 0.01f));
    frame.add("Chrome", make_cylinder(0.11f, 0.11f, 0.012f, 28), at(0.0f, roof - roof_t - 0.03f, 0.0f));
    frame.add("Chrome", post(0.0f, 0.0f, roof - roof_t - 0.03f, roof - roof_t, 0.012f, 0.012f, 10));
    // Corner posts.
    const float p = h - 0.015f;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) frame.add("Chrome", box_between({sx * p - 0.015f, tray, sz * p - 0.015f}, {sx * p + 0.015f, roof - roof_t, sz * p + 0.015f}, 0.006f));
    }
    // The back wall carries the fittings: a mixer, a riser rail with the hand shower, a shelf.
    frame.add("WhitePlastic", box_between({-p, tray, -h}, {p, roof - roof_t, -h + 0.02f}, 0.004f));
    frame.add("Chrome", post(0.22f, -h + 0.04f, 0.6f, 1.5f, 0.01f, 0.01f, 10));
    frame.add("Chrome", box_between({0.19f, 0.55f, -h + 0.02f}, {0.25f, 0.62f, -h + 0.05f}, 0.01f));
    frame.add("Chrome", box_between({0.19f, 1.48f, -h + 0.02f}, {0.25f, 1.55f, -h + 0.05f}, 0.01f));
    frame.add("Chrome", box_between({-0.08f, 0.95f, -h + 0.02f}, {0.08f, 1.02f, -h + 0.07f}, 0.02f));
    frame.add("Chrome", make_capsule(0.012f, 0.07f, 8, 3), at(0.0f, 1.0f, -h + 0.09f) * turn_x(0.5f * PI));
    frame.add("Chrome", make_capsule(0.014f, 0.2f, 10, 4), at(0.22f, 1.3f, -h + 0.07f) * turn_x(-0.25f));
    frame.add("Chrome", make_cylinder(0.035f, 0.03f, 0.025f, 18), at(0.22f, 1.41f, -h + 0.1f) * turn_x(0.6f));
    std::vector<TubePoint> hose;
    for (int k = 0; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0f;
        hose.push_back({{0.22f - 0.12f * std::sin(t * PI), 1.2f - 0.5f * std::sin(t * PI * 0.9f), -h + 0.06f + 0.03f * std::sin(t * PI)}, 0.008f});
    }
    hose.back().p = {0.06f, 0.99f, -h + 0.08f};
    frame.add("Chrome", make_tube(hose, 8));
    frame.add("WhitePlastic", box_between({-p + 0.02f, 1.1f, -h + 0.02f}, {-p + 0.26f, 1.115f, -h + 0.14f}, 0.004f));
    frame.attach(*shower, "Frame");
    // Bottles on the shelf.
    MeshParts bottles(looks);
    const std::array<glm::vec4, 3> colors = {{rgb(120, 180, 170), rgb(240, 170, 110), rgb(200, 140, 180)}};
    for (int k = 0; k < 3; ++k) {
        const float x = -p + 0.06f + 0.075f * static_cast<float>(k);
        const float bh = 0.16f - 0.02f * static_cast<float>(k);
        bottles.add("Food", make_capsule(0.026f, bh, 12, 4), at(x, 1.115f + bh * 0.5f, -h + 0.08f) * scaled({1.0f, 1.0f, 0.7f}), colors[static_cast<std::size_t>(k)]);
        bottles.add("WhitePlastic", post(x, -h + 0.08f, 1.115f + bh - 0.01f, 1.115f + bh + 0.02f, 0.012f, 0.01f, 10));
    }
    bottles.attach(*shower, "Bottles");
    // Glass on the other three sides; the front pane is the door with its handle.
    MeshParts glass(looks);
    const float g0 = tray + 0.005f;
    const float g1 = roof - roof_t - 0.005f;
    glass.add("Glass", box_between({-p, g0, p - 0.004f}, {p, g1, p + 0.004f}, 0.0f, 1));
    glass.add("Glass", box_between({-h + 0.004f, g0, -p}, {-h + 0.012f, g1, p}, 0.0f, 1));
    glass.add("Glass", box_between({h - 0.012f, g0, -p}, {h - 0.004f, g1, p}, 0.0f, 1));
    glass.attach(*shower, "Glass");
    MeshParts handle(looks);
    const std::array<TubePoint, 4> bar = {{{{0.3f, 0.9f, p + 0.004f}, 0.008f}, {{0.3f, 0.9f, p + 0.04f}, 0.009f}, {{0.3f, 1.25f, p + 0.04f}, 0.009f}, {{0.3f, 1.25f, p + 0.004f}, 0.008f}}};
    handle.add("Chrome", make_tube(bar, 10));
    handle.attach(*shower, "Handle");
    return shower;
}

// ---- The washing machine ------------------------------------------------------------------------

std::unique_ptr<Node> make_washer() {
    Looks looks;
    auto washer = std::make_unique<Node>("Washer");
    const float h = WASHER_HALF;
    const float top = WASHER_TOP;
    const float foot = 0.02f;
    MeshParts body(looks);
    body.add("WasherWhite", box_between({-h, foot, -h}, {h, top, h}, 0.03f, 4));
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) body.add("DarkPlastic", post(sx * (h - 0.05f), sz * (h - 0.05f), 0.0f, foot + 0.005f, 0.022f, 0.018f, 12));
    }
    // The control strip: the detergent drawer, a little glowing display, buttons and the dial.
    const float strip = top - 0.12f;
    body.add("WhitePlastic", box_between({-h + 0.03f, strip + 0.02f, h - 0.004f}, {-0.08f, top - 0.03f, h + 0.008f}, 0.006f));
    body.add("DarkPlastic", box_between({-h + 0.12f, strip + 0.055f, h + 0.008f}, {-h + 0.2f, strip + 0.065f, h + 0.012f}, 0.003f));
    body.add("Chrome", make_cylinder(0.045f, 0.045f, 0.03f, 24), at(0.17f, strip + 0.05f, h + 0.01f) * turn_x(0.5f * PI));
    body.add("DarkPlastic", box_between({0.165f, strip + 0.07f, h + 0.024f}, {0.175f, strip + 0.09f, h + 0.028f}, 0.002f));
    for (int k = 0; k < 3; ++k) {
        body.add("WhitePlastic", make_cylinder(0.008f, 0.008f, 0.008f, 12), at(-0.03f + 0.03f * static_cast<float>(k), strip + 0.03f, h + 0.004f) * turn_x(0.5f * PI));
    }
    MeshParts display(looks);
    display.add("LaptopScreen", box_between({-0.04f, strip + 0.05f, h - 0.002f}, {0.05f, strip + 0.08f, h + 0.003f}, 0.002f, 1));
    // The round door: a chrome ring round a glass bowl, the drum and some laundry behind it.
    const glm::vec3 door{0.0f, 0.4f, h};
    const glm::mat4 facing = at(door) * turn_x(0.5f * PI);
    body.add("Chrome", make_bolster(disc(0.17f, 16), 0.026f, 0.012f, 0.6f, 12), facing);
    body.add("WhitePlastic", make_cylinder(0.2f, 0.2f, 0.012f, 32), facing * at(0.0f, 0.002f, 0.0f));
    body.add("WhitePlastic", box_between({0.13f, -0.03f, 0.006f}, {0.2f, 0.03f, 0.03f}, 0.01f), at(door));
    body.add("DarkPlastic", make_cylinder(0.15f, 0.15f, 0.01f, 32), facing * at(0.0f, -0.12f, 0.0f));
    body.attach(*washer, "Body");
    display.attach(*washer, "Display");
    MeshParts laundry(looks);
    laundry.add("Towel", make_cushion({0.2f, 0.12f, 0.1f}, 0.7f, 0.6f), at(door + glm::vec3(-0.03f, -0.06f, -0.1f)) * turn_z(0.3f));
    laundry.add("Denim", make_cushion({0.16f, 0.1f, 0.1f}, 0.7f, 0.6f), at(door + glm::vec3(0.05f, -0.08f, -0.08f)) * turn_z(-0.5f));
    laundry.add("Pompom", make_cushion({0.08f, 0.05f, 0.06f}, 0.7f, 0.6f), at(door + glm::vec3(0.02f, -0.02f, -0.05f)));
    laundry.attach(*washer, "Laundry");
    MeshParts window(looks);
    window.add("Glass", make_sphere(0.15f, 0.05f, 28, 8), facing * at(0.0f, 0.018f, 0.0f));
    window.attach(*washer, "Window");

    // Two folded towels at the back of the top, leaving the front for the cats.
    MeshParts towels(looks);
    for (int k = 0; k < 2; ++k) {
        const float y = top + 0.025f * static_cast<float>(k);
        const glm::mat4 place = at(0.13f, y, -0.15f) * turn_y(0.1f * static_cast<float>(k) - 0.05f);
        towels.add("Towel", make_cushion({0.26f, 0.026f, 0.2f}, 0.35f, 0.2f), place * at(0.0f, 0.013f, 0.0f));
        towels.add("Towel", make_bolster({0.122f, 0.09f, 0.01f, 4}, 0.006f, 0.02f, 0.8f, 8), place);
    }
    towels.attach(*washer, "Towels");
    return washer;
}

// ---- The vanity ---------------------------------------------------------------------------------

std::unique_ptr<Node> make_vanity() {
    Looks looks;
    auto vanity = std::make_unique<Node>("Vanity");
    const float hx = VANITY_HALF_X;
    const float depth = VANITY_DEPTH;
    const float leg_h = 0.16f;
    const float top_y = BASIN_TOP - 0.02f;  // the basin stands on the top, its floor just above
    const float slab = 0.03f;
    MeshParts wood(looks);
    for (float sx : {-1.0f, 1.0f}) {
        for (float z : {0.06f, depth - 0.08f}) wood.add("LightWood", tapered_leg(sx * (hx - 0.06f), z, leg_h + 0.01f, 0.02f, 0.013f));
    }
    // The doors stand back from the top's front edge, knobs and all.
    const float door_z = depth - 0.05f;
    wood.add("LightWood", box_between({-hx + 0.01f, leg_h, 0.0f}, {hx - 0.01f, top_y - slab, door_z + 0.004f}, 0.012f));
    MeshParts brass(looks);
    for (float sx : {-1.0f, 1.0f}) {
        const float x0 = sx < 0.0f ? -hx + 0.025f : 0.005f;
        const float x1 = sx < 0.0f ? -0.005f : hx - 0.025f;
        wood.add("LightWood", box_between({x0, leg_h + 0.02f, door_z}, {x1, top_y - slab - 0.02f, door_z + 0.016f}, 0.006f));
        wood.add("LightWood", make_slab({(x1 - x0) * 0.5f - 0.04f, (top_y - slab - leg_h - 0.04f) * 0.5f - 0.04f, 0.01f, 3}, 0.0f, 0.006f, 0.003f),
                 at((x0 + x1) * 0.5f, (leg_h + top_y - slab) * 0.5f, door_z + 0.016f) * turn_x(0.5f * PI));
        brass.add("Brass", make_sphere(0.013f, 0.022f, 12, 6), at(sx < 0.0f ? x1 - 0.04f : x0 + 0.04f, top_y - slab - 0.09f, door_z + 0.028f));
    }
    wood.attach(*vanity, "Cabinet");
    MeshParts stone(looks);
    stone.add("Porcelain", box_between({-hx, top_y - slab, 0.0f}, {hx, top_y, depth}, 0.008f));
    // The basin: its floor is BASIN_TOP, where a cat curls up.
    stone.add("Porcelain", vessel_basin({0.2f, 0.165f, 0.14f, 8}, top_y, BASIN_TOP, 0.93f), at(0.0f, 0.0f, 0.26f));
    stone.add("Chrome", make_cylinder(0.02f, 0.02f, 0.002f, 16), at(0.0f, BASIN_TOP + 0.001f, 0.23f));
    stone.attach(*vanity, "Top");
    // The tap behind the basin, its spout reaching out over the back of the bowl.
    MeshParts tap(looks);
    tap.add("Chrome", post(0.0f, 0.05f, top_y, top_y + 0.26f, 0.018f, 0.016f, 16));
    const std::array<TubePoint, 4> spout = {{{{0.0f, top_y + 0.24f, 0.05f}, 0.013f}, {{0.0f, top_y + 0.265f, 0.08f}, 0.012f},
                                            {{0.0f, top_y + 0.25f, 0.13f}, 0.011f}, {{0.0f, top_y + 0.22f, 0.15f}, 0.011f}}};
    tap.add("Chrome", make_tube(spout, 12));
    tap.add("Chrome", make_capsule(0.007f, 0.08f, 8, 3), at(0.0f, top_y + 0.27f, 0.04f) * turn_x(-1.2f));
    tap.attach(*vanity, "Tap");
    // The round mirror above, in a wooden frame.
    MeshParts mirror(looks);
    const glm::mat4 face = at(0.0f, 1.42f, 0.015f) * turn_x(0.5f * PI);
    mirror.add("Mirror", make_cylinder(0.26f, 0.26f, 0.006f, 48), face);
    mirror.add("LightWood", make_bolster(disc(0.27f, 16), 0.018f, 0.0f, 0.8f, 10), face);
    mirror.attach(*vanity, "Mirror");
    // A cup of toothbrushes and a bar of soap on its dish.
    MeshParts things(looks);
    const glm::vec3 cup{-0.32f, top_y, 0.12f};
    things.add("Glaze", make_lathe(disc(0.035f, 6), std::array<ProfilePoint, 5>{{{-0.035f, 0.0f}, {0.0f, 0.0f, true}, {0.004f, 0.1f}, {-0.004f, 0.1f}, {-0.035f, 0.09f}}}), at(cup));
    for (int k = 0; k < 2; ++k) {
        const float a = k == 0 ? -0.25f : 0.3f;
        const glm::mat4 brush = at(cup + glm::vec3(0.0f, 0.02f, 0.0f)) * turn_z(a) * turn_x(k == 0 ? 0.15f : -0.12f);
        things.add(k == 0 ? "Glaze" : "Pompom", make_capsule(0.006f, 0.18f, 8, 3), brush * at(0.0f, 0.09f, 0.0f));
        things.add("WhitePlastic", box_between({-0.006f, 0.15f, 0.003f}, {0.006f, 0.175f, 0.016f}, 0.003f), brush);
    }
    things.add("Porcelain", make_slab({0.06f, 0.045f, 0.035f, 6}, top_y, top_y + 0.008f, 0.003f), at(0.31f, 0.0f, 0.14f));
    things.add("Blush", make_cushion({0.075f, 0.022f, 0.05f}, 0.5f, 0.4f), at(0.31f, top_y + 0.019f, 0.14f) * turn_y(0.3f));
    things.attach(*vanity, "Things");
    brass.attach(*vanity, "Knobs");
    return vanity;
}

// ---- The toilet ---------------------------------------------------------------------------------

std::unique_ptr<Node> make_toilet() {
    Looks looks;
    auto toilet = std::make_unique<Node>("Toilet");
    // A compact one, 0.58 deep: the cistern's back at z = -0.27 goes against the wall.
    MeshParts china(looks);
    // The pedestal, narrowing from its foot, and the bowl flaring out above it.
    const std::array<ProfilePoint, 5> pedestal = {{{-0.1f, 0.0f}, {0.0f, 0.0f, true}, {-0.02f, 0.05f}, {-0.035f, 0.2f}, {-0.03f, 0.27f}}};
    china.add("Porcelain", make_lathe({0.13f, 0.16f, 0.12f, 8}, pedestal), at(0.0f, 0.0f, 0.06f));
    const std::array<ProfilePoint, 6> bowl = {{{-0.09f, 0.22f}, {-0.05f, 0.25f}, {-0.015f, 0.31f}, {0.0f, 0.37f}, {0.0f, 0.385f}, {-0.02f, 0.39f}}};
    china.add("Porcelain", make_lathe({0.18f, 0.2f, 0.17f, 10}, bowl), at(0.0f, 0.0f, 0.075f));
    china.add("Porcelain", make_slab({0.16f, 0.18f, 0.15f, 10}, 0.36f, 0.385f, 0.006f), at(0.0f, 0.0f, 0.075f));
    // The cistern against the wall, its flush button on the lid.
    china.add("Porcelain", box_between({-0.19f, 0.36f, -0.26f}, {0.19f, 0.78f, -0.1f}, 0.03f));
    china.add("Porcelain", box_between({-0.2f, 0.77f, -0.27f}, {0.2f, 0.8f, -0.09f}, 0.012f));
    china.add("Chrome", make_cylinder(0.03f, 0.03f, 0.008f, 20), at(0.0f, 0.804f, -0.18f));
    china.attach(*toilet, "China");
    // A wooden seat with its lid down.
    MeshParts seat(looks);
    seat.add("LightWood", make_bolster({0.17f, 0.19f, 0.16f, 10}, 0.012f, 0.397f, 0.7f, 10), at(0.0f, 0.0f, 0.08f));
    seat.add("LightWood", make_slab({0.185f, 0.205f, 0.17f, 10}, 0.408f, 0.43f, 0.008f), at(0.0f, 0.0f, 0.085f));
    seat.add("Chrome", box_between({-0.1f, 0.39f, -0.1f}, {-0.06f, 0.42f, -0.08f}, 0.006f));
    seat.add("Chrome", box_between({0.06f, 0.39f, -0.1f}, {0.1f, 0.42f, -0.08f}, 0.006f));
    seat.attach(*toilet, "Seat");
    // The spare roll waits on the cistern.
    MeshParts roll(looks);
    roll.add("Paper", make_cylinder(0.055f, 0.055f, 0.1f, 24), at(0.09f, 0.855f, -0.18f) * turn_z(0.5f * PI));
    roll.add("Cardboard", make_cylinder(0.02f, 0.02f, 0.102f, 16), at(0.09f, 0.855f, -0.18f) * turn_z(0.5f * PI), rgb(160, 120, 80));
    roll.attach(*toilet, "Roll");
    return toilet;
}

}  // namespace fellnest::props
