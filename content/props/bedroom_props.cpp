// The bedroom's furniture: the player's bed with its blanket and night stand, the cat's bed, the
// cat tree, the dresser, the rug, the bowls, the litter tray, the cardboard box and the door.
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

// A sisal-wound post: fine ridges of rope between plush collars at both ends.
void add_sisal_post(MeshParts& rope, MeshParts& plush, float x, float z, float bottom, float top, float radius) {
    std::vector<ProfilePoint> profile;
    const float pitch = 0.011f;
    const int turns = std::max(2, static_cast<int>((top - bottom) / pitch));
    profile.push_back({-radius, bottom});
    profile.push_back({-0.003f, bottom, true});
    for (int k = 0; k <= turns; ++k) {
        const float y = bottom + (top - bottom) * static_cast<float>(k) / static_cast<float>(turns);
        profile.push_back({(k % 2 == 0) ? -0.0015f : 0.0f, y});
    }
    profile.push_back({-0.003f, top, true});
    profile.push_back({-radius, top});
    rope.add("Sisal", make_lathe(disc(radius, 6), profile), at(x, 0.0f, z));
    for (float y : {bottom, top}) {
        plush.add("TreePlush", make_bolster(disc(radius + 0.004f, 6), 0.012f, y + (y == bottom ? 0.008f : -0.008f), 0.8f, 10),
                  at(x, 0.0f, z));
    }
}

// A platform of plush over a board: flat top at `top`, softly rounded edge.
Geometry platform(const RoundRect& outline, float top, float thickness) {
    return make_slab(outline, top - thickness, top, std::min(0.012f, thickness * 0.45f));
}

}  // namespace

// ---- The player's bed ----------------------------------------------------------------------------

