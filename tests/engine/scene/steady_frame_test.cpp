// A frame in which nothing is added or removed allocates nothing. The whole binary's operator new
// is replaced by a counting one, so this test lives in its own executable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/scene/scene_tree.h"

namespace {
bool g_counting = false;
long g_allocations = 0;

void* counted_alloc(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted_alloc(n); }
void* operator new[](std::size_t n) { return counted_alloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting) ++g_allocations;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace fellnest {
namespace {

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
    tree.tween(walker, "glow").property(&glow, 0.0f, 1.0f, 1000.0, Ease::SineInOut);
    tree.create_tween(walker).method([&](glm::vec3 v) { tint = v; }, glm::vec3(0.0f), glm::vec3(1.0f), 1000.0);
    std::vector<Node*> touched;
    room.on_process([&](double) { tree.nodes_with_mark("touch", touched); });

    for (int i = 0; i < 3; ++i) tree.process(1.0 / 60.0);  // lists reach their size
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 100; ++i) tree.process(1.0 / 60.0);
    g_counting = false;

    EXPECT_EQ(g_allocations, 0);
    EXPECT_GT(ticks, 30);
    EXPECT_GT(heard, 1.5f);
    EXPECT_GT(glow, 0.0f);
    EXPECT_EQ(touched.size(), 100u);
    EXPECT_NEAR(paws.back()->global_position().x, walker.position().x, 1e-5f);
}

}  // namespace
}  // namespace fellnest
