// The living room's work corner: the desk with its computer, keyboard and lamp, and the office
// chair on castors.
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

// A keyboard lying on `top` centred at (x, z): a low white case with rows of keys.
void add_keyboard(MeshParts& plastic, MeshParts& keys, float x, float z, float top) {
    const float hx = 0.2f;
    const float hz = 0.065f;
    plastic.add("WhitePlastic", make_slab({hx, hz, 0.01f, 3}, top, top + 0.014f, 0.004f), at(x, 0.0f, z));
    const int cols = 17;
    const int rows = 5;
    const float pitch = 2.0f * (hx - 0.012f) / static_cast<float>(cols);
    const float size = pitch * 0.82f;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            float w = size;
            float kx = x - hx + 0.012f + (static_cast<float>(c) + 0.5f) * pitch;
            if (r == rows - 1 && c >= 5 && c <= 10) {
                if (c != 7) continue;
                w = size + 5.0f * pitch;
                kx = x - hx + 0.012f + 8.0f * pitch;
            }
            const float kz = z - hz + 0.012f + (static_cast<float>(r) + 0.5f) * (2.0f * (hz - 0.012f) / static_cast<float>(rows));
            keys.add("Keys", box_between({kx - w * 0.5f, top + 0.012f, kz - size * 0.5f}, {kx + w * 0.5f, top + 0.02f, kz + size * 0.5f}, 0.0015f, 1));
        }
    }
}

}  // namespace

// ---- The desk ------------------------------------------------------------------------------------

