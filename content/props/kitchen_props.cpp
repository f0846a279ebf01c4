// The kitchen: the counter with its sink, tap, hob and cabinets, the retro fridge whose door
// opens on a stocked inside, and the table with its chairs.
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

// Builds the kitchen's furniture as node trees whose meshes are made in code from boxes, tubes,
// lathed profiles and spheres. Each builder makes a Looks and a root node, then fills batches of
// MeshParts with geometry, a look name and, where needed, a placement matrix or a tint. A batch is
// attached to the root as a named child after its last add, and the root is handed to the caller
// as a unique_ptr. Heights start from the floor at y = 0, and shared sizes such as COUNTER_TOP and
// FRIDGE_DOOR_HINGE are mixed with literal positions, so changing a shared size does not move
// everything with it.
constexpr float PI = std::numbers::pi_v<float>;

// A Shaker cabinet front between the corners (x0, y0) and (x1, y1), standing on the face z:
// a flat panel inside a raised frame.
void add_shaker_front(MeshParts& parts, float x0, float y0, float x1, float y1, float z) {
    // The frame is 5.5 cm wide until the shorter side falls below 0.25 m, then shrinks with it: a
    // front 0.15 m high gets 0.22 * 0.15 = 0.033. Two opposite rails therefore take at most 44% of
    // the shorter side and the panel stays visible. The corners must come in ascending order, or
    // the width turns negative.
    const float rail = std::min(0.055f, 0.22f * std::min(x1 - x0, y1 - y0));
    parts.add("KitchenCabinet", box_between({x0, y0, z}, {x1, y1, z + 0.014f}, 0.004f));
    // The frame starts 4 mm inside the 14 mm panel and stands 8 mm proud of it. Its face at z +
    // 0.022 is the plane the pulls are mounted on.
    parts.add("KitchenCabinet", box_between({x0, y0, z + 0.01f}, {x1, y0 + rail, z + 0.022f}, 0.004f));
    parts.add("KitchenCabinet", box_between({x0, y1 - rail, z + 0.01f}, {x1, y1, z + 0.022f}, 0.004f));
    parts.add("KitchenCabinet", box_between({x0, y0, z + 0.01f}, {x0 + rail, y1, z + 0.022f}, 0.004f));
    parts.add("KitchenCabinet", box_between({x1 - rail, y0, z + 0.01f}, {x1, y1, z + 0.022f}, 0.004f));
}

// A brass bar pull from `a` to `b`, standing `out` in front of the face at z.
void add_pull(MeshParts& parts, const glm::vec3& a, const glm::vec3& b, float out) {
    // The offset runs along +z alone, so `a` and `b` must already lie on the face. The path goes
    // out, along and back in, which makes the two stand-offs and the bar a single tube.
    const glm::vec3 o{0.0f, 0.0f, out};
    const std::array<TubePoint, 4> bar = {{{a, 0.006f}, {a + o, 0.006f}, {b + o, 0.006f}, {b, 0.006f}}};
    parts.add("Brass", make_tube(bar, 8));
}

}  // namespace

// ---- The kitchen counter ------------------------------------------------------------------------