std::unique_ptr<Node> make_human_bed() {
    Looks looks;
    auto bed = std::make_unique<Node>("HumanBed");
    const float mattress_top = HUMAN_BED_MATTRESS_TOP;
    const float rail_bottom = HUMAN_BED_CLEARANCE;
    const float rail_top = 0.37f;
    const float hx = HUMAN_BED_HALF.x;
    const float hz = HUMAN_BED_HALF.y;

    MeshParts frame(looks);
    // Legs: slim, tapering to the floor; the rails sit on them high enough for a cat beneath.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            frame.add("BedWood", tapered_leg(sx * (hx + 0.015f), sz * (hz + 0.02f), rail_bottom + 0.02f, 0.032f, 0.022f));
        }
    }
    // Side rails, foot rail and the slatted base under the mattress.
    for (float sx : {-1.0f, 1.0f}) {
        frame.add("BedWood", box_between({sx > 0 ? hx - 0.01f : -hx - 0.045f, rail_bottom, -hz - 0.03f},
                                         {sx > 0 ? hx + 0.045f : -hx + 0.01f, rail_top, hz + 0.03f}, 0.012f));
    }
    frame.add("BedWood", box_between({-hx - 0.045f, rail_bottom, hz}, {hx + 0.045f, rail_top + 0.04f, hz + 0.055f}, 0.014f));
    frame.add("BedWood", box_between({-hx, rail_bottom + 0.02f, -hz}, {hx, rail_bottom + 0.04f, hz}, 0.005f));
    // The headboard: a wide rounded panel that also carries the floating night stand.
    const float head_z0 = -hz - 0.09f;
    const float head_z1 = -hz - 0.03f;
    frame.add("BedWood", box_between({-hx - 0.02f, 0.3f, head_z0}, {hx + 0.02f, 0.98f, head_z1}, 0.025f));
    for (float sx : {-1.0f, 1.0f}) {
        const float x0 = sx > 0 ? hx + 0.01f : -hx - 0.07f;
        frame.add("BedWood", box_between({x0, 0.0f, head_z0 - 0.01f}, {x0 + 0.06f, 1.04f, head_z1 + 0.01f}, 0.02f));
        frame.add("BedWood", make_sphere(0.032f, 0.04f, 14, 7), at(x0 + 0.03f, 1.045f, (head_z0 + head_z1) * 0.5f));
    }
    // A soft upholstered band along the headboard to lean against.
    frame.add("Headboard", make_cushion({1.5f, 0.36f, 0.05f}, 0.5f, 0.15f, 0.0f, 20), at(0.0f, 0.74f, head_z1 + 0.02f));
    frame.attach(*bed, "Frame");

    MeshParts mattress(looks);
    mattress.add("Sheet", box_between({-hx + 0.005f, rail_bottom + 0.04f, -hz + 0.005f}, {hx - 0.005f, mattress_top, hz - 0.005f}, 0.05f, 4));
    mattress.attach(*bed, "Mattress");

    MeshParts pillows(looks);
    for (float sx : {-1.0f, 1.0f}) {
        const glm::mat4 t = at(sx * 0.36f, mattress_top + 0.1f, -hz + 0.22f) * turn_y(sx * 0.05f) * turn_x(0.32f);
        pillows.add("Pillowcase", make_cushion({0.66f, 0.16f, 0.42f}, 0.55f, 0.22f, 0.55f), t);
    }
    // A small cushion propped against the right pillow.
    pillows.add("AccentPillow", make_cushion({0.36f, 0.11f, 0.28f}, 0.6f, 0.25f, 0.5f),
                at(0.48f, mattress_top + 0.13f, -hz + 0.42f) * turn_y(-0.25f) * turn_x(0.9f));
    pillows.attach(*bed, "Pillows");

    // The blanket group rises when a cat crawls under it, so everything on it lives inside.
    Node& blanket = bed->add("Blanket");
    blanket.set_position({0.0f, mattress_top, 0.0f});
    {
        Drape duvet;
        duvet.half_x = hx + 0.01f;
        duvet.z_from = -hz + 0.46f;
        duvet.z_to = hz + 0.01f;
        duvet.top = HUMAN_BED_TOP - mattress_top + 0.004f;
        duvet.edge_radius = 0.05f;
        duvet.drop = duvet.top + mattress_top - (rail_bottom + 0.03f);
        duvet.fold_depth = 0.014f;
        duvet.fold_length = 0.27f;
        duvet.puff = 0.005f;
        duvet.puff_size = 0.36f;
        duvet.thickness = 0.03f;
        duvet.cells_x = 56;
        duvet.cells_z = 56;
        MeshParts parts(looks);
        parts.add("Duvet", make_drape(duvet));
        // Its top edge turned down over itself.
        const std::array<TubePoint, 5> fold = {{
            {{-hx - 0.04f, duvet.top - 0.05f, duvet.z_from + 0.02f}, 0.035f},
            {{-hx + 0.02f, duvet.top - 0.004f, duvet.z_from + 0.03f}, 0.035f},
            {{0.0f, duvet.top + 0.004f, duvet.z_from + 0.035f}, 0.036f},
            {{hx - 0.02f, duvet.top - 0.004f, duvet.z_from + 0.03f}, 0.035f},
            {{hx + 0.04f, duvet.top - 0.05f, duvet.z_from + 0.02f}, 0.035f},
        }};
        parts.add("Duvet", make_tube(fold, 14, true, true, 0.55f, {0.0f, 1.0f, 0.0f}));
        parts.attach(blanket, "Duvet");

        // A knitted throw across the foot end, lying on the duvet.
        Drape throw_;
        throw_.half_x = hx + 0.04f;
        // Clear of where a cat sleeps on the duvet (the spot "bed_top").
        throw_.z_from = 0.64f;
        throw_.z_to = 1.06f;
        throw_.top = duvet.top + 0.016f;
        throw_.edge_radius = 0.07f;
        throw_.drop = 0.3f;
        throw_.drop_front = false;
        throw_.fold_depth = 0.02f;
        throw_.fold_length = 0.16f;
        throw_.fold_phase = 0.8f;
        throw_.puff = 0.003f;
        throw_.puff_size = 0.06f;
        throw_.thickness = 0.012f;
        throw_.cells_x = 60;
        throw_.cells_z = 16;
        MeshParts knit(looks);
        knit.add("Throw", make_drape(throw_));
        knit.attach(blanket, "Throw");

        // The shape a cat makes under the blanket; shown by the game only while one lies there.
        MeshParts lump(looks);
        lump.add("Duvet", make_cushion({0.34f, 0.15f, 0.5f}, 0.8f, 0.7f, 0.0f, 20));
        MeshInstance& cat_lump = lump.attach(blanket, "CatLump");
        cat_lump.set_position(CAT_LUMP_REST);
        cat_lump.set_visible(false);
    }

    // The floating night stand beside the head end, hung off the headboard: nothing of it reaches
    // the floor, so cats walk beneath it and it does not widen the bed's footprint.
    MeshParts stand(looks);
    const float st_x0 = hx + 0.07f;
    const float st_x1 = hx + 0.47f;
    const float st_z0 = head_z1 + 0.01f;
    const float st_z1 = st_z0 + 0.36f;
    const float st_top = 0.58f;
    stand.add("BedWood", box_between({st_x0, 0.38f, st_z0}, {st_x1, st_top, st_z1}, 0.016f));
    stand.add("DarkWood", box_between({st_x0 + 0.03f, 0.41f, st_z1 - 0.004f}, {st_x1 - 0.03f, 0.54f, st_z1 + 0.006f}, 0.006f));
    stand.add("Brass", make_sphere(0.014f, 0.028f, 12, 6), at((st_x0 + st_x1) * 0.5f, 0.475f, st_z1 + 0.012f));
    // A book and a mug on it, beside the lamp.
    stand.add("Books", box_between({1.02f, st_top, st_z0 + 0.08f}, {1.19f, st_top + 0.03f, st_z0 + 0.31f}, 0.004f),
              turn_y(0.0f), rgb(64, 98, 120));
    stand.add("Pages", box_between({1.025f, st_top + 0.003f, st_z0 + 0.085f}, {1.185f, st_top + 0.027f, st_z0 + 0.3f}, 0.002f),
              at(0.004f, 0.0f, 0.0f));
    stand.add("Mug", make_lathe(disc(0.035f, 6),
                                std::array<ProfilePoint, 6>{{{-0.035f, 0.0f}, {0.0f, 0.0f, true}, {0.0f, 0.085f}, {-0.005f, 0.09f}, {-0.006f, 0.082f}, {-0.035f, 0.07f}}}),
              at(1.12f, st_top + 0.03f, st_z0 + 0.19f));
    stand.attach(*bed, "NightStand");

    // The bedside lamp: a glazed ceramic foot, a brass neck and a pleated fabric shade.
    MeshParts lamp(looks);
    const glm::vec3 shade = BED_LAMP_SHADE;
    const float foot_y = st_top;
    const std::array<ProfilePoint, 8> foot = {{
        {-0.07f, 0.0f},
        {0.0f, 0.0f, true},
        {0.0f, 0.015f},
        {0.02f, 0.09f},
        {0.0f, 0.17f},
        {-0.045f, 0.215f},
        {-0.05f, 0.225f, true},
        {-0.07f, 0.225f},
    }};
    lamp.add("Glaze", make_lathe(disc(0.07f, 8), foot), at(shade.x, foot_y, shade.z));
    lamp.add("Brass", post(shade.x, shade.z, foot_y + 0.22f, shade.y - 0.03f, 0.008f, 0.008f, 10));
    const float shade_h = 0.2f;
    const std::array<ProfilePoint, 2> cone = {{{0.0f, -shade_h * 0.5f}, {-0.04f, shade_h * 0.5f}}};
    Geometry shade_geo = make_lathe(disc(0.13f, 12), cone);
    lamp.add("LampShadeBed", shade_geo, at(shade));
    lamp.add("Bulb", make_sphere(0.03f, 0.045f, 12, 8), at(BED_LAMP_BULB));
    lamp.attach(*bed, "BedsideLamp");
    return bed;
}

