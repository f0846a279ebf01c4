// The living room's furniture: the sofa with its cushions and throw, the coffee table, the
// sideboard, the bookshelf and the wall clock. The desk and its chair are in desk_props.cpp.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "base/rng.h"
#include "content/props/plant_parts.h"
#include "content/props/prop_kit.h"
#include "content/props/prop_sizes.h"
#include "content/props/props.h"
#include "engine/render/mesh_builder.h"

namespace fellnest::props {

namespace {

// Builds the living room's furniture as node trees with every size and position written in code.
// Each builder makes a Looks and a root Node, gathers shapes under look names in MeshParts,
// attaches those groups as named parts and hands the root to the caller. Floor furniture is built
// with y = 0 at the floor and +z to the front, while the clock is built around the centre of its
// face. The book helpers add to a MeshParts the caller owns, and the row filler takes the caller's
// Rng by reference, so one more draw early on changes what comes after it.
constexpr float PI = std::numbers::pi_v<float>;

float draw(Rng& rng, float lo, float hi) { return static_cast<float>(rng.uniform(lo, hi)); }

// Muted book colours: the shelves read as lived-in rather than as a rainbow.
constexpr std::array<std::array<int, 3>, 12> BOOK_COLORS = {{
    {158, 72, 58},   {64, 98, 120},  {196, 160, 92}, {86, 120, 84},  {222, 206, 178}, {120, 78, 104},
    {180, 110, 66},  {48, 60, 78},   {210, 132, 110}, {140, 150, 112}, {96, 70, 52},   {232, 186, 120},
}};

// Picks a table colour and scales its three channels by one shared shade, so books of the same
// colour differ in brightness but keep their hue. It draws from the generator twice.
glm::vec4 book_color(Rng& rng) {
    const auto& c = BOOK_COLORS[rng.below(static_cast<std::uint32_t>(BOOK_COLORS.size()))];
    const float shade = draw(rng, 0.88f, 1.06f);
    // The cap keeps a lightened channel inside 0..1. The table's largest value, 232, reaches 232 /
    // 255 * 1.06 = 0.964, so the cap starts to matter only for entries above 240.
    return {std::min(1.0f, c[0] / 255.0f * shade), std::min(1.0f, c[1] / 255.0f * shade), std::min(1.0f, c[2] / 255.0f * shade),
            1.0f};
}

// One book standing on `shelf_y` with its spine at `front_z` facing +z, leaning by `lean`
// (radians about z, positive to the left) round its lower corner on the side it leans to.
void add_book(MeshParts& books, float x0, float width, float height, float depth, float shelf_y, float front_z, float lean,
              const glm::vec4& color, bool label) {
    // Turning about the corner on the leaning side lifts the other lower corner. Turning about the
    // far corner would push the near one down through the shelf.
    const float pivot_x = lean > 0.0f ? x0 : x0 + width;
    glm::mat4 place = at(pivot_x, shelf_y, 0.0f) * turn_z(lean) * at(-pivot_x, -shelf_y, 0.0f);
    books.add("Books", box_between({x0, shelf_y, front_z - depth}, {x0 + width, shelf_y + height, front_z}, 0.002f, 1), place, color);
    if (label) {
        // The label is 0.04 high at most and shrinks on books under about 0.22 tall. It starts at
        // 68% of the height and takes at most 18% more, so it stays below the book's top edge.
        const float lh = std::min(0.04f, height * 0.18f);
        const float ly = shelf_y + height * 0.68f;
        // The label reaches 0.0008 in front of the spine, so the two faces do not share a plane
        // and flicker. It uses the book's own placement and therefore leans with it.
        books.add("Pages", box_between({x0 + width * 0.2f, ly, front_z - 0.001f}, {x0 + width * 0.8f, ly + lh, front_z + 0.0008f}, 0.0f, 1), place);
    }
}

// A row of books filling [x_from, x_to] on a shelf, now and then a leaning one or a short stack
// lying flat; returns where the row ended.
float add_book_row(MeshParts& books, Rng& rng, float x_from, float x_to, float shelf_y, float max_h, float front_z, float depth) {
    float x = x_from;
    // x_to is a soft limit: a book may start until 0.03 before it and be 0.045 wide, so a row can
    // run almost 0.015 past. Callers that put something next to the row should work from the
    // returned x, which also includes the small gap after the last book.
    while (x < x_to - 0.03f) {
        // The draw comes first in the test, so it is used up even when there is no room. The stack
        // is at most 0.2 wide, which is why more than 0.2 must be left: it then ends within x_to.
        if (rng.below(9) == 0 && x_to - x > 0.2f) {  // a stack lying flat
            const float w = draw(rng, 0.15f, 0.2f);
            float y = shelf_y;
            // Two to four books of at most 0.035 each make a stack no higher than 0.14. The stack
            // is not checked against max_h, so a much lower shelf would need that.
            const int n = 2 + static_cast<int>(rng.below(3));
            for (int k = 0; k < n; ++k) {
                const float t = draw(rng, 0.02f, 0.035f);
                const float inset = draw(rng, 0.0f, 0.015f);
                const glm::vec4 c = book_color(rng);
                books.add("Books", box_between({x + inset, y, front_z - depth + 0.01f}, {x + w - inset, y + t, front_z - 0.005f}, 0.002f, 1),
                          glm::mat4(1.0f), c);
                // The page strip stands 0.001 in front of the cover and stops 0.003 short of its
                // top and bottom, which leaves a line of cover showing above and below the paper.
                books.add("Pages", box_between({x + inset + 0.004f, y + 0.003f, front_z - 0.0055f}, {x + w - inset, y + t - 0.003f, front_z - 0.004f}, 0.0f, 1));
                y += t;
            }
            x += w + 0.01f;
            continue;
        }
        const float w = draw(rng, 0.02f, 0.045f);
        // Height and depth are capped by the shelf, so a row fits a lower or shallower one without
        // changing the draws.
        const float h = std::min(max_h, draw(rng, 0.17f, 0.27f));
        const float d = std::min(depth, draw(rng, 0.14f, 0.22f));
        add_book(books, x, w, h, d, shelf_y, front_z - draw(rng, 0.0f, 0.012f), 0.0f, book_color(rng), rng.below(3) != 0);
        x += w + 0.0015f;
    }
    return x;
}

}  // namespace

// ---- The sofa -----------------------------------------------------------------------------------

std::unique_ptr<Node> make_sofa() {
    Looks looks;
    auto sofa = std::make_unique<Node>("Sofa");
    const float hx = SOFA_HALF.x;
    // The size constant is a plan view: its x is half the width and its y is half the depth, which
    // lies along z here.
    const float hz = SOFA_HALF.y;
    const float seat = SOFA_SEAT;
    MeshParts legs(looks);
    for (float sx : {-1.0f, 1.0f}) {
        // The legs go up to 0.13 while the base starts at 0.12, so they end inside the upholstery
        // and no gap shows.
        for (float sz : {-1.0f, 1.0f}) legs.add("DarkWood", tapered_leg(sx * (hx - 0.09f), sz * (hz - 0.09f), 0.13f, 0.022f, 0.014f));
    }
    legs.attach(*sofa, "Legs");

    MeshParts frame(looks);
    const float arm_w = 0.2f;
    // The inner face of the arms. The base and the back run 0.02 beyond it on both sides, so their
    // rounded edges disappear inside the arms.
    const float inner_x = hx - arm_w;
    // The upholstered base the seat cushions rest on, the back and the two round arms.
    frame.add("SofaFabric", box_between({-inner_x - 0.02f, 0.12f, -hz + 0.04f}, {inner_x + 0.02f, 0.3f, hz - 0.03f}, 0.05f, 4));
    frame.add("SofaFabric", box_between({-inner_x - 0.02f, 0.12f, -hz}, {inner_x + 0.02f, 0.8f, -hz + 0.18f}, 0.07f, 4));
    for (float sx : {-1.0f, 1.0f}) {
        // x0 is the arm's lower x on either side: the right arm runs from inner_x to hx, the left
        // one from -hx to -inner_x.
        const float x0 = sx > 0.0f ? inner_x : -hx;
        frame.add("SofaFabric", box_between({x0, 0.12f, -hz}, {x0 + arm_w, 0.56f, hz}, 0.08f, 5));
        // The arm's rolled top.
        frame.add("SofaFabric", make_cushion({arm_w + 0.01f, 0.12f, 2.0f * hz - 0.02f}, 0.6f, 0.25f, 0.0f, 24),
                  at(x0 + arm_w * 0.5f, 0.56f, 0.0f));
    }
    frame.attach(*sofa, "Frame");

    // Two deep seat cushions whose crowns are the seat, and two back cushions leaning on the back.
    MeshParts cushions(looks);
    const float cushion_h = 0.15f;
    // The seat starts where the 0.18 deep back ends. At the front it stops 0.02 behind the arms
    // but 0.01 beyond the base, so the cushions overhang slightly.
    const float seat_from = -hz + 0.18f;
    const float seat_to = hz - 0.02f;
    const float cw = inner_x;  // each cushion spans half the width between the arms
    for (float sx : {-1.0f, 1.0f}) {
        // Each cushion is 0.01 narrower than its half, which leaves a 0.01 seam in the middle and
        // 0.005 beside the arm. Its centre lies half a cushion below the seat height, so changing
        // cushion_h moves the underside and not the height one sits at.
        cushions.add("SofaFabric", make_cushion({cw - 0.01f, cushion_h, seat_to - seat_from}, 0.3f, 0.18f, 0.15f, 28),
                     at(sx * cw * 0.5f, seat - cushion_h * 0.5f, (seat_from + seat_to) * 0.5f));
        // The centre is 0.21 above the seat and half the height is 0.22, so the cushion sinks 0.01
        // into the seat before it is tilted. The negative turn about x takes its top towards the
        // back.
        cushions.add("SofaFabric", make_cushion({cw - 0.02f, 0.44f, 0.2f}, 0.45f, 0.2f, 0.3f, 28),
                     at(sx * cw * 0.5f, seat + 0.21f, seat_from - 0.02f) * turn_x(-0.16f));
    }
    cushions.attach(*sofa, "Cushions");

    // Throw pillows in the corners, and a second one leaning on the first at the left.
    MeshParts pillows(looks);
    pillows.add("SofaPillow", make_cushion({0.42f, 0.42f, 0.13f}, 0.55f, 0.25f, 0.55f), at(-inner_x + 0.2f, seat + 0.19f, seat_from + 0.05f) * turn_y(0.3f) * turn_x(-0.3f));
    // The turns apply from right to left: the pillow is first rolled in its own plane, then leaned
    // back, then swung round. It stands 0.05 further forward than the pillow behind it and leans
    // back more.
    pillows.add("SofaPillowAccent", make_cushion({0.36f, 0.36f, 0.12f}, 0.55f, 0.25f, 0.55f), at(-inner_x + 0.38f, seat + 0.15f, seat_from + 0.1f) * turn_y(0.1f) * turn_x(-0.45f) * turn_z(0.2f));
    pillows.add("SofaPillow", make_cushion({0.42f, 0.42f, 0.13f}, 0.55f, 0.25f, 0.55f), at(inner_x - 0.18f, seat + 0.19f, seat_from + 0.05f) * turn_y(-0.35f) * turn_x(-0.3f));
    pillows.attach(*sofa, "Pillows");

    // A knitted throw tossed over the left arm.
    Drape throw_;
    // A narrow flat and a wide roll, so it follows the arm's round top.
    throw_.half_x = arm_w * 0.5f - 0.03f;
    throw_.z_from = -0.12f;
    throw_.z_to = hz - 0.09f;
    // The arm's rolled top is 0.12 high and centred at 0.56, so its crown is at 0.62. The throw
    // lies just above that; if the arm changes height, this value has to follow or the fabric
    // sinks in.
    throw_.top = 0.625f;
    throw_.edge_radius = 0.09f;
    throw_.drop = 0.34f;
    throw_.fold_depth = 0.026f;
    throw_.fold_length = 0.14f;
    throw_.fold_phase = 0.5f;
    throw_.puff = 0.002f;
    throw_.puff_size = 0.06f;
    throw_.thickness = 0.012f;
    throw_.cells_x = 40;
    throw_.cells_z = 24;
    MeshParts knit(looks);
    // The offset only centres the throw on the left arm. Its y stays 0 because the height is
    // already in throw_.top, measured from the floor.
    knit.add("Throw", make_drape(throw_), at(-hx + arm_w * 0.5f, 0.0f, 0.0f));
    knit.attach(*sofa, "Throw");
    return sofa;
}

// ---- The coffee table ---------------------------------------------------------------------------

std::unique_ptr<Node> make_coffee_table() {
    Looks looks;
    auto table = std::make_unique<Node>("CoffeeTable");
    const float top = COFFEE_TABLE_TOP;
    const float hx = COFFEE_TABLE_HALF.x;
    const float hz = COFFEE_TABLE_HALF.y;
    MeshParts wood(looks);
    wood.add("TableWood", make_slab({hx, hz, 0.12f, 8}, top - 0.032f, top, 0.012f));
    // The apron and the legs end at top - 0.03 and the slab's underside is at top - 0.032, so both
    // reach 0.002 into it and the joints stay closed.
    wood.add("TableWood", box_between({-hx + 0.07f, top - 0.09f, -hz + 0.07f}, {hx - 0.07f, top - 0.03f, hz - 0.07f}, 0.01f));
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) wood.add("TableWood", tapered_leg(sx * (hx - 0.1f), sz * (hz - 0.08f), top - 0.03f, 0.022f, 0.014f));
    }
    // The shelf below holds what did not fit on top.
    wood.add("TableWood", make_slab({hx - 0.1f, hz - 0.09f, 0.05f, 6}, 0.11f, 0.128f, 0.005f));
    wood.attach(*table, "Wood");

    // The heights on the lower shelf are written out and build on each other: the shelf's surface
    // is 0.128, the magazine ends at 0.134 and the thin book on it at 0.139. Moving the shelf
    // means moving them too. The turns are about the table's centre, so they also shift an item
    // sideways a little.
    MeshParts things(looks);
    // Magazines and a book on the shelf, a stack of two books on the top's far end.
    things.add("Paper", box_between({-0.3f, 0.128f, -0.1f}, {-0.02f, 0.134f, 0.1f}, 0.001f, 1), turn_y(0.08f));
    things.add("Books", box_between({-0.26f, 0.134f, -0.08f}, {0.0f, 0.139f, 0.1f}, 0.001f, 1), turn_y(0.2f), rgb(196, 110, 86));
    things.add("Books", box_between({0.08f, 0.128f, -0.09f}, {0.3f, 0.155f, 0.07f}, 0.002f, 1), turn_y(-0.1f), rgb(64, 98, 120));
    // The paper lies 0.003 inside the cover above, below, in front and behind, but sticks out
    // 0.002 at the right end, where it shows. It needs the same turn as its cover to stay inside
    // it.
    things.add("Pages", box_between({0.084f, 0.131f, -0.087f}, {0.302f, 0.152f, 0.067f}, 0.0f, 1), turn_y(-0.1f));
    things.add("Books", box_between({-0.44f, top, -0.16f}, {-0.24f, top + 0.03f, -0.01f}, 0.002f, 1), turn_y(0.12f), rgb(86, 120, 84));
    things.add("Pages", box_between({-0.437f, top + 0.003f, -0.157f}, {-0.238f, top + 0.027f, -0.012f}, 0.0f, 1), turn_y(0.12f));
    things.add("Books", box_between({-0.42f, top + 0.03f, -0.15f}, {-0.26f, top + 0.052f, -0.03f}, 0.002f, 1), turn_y(-0.05f), rgb(222, 206, 178));
    // A glazed mug on a cork coaster.
    things.add("Sisal", make_cylinder(0.045f, 0.045f, 0.005f, 20), at(0.38f, top + 0.0025f, -0.12f));
    // The profile gives offsets from the 0.036 radius, so -0.036 is the axis. It climbs the
    // outside, goes over the lip at 0.093 and returns to the axis at 0.074, which closes the mug
    // near the top instead of hollowing it to the bottom.
    things.add("Mug", make_lathe(disc(0.036f, 6), std::array<ProfilePoint, 6>{{{-0.036f, 0.0f}, {0.0f, 0.0f, true}, {0.0f, 0.088f}, {-0.005f, 0.093f}, {-0.006f, 0.085f}, {-0.036f, 0.074f}}}),
               at(0.38f, top + 0.005f, -0.12f));
    const std::array<TubePoint, 4> handle = {{{{0.414f, top + 0.075f, -0.12f}, 0.0055f}, {{0.44f, top + 0.07f, -0.12f}, 0.0055f},
                                             {{0.44f, top + 0.035f, -0.12f}, 0.0055f}, {{0.414f, top + 0.03f, -0.12f}, 0.0055f}}};
    // The handle's points are in the table's frame, so they must be moved along with the mug. Its
    // ends at x = 0.414 lie just inside the wall, which is at 0.38 + 0.036 = 0.416.
    things.add("Mug", make_tube(handle, 8));
    things.attach(*table, "Things");
    return table;
}

