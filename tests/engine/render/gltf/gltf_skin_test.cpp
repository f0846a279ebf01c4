// Skins, skeletons and clips through .glb files: our own round trip, and files laid out as other
// glTF writers lay them out (edited here with tinygltf, as a generator would write them).
#include <tiny_gltf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <glm/ext/quaternion_geometric.hpp>

#include "engine/render/bone_attachment_3d.h"
#include "engine/render/gltf/gltf.h"
#include "tests/engine/render/two_bone_arm.h"

namespace fellnest {
namespace {

using test::TwoBoneArm;

// Built from the byte range and not from a C string, so zero bytes inside the .glb are kept.
std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One line per warning, so a test can compare with "" for none or search for part of one.
std::string warnings_of(const GlbModel& m) {
    std::string all;
    for (const std::string& w : m.warnings) all += w + "\n";
    return all;
}

// Searches depth first, beginning with root itself, and returns null when there is no skeleton.
// The pointer is borrowed from the tree.
const Skeleton3D* first_skeleton(const Node& root) {
    if (const auto* s = dynamic_cast<const Skeleton3D*>(&root)) return s;
    for (const auto& c : root.children()) {
        if (const Skeleton3D* s = first_skeleton(*c)) return s;
    }
    return nullptr;
}

// Cat
//   Arm (Skeleton3D)   shoulder, elbow (turned and scaled at rest), posed away from rest
//     Mesh             the bar, skinned
//     Zone             an attachment half-way down the forearm
// and the clip "stretch": the elbow turning, the shoulder moving.
struct Rig {
    std::unique_ptr<Node> cat = std::make_unique<Node>("Cat");
    TwoBoneArm* arm = nullptr;
    AnimationClip clip;

    Rig() {
        // The nodes go to cat through owner, while the TwoBoneArm itself is kept in arms. That way
        // the raw pointer arm stays valid for as long as the Rig lives.
        auto made = std::make_unique<TwoBoneArm>();
        arm = made.get();
        arms.push_back(std::move(made));
        cat->add_child(std::move(arm->owner));
        // The rest is turned by 0.3 about y and stretched by 1.5 in y, so a file that lost
        // rotation or scale would not compare equal.
        arm->skeleton.set_bone_rest(arm->elbow, BoneTransform{{1, 0, 0}, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)), {1, 1.5f, 1}});
        arm->bend_up();  // the pose is not written: the file holds the rest
        auto& zone = arm->skeleton.add<BoneAttachment3D>("Zone", "elbow");
        zone.set_offset_to_rest_point({1.5f, 0.0f, 0.0f});

        clip.name = "stretch";
        BoneTrack elbow;
        elbow.bone = "elbow";
        elbow.rotation_times = {0.0f, 0.5f, 1.25f};
        elbow.rotations = {glm::quat(1, 0, 0, 0), test::quarter_about_z(), glm::angleAxis(0.2f, glm::vec3(1, 0, 0))};
        BoneTrack shoulder;
        shoulder.bone = "shoulder";
        shoulder.position_times = {0.0f, 2.0f};
        shoulder.positions = {{0, 0, 0}, {0, 0.1f, 0.2f}};
        // Positions and rotations have separate time lists: this bone has two position keys but a
        // single rotation key at 1.0.
        shoulder.rotation_times = {1.0f};
        shoulder.rotations = {glm::angleAxis(0.1f, glm::vec3(0, 0, 1))};
        clip.tracks = {elbow, shoulder};
        clip.finish();
    }

    std::vector<std::uint8_t> save() const {
        std::vector<std::uint8_t> bytes;
        std::string error;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return the bytes.
        EXPECT_TRUE(save_glb_bytes(*cat, std::span<const AnimationClip>(&clip, 1), bytes, error)) << error;
        return bytes;
    }

    std::vector<std::unique_ptr<TwoBoneArm>> arms;
};

