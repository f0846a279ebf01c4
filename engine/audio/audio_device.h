// The sound output behind a narrow interface: voices that play a stored sound with a gain,
// pitch, place and the mixer's effects, a listener, and reverb effects. Two implementations:
// OpenAlDevice, and NullAudioDevice for headless runs and machines without a sound card.
//
// Both keep time the same way for the game's logic: a voice plays for the sound's length over
// its pitch and then stops (a looping one never stops by itself), whether or not anything can
// be heard. Everything here is main-thread only.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"

namespace fellnest {

// A generation-counted slot: a stale id (its voice ended, the slot reused) matches nothing.
struct VoiceId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: no voice

    bool valid() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

// 0 means none.
using EffectId = std::uint32_t;

struct VoiceParams {
    float gain = 1.0f;  // linear: the player's volume times the buses'
    float pitch = 1.0f;  // playback rate, > 0
    bool looping = false;
    // A positional voice is heard from `position` in the world, fading with distance between
    // the reference distance (full level) and the maximum (no further fading); a plain one is
    // heard as it is, from straight ahead.
    bool positional = false;
    glm::vec3 position{0.0f};
    float reference_distance = 1.0f;
    float max_distance = 100.0f;
    // The mixer's effects (BusMix): direct path level, high-frequency level, reverb send.
    float dry = 1.0f;
    float gain_hf = 1.0f;
    EffectId reverb = 0;

    bool operator==(const VoiceParams&) const = default;
};

// The listener's ears: where it stands and which way it looks.
struct ListenerPose {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, -1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // True when nothing can be heard (the null device).
    virtual bool silent() const = 0;

    // Starts the sound `offset` seconds in. Returns an invalid id for an empty sound.
    virtual VoiceId start(const SoundRef& sound, const VoiceParams& params, double offset = 0.0) = 0;
    // Ignored for an id that no longer plays.
    virtual void set_params(VoiceId voice, const VoiceParams& params) = 0;
    virtual void stop(VoiceId voice) = 0;
    // False once the voice was stopped or an update found it ended, and for stale ids.
    virtual bool playing(VoiceId voice) const = 0;

    virtual void set_listener(const ListenerPose& pose) = 0;

    // A reverb voices can send to; 0 when the device has no effects.
    virtual EffectId add_reverb() = 0;
    virtual void set_reverb(EffectId effect, const ReverbSettings& settings) = 0;
    virtual void remove_reverb(EffectId effect) = 0;

    // Once a frame, after the frame's changes: ends voices that are done, lets go of device
    // copies of sounds no longer held anywhere. Allocation-free.
    virtual void update(double dt) = 0;
};

}  // namespace fellnest
