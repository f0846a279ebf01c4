/*
 * Keeps a clock for each started voice and plays nothing: start adds the voice, update advances
 * it, and a voice whose clock runs out is removed, which is what turns playing false.
 */
#include "engine/audio/null_audio_device.h"

namespace fellnest {

VoiceId NullAudioDevice::start(const SoundRef& sound, const VoiceParams& params, double offset) {
    if (!sound || sound->empty()) return {};
    _last_started = _voices.add(Voice{params, VoiceClock(sound->length_seconds(), offset, params.looping)});
    return _last_started;
}

void NullAudioDevice::set_params(VoiceId voice, const VoiceParams& params) {
    if (Voice* v = _voices.get(voice)) v->params = params;
}

const VoiceParams* NullAudioDevice::params(VoiceId voice) const {
    const Voice* v = _voices.get(voice);
    // Points into the voice's own slot; read it before the voice is removed.
    return v != nullptr ? &v->params : nullptr;
}

void NullAudioDevice::update(double dt) {
    _voices.for_each([&](VoiceId id, Voice& v) {
        if (!v.clock.advance(dt, v.params.pitch, v.params.looping)) _voices.remove(id);
    });
}

}  // namespace fellnest
