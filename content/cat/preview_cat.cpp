// fellnest_cat_preview: draws the cat from the front, the side, three-quarters, above and from as
// far as a room camera sees it, its face close up from the front, the side and three-quarters
// (open, with the eyes shut and in a yawn), in a warm room, so its look can be judged by eye;
// and frames of each clip. Everything is read from the written .glb files as the game reads them (load_glb):
// the clips are sampled onto the model's skeleton and the renderer skins the body.
//
//   fellnest_cat_preview [--cats=DIR] [--out=DIR] [--res=DIR] [--size=WxH] [--weights] [--facets] [--fur]
//                        [--views] [--camera=EX,EY,EZ,TX,TY,TZ,FOV]
//
// --weights colours the body by the bone that carries each vertex most, to check the skinning;
// it poses the generator's own data on the CPU. --facets draws that data with every triangle
// flat, to see the mesh. --fur draws the body under plain shells of fur
// (preview_fur.glsl, a stand-in for the game's coat) to judge the silhouette as it will be seen.
// The eyes always get an iris and a pupil (preview_eye.glsl, a stand-in for the game's eyes).
// --views draws the still views only, without the clips; --camera draws one still view from
// the eye (EX, EY, EZ) towards (TX, TY, TZ) with that field of view in degrees instead.
// Writes <out>/view_*.png, <out>/clip_<name>_<n>.png and contact sheets <out>/sheet_*.png.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "content/cat/cat_clips.h"
#include "content/cat/cat_model.h"
#include "content/cat/cat_rig.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader_material.h"
#include "engine/render/skeleton_3d.h"
#include "tools/shot_support/shot_support.h"

