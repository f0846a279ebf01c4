// Skinned cats, what every frame of six cats in view costs the CPU. Targets: skinning six meshes
// of about 6,000 vertices on 28 bones, and posing the 28 bones of a cat, each well under 0.2 ms
// a frame.
//
// The renderer poses vertices on the GPU (gpu_skin_cache.h): the CPU's share is the bones' global
// poses and the joint matrices (BM_SkinSixCatsOnGpu), plus one uniform upload and one draw call
// per surface. The CPU kernel, used for skins with more joints than the GPU program holds and
// for drivers set to it, is measured apart (BM_SkinSixCatsOnCpu).
//
// The cat: the skeleton of the cat model (root, pelvis, spine, chest, neck, head with jaw, ears
// and eyes, four legs of three bones, a tail of five), and a body of about 6,000 vertices
// hanging on up to four bones each, weighted by distance as a generator's smooth weights are.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/render/animation_clip.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/skeleton_3d.h"
#include "engine/render/skin.h"

namespace {

using namespace fellnest;

struct BoneSpec {
    const char* name;
    const char* parent;
    glm::vec3 at;  // skeleton space at rest
};

// Where the model puts its joints (metres; +z towards the head, +x the cat's left).
const std::array<BoneSpec, 28> CAT_BONES = {{
    {"root", nullptr, {0, 0, 0}},
    {"pelvis", "root", {0, 0.2f, -0.12f}},
    {"spine", "pelvis", {0, 0.21f, -0.04f}},
    {"chest", "spine", {0, 0.21f, 0.06f}},
    {"neck", "chest", {0, 0.24f, 0.12f}},
    {"head", "neck", {0, 0.29f, 0.15f}},
    {"jaw", "head", {0, 0.28f, 0.19f}},
    {"ear.L", "head", {0.03f, 0.36f, 0.17f}},
    {"ear.R", "head", {-0.03f, 0.36f, 0.17f}},
    {"eye.L", "head", {0.02f, 0.32f, 0.21f}},
    {"eye.R", "head", {-0.02f, 0.32f, 0.21f}},
    {"upperarm.L", "chest", {0.045f, 0.17f, 0.11f}},
    {"forearm.L", "upperarm.L", {0.045f, 0.09f, 0.12f}},
    {"paw.L", "forearm.L", {0.045f, 0.02f, 0.12f}},
    {"upperarm.R", "chest", {-0.045f, 0.17f, 0.11f}},
    {"forearm.R", "upperarm.R", {-0.045f, 0.09f, 0.12f}},
    {"paw.R", "forearm.R", {-0.045f, 0.02f, 0.12f}},
    {"thigh.L", "pelvis", {0.05f, 0.17f, -0.11f}},
    {"shin.L", "thigh.L", {0.05f, 0.1f, -0.09f}},
    {"hock.L", "shin.L", {0.05f, 0.03f, -0.12f}},
    {"thigh.R", "pelvis", {-0.05f, 0.17f, -0.11f}},
    {"shin.R", "thigh.R", {-0.05f, 0.1f, -0.09f}},
    {"hock.R", "shin.R", {-0.05f, 0.03f, -0.12f}},
    {"tail_1", "pelvis", {0, 0.22f, -0.2f}},
    {"tail_2", "tail_1", {0, 0.23f, -0.26f}},
    {"tail_3", "tail_2", {0, 0.23f, -0.32f}},
    {"tail_4", "tail_3", {0, 0.22f, -0.38f}},
    {"tail_5", "tail_4", {0, 0.21f, -0.44f}},
}};

struct Cat {
    std::unique_ptr<Skeleton3D> skeleton = std::make_unique<Skeleton3D>("Skeleton");
    std::shared_ptr<Skin> skin = std::make_shared<Skin>();
    MeshInstance* body = nullptr;
    std::vector<glm::mat4> joints;
    std::vector<SkinnedVertex> posed;

    explicit Cat(std::shared_ptr<Mesh> mesh, std::shared_ptr<Skin> shared_skin) : skin(std::move(shared_skin)) {
        build_skeleton(*skeleton);
        body = &skeleton->add<MeshInstance>("Body", std::move(mesh));
        body->set_skin(skin);
        body->set_skeleton(skeleton.get());
        if (body->mesh()->surface_count() > 0) posed.resize(body->mesh()->surface(0).geometry.vertex_count());
    }

    static void build_skeleton(Skeleton3D& s) {
        for (const BoneSpec& b : CAT_BONES) {
            const int parent = b.parent != nullptr ? s.find_bone(b.parent) : -1;
            const glm::vec3 from = parent >= 0 ? glm::vec3(s.bone_global_rest(parent)[3]) : glm::vec3(0.0f);
            s.add_bone(b.name, parent, BoneTransform{b.at - from});
        }
    }

