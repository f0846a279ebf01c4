// The small things lying about the bedroom that cats make their own: a pair of suede boots to
// push a head into, jeans dropped on the floor, an open laptop to lie on and the dustpan with
// its brush.
#include <algorithm>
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

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float signed_pow(float v, float e) { return std::copysign(std::pow(std::abs(v), e), v); }

// ---- Shoes ---------------------------------------------------------------------------------------

// One desert boot, toe towards +z, standing on y = 0. `mirror` makes the left foot of a right one.
struct BootShape {
    float half_x = 0.047f;
    float half_z = 0.135f;
    float sole = 0.018f;
};

// How high the upper stands over the sole along the foot: low over the toes, up the instep to
// the ankle, with the collar at the back.
float boot_height(float z, const BootShape& b) {
    const float t = std::clamp((z + b.half_z) / (2.0f * b.half_z), 0.0f, 1.0f);  // 0 heel .. 1 toe
    return 0.12f - 0.068f * smooth(0.3f, 0.95f, t);
}

void add_boot(MeshParts& parts, const glm::mat4& place, bool mirror) {
    const BootShape b;
    const float m = mirror ? -1.0f : 1.0f;
    // The footprint: a rounded outline, wider over the ball of the foot than at the heel.
    auto outline = [&](float theta, float shrink) {
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        const float widen = 1.0f + 0.12f * s + 0.05f * m * c * s;
        return glm::vec2(b.half_x * signed_pow(c, 0.75f) * widen * shrink, b.half_z * signed_pow(s, 0.85f) * shrink);
    };
    // The upper: a dome over the footprint whose height follows the foot.
    SurfaceFn upper = [&](float u, float v) {
        const float theta = 2.0f * PI * u;
        const float phi = 0.5f * PI * v;
        const float ring = signed_pow(std::cos(phi), 0.45f);
        const glm::vec2 p = outline(theta, ring * 0.97f);
        const float h = boot_height(p.y, b) - b.sole;
        return glm::vec3(p.x, b.sole - 0.004f + h * signed_pow(std::sin(phi), 0.7f), p.y);
    };
    const glm::vec3 inside{0.0f, b.sole + 0.03f, 0.0f};
    parts.add("Suede", closed_surface(36, 14, upper, inside), place);
    // The crepe sole, a little wider than the upper.
    parts.add("ShoeSole", make_slab({b.half_x + 0.004f, b.half_z + 0.004f, b.half_x + 0.004f, 8}, 0.0f, b.sole, 0.005f), place);
    // The opening at the ankle, its padded collar and the dark lining seen inside.
    const float collar_z = -0.06f;
    const float collar_y = boot_height(collar_z, b) - 0.004f;
    parts.add("ShoeLining", make_cushion({0.06f, 0.012f, 0.085f}, 0.5f, 0.5f), place * at(0.0f, collar_y, collar_z));
    parts.add("Suede", make_bolster({0.032f, 0.045f, 0.03f, 8}, 0.008f, collar_y + 0.002f, 0.8f, 10), place * at(0.0f, 0.0f, collar_z));
    // Laces across the instep, following the upper's slope, and a loose bow.
    for (int k = 0; k < 4; ++k) {
        const float z = 0.0f + 0.022f * static_cast<float>(k);
        const float y = b.sole + (boot_height(z, b) - b.sole) * 0.97f + 0.002f;
        const std::array<TubePoint, 3> lace = {{
            {{-0.022f, y - 0.006f, z - 0.006f}, 0.0022f},
            {{0.0f, y + 0.001f, z}, 0.0022f},
            {{0.022f, y - 0.006f, z + 0.006f}, 0.0022f},
        }};
        parts.add("Cord", make_tube(lace, 6), place);
    }
    const float bow_z = 0.0f;
    const float bow_y = boot_height(bow_z, b) + 0.004f;
    for (float side : {-1.0f, 1.0f}) {
        const std::array<TubePoint, 4> loop = {{
            {{0.0f, bow_y, bow_z}, 0.0024f},
            {{side * 0.02f, bow_y + 0.006f, bow_z - 0.012f}, 0.0024f},
            {{side * 0.03f, bow_y + 0.002f, bow_z + 0.004f}, 0.0024f},
            {{side * 0.006f, bow_y, bow_z + 0.002f}, 0.0024f},
        }};
        parts.add("Cord", make_tube(loop, 6), place);
        const std::array<TubePoint, 3> end = {{
            {{0.0f, bow_y, bow_z}, 0.0022f},
            {{side * 0.018f, bow_y - 0.012f, bow_z + 0.03f}, 0.0022f},
            {{side * 0.03f, bow_y - 0.03f, bow_z + 0.045f}, 0.0022f},
        }};
        parts.add("Cord", make_tube(end, 6), place);
    }
}

