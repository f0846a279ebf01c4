// The steps a tween is made of. Internal to tween.h; the builder there is the interface.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/easing.h"

namespace fellnest {

// A step counts as finished this close to its end, so frame times that add up to the
// duration in decimal but not in binary do not cost an extra frame.
inline constexpr double TWEEN_EPSILON = 1e-9;

template <class T>
inline constexpr bool is_tweenable_v =
    std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, glm::vec2> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

// k may leave [0, 1] (back-out overshoots): values extrapolate along the same line or arc.
template <class T>
T tween_mix(const T& a, const T& b, double k) {
    static_assert(is_tweenable_v<T>, "tweens move float, double, glm::vec2/3/4 and glm::quat");
    if constexpr (std::is_same_v<T, double>) {
        return a + (b - a) * k;
    } else if constexpr (std::is_same_v<T, glm::quat>) {
        return glm::slerp(a, b, static_cast<float>(k));
    } else {
        return a + (b - a) * static_cast<float>(k);
    }
}

namespace detail {

// Shared by the steps of one advance: a step whose target is gone asks the tween to stop, and
// a callback may have killed the tween.
struct TweenRun {
    bool abort = false;
    const bool* killed = nullptr;
    bool stopped() const { return abort || (killed && *killed); }
};

class TweenStep {
public:
    virtual ~TweenStep() = default;
    // Moves on by dt. Returns the time left over after the step finished, or a negative number
    // while it still runs.
    virtual double advance(double dt, TweenRun& run) = 0;
    // Back to the start, for the next loop.
    virtual void reset() = 0;
};

// Steps one after another, or all at once (finished when the longest is).
class TweenGroup final : public TweenStep {
public:
    explicit TweenGroup(bool parallel) : _parallel(parallel) {}
    void add(std::unique_ptr<TweenStep> step) {
        _steps.push_back(std::move(step));
        _done.push_back(0);
    }
    double advance(double dt, TweenRun& run) override;
    void reset() override;

private:
    std::vector<std::unique_ptr<TweenStep>> _steps;
    std::vector<unsigned char> _done;  // parallel groups: which steps finished
    std::size_t _current = 0;          // sequences: the running step
    bool _parallel;
};

class IntervalStep final : public TweenStep {
public:
    // NaN and negative lengths count as zero.
    explicit IntervalStep(double seconds) : _duration(seconds > 0.0 ? seconds : 0.0) {}
    double advance(double dt, TweenRun&) override {
        _elapsed += dt;
        if (_elapsed < _duration - TWEEN_EPSILON) return -1.0;
        return std::max(0.0, _elapsed - _duration);
    }
    void reset() override { _elapsed = 0.0; }

private:
    double _duration;
    double _elapsed = 0.0;
};

class CallbackStep final : public TweenStep {
public:
    explicit CallbackStep(std::function<void()> fn) : _fn(std::move(fn)) {}
    double advance(double dt, TweenRun&) override {
        if (_fn) _fn();
        return dt;
    }
    void reset() override {}

private:
    std::function<void()> _fn;
};

// Moves a value from `from` (or the value found when the step starts) to `to`. The getter and
// setter return false when their target is gone, which stops the tween.
template <class T>
class PropertyStep final : public TweenStep {
public:
    using Get = std::function<bool(T&)>;
    using Set = std::function<bool(const T&)>;
    PropertyStep(Get get, Set set, const T& from, const T& to, double duration, Ease ease)
        : _get(std::move(get)), _set(std::move(set)), _from(from), _to(to), _duration(duration > 0.0 ? duration : 0.0), _ease(ease) {}

    double advance(double dt, TweenRun& run) override {
        if (!_started) {
            _started = true;
            _elapsed = 0.0;
            if (_get && !_get(_from)) return _stop(run);
        }
        _elapsed += dt;
        if (_elapsed >= _duration - TWEEN_EPSILON) {
            // The end value exactly, not whatever the curve gives at 1 after rounding.
            if (!_set(_to)) return _stop(run);
            return std::max(0.0, _elapsed - _duration);
        }
        if (!_set(tween_mix(_from, _to, ease(_ease, _elapsed / _duration)))) return _stop(run);
        return -1.0;
    }
    void reset() override { _started = false; }

private:
    static double _stop(TweenRun& run) {
        run.abort = true;
        return -1.0;
    }
    Get _get;  // empty when `from` was given
    Set _set;
    T _from;
    T _to;
    double _duration;
    double _elapsed = 0.0;
    Ease _ease;
    bool _started = false;
};

}  // namespace detail
}  // namespace fellnest
