// A frame in which nothing is added or removed allocates nothing.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/scene_tree.h"
#include "tests/support/alloc_counter.h"

namespace fellnest {
namespace {

// Moves along x by dt on every frame, which changes the global transforms of its children, and
// emits a signal from within the measured frame.
class Walker : public Node {
public:
    using Node::Node;
    Signal<float> stepped;

protected:
    void process(double dt) override {
        set_position(position() + glm::vec3(float(dt), 0.0f, 0.0f));
        stepped.emit(float(dt));
    }
};

// Without this, a counter that is not linked in would let every "allocates nothing" pass.
TEST(AllocationCounter, SeesAnAllocation) {
    const std::size_t before = testing::allocation_count();
    auto box = std::make_unique<std::vector<int>>(100);
    // Two allocations at least: the vector object and its buffer of 100 ints.
    EXPECT_GE(testing::allocation_count() - before, 2u);
}

TEST(SteadyFrame, AllocatesNothing) {
    SceneTree tree;
    Node& room = tree.root().add("Room");
    Walker& walker = room.add<Walker>("Walker");
    std::vector<Node*> paws;
    for (int i = 0; i < 100; ++i) {
        Node& n = walker.add("Paw");
        n.add_mark("touch", "paw");
        n.on_process([&n](double) { (void)n.global_transform(); });  // recomputed: the walker moves
        paws.push_back(&n);
    }
    float heard = 0.0f;
    walker.stepped.connect(walker, [&](float dt) { heard += dt; });
    int ticks = 0;
    tree.create_repeating_timer(walker, 0.05, [&] { ++ticks; });
    float glow = 0.0f;
    glm::vec3 tint(0.0f);
    // A duration of 1000 seconds keeps both tweens running throughout, so none ends and is removed
    // while allocations are counted.
    tree.tween(walker, "glow").property(&glow, 0.0f, 1.0f, 1000.0, Ease::SineInOut);
    tree.create_tween(walker).method([&](glm::vec3 v) { tint = v; }, glm::vec3(0.0f), glm::vec3(1.0f), 1000.0);
    std::vector<Node*> touched;
    // `touched` is reused across frames, so its capacity from the warm-up serves the later
    // queries.
    room.on_process([&](double) { tree.nodes_with_mark("touch", touched); });

    for (int i = 0; i < 3; ++i) tree.process(1.0 / 60.0);  // lists reach their size
    const std::size_t before = testing::allocation_count();
    for (int i = 0; i < 100; ++i) tree.process(1.0 / 60.0);
    const std::size_t during = testing::allocation_count() - before;

    EXPECT_EQ(during, 0u);
    // 103 frames of 1/60 s make about 1.72 s, or 34 periods of 0.05 s; the bounds here and below
    // sit a little lower. They prove that the timer, signal and tween really ran, since an idle
    // tree would allocate nothing either.
    EXPECT_GT(ticks, 30);
    EXPECT_GT(heard, 1.5f);
    EXPECT_GT(glow, 0.0f);
    EXPECT_EQ(touched.size(), 100u);
    EXPECT_NEAR(paws.back()->global_position().x, walker.position().x, 1e-5f);
}

}  // namespace
}  // namespace fellnest