// Saves the rig and loads it again, then compares bones, skin, attachment and clip piece by piece.
// Whatever glTF stores as plain floats is compared exactly; rotations get a small tolerance.
TEST(GlbSkin, RoundTripKeepsBonesRestsWeightsBindsAndClips) {
    const Rig rig;
    const GlbModel model = load_glb_bytes(as_text(rig.save()), "arm.glb");
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_EQ(warnings_of(model), "");

    const auto* skeleton = model.root->get_node_as<Skeleton3D>("Cat/Arm");
    ASSERT_NE(skeleton, nullptr);
    const Skeleton3D& want = rig.arm->skeleton;
    ASSERT_EQ(skeleton->bone_count(), want.bone_count());
    for (int b = 0; b < want.bone_count(); ++b) {
        EXPECT_EQ(skeleton->bone_name(b), want.bone_name(b));
        EXPECT_EQ(skeleton->bone_parent(b), want.bone_parent(b));
        const BoneTransform& got = skeleton->bone_rest(b);
        const BoneTransform& rest = want.bone_rest(b);
        EXPECT_EQ(got.position, rest.position);
        EXPECT_EQ(got.scale, rest.scale);
        // q and -q are the same rotation, so the dot product may be 1 or -1, and its absolute
        // value is what counts.
        EXPECT_NEAR(std::abs(glm::dot(got.rotation, rest.rotation)), 1.0f, 1e-6f);
        EXPECT_EQ(skeleton->bone_pose(b), got);  // loaded at rest
    }
    // Nothing else became a child: the bones live inside the skeleton.
    ASSERT_EQ(skeleton->child_count(), 2u);

    const auto* mesh = skeleton->get_node_as<MeshInstance>("Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->is_skinned());
    EXPECT_EQ(mesh->skeleton(), skeleton);
    ASSERT_NE(mesh->skin(), nullptr);
    EXPECT_EQ(mesh->skin()->name, "ArmSkin");
    ASSERT_EQ(mesh->skin()->joints.size(), rig.arm->skin->joints.size());
    for (std::size_t j = 0; j < mesh->skin()->joints.size(); ++j) {
        EXPECT_EQ(mesh->skin()->joints[j].bone, rig.arm->skin->joints[j].bone);
        EXPECT_EQ(mesh->skin()->joints[j].inverse_bind, rig.arm->skin->joints[j].inverse_bind);
    }
    const Geometry& g = mesh->mesh()->surface(0).geometry;
    const Geometry& wg = rig.arm->mesh->mesh()->surface(0).geometry;
    EXPECT_EQ(g.joints, wg.joints);
    EXPECT_EQ(g.weights, wg.weights);
    EXPECT_EQ(g.positions, wg.positions);

    const auto* zone = skeleton->get_node_as<BoneAttachment3D>("Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->bone(), "elbow");
    EXPECT_EQ(zone->offset(), rig.arm->skeleton.get_node_as<BoneAttachment3D>("Zone")->offset());

    ASSERT_EQ(model.clips.size(), 1u);
    const AnimationClip& clip = model.clips[0];
    EXPECT_EQ(clip.name, "stretch");
    EXPECT_FLOAT_EQ(clip.length, rig.clip.length);
    ASSERT_EQ(clip.tracks.size(), rig.clip.tracks.size());
    for (std::size_t t = 0; t < clip.tracks.size(); ++t) {
        const BoneTrack& a = clip.tracks[t];
        const BoneTrack& b = rig.clip.tracks[t];
        EXPECT_EQ(a.bone, b.bone);
        EXPECT_EQ(a.rotation_times, b.rotation_times);
        EXPECT_EQ(a.position_times, b.position_times);
        EXPECT_EQ(a.positions, b.positions);
        ASSERT_EQ(a.rotations.size(), b.rotations.size());
        // Unlike the rests above, the keys are compared with their sign: a flipped quaternion
        // would give -1 and fail.
        for (std::size_t k = 0; k < a.rotations.size(); ++k) EXPECT_NEAR(glm::dot(a.rotations[k], b.rotations[k]), 1.0f, 1e-6f);
    }
}

// Checks behaviour instead of stored data: given the same pose, the loaded mesh must have the same
// bounding box as the one it was saved from.
TEST(GlbSkin, ALoadedArmBendsAsTheOriginalDoes) {
    const Rig rig;
    GlbModel model = load_glb_bytes(as_text(rig.save()), "arm.glb");
    ASSERT_TRUE(model.ok()) << model.error;
    auto* skeleton = model.root->get_node_as<Skeleton3D>("Cat/Arm");
    ASSERT_NE(skeleton, nullptr);
    // The file holds only the rest, so the pose of bone 1 is carried over by hand before the boxes
    // are compared.
    skeleton->set_bone_pose(1, rig.arm->skeleton.bone_pose(1));
    const Aabb got = skeleton->get_node_as<MeshInstance>("Mesh")->aabb();
    const Aabb want = rig.arm->mesh->aabb();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.min[i], want.min[i], 1e-5f);
        EXPECT_NEAR(got.max[i], want.max[i], 1e-5f);
    }
    auto* zone = skeleton->get_node_as<BoneAttachment3D>("Zone");
    zone->update();
    // Column 3 of the offset matrix is its translation. Taking it through the bone's pose gives
    // the point where update() has to have put the attachment.
    EXPECT_LT(glm::length(zone->position() - glm::vec3(skeleton->bone_global_pose(1) * zone->offset()[3])), 1e-6f);
}

