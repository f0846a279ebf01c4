/*
 * Turns a player's stored settings into one device voice. Starting a sound passes the settings
 * through the system's bus mixing and keeps a copy of what was sent; the per-frame update moves a
 * following player, notices a voice that has ended, and sends parameters again when they differ
 * from that copy. Changes to volume, pitch, bus or place therefore reach a running voice at the
 * next update. Freeing is a mark here; the audio system erases marked players afterwards.
 */
#include "engine/audio/audio_player.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/decibel.h"

namespace fellnest {

namespace {
constexpr float MIN_PITCH = 0.01f;
constexpr float MIN_DISTANCE = 0.01f;
}  // namespace

AudioPlayer::~AudioPlayer() {
    end_life();
    stop();
}

void AudioPlayer::set_sound(SoundRef sound) {
    stop();
    _looping = sound && sound->loop;
    _sound = std::move(sound);
}

void AudioPlayer::set_pitch(float pitch) { _pitch = std::max(pitch, MIN_PITCH); }

void AudioPlayer::set_position(const glm::vec3& world) {
    _position = world;
    _following = false;
    _follow.reset();
}

void AudioPlayer::follow(Handle<Node> node, const glm::vec3& offset) {
    _follow = std::move(node);
    _follow_offset = offset;
    _following = true;
    // Takes the place at once, so position() is right before the next update; if the node is
    // already gone the old place stays.
    if (const Node* n = _follow.get()) _position = n->to_global(offset);
}

void AudioPlayer::set_reference_distance(float metres) { _reference_distance = std::max(metres, MIN_DISTANCE); }

void AudioPlayer::set_max_distance(float metres) { _max_distance = std::max(metres, MIN_DISTANCE); }

VoiceParams AudioPlayer::_base_params() const {
    VoiceParams p;
    p.gain = float(db_to_gain(_volume_db));
    p.pitch = _pitch;
    p.looping = _looping;
    if (_kind == PlayerKind::Positional) {
        p.positional = true;
        p.position = _position;
        p.reference_distance = _reference_distance;
        // Keeps the maximum from falling below the reference: a reference of 5 with a maximum of 2
        // sends 5 and 5, while the stored 2 is untouched.
        p.max_distance = std::max(_max_distance, _reference_distance);
    }
    return p;
}

void AudioPlayer::play(double from) {
    stop();
    if (!_sound || _free_queued) return;
    if (_following) {
        const Node* n = _follow.get();
        if (n == nullptr) return;
        _position = n->to_global(_follow_offset);
    }
    _sent = _system._mixed(_base_params(), _bus);
    _voice = _system._device->start(_sound, _sent, from);
}

void AudioPlayer::stop() {
    if (_voice.valid()) _system._device->stop(_voice);
    _voice = {};
}

void AudioPlayer::queue_free() {
    stop();
    _free_queued = true;
}

void AudioPlayer::_update() {
    if (_free_queued) return;
    if (_voice.valid() && _following) {
        if (const Node* n = _follow.get()) {
            _position = n->to_global(_follow_offset);
        } else {
            // The cleared voice falls through to the check below, so a player that frees itself is
            // marked in this same update.
            stop();  // the node took its sound with it
        }
    }
    if (_voice.valid() && !_system._device->playing(_voice)) _voice = {};
    if (!_voice.valid()) {
        if (_free_when_done) _free_queued = true;
        return;
    }
    const VoiceParams p = _system._mixed(_base_params(), _bus);
    if (!(p == _sent)) {
        _system._device->set_params(_voice, p);
        _sent = p;
    }
}

}  // namespace fellnest
