// SceneTree: owns the root node and runs the frame.
//
// One frame, `process(dt)`:
//   1. per-frame callbacks of every node in tree order (see node.h); nodes that entered the
//      tree during this step are first processed next frame,
//   2. timers (see timers.h),
//   3. tweens (see tween.h),
//   4. deferred calls in request order; calls deferred while these run wait for the next frame;
//      a call bound to a node queued for freeing this frame still runs (the node leaves after),
//   5. nodes queued for freeing, in request order; nodes queued while freeing (from exit_tree)
//      are freed in the same step,
//   6. a requested scene change: the current scene is freed, the factory builds the next one,
//      which enters the tree under the root.
// Freeing never happens during an emission or while nodes are walked: only in steps 5 and 6.
//
// The tree is the one place that knows every node in it, so it answers the tree-wide mark
// queries. It holds no global state: several trees may live side by side (tests do).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/deferred.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "engine/scene/signal.h"
#include "engine/scene/timers.h"
#include "engine/scene/tween.h"

namespace fellnest {

class SceneTree {
public:
    using SceneFactory = std::function<std::unique_ptr<Node>()>;

    SceneTree();
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    // The root ("root") holds the current scene and whatever lives beside it (overlays).
    Node& root() { return *_root; }
    Node* current_scene() const { return _current.get(); }

    // ---- Frame ---------------------------------------------------------------------------------
    // A negative or non-finite dt counts as 0.
    void process(double dt);
    // Frames completed so far; during the first frame 0.
    std::uint64_t frame() const { return _frame; }
    // Sum of the frame times, including the running frame's.
    double time() const { return _time; }
    bool in_frame() const { return _in_frame; }

    // ---- Scenes --------------------------------------------------------------------------------
    // At the end of the frame: frees the current scene and adds what `factory` builds. The last
    // request in a frame wins. A factory giving nullptr leaves no current scene.
    void change_scene(SceneFactory factory);
    // Builds the current scene again from the factory it came from; nothing without one.
    void reload_scene();
    // After a new scene entered the tree.
    Signal<Node*> scene_changed;

    // ---- Timers --------------------------------------------------------------------------------
    Timer create_timer(double seconds, std::function<void()> fn);
    Timer create_timer(const Tracked& owner, double seconds, std::function<void()> fn);
    Timer create_repeating_timer(double period, std::function<void()> fn);
    Timer create_repeating_timer(const Tracked& owner, double period, std::function<void()> fn);
    Timers& timers() { return _timers; }

    // ---- Deferred calls ------------------------------------------------------------------------
    void call_deferred(std::function<void()> fn);
    // Skipped when `target` is gone by then.
    void call_deferred(const Tracked& target, std::function<void()> fn);
    void call_deferred(LifeToken target, std::function<void()> fn);
    DeferredCalls& deferred() { return _deferred; }

    // ---- Tweens --------------------------------------------------------------------------------
    Tween& create_tween();
    // Dies with `owner`.
    Tween& create_tween(const Tracked& owner);
    // Dies with `owner` and replaces the running tween of `owner` with the same key.
    Tween& tween(const Tracked& owner, std::string_view key);
    Tweens& tweens() { return _tweens; }

    // ---- Marks ---------------------------------------------------------------------------------
    // Nodes in the tree carrying `mark`, in tree order.
    std::vector<Node*> nodes_with_mark(std::string_view mark);
    // The same into a list the caller reuses (cleared first).
    void nodes_with_mark(std::string_view mark, std::vector<Node*>& out);
    Node* first_with_mark(std::string_view mark);
    std::size_t count_with_mark(std::string_view mark) const;

private:
    friend class Node;
    struct MarkList {
        std::vector<Node*> nodes;
        std::uint64_t sorted_at = ~std::uint64_t(0);
    };
    struct ProcessEntry {
        Node* node;
        LifeToken token;
    };

    // Called by nodes.
    void _enter(Node& top);
    void _exit(Node& top);
    void _structure_changed() { ++_structure_version; }
    void _mark_added(Node& node, std::string_view mark);
    void _mark_removed(Node& node, std::string_view mark);
    void _queue_free(Node& node);

    void _enter_walk(Node& top);
    void _enter_one(Node& node);
    void _ready(Node& top);
    void _exit_one(Node& node);
    void _free(Node& node);
    void _free_queued();
    void _apply_scene_change();
    void _rebuild_process_list();
    void _refresh_order();
    MarkList* _sorted_marks(std::string_view mark);

    std::unique_ptr<Node> _root;
    Handle<Node> _current;
    SceneFactory _current_factory;
    SceneFactory _pending_factory;
    bool _change_pending = false;

    Timers _timers;
    Tweens _tweens;
    DeferredCalls _deferred;

    std::vector<Handle<Node>> _free_requests;
    std::vector<Handle<Node>> _freeing;
    std::vector<ProcessEntry> _process_list;
    std::map<std::string, MarkList, std::less<>> _marks;

    std::uint64_t _structure_version = 0;
    std::uint64_t _process_list_version = ~std::uint64_t(0);
    std::uint64_t _order_version = ~std::uint64_t(0);
    std::uint64_t _frame = 0;
    double _time = 0.0;
    bool _in_frame = false;
};

}  // namespace fellnest
