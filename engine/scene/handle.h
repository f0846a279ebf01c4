// Weak references that know when their object is gone.
//
// An object opts in by deriving from `Tracked` (every Node does). It owns a small shared block
// that says whether it is still alive; `LifeToken` and `Handle<T>` point at that block, never at
// freed memory, so `Handle::get()` returns nullptr once the object was freed instead of dangling.
// Everything runs on the main thread, so the reference count is a plain integer: copying a
// handle costs an increment, no atomic and no allocation.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace fellnest {

namespace detail {
struct LifeBlock {
    std::uint32_t refs = 1;
    bool alive = true;
};
// Out of line on purpose: with the delete inlined, GCC 12 at -O3 cannot follow the count and
// reports a use after free that cannot happen.
void free_life_block(LifeBlock* block);
}  // namespace detail

// Observes whether one object is still alive. Empty tokens are never alive.
class LifeToken {
public:
    LifeToken() = default;
    LifeToken(const LifeToken& o) : _block(o._block) { _retain(); }
    LifeToken(LifeToken&& o) noexcept : _block(std::exchange(o._block, nullptr)) {}
    LifeToken& operator=(const LifeToken& o) {
        if (_block != o._block) {
            _release();
            _block = o._block;
            _retain();
        }
        return *this;
    }
    LifeToken& operator=(LifeToken&& o) noexcept {
        if (this != &o) {
            _release();
            _block = std::exchange(o._block, nullptr);
        }
        return *this;
    }
    ~LifeToken() { _release(); }

    bool alive() const { return _block && _block->alive; }
    bool empty() const { return _block == nullptr; }
    // Tokens of the same object compare equal, also after it died.
    friend bool operator==(const LifeToken& a, const LifeToken& b) { return a._block == b._block; }
    // An identity for maps and keys; stays unique while any token of the object exists.
    const void* id() const { return _block; }

private:
    friend class Tracked;
    explicit LifeToken(detail::LifeBlock* b) : _block(b) { _retain(); }
    void _retain() {
        if (_block) ++_block->refs;
    }
    void _release() {
        if (_block && --_block->refs == 0) detail::free_life_block(_block);
        _block = nullptr;
    }
    detail::LifeBlock* _block = nullptr;
};

// Base of every object others may hold weakly. A copy is a new object with its own lifetime:
// handles to the original never start pointing at the copy.
class Tracked {
public:
    Tracked() : _life(new detail::LifeBlock) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() {
        end_life();
        if (--_life->refs == 0) detail::free_life_block(_life);
    }

    LifeToken life_token() const { return LifeToken(_life); }
    bool is_alive() const { return _life->alive; }

protected:
    // Ends the lifetime early: handles read nullptr and bound connections, timers and tweens stop
    // from here on. Base destructors run last, so an object whose own destructor still emits
    // signals or fires callbacks calls this first. Nodes freed by their tree get it before any
    // of their destructors runs.
    void end_life() { _life->alive = false; }

private:
    detail::LifeBlock* _life;
};

// A weak pointer to a Tracked object (or any object paired with a token by hand).
template <class T>
class Handle {
public:
    Handle() = default;
    explicit Handle(T* obj)
        requires std::is_base_of_v<Tracked, T>
        : _obj(obj), _token(obj ? obj->life_token() : LifeToken()) {}
    // For objects that keep their lifetime in a member rather than as a base.
    Handle(T* obj, LifeToken token) : _obj(obj), _token(std::move(token)) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& o) : _obj(o._obj), _token(o._token) {}

    // The object, or nullptr once it is gone.
    T* get() const { return _token.alive() ? _obj : nullptr; }
    T* operator->() const {
        T* p = get();
        assert(p && "handle used after its object was freed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    // True for a handle that once pointed at an object that has died; false for an empty one.
    bool expired() const { return !_token.empty() && !_token.alive(); }
    void reset() {
        _obj = nullptr;
        _token = LifeToken();
    }
    const LifeToken& token() const { return _token; }

    // Same object (alive or not).
    friend bool operator==(const Handle& a, const Handle& b) { return a._token == b._token; }

private:
    template <class U>
    friend class Handle;
    template <class U, class V>
    friend Handle<U> handle_cast(const Handle<V>&);
    T* _obj = nullptr;
    LifeToken _token;
};

template <class T>
    requires std::is_base_of_v<Tracked, T>
Handle<T> handle_of(T& obj) {
    return Handle<T>(&obj);
}

// Down-cast; empty when the object is gone or of another type.
template <class U, class V>
Handle<U> handle_cast(const Handle<V>& h) {
    V* p = h.get();
    U* u = p ? dynamic_cast<U*>(p) : nullptr;
    return u ? Handle<U>(u, h._token) : Handle<U>();
}

}  // namespace fellnest