std::unique_ptr<Node> make_desk() {
    Looks looks;
    auto desk = std::make_unique<Node>("Desk");
    const float top = DESK_TOP;
    const float hx = DESK_HALF.x;
    const float hz = DESK_HALF.y;
    MeshParts wood(looks);
    wood.add("DeskTopWood", make_slab({hx, hz, 0.03f, 5}, top - 0.03f, top, 0.01f));
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) wood.add("DeskTopWood", tapered_leg(sx * (hx - 0.06f), sz * (hz - 0.06f), top - 0.03f, 0.024f, 0.015f));
    }
    // A shallow drawer under the right half, out of the way of the knees.
    wood.add("DeskTopWood", box_between({0.08f, top - 0.12f, -hz + 0.04f}, {hx - 0.04f, top - 0.03f, hz - 0.03f}, 0.008f));
    wood.add("DeskTopWood", box_between({0.1f, top - 0.11f, hz - 0.035f}, {hx - 0.06f, top - 0.04f, hz - 0.02f}, 0.005f));
    MeshParts brass(looks);
    brass.add("Brass", box_between({-0.04f, -0.005f, 0.0f}, {0.04f, 0.005f, 0.012f}, 0.004f), at((0.1f + hx - 0.06f) * 0.5f, top - 0.075f, hz - 0.02f));
    wood.attach(*desk, "Desk");

    // The monitor: a slim dark case on a stand; its picture is the mesh "Screen" alone, which
    // the computer shows the shop on.
    MeshParts monitor(looks);
    const glm::vec3 sc = SCREEN_CENTER;
    const glm::vec2 ss = SCREEN_SIZE;
    const float bezel = 0.018f;
    monitor.add("DarkPlastic", make_slab({0.12f, 0.075f, 0.04f, 6}, top, top + 0.012f, 0.004f), at(0.0f, 0.0f, sc.z - 0.075f));
    monitor.add("DarkPlastic", box_between({-0.025f, top + 0.01f, sc.z - 0.075f}, {0.025f, sc.y - 0.05f, sc.z - 0.055f}, 0.008f));
    monitor.add("DarkPlastic", box_between({-ss.x * 0.5f - bezel, sc.y - ss.y * 0.5f - bezel, sc.z - 0.022f},
                                           {ss.x * 0.5f + bezel, sc.y + ss.y * 0.5f + bezel, sc.z - 0.002f}, 0.008f));
    monitor.add("DarkPlastic", box_between({-0.2f, sc.y - 0.12f, sc.z - 0.05f}, {0.2f, sc.y + 0.1f, sc.z - 0.02f}, 0.015f));
    monitor.attach(*desk, "Monitor");
    MeshParts picture(looks);
    picture.add("Screen", make_quad(ss));
    MeshInstance& screen = picture.attach(*desk, "Screen");
    screen.set_position(sc);
    screen.set_cast_shadow(CastShadow::Off);

    MeshParts gear(looks);
    MeshParts keys(looks);
    add_keyboard(gear, keys, -0.12f, 0.17f, top);
    // The mouse on its pad.
    gear.add("Denim", make_slab({0.09f, 0.075f, 0.02f, 4}, top, top + 0.003f, 0.001f), at(0.18f, 0.0f, 0.17f));
    gear.add("WhitePlastic", make_sphere(0.028f, 0.03f, 16, 8), at(0.18f, top + 0.013f, 0.17f) * scaled({1.0f, 1.0f, 1.7f}));
    // A notebook with a pencil, and a mug of pens.
    gear.add("Books", box_between({-0.5f, top, -0.04f}, {-0.33f, top + 0.012f, 0.19f}, 0.002f, 1), turn_y(0.12f), rgb(180, 110, 66));
    gear.add("Paper", box_between({-0.495f, top + 0.0025f, -0.035f}, {-0.335f, top + 0.0095f, 0.185f}, 0.0f, 1), turn_y(0.12f) * at(0.003f, 0.0f, 0.0f));
    gear.add("Glaze", make_lathe(disc(0.035f, 6), std::array<ProfilePoint, 5>{{{-0.035f, 0.0f}, {0.0f, 0.0f, true}, {0.0f, 0.1f}, {-0.005f, 0.1f}, {-0.035f, 0.095f}}}),
             at(-0.45f, top, -0.2f));
    for (int k = 0; k < 3; ++k) {
        const float a = static_cast<float>(k) * 2.1f;
        const glm::vec3 base{-0.45f + 0.012f * std::cos(a), top + 0.02f, -0.2f + 0.012f * std::sin(a)};
        const glm::vec3 tip = base + glm::vec3(0.03f * std::cos(a), 0.13f, 0.03f * std::sin(a));
        const std::array<TubePoint, 2> pen = {{{base, 0.004f}, {tip, 0.004f}}};
        gear.add(k == 1 ? "ClockSecond" : (k == 0 ? "DustpanGreen" : "Mug"), make_tube(pen, 6));
    }
    gear.attach(*desk, "Things");
    keys.attach(*desk, "Keys");
    brass.attach(*desk, "Handle");

    // The desk lamp: a brass arm from a round foot, its shade tipped towards the front.
    MeshParts lamp(looks);
    const glm::vec3 shade = DESK_LAMP_SHADE;
    const glm::vec3 foot{shade.x + 0.04f, top, -0.22f};
    lamp.add("Brass", make_slab(disc(0.065f, 10), top, top + 0.018f, 0.006f), at(foot.x, 0.0f, foot.z));
    const glm::vec3 elbow{foot.x + 0.01f, top + 0.4f, foot.z - 0.03f};
    const std::array<TubePoint, 5> arm = {{
        {foot + glm::vec3(0.0f, 0.015f, 0.0f), 0.008f},
        {glm::mix(foot, elbow, 0.6f), 0.007f},
        {elbow, 0.007f},
        {glm::mix(elbow, shade, 0.6f) + glm::vec3(0.0f, 0.03f, 0.0f), 0.006f},
        {shade + glm::vec3(0.0f, 0.055f, -0.02f), 0.006f},
    }};
    lamp.add("Brass", make_tube(arm, 10));
    // The cone shade, open below and tipped forwards, around the bulb.
    const glm::mat4 head = at(shade) * turn_x(0.35f);
    const std::array<ProfilePoint, 4> cone = {{{-0.07f, 0.06f}, {-0.065f, 0.065f}, {-0.02f, 0.03f}, {0.0f, -0.06f}}};
    lamp.add("LampShadeDesk", make_lathe(disc(0.08f, 12), cone), head);
    lamp.add("Brass", make_bolster(disc(0.08f, 12), 0.003f, -0.06f, 1.0f, 6), head);
    lamp.add("Bulb", make_sphere(0.025f, 0.035f, 12, 6), head * at(0.0f, -0.01f, 0.0f));
    lamp.attach(*desk, "DeskLamp");
    return desk;
}

// ---- The office chair ----------------------------------------------------------------------------

