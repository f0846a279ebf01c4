// fellnest_props_preview: draws the generated props, each in a corner of a warm room, so their
// look can be judged by eye. It reads the .glb files as the game does (load_glb), so a model
// that does not load back shows up here too. Runs without a display under
// SDL_VIDEODRIVER=offscreen.
//
//   fellnest_props_preview [--props=DIR] [--out=DIR] [--res=DIR] [--size=WxH] [--night] [NAME...]
//
// Writes <out>/<name>.png for each prop (all .glb files of the folder when no names are given)
// and contact sheets <out>/sheet_<n>.png with twelve props each.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "content/props/props.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_walk.h"
#include "engine/render/scene_renderer.h"
#include "tools/shot_support/shot_support.h"

namespace {

using namespace fellnest;
using shot::option_value;

// A floor, two walls, the sun through a window on the left and a warm lamp; the prop stands in
// the middle, hangs from the ceiling or is hung on the back wall, as its maker mounts it (or,
// for a file no maker knows, by where its box lies).
std::unique_ptr<Node> stage(std::unique_ptr<Node> model, const props::PropMaker* maker, bool night, Camera3D*& camera) {
    auto root = std::make_unique<Node>("Preview");
    auto& env = root->add<WorldEnvironment>("Environment");
    env.environment.background_color = night ? glm::vec3(0.05f, 0.06f, 0.1f) : glm::vec3(0.75f, 0.82f, 0.9f);
    env.environment.ambient_color = night ? glm::vec3(0.55f, 0.5f, 0.6f) : glm::vec3(1.0f, 0.96f, 0.9f);
    env.environment.ambient_energy = night ? 0.12f : 0.45f;
    env.environment.ssao_enabled = true;
    env.environment.ssao_radius = 0.4f;

    Aabb box = subtree_aabb(*model);
    if (box.empty()) box = Aabb::from_center({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const bool hangs = maker ? maker->mount == props::Mount::Ceiling : box.max.y <= 0.01f;
    const bool on_wall = maker ? maker->mount == props::Mount::Wall : !hangs && box.min.y > 0.05f;
    Node& holder = root->add("Holder");
    if (hangs) holder.set_position({0.0f, 2.6f, 0.0f});
    // Hung at eye height, its back against the wall.
    if (on_wall) holder.set_position({0.0f, box.min.y < 0.05f ? 1.4f : 0.0f, -box.min.z - 0.6f});
    holder.add_child(std::move(model));
    box = subtree_aabb(holder);

    const auto floor_look = shot::preview_floor_look();
    const auto wall_look = shot::preview_wall_look();
    const float reach = std::max({box.size().x, box.size().z, 1.2f});
    const glm::vec3 mid = box.center();
    auto& floor = root->add<MeshInstance>("Floor", std::make_shared<Mesh>(make_plane({reach * 4.0f, reach * 4.0f}), floor_look));
    floor.set_position({mid.x, 0.0f, mid.z});
    auto& back = root->add<MeshInstance>("BackWall", std::make_shared<Mesh>(make_quad({reach * 4.0f, 3.0f}), wall_look));
    back.set_position({mid.x, 1.5f, box.min.z - 0.6f});

    auto& sun = root->add<DirectionalLight3D>("Sun");
    sun.color = night ? glm::vec3(0.45f, 0.5f, 0.7f) : glm::vec3(1.0f, 0.95f, 0.86f);
    sun.energy = night ? 0.15f : 1.6f;
    sun.shadow_enabled = true;
    sun.shadow_distance = 8.0f;
    sun.set_euler(-0.9f, -0.85f);
    auto& lamp = root->add<OmniLight3D>("Lamp");
    lamp.color = {1.0f, 0.78f, 0.5f};
    lamp.energy = night ? 1.4f : 0.4f;
    lamp.range = 6.0f;
    lamp.attenuation = 1.5f;
    lamp.set_position(mid + glm::vec3(1.4f, 1.6f, 1.8f));

    auto& cam = root->add<Camera3D>("Camera");
    cam.fov = 40.0f;
    cam.current = true;
    const float radius = std::max(glm::length(box.size()) * 0.5f, 0.15f);
    const float dist = radius / std::sin(glm::radians(cam.fov * 0.5f)) * 1.05f;
    const glm::vec3 dir = glm::normalize(glm::vec3(0.55f, hangs ? -0.15f : 0.5f, 1.0f));
    cam.look_at_from_position(mid + dir * dist, mid);
    camera = &cam;
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path props_dir = FELLNEST_PROPS_PREVIEW_DIR;
    shot::ShotOptions options{"props_preview", FELLNEST_PROPS_PREVIEW_RES, 640, 480};
    bool night = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (const shot::Taken t = shot::take_option(a, options); t != shot::Taken::No) {
            if (t == shot::Taken::Bad) return 2;
        } else if (auto v = option_value(a, "--props="); !v.empty()) {
            props_dir = std::string(v);
        } else if (a == "--night") {
            night = true;
        } else if (!a.empty() && a[0] != '-') {
            names.emplace_back(a);
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (names.empty()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(props_dir, ec)) {
            if (entry.path().extension() == ".glb") names.push_back(entry.path().stem().string());
        }
        std::sort(names.begin(), names.end());
    }
    if (names.empty()) {
        std::fprintf(stderr, "no props in %s\n", props_dir.string().c_str());
        return 1;
    }

    std::optional<shot::ShotWindow> window = shot::ShotWindow::open("Fellnest props", options);
    if (!window) return 1;
    RenderQuality quality;
    quality.msaa = 4;
    window->renderer->set_quality(quality);

    const auto size = window->size();
    // Twelve props a sheet, at half size; a sheet that cannot be written is only said.
    shot::ContactSheets sheets(options.out);
    int failures = 0;
    for (const std::string& name : names) {
        GlbModel model = load_glb(props_dir / (name + ".glb"));
        if (!model.ok()) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), model.error.c_str());
            ++failures;
            continue;
        }
        for (const std::string& w : model.warnings) std::fprintf(stderr, "%s: %s\n", name.c_str(), w.c_str());
        Camera3D* camera = nullptr;
        auto root = stage(std::move(model.root), props::find_prop(name), night, camera);
        if (!window->renderer->render(*root, {size.width, size.height})) {
            std::fprintf(stderr, "%s: frame not drawn\n", name.c_str());
            ++failures;
            continue;
        }
        Image image;
        if (!window->read(image)) return 1;
        const std::filesystem::path path = options.out / (name + ".png");
        if (!shot::save_png(image, path)) ++failures;
        sheets.add(image);
        window->platform->present();
        std::printf("%s\n", path.string().c_str());
    }
    sheets.finish();
    const std::string errors = window->device->take_errors();
    if (!errors.empty()) std::fprintf(stderr, "GL errors: %s\n", errors.c_str());
    return failures == 0 ? 0 : 1;
}