std::unique_ptr<Node> make_kitchen_counter() {
    // Declared ahead of the MeshParts that take it, so it is destroyed after them.
    Looks looks;
    auto counter = std::make_unique<Node>("Counter");
    const float top = COUNTER_TOP;
    const float hx = COUNTER_HALF_X;
    const float depth = COUNTER_DEPTH;
    const float plinth = 0.1f;
    const float slab = 0.04f;
    // Held 6 cm behind the worktop's edge to leave room for what is mounted on it: a front adds
    // 0.022 and a pull's centreline another 0.025, which ends 1.3 cm short of the edge.
    const float carcass_front = depth - 0.06f;
    MeshParts cabinets(looks);
    // The plinth stops 6 cm behind the carcass front, which leaves a recess for the toes.
    cabinets.add("KitchenCabinet", box_between({-hx + 0.01f, 0.0f, 0.02f}, {hx - 0.01f, plinth, carcass_front - 0.06f}, 0.004f));
    cabinets.add("KitchenCabinet", box_between({-hx, plinth, 0.0f}, {hx, top - slab, carcass_front}, 0.006f));
    // Fronts, left to right: a door, the double doors under the sink, drawers under the hob and a
    // door at the end.
    const float z = carcass_front;
    // The fronts stay 6 mm inside the carcass at top and bottom, as the outer columns do at the
    // two ends.
    const float y0 = plinth + 0.006f;
    const float y1 = top - slab - 0.006f;
    MeshParts brass(looks);
    struct Column {
        float x0, x1;
        int drawers;  // 0 for a door
    };
    // Neighbouring columns leave a 1 cm gap. Only the outermost edges follow the counter's width,
    // so another COUNTER_HALF_X stretches or squeezes just the end doors, and the first needs a
    // half width above 0.881 to keep x0 below x1. The inner edges are literals that have to agree
    // with the sink and the hob above them.
    const std::array<Column, 5> columns = {{
        {-hx + 0.006f, -0.875f, 0},
        {-0.865f, -0.555f, 0},
        {-0.545f, -0.235f, 0},
        {-0.225f, 0.565f, 3},
        {0.575f, hx - 0.006f, 0},
    }};
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const Column& col = columns[c];
        if (col.drawers == 0) {
            add_shaker_front(cabinets, col.x0, y0, col.x1, y1, z);
            // Pulls sit by the doors' opening edges: the sink's pair meet in the middle.
            const bool pull_right = c == 0 || c == 1;
            // Each pull is set 4 cm in from its door's edge. For the sink's doors that gives x =
            // -0.595 and x = -0.505, 9 cm apart across the gap.
            const float px = pull_right ? col.x1 - 0.04f : col.x0 + 0.04f;
            add_pull(brass, {px, y1 - 0.2f, z + 0.022f}, {px, y1 - 0.06f, z + 0.022f}, 0.025f);
            continue;
        }
        // Drawers share the column's height equally and are built from the bottom up. Each loses 4
        // mm at its top and bottom, which leaves 8 mm between neighbours.
        const float h = (y1 - y0) / static_cast<float>(col.drawers);
        for (int d = 0; d < col.drawers; ++d) {
            const float a = y0 + h * static_cast<float>(d) + 0.004f;
            const float b = a + h - 0.008f;
            add_shaker_front(cabinets, col.x0, a, col.x1, b, z);
            const float mid = (col.x0 + col.x1) * 0.5f;
            // Drawer pulls lie level, 16 cm long and centred, 6 cm below the drawer's upper edge;
            // door pulls stand upright.
            add_pull(brass, {mid - 0.08f, b - 0.06f, z + 0.022f}, {mid + 0.08f, b - 0.06f, z + 0.022f}, 0.025f);
        }
    }
    cabinets.attach(*counter, "Cabinets");

    // The oiled wooden worktop, where a cat stands.
    MeshParts worktop(looks);
    worktop.add("Worktop", box_between({-hx, top - slab, 0.0f}, {hx, top, depth}, 0.008f));
    // The hob, set flush into it, with its four rings.
    worktop.add("HobGlass", box_between({-0.16f, top - 0.004f, 0.06f}, {0.5f, top + 0.002f, 0.58f}, 0.003f, 2));
    struct Ring {
        float x, z, r;
    };
    // The first ring, at x = 0 and z = 0.19, is where the kettle stands further down; move the two
    // together.
    const std::array<Ring, 4> rings = {{{-0.0f, 0.19f, 0.085f}, {0.33f, 0.19f, 0.07f}, {0.0f, 0.45f, 0.07f}, {0.33f, 0.45f, 0.09f}}};
    for (const Ring& r : rings) {
        // The height goes into the mesh itself, at the glass's upper face, so the placement matrix
        // moves it only in x and z. A second ring at 55% of the radius follows with the same
        // centre.
        worktop.add("HobRing", make_bolster(disc(r.r, 14), 0.0025f, top + 0.002f, 0.4f, 6), at(r.x, 0.0f, r.z));
        worktop.add("HobRing", make_bolster(disc(r.r * 0.55f, 14), 0.002f, top + 0.002f, 0.4f, 6), at(r.x, 0.0f, r.z));
    }
    worktop.attach(*counter, "Worktop");

    // The sink: a glazed basin standing on the worktop, its floor at SINK_Y, with a drain.
    MeshParts sink(looks);
    const glm::vec3 tip = FAUCET_TIP;
    const RoundRect basin{0.2f, 0.165f, 0.12f, 8};
    // An absolute height, unlike the profile points measured from `top`. The wall needs top + 0.05
    // to stay below rim - 0.01, so the counter has to remain under 0.94 for this basin.
    const float rim = 1.0f;
    // Offsets are measured from the basin's outline, negative ones inward. The profile starts
    // underneath, climbs the outside, crosses the rim and comes down the inside to SINK_Y, which
    // has to lie below top + 0.044 for that last stretch to keep descending.
    const std::array<ProfilePoint, 11> wall = {{
        {-0.05f, top},
        {-0.006f, top, true},
        {0.0f, top + 0.006f},
        {0.01f, top + 0.05f},
        {0.012f, rim - 0.01f},
        {0.008f, rim},
        {-0.002f, rim},
        {-0.008f, rim - 0.012f},
        {-0.012f, top + 0.05f},
        {-0.03f, SINK_Y + 0.006f},
        {-0.05f, SINK_Y},
    }};
    LatheOptions caps;
    // Both ends of the profile stop 5 cm inside the outline and leave an opening. The start cap
    // closes the underside and the end cap makes the basin's floor, hence the opposite signs.
    caps.cap_start = -1;
    caps.cap_end = 1;
    const glm::vec3 basin_at{tip.x, 0.0f, tip.z + 0.01f};
    sink.add("Porcelain", make_lathe(basin, wall, caps), at(basin_at));
    // Placed under the tap's outlet rather than at the basin's centre, which lies 1 cm further
    // forward. The disc is 2 mm thick and centred on its origin, so lifting it by 1 mm rests it on
    // the floor.
    sink.add("Chrome", make_cylinder(0.022f, 0.022f, 0.002f, 18), at(tip.x, SINK_Y + 0.001f, tip.z));
    // The gooseneck tap behind it, its outlet at FAUCET_TIP pointing down.
    const float base_z = 0.055f;
    // The collar ends at top + 0.035 and the neck starts at top + 0.03, so the neck's lower end is
    // hidden inside it.
    sink.add("Chrome", post(tip.x, base_z, top, top + 0.035f, 0.026f, 0.022f, 18));
    std::vector<TubePoint> neck;
    const float crown = 1.24f;
    // Seventeen samples trace the neck. Those with k from 0 to 5 fall in the upright part; k = 6
    // gives t = 0.375 and is the first on the arch.
    for (int k = 0; k <= 16; ++k) {
        const float t = static_cast<float>(k) / 16.0f;
        glm::vec3 p;
        if (t < 0.35f) {  // straight up from the base
            const float s = t / 0.35f;
            p = {tip.x, top + 0.03f + (crown - 0.06f - top - 0.03f) * s, base_z};
        } else {  // over the arch and down to the outlet
            // Over the arch `a` runs from 0 to PI, and the cosine carries z from base_z to tip.z.
            // The outlet must lie in front of the base for the neck to reach forward.
            const float a = (t - 0.35f) / 0.65f * PI;
            const float cz = (base_z + tip.z) * 0.5f;
            const float rz = (tip.z - base_z) * 0.5f;
            // The two sides of the arch have different heights: the rise covers only 6 cm, while
            // the fall goes from the crown to 1 cm above the outlet. Both formulas give exactly
            // `crown` at a quarter turn, so the halves join without a step.
            const float y = a < 0.5f * PI ? crown - 0.06f + 0.06f * std::sin(a) : tip.y + 0.01f + (crown - tip.y - 0.01f) * std::sin(a);
            p = {tip.x, y, cz - rz * std::cos(a)};
        }
        neck.push_back({p, 0.012f});
    }
    sink.add("Chrome", make_tube(neck, 14));
    // The nozzle spans the 2 cm above the outlet, and the neck ends halfway up inside it.
    sink.add("Chrome", post(tip.x, tip.z, tip.y, tip.y + 0.02f, 0.014f, 0.014f, 14));
    // The lever, pointing back and to the right.
    const std::array<TubePoint, 3> lever = {{
        {{tip.x + 0.015f, top + 0.05f, base_z}, 0.008f},
        {{tip.x + 0.06f, top + 0.075f, base_z - 0.01f}, 0.007f},
        {{tip.x + 0.1f, top + 0.085f, base_z - 0.015f}, 0.006f},
    }};
    sink.add("Chrome", make_tube(lever, 8));
    sink.attach(*counter, "Sink");

    // What lives on the counter: a red kettle on the hob, a crock of wooden spoons, a cutting
    // board leaning on the wall, and a tea towel over the first door's pull.
    MeshParts things(looks);
    // Stands at the height of the hob glass, over the first ring.
    const glm::vec3 kettle{0.0f, top + 0.002f, 0.19f};
    // Offsets count from a radius of 0.1, so -0.1 lies on the axis. The profile begins and ends
    // there, which closes the base and the lid without caps.
    const std::array<ProfilePoint, 9> body = {{
        {-0.1f, 0.0f},
        {-0.01f, 0.0f, true},
        {0.0f, 0.012f},
        {0.004f, 0.06f},
        {-0.01f, 0.12f},
        {-0.04f, 0.16f},
        {-0.06f, 0.172f, true},
        {-0.07f, 0.176f},
        {-0.1f, 0.176f},
    }};
    things.add("Pompom", make_lathe(disc(0.1f, 10), body), at(kettle));
    // The knob is 2 cm high and centred at 0.186, so its underside touches the lid at 0.176.
    things.add("Pompom", make_sphere(0.014f, 0.02f, 10, 5), at(kettle + glm::vec3(0.0f, 0.186f, 0.0f)));
    // The first point lies inside the body, which is about 0.104 wide in radius at that height, so
    // the spout's root does not show. The handle's two ends are buried the same way.
    const std::array<TubePoint, 3> spout = {{
        {kettle + glm::vec3(0.07f, 0.06f, 0.0f), 0.018f},
        {kettle + glm::vec3(0.13f, 0.1f, 0.0f), 0.012f},
        {kettle + glm::vec3(0.16f, 0.15f, 0.0f), 0.009f},
    }};
    things.add("Pompom", make_tube(spout, 10));
    const std::array<TubePoint, 4> grip = {{
        {kettle + glm::vec3(-0.06f, 0.15f, 0.0f), 0.009f},
        {kettle + glm::vec3(-0.05f, 0.26f, 0.0f), 0.01f},
        {kettle + glm::vec3(0.05f, 0.26f, 0.0f), 0.01f},
        {kettle + glm::vec3(0.06f, 0.15f, 0.0f), 0.009f},
    }};
    things.add("DarkWood", make_tube(grip, 10));
    const glm::vec3 crock{1.1f, top, 0.14f};
    const std::array<ProfilePoint, 6> jar = {{{-0.06f, 0.0f}, {0.0f, 0.0f, true}, {0.004f, 0.12f}, {0.0f, 0.13f, true}, {-0.008f, 0.13f}, {-0.012f, 0.04f}}};
    things.add("Glaze", make_lathe(disc(0.06f, 8), jar), at(crock));
    for (int k = 0; k < 4; ++k) {
        // Steps of 1.7 radians send the four spoons to different sides without an exactly even
        // spacing.
        const float a = static_cast<float>(k) * 1.7f;
        const glm::vec3 foot = crock + glm::vec3(0.02f * std::cos(a), 0.03f, 0.02f * std::sin(a));
        // The spoons lean outward yet clear the crock. Level with its rim at 0.13 a handle's
        // centreline is 0.02 + 0.05 * 0.1 / 0.26, about 0.039 from the axis, inside an opening of
        // 0.052.
        const glm::vec3 head = foot + glm::vec3(0.05f * std::cos(a), 0.26f, 0.05f * std::sin(a));
        const std::array<TubePoint, 2> handle = {{{foot, 0.007f}, {head, 0.007f}}};
        things.add("LightWood", make_tube(handle, 6));
        // The scale stands last and so acts first, flattening the sphere about its own centre
        // before it is moved to 2 cm beyond the handle's end.
        things.add("LightWood", make_sphere(0.022f, 0.05f, 10, 5), at(head + glm::normalize(head - foot) * 0.02f) * scaled({1.0f, 1.0f, 0.45f}));
    }
    // The board pivots on its bottom edge, and the tilt carries its top about 0.36 * sin(0.14) =
    // 0.05 back, from z = 0.08 to about 0.03.
    const glm::mat4 board = at(0.8f, top, 0.08f) * turn_x(-0.14f);
    things.add("LightWood", box_between({-0.14f, 0.0f, -0.012f}, {0.14f, 0.36f, 0.0f}, 0.01f), board);
    // Turned a quarter so that its axis runs through the board, and centred in the 1.2 cm
    // thickness; being 2 cm long, it shows 4 mm on either face.
    things.add("LightWood", make_cylinder(0.03f, 0.03f, 0.02f, 16), board * at(0.0f, 0.33f, -0.006f) * turn_x(0.5f * PI));
    // The tea towel, thrown over the worktop's front edge.
    Drape towel;
    towel.half_x = 0.08f;
    towel.z_from = depth - 0.16f;
    // Must match the worktop's front edge, since this is where the cloth goes over.
    towel.z_to = depth;
    towel.top = top + 0.003f;
    towel.edge_radius = 0.012f;
    towel.drop = 0.24f;
    towel.drop_left = false;
    towel.drop_right = false;
    towel.fold_depth = 0.008f;
    towel.fold_length = 0.08f;
    towel.puff = 0.001f;
    towel.thickness = 0.004f;
    towel.cells_x = 16;
    towel.cells_z = 30;
    // The x follows the first door, whose pull is at -0.875 - 0.04 = -0.915, within the towel's 8
    // cm half width. The turn pivots at z = 0, the counter's back, so it also shifts the hanging
    // end sideways by about 0.04 * depth.
    things.add("Towel", make_drape(towel), at(-0.98f, 0.0f, 0.0f) * turn_y(0.04f));
    things.attach(*counter, "Things");
    // Filled by the column loop near the top, but kept apart from the cabinets as a child of its
    // own.
    brass.attach(*counter, "Pulls");
    return counter;
}

