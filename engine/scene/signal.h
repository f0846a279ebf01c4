// Signals: a list of listeners called in connection order.
//
// A connection ends when it is disconnected, when the signal is destroyed, when a one-shot
// listener has been called, or when the listener object bound at connect time dies.
//
// Rules during an emission (they hold for nested emissions too):
// - Each emission calls the listeners that were connected when it began, in connection order.
//   Listeners connected during an emission are first called by the next emission (a nested
//   emit started after the connect is such a next emission).
// - A listener is checked right before its turn: one disconnected (by itself or another), or
//   whose bound object died, earlier in the same emission is not called.
// - Emitting again from inside a listener runs a full nested emission at once; the outer one
//   then carries on with its next listener.
// - A listener may destroy the signal itself; the emission stops there and touches nothing.
// - A one-shot listener is disconnected just before it is called, so a nested emit from
//   inside it does not call it again.
// Emitting allocates nothing.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/handle.h"

namespace fellnest {

namespace detail {
struct SlotBase {
    bool connected = true;
    bool once = false;
    bool bound = false;
    LifeToken listener;
    bool live() const { return connected && (!bound || listener.alive()); }
};
}  // namespace detail

// Refers to one connection; copies refer to the same one. Harmless after the signal is gone.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotBase> slot) : _slot(std::move(slot)) {}

    void disconnect() {
        if (auto s = _slot.lock()) s->connected = false;
        _slot.reset();
    }
    bool connected() const {
        auto s = _slot.lock();
        return s && s->live();
    }

private:
    std::weak_ptr<detail::SlotBase> _slot;
};

// Disconnects when it goes out of scope: for listeners whose lifetime is a C++ scope or member.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : _c(std::exchange(o._c, Connection())) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.disconnect();
            _c = std::exchange(o._c, Connection());
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _c.disconnect(); }

    void disconnect() { _c.disconnect(); }
    bool connected() const { return _c.connected(); }
    // Gives the connection up without ending it.
    Connection release() { return std::exchange(_c, Connection()); }

private:
    Connection _c;
};

template <class... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    Signal() = default;
    // Listeners hold no pointer to the signal, but an emission in progress does: never moved.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (EmitFrame* f = _frames; f; f = f->outer) f->destroyed = true;
        for (auto& s : _slots) s->connected = false;
    }

    Connection connect(Fn fn) { return _add(std::move(fn), LifeToken(), false, false); }
    // Ends by itself when `listener` dies.
    Connection connect(const Tracked& listener, Fn fn) {
        return _add(std::move(fn), listener.life_token(), true, false);
    }
    // An empty token binds nothing.
    Connection connect(LifeToken listener, Fn fn) {
        const bool bound = !listener.empty();
        return _add(std::move(fn), std::move(listener), bound, false);
    }
    // A member function of a Tracked object, which ends the connection when it dies.
    template <class T, class M>
        requires std::is_base_of_v<Tracked, T> && std::is_member_function_pointer_v<M>
    Connection connect(T& listener, M method) {
        T* obj = &listener;
        return _add([obj, method](Args... args) { (obj->*method)(args...); }, listener.life_token(),
                   true, false);
    }
    Connection connect_once(Fn fn) { return _add(std::move(fn), LifeToken(), false, true); }
    Connection connect_once(const Tracked& listener, Fn fn) {
        return _add(std::move(fn), listener.life_token(), true, true);
    }

    void emit(Args... args) {
        FrameGuard guard(*this);
        const std::size_t n = _slots.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Our own reference: the slot survives the signal being destroyed by this very call.
            std::shared_ptr<Slot> slot = _slots[i];
            if (!slot->live()) continue;
            if (slot->once) slot->connected = false;
            slot->fn(args...);
            if (guard.frame.destroyed) return;
        }
    }

    void disconnect_all() {
        for (auto& s : _slots) s->connected = false;
        if (!_frames) _compact();
    }
    // Live connections only.
    std::size_t connection_count() const {
        std::size_t n = 0;
        for (auto& s : _slots) n += s->live() ? 1 : 0;
        return n;
    }
    bool empty() const { return connection_count() == 0; }

private:
    struct Slot : detail::SlotBase {
        Fn fn;
    };
    struct EmitFrame {
        EmitFrame* outer = nullptr;
        bool destroyed = false;
    };
    struct FrameGuard {
        explicit FrameGuard(Signal& s) : sig(s) {
            frame.outer = s._frames;
            s._frames = &frame;
        }
        ~FrameGuard() {
            if (frame.destroyed) return;
            sig._frames = frame.outer;
            if (!sig._frames) sig._compact();
        }
        Signal& sig;
        EmitFrame frame;
    };

    Connection _add(Fn fn, LifeToken listener, bool bound, bool once) {
        if (!_frames) _compact();
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(fn);
        slot->listener = std::move(listener);
        slot->bound = bound;
        slot->once = once;
        _slots.push_back(slot);
        return Connection(std::weak_ptr<detail::SlotBase>(slot));
    }
    // Only between emissions: an emission in progress indexes the list.
    // Dead listeners are destroyed after the list is consistent again: what they captured may
    // own this signal.
    void _compact() {
        auto dead = std::stable_partition(_slots.begin(), _slots.end(),
                                          [](const std::shared_ptr<Slot>& s) { return s->live(); });
        if (dead == _slots.end()) return;
        std::vector<std::shared_ptr<Slot>> gone(std::make_move_iterator(dead),
                                                std::make_move_iterator(_slots.end()));
        _slots.erase(dead, _slots.end());
    }

    std::vector<std::shared_ptr<Slot>> _slots;
    EmitFrame* _frames = nullptr;
};

}  // namespace fellnest