// ---- The cat's bed -------------------------------------------------------------------------------

std::unique_ptr<Node> make_cat_bed() {
    Looks looks;
    auto bed = std::make_unique<Node>("Bed");
    const float r = CAT_BED_RADIUS;
    const float tube = 0.5f * (CAT_BED_RIM_TOP - 0.01f);
    MeshParts rim(looks);
    rim.add("BedPlush", make_slab(disc(r - 0.01f, 12), 0.0f, 0.035f, 0.015f));
    rim.add("BedPlush", make_bolster(disc(r - tube, 12), tube, 0.01f + tube, 1.0f, 20));
    rim.attach(*bed, "Rim");
    MeshParts cushion(looks);
    const float inner = r - 2.0f * tube + 0.02f;
    cushion.add("BedCushion", make_cushion({2.0f * inner, 0.05f, 2.0f * inner}, 0.45f, 1.0f, 0.0f, 28),
                at(0.0f, CAT_BED_CUSHION_TOP - 0.025f, 0.0f));
    cushion.attach(*bed, "Cushion");
    return bed;
}

// ---- The cat tree --------------------------------------------------------------------------------

std::unique_ptr<Node> make_cat_tree() {
    Looks looks;
    auto tree = std::make_unique<Node>("CatTree");
    MeshParts plush(looks);
    MeshParts rope(looks);
    const float base_top = 0.04f;
    plush.add("TreePlush", platform({0.32f, 0.32f, 0.07f, 6}, base_top, base_top), at(-0.02f, 0.0f, -0.02f));

    // The cave under the low platform, its doorway facing front.
    const float cx0 = -0.3f, cx1 = 0.1f, cz0 = -0.3f, cz1 = 0.1f;
    const float wall = 0.022f;
    const float roof_bottom = TREE_LOW - 0.028f;
    plush.add("TreePlush", box_between({cx0, base_top, cz0}, {cx1, roof_bottom, cz0 + wall}, 0.008f));
    plush.add("TreePlush", box_between({cx0, base_top, cz0}, {cx0 + wall, roof_bottom, cz1}, 0.008f));
    plush.add("TreePlush", box_between({cx1 - wall, base_top, cz0}, {cx1, roof_bottom, cz1}, 0.008f));
    const float front_h = roof_bottom - base_top;
    const float front_mid = base_top + front_h * 0.5f;
    const float hole_y = TREE_CAVE_FLOOR + 0.125f;
    plush.add("TreePlush", make_panel_with_hole({cx1 - cx0, front_h}, wall, {0.0f, hole_y - front_mid}, 0.115f),
              at((cx0 + cx1) * 0.5f, front_mid, cz1 - wall * 0.5f));
    plush.add("TreePlush", platform({0.21f, 0.21f, 0.05f, 5}, TREE_LOW, 0.03f), at(-0.1f, 0.0f, -0.1f));
    plush.add("TreePlush", platform({0.17f, 0.17f, 0.04f, 5}, TREE_CAVE_FLOOR, TREE_CAVE_FLOOR - base_top), at(-0.1f, 0.0f, -0.1f));

    // Posts: the thick scratching post to the middle platform and on up to the high one, and the
    // trunk from the cave's roof to the top.
    const glm::vec2 scratch = TREE_POST;
    add_sisal_post(rope, plush, scratch.x, scratch.y, base_top, TREE_MID - 0.03f, 0.055f);
    add_sisal_post(rope, plush, scratch.x, scratch.y, TREE_MID, TREE_HIGH - 0.03f, 0.045f);
    add_sisal_post(rope, plush, -0.2f, -0.2f, TREE_LOW, TREE_MID - 0.03f, 0.045f);
    add_sisal_post(rope, plush, -0.2f, -0.2f, TREE_MID, TREE_TOP - 0.03f, 0.045f);

    // Platforms.
    plush.add("TreePlush", platform({0.3f, 0.26f, 0.1f, 6}, TREE_MID, 0.03f), at(0.02f, 0.0f, 0.0f));
    plush.add("TreePlush", platform({0.19f, 0.19f, 0.08f, 6}, TREE_HIGH, 0.03f), at(0.15f, 0.0f, 0.1f));
    // The top is a round basket with a soft rim to curl up in.
    plush.add("TreePlush", platform(disc(0.25f, 10), TREE_TOP, 0.03f), at(-0.08f, 0.0f, -0.08f));
    plush.add("TreePlush", make_bolster(disc(0.215f, 10), 0.035f, TREE_TOP + 0.025f, 0.9f, 14), at(-0.08f, 0.0f, -0.08f));

    // The hammock, slung under the middle platform by its corners.
    const float hx0 = -0.2f, hx1 = 0.12f, hz0 = 0.05f, hz1 = 0.27f;
    const float hang_top = TREE_MID - 0.07f;
    SurfaceFn sling = [=](float u, float v) {
        const float su = std::sin(PI * u);
        const float sv = std::sin(PI * v);
        const float bowl = std::pow(su * sv, 0.8f);
        const float y = hang_top - (hang_top - TREE_HAMMOCK) * bowl - 0.04f * 0.5f * (su + sv) * (1.0f - bowl);
        return glm::vec3(hx0 + (hx1 - hx0) * u, y, hz0 + (hz1 - hz0) * v);
    };
    plush.add("TreePlush", make_thick_sheet(20, 14, sling, 0.014f, true));
    MeshParts cords(looks);
    for (float x : {hx0, hx1}) {
        for (float z : {hz0, hz1}) {
            cords.add("Cord", post(x, z, hang_top - 0.01f, TREE_MID - 0.03f, 0.005f, 0.005f, 6));
        }
    }
    // A pompom to bat at, hanging from the middle platform's front corner.
    cords.add("Cord", post(0.28f, 0.22f, 0.64f, TREE_MID - 0.03f, 0.002f, 0.002f, 5));
    cords.add("Pompom", make_sphere(0.032f, 0.062f, 14, 8), at(0.28f, 0.62f, 0.22f));

    plush.attach(*tree, "Plush");
    rope.attach(*tree, "Sisal");
    cords.attach(*tree, "Toys");
    return tree;
}