// ---- Jeans ---------------------------------------------------------------------------------------

// A trouser leg lying flat and rumpled: a flattened tube along `path` on the floor, with a few
// creases across it and a rolled cuff at the hem.
void add_leg(MeshParts& denim, MeshParts& thread, std::span<const glm::vec2> path, float r_hip, float r_hem,
             float flatten, float phase) {
    std::vector<TubePoint> tube;
    const int steps = 28;
    // The path is a polyline on the floor; it is walked evenly and bent smooth.
    std::vector<float> lengths{0.0f};
    for (std::size_t i = 1; i < path.size(); ++i) lengths.push_back(lengths.back() + glm::distance(path[i - 1], path[i]));
    const float total = lengths.back();
    auto point_at = [&](float s) {
        std::size_t i = 1;
        while (i + 1 < path.size() && lengths[i] < s) ++i;
        const float t = std::clamp((s - lengths[i - 1]) / std::max(lengths[i] - lengths[i - 1], 1e-5f), 0.0f, 1.0f);
        return glm::mix(path[i - 1], path[i], t);
    };
    for (int k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        // Averaging neighbours rounds the polyline's corners into soft bends.
        glm::vec2 p(0.0f);
        for (int d = -2; d <= 2; ++d) p += point_at(std::clamp(t + 0.03f * static_cast<float>(d), 0.0f, 1.0f) * total);
        p /= 5.0f;
        const float crumple = 1.0f + 0.07f * std::sin(31.0f * t + phase) * std::sin(13.0f * t + 2.0f * phase);
        const float r = glm::mix(r_hip, r_hem, t) * crumple;
        tube.push_back({{p.x, r * flatten, p.y}, r});
    }
    denim.add("Denim", make_tube(tube, 16, true, true, flatten, {0.0f, 1.0f, 0.0f}));
    // Creases across the leg where it was kicked off.
    for (float at_t : {0.22f, 0.45f, 0.7f}) {
        const std::size_t k = static_cast<std::size_t>((at_t + 0.05f * std::sin(phase * 3.0f)) * static_cast<float>(steps));
        const glm::vec3 a = tube[k].p;
        const glm::vec3 along = glm::normalize(tube[k + 1].p - tube[k - 1].p);
        const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f)));
        const float r = tube[k].radius;
        const float top = 2.0f * r * flatten;
        const glm::vec3 skew = along * (0.02f * std::sin(7.0f * at_t + phase));
        const std::array<TubePoint, 3> crease = {{
            {a - side * r * 0.8f - skew + glm::vec3(0.0f, top * 0.55f, 0.0f), 0.008f},
            {a + glm::vec3(0.0f, top - 0.004f, 0.0f), 0.012f},
            {a + side * r * 0.8f + skew + glm::vec3(0.0f, top * 0.55f, 0.0f), 0.008f},
        }};
        denim.add("Denim", make_tube(crease, 10, true, true, 0.55f, {0.0f, 1.0f, 0.0f}));
    }
    // The rolled cuff.
    const TubePoint& last = tube.back();
    const TubePoint& before = tube[tube.size() - 3];
    const glm::vec3 dir = glm::normalize(last.p - before.p);
    const float cuff_r = last.radius * 1.06f;
    const float cuff_lift = cuff_r * flatten * 1.25f - last.p.y;  // its fold stands on the floor too
    const std::array<TubePoint, 2> cuff = {{
        {last.p - dir * 0.035f + glm::vec3(0.0f, cuff_lift, 0.0f), cuff_r},
        {last.p + glm::vec3(0.0f, cuff_lift, 0.0f), cuff_r},
    }};
    denim.add("Denim", make_tube(cuff, 16, true, true, flatten * 1.25f, {0.0f, 1.0f, 0.0f}));
    // The outer seam, a line of orange thread along one edge.
    std::vector<TubePoint> seam;
    for (std::size_t k = 0; k + 1 < tube.size(); k += 2) {
        const glm::vec3 a = tube[k].p;
        const glm::vec3 b = tube[std::min(k + 2, tube.size() - 1)].p;
        const glm::vec3 along = glm::normalize(b - a);
        const glm::vec3 side = glm::normalize(glm::cross(along, glm::vec3(0.0f, 1.0f, 0.0f)));
        seam.push_back({a + side * tube[k].radius * 0.86f + glm::vec3(0.0f, tube[k].radius * flatten * 0.45f, 0.0f), 0.0016f});
    }
    thread.add("Stitching", make_tube(seam, 5));
}

}  // namespace

std::unique_ptr<Node> make_shoes() {
    Looks looks;
    auto shoes = std::make_unique<Node>("Shoes");
    MeshParts parts(looks);
    // Kicked off side by side, heels towards the room, one a little askew.
    add_boot(parts, at(-0.062f, 0.0f, -0.01f) * turn_y(PI + 0.12f), true);
    add_boot(parts, at(0.07f, 0.0f, 0.03f) * turn_y(PI - 0.28f), false);
    parts.attach(*shoes, "Boots");
    return shoes;
}