// ---- The fridge ---------------------------------------------------------------------------------

std::unique_ptr<Node> make_fridge() {
    Looks looks;
    auto fridge = std::make_unique<Node>("Fridge");
    const glm::vec3 size = FRIDGE_SIZE;
    const float hx = size.x * 0.5f;
    const float back = -size.z * 0.5f;
    const glm::vec3 hinge = FRIDGE_DOOR_HINGE;
    const float door_t = 0.055f;
    // The hinge lies on the door's outer face, so the body has to end one door thickness behind
    // it. The interior's depth is measured from here too.
    const float front = hinge.z - door_t;  // the body's open front, behind the closed door
    const float foot = 0.04f;
    const float wall = 0.04f;
    MeshParts shell(looks);
    shell.add("FridgeWhite", box_between({-hx, foot, back}, {hx, foot + wall, front}, 0.015f));
    shell.add("FridgeWhite", box_between({-hx, size.y - wall, back}, {hx, size.y, front}, 0.02f));
    shell.add("FridgeWhite", box_between({-hx, foot, back}, {hx, size.y, back + wall}, 0.015f));
    for (float sx : {-1.0f, 1.0f}) {
        // Takes the lower x of either side wall, so the box's corners stay in ascending order on
        // both sides.
        const float x0 = sx < 0.0f ? -hx : hx - wall;
        shell.add("FridgeWhite", box_between({x0, foot, back}, {x0 + wall, size.y, front}, 0.015f));
    }
    for (float sx : {-1.0f, 1.0f}) {
        // The feet rise 4 mm into the body's floor so that no gap shows.
        for (float sz : {-1.0f, 1.0f}) shell.add("DarkPlastic", post(sx * (hx - 0.06f), sz > 0.0f ? front - 0.06f : back + 0.06f, 0.0f, foot + 0.004f, 0.02f, 0.016f, 12));
    }
    shell.attach(*fridge, "Body");

    // The inside: a pale liner, glass shelves, a crisper drawer and the freezer box at the top.
    MeshParts inside(looks);
    // These are the shell's inner faces. The liner's 4 mm sheets lie against them and stop 5 mm
    // short of the front.
    const float in_x = hx - wall;
    const float in_back = back + wall;
    const float in_bottom = foot + wall;
    const float in_top = size.y - wall;
    inside.add("FridgeInside", box_between({-in_x, in_bottom, in_back}, {in_x, in_bottom + 0.004f, front - 0.005f}, 0.0f, 1));
    inside.add("FridgeInside", box_between({-in_x, in_top - 0.004f, in_back}, {in_x, in_top, front - 0.005f}, 0.0f, 1));
    inside.add("FridgeInside", box_between({-in_x, in_bottom, in_back}, {in_x, in_top, in_back + 0.004f}, 0.0f, 1));
    for (float sx : {-1.0f, 1.0f}) {
        const float x0 = sx < 0.0f ? -in_x : in_x - 0.004f;
        inside.add("FridgeInside", box_between({x0, in_bottom, in_back}, {x0 + 0.004f, in_top, front - 0.005f}, 0.0f, 1));
    }
    // The bins reach 9 cm past the closed door's back, which leaves 1 cm between them and the
    // shelves.
    const float shelf_front = front - 0.1f;  // the door's bins need the room in front
    // Heights of the shelves' upper faces, which the food below stands on. They are absolute, as
    // is the freezer's floor at 1.42, so another fridge height only changes the space at the top.
    const std::array<float, 3> shelves = {0.5f, 0.85f, 1.18f};
    for (float y : shelves) {
        inside.add("Glass", box_between({-in_x + 0.005f, y - 0.006f, in_back + 0.01f}, {in_x - 0.005f, y, shelf_front}, 0.002f, 1));
        inside.add("WhitePlastic", box_between({-in_x + 0.005f, y - 0.012f, shelf_front - 0.012f}, {in_x - 0.005f, y + 0.003f, shelf_front}, 0.003f, 1));
    }
    inside.add("Glass", box_between({-in_x + 0.01f, in_bottom + 0.01f, in_back + 0.02f}, {in_x - 0.01f, 0.3f, shelf_front}, 0.012f, 2));
    inside.add("WhitePlastic", box_between({-in_x + 0.01f, 0.28f, shelf_front - 0.02f}, {in_x - 0.01f, 0.3f, shelf_front}, 0.005f, 1));
    inside.add("WhitePlastic", box_between({-in_x + 0.01f, 1.42f, in_back + 0.01f}, {in_x - 0.01f, in_top - 0.01f, shelf_front}, 0.01f, 2));
    inside.add("FridgeInside", box_between({-in_x + 0.03f, 1.45f, shelf_front}, {in_x - 0.03f, in_top - 0.03f, shelf_front + 0.008f}, 0.004f, 1));
    inside.attach(*fridge, "Inside");

    // What is in it: milk, a cheese, jars, a bowl of fruit in the crisper, and a fish on a plate.
    MeshParts food(looks);
    const float s0 = shelves[0];
    const float s1 = shelves[1];
    const float s2 = shelves[2];
    food.add("WhitePlastic", box_between({-0.24f, s1, -0.12f}, {-0.16f, s1 + 0.22f, -0.04f}, 0.006f));
    // The label is a box 1 mm larger than the carton on its four sides, so it wraps around as a
    // band and does not fall in the same plane as the carton.
    food.add("Food", box_between({-0.241f, s1 + 0.08f, -0.121f}, {-0.159f, s1 + 0.15f, -0.039f}, 0.0f, 1), glm::mat4(1.0f), rgb(90, 140, 200));
    // Three sides turn the cylinder into a wedge.
    food.add("Food", make_cylinder(0.05f, 0.05f, 0.06f, 3), at(0.14f, s1 + 0.03f, -0.08f) * turn_y(0.3f), rgb(240, 200, 90));
    for (int k = 0; k < 3; ++k) {
        const float x = -0.18f + 0.09f * static_cast<float>(k);
        food.add("Glass", make_cylinder(0.035f, 0.035f, 0.1f, 16), at(x, s2 + 0.05f, -0.1f));
        // The filling is 3 mm narrower than the glass and runs from 2 mm to 7.2 cm above the
        // shelf, while the jar is 10 cm high. The lid's centre at 0.108 puts its underside just
        // over the rim.
        food.add("Food", make_cylinder(0.032f, 0.032f, 0.07f, 16), at(x, s2 + 0.037f, -0.1f), k == 1 ? rgb(200, 60, 70) : rgb(230, 150, 60));
        food.add("Brass", make_cylinder(0.037f, 0.037f, 0.015f, 16), at(x, s2 + 0.108f, -0.1f));
    }
    for (int k = 0; k < 5; ++k) {
        const float x = -0.16f + 0.08f * static_cast<float>(k);
        // The sine scatters the fruit by up to 3 cm in depth, in the same pattern on every build.
        food.add("Food", make_sphere(0.036f, 0.07f, 12, 6), at(x, 0.16f, -0.02f + 0.03f * std::sin(static_cast<float>(k) * 2.0f)),
                 k % 2 == 0 ? rgb(200, 50, 50) : rgb(150, 190, 60));
    }
    // The fish the cats stare at the door for.
    food.add("Porcelain", make_cylinder(0.12f, 0.1f, 0.012f, 24), at(0.05f, s0 + 0.006f, -0.06f));
    // Body and tail share this frame, so the fish turns as a whole. The body is 4 cm high and
    // centred 3 cm above the shelf, so it settles 2 mm into the 1.2 cm plate.
    const glm::mat4 fish = at(0.05f, s0 + 0.03f, -0.06f) * turn_y(0.3f);
    food.add("Food", make_sphere(0.09f, 0.04f, 16, 8), fish * scaled({1.0f, 1.0f, 0.4f}), rgb(160, 176, 188));
    // Read from the right: the cone is flattened, laid along the fish's length by the quarter
    // turn, then moved behind the body, which ends at x = -0.09.
    food.add("Food", make_cone(0.03f, 0.05f, 3), fish * at(-0.11f, 0.0f, 0.0f) * turn_z(-0.5f * PI) * scaled({1.0f, 1.0f, 0.3f}), rgb(140, 156, 170));
    food.attach(*fridge, "Food");

    // The door, hinged on the left front edge: everything on and in it turns with it.
    MeshParts door(looks);
    // From here on coordinates belong to the door: x runs from the hinge at 0 to the opening edge
    // at w, z = 0 is the outer face and negative z points into the fridge.
    const float w = size.x;
    door.add("FridgeWhite", box_between({0.0f, foot, -door_t}, {w, size.y, 0.0f}, 0.024f, 4));
    door.add("FridgeInside", box_between({0.035f, foot + 0.06f, -door_t - 0.008f}, {w - 0.035f, size.y - 0.06f, -door_t + 0.002f}, 0.01f, 2));
    // The bottles and eggs below repeat the heights 0.32 and 1.12 as literals, so a bin that moves
    // needs its contents moved as well.
    for (float y : {0.32f, 0.72f, 1.12f}) {
        door.add("WhitePlastic", box_between({0.05f, y, -door_t - 0.09f}, {w - 0.05f, y + 0.08f, -door_t - 0.006f}, 0.008f, 2));
    }
    // Bottles and eggs in its bins.
    for (int k = 0; k < 3; ++k) {
        const float x = 0.16f + 0.12f * static_cast<float>(k);
        const glm::vec4 c = k == 0 ? rgb(80, 140, 90) : (k == 1 ? rgb(190, 120, 50) : rgb(230, 230, 220));
        // The capsule is 0.26 long, so raising its centre by 0.13 stands it on the bin's base. The
        // z offset of 0.048 is the middle of the bin's depth, which spans 0.006 to 0.09.
        door.add("Food", make_capsule(0.032f, 0.26f, 12, 4), at(x, 0.32f + 0.13f, -door_t - 0.048f), c);
    }
    for (int k = 0; k < 6; ++k) {
        // An egg reaches from 6 to 11 cm above the bin's base, so its upper 3 cm show over the 8
        // cm front.
        door.add("Porcelain", make_sphere(0.02f, 0.05f, 10, 6), at(0.14f + 0.05f * static_cast<float>(k), 1.12f + 0.085f, -door_t - 0.048f));
    }
    door.add("Chrome", box_between({0.3f, 1.64f, -0.002f}, {0.4f, 1.675f, 0.004f}, 0.008f, 2));
    // The long handle on the opening side.
    const float hxh = w - 0.06f;
    const std::array<TubePoint, 4> handle = {{{{hxh, 0.95f, 0.0f}, 0.01f}, {{hxh, 0.95f, 0.04f}, 0.011f}, {{hxh, 1.4f, 0.04f}, 0.011f}, {{hxh, 1.4f, 0.0f}, 0.01f}}};
    door.add("Chrome", make_tube(handle, 12));
    // A drawing of a cat held on by a magnet, and a note.
    const glm::mat4 sheet = at(0.28f, 1.18f, 0.0012f) * turn_z(0.06f);
    door.add("Paper", make_quad({0.2f, 0.26f}), sheet);
    std::vector<TubePoint> head;
    // The last step repeats the first point at a full turn, which closes the outline of the head.
    for (int k = 0; k <= 24; ++k) {
        const float a = 2.0f * PI * static_cast<float>(k) / 24.0f;
        head.push_back({{0.055f * std::cos(a), -0.02f + 0.045f * std::sin(a), 0.001f}, 0.0022f});
    }
    door.add("ClockHands", make_tube(head, 5, false, false), sheet);
    for (float side : {-1.0f, 1.0f}) {
        const std::array<TubePoint, 3> ear = {{{{side * 0.045f, 0.005f, 0.001f}, 0.0022f}, {{side * 0.05f, 0.06f, 0.001f}, 0.0022f}, {{side * 0.015f, 0.024f, 0.001f}, 0.0022f}}};
        door.add("ClockHands", make_tube(ear, 5), sheet);
        door.add("ClockHands", make_sphere(0.007f, 0.007f, 8, 4), sheet * at(side * 0.02f, -0.01f, 0.001f));
        for (float dy : {-0.03f, -0.04f}) {
            // Both whiskers droop by about 8 mm and spread slightly: starting at -0.03 and -0.04
            // they end at -0.0375 and -0.0485, so the gap grows from 10 to 11 mm.
            const std::array<TubePoint, 2> whisker = {{{{side * 0.02f, dy, 0.001f}, 0.0014f}, {{side * 0.08f, dy - 0.008f + 0.01f * (dy + 0.035f) * 10.0f, 0.001f}, 0.0014f}}};
            door.add("ClockHands", make_tube(whisker, 4), sheet);
        }
    }
    door.add("ClockSecond", make_sphere(0.006f, 0.005f, 8, 4), sheet * at(0.0f, -0.03f, 0.001f));
    // The quarter turn points the cylinder's axis out of the door, and half its 8 mm thickness in
    // z sets its back on the sheet.
    door.add("Pompom", make_cylinder(0.018f, 0.018f, 0.008f, 16), sheet * at(0.0f, 0.115f, 0.004f) * turn_x(0.5f * PI));
    const glm::mat4 note = at(0.5f, 1.42f, 0.0012f) * turn_z(-0.1f);
    door.add("Food", box_between({-0.05f, -0.05f, 0.0f}, {0.05f, 0.05f, 0.0008f}, 0.0f, 1), note, rgb(250, 226, 120));
    door.add("Glaze", make_cylinder(0.014f, 0.014f, 0.008f, 16), note * at(0.0f, 0.04f, 0.004f) * turn_x(0.5f * PI));
    MeshInstance& leaf = door.attach(*fridge, "FridgeDoor");
    // The door's parts are modelled around the hinge, so placing the leaf there shuts the door,
    // and rotating it about y swings it on that edge. For the leaf to cover the body the hinge
    // must be at x = -size.x / 2 and y = 0.
    leaf.set_position(hinge);
    return fridge;
}

