/*
 * Pins down when SceneTree does what: the order of enter, ready and exit, the steps within one
 * frame, and the moment at which queued frees and scene changes take effect. Where order matters,
 * Probe nodes and callbacks append to one Log; the test clears it after the set-up, runs a frame
 * and compares the whole list, so a missing, extra or misplaced step fails alike. Handles taken
 * beforehand tell whether a node has been destroyed. Other tests change the tree from inside its
 * own notifications and hooks and then check that it still agrees with itself.
 */
#include "engine/scene/scene_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fellnest {
namespace {

using Log = std::vector<std::string>;

// Writes every notification and frame into a shared log.
class Probe : public Node {
public:
    Probe(std::string_view name, Log& log) : Node(name), _log(log) {}

protected:
    void enter_tree() override { _log.push_back("enter " + name()); }
    void ready() override { _log.push_back("ready " + name()); }
    void exit_tree() override { _log.push_back("exit " + name()); }
    void process(double) override { _log.push_back("process " + name()); }

private:
    Log& _log;
};

std::unique_ptr<Probe> probe(std::string_view name, Log& log) { return std::make_unique<Probe>(name, log); }

TEST(SceneTree, EnterGoesParentFirstReadyAndExitChildrenFirst) {
    Log log;  // outlives the tree, which logs exits as it goes
    SceneTree tree;
    auto a = probe("A", log);
    // add_child returns the node it added, so the chained call puts C below B, while D becomes the
    // second child of A. Nothing is logged yet, since A is still outside a tree.
    a->add_child(probe("B", log)).add_child(probe("C", log));
    a->add_child(probe("D", log));
    Node& added = tree.root().add_child(std::move(a));
    // Enter runs downwards, so a node's parent is already inside when its turn comes. Ready runs
    // on the way back up, so a parent can count on children that are ready: C, B, D, then A.
    EXPECT_EQ(log, (Log{"enter A", "enter B", "enter C", "enter D", "ready C", "ready B", "ready D", "ready A"}));
    EXPECT_EQ(added.tree(), &tree);
    EXPECT_EQ(added.get_node("B/C")->tree(), &tree);

    log.clear();
    std::unique_ptr<Node> out = tree.root().remove_child(added);
    // Exit is the exact reverse of enter, with the last sibling leaving first.
    EXPECT_EQ(log, (Log{"exit D", "exit C", "exit B", "exit A"}));
    EXPECT_EQ(out->get_node("B/C")->tree(), nullptr);

    log.clear();
    tree.root().add_child(std::move(out));
    EXPECT_EQ(log, (Log{"enter A", "enter B", "enter C", "enter D"})) << "ready comes once in a life";
}

// A node whose notifications are given by the test.
class Hooked : public Node {
public:
    using Node::Node;
    std::function<void(Hooked&)> on_enter, on_exit;

protected:
    void enter_tree() override {
        // Calling an empty std::function throws, and the tests set just the hooks they need.
        if (on_enter) on_enter(*this);
    }
    void exit_tree() override {
        if (on_exit) on_exit(*this);
    }
};

// Every node under the root is inside the tree, every node outside is not, and the mark index
// agrees with both.
void expect_consistent(SceneTree& tree, const Node& detached) {
    // Counted in the walk below the root, and not among the detached nodes, so a mark that stays
    // indexed after its node has left makes the last check fail.
    std::size_t marked = 0;
    // A lambda cannot name itself, so it is handed to itself as self. The return type is written
    // out because a deduced one is not yet known at the recursive call.
    auto walk = [&](auto& self, const Node& n, bool inside) -> void {
        EXPECT_EQ(n.tree(), inside ? &tree : nullptr) << n.path();
        if (inside && n.has_mark("m")) ++marked;
        for (auto& c : n.children()) self(self, *c, inside);
    };
    walk(walk, tree.root(), true);
    walk(walk, detached, false);
    EXPECT_EQ(tree.count_with_mark("m"), marked);
}

TEST(SceneTree, NotificationsThatChangeTheTreeLeaveItConsistent) {
    SceneTree tree;
    auto top = std::make_unique<Hooked>("Top");
    Hooked& grows = top->add<Hooked>("Grows");
    grows.add("Leaf").add_mark("m");
    grows.on_enter = [](Hooked& self) {  // adds below a child that has not entered yet
        // Leaf is still outside when Sprout is added, so Sprout has to enter together with Leaf,
        // and its mark must be indexed once.
        self.get_node("Leaf")->add("Sprout").add_mark("m");
    };
    Hooked& prunes = top->add<Hooked>("Prunes");
    top->add("Pruned").add_mark("m");
    prunes.on_enter = [](Hooked& self) {  // drops a sibling that has not entered yet
        // gone destroys the node at the end of this callback, while the tree is still busy
        // bringing in Top's children. That pass has to cope with a child list that shrinks under
        // it.
        std::unique_ptr<Node> gone = self.parent()->remove_child(*self.parent()->get_node("Pruned"));
    };
    prunes.on_exit = [](Hooked& self) {  // adds a sibling while its parent is leaving
        // Top is on its way out here, so the newcomer must end up outside as well and its mark
        // must not stay in the index.
        self.parent()->add("Latecomer").add_mark("m");
    };
    Node& in = tree.root().add_child(std::move(top));
    EXPECT_NE(in.get_node("Grows/Leaf/Sprout"), nullptr);
    EXPECT_EQ(in.get_node("Pruned"), nullptr);
    Node outside("Outside");
    expect_consistent(tree, outside);
    // Leaf and Sprout carry the mark; Pruned was dropped before its turn to enter.
    EXPECT_EQ(tree.count_with_mark("m"), 2u);

    std::unique_ptr<Node> out = tree.root().remove_child(in);
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out->get_node("Latecomer"), nullptr);
    expect_consistent(tree, *out);
    EXPECT_EQ(tree.count_with_mark("m"), 0u);
}

