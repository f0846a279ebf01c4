/*
 * Puts stored furniture entries onto the nodes of the home scene and measures how much floor a
 * piece takes up. `apply_all` finds the node for a known id and hands it to `apply`, which sets
 * the pose, then the colours through `recolor`, then the bowls' text through `set_name_tag`.
 * Measuring takes two steps: `local_footprint` gives a box in the piece's own frame, and
 * `world_rect` carries that box through a transform the caller chooses, so a pose can be measured
 * without moving the node. Nothing is kept here between calls; the results live in the nodes.
 */
#include "game/home/furniture_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "engine/render/label_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/mesh_walk.h"

namespace fellnest::FurnitureCatalog {

namespace {

// Small rounding in a chain of transforms must not push a part lying exactly at the limit out.
constexpr float FOOTPRINT_TOLERANCE = 1e-4f;

// -1 marks a character that is no hex digit, so callers test the sign: 'c' gives 12, 'G' gives -1.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The name tag a bowl already carries; a model part that happens to be called "NameTag" is no
// label and is left alone.
Label3D* find_name_tag(Node& bowl) {
    for (const auto& child : bowl.children()) {
        auto* label = dynamic_cast<Label3D*>(child.get());
        // A prefix match: a label called "NameTag2" would count too, and the first match in child
        // order wins.
        if (label != nullptr && label->name().starts_with(NAME_TAG_NODE)) return label;
    }
    return nullptr;
}

Label3D& make_name_tag(Node& bowl) {
    // The label becomes a child of the bowl, which is how `find_name_tag` meets it on the next
    // call.
    auto& tag = bowl.add<Label3D>(NAME_TAG_NODE);
    tag.pixel_size = 0.00048f;
    tag.font_size = 72;
    tag.outline_size = 0;
    tag.modulate = {0.25f, 0.38f, 0.33f, 1.0f};
    tag.shaded = true;
    tag.double_sided = true;
    tag.billboard = false;
    tag.set_position({NAME_TAG_OFFSET[0], NAME_TAG_OFFSET[1], NAME_TAG_OFFSET[2]});
    // Text stands in its x-y plane; a quarter turn back about x lays it on the bowl's rim.
    tag.set_rotation(glm::angleAxis(-std::numbers::pi_v<float> / 2.0f, glm::vec3(1.0f, 0.0f, 0.0f)));
    return tag;
}

}  // namespace

bool parse_hex_color(std::string_view hex, glm::vec3& out) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    // The length is checked before indexing. One '#' at most is dropped, so "##c7453" passes here
    // with six characters but fails on its remaining '#'.
    if (hex.size() != 6) return false;
    glm::vec3 c;
    for (int i = 0; i < 3; ++i) {
        const int hi = hex_digit(hex[2 * i]);
        const int lo = hex_digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Two digits make a channel: "c7" is 12 * 16 + 7 = 199, and 199 / 255 is about 0.78.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written once all six digits have been read, so a text that breaks off halfway leaves no
    // mixed colour behind.
    out = c;
    return true;
}

void apply_all(Node& home, const Value::Object& furniture) {
    for (const auto& [id, entry] : furniture) {
        if (find_item(id) == nullptr) continue;
        Node* node = home.get_node(node_path(id));
        if (node != nullptr) apply(*node, id, entry);
    }
}

void apply(Node& node, std::string_view item_id, const Value& entry) {
    apply(node, item_id, FurnitureEntry::from_dict(entry));
}

void apply(Node& node, std::string_view item_id, const FurnitureEntry& entry) {
    const FurnitureItem* item = find_item(item_id);
    if (entry.has_position()) {
        const bool small = item != nullptr && item->small;
        const float y = small && entry.y ? static_cast<float>(*entry.y) : node.position().y;
        // Reading `entry.x` and `entry.z` without a test relies on `has_position()` above.
        node.set_position({static_cast<float>(*entry.x), y, static_cast<float>(*entry.z)});
        const glm::vec3 e = node.euler();
        // `set_euler` takes the yaw first, so `e.y` and `e.z` are the tilt angles, handed back
        // unchanged. The stored turn is in degrees: 90 becomes about 1.571.
        node.set_euler(glm::radians(static_cast<float>(entry.rot)), e.y, e.z);
    }
    for (const auto& [material, hex] : entry.colors) recolor(node, material, hex);
    // Runs for an empty text as well, which hides a tag left by an earlier entry.
    if (item != nullptr && item->name_tag) set_name_tag(node, entry.name_tag);
}

void recolor(Node& node, std::string_view material, std::string_view hex) {
    glm::vec3 rgb;
    const bool parsed = parse_hex_color(hex, rgb);
    for_each_mesh_instance(node, Walk::All, [&](MeshInstance& mi) {
        for (std::size_t i = 0; i < mi.surface_count(); ++i) {
            // Matching goes by the mesh's own material rather than the override, so a piece can be
            // recoloured again and again and still be found by the same name.
            const std::shared_ptr<Material>& own = mi.mesh()->surface_material(i);
            if (!own || own->name != material) continue;
            // Comes before the check for the standard material, so the reset reaches other kinds
            // too.
            if (hex.empty()) {
                mi.set_surface_override_material(i, nullptr);
                continue;
            }
            // Only the standard material has a base colour; other kinds stay as they are.
            if (dynamic_cast<const StandardMaterial*>(own.get()) == nullptr) continue;
            std::shared_ptr<Material> copy = own->duplicate();
            // The cast relies on `duplicate` returning the same kind as the original, which was
            // checked just above.
            auto& standard = static_cast<StandardMaterial&>(*copy);
            if (parsed) standard.albedo = glm::vec4(rgb, standard.albedo.a);
            mi.set_surface_override_material(i, std::move(copy));
        }
    });
}

void set_name_tag(Node& bowls, std::string_view text) {
    for (const char* bowl_name : {"Wet", "Dry"}) {
        Node* bowl = bowls.get_node(bowl_name);
        if (bowl == nullptr) continue;
        Label3D* tag = find_name_tag(*bowl);
        if (tag == nullptr) {
            if (text.empty()) continue;  // nothing to show, nothing to make
            tag = &make_name_tag(*bowl);
        }
        tag->text = std::string(text);
        // An empty text keeps the label as a hidden child, ready for the next name.
        tag->set_visible(!text.empty());
    }
}

Aabb local_footprint(const Node& node) {
    Aabb footprint;
    for_each_mesh_instance(node, Walk::Visible, [&](const MeshInstance& mi) {
        const Aabb own = mi.aabb();
        if (own.empty()) return;
        // Relative to `node`, so where the piece itself stands in the room does not matter.
        const Aabb in_piece = own.transformed(transform_to(mi, &node));
        // A mesh counts whole or not at all, judged by its lowest point: one reaching from 0.1 to
        // 1.8 joins in full, one starting at 0.7 is left out, and one that rounding lifts to
        // 0.25005 still joins.
        if (in_piece.min.y <= FOOTPRINT_MAX_BOTTOM + FOOTPRINT_TOLERANCE) footprint.merge(in_piece);
    });
    return footprint;
}

// The result is aligned to the axes, so a turn can enlarge it: a 2 by 1 footprint turned by 45
// degrees needs about 2.12 by 2.12.
FloorRect world_rect(const Aabb& footprint, const glm::mat4& transform) {
    FloorRect rect;
    if (footprint.empty()) return rect;
    for (int i = 0; i < 4; ++i) {
        // The bottom corners: minimum y, every combination of x and z.
        const glm::vec3 corner{(i & 1) ? footprint.max.x : footprint.min.x, footprint.min.y,
                               (i & 2) ? footprint.max.z : footprint.min.z};
        const glm::vec4 p = transform * glm::vec4(corner, 1.0f);
        const glm::vec2 xz{p.x, p.z};
        if (i == 0) {
            // The first corner replaces the inverted default. Merging into that default would go
            // wrong: with corners near x = 5, the low edge would stay at 1.
            rect.min = rect.max = xz;
        } else {
            rect.min = glm::min(rect.min, xz);
            rect.max = glm::max(rect.max, xz);
        }
    }
    return rect;
}

}  // namespace fellnest::FurnitureCatalog