// Saving must fail in both cases, with a message that names the cause: a skinned mesh whose
// skeleton is outside the saved tree, and a track for a bone that does not exist.
TEST(GlbSkin, ASkinnedPieceNeedsItsSkeletonInTheTreeAndTracksNeedTheirBones) {
    Rig rig;
    std::vector<std::uint8_t> bytes;
    std::string error;
    // The mesh alone, its skeleton left behind.
    EXPECT_FALSE(save_glb_bytes(*rig.arm->mesh, bytes, error));
    EXPECT_NE(error.find("Skelett"), std::string::npos) << error;
    // Emptied so that the next check cannot be met by text left from the first refusal.
    error.clear();
    rig.clip.tracks[0].bone = "jaw";
    EXPECT_FALSE(save_glb_bytes(*rig.cat, std::span<const AnimationClip>(&rig.clip, 1), bytes, error));
    EXPECT_NE(error.find("jaw"), std::string::npos) << error;
}

// ---- Files laid out by other writers ---------------------------------------------------------

tinygltf::Model parse(const std::vector<std::uint8_t>& bytes) {
    tinygltf::TinyGLTF reader;
    tinygltf::Model m;
    std::string err, warn;
    EXPECT_TRUE(reader.LoadBinaryFromMemory(&m, &err, &warn, bytes.data(), unsigned(bytes.size()))) << err;
    return m;
}

std::string write(tinygltf::Model& m) {
    std::ostringstream out;
    tinygltf::TinyGLTF writer;
    // The two flags mean no pretty printing and binary output, so the result is a .glb like the
    // one parse() reads.
    EXPECT_TRUE(writer.WriteGltfSceneToStream(&m, out, false, true));
    return out.str();
}

int node_named(const tinygltf::Model& m, const std::string& name) {
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        if (m.nodes[i].name == name) return int(i);
    }
    // ADD_FAILURE marks the test as failed without stopping it, so an index still has to be
    // returned.
    ADD_FAILURE() << "no node " << name;
    return -1;
}

