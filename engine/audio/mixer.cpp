/*
 * Keeps the buses in one vector where a bus's id is its index, and folds the chain from a bus up
 * to Master into a single set of levels for a voice. Setters change or start glides, the per-frame
 * update advances them, and mixing reads their current values, so a change is heard once voices
 * are mixed again. Reverb changes also raise a counter, which tells the holder of a device copy to
 * refresh it.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/decibel.h"

namespace fellnest {

namespace {
constexpr double HF_REFERENCE_HZ = 5000.0;
constexpr double OPEN_LOWPASS_HZ = 20000.0;
}  // namespace

// At a cutoff of 5000 Hz the ratio is 1 and the result 1 / sqrt(2), about 0.71. A cutoff of 0 or
// less closes the filter fully and avoids the division by zero.
double lowpass_gain_hf(double cutoff_hz) {
    if (cutoff_hz <= 0.0) return 0.0;
    const double ratio = HF_REFERENCE_HZ / cutoff_hz;
    return 1.0 / std::sqrt(1.0 + ratio * ratio);
}

// Master must be the first bus, since its id is fixed at 0; its parent stays NO_BUS, which ends
// the walk in mix().
Mixer::Mixer() {
    Bus master;
    master.name = std::string(BUS_MASTER);
    _buses.push_back(std::move(master));
}

BusId Mixer::add_bus(std::string_view name, BusId parent) {
    const BusId existing = find(name);
    if (existing != NO_BUS) return existing;
    // Parents always come first, so the tree can never hold a cycle.
    Bus bus;
    bus.name = std::string(name);
    bus.parent = valid(parent) ? parent : MASTER;
    // May move the buses in memory, so a Bus pointer or a name reference must not be kept across
    // this call.
    _buses.push_back(std::move(bus));
    return BusId(_buses.size() - 1);
}

BusId Mixer::find(std::string_view name) const {
    for (std::size_t i = 0; i < _buses.size(); ++i) {
        if (_buses[i].name == name) return BusId(i);
    }
    return NO_BUS;
}

const std::string& Mixer::name(BusId bus) const {
    assert(valid(bus));
    return _buses[std::size_t(valid(bus) ? bus : MASTER)].name;
}

BusId Mixer::parent(BusId bus) const {
    const Bus* b = _bus(bus);
    return b != nullptr ? b->parent : NO_BUS;
}

void Mixer::set_volume_db(BusId bus, double db) {
    if (Bus* b = _bus(bus)) b->volume_db.set(db);
}

void Mixer::glide_volume_db(BusId bus, double db, double seconds) {
    if (Bus* b = _bus(bus)) b->volume_db.glide_to(db, seconds);
}

double Mixer::volume_db(BusId bus) const {
    const Bus* b = _bus(bus);
    return b != nullptr ? b->volume_db.value() : 0.0;
}

void Mixer::set_muted(BusId bus, bool muted) {
    if (Bus* b = _bus(bus)) b->muted = muted;
}

bool Mixer::muted(BusId bus) const {
    const Bus* b = _bus(bus);
    return b != nullptr && b->muted;
}

void Mixer::set_reverb(BusId bus, const ReverbSettings& settings) {
    Bus* b = _bus(bus);
    if (b == nullptr) return;
    b->reverb = settings;
    // From here the glide holds the live wet level; reverb() puts its value over the stored one
    // when read.
    b->wet.set(settings.wet);
    ++b->reverb_revision;
}

void Mixer::remove_reverb(BusId bus) {
    Bus* b = _bus(bus);
    if (b == nullptr || !b->reverb) return;
    b->reverb.reset();
    b->wet.set(0.0);
    ++b->reverb_revision;
}

std::optional<ReverbSettings> Mixer::reverb(BusId bus) const {
    const Bus* b = _bus(bus);
    if (b == nullptr || !b->reverb) return std::nullopt;
    ReverbSettings r = *b->reverb;
    r.wet = float(b->wet.value());
    return r;
}

void Mixer::glide_reverb_wet(BusId bus, double wet, double seconds) {
    Bus* b = _bus(bus);
    if (b == nullptr || !b->reverb) return;
    b->wet.glide_to(wet, seconds);
    // update() would miss this jump, because a glide with no time left reports no change.
    if (!b->wet.running()) ++b->reverb_revision;  // a zero-time glide jumped
}

std::uint32_t Mixer::reverb_revision(BusId bus) const {
    const Bus* b = _bus(bus);
    return b != nullptr ? b->reverb_revision : 0;
}

void Mixer::set_lowpass(BusId bus, double cutoff_hz) {
    if (Bus* b = _bus(bus)) b->lowpass_hz = Glide(cutoff_hz);
}

void Mixer::glide_lowpass(BusId bus, double cutoff_hz, double seconds) {
    Bus* b = _bus(bus);
    if (b == nullptr) return;
    // Gliding an unfiltered bus to 1000 Hz over 2 seconds starts at 20000 and stands at 10500
    // after 1 second.
    if (!b->lowpass_hz) b->lowpass_hz = Glide(OPEN_LOWPASS_HZ);
    b->lowpass_hz->glide_to(cutoff_hz, seconds);
}

void Mixer::remove_lowpass(BusId bus) {
    if (Bus* b = _bus(bus)) b->lowpass_hz.reset();
}

std::optional<double> Mixer::lowpass_hz(BusId bus) const {
    const Bus* b = _bus(bus);
    if (b == nullptr || !b->lowpass_hz) return std::nullopt;
    return b->lowpass_hz->value();
}

void Mixer::stop_glides(BusId bus) {
    Bus* b = _bus(bus);
    if (b == nullptr) return;
    b->volume_db.stop();
    b->wet.stop();
    if (b->lowpass_hz) b->lowpass_hz->stop();
}

void Mixer::update(double dt) {
    for (Bus& b : _buses) {
        b.volume_db.advance(dt);
        // Raises the revision in each frame the wet level moves, so a device copy follows the
        // glide step by step.
        if (b.wet.advance(dt)) ++b.reverb_revision;
        if (b.lowpass_hz) b.lowpass_hz->advance(dt);
    }
}

BusMix Mixer::mix(BusId bus) const {
    BusMix m;
    double gain = 1.0;
    double dry = 1.0;
    double hf = 1.0;
    for (const Bus* b = _bus(valid(bus) ? bus : MASTER); b != nullptr; b = _bus(b->parent)) {
        // Volumes multiply up the chain: -6 dB under -6 dB gives about 0.5 * 0.5 = 0.25. A muted
        // bus sets 0, which the multiplications further up cannot raise again.
        gain = b->muted ? 0.0 : gain * db_to_gain(b->volume_db.value());
        if (b->reverb) {
            // Dry levels of every reverb on the chain multiply, 0.5 and 0.8 giving 0.4, whereas
            // the send goes to the first one met, the nearest to the voice.
            dry *= b->reverb->dry;
            if (m.reverb_bus == NO_BUS) m.reverb_bus = BusId(b - _buses.data());
        }
        if (b->lowpass_hz) hf *= lowpass_gain_hf(b->lowpass_hz->value());
    }
    m.gain = float(gain);
    // Reverb settings are stored without a range check, so dry is held to 0 .. 1 here; gain is
    // left alone so that volumes above 0 dB can boost.
    m.dry = float(std::clamp(dry, 0.0, 1.0));
    m.gain_hf = float(std::clamp(hf, 0.0, 1.0));
    return m;
}

}  // namespace fellnest