namespace {

using namespace fellnest;
using shot::option_value;

// What the face does in a still view: rest, the eyes shut (their bones flattened on y, as the
// game closes them), or a yawn (the jaw turned open and let down, as the game opens it).
enum class Face { Rest, EyesShut, Yawn };

struct View {
    const char* name;
    glm::vec3 eye;
    glm::vec3 target;
    float fov;
    Face face = Face::Rest;
};

// Skeleton space faces +z; the room puts the cat's nose towards the front camera.
constexpr View VIEWS[] = {
    {"front", {0.0f, 0.30f, 0.95f}, {0.0f, 0.19f, 0.0f}, 36.0f},
    {"side", {1.15f, 0.26f, -0.02f}, {0.0f, 0.19f, -0.06f}, 40.0f},
    {"three_quarter", {0.72f, 0.48f, 0.78f}, {0.0f, 0.18f, -0.04f}, 40.0f},
    {"above", {0.05f, 1.35f, 0.12f}, {0.0f, 0.1f, -0.08f}, 40.0f},
    {"face", {0.12f, 0.34f, 0.48f}, {0.0f, 0.31f, 0.18f}, 22.0f},
    {"portrait", {0.0f, 0.325f, 0.55f}, {0.0f, 0.315f, 0.18f}, 21.0f},
    {"profile", {0.42f, 0.33f, 0.2f}, {0.0f, 0.3f, 0.16f}, 24.0f},
    {"eyes_shut", {0.12f, 0.34f, 0.48f}, {0.0f, 0.31f, 0.18f}, 22.0f, Face::EyesShut},
    {"yawn", {0.12f, 0.32f, 0.48f}, {0.0f, 0.3f, 0.18f}, 22.0f, Face::Yawn},
    {"room", {1.9f, 1.6f, 2.6f}, {0.0f, 0.25f, 0.0f}, 50.0f},
    {"room_back", {-2.2f, 1.7f, -2.4f}, {0.0f, 0.25f, 0.0f}, 50.0f},
};

std::unique_ptr<Node> stage(std::unique_ptr<Node> model, const View& view) {
    auto root = std::make_unique<Node>("Preview");
    auto& env = root->add<WorldEnvironment>("Environment");
    env.environment.background_color = {0.75f, 0.82f, 0.9f};
    env.environment.ambient_color = {1.0f, 0.96f, 0.9f};
    env.environment.ambient_energy = 0.45f;
    env.environment.ssao_enabled = true;
    env.environment.ssao_radius = 0.3f;
    root->add_child(std::move(model));

    const auto floor_look = shot::preview_floor_look();
    const auto wall_look = shot::preview_wall_look();
    root->add<MeshInstance>("Floor", std::make_shared<Mesh>(make_plane({12.0f, 12.0f}), floor_look));
    auto& back = root->add<MeshInstance>("BackWall", std::make_shared<Mesh>(make_quad({12.0f, 3.0f}), wall_look));
    back.set_position({0.0f, 1.5f, view.eye.z > 0.0f ? -1.6f : 1.6f});
    if (view.eye.z < 0.0f) back.set_rotation(glm::angleAxis(3.14159265f, glm::vec3(0.0f, 1.0f, 0.0f)));

    auto& sun = root->add<DirectionalLight3D>("Sun");
    sun.color = {1.0f, 0.95f, 0.86f};
    sun.energy = 1.5f;
    sun.shadow_enabled = true;
    sun.shadow_distance = 6.0f;
    sun.set_euler(-0.95f, -0.7f);
    auto& lamp = root->add<OmniLight3D>("Lamp");
    lamp.color = {1.0f, 0.78f, 0.5f};
    lamp.energy = 0.5f;
    lamp.range = 6.0f;
    lamp.attenuation = 1.5f;
    lamp.set_position({1.2f, 1.5f, 1.6f});

    auto& cam = root->add<Camera3D>("Camera");
    cam.fov = view.fov;
    cam.current = true;
    cam.look_at_from_position(view.eye, view.target);
    return root;
}

glm::vec4 bone_colour(int bone) {
    // Neighbouring bones in distinct hues.
    const float h = std::fmod(float(bone) * 0.38196601f, 1.0f) * 6.0f;
    const float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
    glm::vec3 c = h < 1 ? glm::vec3(1, x, 0) : h < 2 ? glm::vec3(x, 1, 0) : h < 3 ? glm::vec3(0, 1, x)
                : h < 4 ? glm::vec3(0, x, 1) : h < 5 ? glm::vec3(x, 0, 1) : glm::vec3(1, 0, x);
    return glm::vec4(0.25f + 0.75f * c, 1.0f);
}

// The model posed on the CPU as plain meshes: coloured by bone, or with flat triangles.
enum class CpuLook { Weights, Facets };

std::unique_ptr<Node> posed_model(const catgen::CatModel& model, const catgen::Pose& pose, CpuLook look) {
    const auto m = catgen::skin_matrices(pose);
    auto node = std::make_unique<Node>("Cat");
    auto mesh = std::make_shared<Mesh>();
    for (const catgen::ModelSurface& s : model.surfaces) {
        Geometry g;
        for (std::size_t i = 0; i < s.positions.size(); ++i) {
            glm::mat4 skin(0.0f);
            for (int k = 0; k < 4; ++k) skin += m[s.joints[i][k]] * s.weights[i][k];
            g.positions.push_back(glm::vec3(skin * glm::vec4(s.positions[i], 1.0f)));
            g.normals.push_back(glm::normalize(glm::vec3(skin * glm::vec4(s.normals[i], 0.0f))));
            if (look == CpuLook::Weights) g.colors.push_back(bone_colour(s.joints[i][0]));
        }
        g.indices = s.indices;
        if (look == CpuLook::Facets) {
            Geometry flat;
            for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
                const glm::vec3 a = g.positions[g.indices[t]], b = g.positions[g.indices[t + 1]], c = g.positions[g.indices[t + 2]];
                const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
                for (const glm::vec3& p : {a, b, c}) {
                    flat.indices.push_back(std::uint32_t(flat.positions.size()));
                    flat.positions.push_back(p);
                    flat.normals.push_back(n);
                }
            }
            g = std::move(flat);
        }
        auto mat = std::make_shared<StandardMaterial>(s.material);
        mat->albedo = look == CpuLook::Weights ? glm::vec4(1.0f) : s.color;
        mat->roughness = s.roughness;
        mat->vertex_color_as_albedo = look == CpuLook::Weights;
        mesh->add_surface(std::move(g), mat);
    }
    node->add<MeshInstance>("Body", mesh);
    return node;
}

