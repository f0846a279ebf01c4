#include "engine/render/shader_material.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"

namespace fellnest {
namespace {

TEST(ShaderParameters, NamesKeepTheirKindUntilReplaced) {
    ShaderParameters p;
    p.set("shell_index", 3);
    p.set("fur_length", 0.012);  // a double literal
    p.set("tabby", true);
    p.set("pattern_seed", glm::vec3(1.7f, 0.9f, 2.3f));
    p.set("eu_root", ShaderColor{{0.2f, 0.1f, 0.05f, 1.0f}});
    p.set("noise", ShaderTexture{"assets/fur/noise.png"});
    ASSERT_EQ(p.size(), 6u);

    ASSERT_NE(p.get<int>("shell_index"), nullptr);
    EXPECT_EQ(*p.get<int>("shell_index"), 3);
    EXPECT_EQ(p.get<float>("shell_index"), nullptr);  // an int is no float
    ASSERT_NE(p.get<float>("fur_length"), nullptr);
    EXPECT_FLOAT_EQ(*p.get<float>("fur_length"), 0.012f);
    EXPECT_EQ(*p.get<bool>("tabby"), true);
    EXPECT_EQ(p.get<glm::vec4>("eu_root"), nullptr);  // a colour is no plain vector
    EXPECT_EQ(p.get<ShaderColor>("eu_root")->rgba.g, 0.1f);
    EXPECT_EQ(p.get<ShaderTexture>("noise")->path, "assets/fur/noise.png");
    EXPECT_EQ(p.find("missing"), nullptr);

    // Replacing keeps the place and the count; a new kind replaces the old one.
    p.set("shell_index", 4.5f);
    EXPECT_EQ(p.size(), 6u);
    EXPECT_EQ(p.entries()[0].first, "shell_index");
    EXPECT_EQ(*p.get<float>("shell_index"), 4.5f);

    EXPECT_TRUE(p.remove("tabby"));
    EXPECT_FALSE(p.remove("tabby"));
    EXPECT_EQ(p.size(), 5u);
    EXPECT_EQ(p.entries()[2].first, "pattern_seed");
}

// Builds the chain shell 0 -> 1 -> ... -> n-1.
std::vector<std::shared_ptr<ShaderMaterial>> shells(int n) {
    std::vector<std::shared_ptr<ShaderMaterial>> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(std::make_shared<ShaderMaterial>("shaders/fur_shell.glsl"));
        out.back()->parameters.set("shell_index", i);
    }
    for (int i = 0; i + 1 < n; ++i) EXPECT_TRUE(out[i]->set_next_pass(out[i + 1]));
    return out;
}

TEST(ShaderMaterial, PassesRelinkAndRefuseLoops) {
    auto s = shells(4);
    EXPECT_EQ(s[0]->pass_count(), 4u);

    // Thinning the fur: 0 -> 2 -> 3, then back to all four.
    ASSERT_TRUE(s[0]->set_next_pass(s[2]));
    EXPECT_EQ(s[0]->pass_count(), 3u);
    EXPECT_EQ(s[0]->next_pass(), s[2]);
    ASSERT_TRUE(s[0]->set_next_pass(s[1]));
    EXPECT_EQ(s[0]->pass_count(), 4u);

    // A chain that leads back is refused and leaves the old link in place.
    EXPECT_FALSE(s[3]->set_next_pass(s[0]));
    EXPECT_FALSE(s[3]->set_next_pass(s[1]));
    EXPECT_FALSE(s[2]->set_next_pass(s[2]));
    EXPECT_EQ(s[3]->next_pass(), nullptr);
    EXPECT_EQ(s[2]->next_pass(), s[3]);
    EXPECT_EQ(s[0]->pass_count(), 4u);

    // A standard material can lead a chain as well.
    auto base = std::make_shared<StandardMaterial>("Body");
    EXPECT_TRUE(base->set_next_pass(s[1]));
    EXPECT_EQ(base->pass_count(), 4u);
    EXPECT_TRUE(s[3]->set_next_pass(nullptr));
}

TEST(ShaderMaterial, CopiesOwnTheirParametersAndShareTheChain) {
    auto s = shells(2);
    s[0]->name = "Fur";
    s[0]->defines = "FUR_BASE_LAYER";
    auto copy = std::dynamic_pointer_cast<ShaderMaterial>(s[0]->duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Fur");
    EXPECT_EQ(copy->shader, "shaders/fur_shell.glsl");
    EXPECT_EQ(copy->defines, "FUR_BASE_LAYER");
    EXPECT_EQ(copy->next_pass(), s[1]);
    copy->parameters.set("shell_index", 9);
    EXPECT_EQ(*s[0]->parameters.get<int>("shell_index"), 0);
    // Sharing the chain means the copy leads to shell 1, so shell 1 cannot lead to the copy.
    EXPECT_FALSE(s[1]->set_next_pass(copy));
    ASSERT_TRUE(copy->set_next_pass(nullptr));
    EXPECT_EQ(s[0]->next_pass(), s[1]);  // the original's link is its own
    EXPECT_TRUE(s[1]->set_next_pass(copy));
    EXPECT_FALSE(copy->set_next_pass(s[0]));
    EXPECT_TRUE(s[1]->set_next_pass(nullptr));
}

TEST(MeshInstance, InstanceParametersBelongToOneInstance) {
    auto mesh = std::make_shared<Mesh>(make_box(glm::vec3(0.3f)), shells(3)[0]);
    Node home("Home");
    auto& brumo = home.add<MeshInstance>("Brumo", mesh);
    auto& mia = home.add<MeshInstance>("Mia", mesh);
    brumo.set_instance_parameter("fur_spin", 0.25);
    brumo.set_instance_parameter("press_center", glm::vec3(0.1f, 0.2f, 0.0f));
    brumo.set_instance_parameter("fur_spin", -0.5f);
    EXPECT_EQ(brumo.instance_parameters().size(), 2u);
    ASSERT_NE(brumo.instance_parameters().get<float>("fur_spin"), nullptr);
    EXPECT_EQ(*brumo.instance_parameters().get<float>("fur_spin"), -0.5f);
    EXPECT_EQ(mia.instance_parameter("fur_spin"), nullptr);
    EXPECT_TRUE(brumo.clear_instance_parameter("fur_spin"));
    EXPECT_EQ(brumo.instance_parameter("fur_spin"), nullptr);
}

}  // namespace
}  // namespace fellnest