// The rig as a plain glTF writer leaves it: no word that "Arm" is a skeleton, a plain node
// between the shoulder and the elbow, and a cup held under the elbow node.
tinygltf::Model foreign_rig() {
    const Rig rig;
    tinygltf::Model m = parse(rig.save());
    const int arm = node_named(m, "Arm");
    const int shoulder = node_named(m, "shoulder");
    const int elbow = node_named(m, "elbow");
    // Emptying the extras removes what marked this node as a skeleton, leaving the loader to work
    // that out from the skin.
    m.nodes[std::size_t(arm)].extras = tinygltf::Value();
    tinygltf::Node twist;
    twist.name = "twist";
    twist.translation = {0.25, 0.0, 0.0};
    twist.children = {elbow};
    m.nodes.push_back(twist);
    const int twist_index = int(m.nodes.size()) - 1;
    // A glTF node has one parent, so the list is replaced, not extended: the elbow now hangs under
    // twist, and twist under the shoulder.
    m.nodes[std::size_t(shoulder)].children = {twist_index};
    // 0.25 for twist plus 0.75 here is the 1.0 the elbow had before.
    m.nodes[std::size_t(elbow)].translation = {0.75, 0.0, 0.0};  // the elbow stays where it was
    tinygltf::Node cup;
    cup.name = "Cup";
    cup.translation = {0.5, 0.0, 0.0};
    m.nodes.push_back(cup);
    // Nodes refer to each other by index, so the cup's number is read after it was added. The
    // nodes are looked up afresh each time, since push_back may move them in memory.
    m.nodes[std::size_t(elbow)].children.push_back(int(m.nodes.size()) - 1);
    return m;
}

TEST(GlbSkin, AFileWithoutOurMarksGetsASkeletonWhereItsJointsHang) {
    tinygltf::Model m = foreign_rig();
    const GlbModel model = load_glb_bytes(write(m), "foreign.glb");
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_EQ(warnings_of(model), "");
    // "Arm" is a plain node now; the skeleton hangs below it, with the plain node between two
    // joints taken in as a bone so the elbow stays in place.
    const Node* arm = model.root->get_node("Cat/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(dynamic_cast<const Skeleton3D*>(arm), nullptr);
    const Skeleton3D* skeleton = first_skeleton(*arm);
    ASSERT_NE(skeleton, nullptr);
    ASSERT_EQ(skeleton->bone_count(), 3);
    EXPECT_EQ(skeleton->bone_name(0), "shoulder");
    EXPECT_EQ(skeleton->bone_name(1), "twist");
    EXPECT_EQ(skeleton->bone_name(2), "elbow");
    // The elbow's parent is bone 1, twist, and no longer the shoulder.
    EXPECT_EQ(skeleton->bone_parent(2), 1);
    EXPECT_LT(glm::length(glm::vec3(skeleton->bone_global_rest(2)[3]) - glm::vec3(1, 0, 0)), 1e-6f);

    const auto* mesh = arm->get_node_as<MeshInstance>("Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_TRUE(mesh->is_skinned());
    // Joint 1 of the skin is the elbow. With twist taken in between, it has become bone 2, so the
    // joint's bone index had to be translated.
    EXPECT_EQ(mesh->skin()->joints[1].bone, 2);  // joints follow the bones they name

    // The cup rides on the elbow, half a metre out along the elbow's own (turned) x.
    const BoneAttachment3D* held = nullptr;
    // The cup is a plain node under an attachment the loader made, so the attachment is recognised
    // by having a child of that name.
    for (const auto& c : skeleton->children()) {
        if (const auto* a = dynamic_cast<const BoneAttachment3D*>(c.get()); a && a->get_node("Cup")) held = a;
    }
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->bone(), "elbow");
    // The fourth component is 1 so that the bone's translation applies as well as its turn;
    // to_global then carries the point from skeleton space to the world.
    const glm::vec3 cup = skeleton->to_global(glm::vec3(skeleton->bone_global_rest(2) * glm::vec4(0.5f, 0, 0, 1)));
    EXPECT_LT(glm::length(held->get_node("Cup")->global_position() - cup), 1e-5f);
}

// One way to spoil the foreign rig before it is written. The damage is done to the parsed model,
// so the file itself stays readable and only its content is wrong.
struct DamageCase {
    const char* name;
    std::function<void(tinygltf::Model&)> damage;
    const char* warning;  // part of what the warnings must say
    bool skinned;         // whether the mesh is still drawn posed
    std::size_t tracks;   // tracks of "stretch" that are read
};

class GlbSkinDamage : public ::testing::TestWithParam<DamageCase> {};

// A defect may cost only the part it touches: the model still loads, a warning names the problem,
// and the mesh and the clip are still there. Each case starts from a fresh rig.
TEST_P(GlbSkinDamage, IsLeftOutWithAWarningAndTheRestLoads) {
    const DamageCase& c = GetParam();
    tinygltf::Model m = foreign_rig();
    c.damage(m);
    const GlbModel model = load_glb_bytes(write(m), "damaged.glb");
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_NE(warnings_of(model).find(c.warning), std::string::npos) << warnings_of(model);
    const auto* mesh = model.root->get_node_as<MeshInstance>("Cat/Arm/Mesh");
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->is_skinned(), c.skinned);
    ASSERT_EQ(model.clips.size(), 1u);
    EXPECT_EQ(model.clips[0].tracks.size(), c.tracks);
}