// Puts the preview's shells of fur on the body's "Fur" surface (a base and SHELLS shells), and
// the preview's iris and pupil on the eyes.
void dress(Node& n, const std::filesystem::path& fur_shader, const std::filesystem::path& eye_shader, bool with_fur) {
    if (auto* mi = dynamic_cast<MeshInstance*>(&n); mi != nullptr && mi->mesh() != nullptr) {
        const int eye = mi->mesh()->find_surface_by_material("Eye");
        if (eye >= 0) {
            auto look = std::make_shared<ShaderMaterial>(eye_shader.string(), "PreviewEye");
            look->parameters.set("iris_color", ShaderColor{{0.80f, 0.62f, 0.16f, 1.0f}});
            mi->set_surface_override_material(std::size_t(eye), look);
        }
        const int fur = with_fur ? mi->mesh()->find_surface_by_material("Fur") : -1;
        if (fur >= 0) {
            constexpr int SHELLS = 12;
            std::shared_ptr<Material> next;
            for (int k = SHELLS; k >= 0; --k) {
                auto shell = std::make_shared<ShaderMaterial>(fur_shader.string(), "PreviewFur");
                shell->parameters.set("shell_height", float(k) / float(SHELLS));
                shell->parameters.set("fur_length", 0.012f);
                shell->parameters.set("fur_root", ShaderColor{{0.36f, 0.27f, 0.20f, 1.0f}});
                shell->parameters.set("fur_tip", ShaderColor{{0.66f, 0.55f, 0.44f, 1.0f}});
                if (next) shell->set_next_pass(next);
                next = shell;
            }
            mi->set_surface_override_material(std::size_t(fur), next);
        }
    }
    for (const auto& c : n.children()) dress(*c, fur_shader, eye_shader, with_fur);
}

Skeleton3D* find_skeleton(Node& n) {
    if (auto* s = dynamic_cast<Skeleton3D*>(&n)) return s;
    for (const auto& c : n.children()) {
        if (Skeleton3D* s = find_skeleton(*c)) return s;
    }
    return nullptr;
}