std::unique_ptr<Node> make_jeans() {
    Looks looks;
    auto jeans = std::make_unique<Node>("Jeans");
    MeshParts denim(looks);
    MeshParts thread(looks);
    // The seat lies flat where a cat curls up on it, the waistband towards +z.
    const float seat_h = JEANS_TOP;
    denim.add("Denim", make_cushion({0.44f, seat_h, 0.32f}, 0.4f, 0.3f, 0.0f, 28), at(0.0f, seat_h * 0.5f, 0.26f));
    denim.add("Denim", make_bolster({0.205f, 0.03f, 0.03f, 6}, 0.016f, 0.024f, 0.75f, 12), at(0.0f, 0.0f, 0.41f));
    // Belt loops, the button and the fly's stitched curve.
    for (float x : {-0.16f, -0.06f, 0.06f, 0.16f}) {
        denim.add("Denim", box_between({x - 0.007f, 0.02f, 0.41f}, {x + 0.007f, 0.045f, 0.447f}, 0.003f, 2));
    }
    MeshParts metal(looks);
    metal.add("Brass", make_cylinder(0.009f, 0.009f, 0.005f, 14), at(0.0f, 0.042f, 0.42f));
    std::vector<TubePoint> fly;
    for (int k = 0; k <= 8; ++k) {
        const float t = static_cast<float>(k) / 8.0f;
        fly.push_back({{0.03f * std::sin(t * PI * 0.5f), seat_h + 0.0012f - 0.003f * t * t, 0.395f - 0.15f * t}, 0.0015f});
    }
    thread.add("Stitching", make_tube(fly, 5));
    // The pockets' curved openings.
    for (float side : {-1.0f, 1.0f}) {
        std::vector<TubePoint> pocket;
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            const float x = side * (0.1f + 0.07f * t);
            const float z = 0.39f - 0.07f * std::sin(t * PI * 0.5f);
            pocket.push_back({{x, seat_h - 0.006f * t * t + 0.001f, z}, 0.0016f});
        }
        thread.add("Stitching", make_tube(pocket, 5));
    }
    // One leg stretched out, the other bent at the knee and lying across the floor.
    const std::array<glm::vec2, 4> left = {{{-0.1f, 0.2f}, {-0.17f, -0.04f}, {-0.22f, -0.3f}, {-0.18f, -0.56f}}};
    const std::array<glm::vec2, 5> right = {{{0.1f, 0.2f}, {0.18f, -0.02f}, {0.27f, -0.18f}, {0.44f, -0.24f}, {0.6f, -0.13f}}};
    add_leg(denim, thread, left, 0.115f, 0.085f, 0.19f, 0.4f);
    add_leg(denim, thread, right, 0.115f, 0.085f, 0.19f, 1.9f);
    denim.attach(*jeans, "Denim");
    thread.attach(*jeans, "Seams");
    metal.attach(*jeans, "Button");
    return jeans;
}

std::unique_ptr<Node> make_laptop() {
    Looks looks;
    auto laptop = std::make_unique<Node>("Laptop");
    // The base lies centred a little forward of the origin, where a cat settles onto the keys.
    const float hx = 0.16f;
    const float hz = 0.11f;
    const float zc = 0.04f;
    const float base_h = 0.016f;
    MeshParts base(looks);
    base.add("LaptopShell", make_slab({hx, hz, 0.012f, 4}, 0.0f, base_h, 0.004f), at(0.0f, 0.0f, zc));
    MeshParts keys(looks);
    const int cols = 13;
    const int rows = 5;
    const float key = 0.0185f;
    const float pitch = 0.0205f;
    const float kz0 = zc - hz + 0.022f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            float w = key;
            float x = (static_cast<float>(c) - (cols - 1) * 0.5f) * pitch;
            if (r == rows - 1 && (c >= 4 && c <= 8)) {  // the space bar takes five keys
                if (c != 6) continue;
                w = key + 4.0f * pitch;
                x = 0.0f;
            }
            const float z = kz0 + static_cast<float>(r) * pitch + key * 0.5f;
            keys.add("Keys", box_between({x - w * 0.5f, base_h - 0.001f, z - key * 0.5f}, {x + w * 0.5f, base_h + 0.0022f, z + key * 0.5f}, 0.0015f, 1));
        }
    }
    // The touch pad, set into the palm rest.
    base.add("Chrome", make_slab({0.05f, 0.032f, 0.006f, 3}, base_h - 0.0005f, base_h + 0.0006f, 0.0005f), at(0.0f, 0.0f, zc + hz - 0.042f));
    // The lid, hinged at the back edge and tipped back past upright.
    const float lid_h = 0.21f;
    const float lid_t = 0.007f;
    const glm::mat4 lid_place = at(0.0f, base_h, zc - hz + 0.004f) * turn_x(-0.3f);
    MeshParts lid(looks);
    lid.add("LaptopShell", box_between({-hx, 0.0f, -lid_t}, {hx, lid_h, 0.0f}, 0.0035f, 2), lid_place);
    lid.add("DarkPlastic", box_between({-hx + 0.006f, 0.006f, -0.0006f}, {hx - 0.006f, lid_h - 0.006f, 0.0004f}, 0.0f, 1), lid_place);
    MeshParts screen(looks);
    screen.add("LaptopScreen", make_quad({2.0f * hx - 0.024f, lid_h - 0.03f}), lid_place * at(0.0f, lid_h * 0.5f + 0.002f, 0.0008f));
    // A round cat sticker on the back of the lid.
    const glm::mat4 back = lid_place * at(0.05f, lid_h * 0.58f, -lid_t - 0.0006f) * turn_x(PI * 0.5f);
    lid.add("Pompom", make_cylinder(0.026f, 0.026f, 0.001f, 24), back);
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 ear = lid_place * at(0.05f + side * 0.014f, lid_h * 0.58f + 0.027f, -lid_t - 0.0006f);
        lid.add("Pompom", make_cone(0.011f, 0.018f, 3), ear * scaled({1.0f, 1.0f, 0.06f}));
    }
    base.attach(*laptop, "Base");
    keys.attach(*laptop, "Keyboard");
    lid.attach(*laptop, "Lid");
    screen.attach(*laptop, "Display");
    return laptop;
}