// ---- The sideboard -------------------------------------------------------------------------------

std::unique_ptr<Node> make_sideboard() {
    Looks looks;
    auto board = std::make_unique<Node>("Sideboard");
    const float hx = 0.8f;
    const float hz = 0.22f;
    const float leg_h = 0.17f;
    const float top = 0.78f;
    MeshParts wood(looks);
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) wood.add("SideboardWood", tapered_leg(sx * (hx - 0.07f), sz * (hz - 0.06f), leg_h + 0.01f, 0.022f, 0.013f));
    }
    wood.add("SideboardWood", box_between({-hx, leg_h, -hz}, {hx, top - 0.03f, hz - 0.02f}, 0.015f));
    wood.add("SideboardWood", make_slab({hx + 0.015f, hz + 0.01f, 0.03f, 4}, top - 0.03f, top, 0.01f));
    // Two fluted doors either side of a stack of three drawers.
    const float front = hz - 0.02f;
    const float door_w = 0.5f;
    MeshParts brass(looks);
    for (float sx : {-1.0f, 1.0f}) {
        // The doors mirror each other: the left one covers x from -0.78 to -0.28 and the right one
        // from 0.28 to 0.78.
        const float x0 = sx < 0.0f ? -hx + 0.02f : hx - 0.02f - door_w;
        const float x1 = x0 + door_w;
        wood.add("SideboardWood", box_between({x0, leg_h + 0.02f, front - 0.004f}, {x1, top - 0.05f, front + 0.008f}, 0.005f));
        // Starting 0.02 inside the door and stepping by 0.03 gives 16 flutes over the 0.46 that is
        // left. The capsules are centred on the door's front face and flattened to 0.6, so they
        // stand out about 0.005 as half-round ribs.
        for (float x = x0 + 0.02f; x < x1 - 0.02f; x += 0.03f) {
            wood.add("SideboardWood", make_capsule(0.008f, top - 0.05f - leg_h - 0.06f, 8, 3),
                     at(x + 0.01f, (leg_h + top - 0.03f) * 0.5f, front + 0.008f) * scaled({1.0f, 1.0f, 0.6f}));
        }
        // The knobs go on the edges towards the drawers, at x = -0.32 and 0.32.
        const float kx = sx < 0.0f ? x1 - 0.04f : x0 + 0.04f;
        brass.add("Brass", make_sphere(0.014f, 0.024f, 12, 6), at(kx, 0.5f, front + 0.02f));
    }
    const float dx0 = -hx + 0.04f + door_w;
    const float dx1 = hx - 0.04f - door_w;
    // The drawers share the doors' top and bottom lines. The span is 0.73 - 0.19 = 0.54, so each
    // drawer gets 0.18, less 0.005 at both ends; the lowest runs from 0.195 to 0.365 and
    // neighbours are 0.01 apart.
    const float span = (top - 0.05f) - (leg_h + 0.02f);
    for (int k = 0; k < 3; ++k) {
        const float y0 = leg_h + 0.02f + span * static_cast<float>(k) / 3.0f + 0.005f;
        const float y1 = leg_h + 0.02f + span * static_cast<float>(k + 1) / 3.0f - 0.005f;
        wood.add("SideboardWood", box_between({dx0, y0, front - 0.004f}, {dx1, y1, front + 0.012f}, 0.005f));
        brass.add("Brass", box_between({-0.05f, -0.006f, 0.0f}, {0.05f, 0.006f, 0.012f}, 0.004f), at(0.0f, (y0 + y1) * 0.5f, front + 0.012f));
    }
    wood.attach(*board, "Body");
    brass.attach(*board, "Knobs");

    // On top: a glazed vase of dried branches, books, a framed photo of the cats and a small
    // trailing plant.
    MeshParts deco(looks);
    const std::array<ProfilePoint, 9> vase = {{
        {-0.06f, 0.0f},
        {-0.02f, 0.0f, true},
        {0.0f, 0.02f},
        {0.005f, 0.08f},
        {-0.012f, 0.16f},
        {-0.03f, 0.2f},
        {-0.026f, 0.24f},
        {-0.03f, 0.243f, true},
        {-0.045f, 0.2f},
    }};
    deco.add("Glaze", make_lathe(disc(0.06f, 8), vase), at(-0.56f, top, -0.05f));
    // A fixed seed gives the same branches each time the sideboard is built. The generator serves
    // the branches alone; the trailing plant takes a seed of its own.
    Rng rng(0x51deULL);
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 1.3f;
        const float lean = draw(rng, 0.12f, 0.35f);
        const float h = draw(rng, 0.35f, 0.55f);
        const glm::vec3 base{-0.56f, top + 0.2f, -0.05f};
        // All twigs start from one point in the vase's neck, 0.2 above the top, and go round it in
        // steps of 1.3 radians. The sideways reach is a fraction of the height and is halved in z,
        // so the spray stays flat along the wall.
        const glm::vec3 tip = base + glm::vec3(std::cos(a) * lean * h, h, std::sin(a) * lean * h * 0.5f);
        const std::array<TubePoint, 3> twig = {{{base, 0.004f}, {glm::mix(base, tip, 0.5f) + glm::vec3(0.01f, 0.0f, 0.0f), 0.003f}, {tip, 0.0015f}}};
        deco.add("Bark", make_tube(twig, 5));
        for (int b = 0; b < 6; ++b) {  // small dried seed heads along the upper half
            const float t = 0.45f + 0.1f * static_cast<float>(b);
            deco.add("Sisal", make_sphere(0.009f, 0.014f, 8, 4), at(glm::mix(base, tip, t) + glm::vec3(draw(rng, -0.015f, 0.015f), 0.0f, draw(rng, -0.01f, 0.01f))));
        }
    }
    // The books' x positions are chained by hand: -0.32 + 0.035 = -0.285, and -0.285 + 0.03 =
    // -0.255. Changing one width means moving the books to its right.
    add_book(deco, -0.32f, 0.035f, 0.24f, 0.17f, top, 0.05f, 0.0f, rgb(158, 72, 58), true);
    add_book(deco, -0.285f, 0.03f, 0.22f, 0.16f, top, 0.05f, 0.0f, rgb(222, 206, 178), true);
    add_book(deco, -0.255f, 0.028f, 0.2f, 0.16f, top, 0.05f, -0.28f, rgb(86, 120, 84), true);
    // The photo: a wooden frame leaning against the wall, the cats on a sunny sill.
    const glm::mat4 frame_place = at(0.1f, top, -hz + 0.06f) * turn_x(-0.12f);
    // The frame's front face is its local z = 0 and the picture is built up from there in thin
    // layers, the paper at 0.0008 and the heads at 0.0025. They all go through frame_place, so the
    // picture tilts as one.
    deco.add("DarkWood", box_between({-0.13f, 0.0f, -0.012f}, {0.13f, 0.3f, 0.0f}, 0.004f), frame_place);
    deco.add("Paper", make_quad({0.2f, 0.24f}), frame_place * at(0.0f, 0.15f, 0.0008f));
    MeshParts photo(looks);
    photo.add("Food", make_sphere(0.04f, 0.05f, 14, 7), frame_place * at(-0.03f, 0.09f, 0.002f) * scaled({1.0f, 1.0f, 0.08f}), rgb(232, 150, 70));
    photo.add("Food", make_sphere(0.024f, 0.04f, 14, 7), frame_place * at(-0.03f, 0.14f, 0.0025f) * scaled({1.0f, 1.0f, 0.08f}), rgb(232, 150, 70));
    photo.add("Food", make_sphere(0.036f, 0.046f, 14, 7), frame_place * at(0.04f, 0.085f, 0.002f) * scaled({1.0f, 1.0f, 0.08f}), rgb(70, 68, 72));
    photo.add("Food", make_sphere(0.022f, 0.036f, 14, 7), frame_place * at(0.04f, 0.13f, 0.0025f) * scaled({1.0f, 1.0f, 0.08f}), rgb(70, 68, 72));
    photo.add("Food", box_between({-0.1f, 0.055f, 0.0f}, {0.1f, 0.065f, 0.001f}, 0.0f, 1), frame_place * at(0.0f, 0.0f, 0.0015f), rgb(196, 160, 110));
    photo.attach(*board, "Photo");
    // Set 0.1 behind hz, a vine growing straight forward comes out at 0.12 + 0.15 = 0.27 before it
    // falls, past the top's front edge at 0.23.
    add_trailing_plant(deco, at(0.55f, top, hz - 0.1f), 0.38f, 0x7a11ULL);
    deco.attach(*board, "Decor");
    return board;
}

