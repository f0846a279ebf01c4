// The flat's three house plants, each in a terracotta pot on its saucer: a leafy bush for the
// bedroom, a tall fiddle-leaf fig for the living room and a snake plant for the bathroom. Their
// leaves are scattered by our own seeded generator, so every build grows the same plant.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/rng.h"
#include "content/props/plant_parts.h"
#include "content/props/prop_kit.h"
#include "content/props/props.h"
#include "engine/render/mesh_builder.h"

namespace fellnest::props {

namespace {

constexpr float PI = std::numbers::pi_v<float>;

float draw(Rng& rng, float lo, float hi) { return static_cast<float>(rng.uniform(lo, hi)); }

glm::vec4 mix_color(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }

// A stalk bending from `from` out to `to`, rising first and then leaning over.
Geometry stalk(const glm::vec3& from, const glm::vec3& to, float r0, float r1, float lift) {
    std::array<TubePoint, 6> path{};
    for (int k = 0; k < 6; ++k) {
        const float t = static_cast<float>(k) / 5.0f;
        glm::vec3 p = glm::mix(from, to, t);
        p.y += lift * std::sin(t * PI) * 0.5f;
        path[static_cast<std::size_t>(k)] = {p, r0 + (r1 - r0) * t};
    }
    return make_tube(path, 6);
}

// A leaf whose stalk is at `base`, pointing along `yaw` (about y, 0 towards +z) and raised by
// `pitch` above the horizontal, rolled by `roll` about its own midrib.
glm::mat4 leaf_place(const glm::vec3& base, float yaw, float pitch, float roll) {
    return at(base) * turn_y(yaw) * turn_x(-pitch) * turn_z(roll);
}

}  // namespace

// ---- Pots ---------------------------------------------------------------------------------------

float add_pot(MeshParts& parts, const PotShape& pot, const glm::mat4& place) {
    // The saucer it stands in.
    const float sr = pot.bottom_radius + 0.03f;
    const std::array<ProfilePoint, 7> saucer = {{
        {-sr, 0.0f},
        {-0.008f, 0.0f, true},
        {0.0f, 0.006f},
        {0.004f, pot.saucer_height},
        {-0.004f, pot.saucer_height},
        {-0.008f, 0.008f},
        {-sr, 0.008f},
    }};
    parts.add("Terracotta", make_lathe(disc(sr, 12), saucer), place);
    // The pot: a flared wall under a rolled rim, its inside going down to the soil.
    const float base = 0.008f;
    const float r = pot.top_radius;
    const float h = pot.height;
    const float rim = pot.rim_height;
    const float soil_y = base + h - pot.soil_depth;
    const float bottom_in = pot.bottom_radius - r;
    const std::array<ProfilePoint, 13> wall = {{
        {-r, base},
        {bottom_in - 0.006f, base, true},
        {bottom_in, base + 0.006f},
        {-0.014f, base + h - rim, true},
        {0.0f, base + h - rim, true},
        {0.004f, base + h - rim + 0.006f},
        {0.004f, base + h - 0.006f},
        {0.0f, base + h, true},
        {-0.014f, base + h, true},
        {-0.02f, base + h - 0.012f},
        {-0.022f - 0.2f * pot.soil_depth * (r - pot.bottom_radius) / h, soil_y},
        {-0.024f - 0.2f * pot.soil_depth * (r - pot.bottom_radius) / h, soil_y - 0.02f},
        {-r, soil_y - 0.02f},
    }};
    parts.add("Terracotta", make_lathe(disc(r, 14), wall), place);
    // The soil, a little uneven.
    const float sr_in = r - 0.022f - 0.2f * pot.soil_depth * (r - pot.bottom_radius) / h + 0.003f;
    SurfaceFn soil = [=](float u, float v) {
        const float a = 2.0f * PI * u;
        const float rr = sr_in * v;
        const float bump = 0.004f * std::sin(5.0f * a + 3.0f * v) * std::sin(7.0f * v * PI) * v;
        return glm::vec3(rr * std::cos(a), soil_y + 0.002f + bump, rr * std::sin(a));
    };
    Geometry earth = make_param_surface(28, 6, soil, false, true);
    point_away_from(earth, glm::vec3(0.0f, soil_y - 1.0f, 0.0f));
    parts.add("Soil", earth, place);
    return soil_y + 0.002f;
}

// ---- A small trailing plant, for shelves --------------------------------------------------------

void add_trailing_plant(MeshParts& parts, const glm::mat4& place, float trail, std::uint64_t seed) {
    PotShape pot;
    pot.top_radius = 0.065f;
    pot.bottom_radius = 0.05f;
    pot.height = 0.09f;
    pot.rim_height = 0.022f;
    pot.soil_depth = 0.012f;
    pot.saucer_height = 0.012f;
    const float soil = add_pot(parts, pot, place);
    Rng rng(seed);
    const glm::vec4 light = rgb(136, 178, 84);
    const glm::vec4 dark = rgb(62, 112, 52);
    // Vines tumbling over the rim and down the front, a heart-shaped leaf every few centimetres.
    for (int vine = 0; vine < 6; ++vine) {
        const float yaw = -0.7f + 1.4f * static_cast<float>(vine) / 5.0f + draw(rng, -0.1f, 0.1f);
        const float length = trail * draw(rng, 0.5f, 1.0f);
        std::vector<TubePoint> path;
        std::vector<glm::vec3> points;
        const int steps = 10;
        for (int k = 0; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            const float out = 0.02f + 0.13f * std::min(t * 3.0f, 1.0f);
            const float y = soil + 0.02f * std::sin(std::min(t * 3.0f, 1.0f) * PI * 0.5f) - length * std::max(t - 0.3f, 0.0f) / 0.7f;
            const glm::vec3 p{std::sin(yaw) * out, y, std::cos(yaw) * out};
            points.push_back(p);
            path.push_back({p, 0.0025f});
        }
        parts.add("Stem", make_tube(path, 5), place);
        for (int k = 1; k <= steps; k += 1) {
            LeafShape leaf;
            leaf.length = draw(rng, 0.035f, 0.05f);
            leaf.width = leaf.length * 0.8f;
            leaf.widest = 0.35f;
            leaf.fold = 0.004f;
            leaf.droop = 0.006f;
            const float tone = draw(rng, 0.0f, 1.0f);
            leaf.midrib = mix_color(light, rgb(186, 206, 110), tone * 0.4f);
            leaf.edge = mix_color(dark, light, tone * 0.3f);
            const float side = (k % 2 == 0) ? 1.0f : -1.0f;
            parts.add("Leaf", make_leaf(leaf, 6, 2),
                      place * leaf_place(points[static_cast<std::size_t>(k)], yaw + side * draw(rng, 0.6f, 1.2f),
                                         draw(rng, -0.9f, -0.2f), side * 0.3f));
        }
    }
}

// ---- The bedroom's bush --------------------------------------------------------------------------

std::unique_ptr<Node> make_plant_bush() {
    Looks looks;
    auto plant = std::make_unique<Node>("Plant");
    MeshParts pot_parts(looks);
    PotShape pot;
    pot.top_radius = 0.15f;
    pot.bottom_radius = 0.11f;
    pot.height = 0.24f;
    const float soil = add_pot(pot_parts, pot, glm::mat4(1.0f));
    pot_parts.attach(*plant, "Pot");

    // A calathea-like bush: broad leaves on long stalks fanning out from the soil, the outer ones
    // arching over the rim, the inner ones standing up.
    MeshParts green(looks);
    Rng rng(0x5eed'b05cULL);
    const glm::vec4 vein = rgb(146, 186, 100);
    const glm::vec4 deep = rgb(52, 104, 58);
    const int count = 46;
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(count);
        const float yaw = 2.0f * PI * static_cast<float>(k) * 0.618034f + draw(rng, -0.2f, 0.2f);
        const float spread = std::sqrt(t);                      // 0 in the middle .. 1 outside
        const float height = 0.5f - 0.3f * spread + draw(rng, -0.05f, 0.05f);
        const float reach = 0.04f + 0.2f * spread;
        const glm::vec3 root{std::sin(yaw) * 0.03f * spread, soil, std::cos(yaw) * 0.03f * spread};
        const glm::vec3 tip{std::sin(yaw) * reach, soil + height * 0.65f, std::cos(yaw) * reach};
        green.add("Stem", stalk(root, tip, 0.0045f, 0.003f, 0.08f));
        LeafShape leaf;
        leaf.length = draw(rng, 0.15f, 0.21f);
        leaf.width = leaf.length * draw(rng, 0.48f, 0.56f);
        leaf.widest = 0.42f;
        leaf.fold = 0.012f;
        leaf.droop = 0.02f + 0.03f * spread;
        const float tone = draw(rng, 0.0f, 1.0f);
        leaf.midrib = mix_color(vein, rgb(176, 204, 124), tone * 0.5f);
        leaf.edge = mix_color(deep, rgb(70, 128, 70), tone);
        const float pitch = 1.25f - 1.05f * spread + draw(rng, -0.12f, 0.12f);
        green.add("Leaf", make_leaf(leaf, 10, 4), leaf_place(tip, yaw + draw(rng, -0.25f, 0.25f), pitch, draw(rng, -0.3f, 0.3f)));
    }
    green.attach(*plant, "Leaves");
    return plant;
}

// ---- The living room's fiddle-leaf fig ----------------------------------------------------------

std::unique_ptr<Node> make_plant_tall() {
    Looks looks;
    auto plant = std::make_unique<Node>("Plant");
    MeshParts pot_parts(looks);
    PotShape pot;
    pot.top_radius = 0.2f;
    pot.bottom_radius = 0.15f;
    pot.height = 0.34f;
    pot.rim_height = 0.06f;
    const float soil = add_pot(pot_parts, pot, glm::mat4(1.0f));
    pot_parts.attach(*plant, "Pot");

    MeshParts wood(looks);
    MeshParts green(looks);
    Rng rng(0xf1'66ULL);
    // The trunk leans a little and forks into two branches.
    auto trunk_at = [&](float t) {  // t 0 at the soil .. 1 at the top
        return glm::vec3(0.04f * std::sin(t * 2.2f), soil + 1.05f * t, -0.02f * t * t);
    };
    std::vector<TubePoint> trunk;
    for (int k = 0; k <= 12; ++k) {
        const float t = static_cast<float>(k) / 12.0f;
        trunk.push_back({trunk_at(t), 0.022f - 0.012f * t});
    }
    wood.add("Bark", make_tube(trunk, 10));
    struct Branch {
        float from;  // where on the trunk
        float yaw;
        float length;
    };
    const std::array<Branch, 3> branches = {{{0.35f, 1.1f, 0.42f}, {0.5f, -2.3f, 0.38f}, {0.62f, 3.0f, 0.3f}}};
    std::vector<std::pair<glm::vec3, glm::vec3>> shoots;  // (start, end) of each leafy shoot
    shoots.emplace_back(trunk_at(0.22f), trunk_at(1.0f));
    for (const Branch& b : branches) {
        const glm::vec3 start = trunk_at(b.from);
        const glm::vec3 end = start + glm::vec3(std::sin(b.yaw) * b.length * 0.6f, b.length, std::cos(b.yaw) * b.length * 0.6f);
        const std::array<TubePoint, 4> path = {{
            {start, 0.011f},
            {glm::mix(start, end, 0.3f) + glm::vec3(std::sin(b.yaw) * 0.05f, -0.02f, std::cos(b.yaw) * 0.05f), 0.009f},
            {glm::mix(start, end, 0.7f), 0.007f},
            {end, 0.005f},
        }};
        wood.add("Bark", make_tube(path, 8));
        shoots.emplace_back(glm::mix(start, end, 0.25f), end);
    }
    // Big fiddle-shaped leaves up each shoot, turning round it, largest lower down.
    const glm::vec4 dark = rgb(40, 92, 46);
    const glm::vec4 fresh = rgb(110, 158, 70);
    for (std::size_t s = 0; s < shoots.size(); ++s) {
        const auto [start, end] = shoots[s];
        const int n = s == 0 ? 22 : 11;
        // The trunk stays bare below its first leaf, as a pruned fig does.
        for (int k = s == 0 ? 1 : 0; k < n; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(n);
            const glm::vec3 base = glm::mix(start, end, t);
            const float yaw = static_cast<float>(k) * 2.4f + static_cast<float>(s) * 1.3f + draw(rng, -0.2f, 0.2f);
            LeafShape leaf;
            const float size = (1.0f - 0.45f * t) * draw(rng, 0.85f, 1.1f);
            leaf.length = 0.32f * size;
            leaf.width = 0.23f * size;
            leaf.widest = 0.68f;
            leaf.fold = 0.02f;
            leaf.droop = 0.05f * size;
            const float tone = draw(rng, 0.0f, 1.0f) * (0.4f + 0.6f * t);  // new leaves at the top are paler
            leaf.midrib = mix_color(rgb(120, 160, 80), rgb(170, 200, 110), tone);
            leaf.edge = mix_color(dark, fresh, tone);
            const glm::vec3 out{std::sin(yaw), 0.0f, std::cos(yaw)};
            green.add("Stem", stalk(base, base + out * 0.04f + glm::vec3(0.0f, 0.02f, 0.0f), 0.004f, 0.003f, 0.0f));
            green.add("Leaf", make_leaf(leaf, 10, 4),
                      leaf_place(base + out * 0.04f + glm::vec3(0.0f, 0.02f, 0.0f), yaw, 0.55f - 0.4f * t + draw(rng, -0.15f, 0.15f),
                                 draw(rng, -0.35f, 0.35f)));
        }
    }
    // A crown of young leaves at the very top.
    LeafShape bud;
    bud.length = 0.12f;
    bud.width = 0.07f;
    bud.widest = 0.6f;
    bud.fold = 0.02f;
    bud.midrib = rgb(170, 205, 110);
    bud.edge = rgb(120, 170, 80);
    for (int k = 0; k < 3; ++k) {
        green.add("Leaf", make_leaf(bud, 8, 3), leaf_place(trunk_at(1.0f), static_cast<float>(k) * 2.1f, 1.2f, 0.0f));
    }
    wood.attach(*plant, "Trunk");
    green.attach(*plant, "Leaves");
    return plant;
}

// ---- The bathroom's snake plant ------------------------------------------------------------------

std::unique_ptr<Node> make_plant_snake() {
    Looks looks;
    auto plant = std::make_unique<Node>("Plant");
    MeshParts pot_parts(looks);
    PotShape pot;
    pot.top_radius = 0.13f;
    pot.bottom_radius = 0.1f;
    pot.height = 0.22f;
    const float soil = add_pot(pot_parts, pot, glm::mat4(1.0f));
    // White pebbles over the soil.
    Rng rng(0x5a4eULL);
    for (int k = 0; k < 26; ++k) {
        const float a = draw(rng, 0.0f, 2.0f * PI);
        const float r = std::sqrt(draw(rng, 0.0f, 1.0f)) * 0.095f;
        const float size = draw(rng, 0.012f, 0.02f);
        pot_parts.add("Pebbles", make_sphere(size, size * 0.6f, 10, 5),
                      at(std::cos(a) * r, soil - 0.001f, std::sin(a) * r) * turn_y(draw(rng, 0.0f, PI)) * scaled({1.0f, 1.0f, 0.75f}));
    }
    pot_parts.attach(*plant, "Pot");

    // Upright sword leaves: banded dark and grey-green, edged in yellow, slightly twisted.
    MeshParts green(looks);
    const glm::vec4 dark = rgb(38, 78, 48);
    const glm::vec4 band = rgb(120, 150, 110);
    const glm::vec4 rim = rgb(214, 200, 96);
    const int count = 11;
    for (int k = 0; k < count; ++k) {
        const float yaw = static_cast<float>(k) * 2.399963f + draw(rng, -0.2f, 0.2f);
        const float r = 0.015f + 0.05f * std::sqrt(static_cast<float>(k) / static_cast<float>(count));
        const glm::vec3 root{std::sin(yaw) * r, soil - 0.01f, std::cos(yaw) * r};
        const float height = draw(rng, 0.36f, 0.6f) * (1.0f - 0.3f * r / 0.065f);
        const float width = draw(rng, 0.075f, 0.1f);
        const float lean = draw(rng, 0.03f, 0.12f) * (0.4f + r / 0.065f);
        const float twist = draw(rng, -0.8f, 0.8f);
        const float phase = draw(rng, 0.0f, 6.0f);
        SurfaceFn sword = [=](float u, float v) {  // u up the leaf, v across it
            const float s = 2.0f * v - 1.0f;
            const float w = width * 0.5f * std::pow(std::sin(PI * std::pow(u, 0.55f) * 0.5f + 0.02f), 0.3f) * (1.0f - std::pow(u, 4.0f));
            const float cup = 0.012f * (1.0f - s * s) * (1.0f - u);
            const float turn = twist * u;
            const float x = s * w * std::cos(turn) - cup * std::sin(turn);
            const float z = s * w * std::sin(turn) + cup * std::cos(turn);
            const float out = lean * u * u;
            const glm::vec3 local{x, height * u, z + out};
            return root + glm::vec3(local.x * std::cos(yaw) + local.z * std::sin(yaw), local.y,
                                    -local.x * std::sin(yaw) + local.z * std::cos(yaw));
        };
        ColorFn colors = [=](float u, float v) {
            const float s = std::abs(2.0f * v - 1.0f);
            if (s > 0.8f) return rim;
            const float stripes = 0.5f + 0.5f * std::sin(46.0f * u + 3.0f * std::sin(9.0f * v + phase) + phase);
            return mix_color(dark, band, std::pow(stripes, 3.0f) * 0.8f);
        };
        green.add("Leaf", make_param_surface(16, 12, sword, false, false, colors));
    }
    green.attach(*plant, "Leaves");
    return plant;
}

}  // namespace fellnest::props
