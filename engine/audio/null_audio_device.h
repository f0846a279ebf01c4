// The silent device of headless runs and machines without sound output. It keeps every voice's
// time exactly as a real device would, so players report playing and end after their length and
// the game behaves the same with or without a sound card.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/voice_slots.h"

namespace fellnest {

class NullAudioDevice final : public AudioDevice {
public:
    bool silent() const override { return true; }
    VoiceId start(const SoundRef& sound, const VoiceParams& params, double offset = 0.0) override;
    void set_params(VoiceId voice, const VoiceParams& params) override;
    void stop(VoiceId voice) override { _voices.remove(voice); }
    bool playing(VoiceId voice) const override { return _voices.get(voice) != nullptr; }
    void set_listener(const ListenerPose& pose) override { _listener = pose; }
    EffectId add_reverb() override { return ++_last_effect; }
    void set_reverb(EffectId, const ReverbSettings&) override {}
    void remove_reverb(EffectId) override {}
    void update(double dt) override;

    // What the game last asked of a voice, and of the listener (nullptr for a voice not playing).
    const VoiceParams* params(VoiceId voice) const;
    const ListenerPose& listener() const { return _listener; }
    VoiceId last_started() const { return _last_started; }
    std::size_t voice_count() const { return _voices.size(); }

private:
    struct Voice {
        VoiceParams params;
        VoiceClock clock;
    };
    VoiceSlots<Voice> _voices;
    ListenerPose _listener;
    EffectId _last_effect = 0;
    VoiceId _last_started;
};

}  // namespace fellnest