// ---- The bookshelf -------------------------------------------------------------------------------

std::unique_ptr<Node> make_bookshelf() {
    Looks looks;
    auto shelf = std::make_unique<Node>("Bookshelf");
    const float hx = 0.45f;
    const float hz = 0.16f;
    const float height = 1.9f;
    const float board = 0.022f;
    const float plinth = 0.07f;
    MeshParts wood(looks);
    for (float sx : {-1.0f, 1.0f}) {
        const float x0 = sx < 0.0f ? -hx : hx - board;
        wood.add("ShelfWood", box_between({x0, 0.0f, -hz}, {x0 + board, height, hz}, 0.006f));
    }
    wood.add("ShelfWood", box_between({-hx, height - board, -hz}, {hx, height, hz + 0.005f}, 0.006f));
    wood.add("ShelfWood", box_between({-hx + board, 0.0f, -hz + 0.02f}, {hx - board, plinth, hz - 0.01f}, 0.004f));
    wood.add("ShelfWood", box_between({-hx + board, plinth - board, -hz}, {hx - board, plinth, hz}, 0.004f));
    // The back panel stops 0.005 short of the outer sides and the top, so its edges are hidden
    // inside those boards rather than lying level with their faces.
    wood.add("ShelfWood", box_between({-hx + 0.005f, plinth, -hz}, {hx - 0.005f, height - 0.005f, -hz + 0.008f}, 0.002f));
    const int levels = 5;
    // Five equal compartments share the height between the plinth and the top board: (1.9 - 0.022
    // - 0.07) / 5 = 0.3616.
    const float pitch = (height - board - plinth) / static_cast<float>(levels);
    // Holds the upper surface of each shelf, where things stand; the boards hang below it. The
    // values run from 0.07 to 1.5164.
    std::vector<float> shelves;
    for (int k = 0; k < levels; ++k) shelves.push_back(plinth + pitch * static_cast<float>(k));
    // Starts at 1 because the bottom board, whose surface is shelves[0], was added together with
    // the plinth.
    for (int k = 1; k < levels; ++k) {
        wood.add("ShelfWood", box_between({-hx + board, shelves[static_cast<std::size_t>(k)] - board, -hz + 0.008f}, {hx - board, shelves[static_cast<std::size_t>(k)], hz - 0.004f}, 0.004f));
    }
    wood.attach(*shelf, "Frame");

    MeshParts books(looks);
    MeshParts deco(looks);
    // One generator runs through all the shelves in order, so changing how many draws a lower
    // shelf makes also rearranges the books above it.
    Rng rng(0xb00cULL);
    const float x_in = -hx + board + 0.005f;
    const float x_out = hx - board - 0.005f;
    const float front = hz - 0.02f;
    // What remains of a compartment after the board and 0.03 of air over the books: 0.3616 - 0.022
    // - 0.03 = 0.3096.
    const float max_h = pitch - board - 0.03f;
    for (int k = 0; k < levels; ++k) {
        const float y = shelves[static_cast<std::size_t>(k)];
        switch (k) {
            case 0:  // the bottom: tall books all the way across
                add_book_row(books, rng, x_in, x_out, y, max_h, front, 0.26f);
                break;
            // The braces give `end` its own scope. Without them the jump to a later case would
            // skip its initialisation, which C++ does not allow.
            case 1: {  // books, then a lidded box at the right
                const float end = add_book_row(books, rng, x_in, 0.12f, y, max_h, front, 0.24f);
                // The box starts from where the row really ended, not from 0.12, so it keeps clear
                // of the last book however the widths fall. The lid is 0.005 larger all round and
                // overlaps the box's upper 0.02.
                deco.add("Cardboard", box_between({end + 0.02f, y, -0.1f}, {x_out - 0.01f, y + 0.16f, front - 0.01f}, 0.006f), glm::mat4(1.0f), rgb(200, 172, 140));
                deco.add("Cardboard", box_between({end + 0.015f, y + 0.14f, -0.105f}, {x_out - 0.005f, y + 0.17f, front - 0.005f}, 0.006f), glm::mat4(1.0f), rgb(176, 150, 120));
                break;
            }
            case 2: {  // a gap in the middle with a glazed vase, books leaning in from the left
                float x = x_in;
                for (int b = 0; b < 6; ++b) {
                    const float w = draw(rng, 0.025f, 0.04f);
                    add_book(books, x, w, draw(rng, 0.2f, 0.26f), 0.2f, y, front, 0.0f, book_color(rng), true);
                    x += w + 0.0015f;
                }
                // The negative lean swings the top about 0.065 to the right. Even with six books
                // of the greatest width it gets no further than about x = -0.075, clear of the
                // vase, whose left side is at 0.07.
                add_book(books, x + 0.004f, 0.03f, 0.22f, 0.2f, y, front, -0.3f, book_color(rng), true);
                const std::array<ProfilePoint, 7> pot = {{{-0.05f, 0.0f}, {-0.015f, 0.0f, true}, {0.0f, 0.05f}, {-0.012f, 0.11f}, {-0.02f, 0.13f, true}, {-0.024f, 0.125f}, {-0.05f, 0.1f}}};
                deco.add("Glaze", make_lathe(disc(0.05f, 8), pot), at(0.12f, y, 0.0f));
                add_book_row(books, rng, 0.24f, x_out, y, max_h, front, 0.22f);
                break;
            }
            case 3:  // a row of books and a small trailing plant
                add_book_row(books, rng, x_in, 0.08f, y, max_h, front, 0.22f);
                add_trailing_plant(deco, at(0.26f, y, hz - 0.08f), 0.3f, 0x71eaULL);
                break;
            default:  // the top: a few books and the ceramic cat
                // The row starts at 0.05 to leave the left part free for the cat, which is added
                // after the loop.
                add_book_row(books, rng, 0.05f, x_out, y, max_h, front, 0.22f);
                break;
        }
    }
    // A little ceramic cat sitting on the top shelf.
    const float cat_y = shelves.back();
    // The cat is modelled round a point on the shelf between its feet, facing +z, and this matrix
    // turns and places all its pieces together.
    const glm::mat4 cat = at(-0.25f, cat_y, 0.0f) * turn_y(0.4f);
    deco.add("Porcelain", make_sphere(0.05f, 0.11f, 16, 8), cat * at(0.0f, 0.055f, 0.0f));
    deco.add("Porcelain", make_sphere(0.037f, 0.065f, 16, 8), cat * at(0.0f, 0.135f, 0.012f));
    for (float side : {-1.0f, 1.0f}) {
        deco.add("Porcelain", make_cone(0.014f, 0.03f, 8), cat * at(side * 0.02f, 0.17f, 0.01f) * turn_z(-side * 0.3f));
    }
    // The tail starts behind the body and curls round its right side to the front, thinning from
    // 0.01 to 0.007.
    const std::array<TubePoint, 4> tail = {{{{0.0f, 0.015f, -0.045f}, 0.01f}, {{0.04f, 0.01f, -0.04f}, 0.009f},
                                           {{0.06f, 0.012f, 0.0f}, 0.008f}, {{0.05f, 0.015f, 0.04f}, 0.007f}}};
    deco.add("Porcelain", make_tube(tail, 8), cat);
    books.attach(*shelf, "Books");
    deco.attach(*shelf, "Decor");
    return shelf;
}

