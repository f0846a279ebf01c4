/*
 * Turns a mesh entry of the layout into a Mesh built from procedural shapes. mesh_for() brings
 * both ways of writing an entry, a list of pieces or one shape on the entry itself, into one
 * array, and uses its JSON text as a cache key. On a miss, _build() makes each piece's geometry,
 * places it, gathers it into a group per material and adds each group to the mesh as a surface.
 * Faulty pieces are reported and skipped, so the rest of the mesh still appears.
 */
#include "engine/layout/layout_mesh.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/io/json.h"
#include "engine/layout/layout.h"
#include "engine/render/mesh_builder.h"

namespace fellnest::layout_detail {
namespace {

// Kept apart from PIECE_KEYS because mesh_for() copies exactly these keys from an entry that is
// its own piece. A piece inside "pieces" may use both lists.
constexpr std::array<std::string_view, 12> SHAPE_KEYS = {
    "shape", "size", "radius", "height", "top_radius", "bottom_radius", "segments", "rings", "subdivisions",
    "cap_top", "cap_bottom", "color"};
constexpr std::array<std::string_view, 5> PIECE_KEYS = {"material", "position", "rotation_deg", "scale", "comment"};

constexpr float MAX_SIZE = 1.0e4f;  // metres; a shape larger than a town is a typo

float length(const Fields& f, std::string_view key, float fallback) { return f.real(key, fallback, -MAX_SIZE, MAX_SIZE); }

glm::vec3 size3(const Fields& f, glm::vec3 fallback) {
    glm::vec3 s = fallback;
    // Each component is clamped by itself: a size of (20000, 1, 1) becomes (10000, 1, 1), not a
    // smaller box of the same proportions.
    if (f.vec3("size", s)) s = glm::clamp(s, glm::vec3(-MAX_SIZE), glm::vec3(MAX_SIZE));
    return s;
}

glm::vec2 size2(const Fields& f, glm::vec2 fallback) {
    glm::vec2 s = fallback;
    if (f.vec2("size", s)) s = glm::clamp(s, glm::vec2(-MAX_SIZE), glm::vec2(MAX_SIZE));
    return s;
}

// At least 1, unlike a plane's "subdivisions", which may be 0.
int count(const Fields& f, std::string_view key, int fallback) { return f.integer(key, fallback, 1, MAX_LAYOUT_SEGMENTS); }

// The piece's shape at the origin, or nothing (reported) for an unknown or missing shape.
std::optional<Geometry> make_shape(const Fields& f) {
    if (!f.has("shape")) {
        f.error("Teil ohne \"shape\"; übergangen");
        return std::nullopt;
    }
    // The position in this list is the case number below, so names and cases must stay in step:
    // "quad" is 3. The fallback -1 lands in the default branch.
    const int shape = f.choice("shape", {"box", "rounded_box", "plane", "quad", "cylinder", "sphere", "capsule", "cone"}, -1);
    switch (shape) {
    case 0:
        return make_box(size3(f, glm::vec3(1.0f)));
    case 1:
        return make_rounded_box(size3(f, glm::vec3(1.0f)), length(f, "radius", 0.05f), count(f, "segments", 4));
    case 2: {
        glm::ivec2 sub(0);
        f.ivec2("subdivisions", sub, 0, MAX_LAYOUT_SEGMENTS);
        return make_plane(size2(f, glm::vec2(1.0f)), sub);
    }
    case 3:
        return make_quad(size2(f, glm::vec2(1.0f)));
    case 4: {
        // "radius" serves as the fallback for both ends: a radius of 0.4 with a "top_radius" of
        // 0.2 gives 0.2 at the top and 0.4 at the bottom.
        const float r = length(f, "radius", 0.5f);
        return make_cylinder(length(f, "top_radius", r), length(f, "bottom_radius", r), length(f, "height", 1.0f),
                             count(f, "segments", 32), f.flag("cap_top", true), f.flag("cap_bottom", true));
    }
    case 5: {
        const float r = length(f, "radius", 0.5f);
        // Without a "height" the sphere is as high as it is wide: radius 0.3 gives height 0.6.
        return make_sphere(r, length(f, "height", 2.0f * r), count(f, "segments", 32), count(f, "rings", 16));
    }
    case 6: {
        const float r = length(f, "radius", 0.25f);
        return make_capsule(r, length(f, "height", 1.0f), count(f, "segments", 32), count(f, "rings", 8));
    }
    case 7:
        return make_cone(length(f, "radius", 0.5f), length(f, "height", 1.0f), count(f, "segments", 32));
    default:
        return std::nullopt;  // choice() has reported it
    }
}

glm::mat4 piece_transform(const Fields& f) {
    glm::vec3 position(0.0f), scale(1.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    f.vec3("position", position);
    f.rotation_deg("rotation_deg", rotation);
    f.scale("scale", scale);
    // Read from right to left: scale, then turn, then move. With scale 2, a quarter turn about z
    // and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5, 2,
    // 0). Another order would scale or turn the position as well.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace

std::span<const std::string_view> shape_keys() { return SHAPE_KEYS; }

std::shared_ptr<Mesh> PieceMeshes::mesh_for(const Fields& fields) {
    const std::string default_material = fields.text("material");
    const bool merge = fields.flag("merge", true);
    // Declared out here because `pieces` may point at it until the function returns.
    Value::Array inline_piece;
    const Value::Array* pieces = nullptr;
    if (const Value* p = fields.find("pieces")) {
        if (p->is_array()) pieces = &p->as_array();
        else fields.error("\"pieces\" ist keine Liste; das Mesh bleibt leer");
        if (fields.has("shape")) fields.warning("\"shape\" neben \"pieces\" übergangen");
    } else if (fields.has("shape")) {
        // The entry is its own single piece; its position and turn belong to the node.
        Value piece = Value::object();
        // The entry's "material" is not among these keys; it reaches the piece as the default
        // material instead.
        for (std::string_view key : SHAPE_KEYS) {
            if (const Value* v = fields.find(key)) piece[key] = *v;
        }
        inline_piece.push_back(std::move(piece));
        pieces = &inline_piece;
    } else {
        fields.error("Mesh ohne \"pieces\" und ohne \"shape\"; es bleibt leer");
    }
    if (pieces == nullptr || pieces->empty()) return nullptr;

    // Entries that list the same pieces get the same mesh; the key is the pieces as written.
    std::string key = to_json(Value(*pieces));
    // The default material and the merge flag change the result for the same pieces, so they
    // belong to the key too.
    key += '\n';
    key += default_material;
    key += merge ? "\n1" : "\n0";
    // A stored null also counts as found, so a list whose pieces were all skipped is neither built
    // nor reported again.
    if (auto it = _cache.find(key); it != _cache.end()) return it->second;
    auto mesh = _build(*pieces, default_material, merge, fields.where());
    _cache.emplace(std::move(key), mesh);
    return mesh;
}

std::shared_ptr<Mesh> PieceMeshes::_build(const Value::Array& pieces, const std::string& default_material, bool merge,
                                          std::string_view where) {
    struct Group {
        std::shared_ptr<StandardMaterial> material;
        Geometry geometry;
    };
    std::vector<Group> groups;
    // Counts the vertices of all groups together, since the limit applies to the whole mesh and
    // not to one surface.
    std::size_t vertices = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Pieces are numbered from 1 in messages, and skipped ones keep their number.
        const std::string piece_where = std::string(where) + ", Teil " + std::to_string(i + 1);
        if (!pieces[i].is_object()) {
            _report.error(piece_where, "ist kein Objekt; übergangen");
            continue;
        }
        const Value::Object& piece = pieces[i].as_object();
        _report.check_keys(piece, {SHAPE_KEYS, PIECE_KEYS}, piece_where);
        const Fields f(_report, piece_where, piece);
        std::optional<Geometry> shape = make_shape(f);
        if (!shape) continue;
        if (vertices + shape->vertex_count() > MAX_LAYOUT_MESH_VERTICES) {
            _report.error(piece_where, "das Mesh hätte mehr als " + std::to_string(MAX_LAYOUT_MESH_VERTICES) +
                                           " Ecken; dieses und weitere Teile übergangen");
            // Stops instead of skipping, so a smaller piece further on is not tried even if it
            // would fit.
            break;
        }
        vertices += shape->vertex_count();

        const std::string material_name = f.text("material", default_material);
        // With no name on the piece or the entry the material stays null; such pieces form a group
        // of their own.
        std::shared_ptr<StandardMaterial> material =
            material_name.empty() ? nullptr : material_named(_materials, material_name, _report, piece_where);
        std::optional<glm::vec4> tint;
        glm::vec4 c;
        if (f.color("color", c)) {
            tint = c;
            // A tint shows only through a material that multiplies vertex colours in.
            if (material && !material->vertex_color_as_albedo && !_tint_hinted.contains(material_name)) {
                _tint_hinted.insert(material_name);
                _report.warning(piece_where, "Farbe des Teils bleibt unsichtbar: Material \"" + material_name +
                                                 "\" hat kein \"vertex_colors\": true");
            }
        }

        Group* group = nullptr;
        if (merge) {
            for (Group& g : groups) {
                // Comparing pointers is enough because material_named() hands out one shared
                // object per name. A new group is made only when none matches, so at most one
                // fits.
                if (g.material == material) group = &g;
            }
        }
        // Growing `groups` may move its elements, so this pointer holds for the current piece only
        // and is found anew for the next.
        if (group == nullptr) group = &groups.emplace_back(Group{material, {}});
        // The tint is written here rather than handed to append_geometry, which drops the
        // colours of the first piece of an empty surface.
        Geometry& g = group->geometry;
        const std::size_t before = g.vertex_count();
        append_geometry(g, *shape, piece_transform(f));
        if (tint) {
            // White leaves a multiplied colour unchanged, so earlier vertices without colours keep
            // their look. If 24 vertices were there and the piece adds 8, the list grows to 32 and
            // entries 24 to 31 take the tint.
            g.colors.resize(g.vertex_count(), glm::vec4(1.0f));
            std::fill(g.colors.begin() + std::ptrdiff_t(before), g.colors.end(), *tint);
        }
    }
    // Happens when every piece was skipped; the caller then gets null rather than a mesh without
    // surfaces.
    if (groups.empty()) return nullptr;
    auto mesh = std::make_shared<Mesh>();
    for (Group& g : groups) {
        if (!mesh->add_surface(std::move(g.geometry), g.material)) _report.error(where, "ein Teil passt nicht zusammen; übergangen");
    }
    return mesh;
}

}  // namespace fellnest::layout_detail
