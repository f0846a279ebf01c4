// Node: one named object in the scene tree.
//
// A node owns its children (in order) and knows its parent. It carries a local transform, marks
// (named tags with an optional value), a visibility flag and per-frame work. Nodes can be built
// into subtrees away from any tree; they enter a SceneTree when attached under one.
//
// Rules:
// - Sibling names are unique. A name that clashes takes the next free number: trailing digits
//   count as the number, so "Lamp" becomes "Lamp2", and a clashing "Lamp2" becomes "Lamp3".
//   '/' is not allowed in names (it becomes '_'); an empty name, "." or ".." becomes "Node".
// - Paths are relative to the node: "Room/HumanBed/Blanket", ".." is the parent, "." the node
//   itself; a leading '/' starts at the topmost ancestor, which the first name must match
//   ("/root/Main/Room"). A path that leads nowhere gives nullptr.
// - Per frame, the tree calls `process(dt)` and then the callables registered with
//   `on_process`, node by node in tree order (a parent before its children, children in order).
// - `enter_tree` runs parent first, `exit_tree` children first; `ready` runs once in a node's
//   life, the first time it enters a tree, after its children entered.
// - `reparent` keeps the global transform by default; within one tree it sends no exit/enter
//   notifications, since the node never leaves the tree.
// - Transforms are position, then rotation, then scale (M = T * R * S). Forward is -Z, up +Y.
//   The global transform is cached and recomputed only after something above it changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "base/value.h"
#include "engine/scene/handle.h"
#include "engine/scene/signal.h"

namespace fellnest {

class SceneTree;

class Node : public Tracked {
public:
    explicit Node(std::string_view name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // ---- Name and place in the tree ------------------------------------------------------------
    const std::string& name() const { return _name; }
    void set_name(std::string_view name);
    Node* parent() const { return _parent; }
    SceneTree* tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }
    std::span<const std::unique_ptr<Node>> children() const { return _children; }
    std::size_t child_count() const { return _children.size(); }
    Node* child(std::size_t index) const;  // nullptr when out of range
    std::size_t index() const;             // position among the siblings; 0 without a parent
    bool is_ancestor_of(const Node& other) const;
    // "/root/Main/Room"
    std::string path() const;

    // Adds as the last child and returns it (its name may have changed to stay unique).
    template <class T>
    T& add_child(std::unique_ptr<T> child) {
        T& ref = *child;
        _attach(std::unique_ptr<Node>(std::move(child)));
        return ref;
    }
    // Makes and adds a child: `room.add("HumanBed")`, `room.add<Lamp>("Lamp", settings)`.
    template <class T = Node, class... A>
    T& add(A&&... args) {
        return add_child(std::make_unique<T>(std::forward<A>(args)...));
    }
    // Detaches a child (leaving the tree first) and hands it over; nullptr if not our child.
    std::unique_ptr<Node> remove_child(Node& child);
    // Moves under `new_parent`. Fails (false) for the node itself, one of its descendants, or
    // a node without a parent (whoever made it holds it).
    bool reparent(Node& new_parent, bool keep_global = true);
    // Moves a child to `index` among its siblings (clamped to the last place).
    void move_child(Node& child, std::size_t index);

    // ---- Lookup --------------------------------------------------------------------------------
    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    // First descendant (tree order) whose name starts with `prefix`; direct children only when
    // not recursive.
    Node* find_child(std::string_view prefix, bool recursive = true) const;
    std::vector<Node*> find_children(std::string_view prefix, bool recursive = true) const;
    // Appends to `out`, which a caller can reuse between frames.
    void find_children(std::string_view prefix, bool recursive, std::vector<Node*>& out) const;

