/*
 * Plays notes through the system's device and keeps one record for each. play fills a record and
 * starts a voice; _update later frees records whose voice has ended and sends changed parameters
 * to the others. Because sent holds what the device last got, a new bus or player level reaches
 * sounding notes at the next _update.
 */
#include "engine/audio/poly_player.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/audio/decibel.h"

namespace fellnest {

PolyPlayer::PolyPlayer(AudioSystem& system, int max_voices)
    : _system(system), _max_voices(std::clamp(max_voices, 1, MAX_VOICES)) {}

PolyPlayer::~PolyPlayer() {
    end_life();
    stop_all();
}

VoiceParams PolyPlayer::_note_params(const Note& note) const {
    VoiceParams p;
    // Decibels add where gains would multiply: -6 for the player and -3 for the note give -9.
    p.gain = float(db_to_gain(double(_volume_db) + double(note.volume_db)));
    p.pitch = note.pitch;
    return _system._mixed(p, _bus);
}

void PolyPlayer::play(const SoundRef& sound, float volume_db, float pitch, double from) {
    if (!sound || _free_queued) return;
    Note* slot = nullptr;
    for (int i = 0; i < _max_voices; ++i) {
        Note& n = _notes[std::size_t(i)];
        if (!n.voice.valid() || !_system._device->playing(n.voice)) {
            slot = &n;
            break;
        }
        // Reached only while each record so far is busy, so slot ends as the oldest: starts 7, 5
        // and 6 pick the 5.
        if (slot == nullptr || n.started < slot->started) slot = &n;
    }
    if (slot->voice.valid()) _system._device->stop(slot->voice);
    slot->sound = sound;
    slot->volume_db = volume_db;
    slot->pitch = std::max(pitch, 0.01f);
    slot->started = ++_started;
    slot->sent = _note_params(*slot);
    slot->voice = _system._device->start(sound, slot->sent, from);
    if (!slot->voice.valid()) slot->sound.reset();
}

void PolyPlayer::stop_all() {
    // Covers the whole array; records past _max_voices are not filled by play and have no voice to
    // stop.
    for (Note& n : _notes) {
        if (n.voice.valid()) _system._device->stop(n.voice);
        n.voice = {};
        n.sound.reset();
    }
}

int PolyPlayer::voice_count() const {
    int count = 0;
    for (const Note& n : _notes) {
        if (n.voice.valid() && _system._device->playing(n.voice)) ++count;
    }
    return count;
}

bool PolyPlayer::plays(const Sound* sound) const {
    return std::any_of(_notes.begin(), _notes.end(), [&](const Note& n) {
        return n.sound.get() == sound && n.voice.valid() && _system._device->playing(n.voice);
    });
}

void PolyPlayer::queue_free() {
    stop_all();
    _free_queued = true;
}

void PolyPlayer::_update() {
    if (_free_queued) return;
    for (Note& n : _notes) {
        if (!n.voice.valid()) continue;
        if (!_system._device->playing(n.voice)) {
            n.voice = {};
            n.sound.reset();  // the bank may drop the sound; the device then drops its copy
            continue;
        }
        const VoiceParams p = _note_params(n);
        if (!(p == n.sent)) {
            _system._device->set_params(n.voice, p);
            n.sent = p;
        }
    }
}

}  // namespace fellnest