void pose_face(Skeleton3D& skeleton, Face face) {
    if (face == Face::EyesShut) {
        for (const char* eye : {"eye.L", "eye.R"}) {
            const int b = skeleton.find_bone(eye);
            if (b >= 0) skeleton.set_bone_pose_scale(b, {1.0f, 0.08f, 1.0f});
        }
    } else if (face == Face::Yawn) {
        const int jaw = skeleton.find_bone("jaw");
        if (jaw >= 0) {
            skeleton.set_bone_pose_rotation(jaw, glm::angleAxis(0.5f, glm::vec3(1.0f, 0.0f, 0.0f)));
            skeleton.set_bone_pose_position(jaw, skeleton.bone_rest(jaw).position + glm::vec3(0.0f, -0.005f, 0.0f));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path cats_dir = FELLNEST_CAT_PREVIEW_DIR;
    shot::ShotOptions options{"cat_preview", FELLNEST_CAT_PREVIEW_RES};
    bool weights = false;
    bool facets = false;
    bool fur = false;
    bool views_only = false;
    std::vector<View> views(std::begin(VIEWS), std::end(VIEWS));
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (const shot::Taken t = shot::take_option(a, options); t != shot::Taken::No) {
            if (t == shot::Taken::Bad) return 2;
        } else if (auto v = option_value(a, "--cats="); !v.empty()) {
            cats_dir = std::string(v);
        } else if (a == "--weights") {
            weights = true;
        } else if (a == "--facets") {
            facets = true;
        } else if (a == "--fur") {
            fur = true;
        } else if (a == "--views") {
            views_only = true;
        } else if (auto c = option_value(a, "--camera="); !c.empty()) {
            View v{"camera", {}, {}, 0.0f};
            if (std::sscanf(std::string(c).c_str(), "%f,%f,%f,%f,%f,%f,%f", &v.eye.x, &v.eye.y, &v.eye.z, &v.target.x,
                            &v.target.y, &v.target.z, &v.fov) != 7 || !(v.fov > 0.0f && v.fov < 170.0f)) {
                std::fprintf(stderr, "--camera=EX,EY,EZ,TX,TY,TZ,FOV expected\n");
                return 2;
            }
            views = {v};
            views_only = true;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }

    std::optional<shot::ShotWindow> window = shot::ShotWindow::open("Fellnest cat", options);
    if (!window) return 1;
    RenderQuality quality;
    quality.msaa = 4;
    window->renderer->set_quality(quality);
    const auto size = window->size();

    int failures = 0;
    shot::ContactSheets sheets(options.out);
    const bool cpu = weights || facets;
    const CpuLook cpu_look = weights ? CpuLook::Weights : CpuLook::Facets;
    const std::filesystem::path fur_shader = FELLNEST_CAT_PREVIEW_FUR;
    const std::filesystem::path eye_shader = FELLNEST_CAT_PREVIEW_EYE;
    auto shoot = [&](std::unique_ptr<Node> model, const View& view, const std::string& name) {
        if (!cpu) dress(*model, fur_shader, eye_shader, fur);
        auto root = stage(std::move(model), view);
        if (!window->renderer->render(*root, {size.width, size.height})) {
            std::fprintf(stderr, "%s: frame not drawn\n", name.c_str());
            return false;
        }
        Image image;
        if (!window->read(image)) return false;
        const std::filesystem::path path = options.out / (name + ".png");
        if (!shot::save_png(image, path)) return false;
        window->platform->present();
        std::printf("%s\n", path.string().c_str());
        // Twelve pictures a sheet, at half size.
        if (!sheets.add(image)) ++failures;
        return true;
    };

    const catgen::CatModel model = cpu ? catgen::build_cat_model() : catgen::CatModel();
    for (const View& view : views) {
        std::unique_ptr<Node> node;
        if (cpu) {
            node = posed_model(model, catgen::Pose(), cpu_look);
        } else {
            GlbModel glb = load_glb(cats_dir / "brumo.glb");
            if (!glb.ok()) {
                std::fprintf(stderr, "brumo.glb: %s\n", glb.error.c_str());
                return 1;
            }
            for (const std::string& w : glb.warnings) std::fprintf(stderr, "brumo.glb: %s\n", w.c_str());
            if (Skeleton3D* skeleton = find_skeleton(*glb.root)) pose_face(*skeleton, view.face);
            node = std::move(glb.root);
        }
        if (!shoot(std::move(node), view, std::string("view_") + view.name)) ++failures;
    }

    constexpr float FRACTIONS[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
    const View clip_view = {"clip", {0.85f, 0.55f, 0.75f}, {0.0f, 0.12f, -0.05f}, 42.0f};
    if (views_only) {
        // The still views are all that was asked for.
    } else if (cpu) {
        // The generator's own poses, on the CPU.
        for (const catgen::Clip& clip : catgen::build_cat_clips(model)) {
            int n = 0;
            for (float f : FRACTIONS) {
                const std::size_t frame = std::min(clip.poses.size() - 1, std::size_t(std::lround(f * float(clip.poses.size() - 1))));
                if (!shoot(posed_model(model, clip.poses[frame], cpu_look), clip_view, "clip_" + clip.name + "_" + std::to_string(++n))) ++failures;
            }
        }
    } else {
        // The clips as the game plays them: read from the file and sampled onto the skeleton
        // that the model file brings, which the renderer skins.
        const GlbModel anims = load_glb(cats_dir / "brumo_anims.glb");
        if (!anims.ok()) {
            std::fprintf(stderr, "brumo_anims.glb: %s\n", anims.error.c_str());
            return 1;
        }
        for (const std::string& w : anims.warnings) std::fprintf(stderr, "brumo_anims.glb: %s\n", w.c_str());
        for (const AnimationClip& clip : anims.clips) {
            int n = 0;
            for (float f : FRACTIONS) {
                GlbModel glb = load_glb(cats_dir / "brumo.glb");
                Skeleton3D* skeleton = find_skeleton(*glb.root);
                if (skeleton == nullptr) {
                    std::fprintf(stderr, "brumo.glb has no skeleton\n");
                    return 1;
                }
                ClipPose pose;
                clip.sample(f * clip.length, pose);
                apply_pose(pose, *skeleton);
                // The hind stretch shows best from the right, where the first leg goes back.
                View view = clip_view;
                if (clip.name == "hind_stretch") view.eye = {-0.95f, 0.45f, -0.45f};
                if (!shoot(std::move(glb.root), view, "clip_" + clip.name + "_" + std::to_string(++n))) ++failures;
            }
        }
    }

    if (!sheets.finish()) ++failures;
    const std::string errors = window->device->take_errors();
    if (!errors.empty()) std::fprintf(stderr, "GL errors: %s\n", errors.c_str());
    return failures == 0 ? 0 : 1;
}