// ---- The kitchen table ----------------------------------------------------------------------------

std::unique_ptr<Node> make_kitchen_table() {
    Looks looks;
    auto table = std::make_unique<Node>("Table");
    const float top = KITCHEN_TABLE_TOP;
    const float hx = KITCHEN_TABLE_HALF.x;
    // The size has two components, and its y holds the half extent along z.
    const float hz = KITCHEN_TABLE_HALF.y;
    MeshParts wood(looks);
    wood.add("KitchenTableWood", make_slab({hx, hz, 0.05f, 6}, top - 0.032f, top, 0.01f));
    for (float sx : {-1.0f, 1.0f}) {
        wood.add("KitchenTableWood", box_between({sx * (hx - 0.07f) - 0.012f, top - 0.11f, -hz + 0.07f}, {sx * (hx - 0.07f) + 0.012f, top - 0.03f, hz - 0.07f}, 0.005f));
    }
    for (float sz : {-1.0f, 1.0f}) {
        wood.add("KitchenTableWood", box_between({-hx + 0.07f, top - 0.11f, sz * (hz - 0.07f) - 0.012f}, {hx - 0.07f, top - 0.03f, sz * (hz - 0.07f) + 0.012f}, 0.005f));
    }
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) wood.add("KitchenTableWood", tapered_leg(sx * (hx - 0.07f), sz * (hz - 0.07f), top - 0.03f, 0.028f, 0.018f));
    }
    wood.attach(*table, "Wood");
    // A jug of tulips and a bowl of apples, clear of the middle where the cats land.
    MeshParts things(looks);
    const glm::vec3 jug{0.3f, top, -0.16f};
    const std::array<ProfilePoint, 8> jug_shape = {{{-0.05f, 0.0f}, {-0.01f, 0.0f, true}, {0.0f, 0.04f}, {-0.006f, 0.1f}, {-0.02f, 0.14f}, {-0.016f, 0.17f, true}, {-0.022f, 0.17f}, {-0.03f, 0.12f}}};
    things.add("Glaze", make_lathe(disc(0.05f, 8), jug_shape), at(jug));
    for (int k = 0; k < 5; ++k) {
        // 1.26 is close to a fifth of a full turn (1.2566), so the five stems fan out evenly; the
        // sine of 3a varies their heights by up to 3 cm.
        const float a = static_cast<float>(k) * 1.26f;
        const glm::vec3 base = jug + glm::vec3(0.0f, 0.12f, 0.0f);
        const glm::vec3 bloom = base + glm::vec3(0.08f * std::cos(a), 0.2f + 0.03f * std::sin(a * 3.0f), 0.08f * std::sin(a));
        // Raising the midpoint by 2 cm bends the stem into an arch. It starts on the jug's axis at
        // 0.12, hidden below the rim at 0.17.
        const std::array<TubePoint, 3> stem = {{{base, 0.004f}, {glm::mix(base, bloom, 0.5f) + glm::vec3(0.0f, 0.02f, 0.0f), 0.0035f}, {bloom, 0.003f}}};
        things.add("Stem", make_tube(stem, 6));
        // The flower is 5 cm high with its centre 1.8 cm above the stem's end, so the stem reaches
        // 7 mm into it.
        things.add("Food", make_sphere(0.022f, 0.05f, 12, 6), at(bloom + glm::vec3(0.0f, 0.018f, 0.0f)), k % 2 == 0 ? rgb(232, 92, 96) : rgb(244, 180, 90));
    }
    const glm::vec3 bowl{-0.3f, top, -0.15f};
    // With a radius of 0.1, both ends at -0.1 meet the axis: the profile runs out under the bowl,
    // over the lip and back along the inside to a floor at 0.02.
    const std::array<ProfilePoint, 8> bowl_shape = {{{-0.1f, 0.0f}, {-0.05f, 0.0f, true}, {-0.045f, 0.012f}, {-0.01f, 0.03f}, {0.0f, 0.065f}, {-0.004f, 0.068f}, {-0.012f, 0.05f}, {-0.1f, 0.02f}}};
    things.add("Porcelain", make_lathe(disc(0.1f, 10), bowl_shape), at(bowl));
    // Three apples lie in a ring and the fourth sits 4 cm higher on top. The lower ones are 6.4 cm
    // high and centred at 0.055, so they end 3 mm above the bowl's floor.
    const std::array<glm::vec3, 4> apples = {{{-0.035f, 0.055f, 0.01f}, {0.04f, 0.055f, -0.02f}, {0.0f, 0.055f, 0.045f}, {0.005f, 0.095f, 0.0f}}};
    for (std::size_t k = 0; k < apples.size(); ++k) {
        things.add("Food", make_sphere(0.035f, 0.064f, 14, 7), at(bowl + apples[k]), k == 1 ? rgb(160, 196, 70) : rgb(204, 56, 50));
    }
    things.attach(*table, "Things");
    return table;
}