// ---- The dresser ---------------------------------------------------------------------------------

std::unique_ptr<Node> make_dresser() {
    Looks looks;
    auto dresser = std::make_unique<Node>("Counter");
    const float hx = DRESSER_HALF.x;
    const float hz = DRESSER_HALF.y;
    const float top = DRESSER_TOP;
    const float body_bottom = 0.13f;
    MeshParts wood(looks);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) wood.add("CounterWood", tapered_leg(sx * (hx - 0.06f), sz * (hz - 0.06f), body_bottom + 0.01f, 0.024f, 0.014f));
    }
    wood.add("CounterWood", box_between({-hx, body_bottom, -hz}, {hx, top - 0.03f, hz - 0.02f}, 0.015f));
    wood.add("CounterWood", make_slab({hx + 0.012f, hz + 0.01f, 0.03f, 4}, top - 0.03f, top, 0.01f));
    // Drawer fronts: two small ones at the top, two wide ones below, each with brass knobs.
    MeshParts brass(looks);
    auto drawer = [&](float x0, float x1, float y0, float y1, int knobs) {
        wood.add("CounterWood", box_between({x0, y0, hz - 0.025f}, {x1, y1, hz - 0.002f}, 0.008f));
        for (int k = 0; k < knobs; ++k) {
            const float x = knobs == 1 ? (x0 + x1) * 0.5f : x0 + (x1 - x0) * (k == 0 ? 0.25f : 0.75f);
            brass.add("Brass", make_sphere(0.016f, 0.026f, 12, 6), at(x, (y0 + y1) * 0.5f, hz + 0.008f));
            brass.add("Brass", make_cylinder(0.006f, 0.006f, 0.014f, 8), at(x, (y0 + y1) * 0.5f, hz + 0.001f) * turn_x(PI * 0.5f));
        }
    };
    const float gap = 0.012f;
    drawer(-hx + 0.02f, -gap * 0.5f, 0.63f, top - 0.045f, 1);
    drawer(gap * 0.5f, hx - 0.02f, 0.63f, top - 0.045f, 1);
    drawer(-hx + 0.02f, hx - 0.02f, 0.395f, 0.63f - gap, 2);
    drawer(-hx + 0.02f, hx - 0.02f, body_bottom + 0.02f, 0.395f - gap, 2);
    wood.attach(*dresser, "Body");
    brass.attach(*dresser, "Knobs");
    Node& items = dresser->add("Items");
    items.set_position(DRESSER_ITEMS);
    return dresser;
}

