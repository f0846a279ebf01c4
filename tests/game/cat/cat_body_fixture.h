// Cat models for the body's tests: a small one built in code and written as a .glb into a
// resource tree of its own (bones whose rests are turned, so the skeleton's axes differ from the
// bones' own; a skinned "Fur" surface, which may be left out; any number of eye surfaces; a
// nose with vertex colours as paint), and the real model the build generates.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"
#include "engine/render/skin.h"
#include "game/cat/cat_body.h"
#include "game/cat/cat_models.h"
#include "game/data/cat_data.h"
#include "support/temp_dir.h"

namespace fellnest::test {

struct ModelSpec {
    bool fur = true;
    int eyes = 1;  // surfaces whose material names "Eye"
};

// Rest rotations of the fixture's bones: turned enough that a mistaken axis shows.
inline glm::quat turned(float angle, glm::vec3 axis) { return glm::angleAxis(angle, glm::normalize(axis)); }

inline std::unique_ptr<Node> fixture_model(const ModelSpec& spec) {
    auto root = std::make_unique<Node>("Cat");
    auto& skeleton = root->add<Skeleton3D>("Skeleton");
    const int r = skeleton.add_bone("root", -1);
    const int pelvis = skeleton.add_bone("pelvis", r, {{0.0f, 0.2f, -0.13f}, turned(0.5f, {0, 0, 1}), glm::vec3(1.0f)});
    const int spine = skeleton.add_bone("spine", pelvis, {{0.0f, 0.02f, 0.08f}, turned(-0.4f, {1, 0, 0}), glm::vec3(1.0f)});
    const int head = skeleton.add_bone("head", spine, {{0.0f, 0.08f, 0.2f}, turned(1.2f, {0, 1, 0.3f}), glm::vec3(1.0f)});
    skeleton.add_bone("ear.L", head, {{0.03f, 0.06f, 0.0f}, {}, glm::vec3(1.0f)});
    skeleton.add_bone("ear.R", head, {{-0.03f, 0.06f, 0.0f}, {}, glm::vec3(1.0f)});
    skeleton.add_bone("jaw", head, {{0.0f, 0.0f, 0.03f}, {}, glm::vec3(1.0f)});

    auto skin = std::make_shared<Skin>();
    skin->name = "CatSkin";
    for (int b = 0; b < skeleton.bone_count(); ++b) skin->joints.push_back({b, glm::inverse(skeleton.bone_global_rest(b))});
    auto mesh = std::make_shared<Mesh>();
    auto surface = [&](const std::string& material, glm::vec3 at, int joint, bool paint) {
        Geometry g;
        append_geometry(g, make_box({0.05f, 0.05f, 0.05f}), glm::translate(glm::mat4(1.0f), at));
        g.joints.assign(g.positions.size(), glm::u16vec4(static_cast<std::uint16_t>(joint), 0, 0, 0));
        g.weights.assign(g.positions.size(), glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        g.colors.assign(g.positions.size(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
        auto m = std::make_shared<StandardMaterial>(material);
        m->vertex_color_as_albedo = paint;
        mesh->add_surface(std::move(g), m);
    };
    if (spec.fur) surface("CatFur", {0.0f, 0.2f, 0.0f}, spine, true);
    for (int e = 0; e < spec.eyes; ++e) surface("Eye" + std::to_string(e), {0.02f * e, 0.3f, 0.2f}, head, false);
    surface("NoseLeather", {0.0f, 0.28f, 0.24f}, head, true);
    auto& body = skeleton.add<MeshInstance>("Body", mesh);
    body.set_skin(skin);
    body.set_skeleton(&skeleton);
    return root;
}

// A resource tree in a temporary folder holding `assets/cats/brumo.glb`.
struct FixtureRes {
    fellnest::testing::TempDir dir;
    explicit FixtureRes(const ModelSpec& spec = {}) {
        std::filesystem::create_directories(dir / "assets/cats");
        std::unique_ptr<Node> model = fixture_model(spec);
        std::string error;
        EXPECT_TRUE(save_glb(*model, dir / "assets/cats/brumo.glb", error)) << error;
    }
    const std::filesystem::path& path() const { return dir.path(); }
};

// A cat with its body built under a view node, from models below `res`.
struct BuiltCat {
    std::vector<std::string> lines;
    Log log{[this](LogLevel, std::string_view text) { lines.emplace_back(text); }};
    RealFileSystem fs;
    CatModels models;
    CatData cat;
    Node view{"View"};
    int shells = 16;
    CatBody body;

    explicit BuiltCat(const std::filesystem::path& res, CatData record = create_family_member("brumo", "player", 0.0))
        : models(fs, res, log), cat(std::move(record)), body(view, cat, &models, [this] { return shells; }, &log) {
        body.build();
    }
};

}  // namespace fellnest::test
