/*
 * Runs tweens as trees of steps: each step is handed a frame's time and hands back what it did not
 * use, or a negative number while it still runs. Tweens::advance walks its list, each tween drives
 * its root sequence, and groups pass time on to their steps, so one long frame can cross several
 * steps and loops. Builder calls append to those same groups. A kill during an advance just sets a
 * flag and the sweep at the end removes the object, so callbacks may create and kill tweens.
 */
#include "engine/scene/tween.h"

#include <algorithm>
#include <cassert>

namespace fellnest {

namespace detail {

double TweenGroup::advance(double dt, TweenRun& run) {
    if (_parallel) {
        bool all_done = true;
        double left = dt;
        // By index: a callback step may add steps to this group.
        for (std::size_t i = 0; i < _steps.size(); ++i) {
            if (_done[i]) continue;
            // Each step gets the full dt because they run side by side: with dt 0.5, intervals of
            // 0.2 and 0.4 leave 0.3 and 0.1, and the group returns 0.1.
            const double r = _steps[i]->advance(dt, run);
            if (run.stopped()) return -1.0;
            if (r < 0.0) {
                all_done = false;
            } else {
                _done[i] = 1;
                // The group ends with its last step, the one with the least time left over.
                left = std::min(left, r);
            }
        }
        return all_done ? left : -1.0;
    }
    while (_current < _steps.size()) {
        const double r = _steps[_current]->advance(dt, run);
        if (run.stopped() || r < 0.0) return -1.0;
        // What one step leaves starts the next: intervals of 0.3 and 0.5 given 0.4 end the first
        // and put 0.1 into the second.
        dt = r;
        ++_current;
    }
    return dt;
}

void TweenGroup::reset() {
    for (auto& s : _steps) s->reset();
    std::fill(_done.begin(), _done.end(), 0);
    _current = 0;
}

}  // namespace detail

// ---- Builder -------------------------------------------------------------------------------------

TweenBuilder& TweenBuilder::_add(std::unique_ptr<detail::TweenStep> step) {
    _group->add(std::move(step));
    return *this;
}

TweenBuilder& TweenBuilder::interval(double seconds) {
    return _add(std::make_unique<detail::IntervalStep>(seconds));
}

TweenBuilder& TweenBuilder::callback(std::function<void()> fn) {
    return _add(std::make_unique<detail::CallbackStep>(std::move(fn)));
}

TweenBuilder& TweenBuilder::parallel(const std::function<void(TweenBuilder&)>& build) {
    auto group = std::make_unique<detail::TweenGroup>(true);
    // `inner` keeps a raw pointer to the group; it stays valid when the unique_ptr moves into the
    // parent.
    TweenBuilder inner(group.get());
    if (build) build(inner);
    return _add(std::move(group));
}

TweenBuilder& TweenBuilder::sequence(const std::function<void(TweenBuilder&)>& build) {
    auto group = std::make_unique<detail::TweenGroup>(false);
    TweenBuilder inner(group.get());
    if (build) build(inner);
    return _add(std::move(group));
}

// ---- Tween ---------------------------------------------------------------------------------------

Tween::Tween(LifeToken owner, bool bound, std::string key)
    : TweenBuilder(&_root), _owner(std::move(owner)), _key(std::move(key)), _bound(bound) {}

Tween& Tween::set_loops(int count) {
    // A negative count becomes 0, which loops until killed.
    _loops = std::max(0, count);
    return *this;
}

void Tween::_advance(double dt) {
    if (!is_running()) return;
    _elapsed += dt;
    double left = dt;
    for (;;) {
        detail::TweenRun run;
        // Lets nested groups notice a kill made by a callback and stop before their next step.
        run.killed = &_killed;
        const double r = _root.advance(left, run);
        if (run.abort) _killed = true;
        if (_killed || r < 0.0) return;
        ++_loops_done;
        if (_loops != 0 && _loops_done >= _loops) {
            _finished = true;
            finished.emit();
            return;
        }
        // With a 0.4 s loop and a dt of 1.0, two loops end here and the third starts with 0.2.
        _root.reset();
        // A loop that took no time would spin forever within one frame.
        if (!(r < left)) return;
        left = r;
    }
}

// ---- Tweens --------------------------------------------------------------------------------------

Tweens::~Tweens() { kill_all(); }

Tween& Tweens::create() { return create(LifeToken(), std::string_view()); }

Tween& Tweens::create(LifeToken owner) {
    const bool bound = !owner.empty();
    _tweens.push_back(std::unique_ptr<Tween>(new Tween(std::move(owner), bound, std::string())));
    return *_tweens.back();
}

Tween& Tweens::create(LifeToken owner, std::string_view key) {
    if (!key.empty()) {
        // Looked up before `owner` is moved from and before the new tween joins the list, where it
        // would match too.
        if (Tween* old = find(owner, key)) old->kill();
    }
    const bool bound = !owner.empty();
    _tweens.push_back(std::unique_ptr<Tween>(new Tween(std::move(owner), bound, std::string(key))));
    return *_tweens.back();
}

void Tweens::advance(double dt) {
    assert(!_advancing && "Tweens::advance is not re-entrant");
    _advancing = true;
    // Tweens made by a tween's callback join the list but wait for the next frame.
    const std::size_t n = _tweens.size();
    for (std::size_t i = 0; i < n; ++i) _tweens[i]->_advance(dt);
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return !t->is_running(); });
    _advancing = false;
}

Tween* Tweens::find(const LifeToken& owner, std::string_view key) const {
    for (auto& t : _tweens) {
        if (t->is_running() && t->_owner == owner && t->_key == key) return t.get();
    }
    return nullptr;
}

void Tweens::kill_owned_by(const LifeToken& owner) {
    for (auto& t : _tweens) {
        // The `_bound` test keeps unbound tweens out even when an empty owner is passed.
        if (t->_bound && t->_owner == owner) t->kill();
    }
}

void Tweens::kill_all() {
    for (auto& t : _tweens) t->kill();
    // During an advance a tween's own code is still on the stack, so its object must stay.
    if (!_advancing) _tweens.clear();
}

std::size_t Tweens::running_count() const {
    std::size_t n = 0;
    for (auto& t : _tweens) n += t->is_running() ? 1 : 0;
    return n;
}

}  // namespace fellnest