std::unique_ptr<Node> make_dustpan() {
    Looks looks;
    auto dustpan = std::make_unique<Node>("Dustpan");
    // The pan: a broad scoop, flat at its front lip, its sides and back curling up.
    const float half_w = 0.145f;
    SurfaceFn scoop = [=](float u, float v) {
        const float across = 2.0f * u - 1.0f;
        float y = 0.0f;
        float z = 0.0f;
        if (v < 0.7f) {
            const float t = v / 0.7f;
            y = 0.004f + 0.012f * t * t;
            z = 0.13f - 0.2f * t;
        } else {
            const float t = (v - 0.7f) / 0.3f;
            const float a = t * 0.5f * PI;
            z = -0.07f - 0.045f * std::sin(a);
            y = 0.016f + 0.045f * (1.0f - std::cos(a)) + 0.03f * t;
        }
        const float edge = smooth(0.7f, 1.0f, std::abs(across));
        const float wall = 0.075f * std::min(v * 1.4f, 1.0f) * edge;
        const float x = across * half_w * (1.0f - 0.06f * v) * (1.0f - 0.05f * edge);
        return glm::vec3(x, y + wall, z);
    };
    MeshParts pan(looks);
    pan.add("DustpanGreen", make_thick_sheet(24, 24, scoop, 0.004f));
    // The rubber lip at the front edge, which lies flat on the floor.
    pan.add("Rubber", box_between({-half_w + 0.01f, 0.0f, 0.118f}, {half_w - 0.01f, 0.006f, 0.14f}, 0.0025f, 2));
    // The handle, rising from the back, with a rubber grip and a hole to hang it by.
    const std::array<TubePoint, 4> handle = {{
        {{0.0f, 0.085f, -0.1f}, 0.016f},
        {{0.0f, 0.105f, -0.16f}, 0.014f},
        {{0.0f, 0.13f, -0.25f}, 0.013f},
        {{0.0f, 0.15f, -0.33f}, 0.013f},
    }};
    pan.add("DustpanGreen", make_tube(handle, 14));
    const std::array<TubePoint, 2> grip = {{{{0.0f, 0.125f, -0.235f}, 0.0155f}, {{0.0f, 0.152f, -0.336f}, 0.0155f}}};
    pan.add("Rubber", make_tube(grip, 14));
    pan.attach(*dustpan, "Pan");

    // The hand brush, dropped beside the pan.
    MeshParts brush(looks);
    const glm::mat4 place = at(0.25f, 0.0f, 0.02f) * turn_y(0.35f);
    brush.add("DustpanGreen", box_between({-0.028f, 0.035f, -0.13f}, {0.028f, 0.055f, 0.1f}, 0.009f), place);
    brush.add("DustpanGreen", make_capsule(0.012f, 0.12f, 12, 4), place * at(0.0f, 0.05f, -0.18f) * turn_x(PI * 0.5f));
    brush.add("Bristle", box_between({-0.024f, 0.0f, -0.12f}, {0.024f, 0.038f, 0.095f}, 0.008f), place);
    brush.attach(*dustpan, "Brush");
    return dustpan;
}

}  // namespace fellnest::props
