// Scene layouts: a JSON description of a node subtree (names, transforms, procedural meshes and
// .glb props, shared materials, lights, camera, environment, labels, sprites) and the loader
// that builds it. The game binds its own node classes to entries by name (LayoutClasses), so a
// layout can say "this node is Main" without the engine knowing what Main is.
//
// The document (docs/scene_layout.md has the full list of fields):
//
//   { "version": 1,
//     "materials": { "Oak": {"albedo": "a0764a", "roughness": 0.7}, ... },
//     "templates": { "Chair": { node entry }, ... },
//     "nodes": { node entry }            // the root; a list instead gives the children of a
//   }                                    // plain root named "Scene"
//
//   node entry:
//     "name"          sibling-unique name (a clash is renamed by the node and warned about)
//     "type"          "node" (default), "mesh", "glb", "camera", "sun", "omni", "environment",
//                     "label", "sprite"
//     "class"         a name registered in LayoutClasses; its factory makes the node
//     "settings"      anything: the class's own fields, read by its factory
//     "instance"      a template's name: the template's fields with this entry's on top,
//                     marks merged, the template's children first
//     "position"      [x, y, z] metres, in the parent's coordinates
//     "rotation_deg"  [yaw, pitch, roll] degrees as Node::set_euler takes them (yaw about +Y,
//                     then pitch about the turned X, then roll); a single number is a yaw
//     "look_at"       [x, y, z] in the parent's coordinates: turns -Z towards it (after
//                     rotation_deg, which it replaces)
//     "scale"         a number or [x, y, z]
//     "visible"       boolean
//     "marks"         {"name": value, ...} (null for a mark without a value) or ["name", ...]
//     "children"      [node entry, ...]
//     "comment"       ignored
//   "mesh": "pieces" [{shape fields, "material", "color", "position", "rotation_deg",
//           "scale"}], or the shape fields on the entry itself for one piece; "material" on the
//           entry is the default of its pieces; "merge" (default true) makes one surface per
//           material, false one surface per piece; "cast_shadow" "on" | "off" | "shadows_only".
//           Shapes: "box" and "rounded_box" ("size" [x, y, z], "radius" of the edges,
//           "segments"), "plane" ("size" [x, z], "subdivisions" [i, j]), "quad" ("size"
//           [x, y]), "cylinder" ("radius" or "top_radius" / "bottom_radius", "height",
//           "segments", "cap_top", "cap_bottom"), "sphere" ("radius", "height", "segments",
//           "rings"), "capsule" ("radius", "height", "segments", "rings"), "cone" ("radius",
//           "height", "segments"). Equal piece lists share one Mesh.
//   "glb": "glb" a path in the resource tree. A model with one top node (as save_glb writes
//           it) is unwrapped: without a class that node becomes the entry's node; with a class
//           its children (and its mesh, as a child "Mesh") move under the class's node. The
//           top node's own transform stays inside the layout's placement either way. A model
//           that cannot be read leaves an empty node, so the layout's children still load.
//   lights: "color" RRGGBB, "energy", "shadow", "shadow_bias"; sun "shadow_distance"; omni
//           "range", "attenuation".
//   "camera": "fov", "near", "far", "current".
//   "environment": "background", "ambient" RRGGBB, "ambient_energy", "ssao", "ssao_radius",
//           "ssao_intensity", "tone_mapping" "filmic" | "linear", "exposure".
//   "label": "text", "font_size", "pixel_size", "outline_size", "color" / "outline_color"
//           RRGGBB or RRGGBBAA, "billboard", "double_sided", "shaded", "no_depth_test".
//   "sprite": "texture", "pixel_size", "tint" RRGGBB, "opacity", "billboard", "double_sided",
//           "shaded", "no_depth_test".
//   material: "albedo" RRGGBB or RRGGBBAA, "alpha", "texture", "vertex_colors", "roughness",
//           "emission" RRGGBB, "emission_energy", "unshaded", "transparency" "none" | "blend" |
//           "cut", "alpha_cut", "double_sided", "rim", "rim_tint", "render_priority".
//
// A class node of a typed entry takes the type's fields when it is of that kind (a class
// deriving from OmniLight3D on an "omni" entry); a mesh or model goes into children of it
// otherwise, and any other type's fields are skipped with a warning.
//
// Nothing in a layout stops the game: a bad field keeps its default, a bad entry is left out
// (or becomes an empty node where its children can still load), an unknown key is warned about
// once per load, and every problem is logged in German with the layout and node path. Nesting,
// templates, node count, segment counts and mesh sizes are bounded, so a hostile file costs at
// most a bounded amount of time and memory.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "base/value.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/layout/layout_classes.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"

namespace fellnest {

inline constexpr int MAX_LAYOUT_DEPTH = 64;           // node entries inside each other
inline constexpr int MAX_LAYOUT_TEMPLATE_DEPTH = 8;   // templates built on templates
inline constexpr std::size_t MAX_LAYOUT_NODES = 50000;
inline constexpr std::size_t MAX_LAYOUT_CHILDREN = 4096;  // per node
inline constexpr int MAX_LAYOUT_SEGMENTS = 128;       // per round shape, and plane subdivisions
inline constexpr std::size_t MAX_LAYOUT_MESH_VERTICES = 1u << 20;  // per mesh entry
// A template with a fault, used a thousand times, would fill the terminal: past this many
// lines a load only counts its messages, and says how many it held back.
inline constexpr int MAX_LAYOUT_MESSAGES = 200;

struct LayoutContext {
    FileSystem& fs;
    std::filesystem::path res_dir;  // model paths are read below it
    const Log& log;
    const LayoutClasses* classes = nullptr;  // none: every "class" is reported and left out
};

struct LayoutResult {
    // Never null: a layout that could not be read at all gives an empty node named "Scene".
    std::unique_ptr<Node> root;
    // Every material the layout named, defined or not (an undefined name is reported and gets
    // a plain material, shared like the others), so the day cycle can find the lamp shades.
    std::map<std::string, std::shared_ptr<StandardMaterial>, std::less<>> materials;
    int errors = 0;
    int warnings = 0;
};

// `source` names the layout in log lines.
LayoutResult load_layout(const Value& doc, const LayoutContext& ctx, std::string_view source = "Szenenaufbau");
// Reads and parses `path` below ctx.res_dir ("scenes/home.json") first.
LayoutResult load_layout_file(const std::filesystem::path& path, const LayoutContext& ctx);

}  // namespace fellnest
