// A player: one sound at a time on one bus, plain (heard as it is) or positional (heard from a
// point in the world, which may follow a node). Players belong to the AudioSystem that made
// them; others keep them through a Handle, which reads nullptr once the player was freed.
#pragma once

#include <glm/vec3.hpp>

#include "engine/audio/audio_device.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace fellnest {

class AudioSystem;

enum class PlayerKind { Plain, Positional };

class AudioPlayer : public Tracked {
public:
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    ~AudioPlayer();

    PlayerKind kind() const { return _kind; }

    // A new sound stops the old one; the player loops when the sound does (see set_looping).
    void set_sound(SoundRef sound);
    const SoundRef& sound() const { return _sound; }
    void set_bus(BusId bus) { _bus = bus; }
    BusId bus() const { return _bus; }
    void set_volume_db(float db) { _volume_db = db; }
    float volume_db() const { return _volume_db; }
    // Playback rate: 2 plays an octave up and twice as fast. Held above 0.
    void set_pitch(float pitch);
    float pitch() const { return _pitch; }
    // Takes effect on the running sound too.
    void set_looping(bool on) { _looping = on; }
    bool looping() const { return _looping; }

    // Positional players only; a plain one ignores them.
    // Where the sound comes from, in world space; ends any following.
    void set_position(const glm::vec3& world);
    // Each frame the player moves to `offset` in the node's space. When the node is gone the
    // player stops (and is freed if it frees itself when done).
    void follow(Handle<Node> node, const glm::vec3& offset = glm::vec3(0.0f));
    glm::vec3 position() const { return _position; }
    // Full level up to the reference distance, then falling as ref / distance; beyond the
    // maximum distance it falls no further.
    void set_reference_distance(float metres);
    void set_max_distance(float metres);
    float reference_distance() const { return _reference_distance; }
    float max_distance() const { return _max_distance; }

    // Starts the sound `from` seconds in; a playing sound starts over. Nothing without a sound.
    void play(double from = 0.0);
    void stop();
    bool playing() const { return _voice.valid(); }

    // A player that frees itself when done is removed by the next update after its sound ended
    // (or was stopped): fire and forget.
    void set_free_when_done(bool on) { _free_when_done = on; }
    bool free_when_done() const { return _free_when_done; }
    // Stops now; the player is removed by the next update.
    void queue_free();
    bool queued_for_free() const { return _free_queued; }

private:
    friend class AudioSystem;
    AudioPlayer(AudioSystem& system, PlayerKind kind) : _system(system), _kind(kind) {}

    VoiceParams _base_params() const;
    void _update();  // once a frame, from the audio system

    AudioSystem& _system;
    PlayerKind _kind;
    SoundRef _sound;
    BusId _bus = 0;
    float _volume_db = 0.0f;
    float _pitch = 1.0f;
    bool _looping = false;
    glm::vec3 _position{0.0f};
    Handle<Node> _follow;
    glm::vec3 _follow_offset{0.0f};
    bool _following = false;
    float _reference_distance = 1.0f;
    float _max_distance = 100.0f;
    bool _free_when_done = false;
    bool _free_queued = false;

    VoiceId _voice;
    VoiceParams _sent;  // what the device was last told, so unchanged frames cost nothing
};

}  // namespace fellnest