// ---- The rug -------------------------------------------------------------------------------------

std::unique_ptr<Node> make_rug() {
    Looks looks;
    auto rug = std::make_unique<Node>("Rug");
    MeshParts wool(looks);
    const RoundRect outline{1.0f, 0.7f, 0.14f, 8};
    const glm::vec4 rust = rgb(190, 104, 72);
    const glm::vec4 cream = rgb(238, 226, 204);
    const glm::vec4 sage = rgb(140, 164, 130);
    const glm::vec4 ochre = rgb(218, 168, 92);
    wool.add("RugWool", make_slab(outline, 0.0f, 0.011f, 0.005f), glm::mat4(1.0f), rust);
    // Bands of colour from the edge inwards, each a flat ring on top.
    struct Band {
        float from, to;
        glm::vec4 color;
    };
    const std::array<Band, 6> bands = {{
        {-0.005f, -0.06f, rust},
        {-0.06f, -0.09f, cream},
        {-0.09f, -0.13f, sage},
        {-0.13f, -0.15f, cream},
        {-0.15f, -0.17f, ochre},
        {-0.17f, -0.19f, cream},
    }};
    const float y = 0.012f;
    for (const Band& b : bands) {
        const std::array<ProfilePoint, 2> ring = {{{b.from, y}, {b.to, y}}};
        wool.add("RugWool", make_lathe(outline, ring), glm::mat4(1.0f), b.color);
    }
    const std::array<ProfilePoint, 2> field = {{{-0.19f, y}, {-0.1905f, y}}};
    LatheOptions fill;
    fill.cap_end = 1;
    wool.add("RugWool", make_lathe(outline, field, fill), glm::mat4(1.0f), rgb(232, 218, 194));
    // A row of diamonds down the middle, and small dots around them.
    for (int k = -3; k <= 3; ++k) {
        const float x = 0.2f * static_cast<float>(k);
        const glm::vec4 c = (k % 2 == 0) ? rust : sage;
        const float s = (k == 0) ? 0.15f : 0.1f;
        wool.add("RugWool", make_box({s, 0.001f, s}), at(x, y + 0.0008f, 0.0f) * turn_y(PI * 0.25f), c);
        for (float z : {-0.24f, 0.24f}) {
            wool.add("RugWool", make_box({0.04f, 0.001f, 0.04f}), at(x + 0.1f, y + 0.0008f, z) * turn_y(PI * 0.25f), ochre);
        }
    }
    // Tassels along the short ends.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 30; ++k) {
            const float z = -0.54f + 1.08f * static_cast<float>(k) / 29.0f;
            const float len = 0.06f + 0.01f * std::sin(static_cast<float>(k) * 2.3f);
            wool.add("RugWool", make_capsule(0.005f, len, 6, 2), at(side * (1.0f + len * 0.4f), 0.005f, z) * turn_z(PI * 0.5f), cream);
        }
    }
    wool.attach(*rug, "Wool");
    return rug;
}

