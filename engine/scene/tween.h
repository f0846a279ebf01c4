// Tweens: values animated over time with easing, built from steps.
//
//   Tween& t = tree.tween(lamp, "glow");          // bound to `lamp`, replaces its last "glow"
//   t.property(&lamp.brightness, 1.0f, 0.4, Ease::SineOut)
//    .interval(2.0)
//    .parallel([&](TweenBuilder& g) {
//        g.property(&lamp.brightness, 0.0f, 0.8);
//        g.property(handle_of(lamp), &Lamp::tint, &Lamp::set_tint, glm::vec3(1, 0.8f, 0.6f), 0.5);
//    })
//    .callback([&] { lamp.switch_off(); });
//
// Rules:
// - The steps added to a tween run one after another; `parallel` runs its steps together and
//   ends with the longest; `sequence` nests steps one after another inside a parallel group.
// - Time left over when a step ends goes on into the next step in the same frame.
// - A property step without a start value takes the value found when the step begins.
// - A tween advances from the first tween update after it was made: one made during the
//   frame's per-frame callbacks moves by that frame's time already; one made from a tween
//   callback starts with the next frame.
// - `kill` stops a tween where it is; it never emits `finished`. A tween bound to an owner is
//   killed when the owner dies, and one whose handle target is gone kills itself.
// - Takeover: starting a tween with the owner and key of a running one kills the running one.
// - Loops: the whole tween runs `loops` times (0: until killed). A loop that takes no time
//   (callbacks only) runs once per frame.
// - A tween object lives until the tween update after it finished or was killed; keep a
//   Handle<Tween> to refer to it longer.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/easing.h"
#include "engine/scene/handle.h"
#include "engine/scene/signal.h"
#include "engine/scene/tween_steps.h"

namespace fellnest {

class TweenBuilder {
public:
    // A raw pointer target must outlive the tween: bind the tween to the pointer's owner
    // (`create_tween(owner)`, `tween(owner, key)`), or hold the owner by handle (below).
    //
    // From the value at the step's start to `to`.
    template <class T>
    TweenBuilder& property(T* target, std::type_identity_t<T> to, double duration, Ease ease = Ease::Linear) {
        return _add(std::make_unique<detail::PropertyStep<T>>(
            [target](T& v) { v = *target; return true; },
            [target](const T& v) { *target = v; return true; }, to, to, duration, ease));
    }
    template <class T>
    TweenBuilder& property(T* target, std::type_identity_t<T> from, std::type_identity_t<T> to, double duration,
                           Ease ease = Ease::Linear) {
        return _add(std::make_unique<detail::PropertyStep<T>>(
            nullptr, [target](const T& v) { *target = v; return true; }, from, to, duration, ease));
    }
    // A property read and written through a getter and a setter of an object held by handle,
    // e.g. `property(handle_of(node), &Node::position, &Node::set_position, p, 0.5)`. The tween
    // stops when the object is gone.
    template <class O, class Get, class Set>
    TweenBuilder& property(Handle<O> target, Get get, Set set,
                           const std::decay_t<std::invoke_result_t<Get&, O&>>& to, double duration,
                           Ease ease = Ease::Linear) {
        using T = std::decay_t<std::invoke_result_t<Get&, O&>>;
        return _add(std::make_unique<detail::PropertyStep<T>>(
            [target, get](T& v) {
                O* o = target.get();
                if (o) v = std::invoke(get, *o);
                return o != nullptr;
            },
            [target, set](const T& v) {
                O* o = target.get();
                if (o) std::invoke(set, *o, v);
                return o != nullptr;
            },
            to, to, duration, ease));
    }
    // Calls `setter(value)` with values from `from` to `to`.
    template <class T, class F>
    TweenBuilder& method(F setter, T from, std::type_identity_t<T> to, double duration, Ease ease = Ease::Linear) {
        return _add(std::make_unique<detail::PropertyStep<T>>(
            nullptr, [setter = std::move(setter)](const T& v) mutable { setter(v); return true; }, from, to,
            duration, ease));
    }
    TweenBuilder& interval(double seconds);
    TweenBuilder& callback(std::function<void()> fn);
    TweenBuilder& parallel(const std::function<void(TweenBuilder&)>& build);
    TweenBuilder& sequence(const std::function<void(TweenBuilder&)>& build);

protected:
    explicit TweenBuilder(detail::TweenGroup* group) : _group(group) {}
    TweenBuilder(const TweenBuilder&) = default;
    TweenBuilder& operator=(const TweenBuilder&) = default;

private:
    TweenBuilder& _add(std::unique_ptr<detail::TweenStep> step);
    detail::TweenGroup* _group;
};

class Tween : public Tracked, public TweenBuilder {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& set_loops(int count);
    void kill() { _killed = true; }
    // Neither finished nor killed, and its owner (if any) alive.
    bool is_running() const { return !_killed && !_finished && (!_bound || _owner.alive()); }
    bool is_finished() const { return _finished; }
    double elapsed() const { return _elapsed; }
    const std::string& key() const { return _key; }

    // Once, after the last loop ended.
    Signal<> finished;

private:
    friend class Tweens;
    Tween(LifeToken owner, bool bound, std::string key);
    void _advance(double dt);

    detail::TweenGroup _root{false};
    LifeToken _owner;
    std::string _key;
    double _elapsed = 0.0;
    int _loops = 1;
    int _loops_done = 0;
    bool _bound = false;
    bool _killed = false;
    bool _finished = false;
};

class Tweens {
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    Tween& create();
    // Dies with `owner`.
    Tween& create(LifeToken owner);
    // Kills the running tween of the same owner and key first (an empty owner makes the key
    // global). An empty key takes nothing over.
    Tween& create(LifeToken owner, std::string_view key);

    void advance(double dt);
    // The running tween of that owner and key, or nullptr.
    Tween* find(const LifeToken& owner, std::string_view key) const;
    // Kills the tweens bound to `owner`.
    void kill_owned_by(const LifeToken& owner);
    void kill_all();
    std::size_t running_count() const;

private:
    std::vector<std::unique_ptr<Tween>> _tweens;
    bool _advancing = false;
};

}  // namespace fellnest
