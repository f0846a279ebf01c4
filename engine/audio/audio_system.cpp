/*
 * Owns the device, the mixer and the players, and carries mixer state to the device once a frame.
 * Bus reverbs are mirrored as device effects, indexed by bus id and sent again when the mixer's
 * revision differs from the one last seen. Players call back into the mixing step here to get
 * their final voice parameters.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

namespace fellnest {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : _device(std::move(device)) {
    assert(_device);
    for (std::string_view name : {BUS_MUSIC, BUS_EFFECTS, BUS_VOICES, BUS_AMBIENCE, BUS_INTERFACE}) {
        _mixer.add_bus(name);
    }
    _players.reserve(64);
    _poly_players.reserve(8);
}

AudioSystem::~AudioSystem() {
    // Players stop their voices while the device still exists.
    _players.clear();
    _poly_players.clear();
    for (EffectId e : _reverb_effects) {
        if (e != 0) _device->remove_reverb(e);
    }
}

BusId AudioSystem::bus(std::string_view name) const {
    const BusId b = _mixer.find(name);
    return b != NO_BUS ? b : Mixer::MASTER;
}

AudioPlayer& AudioSystem::add_player(PlayerKind kind) {
    // Each player sits behind its own pointer, so the returned reference stays good when the
    // vector grows or others are erased, until this player itself is freed.
    _players.push_back(std::unique_ptr<AudioPlayer>(new AudioPlayer(*this, kind)));
    return *_players.back();
}

PolyPlayer& AudioSystem::add_poly_player(int max_voices) {
    _poly_players.push_back(std::unique_ptr<PolyPlayer>(new PolyPlayer(*this, max_voices)));
    return *_poly_players.back();
}

VoiceParams AudioSystem::_mixed(VoiceParams base, BusId bus) const {
    const BusMix mix = _mixer.mix(bus);
    base.gain *= mix.gain;
    base.dry = mix.dry;
    base.gain_hf = mix.gain_hf;
    // A bus added since the last sync has no slot yet, hence the size check; its voices get no
    // reverb send until the next update.
    base.reverb = mix.reverb_bus != NO_BUS && std::size_t(mix.reverb_bus) < _reverb_effects.size()
                      ? _reverb_effects[std::size_t(mix.reverb_bus)]
                      : 0;
    return base;
}

void AudioSystem::_sync_reverbs() {
    // Grows only in the frame after a bus was added.
    if (_reverb_effects.size() < _mixer.bus_count()) {
        // Zero means no effect in one list and matches an untouched bus's revision in the other,
        // so a new bus without a reverb costs no device call.
        _reverb_effects.resize(_mixer.bus_count(), 0);
        _reverb_revisions.resize(_mixer.bus_count(), 0);
    }
    for (std::size_t i = 0; i < _reverb_effects.size(); ++i) {
        const BusId bus = BusId(i);
        const std::uint32_t revision = _mixer.reverb_revision(bus);
        if (revision == _reverb_revisions[i]) continue;
        // Noted before the device is asked, so one that returns 0 for a new reverb is not asked
        // again until the bus's reverb changes.
        _reverb_revisions[i] = revision;
        const std::optional<ReverbSettings> settings = _mixer.reverb(bus);
        EffectId& effect = _reverb_effects[i];
        if (!settings) {
            if (effect != 0) _device->remove_reverb(effect);
            effect = 0;
            continue;
        }
        if (effect == 0) effect = _device->add_reverb();
        if (effect != 0) _device->set_reverb(effect, *settings);
    }
}

void AudioSystem::_update_listener() {
    const Node* camera = _listener.get();
    if (camera == nullptr) return;
    const glm::mat4& m = camera->global_transform();
    ListenerPose pose;
    pose.position = glm::vec3(m[3]);
    const glm::vec3 back(m[2]);
    const glm::vec3 up(m[1]);
    // Compares squared length, so an axis shorter than about 1e-6 is not normalized, which would
    // divide by zero; the pose keeps its default direction instead.
    if (glm::dot(back, back) > 1e-12f) pose.forward = -glm::normalize(back);
    if (glm::dot(up, up) > 1e-12f) pose.up = glm::normalize(up);
    _device->set_listener(pose);
}

// The order matters: the mixer moves first because a gliding wet level raises the revision that
// the reverb sync looks for, and the device runs before the players so they see voices that ended
// this frame. Erasing waits until both loops are over, as it would invalidate their iterators.
void AudioSystem::update(double dt) {
    _mixer.update(dt);
    _sync_reverbs();
    _update_listener();
    _device->update(dt);
    for (auto& p : _players) p->_update();
    for (auto& p : _poly_players) p->_update();
    std::erase_if(_players, [](const std::unique_ptr<AudioPlayer>& p) { return p->_free_queued; });
    std::erase_if(_poly_players, [](const std::unique_ptr<PolyPlayer>& p) { return p->_free_queued; });
}

}  // namespace fellnest
