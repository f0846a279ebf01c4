// The game's sound: the device, the mixer with its buses, the players, and the listener that
// rides on the camera. One object for the whole run, made in app/ and passed by reference to
// whoever plays sounds. Main thread only.
//
// Each frame `update` glides the mixer, places the listener and the players that follow nodes,
// hands changed levels and places to the device, and ends players whose sound is done (freeing
// those that free themselves). It allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_player.h"
#include "engine/audio/mixer.h"
#include "engine/audio/poly_player.h"
#include "engine/scene/handle.h"
#include "engine/scene/node.h"

namespace fellnest {

class AudioSystem {
public:
    // Creates the standard buses "Music", "Effects", "Voices", "Ambience" and "Interface", all
    // feeding "Master".
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioDevice& device() { return *_device; }
    // Nothing can be heard: headless, or no sound output on this machine.
    bool silent() const { return _device->silent(); }

    Mixer& mixer() { return _mixer; }
    const Mixer& mixer() const { return _mixer; }
    // A bus by name; Master when there is none of that name.
    BusId bus(std::string_view name) const;

    AudioPlayer& add_player(PlayerKind kind = PlayerKind::Plain);
    PolyPlayer& add_poly_player(int max_voices = PolyPlayer::MAX_VOICES);
    std::size_t player_count() const { return _players.size() + _poly_players.size(); }

    // The listener takes the node's place and view (forward -Z, up +Y) every frame; it stays
    // where it was last when the node is gone.
    void set_listener(Handle<Node> camera) { _listener = std::move(camera); }

    void update(double dt);

private:
    friend class AudioPlayer;
    friend class PolyPlayer;

    // The base voice with the effects of its bus chain applied.
    VoiceParams _mixed(VoiceParams base, BusId bus) const;
    void _sync_reverbs();
    void _update_listener();

    std::unique_ptr<AudioDevice> _device;
    Mixer _mixer;
    // Per bus, the device reverb mirroring the bus's reverb and the revision it was last sent.
    std::vector<EffectId> _reverb_effects;
    std::vector<std::uint32_t> _reverb_revisions;
    std::vector<std::unique_ptr<AudioPlayer>> _players;
    std::vector<std::unique_ptr<PolyPlayer>> _poly_players;
    Handle<Node> _listener;
};

}  // namespace fellnest
