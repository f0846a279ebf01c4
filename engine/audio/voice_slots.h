// The devices' table of voices: slots reused through a free list, each id carrying its slot's
// generation so an id kept after its voice ended matches nothing. Storage is reserved up front
// and only grows when more voices play at once than ever before, so steady frames never
// allocate. Also the clock by which a voice that nobody hears still ends on time.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_device.h"

namespace fellnest {

template <class T>
class VoiceSlots {
public:
    explicit VoiceSlots(std::size_t reserve = 256) {
        _slots.reserve(reserve);
        _free.reserve(reserve);
    }

    VoiceId add(T value) {
        std::uint32_t index;
        if (!_free.empty()) {
            index = _free.back();
            _free.pop_back();
        } else {
            index = std::uint32_t(_slots.size());
            _slots.emplace_back();
            if (_free.capacity() < _slots.capacity()) _free.reserve(_slots.capacity());
        }
        Slot& s = _slots[index];
        s.used = true;
        s.value = std::move(value);
        ++_count;
        return VoiceId{index, s.generation};
    }

    T* get(VoiceId id) {
        if (!id.valid() || id.slot >= _slots.size()) return nullptr;
        Slot& s = _slots[id.slot];
        return s.used && s.generation == id.generation ? &s.value : nullptr;
    }
    const T* get(VoiceId id) const { return const_cast<VoiceSlots*>(this)->get(id); }

    void remove(VoiceId id) {
        if (get(id) == nullptr) return;
        Slot& s = _slots[id.slot];
        s.used = false;
        s.value = T{};
        // Generation 0 means "no voice", so the count skips it when it wraps.
        if (++s.generation == 0) s.generation = 1;
        _free.push_back(id.slot);
        --_count;
    }

    // Calls fn(id, value) for every voice; fn may remove the voice it is given.
    template <class F>
    void for_each(F&& fn) {
        for (std::uint32_t i = 0; i < _slots.size(); ++i) {
            if (_slots[i].used) fn(VoiceId{i, _slots[i].generation}, _slots[i].value);
        }
    }

    std::size_t size() const { return _count; }

private:
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        T value{};
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::size_t _count = 0;
};

// Where a voice is in its sound, counted in seconds of the sound and advanced at its pitch.
struct VoiceClock {
    double position = 0.0;
    double length = 0.0;

    VoiceClock() = default;
    VoiceClock(double length_seconds, double offset, bool looping) : length(length_seconds) {
        position = looping && length > 0.0 ? std::fmod(std::fmax(offset, 0.0), length) : std::fmax(offset, 0.0);
    }

    // Returns whether the voice still plays afterwards.
    bool advance(double dt, double pitch, bool looping) {
        position += dt * pitch;
        if (!looping) return position < length;
        if (length > 0.0 && position >= length) position = std::fmod(position, length);
        return true;
    }
};

}  // namespace fellnest
