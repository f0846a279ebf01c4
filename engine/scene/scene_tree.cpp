/*
 * Runs a tree of nodes: it brings subtrees in and out, keeps an index from mark to nodes, and
 * drives each frame. Every entry, exit or added mark invalidates by version numbers rather than by
 * updating lists; the process list and the sorted mark lists compare theirs with
 * `_structure_version` and rebuild when next needed. Callbacks may destroy the node being handled,
 * so life tokens are taken before a call and checked after it. Removal is put off: requests pile
 * up during the frame, and `process` carries them out once the node walk, timers, tweens and
 * deferred calls are done.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace fellnest {

// The root has no parent, so `_enter` lets it through as a special case. It is ready before the
// constructor ends, which lets nodes added under it later get their own `ready` pass.
SceneTree::SceneTree() : _root(std::make_unique<Node>("root")) { _enter(*_root); }

SceneTree::~SceneTree() {
    // Exit notifications first, while timers, tweens and the rest still work for them.
    _exit(*_root);
    _root->_end_subtree_lives();
    // `_root` is declared before the timers, tweens and deferred calls, so by default it would be
    // destroyed after them. Resetting it here makes the nodes die while those still exist.
    _root.reset();
    _timers.clear();
    _tweens.kill_all();
    _deferred.clear();
}

// ---- Entering and leaving ----------------------------------------------------------------------
//
// Notifications may change the tree under our feet (add, move or remove nodes, even destroy a
// removed one), so children are walked by index and the walk is re-anchored after every call.

void SceneTree::_enter(Node& top) {
    if (top._tree == this) return;
    // Apart from the root, a node can enter only under a parent that is already inside this tree.
    if (&top != _root.get() && (!top._parent || top._parent->_tree != this)) return;
    const LifeToken alive = top.life_token();
    _enter_walk(top);
    // Everything that came in is inside before anyone hears `ready`. A node added while its
    // parent is still entering gets its `ready` from the parent's pass.
    if (alive.alive() && (&top == _root.get() || (top._parent && top._parent->_ready_done))) _ready(top);
}

// Enters `top`, then its children depth first. A callback may have entered some children already;
// they are skipped, so starting over never notifies a node twice in one pass.
void SceneTree::_enter_walk(Node& top) {
    const LifeToken alive = top.life_token();
    _enter_one(top);
    if (!alive.alive() || top._tree != this) return;
    for (std::size_t i = 0; i < top._children.size(); ++i) {
        Node* c = top._children[i].get();
        if (c->_tree == this) continue;
        const LifeToken child_alive = c->life_token();
        _enter_walk(*c);
        if (!alive.alive() || top._tree != this) return;
        if (!child_alive.alive() || i >= top._children.size() || top._children[i].get() != c) {
            // The loop's `++i` wraps this to 0.
            i = std::size_t(-1);  // the children moved: look again from the start
        }
    }
}

// Children first, then `top`, so a node's `ready` can rely on the children that entered with it.
void SceneTree::_ready(Node& top) {
    if (top._tree != this) return;
    const LifeToken alive = top.life_token();
    for (std::size_t i = 0; i < top._children.size(); ++i) {
        Node* c = top._children[i].get();
        if (c->_tree != this || c->_ready_done) continue;
        const LifeToken child_alive = c->life_token();
        _ready(*c);
        if (!alive.alive() || top._tree != this) return;
        if (!child_alive.alive() || i >= top._children.size() || top._children[i].get() != c) {
            i = std::size_t(-1);
        }
    }
    if (!top._ready_done) {
        // Set before the call: a child added from inside `ready()` then finds its parent ready and
        // gets its own pass from `_enter`, and `ready()` cannot run twice.
        top._ready_done = true;
        top.ready();
    }
}

// The tree pointer and marks are in place before `enter_tree`, so the callback can already find
// the node through mark queries.
void SceneTree::_enter_one(Node& node) {
    node._tree = this;
    _structure_changed();
    for (auto& m : node._marks) _mark_added(node, m.first);
    // A node marked for freeing while outside the tree has its request filed now.
    if (node._free_queued) _free_requests.push_back(handle_of(node));
    const LifeToken alive = node.life_token();
    node.enter_tree();
    if (alive.alive()) node.tree_entered.emit();
}

// Leaves in reverse: last child first, `top` at the end. Children already outside are skipped, so
// a restart does not repeat their notifications.
void SceneTree::_exit(Node& top) {
    if (top._tree != this) return;
    const LifeToken alive = top.life_token();
    for (std::size_t i = top._children.size(); i-- > 0;) {
        Node* c = top._children[i].get();
        if (c->_tree != this) continue;
        const LifeToken child_alive = c->life_token();
        const std::size_t count = top._children.size();
        _exit(*c);
        if (!alive.alive()) return;
        if (!child_alive.alive() || top._children.size() != count || top._children[i].get() != c) {
            // With 3 children this sets `i` to 3, and the loop condition `i-- > 0` makes the next
            // index 2, the last child.
            i = top._children.size();  // children came, went or moved: look again from the end
        }
    }
    if (top._tree == this) _exit_one(top);
}

void SceneTree::_exit_one(Node& node) {
    const LifeToken alive = node.life_token();
    node.exit_tree();
    if (!alive.alive()) return;
    node.tree_exiting.emit();
    // A callback may have taken the node out already; its marks and tree pointer are then dealt
    // with.
    if (!alive.alive() || node._tree != this) return;
    for (auto& m : node._marks) _mark_removed(node, m.first);
    node._tree = nullptr;
    _structure_changed();
}

// ---- Marks -------------------------------------------------------------------------------------

void SceneTree::_mark_added(Node& node, std::string_view mark) {
    auto it = _marks.find(mark);
    if (it == _marks.end()) it = _marks.emplace(std::string(mark), MarkList{}).first;
    it->second.nodes.push_back(&node);
    // The maximum value stands for "not sorted", so the next query sorts even if the structure has
    // not changed.
    it->second.sorted_at = ~std::uint64_t(0);
}

void SceneTree::_mark_removed(Node& node, std::string_view mark) {
    auto it = _marks.find(mark);
    if (it == _marks.end()) return;
    auto& nodes = it->second.nodes;
    auto pos = std::find(nodes.begin(), nodes.end(), &node);
    // Erasing keeps the others in order, so `sorted_at` stays valid. An emptied list remains in
    // the map, which is why `first_with_mark` tests for it.
    if (pos != nodes.end()) nodes.erase(pos);
}

// Numbers nodes in pre-order: the root gets 0, its first child 1, that child's only child 2, the
// root's second child 3.
void SceneTree::_refresh_order() {
    if (_order_version == _structure_version) return;
    std::uint32_t rank = 0;
    auto walk = [&rank](auto& self, Node& n) -> void {
        n._order = rank++;
        for (auto& c : n._children) self(self, *c);
    };
    walk(walk, *_root);
    _order_version = _structure_version;
}

SceneTree::MarkList* SceneTree::_sorted_marks(std::string_view mark) {
    auto it = _marks.find(mark);
    if (it == _marks.end()) return nullptr;
    MarkList& list = it->second;
    if (list.sorted_at != _structure_version) {
        _refresh_order();
        std::sort(list.nodes.begin(), list.nodes.end(), [](const Node* a, const Node* b) { return a->_order < b->_order; });
        list.sorted_at = _structure_version;
    }
    return &list;
}

std::vector<Node*> SceneTree::nodes_with_mark(std::string_view mark) {
    std::vector<Node*> out;
    nodes_with_mark(mark, out);
    return out;
}

// Hands out a copy, so the tree may change while the caller walks it. The pointers are plain and
// do not notice a node's death.
void SceneTree::nodes_with_mark(std::string_view mark, std::vector<Node*>& out) {
    out.clear();
    if (MarkList* list = _sorted_marks(mark)) out.assign(list->nodes.begin(), list->nodes.end());
}

Node* SceneTree::first_with_mark(std::string_view mark) {
    MarkList* list = _sorted_marks(mark);
    return list && !list->nodes.empty() ? list->nodes.front() : nullptr;
}

// Counting needs no order, so it skips the sort and can stay const.
std::size_t SceneTree::count_with_mark(std::string_view mark) const {
    auto it = _marks.find(mark);
    return it == _marks.end() ? 0 : it->second.nodes.size();
}

// ---- The frame ---------------------------------------------------------------------------------

void SceneTree::_rebuild_process_list() {
    _process_list.clear();
    std::uint32_t rank = 0;
    auto walk = [this, &rank](auto& self, Node& n) -> void {
        n._order = rank++;
        _process_list.push_back(ProcessEntry{&n, n.life_token()});
        for (auto& c : n._children) self(self, *c);
    };
    walk(walk, *_root);
    _process_list_version = _structure_version;
    // The walk assigned the same ranks `_refresh_order` would, so a mark query need not walk
    // again.
    _order_version = _structure_version;
}

void SceneTree::process(double dt) {
    assert(!_in_frame && "SceneTree::process is not re-entrant");
    if (_in_frame) return;
    _in_frame = true;
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    _time += dt;

    // The list stays as it is during the walk; nodes added meanwhile wait for the next frame.
    if (_process_list_version != _structure_version) _rebuild_process_list();
    for (std::size_t i = 0; i < _process_list.size(); ++i) {
        const ProcessEntry& e = _process_list[i];
        if (!e.token.alive()) continue;
        Node* n = e.node;
        // An earlier node in this walk may have taken this one out or switched it off.
        if (n->_tree != this || !n->_processing) continue;
        n->process(dt);
        // The token lives in the list, not in the node, so it can be asked even when `process`
        // destroyed the node.
        if (e.token.alive() && n->_process_hooks && n->_processing) n->_process_hooks->emit(dt);
    }

    _timers.tick(dt);
    _tweens.advance(dt);
    _deferred.drain();
    _free_queued();
    _apply_scene_change();
    ++_frame;
    _in_frame = false;
}

void SceneTree::_queue_free(Node& node) {
    if (&node == _root.get()) {
        node._free_queued = false;
        return;
    }
    _free_requests.push_back(handle_of(node));
}

void SceneTree::_free(Node& node) {
    const LifeToken alive = node.life_token();
    _exit(node);
    // Exit callbacks may have destroyed the node or detached it; in both cases there is nothing
    // left to take from a parent.
    if (!alive.alive() || !node._parent) return;
    std::unique_ptr<Node> owned = node._parent->_take_child(node);
    if (!owned) return;
    owned->_end_subtree_lives();
    owned.reset();
}

void SceneTree::_free_queued() {
    while (!_free_requests.empty()) {
        // Swapping lets exit callbacks queue more nodes without disturbing the list being walked.
        // If freeing A queues B, B lands in `_free_requests` and the next pass takes it.
        std::swap(_free_requests, _freeing);
        for (auto& h : _freeing) {
            Node* n = h.get();
            // The handle is empty if the node died earlier, for instance along with a queued
            // ancestor.
            if (n && n->_free_queued && n->_tree == this && n != _root.get()) _free(*n);
        }
        _freeing.clear();
    }
}

// ---- Scenes ------------------------------------------------------------------------------------

void SceneTree::change_scene(SceneFactory factory) {
    _pending_factory = std::move(factory);
    _change_pending = true;
}

void SceneTree::reload_scene() {
    // Passes a copy, so the current factory stays in place until the change is applied. Like any
    // request, this replaces one made earlier in the frame.
    if (_current_factory) change_scene(_current_factory);
}

void SceneTree::_apply_scene_change() {
    if (!_change_pending) return;
    // Cleared before any callback runs, so a change requested by the old scene's exit or by the
    // factory is kept for the next frame.
    _change_pending = false;
    SceneFactory factory = std::move(_pending_factory);
    _pending_factory = nullptr;
    // An old scene that has left the tree is not freed here; only the handle to it is dropped.
    if (Node* old = _current.get(); old && old->_tree == this) _free(*old);
    _current.reset();
    std::unique_ptr<Node> scene = factory ? factory() : nullptr;
    _current_factory = std::move(factory);
    // `_current` is set only after `add_child` returns, so callbacks run during that call see no
    // current scene.
    if (scene) _current = handle_of(_root->add_child(std::move(scene)));
    // What the old scene queued on its way out.
    _free_queued();
    scene_changed.emit(_current.get());
}

// ---- Services ----------------------------------------------------------------------------------

Timer SceneTree::create_timer(double seconds, std::function<void()> fn) {
    return _timers.start_once(seconds, std::move(fn));
}

// Only the owner's life token is handed on, not a reference to the owner; `fn` must capture
// whatever it needs.
Timer SceneTree::create_timer(const Tracked& owner, double seconds, std::function<void()> fn) {
    return _timers.start_once(seconds, std::move(fn), owner.life_token());
}

Timer SceneTree::create_repeating_timer(double period, std::function<void()> fn) {
    return _timers.start_repeating(period, std::move(fn));
}

Timer SceneTree::create_repeating_timer(const Tracked& owner, double period, std::function<void()> fn) {
    return _timers.start_repeating(period, std::move(fn), owner.life_token());
}

void SceneTree::call_deferred(std::function<void()> fn) { _deferred.call(std::move(fn)); }

void SceneTree::call_deferred(const Tracked& target, std::function<void()> fn) {
    _deferred.call(target.life_token(), std::move(fn));
}

void SceneTree::call_deferred(LifeToken target, std::function<void()> fn) {
    _deferred.call(std::move(target), std::move(fn));
}

Tween& SceneTree::create_tween() { return _tweens.create(); }

Tween& SceneTree::create_tween(const Tracked& owner) { return _tweens.create(owner.life_token()); }

Tween& SceneTree::tween(const Tracked& owner, std::string_view key) {
    return _tweens.create(owner.life_token(), key);
}

}  // namespace fellnest