// Finds the sampler through the first channel that targets the elbow. It returns a reference into
// m, so a change made through it reaches the file.
tinygltf::AnimationSampler& elbow_sampler(tinygltf::Model& m) {
    tinygltf::Animation& a = m.animations[0];
    for (const tinygltf::AnimationChannel& ch : a.channels) {
        if (m.nodes[std::size_t(ch.target_node)].name == "elbow") return a.samplers[std::size_t(ch.sampler)];
    }
    ADD_FAILURE() << "no elbow channel";
    return a.samplers[0];
}

// Damage to the skin leaves both tracks, since clips name bones and not joints. Damage to the
// elbow's keys leaves the mesh skinned, and where the track is dropped only the shoulder's
// remains. The last argument turns the case names into test names, which is why they have no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    GlbSkin, GlbSkinDamage,
    ::testing::Values(
        DamageCase{"JointOutsideTheFile", [](tinygltf::Model& m) { m.skins[0].joints[1] = 99; }, "nennt einen Knoten", false, 2},
        DamageCase{"TooFewBindMatrices",
                   [](tinygltf::Model& m) { m.accessors[std::size_t(m.skins[0].inverseBindMatrices)].count = 1; },
                   "zu wenige Bindematrizen", false, 2},
        DamageCase{"WeightsOnAJointTheSkinLacks",
                   [](tinygltf::Model& m) { m.skins[0].joints.pop_back(); }, "trägt keine Gewichte", false, 2},
        DamageCase{"StepsPlayAsLinearKeys", [](tinygltf::Model& m) { elbow_sampler(m).interpolation = "STEP"; },
                   "Stufen werden linear", true, 2},
        DamageCase{"CubicSplinesAreLeftOut", [](tinygltf::Model& m) { elbow_sampler(m).interpolation = "CUBICSPLINE"; },
                   "kubische Splines", true, 1},
        DamageCase{"ScaleChannelsAreLeftOut",
                   [](tinygltf::Model& m) {
                       // The channel is copied before the push_back, which may move the vector's
                       // storage. Both original channels of the clip stay, so the count remains 2
                       // and only the added one is left out.
                       tinygltf::AnimationChannel ch = m.animations[0].channels[0];
                       ch.target_path = "scale";
                       m.animations[0].channels.push_back(ch);
                   },
                   "Skalierung", true, 2},
        DamageCase{"KeysOutOfOrder",
                   [](tinygltf::Model& m) {
                       // The elbow's times: 0, 0.5, 1.25 become 0, 0.5, 0.25 (the accessor's bytes).
                       const tinygltf::Accessor& a = m.accessors[std::size_t(elbow_sampler(m).input)];
                       const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
                       const float late = 0.25f;
                       // The key times are four-byte floats, so the third starts 8 bytes in. The
                       // two offsets lead from the start of the buffer to the first key.
                       std::memcpy(m.buffers[0].data.data() + v.byteOffset + a.byteOffset + 8, &late, 4);
                   },
                   "steigen nicht", true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fellnest