TEST(SceneTree, ProcessRunsInTreeOrderAndNewNodesWaitForTheNextFrame) {
    Log log;  // outlives the tree, which logs exits as it goes
    SceneTree tree;
    Node& a = tree.root().add_child(probe("A", log));
    a.add_child(probe("B", log));
    tree.root().add_child(probe("C", log));
    a.on_process([&](double) {
        log.push_back("hook A");
        // frame() is still 0 while the first frame runs, so New is added once. It enters and gets
        // ready on the spot, in the middle of the frame, but has its first process call in the
        // next one.
        if (tree.frame() == 0) a.add_child(probe("New", log));
    });
    log.clear();
    tree.process(0.016);
    EXPECT_EQ(log, (Log{"process A", "hook A", "enter New", "ready New", "process B", "process C"}));
    log.clear();
    // Switching A off silences its process() and its hook, but not its children: B and New still
    // run, with New after B because it was appended.
    a.set_processing(false);
    tree.process(0.016);
    EXPECT_EQ(log, (Log{"process B", "process New", "process C"}));
}

TEST(SceneTree, QueueFreeLeavesAtTheEndOfTheFrame) {
    Log log;  // outlives the tree, which logs exits as it goes
    SceneTree tree;
    Node& cat = tree.root().add_child(probe("Cat", log));
    Node& tail = cat.add("Tail");
    Handle<Node> h_cat = handle_of(cat), h_tail = handle_of(tail);
    Signal<> poke;
    int pokes = 0;
    // Passing cat ties the connection to that node's life, so the second emit below finds no
    // listener.
    poke.connect(cat, [&] {
        ++pokes;
        h_cat->queue_free();
        EXPECT_NE(h_cat.get(), nullptr) << "still there during the emission";
    });
    // A delay of zero is due in the very next frame. Timers run after the process calls and before
    // the frees, which places this entry between "process Cat" and "exit Cat".
    tree.timers().start_once(0.0, [&] {
        EXPECT_NE(h_cat.get(), nullptr) << "still there for timers of the same frame";
        log.push_back("timer");
    });
    log.clear();
    // The free is requested before the frame begins, yet Cat still gets its process call in that
    // frame.
    poke.emit();
    tree.process(0.016);
    EXPECT_EQ(log, (Log{"process Cat", "timer", "exit Cat"}));
    EXPECT_EQ(h_cat.get(), nullptr);
    EXPECT_EQ(h_tail.get(), nullptr) << "children die with their parent";
    EXPECT_EQ(tree.root().child_count(), 0u);
    poke.emit();
    EXPECT_EQ(pokes, 1) << "the connection ended with the node";
}

