// The mixer: named buses in a tree under "Master", each with a volume in dB and a mute, and
// optionally a reverb and a low-pass filter. A bus feeds its parent, so a voice on "Music" is
// heard at Music's volume times Master's, muted if either is muted, through the effects of both.
//
// Plain data and arithmetic: the audio system turns a bus into a BusMix for every voice it plays
// and hands that to the device. OpenAL has no submixes, so effects apply per voice: every
// low-pass filter on the chain shapes both the dry and the reverberated sound, and the nearest
// bus on the chain with a reverb is the one its wet signal goes to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/glide.h"

namespace fellnest {

using BusId = int;
inline constexpr BusId NO_BUS = -1;

// The buses every game has; the audio system creates them, all feeding "Master".
inline constexpr std::string_view BUS_MASTER = "Master";
inline constexpr std::string_view BUS_MUSIC = "Music";
inline constexpr std::string_view BUS_EFFECTS = "Effects";
inline constexpr std::string_view BUS_VOICES = "Voices";
inline constexpr std::string_view BUS_AMBIENCE = "Ambience";
inline constexpr std::string_view BUS_INTERFACE = "Interface";

// A room reverb in the terms a musician sets it, each 0 .. 1. The device maps them onto its own
// reverb model (decay time, high-frequency damping, low cut).
struct ReverbSettings {
    float room_size = 0.5f;  // small room .. hall: how long the tail lasts
    float damping = 0.5f;    // how fast the tail loses its highs
    float wet = 0.2f;        // level of the reverberated sound
    float dry = 1.0f;        // level of the direct sound of voices on the bus
    float high_pass = 0.0f;  // how much of the lows is kept out of the tail

    bool operator==(const ReverbSettings&) const = default;
};

// What the chain of buses above a voice does to it.
struct BusMix {
    float gain = 1.0f;     // product of the chain's volumes; 0 when any bus on it is muted
    float dry = 1.0f;      // level of the direct path: the chain's reverb dry levels
    float gain_hf = 1.0f;  // level of high frequencies left by the chain's low-pass filters
    BusId reverb_bus = NO_BUS;  // nearest bus on the chain with a reverb

    bool operator==(const BusMix&) const = default;
};

// How much of the highs a first-order low-pass at `cutoff_hz` leaves, judged at 5 kHz (where
// OpenAL Soft's filter shelf sits): about 0.29 at 1500 Hz, 0.97 at 20 kHz.
double lowpass_gain_hf(double cutoff_hz);

class Mixer {
public:
    static constexpr BusId MASTER = 0;

    Mixer();

    // Adds a bus feeding `parent`. A name already taken gives that bus back unchanged, so a part
    // of the game can ask for the bus it needs without knowing who made it first. An unknown
    // parent means Master.
    BusId add_bus(std::string_view name, BusId parent = MASTER);
    // NO_BUS when there is none of that name.
    BusId find(std::string_view name) const;
    std::size_t bus_count() const { return _buses.size(); }
    bool valid(BusId bus) const { return bus >= 0 && std::size_t(bus) < _buses.size(); }
    const std::string& name(BusId bus) const;
    BusId parent(BusId bus) const;  // NO_BUS for Master

    // Functions taking a bus ignore an unknown one (and readers give the defaults).
    // Setting a value stops a running glide of it; a glide starts from the current value.
    void set_volume_db(BusId bus, double db);
    void glide_volume_db(BusId bus, double db, double seconds);
    double volume_db(BusId bus) const;
    void set_muted(BusId bus, bool muted);
    bool muted(BusId bus) const;

    void set_reverb(BusId bus, const ReverbSettings& settings);
    void remove_reverb(BusId bus);
    std::optional<ReverbSettings> reverb(BusId bus) const;  // with the current wet level
    void glide_reverb_wet(BusId bus, double wet, double seconds);
    // Counts every change of the bus's reverb (settings, wet level, removal), so whoever mirrors
    // it on a device knows when to send it again.
    std::uint32_t reverb_revision(BusId bus) const;

    // A bus with no filter passes everything; glide_lowpass on such a bus adds one at 20 kHz
    // and glides from there.
    void set_lowpass(BusId bus, double cutoff_hz);
    void glide_lowpass(BusId bus, double cutoff_hz, double seconds);
    void remove_lowpass(BusId bus);
    std::optional<double> lowpass_hz(BusId bus) const;

    void stop_glides(BusId bus);
    // Advances every glide by the frame time.
    void update(double dt);

    // The chain's effect on a voice playing on `bus` (an unknown bus plays on Master).
    BusMix mix(BusId bus) const;

private:
    struct Bus {
        std::string name;
        BusId parent = NO_BUS;
        Glide volume_db{0.0};
        bool muted = false;
        std::optional<ReverbSettings> reverb;
        Glide wet{0.0};
        std::uint32_t reverb_revision = 0;
        std::optional<Glide> lowpass_hz;
    };

    Bus* _bus(BusId bus) { return valid(bus) ? &_buses[std::size_t(bus)] : nullptr; }
    const Bus* _bus(BusId bus) const { return valid(bus) ? &_buses[std::size_t(bus)] : nullptr; }

    std::vector<Bus> _buses;
};

}  // namespace fellnest
