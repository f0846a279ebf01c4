// OpenAL Soft behind AudioDevice.
//
// Contents
//   Buffers   one OpenAL buffer per sound played, dropped once the sound is gone
//   Voices    sources from a pool; a voice that finds no free source plays on unheard
//   Effects   EFX reverb slots and the low-pass filters that carry the mixer's effects
#define AL_ALEXT_PROTOTYPES
#include "engine/audio/openal_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/audio/voice_slots.h"

namespace fellnest {

namespace {

// Sounds louder than their stored level (a positive dB volume) must not be clamped at unity.
constexpr float MAX_SOURCE_GAIN = 16.0f;

// Control runs from start, which pairs a buffer with a source, through set_params, which sends
// only what changed, to update or stop, where _release undoes the pairing. Buffers and sources
// live separately: a buffer stays cached while its sound exists, a source returns to the pool as
// soon as its voice ends. The al calls act on the process's current context, so _context must stay
// current for the object's whole life.
class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, ALCcontext* context);
    ~OpenAlDevice() override;

    bool silent() const override { return false; }
    VoiceId start(const SoundRef& sound, const VoiceParams& params, double offset = 0.0) override;
    void set_params(VoiceId voice, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    bool playing(VoiceId voice) const override;
    void set_listener(const ListenerPose& pose) override;
    EffectId add_reverb() override;
    void set_reverb(EffectId effect, const ReverbSettings& settings) override;
    void remove_reverb(EffectId effect) override;
    void update(double dt) override;

private:
    // ---- Buffers -------------------------------------------------------------------------------
    struct BufferEntry {
        const Sound* key = nullptr;
        // Holds the sound's control block, so its address cannot be taken by a new sound while
        // the entry exists; the owner check below still tells the two apart.
        std::weak_ptr<const Sound> owner;
        // 0 marks the entry as free. Entries are blanked and reused, not erased, because voices
        // refer to them by index.
        ALuint buffer = 0;
        int users = 0;  // voices playing it; OpenAL refuses to delete a buffer in use
    };
    int _buffer_for(const SoundRef& sound);
    void _sweep_buffers();

    // ---- Voices --------------------------------------------------------------------------------
    struct Voice {
        ALuint source = 0;  // 0: no source was free, the voice keeps time without sound
        // Index into _buffers, or -1 for an unheard voice; a voice with an index is counted in
        // that entry's users.
        int buffer = -1;
        VoiceParams params;
        VoiceClock clock;
    };
    ALuint _take_source();
    void _release(VoiceId id, Voice& v);
    void _apply(ALuint source, const VoiceParams& p, const VoiceParams* old);

    // ---- Effects -------------------------------------------------------------------------------
    struct Reverb {
        EffectId id = 0;
        ALuint slot = 0;
        ALuint effect = 0;
    };
    ALuint _slot_of(EffectId id) const;

    ALCdevice* _device;
    ALCcontext* _context;
    bool _efx = false;
    bool _eax_reverb = false;
    bool _float32 = false;
    // Scratch filters shared by all voices: _apply rewrites their values just before attaching
    // them, so nothing may rely on what they hold between calls.
    ALuint _direct_filter = 0;
    ALuint _send_filter = 0;

    std::vector<BufferEntry> _buffers;
    VoiceSlots<Voice> _voices;
    std::vector<ALuint> _free_sources;
    std::size_t _source_count = 0;
    std::size_t _max_sources = 0;
    std::vector<Reverb> _reverbs;
    // Ids count up from 1 and are not reused, so an id kept after remove_reverb finds no slot
    // instead of another reverb's.
    EffectId _last_effect = 0;
};

OpenAlDevice::OpenAlDevice(ALCdevice* device, ALCcontext* context) : _device(device), _context(context) {
    _efx = alcIsExtensionPresent(_device, "ALC_EXT_EFX") == ALC_TRUE;
    _float32 = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    ALCint mono = 0;
    alcGetIntegerv(_device, ALC_MONO_SOURCES, 1, &mono);
    // A device that reports 0 mono sources still gets a limit of 16, and one that reports 1000 is
    // held to 256. This is only a ceiling, as _take_source generates sources on demand.
    _max_sources = std::size_t(std::clamp(mono, 16, 256));
    _free_sources.reserve(_max_sources);
    _buffers.reserve(128);
    _reverbs.reserve(8);
    // Beyond the reference distance the gain falls as reference / distance at a rolloff of 1: with
    // a reference of 100, a source 400 away plays at a quarter. Clamping stops the rise nearer
    // than the reference and the fall beyond the maximum.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (_efx) {
        // alGetError returns and clears a stored error, so it is emptied first; otherwise an older
        // error would switch the effects off here.
        alGetError();
        alGenFilters(1, &_direct_filter);
        alGenFilters(1, &_send_filter);
        alFilteri(_direct_filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        alFilteri(_send_filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
        if (alGetError() != AL_NO_ERROR) _efx = false;
    }
    if (_efx) {
        ALuint probe = 0;
        alGenEffects(1, &probe);
        alGetError();
        alEffecti(probe, AL_EFFECT_TYPE, AL_EFFECT_EAXREVERB);
        _eax_reverb = alGetError() == AL_NO_ERROR;
        alDeleteEffects(1, &probe);
    }
}

// The order matters. Releasing the voices detaches their buffers and puts every source in the
// pool, so one call deletes them all; only then are buffers and reverb slots no longer referenced.
// The context is made non-current before it is destroyed, and the device closes last, once it has
// no context.
OpenAlDevice::~OpenAlDevice() {
    _voices.for_each([&](VoiceId id, Voice& v) { _release(id, v); });
    if (!_free_sources.empty()) alDeleteSources(ALsizei(_free_sources.size()), _free_sources.data());
    for (const BufferEntry& b : _buffers) {
        if (b.buffer != 0) alDeleteBuffers(1, &b.buffer);
    }
    for (const Reverb& r : _reverbs) {
        alDeleteAuxiliaryEffectSlots(1, &r.slot);
        alDeleteEffects(1, &r.effect);
    }
    if (_direct_filter != 0) alDeleteFilters(1, &_direct_filter);
    if (_send_filter != 0) alDeleteFilters(1, &_send_filter);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

// ---- Buffers -----------------------------------------------------------------------------------

int OpenAlDevice::_buffer_for(const SoundRef& sound) {
    // Neither ordered before the other means both share one control block. Unlike locking the weak
    // pointer, this also works for an entry whose sound is already gone.
    const auto same_owner = [&](const BufferEntry& e) {
        return !e.owner.owner_before(sound) && !sound.owner_before(e.owner);
    };
    int free_entry = -1;
    for (std::size_t i = 0; i < _buffers.size(); ++i) {
        const BufferEntry& e = _buffers[i];
        if (e.key == sound.get() && same_owner(e)) return int(i);
        if (e.buffer == 0 && free_entry < 0) free_entry = int(i);
    }
    const Sound& s = *sound;
    ALenum format = 0;
    const void* data = nullptr;
    std::size_t bytes = 0;
    std::vector<std::int16_t> converted;
    if (s.format == SampleFormat::Int16) {
        format = s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        data = s.pcm16.data();
        bytes = s.pcm16.size() * sizeof(std::int16_t);
    } else if (_float32) {
        format = s.channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32;
        data = s.pcm_float.data();
        bytes = s.pcm_float.size() * sizeof(float);
    } else {
        converted = to_pcm16(s);
        format = s.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        data = converted.data();
        bytes = converted.size() * sizeof(std::int16_t);
    }
    // Whole frames only: OpenAL rejects a stereo buffer with an odd number of samples.
    bytes -= bytes % (std::size_t(s.channels) * (format == AL_FORMAT_MONO_FLOAT32 || format == AL_FORMAT_STEREO_FLOAT32 ? 4 : 2));
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return -1;
    // bytes now ends on a frame: seven 16-bit stereo samples are 14 bytes, of which 12 go up.
    // OpenAL copies the data, so converted may be freed on return.
    alBufferData(buffer, format, data, ALsizei(bytes), s.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return -1;
    }
    // users starts at 0: start counts the voice only once a source is found, and an entry without
    // users stays cached until its sound is gone.
    BufferEntry entry{sound.get(), sound, buffer, 0};
    if (free_entry >= 0) {
        _buffers[std::size_t(free_entry)] = std::move(entry);
        return free_entry;
    }
    _buffers.push_back(std::move(entry));
    return int(_buffers.size() - 1);
}

void OpenAlDevice::_sweep_buffers() {
    for (BufferEntry& e : _buffers) {
        // A sound can vanish while a voice still plays it, as voices hold no SoundRef; the entry
        // then waits until its last voice is released.
        if (e.buffer != 0 && e.users == 0 && e.owner.expired()) {
            alDeleteBuffers(1, &e.buffer);
            e = BufferEntry{};
        }
    }
}

// ---- Voices ------------------------------------------------------------------------------------

ALuint OpenAlDevice::_take_source() {
    // A reused source still carries the previous voice's settings, which is why start calls _apply
    // without old values.
    if (!_free_sources.empty()) {
        const ALuint s = _free_sources.back();
        _free_sources.pop_back();
        return s;
    }
    if (_source_count >= _max_sources) return 0;
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++_source_count;
    // Set once per source, as _apply does not touch it. The default maximum of 1 would cut a gain
    // of 2 (about +6 dB) back to 1.
    alSourcef(s, AL_MAX_GAIN, MAX_SOURCE_GAIN);
    return s;
}

// A voice that has a source must end here: removing it directly would lose the source to the pool
// and leave its buffer's user count too high.
void OpenAlDevice::_release(VoiceId id, Voice& v) {
    if (v.source != 0) {
        // Stopped first, since OpenAL does not accept a buffer change on a playing source;
        // detached before users drops, so that 0 users really means deletable.
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        _free_sources.push_back(v.source);
    }
    if (v.buffer >= 0) --_buffers[std::size_t(v.buffer)].users;
    _voices.remove(id);
}

// Sends the differences between old and p, or all values when old is nullptr. The caller must
// store p afterwards; storing it first would make every comparison equal and send nothing.
void OpenAlDevice::_apply(ALuint src, const VoiceParams& p, const VoiceParams* old) {
    const auto changed = [&](auto member) { return old == nullptr || !(old->*member == p.*member); };
    if (changed(&VoiceParams::gain)) alSourcef(src, AL_GAIN, p.gain);
    if (changed(&VoiceParams::pitch)) alSourcef(src, AL_PITCH, std::max(p.pitch, 0.001f));
    if (changed(&VoiceParams::looping)) alSourcei(src, AL_LOOPING, p.looping ? AL_TRUE : AL_FALSE);
    if (changed(&VoiceParams::positional)) {
        // A plain voice sits on the listener's head, where distance and direction do nothing.
        alSourcei(src, AL_SOURCE_RELATIVE, p.positional ? AL_FALSE : AL_TRUE);
        alSourcef(src, AL_ROLLOFF_FACTOR, p.positional ? 1.0f : 0.0f);
        if (!p.positional) alSource3f(src, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    // A change of positional alone also resends the position, because the plain state had put the
    // source at the origin.
    if (p.positional && (changed(&VoiceParams::position) || changed(&VoiceParams::positional))) {
        alSource3f(src, AL_POSITION, p.position.x, p.position.y, p.position.z);
    }
    if (changed(&VoiceParams::reference_distance)) alSourcef(src, AL_REFERENCE_DISTANCE, p.reference_distance);
    if (changed(&VoiceParams::max_distance)) alSourcef(src, AL_MAX_DISTANCE, p.max_distance);
    if (!_efx) return;
    if (changed(&VoiceParams::dry) || changed(&VoiceParams::gain_hf)) {
        // The filter's values are copied into the source when attached, so one filter serves all.
        if (p.dry >= 1.0f && p.gain_hf >= 1.0f) {
            alSourcei(src, AL_DIRECT_FILTER, AL_FILTER_NULL);
        } else {
            alFilterf(_direct_filter, AL_LOWPASS_GAIN, std::clamp(p.dry, 0.0f, 1.0f));
            alFilterf(_direct_filter, AL_LOWPASS_GAINHF, std::clamp(p.gain_hf, 0.0f, 1.0f));
            alSourcei(src, AL_DIRECT_FILTER, ALint(_direct_filter));
        }
    }
    // The send has its own filter with a gain fixed at 1, so dry quietens the direct path without
    // touching the reverb's share. An id without a slot, 0 or removed, detaches the send.
    if (changed(&VoiceParams::reverb) || changed(&VoiceParams::gain_hf)) {
        const ALuint slot = _slot_of(p.reverb);
        alFilterf(_send_filter, AL_LOWPASS_GAIN, 1.0f);
        alFilterf(_send_filter, AL_LOWPASS_GAINHF, std::clamp(p.gain_hf, 0.0f, 1.0f));
        alSource3i(src, AL_AUXILIARY_SEND_FILTER, slot != 0 ? ALint(slot) : AL_EFFECTSLOT_NULL, 0,
                   p.gain_hf >= 1.0f ? AL_FILTER_NULL : ALint(_send_filter));
    }
}

// Still adds a voice when no buffer or source could be had; it then runs on its clock, so players
// see it end as if it were heard. Only a null or empty sound is refused.
VoiceId OpenAlDevice::start(const SoundRef& sound, const VoiceParams& params, double offset) {
    if (!sound || sound->empty()) return {};
    Voice v;
    v.params = params;
    v.clock = VoiceClock(sound->length_seconds(), offset, params.looping);
    v.buffer = _buffer_for(sound);
    v.source = v.buffer >= 0 ? _take_source() : 0;
    if (v.source != 0) {
        ++_buffers[std::size_t(v.buffer)].users;
        alSourcei(v.source, AL_BUFFER, ALint(_buffers[std::size_t(v.buffer)].buffer));
        _apply(v.source, params, nullptr);
        // Set after the buffer it is measured in and before play, so the beginning is not heard
        // when starting part-way.
        alSourcef(v.source, AL_SEC_OFFSET, float(v.clock.position));
        alSourcePlay(v.source);
    } else {
        v.buffer = -1;  // unheard: it holds no buffer
    }
    return _voices.add(std::move(v));
}

void OpenAlDevice::set_params(VoiceId voice, const VoiceParams& params) {
    Voice* v = _voices.get(voice);
    if (v == nullptr || v->params == params) return;
    if (v->source != 0) _apply(v->source, params, &v->params);
    v->params = params;
}

void OpenAlDevice::stop(VoiceId voice) {
    if (Voice* v = _voices.get(voice)) _release(voice, *v);
}

// A voice ends in update, which asks OpenAL once a frame; between updates it counts as playing.
bool OpenAlDevice::playing(VoiceId voice) const { return _voices.get(voice) != nullptr; }

void OpenAlDevice::set_listener(const ListenerPose& pose) {
    alListener3f(AL_POSITION, pose.position.x, pose.position.y, pose.position.z);
    const ALfloat orientation[6] = {pose.forward.x, pose.forward.y, pose.forward.z, pose.up.x, pose.up.y, pose.up.z};
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::update(double dt) {
    _voices.for_each([&](VoiceId id, Voice& v) {
        if (v.source == 0) {
            if (!v.clock.advance(dt, v.params.pitch, v.params.looping)) _voices.remove(id);
            return;
        }
        // Preset to stopped, so a failed query releases the voice instead of keeping it for ever.
        // A looping source does not reach this state by itself and needs stop.
        ALint state = AL_STOPPED;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) _release(id, v);
    });
    // Runs after the voices, so a buffer whose last voice ended just now can go in the same
    // update.
    _sweep_buffers();
}

// ---- Effects -----------------------------------------------------------------------------------

ALuint OpenAlDevice::_slot_of(EffectId id) const {
    if (id == 0) return 0;
    for (const Reverb& r : _reverbs) {
        if (r.id == id) return r.slot;
    }
    return 0;
}

EffectId OpenAlDevice::add_reverb() {
    if (!_efx) return 0;
    Reverb r;
    alGetError();
    alGenAuxiliaryEffectSlots(1, &r.slot);
    alGenEffects(1, &r.effect);
    alEffecti(r.effect, AL_EFFECT_TYPE, _eax_reverb ? AL_EFFECT_EAXREVERB : AL_EFFECT_REVERB);
    // One check covers all the calls above, as the first error stays stored. Whatever was made has
    // a non-zero name and is given back.
    if (alGetError() != AL_NO_ERROR) {
        if (r.slot != 0) alDeleteAuxiliaryEffectSlots(1, &r.slot);
        if (r.effect != 0) alDeleteEffects(1, &r.effect);
        return 0;
    }
    r.id = ++_last_effect;
    _reverbs.push_back(r);
    // Must follow the push_back, because set_reverb looks the id up in _reverbs. It also attaches
    // the effect to the new slot.
    set_reverb(r.id, ReverbSettings{});
    return r.id;
}

void OpenAlDevice::set_reverb(EffectId id, const ReverbSettings& s) {
    auto it = std::find_if(_reverbs.begin(), _reverbs.end(), [&](const Reverb& r) { return r.id == id; });
    if (it == _reverbs.end()) return;
    // Our reverb's four dials mapped onto the EFX model: room size sets the decay time (0.3 s
    // for a cupboard to 3 s for a hall), damping shortens the highs' decay and dulls the tail,
    // the high-pass takes lows out of it.
    const float room = std::clamp(s.room_size, 0.0f, 1.0f);
    const float damping = std::clamp(s.damping, 0.0f, 1.0f);
    // Room 0.5 and damping 0.5 give a decay of 1.65 s, a high-frequency ratio of 0.7 and a high
    // gain of 0.65. With damping 0 the ratio is 1.2, so the highs outlast the rest.
    const float decay = 0.3f + 2.7f * room;
    const float hf_ratio = std::clamp(1.2f - damping, 0.1f, 2.0f);
    const float gain_hf = 1.0f - 0.7f * damping;
    if (_eax_reverb) {
        alEffectf(it->effect, AL_EAXREVERB_DECAY_TIME, decay);
        alEffectf(it->effect, AL_EAXREVERB_DECAY_HFRATIO, hf_ratio);
        alEffectf(it->effect, AL_EAXREVERB_GAINHF, gain_hf);
        // high_pass acts only here; the standard reverb has no low-frequency gain to set.
        alEffectf(it->effect, AL_EAXREVERB_GAINLF, 1.0f - std::clamp(s.high_pass, 0.0f, 1.0f));
        alEffectf(it->effect, AL_EAXREVERB_DENSITY, room);
    } else {
        alEffectf(it->effect, AL_REVERB_DECAY_TIME, decay);
        alEffectf(it->effect, AL_REVERB_DECAY_HFRATIO, hf_ratio);
        alEffectf(it->effect, AL_REVERB_GAINHF, gain_hf);
        alEffectf(it->effect, AL_REVERB_DENSITY, room);
    }
    // A slot takes a copy of its effect, so changed values only count once attached again.
    alAuxiliaryEffectSloti(it->slot, AL_EFFECTSLOT_EFFECT, ALint(it->effect));
    alAuxiliaryEffectSlotf(it->slot, AL_EFFECTSLOT_GAIN, std::clamp(s.wet, 0.0f, 1.0f));
}

void OpenAlDevice::remove_reverb(EffectId id) {
    auto it = std::find_if(_reverbs.begin(), _reverbs.end(), [&](const Reverb& r) { return r.id == id; });
    if (it == _reverbs.end()) return;
    // Voices still sending to it are cut off from it first; OpenAL keeps a slot in use alive.
    _voices.for_each([&](VoiceId, Voice& v) {
        if (v.params.reverb != id) return;
        // Cleared for unheard voices too, so no stored parameters still name the removed reverb.
        v.params.reverb = 0;
        if (v.source != 0) alSource3i(v.source, AL_AUXILIARY_SEND_FILTER, AL_EFFECTSLOT_NULL, 0, AL_FILTER_NULL);
    });
    alDeleteAuxiliaryEffectSlots(1, &it->slot);
    alDeleteEffects(1, &it->effect);
    _reverbs.erase(it);
}

}  // namespace

// The context is made current before the device object exists, because the constructor already
// calls OpenAL. From then on that object owns both handles; until then each failure path closes
// what was opened, context first.
std::unique_ptr<AudioDevice> open_openal_device(const std::string& device_name, std::string& error) {
    ALCdevice* device = alcOpenDevice(device_name.empty() ? nullptr : device_name.c_str());
    if (device == nullptr) {
        error = device_name.empty() ? "keine Tonausgabe gefunden" : "Tonausgabe \"" + device_name + "\" nicht gefunden";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "kein OpenAL-Kontext";
        return nullptr;
    }
    return std::make_unique<OpenAlDevice>(device, context);
}

}  // namespace fellnest
