/*
 * Implements the scene graph node: a parent owns its children, and each child points back at it
 * without owning it. Adding, removing and moving between parents all pass through _attach and
 * _take_child, which keep names, parent pointers and transforms in step and tell the tree that its
 * structure changed. Transforms are lazy: setters store the local part and mark the subtree dirty,
 * and global_transform() rebuilds a matrix when someone asks. Marks are small named values on a
 * node, and the tree is told when one appears or goes so that its index can follow.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/mat3x3.hpp>

#include "engine/scene/scene_tree.h"

namespace fellnest {

namespace {

// Keeps names usable as path segments for get_node(): "a/b" becomes "a_b", while an empty name,
// "." and ".." would be skipped or read as steps and become "Node".
std::string clean_name(std::string_view wanted) {
    std::string name(wanted);
    std::replace(name.begin(), name.end(), '/', '_');
    if (name.empty() || name == "." || name == "..") name = "Node";
    return name;
}

// Splits into position, rotation and scale; a mirrored matrix gets a negative x scale.
void decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
    position = glm::vec3(m[3]);
    glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
    scale = glm::vec3(glm::length(c0), glm::length(c1), glm::length(c2));
    // Lengths are never negative, so a mirror shows only in the determinant. For a diagonal of
    // (-2, 3, 4) the lengths are 2, 3, 4 and the determinant is -24, so scale.x becomes -2;
    // dividing c0 by it below turns that axis back and leaves a proper rotation.
    if (glm::determinant(glm::mat3(c0, c1, c2)) < 0.0f) scale.x = -scale.x;
    constexpr float tiny = 1e-12f;
    if (std::abs(scale.x) < tiny || std::abs(scale.y) < tiny || std::abs(scale.z) < tiny) {
        // A flattened axis carries no direction; keep the rotation neutral rather than NaN.
        rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    rotation = glm::normalize(glm::quat_cast(glm::mat3(c0 / scale.x, c1 / scale.y, c2 / scale.z)));
}

// Walks depth first and adds a match before anything below it. With `first_only`, `out` must start
// empty, because a non-empty `out` is what stops the outer levels of the recursion.
void collect_by_prefix(const Node& n, std::string_view prefix, bool recursive, std::vector<Node*>& out,
                       bool first_only) {
    for (const auto& c : n.children()) {
        if (std::string_view(c->name()).starts_with(prefix)) {
            out.push_back(c.get());
            if (first_only) return;
        }
        if (recursive) {
            collect_by_prefix(*c, prefix, true, out, first_only);
            if (first_only && !out.empty()) return;
        }
    }
}

}  // namespace

Node::Node(std::string_view name) : _name(clean_name(name)) {}

// Ends every life in the subtree before the members, and with them the children, are destroyed. A
// handle to a grandchild thus reads nullptr even while its siblings are still being torn down.
Node::~Node() {
    // Children die with their parent: nothing may reach any of them from here on.
    _end_subtree_lives();
    if (_tree) {
        // Only if exit notifications put the node back; keep the tree's index sound regardless.
        for (auto& m : _marks) _tree->_mark_removed(*this, m.first);
        _tree->_structure_changed();
    }
}

// ---- Name and place --------------------------------------------------------------------------

void Node::set_name(std::string_view name) {
    std::string clean = clean_name(name);
    if (clean == _name) return;
    // Passing `this` leaves the node's own old name out of the clash test. Without a parent there
    // is nothing to clash with, and _attach() checks again later.
    _name = _parent ? _parent->_unique_name(clean, this) : clean;
}

// Returns `wanted` if no sibling has it, otherwise counts up from its trailing digits: a taken
// "Lamp" gives "Lamp2", "Lamp7" gives "Lamp8", and "Lamp0" gives "Lamp2" because counting starts
// at 2 or above. `except` is a child whose name does not count as taken.
std::string Node::_unique_name(std::string_view wanted, const Node* except) const {
    auto taken = [&](std::string_view n) {
        for (const auto& c : _children) {
            if (c.get() != except && c->_name == n) return true;
        }
        return false;
    };
    if (!taken(wanted)) return std::string(wanted);
    std::size_t end = wanted.size();
    while (end > 0 && wanted[end - 1] >= '0' && wanted[end - 1] <= '9') --end;
    std::uint64_t number = 2;
    // At most nine digits are read as a counter, so the parsing cannot overflow.
    if (end < wanted.size() && wanted.size() - end <= 9) {
        number = 0;
        for (std::size_t i = end; i < wanted.size(); ++i) number = number * 10 + std::uint64_t(wanted[i] - '0');
        number = std::max<std::uint64_t>(number + 1, 2);
    } else {
        end = wanted.size();  // too long to be a counter: part of the name
    }
    const std::string base(wanted.substr(0, end));
    // Ends because the children are finite in number, so some candidate is free.
    for (;; ++number) {
        std::string candidate = base + std::to_string(number);
        if (!taken(candidate)) return candidate;
    }
}

Node* Node::child(std::size_t index) const { return index < _children.size() ? _children[index].get() : nullptr; }

// A linear search through the siblings. A node without a parent also gives 0, so 0 alone does not
// prove that it is a first child.
std::size_t Node::index() const {
    if (!_parent) return 0;
    const auto& sib = _parent->_children;
    for (std::size_t i = 0; i < sib.size(); ++i) {
        if (sib[i].get() == this) return i;
    }
    return 0;
}

bool Node::is_ancestor_of(const Node& other) const {
    for (const Node* n = other._parent; n; n = n->_parent) {
        if (n == this) return true;
    }
    return false;
}

// Climbs to the topmost node and writes the names in reverse, its own name included:
// "/Root/Props/Lamp". get_node() reads the same form from any node below that root.
std::string Node::path() const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->_parent) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        out += '/';
        out += (*it)->_name;
    }
    return out;
}

void Node::_structure_changed() {
    if (_tree) _tree->_structure_changed();
}

void Node::_attach(std::unique_ptr<Node> child) {
    assert(child && !child->_parent && "a node has one parent");
    if (!child || child->_parent) return;
    Node& c = *child;
    // Made unique before the child joins the list, so it cannot clash with itself.
    c._name = _unique_name(c._name, nullptr);
    c._parent = this;
    _children.push_back(std::move(child));
    c._mark_global_dirty();
    _structure_changed();
    // Comes last, so the tree meets a child that already has its name, parent and place.
    if (_tree) _tree->_enter(c);
}

// Unlinks the child and hands its ownership to the caller; null if it is not in the list. It does
// not send the tree's exit step, which remove_child() and reparent() handle beforehand.
std::unique_ptr<Node> Node::_take_child(Node& child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [&](const std::unique_ptr<Node>& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    // Moved out first, so the erase destroys an empty pointer and not the node.
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    owned->_mark_global_dirty();
    _structure_changed();
    return owned;
}

std::unique_ptr<Node> Node::remove_child(Node& child) {
    if (child._parent != this) return nullptr;
    // Runs while the child is still linked, so exit handlers can still reach its parent and
    // siblings.
    if (child._tree) child._tree->_exit(child);
    // An exit notification may have moved it elsewhere already.
    if (child._parent != this) return nullptr;
    // The caller owns the node now, so an earlier request to free it no longer holds and
    // queue_free() works afresh.
    child._free_queued = false;
    return _take_child(child);
}

bool Node::reparent(Node& new_parent, bool keep_global) {
    // Hanging a node below itself or its own descendant would make a cycle that owns itself and is
    // cut off from the root.
    if (&new_parent == this || is_ancestor_of(new_parent)) return false;
    if (!_parent) return false;  // held by whoever made it, or the root of a tree
    if (_parent == &new_parent) return true;
    // Copied by value before anything moves, because unlinking marks the cached matrix dirty and
    // it would be rebuilt without the old parent.
    const glm::mat4 global = global_transform();
    SceneTree* old_tree = _tree;
    // Only a change of tree counts as leaving; a move inside one tree sends no exit.
    if (old_tree && old_tree != new_parent._tree) {
        old_tree->_exit(*this);
        // An exit handler may have detached the node, and then there is no owner left to take it
        // from.
        if (!_parent) return false;
    }
    std::unique_ptr<Node> self = _parent->_take_child(*this);
    if (keep_global) {
        // Solves new parent * local = old global for the local part, so the node stays where it
        // was in the world. Without `keep_global` the local values carry over and the node moves
        // with its new parent.
        set_local_transform(glm::inverse(new_parent.global_transform()) * global);
    }
    // Within one tree the node is already in it, and entering is skipped.
    new_parent._attach(std::move(self));
    return true;
}

// `index` is the child's final position, and anything past the end means last. Moving A to 2 in
// [A, B, C, D] gives [B, C, A, D]; the siblings between shift by one and keep their order.
void Node::move_child(Node& child, std::size_t index) {
    if (child._parent != this || _children.empty()) return;
    const std::size_t from = child.index();
    const std::size_t to = std::min(index, _children.size() - 1);
    if (from == to) return;
    if (from < to) {
        std::rotate(_children.begin() + std::ptrdiff_t(from), _children.begin() + std::ptrdiff_t(from) + 1,
                    _children.begin() + std::ptrdiff_t(to) + 1);
    } else {
        std::rotate(_children.begin() + std::ptrdiff_t(to), _children.begin() + std::ptrdiff_t(from),
                    _children.begin() + std::ptrdiff_t(from) + 1);
    }
    _structure_changed();
}

// ---- Lookup ----------------------------------------------------------------------------------

Node* Node::get_node(std::string_view path) const {
    const Node* n = this;
    // Cuts the next name off the front of `path`: "a/b" yields "a" and leaves "b". The last
    // segment leaves `path` empty, which ends the loop below.
    auto next_segment = [&path]() {
        const std::size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        return seg;
    };
    // An absolute path starts at the topmost node, whatever node this is called on, and its first
    // segment must be that node's name. A bare "/" is the topmost node itself.
    if (path.starts_with('/')) {
        while (n->_parent) n = n->_parent;
        path.remove_prefix(1);
        if (path.empty()) return const_cast<Node*>(n);
        if (next_segment() != n->_name) return nullptr;
    }
    while (!path.empty()) {
        const std::string_view seg = next_segment();
        // Doubled or trailing slashes do nothing, and an empty path returns this node.
        if (seg.empty() || seg == ".") continue;
        if (seg == "..") {
            n = n->_parent;
            if (!n) return nullptr;
            continue;
        }
        const Node* found = nullptr;
        for (const auto& c : n->_children) {
            if (c->_name == seg) {
                found = c.get();
                break;
            }
        }
        if (!found) return nullptr;
        n = found;
    }
    return const_cast<Node*>(n);
}

// The first match in depth-first order, not the nearest: a match deep under the first child wins
// over a direct child further along.
Node* Node::find_child(std::string_view prefix, bool recursive) const {
    std::vector<Node*> out;
    collect_by_prefix(*this, prefix, recursive, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> Node::find_children(std::string_view prefix, bool recursive) const {
    std::vector<Node*> out;
    collect_by_prefix(*this, prefix, recursive, out, false);
    return out;
}

// Appends to `out` without clearing it, so results of several searches can be gathered.
void Node::find_children(std::string_view prefix, bool recursive, std::vector<Node*>& out) const {
    collect_by_prefix(*this, prefix, recursive, out, false);
}

// ---- Transforms ------------------------------------------------------------------------------

void Node::_mark_global_dirty() {
    // Stopping here is sound because a dirty node has only dirty descendants: global_transform()
    // cleans every ancestor before the node itself, and _attach() marks what it adds. Clearing the
    // flag elsewhere without cleaning the parents would leave stale matrices below.
    if (_global_dirty) return;
    _global_dirty = true;
    _inverse_dirty = true;
    for (auto& c : _children) c->_mark_global_dirty();
}

void Node::set_position(const glm::vec3& p) {
    _position = p;
    _mark_global_dirty();
}

void Node::set_rotation(const glm::quat& q) {
    _rotation = q;
    _mark_global_dirty();
}

void Node::set_scale(const glm::vec3& s) {
    _scale = s;
    _mark_global_dirty();
}

// Angles are in radians. The matrix is Y * X * Z, so roll acts on a point first, then pitch, then
// yaw; euler() takes the rotation apart in the same order.
void Node::set_euler(float yaw, float pitch, float roll) {
    set_rotation(glm::normalize(glm::quat_cast(glm::eulerAngleYXZ(yaw, pitch, roll))));
}

glm::vec3 Node::euler() const {
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    glm::extractEulerAngleYXZ(glm::mat4_cast(_rotation), yaw, pitch, roll);
    return {yaw, pitch, roll};
}

glm::mat4 Node::local_transform() const {
    glm::mat4 m = glm::mat4_cast(_rotation);
    // Scaling the rotation's columns equals rotation * scale, so a point is scaled, then rotated,
    // then moved.
    m[0] *= _scale.x;
    m[1] *= _scale.y;
    m[2] *= _scale.z;
    m[3] = glm::vec4(_position, 1.0f);
    return m;
}

void Node::set_local_transform(const glm::mat4& m) {
    decompose(m, _position, _rotation, _scale);
    _mark_global_dirty();
}

const glm::mat4& Node::global_transform() const {
    if (_global_dirty) {
        const glm::mat4 local = local_transform();
        // The recursion climbs only as far as the first clean ancestor, since clean ones return
        // their cached matrix.
        _global = _parent ? _parent->global_transform() * local : local;
        _global_dirty = false;
        _inverse_dirty = true;
    }
    return _global;
}

void Node::set_global_transform(const glm::mat4& m) {
    if (!_parent) {
        set_local_transform(m);
        return;
    }
    // Called for its effect: it refreshes the parent's `_global` and flags the inverse as stale if
    // that was rebuilt. Testing `_inverse_dirty` before it could pair the inverse with an old
    // matrix.
    _parent->global_transform();
    if (_parent->_inverse_dirty) {
        _parent->_global_inverse = glm::inverse(_parent->_global);
        _parent->_inverse_dirty = false;
    }
    set_local_transform(_parent->_global_inverse * m);
}

glm::vec3 Node::global_position() const { return glm::vec3(global_transform()[3]); }

void Node::set_global_position(const glm::vec3& p) { set_position(_parent ? _parent->to_local(p) : p); }

glm::quat Node::global_rotation() const {
    glm::vec3 t, s;
    glm::quat r;
    decompose(global_transform(), t, r, s);
    return r;
}

void Node::set_global_rotation(const glm::quat& q) {
    // The global rotation is parent * local, so the parent's inverse goes on the left; the order
    // matters because quaternion products do not commute.
    set_rotation(_parent ? glm::normalize(glm::inverse(_parent->global_rotation()) * q) : q);
}

glm::vec3 Node::to_global(const glm::vec3& local_point) const {
    // The w of 1 makes the translation count; a direction would need 0.
    return glm::vec3(global_transform() * glm::vec4(local_point, 1.0f));
}

glm::vec3 Node::to_local(const glm::vec3& global_point) const {
    global_transform();
    if (_inverse_dirty) {
        _global_inverse = glm::inverse(_global);
        _inverse_dirty = false;
    }
    return glm::vec3(_global_inverse * glm::vec4(global_point, 1.0f));
}

void Node::look_at(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - global_position();
    const float len = glm::length(dir);
    // The target is at the node itself, so there is no direction to face and the division below
    // would blow up. The rotation stays as it was.
    if (len < 1e-6f) return;
    dir /= len;
    glm::vec3 u = glm::length(up) > 0.0f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looking straight along `up` leaves the roll open; any other up settles it.
    if (std::abs(glm::dot(dir, u)) > 0.9999f) u = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    // By default GLM turns the -z axis towards `dir`. With `dir` and `up` both (0, 1, 0), the line
    // above has switched `u` to (0, 0, 1), so the cross product inside does not vanish.
    set_global_rotation(glm::quatLookAt(dir, u));
}

// ---- Marks -----------------------------------------------------------------------------------

const Value* Node::_find_mark(std::string_view mark) const {
    for (const auto& m : _marks) {
        if (m.first == mark) return &m.second;
    }
    return nullptr;
}

void Node::add_mark(std::string_view mark, Value value) {
    for (auto& m : _marks) {
        // A mark already present only gets its new value; the tree is not told, since its index
        // changes only when a mark comes or goes.
        if (m.first == mark) {
            m.second = std::move(value);
            return;
        }
    }
    _marks.emplace_back(std::string(mark), std::move(value));
    if (_tree) _tree->_mark_added(*this, mark);
}

bool Node::remove_mark(std::string_view mark) {
    for (auto it = _marks.begin(); it != _marks.end(); ++it) {
        if (it->first == mark) {
            // The tree hears first, while the entry still exists, so `mark` stays readable even if
            // it points into that entry.
            if (_tree) _tree->_mark_removed(*this, mark);
            _marks.erase(it);
            return true;
        }
    }
    return false;
}

// A missing mark and one that holds something other than a string both give an empty string.
std::string Node::mark_text(std::string_view mark) const {
    const Value* v = _find_mark(mark);
    return v && v->is_string() ? v->as_string() : std::string();
}

// ---- Visibility, per-frame work, freeing -----------------------------------------------------

bool Node::is_visible_in_tree() const {
    // One hidden ancestor hides everything below it, so the whole chain is checked on each call.
    for (const Node* n = this; n; n = n->_parent) {
        if (!n->_visible) return false;
    }
    return true;
}

Connection Node::on_process(std::function<void(double)> fn) {
    // Created on first use, so nodes without per-frame work carry only an empty pointer.
    if (!_process_hooks) _process_hooks = std::make_unique<Signal<double>>();
    return _process_hooks->connect(std::move(fn));
}

void Node::queue_free() {
    // Repeated requests stop here, so the tree is asked once.
    if (_free_queued) return;
    _free_queued = true;
    if (_tree) _tree->_queue_free(*this);
}

// Only flips the alive flags and frees nothing, so the whole subtree can be declared dead before
// the first destructor runs.
void Node::_end_subtree_lives() {
    end_life();
    for (auto& c : _children) c->_end_subtree_lives();
}

}  // namespace fellnest
