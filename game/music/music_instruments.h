// The sampled instruments of the background music: a music box, a felt piano, a soft pad and a
// bass, each as a few notes synthesised at fixed MIDI notes; every other note is one of them
// played faster or slower.
//
// Stateless: every operation is a pure function of its arguments, so `build_all` may run on a
// background task while the game goes on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/rng.h"
#include "game/music/sample_buffer.h"

namespace fellnest::MusicInstruments {

// The samples' rate, the same as every synthesised sound's; `to_wav` makes their stored form.
inline constexpr int RATE = fellnest::RATE;

// A note an instrument is sampled at, with the name its sample is stored under.
struct BaseNote {
    std::string_view instrument;
    int midi;
    std::string_view sample;
};

// Grouped by instrument in the order box, piano, pad, bass, each instrument's notes rising:
// the order `build_all` makes them in and `pick` searches them in.
inline constexpr std::array<BaseNote, 14> BASES = {{
    {"box", 69, "mus_box_69"},
    {"box", 76, "mus_box_76"},
    {"box", 81, "mus_box_81"},
    {"box", 88, "mus_box_88"},
    {"piano", 52, "mus_piano_52"},
    {"piano", 57, "mus_piano_57"},
    {"piano", 64, "mus_piano_64"},
    {"piano", 69, "mus_piano_69"},
    {"piano", 76, "mus_piano_76"},
    {"pad", 52, "mus_pad_52"},
    {"pad", 57, "mus_pad_57"},
    {"pad", 64, "mus_pad_64"},
    {"bass", 40, "mus_bass_40"},
    {"bass", 45, "mus_bass_45"},
}};

// Sample lengths per instrument (2.6, 3.2, 5.0 and 2.2 s).
inline constexpr std::int64_t BOX_SAMPLES = sample_count("2.6");
inline constexpr std::int64_t PIANO_SAMPLES = sample_count("3.2");
inline constexpr std::int64_t PAD_SAMPLES = sample_count("5.0");
inline constexpr std::int64_t BASS_SAMPLES = sample_count("2.2");

// Only the pad draws from it, for the start phases of its voices.
inline constexpr std::uint64_t BUILD_SEED = 11;

// 440 x 2^((midi - 69) / 12).
double midi_to_hz(double midi);

// The sample that plays `midi` on `instrument` and the playback rate that makes it that note:
// the instrument's base note nearest to `midi` (the lower one when two are equally near).
// An unknown instrument gives an empty sample name and rate 1.
struct Pick {
    std::string_view sample;
    double rate = 1.0;
};
Pick pick(std::string_view instrument, double midi);

// One note of each instrument at `hz`. The pad takes the start phases of its three voices from
// `rng` (three draws).
SampleBuffer music_box(double hz);
SampleBuffer felt_piano(double hz);
SampleBuffer pad(double hz, Rng& rng);
SampleBuffer bass(double hz);

// All fourteen samples in BASES order, under their names; the pad's generator is its own, seeded
// with BUILD_SEED, so the result never depends on any other generator.
std::vector<NamedSample> build_all();

}  // namespace fellnest::MusicInstruments