// ---- The bowls -----------------------------------------------------------------------------------

namespace {

// A glazed bowl on a low foot, standing on the mat; its inside floor is at BOWL_FLOOR.
Geometry cat_bowl() {
    const float R = BOWL_INNER_RADIUS + 0.02f;
    const float base = BOWL_MAT_TOP;
    const std::array<ProfilePoint, 13> p = {{
        {-R, base},
        {-0.04f, base, true},
        {-0.034f, base + 0.005f},
        {-0.022f, base + 0.02f},
        {-0.008f, base + 0.042f},
        {0.0f, BOWL_RIM - 0.008f},
        {-0.003f, BOWL_RIM},
        {-0.009f, BOWL_RIM - 0.001f},
        {-0.014f, BOWL_RIM - 0.008f},
        {-0.022f, BOWL_FLOOR + 0.016f},
        {-0.032f, BOWL_FLOOR + 0.004f},
        {-0.046f, BOWL_FLOOR},
        {-R, BOWL_FLOOR},
    }};
    return make_lathe(disc(R, 12), p);
}

}  // namespace

std::unique_ptr<Node> make_bowls() {
    Looks looks;
    auto bowls = std::make_unique<Node>("Bowls");
    MeshParts mat(looks);
    const RoundRect outline{0.47f, 0.2f, 0.1f, 8};
    mat.add("Silicone", make_slab(outline, 0.0f, BOWL_MAT_TOP - 0.002f, 0.004f));
    mat.add("Silicone", make_bolster({0.465f, 0.195f, 0.095f, 8}, 0.005f, BOWL_MAT_TOP - 0.003f, 0.8f, 8));
    // Two paw prints pressed into the mat between the bowls.
    for (float x : {-0.15f, 0.15f}) {
        const glm::mat4 paw = at(x, BOWL_MAT_TOP - 0.002f, 0.1f) * turn_y(x > 0 ? -0.3f : 0.3f);
        mat.add("Silicone", make_cylinder(0.018f, 0.018f, 0.0025f, 16), paw * at(0.0f, 0.0f, 0.008f) * scaled({1.0f, 1.0f, 0.85f}));
        for (int k = 0; k < 4; ++k) {
            const float a = (-0.75f + 0.5f * static_cast<float>(k)) * 0.9f;
            mat.add("Silicone", make_cylinder(0.007f, 0.007f, 0.0025f, 12), paw * at(0.028f * std::sin(a), 0.0f, -0.024f * std::cos(a)));
        }
    }
    mat.attach(*bowls, "Mat");

    struct BowlDef {
        const char* name;
        const char* look;
        glm::vec3 place;
    };
    const std::array<BowlDef, 3> defs = {{
        {"Wet", "Ceramic_bowl_wet", BOWL_WET},
        {"Dry", "Ceramic_bowl_dry", BOWL_DRY},
        {"Water", "Ceramic_bowl_water", BOWL_WATER},
    }};
    const Geometry shell = cat_bowl();
    for (const BowlDef& d : defs) {
        MeshParts parts(looks);
        parts.add(d.look, shell);
        MeshInstance& bowl = parts.attach(*bowls, d.name);
        bowl.set_position(d.place);
        // What is in the bowl: the feeding station replaces the food heaps and shows them while
        // the bowl holds food; the water's height follows the amount.
        MeshParts content(looks);
        if (std::string_view(d.name) == "Water") {
            content.add("BowlWater", make_cylinder(BOWL_INNER_RADIUS - 0.004f, BOWL_INNER_RADIUS - 0.004f, 0.002f, 32, true, false));
            MeshInstance& water = content.attach(bowl, "Food");
            water.set_position({0.0f, BOWL_WATER_LEVEL, 0.0f});
            water.set_cast_shadow(CastShadow::Off);
        } else {
            content.add("Food", make_sphere(0.085f, 0.03f, 24, 8), glm::mat4(1.0f), rgb(150, 96, 60));
            MeshInstance& food = content.attach(bowl, "Food");
            food.set_position({0.0f, BOWL_FLOOR, 0.0f});
            food.set_visible(false);
        }
    }
    return bowls;
}