    // Every bone turned a little, differently each frame, as the animator does.
    void pose(int frame) {
        const float t = 0.016f * float(frame);
        for (int b = 0; b < skeleton->bone_count(); ++b) {
            const float a = 0.2f * std::sin(t * 3.0f + float(b));
            skeleton->set_bone_pose_rotation(b, glm::angleAxis(a, glm::normalize(glm::vec3(1.0f, 0.5f * float(b % 3), 0.3f))));
        }
    }

    void skin_body() {
        pose_joints(*skin, *skeleton, skeleton_to_instance(*body, *skeleton), joints);
        skin_vertices(body->mesh()->surface(0).geometry, joints, posed);
    }
};

// A body of about 6,000 vertices: a long ellipsoid along z, each vertex on its four nearest
// joints, weighted by inverse distance.
std::shared_ptr<Mesh> cat_body(Skeleton3D& skeleton, Skin& skin) {
    Geometry g = make_sphere(0.5f, 1.0f, 96, 62);
    std::vector<glm::vec3> origins;
    for (int b = 0; b < skeleton.bone_count(); ++b) {
        origins.emplace_back(skeleton.bone_global_rest(b)[3]);
        skin.joints.push_back({b, glm::inverse(skeleton.bone_global_rest(b))});
    }
    g.joints.resize(g.vertex_count());
    g.weights.resize(g.vertex_count());
    for (std::size_t i = 0; i < g.vertex_count(); ++i) {
        glm::vec3& p = g.positions[i];
        p = glm::vec3(p.x * 0.16f, 0.2f + p.y * 0.2f, p.z * 0.6f);
        std::array<std::pair<float, int>, 28> near{};
        for (int b = 0; b < 28; ++b) near[std::size_t(b)] = {glm::length(p - origins[std::size_t(b)]), b};
        std::partial_sort(near.begin(), near.begin() + 4, near.end());
        glm::vec4 w;
        for (int k = 0; k < 4; ++k) {
            g.joints[i][k] = static_cast<std::uint16_t>(near[std::size_t(k)].second);
            w[k] = 1.0f / (near[std::size_t(k)].first + 0.01f);
        }
        g.weights[i] = w / (w.x + w.y + w.z + w.w);
    }
    return std::make_shared<Mesh>(std::move(g), nullptr);
}

struct SixCats {
    std::vector<std::unique_ptr<Cat>> cats;
    SixCats() {
        Skeleton3D reference;
        Cat::build_skeleton(reference);
        auto skin = std::make_shared<Skin>();
        auto mesh = cat_body(reference, *skin);
        for (int c = 0; c < 6; ++c) cats.push_back(std::make_unique<Cat>(mesh, skin));
    }
};

// The CPU's part of posing on the GPU: every bone turned, then the joint matrices.
void BM_SkinSixCatsOnGpu(benchmark::State& state) {
    SixCats six;
    int frame = 0;
    for (auto _ : state) {
        for (auto& cat : six.cats) {
            cat->pose(frame);
            pose_joints(*cat->skin, *cat->skeleton, skeleton_to_instance(*cat->body, *cat->skeleton), cat->joints);
            benchmark::DoNotOptimize(cat->joints.data());
        }
        ++frame;
    }
}
BENCHMARK(BM_SkinSixCatsOnGpu)->Unit(benchmark::kMicrosecond);

// Every vertex on four joints, the worst case: near the joints a cat's vertices hang on two to
// four bones, elsewhere on one.
void BM_SkinSixCatsOnCpu(benchmark::State& state) {
    SixCats six;
    int frame = 0;
    for (auto _ : state) {
        for (auto& cat : six.cats) {
            cat->pose(frame);
            cat->skin_body();
            benchmark::DoNotOptimize(cat->posed.data());
        }
        ++frame;
    }
    state.counters["vertices"] = double(six.cats[0]->posed.size());
}
BENCHMARK(BM_SkinSixCatsOnCpu)->Unit(benchmark::kMicrosecond);

// Posing alone: 28 bones turned and their global poses read back, for one cat.
void BM_Pose28Bones(benchmark::State& state) {
    Cat cat(std::make_shared<Mesh>(), std::make_shared<Skin>());
    int frame = 0;
    for (auto _ : state) {
        cat.pose(frame++);
        for (int b = 0; b < cat.skeleton->bone_count(); ++b) benchmark::DoNotOptimize(cat.skeleton->bone_global_pose(b));
    }
}
BENCHMARK(BM_Pose28Bones)->Unit(benchmark::kMicrosecond);

// The posed boxes the frame culls with, for six posed cats.
void BM_PosedBoxesSixCats(benchmark::State& state) {
    SixCats six;
    int frame = 0;
    for (auto _ : state) {
        for (auto& cat : six.cats) {
            cat->pose(frame);
            benchmark::DoNotOptimize(cat->body->aabb());
        }
        ++frame;
    }
}
BENCHMARK(BM_PosedBoxesSixCats)->Unit(benchmark::kMicrosecond);

}  // namespace
