// A polyphonic player: many short notes at once on one bus, each with its own level and pitch,
// as an instrument of the music plays them. At most MAX_VOICES sound together; a note started
// while all are busy takes the place of the oldest.
#pragma once

#include <array>
#include <cstdint>

#include "engine/audio/audio_device.h"
#include "engine/scene/handle.h"

namespace fellnest {

class AudioSystem;

class PolyPlayer : public Tracked {
public:
    static constexpr int MAX_VOICES = 12;

    PolyPlayer(const PolyPlayer&) = delete;
    PolyPlayer& operator=(const PolyPlayer&) = delete;
    ~PolyPlayer();

    void set_bus(BusId bus) { _bus = bus; }
    BusId bus() const { return _bus; }
    // The player's level; each note adds its own.
    void set_volume_db(float db) { _volume_db = db; }
    float volume_db() const { return _volume_db; }
    int max_voices() const { return _max_voices; }

    // Starts a note `from` seconds into the sound, at the player's level plus `volume_db` and at
    // the given playback rate.
    void play(const SoundRef& sound, float volume_db = 0.0f, float pitch = 1.0f, double from = 0.0);
    void stop_all();
    // Notes still sounding.
    int voice_count() const;
    // Whether a note of this sound is sounding.
    bool plays(const Sound* sound) const;

    // Stops now; the player is removed by the next update.
    void queue_free();
    bool queued_for_free() const { return _free_queued; }

private:
    friend class AudioSystem;
    PolyPlayer(AudioSystem& system, int max_voices);

    struct Note {
        SoundRef sound;
        VoiceId voice;
        float volume_db = 0.0f;
        float pitch = 1.0f;
        std::uint64_t started = 0;  // start order: the smallest is the oldest
        VoiceParams sent;
    };
    VoiceParams _note_params(const Note& note) const;
    void _update();

    AudioSystem& _system;
    int _max_voices;
    BusId _bus = 0;
    float _volume_db = 0.0f;
    bool _free_queued = false;
    std::uint64_t _started = 0;
    std::array<Note, MAX_VOICES> _notes{};
};

}  // namespace fellnest