// ---- The wall clock ------------------------------------------------------------------------------

std::unique_ptr<Node> make_wall_clock() {
    Looks looks;
    auto clock = std::make_unique<Node>("WallClock");
    const float r = WALL_CLOCK_RADIUS;
    const float back = WALL_CLOCK_BACK;
    // The body is turned in the lathe's frame (y up) and laid onto the wall: y becomes +z.
    const glm::mat4 face_on = turn_x(0.5f * PI);
    const std::array<ProfilePoint, 8> rim = {{
        {-r, back},
        {0.0f, back, true},
        {0.0f, back + 0.014f},
        {-0.002f, 0.018f},
        {-0.008f, 0.022f},
        {-0.014f, 0.02f},
        {-0.017f, 0.012f},
        {-0.018f, 0.0f},
    }};
    MeshParts body(looks);
    body.add("LightWood", make_lathe(disc(r, 16), rim), face_on);
    // Cat ears on the rim: flat triangles, pink inside.
    const glm::mat4 prism_on = turn_z(0.5f * PI) * turn_x(0.5f * PI);  // a 3-sided cylinder, one corner up
    for (float side : {-1.0f, 1.0f}) {
        // The ear's foot is about 0.95 r from the centre, so it starts inside the rim and leaves
        // no gap. The turn leans both ears outwards.
        const glm::mat4 ear = at(side * r * 0.6f, r * 0.74f, 0.0f) * turn_z(-side * 0.5f);
        body.add("LightWood", make_cylinder(0.045f, 0.045f, 0.03f, 3), ear * at(0.0f, 0.02f, 0.002f) * prism_on);
        body.add("Blush", make_cylinder(0.026f, 0.026f, 0.002f, 3), ear * at(0.0f, 0.024f, 0.0175f) * prism_on);
    }
    // The disc is 0.002 thick and centred at -0.001, so its front is exactly z = 0, the plane the
    // marks and hands are measured from. It is 0.002 wider than the rim's opening and so tucks in
    // under the rim.
    body.add("ClockFace", make_cylinder(r - 0.016f, r - 0.016f, 0.002f, 48), at(0.0f, 0.0f, -0.001f) * face_on);
    // Hour marks: longer at the quarters.
    for (int k = 0; k < 12; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / 12.0f;
        const bool quarter = k % 3 == 0;
        const float len = quarter ? 0.022f : 0.012f;
        const float w = quarter ? 0.006f : 0.0035f;
        // Taking off half the length puts the outer ends of long and short marks on the same
        // circle, at r - 0.03.
        const float rr = r - 0.03f - len * 0.5f;
        // Sine for x and cosine for y start at twelve and go clockwise seen from the front: k = 3
        // lands at three o'clock. The turn by -a lines the mark up with its radius.
        body.add("ClockHands", box_between({-w * 0.5f, -len * 0.5f, 0.0f}, {w * 0.5f, len * 0.5f, 0.0012f}, 0.0f, 1),
                 at(std::sin(a) * rr, std::cos(a) * rr, 0.0f) * turn_z(-a));
    }
    // The cap covers z from 0.008 to 0.012, just in front of the second hand, which ends at
    // 0.0071.
    body.add("Brass", make_cylinder(0.008f, 0.008f, 0.004f, 16), at(0.0f, 0.0f, 0.01f) * face_on);
    body.attach(*clock, "Body");

    // The hands, each its own part turning about z through the origin, pointing to twelve.
    struct Hand {
        const char* name;
        const char* look;
        // Nominal reach from the pivot. The round tip ends slightly short of it: the hour hand's
        // 0.075 gives 0.064 + 0.0066 = 0.0706.
        float length;
        float tail;
        float width;
        // The hands are 0.0012 thick and 0.002 apart in z, so they pass each other with 0.0008 to
        // spare. The hour hand's back at 0.0019 also clears the marks, which end at 0.0012.
        float z;
    };
    const std::array<Hand, 3> hands = {{
        {"HourHand", "ClockHands", 0.075f, 0.018f, 0.011f, 0.0025f},
        {"MinuteHand", "ClockHands", 0.11f, 0.02f, 0.007f, 0.0045f},
        {"SecondHand", "ClockSecond", 0.122f, 0.035f, 0.0025f, 0.0065f},
    }};
    for (const Hand& h : hands) {
        // A separate MeshParts per hand makes each one a part that can be turned by itself.
        MeshParts hand(looks);
        const float hw = h.width * 0.5f;
        // A tapering blade with a rounded tip.
        hand.add(h.look, box_between({-hw, -h.tail, -0.0006f}, {hw, h.length - hw * 2.0f, 0.0006f}, 0.0f, 1));
        hand.add(h.look, make_cylinder(hw * 1.2f, hw * 1.2f, 0.0012f, 12), at(0.0f, h.length - hw * 2.0f, 0.0f) * face_on);
        // The string_view compares the text; == on the two plain pointers would compare addresses.
        // The second hand alone gets a round counterweight near the end of its tail.
        if (std::string_view(h.name) == "SecondHand") {
            hand.add(h.look, make_cylinder(0.007f, 0.007f, 0.0012f, 16), at(0.0f, -h.tail + 0.006f, 0.0f) * face_on);
        }
        hand.add(h.look, make_cylinder(0.006f, 0.006f, 0.0012f, 16), face_on);
        // The hand is modelled around its pivot and the part is shifted only along z, so a turn
        // about z keeps it on the clock's centre. Clockwise is a negative angle, as with the hour
        // marks.
        MeshInstance& part = hand.attach(*clock, h.name);
        part.set_position({0.0f, 0.0f, h.z});
    }
    return clock;
}

}  // namespace fellnest::props
