/*
 * Turns look names into shared materials and gathers shaped pieces into meshes. A fixed table
 * holds the values of each look; Looks::get copies an entry into a material once and returns that
 * same material afterwards. MeshParts::add merges geometry by look name, and mesh() later pairs
 * the merged geometry with the materials from the same Looks, which must therefore outlive the
 * MeshParts pointing at it. The remaining helpers build transforms and common pieces, mostly by
 * shaping geometry near the origin and then moving it into place through append_geometry.
 */
#include "content/props/prop_kit.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"

namespace fellnest::props {

namespace {

// Single bits, so a look can combine them: Glass uses BLEND | TWO_SIDED, which is 4 | 1 = 5.
// Looks::get tests the bits one by one and turns them into material settings.
enum Flags : unsigned {
    NONE = 0,
    TWO_SIDED = 1u << 0,   // thin leaves, lamp shades, cloth seen from inside
    TINTED = 1u << 1,      // vertex colours multiply the albedo (books, rug, leaves)
    BLEND = 1u << 2,       // see-through (glass, water)
    UNSHADED = 1u << 3,
};

// One look of the table. Colours are sRGB 0..1, as everywhere in the data.
struct LookDef {
    // The table fills these fields by position, so reordering them or inserting one in the middle
    // would shift values in the entries. The name is a view of a string literal and needs no
    // owner.
    std::string_view name;
    // Alpha carries the see-through amount for BLEND looks, such as 0.22 for Glass and 0.6 for
    // BowlWater.
    glm::vec4 albedo;
    float roughness;
    float rim = 0.0f;  // soft fabric and plush catch a little light on their silhouettes
    unsigned flags = NONE;
    // Black unless an entry names a glow, so the default energy of 1 below has nothing to multiply
    // for ordinary looks.
    glm::vec3 emission{0.0f};
    float emission_energy = 1.0f;
};

// Alpha defaults to opaque. Being constexpr, it lets the whole table be a compile-time constant.
constexpr glm::vec4 C(float r, float g, float b, float a = 1.0f) { return {r, g, b, a}; }
// The warm white of the flat's lamps; a shade glows with it while its lamp is lit.
constexpr glm::vec3 LAMP_GLOW{1.0f, 0.78f, 0.5f};

// clang-format off
constexpr std::array LOOKS = {
    // Woods: honey oak, walnut, teak and birch, all a little satin.
    LookDef{"BedWood",          C(0.74f, 0.55f, 0.37f), 0.55f},
    LookDef{"CounterWood",      C(0.58f, 0.40f, 0.26f), 0.5f},
    LookDef{"TableWood",        C(0.80f, 0.63f, 0.44f), 0.5f},
    LookDef{"SideboardWood",    C(0.64f, 0.44f, 0.29f), 0.5f},
    LookDef{"ShelfWood",        C(0.84f, 0.70f, 0.52f), 0.55f},
    LookDef{"DeskTopWood",      C(0.78f, 0.60f, 0.41f), 0.45f},
    LookDef{"KitchenTableWood", C(0.76f, 0.57f, 0.38f), 0.5f},
    LookDef{"KitchenChairWood", C(0.68f, 0.49f, 0.32f), 0.5f},
    LookDef{"DoorWood",         C(0.95f, 0.93f, 0.88f), 0.45f},
    LookDef{"LightWood",        C(0.86f, 0.73f, 0.56f), 0.6f},
    LookDef{"DarkWood",         C(0.36f, 0.25f, 0.18f), 0.5f},
    // Bed linen and blankets.
    LookDef{"Duvet",            C(0.93f, 0.89f, 0.82f), 1.0f, 0.3f},
    LookDef{"Throw",            C(0.86f, 0.62f, 0.30f), 1.0f, 0.45f},
    LookDef{"Pillowcase",       C(0.95f, 0.93f, 0.89f), 1.0f, 0.3f},
    LookDef{"AccentPillow",     C(0.56f, 0.66f, 0.55f), 1.0f, 0.4f},
    LookDef{"Sheet",            C(0.90f, 0.91f, 0.90f), 1.0f, 0.2f},
    LookDef{"Headboard",        C(0.64f, 0.70f, 0.62f), 1.0f, 0.3f},
    LookDef{"Mattress",         C(0.93f, 0.92f, 0.88f), 1.0f, 0.2f},
    // Plush for cats: deep and soft.
    LookDef{"BedPlush",         C(0.74f, 0.64f, 0.56f), 1.0f, 0.6f},
    LookDef{"BedCushion",       C(0.96f, 0.93f, 0.87f), 1.0f, 0.6f},
    LookDef{"TreePlush",        C(0.82f, 0.76f, 0.68f), 1.0f, 0.5f},
    LookDef{"Sisal",            C(0.80f, 0.68f, 0.47f), 1.0f, 0.2f},
    LookDef{"Pompom",           C(0.88f, 0.36f, 0.32f), 1.0f, 0.7f},
    LookDef{"Cord",             C(0.92f, 0.88f, 0.80f), 1.0f},
    // Upholstery.
    LookDef{"SofaFabric",       C(0.74f, 0.47f, 0.33f), 1.0f, 0.35f},
    LookDef{"SofaPillow",       C(0.95f, 0.88f, 0.72f), 1.0f, 0.4f},
    LookDef{"SofaPillowAccent", C(0.50f, 0.62f, 0.56f), 1.0f, 0.4f},
    LookDef{"ChairFabric",      C(0.36f, 0.42f, 0.50f), 1.0f, 0.3f},
    LookDef{"ChairPad",         C(0.80f, 0.42f, 0.35f), 1.0f, 0.35f},
    LookDef{"RugWool",          C(1.0f, 1.0f, 1.0f), 1.0f, 0.25f, TINTED},
    LookDef{"Denim",            C(0.30f, 0.40f, 0.58f), 1.0f, 0.25f},
    LookDef{"Suede",            C(0.66f, 0.47f, 0.33f), 1.0f, 0.3f},
    LookDef{"Towel",            C(0.62f, 0.78f, 0.76f), 1.0f, 0.5f},
    LookDef{"Stitching",        C(0.86f, 0.60f, 0.28f), 1.0f},
    LookDef{"ShoeSole",         C(0.80f, 0.62f, 0.40f), 0.8f},
    LookDef{"ShoeLining",       C(0.30f, 0.22f, 0.17f), 1.0f},
    // Metals and plastics (no metal in our shading: a smooth, pale surface reads as one).
    LookDef{"Brass",            C(0.86f, 0.69f, 0.38f), 0.25f},
    LookDef{"Chrome",           C(0.82f, 0.84f, 0.86f), 0.12f},
    LookDef{"BlackMetal",       C(0.16f, 0.16f, 0.17f), 0.4f},
    LookDef{"DarkPlastic",      C(0.14f, 0.14f, 0.15f), 0.45f},
    LookDef{"WhitePlastic",     C(0.94f, 0.94f, 0.92f), 0.35f},
    LookDef{"LitterPlastic",    C(0.60f, 0.76f, 0.84f), 0.4f},
    LookDef{"Litter",           C(0.84f, 0.79f, 0.70f), 1.0f},
    LookDef{"DustpanGreen",     C(0.38f, 0.64f, 0.42f), 0.45f},
    LookDef{"Bristle",          C(0.30f, 0.26f, 0.22f), 1.0f},
    LookDef{"Rubber",           C(0.20f, 0.20f, 0.21f), 0.8f},
    // Paper and card.
    LookDef{"Cardboard",        C(0.76f, 0.59f, 0.40f), 0.95f, 0.0f, TINTED},
    LookDef{"Tape",             C(0.84f, 0.72f, 0.52f), 0.35f},
    LookDef{"Paper",            C(0.97f, 0.97f, 0.95f), 1.0f, 0.0f, TWO_SIDED},
    LookDef{"Books",            C(1.0f, 1.0f, 1.0f), 0.8f, 0.0f, TINTED},
    LookDef{"Pages",            C(0.95f, 0.92f, 0.84f), 1.0f},
    // Ceramics and glass.
    LookDef{"Ceramic_bowl_wet",  C(0.91f, 0.56f, 0.47f), 0.25f},
    LookDef{"Ceramic_bowl_dry",  C(0.56f, 0.71f, 0.82f), 0.25f},
    LookDef{"Ceramic_bowl_water", C(0.95f, 0.93f, 0.87f), 0.25f},
    LookDef{"Silicone",         C(0.58f, 0.75f, 0.64f), 0.7f},
    LookDef{"BowlWater",        C(0.62f, 0.80f, 0.94f, 0.6f), 0.05f, 0.0f, BLEND},
    LookDef{"Terracotta",       C(0.78f, 0.44f, 0.29f), 0.9f},
    LookDef{"Soil",             C(0.27f, 0.19f, 0.14f), 1.0f},
    LookDef{"Pebbles",          C(0.85f, 0.83f, 0.78f), 0.8f},
    LookDef{"Leaf",             C(1.0f, 1.0f, 1.0f), 0.75f, 0.15f, TWO_SIDED | TINTED},
    LookDef{"Stem",             C(0.36f, 0.46f, 0.26f), 0.8f},
    LookDef{"Bark",             C(0.47f, 0.38f, 0.30f), 0.9f},
    LookDef{"Porcelain",        C(0.97f, 0.97f, 0.95f), 0.18f},
    LookDef{"Glaze",            C(0.40f, 0.58f, 0.62f), 0.2f},
    LookDef{"Mug",              C(0.93f, 0.80f, 0.50f), 0.3f},
    LookDef{"Glass",            C(0.86f, 0.94f, 0.96f, 0.22f), 0.05f, 0.0f, BLEND | TWO_SIDED},
    LookDef{"Mirror",           C(0.78f, 0.84f, 0.88f), 0.05f},
    // Kitchen and bathroom fixtures.
    LookDef{"FridgeWhite",      C(0.95f, 0.93f, 0.87f), 0.3f},
    LookDef{"FridgeInside",     C(0.92f, 0.96f, 0.98f), 0.4f},
    LookDef{"KitchenCabinet",   C(0.60f, 0.70f, 0.60f), 0.5f},
    LookDef{"Worktop",          C(0.72f, 0.53f, 0.35f), 0.45f},
    LookDef{"HobGlass",         C(0.10f, 0.10f, 0.11f), 0.1f},
    LookDef{"HobRing",          C(0.30f, 0.30f, 0.32f), 0.3f},
    LookDef{"WasherWhite",      C(0.95f, 0.95f, 0.94f), 0.3f},
    LookDef{"Food",             C(1.0f, 1.0f, 1.0f), 0.6f, 0.0f, TINTED},
    LookDef{"RubberDuck",       C(0.98f, 0.80f, 0.20f), 0.35f},
    LookDef{"DuckBeak",         C(0.95f, 0.50f, 0.18f), 0.4f},
    // Screens.
    LookDef{"LaptopShell",      C(0.76f, 0.77f, 0.79f), 0.3f},
    LookDef{"Keys",             C(0.22f, 0.22f, 0.24f), 0.6f},
    LookDef{"LaptopScreen",     C(0.10f, 0.12f, 0.16f), 0.1f, 0.0f, NONE, {0.38f, 0.50f, 0.66f}, 0.6f},
    LookDef{"Screen",           C(0.12f, 0.13f, 0.15f), 0.2f},
    // Lamps: every shade's name begins with "LampShade", which the day cycle dims with its lamp.
    LookDef{"LampShadeBed",     C(0.97f, 0.91f, 0.79f), 1.0f, 0.0f, TWO_SIDED, LAMP_GLOW, 1.3f},
    LookDef{"LampShadeDesk",    C(0.93f, 0.89f, 0.80f), 0.6f, 0.0f, TWO_SIDED, LAMP_GLOW, 1.1f},
    LookDef{"LampShadeFloor",   C(0.97f, 0.92f, 0.82f), 1.0f, 0.0f, TWO_SIDED, LAMP_GLOW, 1.3f},
    LookDef{"LampShadeKitchen", C(0.96f, 0.88f, 0.72f), 0.8f, 0.0f, TWO_SIDED, LAMP_GLOW, 1.2f},
    LookDef{"LampShadeBath",    C(0.98f, 0.97f, 0.94f), 0.3f, 0.0f, TWO_SIDED, LAMP_GLOW, 1.4f},
    // The bedroom's paper lantern glows whenever the room lamp is on, which is most of the time.
    LookDef{"PaperLantern",     C(0.98f, 0.95f, 0.88f), 1.0f, 0.0f, TWO_SIDED, LAMP_GLOW, 0.8f},
    LookDef{"Bulb",             C(1.0f, 0.95f, 0.85f), 0.2f, 0.0f, NONE, LAMP_GLOW, 2.0f},
    // The wall clock.
    LookDef{"ClockFace",        C(0.97f, 0.95f, 0.90f), 0.6f},
    LookDef{"ClockHands",       C(0.18f, 0.16f, 0.15f), 0.4f},
    LookDef{"ClockSecond",      C(0.80f, 0.30f, 0.25f), 0.4f},
    LookDef{"Blush",            C(0.93f, 0.66f, 0.62f), 0.8f},
};
// clang-format on

const LookDef* find_look(std::string_view name) {
    // A plain scan in table order: if two entries shared a name, the first would win and the
    // second would never be reached.
    for (const LookDef& d : LOOKS) {
        if (d.name == name) return &d;
    }
    // Null means the name is unknown, and callers must test for it. Any other result points into
    // the static table and stays valid for the whole run.
    return nullptr;
}

}  // namespace

// Asks the table without making a material and without throwing, unlike Looks::get.
bool is_known_look(std::string_view name) { return find_look(name) != nullptr; }

// The map compares with std::less<>, so a string_view can be looked up without first building a
// std::string. The cache belongs to this Looks object: two Looks asked for the same name hand out
// separate materials, and recolouring one leaves the other alone.
std::shared_ptr<StandardMaterial> Looks::get(std::string_view name) {
    if (auto it = _made.find(name); it != _made.end()) return it->second;
    const LookDef* d = find_look(name);
    // Thrown before anything is stored, so a failed request leaves the cache as it was.
    if (d == nullptr) throw std::invalid_argument("no look named " + std::string(name));
    auto m = std::make_shared<StandardMaterial>(std::string(name));
    m->albedo = d->albedo;
    m->roughness = d->roughness;
    m->rim = d->rim;
    // The same for every look; the table varies only the rim's strength.
    m->rim_tint = 0.6f;
    m->emission = d->emission;
    m->emission_energy = d->emission_energy;
    m->double_sided = (d->flags & TWO_SIDED) != 0;
    m->vertex_color_as_albedo = (d->flags & TINTED) != 0;
    m->unshaded = (d->flags & UNSHADED) != 0;
    // Other looks keep the material's own default transparency.
    if ((d->flags & BLEND) != 0) m->transparency = Transparency::AlphaBlend;
    _made.emplace(std::string(name), m);
    return m;
}

// Finds the geometry already gathered for this look, or starts one, and appends the piece to it.
// Looks are compared by exact name, so two pieces with the same look end up in one surface even
// when other looks were added between them. A tint shows only on looks flagged TINTED, since the
// others leave vertex_color_as_albedo off. Returns itself so that calls can be chained.
MeshParts& MeshParts::add(std::string_view look, const Geometry& piece, const glm::mat4& transform,
                          std::optional<glm::vec4> tint) {
    auto it = std::find_if(_parts.begin(), _parts.end(), [&](const auto& p) { return p.first == look; });
    if (it == _parts.end()) {
        (void)_looks->get(look);  // an unknown look fails here, where the piece is named
        _parts.emplace_back(std::string(look), Geometry{});
        // emplace_back may have moved the vector's storage, which invalidates the old iterator, so
        // it is taken afresh.
        it = _parts.end() - 1;
    }
    append_geometry(it->second, piece, transform, tint);
    return *this;
}

// Builds a new mesh on each call and leaves the gathered pieces untouched, so more can be added
// and mesh() called again. Meshes from separate calls share their materials through the Looks.
// With no pieces gathered, the result has no surfaces.
std::shared_ptr<Mesh> MeshParts::mesh() const {
    auto mesh = std::make_shared<Mesh>();
    for (const auto& [look, geometry] : _parts) {
        // A refused surface stops the build with an exception, so a caller never receives a mesh
        // with a look left out.
        if (!mesh->add_surface(geometry, _looks->get(look))) {
            throw std::logic_error("the pieces of look " + look + " do not fit together");
        }
    }
    return mesh;
}

MeshInstance& MeshParts::attach(Node& parent, std::string_view name) const {
    return parent.add<MeshInstance>(name, mesh());
}

// These matrices act on column vectors, so in a product the rightmost one applies first. at(1, 0,
// 0) * turn_y(90 degrees in radians) takes the point (1, 0, 0) to (0, 0, -1) and then to (1, 0,
// -1); with the factors swapped it ends at (0, 0, -2).
glm::mat4 at(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }
glm::mat4 at(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
// Positive angles follow the right-hand rule: turn_x carries +y towards +z, turn_y carries +z
// towards +x, and turn_z carries +x towards +y.
glm::mat4 turn_x(float radians) { return glm::rotate(glm::mat4(1.0f), radians, {1.0f, 0.0f, 0.0f}); }
glm::mat4 turn_y(float radians) { return glm::rotate(glm::mat4(1.0f), radians, {0.0f, 1.0f, 0.0f}); }
glm::mat4 turn_z(float radians) { return glm::rotate(glm::mat4(1.0f), radians, {0.0f, 0.0f, 1.0f}); }
glm::mat4 scaled(const glm::vec3& s) { return glm::scale(glm::mat4(1.0f), s); }

// The corners may be given in either order on any axis, because the size uses abs and the midpoint
// is the same both ways. From (0, 0, 0) to (0.4, 0.1, 0.2) the box has that size and is centred at
// (0.2, 0.05, 0.1).
Geometry box_between(const glm::vec3& lo, const glm::vec3& hi, float radius, int segments) {
    Geometry box = make_rounded_box(glm::abs(hi - lo), radius, segments);
    Geometry out;
    append_geometry(out, box, at((lo + hi) * 0.5f));
    return out;
}

// The cylinder is centred on its own height, so it is lifted to the midpoint: bottom 0.1 and top
// 0.5 give height 0.4 centred at y = 0.3. Unlike box_between, nothing corrects swapped ends, so
// top must lie above bottom.
Geometry post(float x, float z, float bottom, float top, float r_bottom, float r_top, int sides) {
    // make_cylinder takes the top radius first, the reverse of this function's own order.
    Geometry cyl = make_cylinder(r_top, r_bottom, top - bottom, sides);
    Geometry out;
    append_geometry(out, cyl, at(x, (bottom + top) * 0.5f, z));
    return out;
}

Geometry tapered_leg(float x, float z, float height, float r_top, float r_bottom) {
    // A lathe from the rounded foot up the taper to a small chamfer under the frame.
    const RoundRect round{r_top, r_top, r_top, 4};
    // The foot is never taller than r_bottom, which keeps the second profile point at a radius of
    // at least 0.4 * r_bottom and so off the axis. The other limit stops the foot from taking more
    // than a fifth of a short leg.
    const float foot = std::min(r_bottom, height * 0.2f);
    // Points are an offset from the r_top outline and a height, so the real radius is r_top plus
    // the first number. With r_top 0.02, r_bottom 0.012 and height 0.4, foot is 0.012 and the
    // radii run 0, 0.0048, 0.012, 0.012, 0.02, 0.016 at heights 0, 0, 0.0072, 0.012, 0.396, 0.4.
    // The chamfer is a fixed 0.004, so r_top and height must be clearly larger than that.
    const std::array<ProfilePoint, 6> profile = {{
        {-r_top, 0.0f},
        {r_bottom - r_top - foot * 0.6f, 0.0f},
        {r_bottom - r_top, foot * 0.6f},
        {r_bottom - r_top, foot},
        {0.0f, height - 0.004f},
        {-0.004f, height},
    }};
    LatheOptions options;
    // The profile starts on the axis and closes the foot by itself, but it ends at radius r_top -
    // 0.004, so the top needs a cap.
    options.cap_end = 1;
    Geometry leg = make_lathe(round, profile, options);
    Geometry out;
    // The profile already starts at y = 0, so the leg stands on the floor plane and only moves
    // sideways.
    append_geometry(out, leg, at(x, 0.0f, z));
    return out;
}

// Half extents equal to the corner radius leave no straight sides, so the four rounded corners
// meet as a circle.
RoundRect disc(float radius, int corner_segments) { return {radius, radius, radius, corner_segments}; }

// Sums how far the normals lean away from the centre and acts on the sign alone, flipping all of
// them or none. Vertices far from the centre weigh more, and a few inward normals in a hollow are
// outvoted. For a sphere of radius 0.1 with 200 inward unit normals the sum is -20, so it is
// flipped. There must be a normal for every position.
void point_away_from(Geometry& g, const glm::vec3& centre) {
    float outward = 0.0f;
    for (std::size_t k = 0; k < g.positions.size(); ++k) outward += glm::dot(g.normals[k], g.positions[k] - centre);
    // An empty geometry sums to zero and also leaves here unchanged.
    if (outward >= 0.0f) return;
    for (glm::vec3& n : g.normals) n = -n;
    // The triangles must follow the flipped normals, or their winding would still face inwards and
    // disagree with the shading.
    orient_to_normals(g);
}

// Lets fn run its grid in either direction, since the result is turned outwards afterwards. The
// centre should lie well inside the shape, because the test measures from it.
Geometry closed_surface(int nu, int nv, const SurfaceFn& fn, const glm::vec3& centre, const ColorFn& color) {
    Geometry g = make_param_surface(nu, nv, fn, false, true, color);
    point_away_from(g, centre);
    return g;
}

// Alpha is fixed at 1 and nothing is clamped, so channels outside 0..255 give values outside 0..1.
// rgb(255, 128, 0) becomes about (1, 0.502, 0, 1).
glm::vec4 rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

}  // namespace fellnest::props