TEST(SceneTree, FreeRequestsAreKeptOrIgnoredSoundly) {
    SceneTree tree;
    Node& a = tree.root().add("A");
    Node& b = a.add("B");
    b.queue_free();
    a.queue_free();  // the parent after its child: both go, nothing is freed twice
    tree.root().queue_free();
    tree.process(0.0);
    EXPECT_EQ(tree.root().child_count(), 0u);
    EXPECT_NE(tree.root().tree(), nullptr) << "the root stays";

    auto loose = std::make_unique<Node>("Loose");
    Handle<Node> h_loose = handle_of(*loose);
    loose->queue_free();  // outside a tree: waits until it enters one
    tree.process(0.0);
    tree.root().add_child(std::move(loose));
    // Entering does not free the node at once; the waiting request is carried out at the end of
    // the next frame.
    EXPECT_NE(h_loose.get(), nullptr);
    tree.process(0.0);
    EXPECT_EQ(h_loose.get(), nullptr);

    Node& kept = tree.root().add("Kept");
    kept.queue_free();
    // Taking a node out withdraws its request. Otherwise the frame would destroy a node that
    // rescued owns, and rescued would destroy it again.
    std::unique_ptr<Node> rescued = tree.root().remove_child(kept);
    tree.process(0.0);
    EXPECT_FALSE(rescued->is_queued_for_free()) << "its new owner holds it";
}

TEST(SceneTree, ExitTreeMayQueueMoreFreesForTheSameFrame) {
    SceneTree tree;
    Node& a = tree.root().add("A");
    Handle<Node> b = handle_of(tree.root().add("B"));
    // tree_exiting fires while the queued frees are being carried out, so the request for B
    // arrives in the middle of that work. One process() call has to be enough for both.
    a.tree_exiting.connect([&] { b->queue_free(); });
    a.queue_free();
    tree.process(0.0);
    EXPECT_EQ(b.get(), nullptr);
}

TEST(SceneTree, FrameRunsCallbacksTimersTweensDeferredCallsThenFrees) {
    Log log;  // outlives the tree, which logs exits as it goes
    SceneTree tree;
    Node& target = tree.root().add("Target");
    Node& doomed = tree.root().add_child(probe("Doomed", log));
    tree.call_deferred([&] {
        log.push_back("deferred 1");
        // A call made while the deferred ones are being run waits for the next frame, so a
        // callback that defers itself again cannot keep a frame from ending.
        tree.call_deferred([&] { log.push_back("deferred while draining"); });
    });
    tree.call_deferred(target, [&] { log.push_back("bound to a freed node"); });
    // Deferred calls run before the frees, so Doomed is still alive for this one although its free
    // is queued before the frame starts.
    tree.call_deferred(doomed, [&] { log.push_back("bound, freed at the end of this frame"); });
    tree.call_deferred([&] { log.push_back("deferred 2"); });
    tree.create_timer(0.0, [&] { log.push_back("timer"); });
    tree.create_tween().callback([&] { log.push_back("tween"); });
    doomed.queue_free();
    std::unique_ptr<Node> gone = tree.root().remove_child(target);
    // Target dies before the frame starts, so the call bound to it is dropped and leaves no entry
    // in the log.
    gone.reset();
    log.clear();
    tree.process(0.1);
    EXPECT_EQ(log, (Log{"process Doomed", "timer", "tween", "deferred 1", "bound, freed at the end of this frame",
                        "deferred 2", "exit Doomed"}));
    log.clear();
    tree.process(0.1);
    // The timer and the tween were spent in the first frame and Doomed is gone, so the call
    // deferred while draining is all that is left.
    EXPECT_EQ(log, (Log{"deferred while draining"}));
}

TEST(SceneTree, ChangeSceneAtTheEndOfTheFrameAndReload) {
    Log log;  // outlives the tree, which logs exits as it goes
    SceneTree tree;
    int built = 0;
    // The tree keeps this function for reload_scene(), which calls it again. The counter in the
    // name therefore tells a rebuilt scene (Home2) from the first one (Home1).
    tree.change_scene([&] {
        ++built;
        return probe("Home" + std::to_string(built), log);
    });
    EXPECT_EQ(tree.current_scene(), nullptr) << "not before the end of the frame";
    tree.process(0.0);
    ASSERT_NE(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.current_scene()->name(), "Home1");
    EXPECT_EQ(tree.current_scene()->parent(), &tree.root());
    Handle<Node> first = handle_of(*tree.current_scene());

    Node* seen = nullptr;
    tree.scene_changed.connect([&](Node* s) { seen = s; });
    log.clear();
    tree.reload_scene();
    tree.process(0.0);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_EQ(tree.current_scene()->name(), "Home2");
    EXPECT_EQ(seen, tree.current_scene());
    // The old scene still runs in the frame that replaces it, and it leaves before the new one
    // enters, so the two are never in the tree together.
    EXPECT_EQ(log, (Log{"process Home1", "exit Home1", "enter Home2", "ready Home2"}));

    // A function that gives a null node is a valid change: the old scene goes and nothing takes
    // its place.
    tree.change_scene([] { return std::unique_ptr<Node>(); });
    tree.process(0.0);
    EXPECT_EQ(tree.current_scene(), nullptr);
    EXPECT_EQ(tree.root().child_count(), 0u);
}