// ---- The litter tray -----------------------------------------------------------------------------

std::unique_ptr<Node> make_litter_box() {
    Looks looks;
    auto box = std::make_unique<Node>("LitterBox");
    const glm::vec3 size = LITTER_BOX_SIZE;
    const float lip = 0.01f;
    const RoundRect base{size.x * 0.5f - lip, size.z * 0.5f - lip, 0.07f, 8};
    const float h = size.y;
    const std::array<ProfilePoint, 11> tray = {{
        {-0.02f, 0.0f},
        {-0.01f, 0.0f},
        {0.0f, 0.01f},
        {0.0f, h - 0.022f},
        {lip, h - 0.012f, true},
        {lip, h - 0.004f},
        {lip - 0.004f, h},
        {-0.006f, h - 0.002f},
        {-0.012f, h - 0.012f},
        {-0.02f, 0.02f},
        {-0.03f, 0.015f},
    }};
    LatheOptions options;
    options.cap_start = -1;
    options.cap_end = 1;
    MeshParts plastic(looks);
    plastic.add("LitterPlastic", make_lathe(base, tray, options));
    plastic.attach(*box, "Tray");

    // The litter: fine, uneven grit filling the tray up to LITTER_TOP.
    const float lx = base.half_x - 0.016f;
    const float lz = base.half_z - 0.016f;
    const float cr = base.radius - 0.016f;
    SurfaceFn grit = [=](float u, float v) {
        glm::vec2 p{(2.0f * u - 1.0f) * lx, (2.0f * v - 1.0f) * lz};
        const glm::vec2 c{std::copysign(lx - cr, p.x), std::copysign(lz - cr, p.y)};
        if (std::abs(p.x) > lx - cr && std::abs(p.y) > lz - cr) {
            const glm::vec2 d = p - c;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            if (len > cr) p = c + d * (cr / len);
        }
        const float n = 0.0022f * std::sin(37.0f * p.x + 11.0f * p.y) * std::sin(23.0f * p.y - 7.0f * p.x) +
                        0.0012f * std::sin(91.0f * p.x + 3.0f) * std::sin(83.0f * p.y + 1.0f);
        return glm::vec3(p.x, LITTER_TOP - 0.0034f + n, p.y);
    };
    MeshParts litter(looks);
    litter.add("Litter", make_param_surface(40, 48, grit, true));
    litter.attach(*box, "Litter");
    return box;
}

// ---- The cardboard box ---------------------------------------------------------------------------

std::unique_ptr<Node> make_cardboard_box() {
    Looks looks;
    auto box = std::make_unique<Node>("Box");
    const glm::vec3 s = CARDBOARD_BOX_SIZE;
    const float hx = s.x * 0.5f;
    const float hz = s.z * 0.5f;
    const float t = 0.006f;
    const glm::vec4 outside = rgb(255, 255, 255);
    const glm::vec4 inside = rgb(222, 206, 186);
    MeshParts card(looks);
    card.add("Cardboard", box_between({-hx, 0.0f, -hz}, {hx, CARDBOARD_BOX_FLOOR, hz}, 0.002f, 1), glm::mat4(1.0f), inside);
    card.add("Cardboard", box_between({-hx, 0.0f, -hz}, {hx, s.y, -hz + t}, 0.002f, 1), glm::mat4(1.0f), outside);
    card.add("Cardboard", box_between({-hx, 0.0f, hz - t}, {hx, s.y, hz}, 0.002f, 1), glm::mat4(1.0f), outside);
    card.add("Cardboard", box_between({-hx, 0.0f, -hz}, {-hx + t, s.y, hz}, 0.002f, 1), glm::mat4(1.0f), outside);
    card.add("Cardboard", box_between({hx - t, 0.0f, -hz}, {hx, s.y, hz}, 0.002f, 1), glm::mat4(1.0f), outside);
    // The flaps stand open, leaning out a little, each at its own angle.
    const float flap = hx;  // flaps meet in the middle when closed
    struct Flap {
        glm::vec3 hinge;
        float yaw;    // which side it hangs on
        float open;   // radians past upright
        float width;  // along the hinge
    };
    const std::array<Flap, 4> flaps = {{
        {{hx, s.y, 0.0f}, 0.0f, 0.42f, s.z},
        {{-hx, s.y, 0.0f}, PI, 0.3f, s.z},
        {{0.0f, s.y, hz}, -0.5f * PI, 0.55f, s.x},
        {{0.0f, s.y, -hz}, 0.5f * PI, 0.25f, s.x},
    }};
    MeshParts tape(looks);
    for (const Flap& f : flaps) {
        // In the flap's own frame: the hinge runs along z, the flap rises along +y and leans to +x.
        const glm::mat4 place = at(f.hinge) * turn_y(f.yaw) * turn_z(-f.open);
        card.add("Cardboard", box_between({-t * 0.5f, 0.0f, -f.width * 0.5f + 0.004f}, {t * 0.5f, flap, f.width * 0.5f - 0.004f}, 0.002f, 1),
                 place, outside);
        tape.add("Tape", box_between({-t * 0.5f - 0.001f, flap - 0.05f, -0.03f}, {t * 0.5f + 0.001f, flap, 0.03f}, 0.001f, 1), place);
    }
    // The tape's ends still stuck down the sides.
    tape.add("Tape", box_between({-0.03f, s.y - 0.07f, hz - 0.001f}, {0.03f, s.y, hz + 0.0015f}, 0.001f, 1));
    tape.add("Tape", box_between({-0.03f, s.y - 0.07f, -hz - 0.0015f}, {0.03f, s.y, -hz + 0.001f}, 0.001f, 1));
    // A drawn arrow on the front: this way up.
    MeshParts ink(looks);
    ink.add("DarkPlastic", box_between({-0.004f, 0.09f, hz}, {0.004f, 0.17f, hz + 0.0012f}, 0.0f, 1));
    ink.add("DarkPlastic", box_between({-0.004f, 0.0f, 0.0f}, {0.004f, 0.035f, 0.0012f}, 0.0f, 1), at(0.0f, 0.17f, hz) * turn_z(0.7f) * at(0.0f, -0.033f, 0.0f));
    ink.add("DarkPlastic", box_between({-0.004f, 0.0f, 0.0f}, {0.004f, 0.035f, 0.0012f}, 0.0f, 1), at(0.0f, 0.17f, hz) * turn_z(-0.7f) * at(0.0f, -0.033f, 0.0f));
    card.attach(*box, "Cardboard");
    tape.attach(*box, "Tape");
    ink.attach(*box, "Print");
    return box;
}