    // ---- Local transform (relative to the parent) ----------------------------------------------
    const glm::vec3& position() const { return _position; }
    void set_position(const glm::vec3& p);
    const glm::quat& rotation() const { return _rotation; }
    void set_rotation(const glm::quat& q);
    const glm::vec3& scale() const { return _scale; }
    void set_scale(const glm::vec3& s);
    // Yaw turns about +Y (positive turns forward from -Z towards -X), then pitch about the
    // turned X axis (positive looks up), then roll about the view axis. Radians.
    void set_euler(float yaw, float pitch, float roll = 0.0f);
    glm::vec3 euler() const;  // (yaw, pitch, roll)
    float yaw() const { return euler().x; }
    float pitch() const { return euler().y; }
    glm::mat4 local_transform() const;
    // Shear cannot be kept: the matrix is split into position, rotation and scale.
    void set_local_transform(const glm::mat4& m);

    // ---- Global transform (relative to the topmost ancestor) -----------------------------------
    const glm::mat4& global_transform() const;
    void set_global_transform(const glm::mat4& m);
    glm::vec3 global_position() const;
    void set_global_position(const glm::vec3& p);
    glm::quat global_rotation() const;
    // Exact when the ancestors are scaled uniformly.
    void set_global_rotation(const glm::quat& q);
    glm::vec3 to_global(const glm::vec3& local_point) const;
    glm::vec3 to_local(const glm::vec3& global_point) const;
    // Turns so that -Z points at `target` (global). Does nothing when the target is here.
    void look_at(const glm::vec3& target, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

    // ---- Marks ---------------------------------------------------------------------------------
    // Adds a mark, or sets its value when the node already carries it.
    void add_mark(std::string_view mark, Value value = Value());
    bool remove_mark(std::string_view mark);
    bool has_mark(std::string_view mark) const { return _find_mark(mark) != nullptr; }
    // The value of a mark; nullptr when the node does not carry it.
    const Value* mark(std::string_view mark) const { return _find_mark(mark); }
    // The value as text ("zone" -> "head"); empty when missing or not a text.
    std::string mark_text(std::string_view mark) const;
    std::span<const std::pair<std::string, Value>> marks() const { return _marks; }

    // ---- Visibility ----------------------------------------------------------------------------
    bool visible() const { return _visible; }
    void set_visible(bool v) { _visible = v; }
    // Visible itself and every ancestor visible.
    bool is_visible_in_tree() const;

    // ---- Per-frame work ------------------------------------------------------------------------
    // Switches both `process` and the registered callables; on by default.
    void set_processing(bool on) { _processing = on; }
    bool is_processing() const { return _processing; }
    // Runs every frame right after `process`, until disconnected or the node dies.
    Connection on_process(std::function<void(double)> fn);

    // ---- Freeing -------------------------------------------------------------------------------
    // The node (with its subtree) leaves the tree and is destroyed at the end of the frame. A node
    // outside a tree is freed at the end of the first frame after it enters one. The tree's root
    // cannot be freed. A queued node taken out of the tree before the end of the frame is not
    // freed (its new owner holds it).
    void queue_free();
    bool is_queued_for_free() const { return _free_queued; }

    Signal<> tree_entered;   // after enter_tree
    Signal<> tree_exiting;   // after exit_tree, still inside the tree

protected:
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}
    virtual void process(double dt) { (void)dt; }

private:
    friend class SceneTree;

    void _attach(std::unique_ptr<Node> child);
    std::unique_ptr<Node> _take_child(Node& child);
    std::string _unique_name(std::string_view wanted, const Node* except) const;
    const Value* _find_mark(std::string_view mark) const;
    void _mark_global_dirty();
    void _end_subtree_lives();
    void _structure_changed();

    std::string _name;
    Node* _parent = nullptr;
    SceneTree* _tree = nullptr;
    std::vector<std::unique_ptr<Node>> _children;

    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _scale{1.0f};
    mutable glm::mat4 _global{1.0f};
    mutable glm::mat4 _global_inverse{1.0f};
    // A dirty node has only dirty descendants, so marking stops at the first dirty one.
    mutable bool _global_dirty = true;
    mutable bool _inverse_dirty = true;

    std::vector<std::pair<std::string, Value>> _marks;
    std::unique_ptr<Signal<double>> _process_hooks;
    std::uint32_t _order = 0;  // tree-order rank, kept by the tree for sorted mark queries
    bool _visible = true;
    bool _processing = true;
    bool _free_queued = false;
    bool _ready_done = false;
};

}  // namespace fellnest