TEST(SceneTree, MarkQueriesFollowTheTreeInTreeOrder) {
    SceneTree tree;
    auto cat = std::make_unique<Node>("Brumo");
    cat->add_mark("cat", "brumo");
    Node& head = cat->add("Head");
    head.add_mark("touch", Value::object());
    head.add_mark("zone", "head");
    Node& back = cat->add("Back");
    back.add_mark("touch");
    EXPECT_EQ(tree.count_with_mark("touch"), 0u) << "not in the tree yet";
    Node& brumo = tree.root().add_child(std::move(cat));
    EXPECT_EQ(tree.nodes_with_mark("touch"), (std::vector<Node*>{&head, &back}));
    // Head was marked first, but the result follows the present order of the children, so moving
    // Back to the front changes the answer without touching a mark.
    brumo.move_child(back, 0);
    EXPECT_EQ(tree.nodes_with_mark("touch"), (std::vector<Node*>{&back, &head}));
    EXPECT_EQ(tree.first_with_mark("cat"), &brumo);
    EXPECT_EQ(tree.first_with_mark("cat")->mark_text("cat"), "brumo");

    // Marks removed or added on nodes inside the tree have to reach the index too, not just those
    // present on entry.
    back.remove_mark("touch");
    brumo.add("Tail").add_mark("touch");
    std::vector<Node*> out{&brumo};  // reused: cleared first
    tree.nodes_with_mark("touch", out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], &head);
    EXPECT_EQ(out[1]->name(), "Tail");

    brumo.queue_free();
    tree.process(0.0);
    EXPECT_EQ(tree.count_with_mark("touch"), 0u);
    EXPECT_EQ(tree.first_with_mark("cat"), nullptr);
}

TEST(SceneTree, FrameCounterTimeAndBadFrameTimes) {
    SceneTree tree;
    EXPECT_EQ(tree.frame(), 0u);
    // Starts at a value the counter does not reach here, so a hook that never ran would be
    // noticed.
    std::uint64_t seen_frame = 99;
    tree.root().on_process([&](double) { seen_frame = tree.frame(); });
    tree.process(0.25);
    EXPECT_EQ(seen_frame, 0u);
    // A negative or NaN frame time still counts as a frame but adds nothing to the clock: three
    // frames, and the time stays at 0.25.
    tree.process(-1.0);
    tree.process(std::nan(""));
    EXPECT_EQ(tree.frame(), 3u);
    EXPECT_DOUBLE_EQ(tree.time(), 0.25);
}

TEST(SceneTree, NodeDestroyedDuringItsOwnProcessStopsCleanly) {
    SceneTree tree;
    Node& a = tree.root().add("A");
    Node& b = tree.root().add("B");
    int b_hooks = 0;
    Handle<Node> hb = handle_of(b);
    a.on_process([&](double) {
        // A comes before B in tree order, so B is destroyed in the same frame just before its
        // turn, and the frame must pass over it. In the second frame the handle is null and the
        // hook does nothing.
        if (Node* bb = hb.get()) std::unique_ptr<Node> dropped = tree.root().remove_child(*bb);  // gone at once
    });
    b.on_process([&](double) { ++b_hooks; });
    tree.process(0.1);
    tree.process(0.1);
    EXPECT_EQ(b_hooks, 0);
    EXPECT_EQ(tree.root().child_count(), 1u);
}

TEST(SceneTree, DestroyingTheTreeSendsExitNotifications) {
    Log log;
    {
        SceneTree tree;
        tree.root().add_child(probe("A", log)).add_child(probe("B", log));
        log.clear();
    }
    // The closing brace destroys the tree with both nodes still inside. They leave children first,
    // just as in an ordinary removal.
    EXPECT_EQ(log, (Log{"exit B", "exit A"}));
}

}  // namespace
}  // namespace fellnest