// ---- The kitchen chair ----------------------------------------------------------------------------

std::unique_ptr<Node> make_kitchen_chair() {
    Looks looks;
    auto chair = std::make_unique<Node>("KitchenChair");
    const float pad_top = KITCHEN_CHAIR_SEAT;
    const float half = KITCHEN_CHAIR_HALF;
    const float pad_h = 0.035f;
    // KITCHEN_CHAIR_SEAT is the height of the pad, not of the wood. The extra 4 mm lets the pad's
    // underside sink into the seat, so no gap shows below it.
    const float seat_top = pad_top - pad_h + 0.004f;
    MeshParts wood(looks);
    const float leg = half - 0.03f;
    for (float sx : {-1.0f, 1.0f}) {
        wood.add("KitchenChairWood", tapered_leg(sx * leg, leg, seat_top - 0.03f, 0.018f, 0.013f));
        // The back legs run on up into the back's posts.
        wood.add("KitchenChairWood", tapered_leg(sx * leg, -leg, seat_top - 0.03f, 0.018f, 0.014f));
        // Starts 1 cm below the back leg's upper end so the two overlap, then leans back by 2 cm
        // and finally 4.5 cm at a height of 0.9.
        const std::array<TubePoint, 3> upright = {{{{sx * leg, seat_top - 0.04f, -leg}, 0.017f}, {{sx * leg, seat_top + 0.2f, -leg - 0.02f}, 0.015f}, {{sx * leg * 0.95f, 0.9f, -leg - 0.045f}, 0.014f}}};
        wood.add("KitchenChairWood", make_tube(upright, 10));
        wood.add("KitchenChairWood", box_between({sx * leg - 0.009f, 0.16f, -leg}, {sx * leg + 0.009f, 0.18f, leg}, 0.005f));
    }
    wood.add("KitchenChairWood", box_between({-leg, 0.2f, -0.009f}, {leg, 0.22f, 0.009f}, 0.005f));
    wood.add("KitchenChairWood", make_slab({half, half - 0.005f, 0.04f, 5}, seat_top - 0.035f, seat_top, 0.008f));
    // The curved top rail and its spindles.
    std::vector<TubePoint> rail;
    for (int k = 0; k <= 10; ++k) {
        const float t = -1.0f + 2.0f * static_cast<float>(k) / 10.0f;
        // The factor 1 - t * t is 0 at the ends and 1 in the middle, so the rail meets the posts'
        // z at both sides while its centre rises 1.5 cm and comes 3 cm forward.
        rail.push_back({{t * leg, 0.88f + 0.015f * (1.0f - t * t), -leg - 0.045f + 0.03f * (1.0f - t * t)}, 0.02f});
    }
    wood.add("KitchenChairWood", make_tube(rail, 10, true, true, 0.55f, {0.0f, 0.0f, 1.0f}));
    for (int k = 1; k <= 4; ++k) {
        // Starting at 1 and stopping at 4 of 5 skips the ends, where the posts stand, and gives t
        // = -0.6, -0.2, 0.2 and 0.6. The upper ends use the rail's own curve in z, so a change to
        // its bow has to be made here too.
        const float t = -1.0f + 2.0f * static_cast<float>(k) / 5.0f;
        const std::array<TubePoint, 2> spindle = {{{{t * leg, seat_top - 0.004f, -leg + 0.005f}, 0.008f},
                                                  {{t * leg, 0.87f, -leg - 0.04f + 0.03f * (1.0f - t * t)}, 0.007f}}};
        wood.add("KitchenChairWood", make_tube(spindle, 8));
    }
    wood.attach(*chair, "Frame");
    // The seat pad, tied on at the back.
    MeshParts pad(looks);
    // The cushion takes full sizes rather than halves, which leaves 1.5 cm of wood at either side.
    // Its centre is half its height below pad_top, so its upper side comes out at the seat height.
    pad.add("ChairPad", make_cushion({2.0f * half - 0.03f, pad_h, 2.0f * half - 0.035f}, 0.4f, 0.3f, 0.2f, 24), at(0.0f, pad_top - pad_h * 0.5f, 0.005f));
    for (float sx : {-1.0f, 1.0f}) {
        // Each tie starts on the pad, passes out around the post's line at `leg` and hangs to 10
        // cm below the pad's top; `sx` mirrors the whole path.
        const std::array<TubePoint, 4> tie = {{{{sx * leg * 0.9f, pad_top - 0.01f, -leg + 0.01f}, 0.003f},
                                              {{sx * leg, pad_top - 0.015f, -leg - 0.01f}, 0.003f},
                                              {{sx * (leg + 0.025f), pad_top - 0.05f, -leg - 0.02f}, 0.003f},
                                              {{sx * (leg + 0.02f), pad_top - 0.1f, -leg - 0.01f}, 0.003f}}};
        pad.add("ChairPad", make_tube(tie, 5));
    }
    pad.attach(*chair, "Pad");
    return chair;
}

}  // namespace fellnest::props