std::unique_ptr<Node> make_office_chair() {
    Looks looks;
    auto chair = std::make_unique<Node>("Chair");
    const float seat = CHAIR_SEAT;
    const float half = CHAIR_HALF;
    MeshParts base(looks);
    // Five arms out to their castors.
    const float castor_r = 0.026f;
    const float arm_reach = 0.29f;
    for (int k = 0; k < 5; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / 5.0f + PI * 0.5f;
        const glm::vec3 dir{std::cos(a), 0.0f, std::sin(a)};
        const std::array<TubePoint, 3> arm = {{
            {glm::vec3(0.0f, 0.1f, 0.0f) + dir * 0.03f, 0.022f},
            {glm::vec3(0.0f, 0.09f, 0.0f) + dir * 0.16f, 0.018f},
            {glm::vec3(0.0f, 0.075f, 0.0f) + dir * arm_reach, 0.014f},
        }};
        base.add("DarkPlastic", make_tube(arm, 12, true, true, 0.7f, {0.0f, 1.0f, 0.0f}));
        const glm::vec3 wheel = dir * (arm_reach + 0.01f);
        const glm::mat4 axle = at(wheel.x, castor_r, wheel.z) * turn_y(-a) * turn_x(0.5f * PI);
        for (float side : {-1.0f, 1.0f}) {
            // Sides in fours, so a corner of each wheel rests exactly on the floor.
            base.add("DarkPlastic", make_cylinder(castor_r, castor_r, 0.012f, 20), at(wheel.x, castor_r, wheel.z) * turn_y(-a) * at(0.0f, 0.0f, side * 0.009f) * turn_x(0.5f * PI));
        }
        base.add("BlackMetal", make_cylinder(0.01f, 0.01f, 0.03f, 10), axle);
        base.add("BlackMetal", post(wheel.x, wheel.z, castor_r, 0.08f, 0.008f, 0.008f, 8));
    }
    base.add("BlackMetal", post(0.0f, 0.0f, 0.07f, 0.15f, 0.04f, 0.032f, 18));
    base.add("Chrome", post(0.0f, 0.0f, 0.14f, seat - 0.08f, 0.022f, 0.022f, 16));
    base.add("BlackMetal", box_between({-0.09f, seat - 0.1f, -0.1f}, {0.09f, seat - 0.07f, 0.1f}, 0.01f));
    // The back's stem, from under the seat round to the back of the back.
    const std::array<TubePoint, 4> stem = {{
        {{0.0f, seat - 0.085f, -0.08f}, 0.018f},
        {{0.0f, seat - 0.085f, -0.24f}, 0.018f},
        {{0.0f, seat - 0.02f, -0.3f}, 0.016f},
        {{0.0f, seat + 0.2f, -0.285f}, 0.015f},
    }};
    base.add("BlackMetal", make_tube(stem, 12, true, true, 0.5f, {1.0f, 0.0f, 0.0f}));
    base.attach(*chair, "Base");

    // The padded seat and back, upholstered; the back's top is flat enough for a cat.
    MeshParts pads(looks);
    const float seat_h = 0.085f;
    pads.add("DarkPlastic", make_slab({half - 0.02f, half - 0.03f, 0.06f, 6}, seat - seat_h - 0.012f, seat - seat_h + 0.02f, 0.008f));
    pads.add("ChairFabric", make_cushion({2.0f * half, seat_h, 2.0f * half - 0.02f}, 0.32f, 0.22f, 0.1f, 28), at(0.0f, seat - seat_h * 0.5f, 0.0f));
    const float back_h = 0.56f;
    const float back_d = CHAIR_BACK_Z.y - CHAIR_BACK_Z.x;
    const float back_z = (CHAIR_BACK_Z.x + CHAIR_BACK_Z.y) * 0.5f;
    pads.add("ChairFabric", make_cushion({2.0f * half - 0.06f, back_h, back_d}, 0.3f, 0.24f, 0.08f, 28),
             at(0.0f, CHAIR_BACK_TOP - back_h * 0.5f, back_z));
    // Its shell behind, small enough to leave a rim of the fabric showing all round.
    pads.add("DarkPlastic", make_cushion({2.0f * half - 0.2f, back_h - 0.2f, 0.03f}, 0.5f, 0.3f), at(0.0f, CHAIR_BACK_TOP - back_h * 0.5f - 0.02f, back_z - back_d * 0.5f));
    pads.attach(*chair, "Seat");
    return chair;
}

}  // namespace fellnest::props