// ---- The bedroom door ----------------------------------------------------------------------------

std::unique_ptr<Node> make_door() {
    Looks looks;
    auto door = std::make_unique<Node>("Door");
    const float hw = DOOR_SIZE.x * 0.5f;
    const float h = DOOR_SIZE.y;
    const float t = 0.04f;
    MeshParts wood(looks);
    wood.add("DoorWood", box_between({-hw, 0.005f, -t * 0.5f}, {hw, h, t * 0.5f}, 0.006f));
    // Four raised panels on each face.
    for (float face : {-1.0f, 1.0f}) {
        for (int row = 0; row < 2; ++row) {
            const float y0 = row == 0 ? 0.14f : 1.08f;
            const float y1 = row == 0 ? 0.96f : h - 0.14f;
            for (float x : {-0.2f, 0.2f}) {
                wood.add("DoorWood", make_slab({0.14f, (y1 - y0) * 0.5f, 0.02f, 3}, 0.0f, 0.008f, 0.004f),
                         at(x, (y0 + y1) * 0.5f, face * t * 0.5f) * turn_x(face * 0.5f * PI));
            }
        }
    }
    // The frame around it.
    const float f = 0.07f;
    wood.add("DoorWood", box_between({-hw - f, 0.0f, -0.01f}, {-hw, h + f, 0.035f}, 0.008f));
    wood.add("DoorWood", box_between({hw, 0.0f, -0.01f}, {hw + f, h + f, 0.035f}, 0.008f));
    wood.add("DoorWood", box_between({-hw - f, h, -0.01f}, {hw + f, h + f, 0.035f}, 0.008f));
    wood.attach(*door, "Leaf");
    MeshParts handle(looks);
    for (float face : {-1.0f, 1.0f}) {
        const float z = face * (t * 0.5f);
        handle.add("Brass", make_slab({0.025f, 0.07f, 0.02f, 4}, 0.0f, 0.008f, 0.003f), at(hw - 0.08f, 1.0f, z) * turn_x(face * 0.5f * PI));
        const std::array<TubePoint, 4> lever = {{
            {{hw - 0.08f, 1.02f, z}, 0.009f},
            {{hw - 0.08f, 1.02f, z + face * 0.05f}, 0.009f},
            {{hw - 0.12f, 1.02f, z + face * 0.06f}, 0.009f},
            {{hw - 0.2f, 1.02f, z + face * 0.06f}, 0.009f},
        }};
        handle.add("Brass", make_tube(lever, 10));
    }
    handle.attach(*door, "Handle");
    return door;
}

}  // namespace fellnest::props
