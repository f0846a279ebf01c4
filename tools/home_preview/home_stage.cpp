#include "tools/home_preview/home_stage.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/ext/scalar_constants.hpp>

#include "engine/layout/layout.h"
#include "engine/render/camera_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/mesh_walk.h"
#include "game/home/main.h"
#include "game/home/rooms.h"

namespace fellnest {

namespace {

// The game's classes of the layout; the preview only needs their nodes to stand where they do.
constexpr std::array<std::string_view, 4> CLASS_NAMES = {"Main", "CardboardBox", "LitterBox", "ToiletPaper"};
// Paths from the root; quiet_windows skips a room the layout does not have.
constexpr std::array<std::string_view, 4> SHELLS = {"Room/Shell", "Living/Shell", "Kitchen/Shell", "Bath/Shell"};

void add_ceilings(Node& root) {
    // One material is shared by all ceilings, so changing it later changes every room.
    auto paint = std::make_shared<StandardMaterial>("Ceiling");
    paint->albedo = glm::vec4(Main::CEILING_COLOR, 1.0f);
    paint->roughness = Main::CEILING_ROUGHNESS;
    for (const RoomInfo& room : ROOMS) {
        const FloorRect r = room.rect.grown(Main::CEILING_MARGIN);
        // The rectangle lies in the floor plane: its second coordinate becomes z when the position
        // is set, and the height goes into y.
        const glm::vec2 centre = (r.min + r.max) * 0.5f;
        auto& ceiling = root.add<MeshInstance>(std::string(Main::CEILING_PREFIX) + std::string(room.key),
                                               std::make_shared<Mesh>(make_plane(r.size()), paint));
        ceiling.set_position({centre.x, Main::CEILING_HEIGHT, centre.y});
        // A half turn about X maps (x, y, z) to (x, -y, -z), which turns the plane over so that
        // its other side faces the room.
        ceiling.set_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(1.0f, 0.0f, 0.0f)));
        ceiling.set_cast_shadow(CastShadow::Off);
    }
    struct ShadowBox {
        std::string_view name;
        glm::vec3 size, centre;
    };
    // These boxes are not drawn and only cast shadows, which is why they need no material. They
    // supply the shadow of roof and walls, since the ceilings above have theirs switched off.
    for (const ShadowBox& b : {ShadowBox{Main::ROOF_SHADOW, Main::ROOF_SHADOW_SIZE, Main::ROOF_SHADOW_CENTER},
                               ShadowBox{Main::WALL_SHADOW, Main::WALL_SHADOW_SIZE, Main::WALL_SHADOW_CENTER}}) {
        auto& box = root.add<MeshInstance>(b.name, std::make_shared<Mesh>(make_box(b.size), nullptr));
        box.set_position(b.centre);
        box.set_cast_shadow(CastShadow::ShadowsOnly);
    }
}

void quiet_windows(Node& root) {
    for (std::string_view path : SHELLS) {
        Node* shell = root.get_node(path);
        if (shell == nullptr) continue;
        for (std::string_view prefix : {std::string_view("WallView"), std::string_view("Glass")}) {
            for (Node* n : shell->find_children(prefix, true)) {
                // A match may be a group and not a mesh itself, so the walk goes on from it to the
                // mesh instances. With casting off, window parts do not block the light that
                // should come in.
                for_each_mesh_instance(*n, Walk::All, [](MeshInstance& mi) { mi.set_cast_shadow(CastShadow::Off); });
            }
        }
    }
}

void add_desk_lamp(Node& root) {
    Node* desk = root.get_node("Living/Desk");
    if (desk == nullptr) return;
    auto& lamp = desk->add<OmniLight3D>(Main::DESK_LAMP);
    lamp.color = Main::DESK_LAMP_COLOR;
    lamp.range = Main::DESK_LAMP_RANGE;
    // The lamp is in the scene but gives no light until something raises its energy.
    lamp.energy = 0.0f;
    // Relative to the desk, as the lamp is its child: the light sits DESK_LAMP_DROP below the
    // shade's point.
    lamp.set_position(Main::DESK_LAMP_SHADE - glm::vec3(0.0f, Main::DESK_LAMP_DROP, 0.0f));
}

}  // namespace

HomeStage load_home_stage(FileSystem& fs, const std::filesystem::path& res_dir, const std::string& layout,
                          const Log& log) {
    LayoutClasses classes;
    // Each game class is created as a plain Node, which keeps its place in the tree without
    // running any game behaviour.
    for (std::string_view name : CLASS_NAMES) classes.add<Node>(name);
    LayoutResult loaded = load_layout_file(layout, LayoutContext{fs, res_dir, log, &classes});
    HomeStage stage;
    stage.root = std::move(loaded.root);
    // Only direct children of the root are looked at, and the first camera among them wins.
    for (const auto& child : stage.root->children()) {
        if (auto* cam = dynamic_cast<Camera3D*>(child.get())) {
            stage.camera = cam;
            break;
        }
    }
    quiet_windows(*stage.root);
    add_ceilings(*stage.root);
    add_desk_lamp(*stage.root);
    return stage;
}

}  // namespace fellnest
