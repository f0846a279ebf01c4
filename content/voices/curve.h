// A value that changes over one call (pitch, loudness, a formant): keys at fractions 0 .. 1 of
// the call's length, eased between them so that every key is a turning point or a resting
// place of the voice, as a cat's pitch turns at its peak rather than at a corner.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace fellnest::voices {

class Curve {
public:
    struct Key {
        double at;  // 0 .. 1 of the call
        double value;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : _keys(keys) {
        assert(!_keys.empty());
        assert(std::is_sorted(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.at < b.at; }));
    }

    bool empty() const { return _keys.empty(); }
    const std::vector<Key>& keys() const { return _keys; }

    // The value at u (0 .. 1); before the first key and after the last the curve stays level.
    double operator()(double u) const {
        assert(!_keys.empty());
        if (u <= _keys.front().at) return _keys.front().value;
        if (u >= _keys.back().at) return _keys.back().value;
        std::size_t i = 1;
        while (_keys[i].at < u) ++i;
        const Key& a = _keys[i - 1];
        const Key& b = _keys[i];
        const double s = (u - a.at) / (b.at - a.at);
        return a.value + (b.value - a.value) * s * s * (3.0 - 2.0 * s);
    }

    // Every value times f (a variant's higher voice, a kitten's shorter throat).
    Curve scaled(double f) const {
        Curve c = *this;
        for (Key& k : c._keys) k.value *= f;
        return c;
    }

    // The keys' times moved by up to `shift` (|shift| below 0.25): a variant that peaks a little
    // earlier or later. The move is greatest in the middle and fades to nothing at both ends,
    // so a call starts and fades out as before and the keys keep their order.
    Curve shifted(double shift) const {
        assert(std::abs(shift) < 0.25);
        Curve c = *this;
        for (Key& k : c._keys) k.at += 4.0 * shift * k.at * (1.0 - k.at);
        return c;
    }

private:
    std::vector<Key> _keys;
};

}  // namespace fellnest::voices
