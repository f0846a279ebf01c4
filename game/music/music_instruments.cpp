#include "game/music/music_instruments.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <span>

#include "game/music/synth_blocks.h"

namespace fellnest::MusicInstruments {

using namespace synth;

namespace {

struct Partial {
    double ratio;
    double amplitude;
    double decay;  // per second
};

struct AdditiveVoice {
    std::int64_t samples;
    std::int64_t attack_samples;
    double peak;
};

// Partials above this are left out: they would fold back below the Nyquist limit as a stray,
// unrelated tone.
constexpr double PARTIAL_LIMIT = 0.45 * R;
// The fade at the end of every additive note, so no sample stops on a click.
constexpr std::int64_t RELEASE = sample_count("0.15");

constexpr Partial BOX_PARTIALS[] = {{1.0, 1.0, 1.6}, {2.0, 0.28, 3.2}, {5.4, 0.18, 9.0}, {8.9, 0.06, 16.0}};
constexpr Partial BASS_PARTIALS[] = {{1.0, 1.0, 1.3}, {2.0, 0.25, 2.5}, {3.0, 0.06, 4.0}};

// Decaying sine partials with a linear attack and release, normalised to the voice's peak.
std::vector<double> additive(double hz, std::span<const Partial> partials, const AdditiveVoice& voice) {
    assert(voice.samples > RELEASE);
    std::vector<double> x(static_cast<std::size_t>(voice.samples), 0.0);
    for (const Partial& partial : partials) {
        const double f = hz * partial.ratio;
        if (f > PARTIAL_LIMIT) continue;
        const double step = fmath::exp(-partial.decay / R);
        const double w = TWO_PI * f;
        double e = partial.amplitude;
        for (std::size_t i = 0; i < x.size(); ++i) {
            x[i] += fmath::sin(w * static_cast<double>(i) / R) * e;
            e *= step;
        }
    }
    const std::int64_t attack = std::max<std::int64_t>(1, voice.attack_samples);
    for (std::int64_t i = 0; i < std::min(attack, voice.samples); ++i)
        x[static_cast<std::size_t>(i)] *= static_cast<double>(i) / static_cast<double>(attack);
    for (std::int64_t i = 0; i < RELEASE; ++i)
        x[static_cast<std::size_t>(voice.samples - 1 - i)] *= static_cast<double>(i) / static_cast<double>(RELEASE);
    normalise(x, voice.peak);
    return x;
}

SampleBuffer to_buffer(const std::vector<double>& x) {
    SampleBuffer out;
    out.data.assign(x.begin(), x.end());
    return out;
}

}  // namespace

double midi_to_hz(double midi) { return 440.0 * fmath::pow(2.0, (midi - 69.0) / 12.0); }

Pick pick(std::string_view instrument, double midi) {
    const BaseNote* best = nullptr;
    for (const BaseNote& base : BASES) {
        if (base.instrument != instrument) continue;
        // Strictly nearer only: on a tie the earlier, lower note stays.
        if (!best || std::abs(midi - base.midi) < std::abs(midi - best->midi)) best = &base;
    }
    if (!best) return {};
    return {best->sample, fmath::pow(2.0, (midi - best->midi) / 12.0)};
}

SampleBuffer music_box(double hz) {
    return to_buffer(additive(hz, BOX_PARTIALS, {BOX_SAMPLES, sample_count("0.002"), 0.5}));
}

SampleBuffer felt_piano(double hz) {
    // Six slightly stretched partials, the higher ones quieter and shorter, like a felted string.
    std::array<Partial, 6> partials{};
    for (int n = 1; n <= 6; ++n) {
        const double k = n;
        partials[static_cast<std::size_t>(n - 1)] = {k * std::sqrt(1.0 + 0.0004 * k * k), 1.0 / fmath::pow(k, 1.6),
                                                     0.9 + 0.7 * k};
    }
    std::vector<double> x = additive(hz, partials, {PIANO_SAMPLES, sample_count("0.006"), 0.45});

    // The felt hammer's thump, on top of the normalised note: a dull burst of noise from a
    // generator of the note's own, so each piano note thumps the same on every build.
    constexpr std::int64_t THUMP = sample_count("0.03");
    Rng thump_rng(static_cast<std::uint64_t>(std::floor(hz)));
    double low = 0.0;
    for (std::int64_t i = 0; i < THUMP; ++i) {
        low += 0.08 * (noise(thump_rng) - low);
        x[static_cast<std::size_t>(i)] += low * 0.25 * (1.0 - static_cast<double>(i) / 661.5);
    }
    return to_buffer(x);
}

SampleBuffer pad(double hz, Rng& rng) {
    // Three voices a few cents apart beat slowly against each other.
    constexpr double CENTS[] = {-7.0, 0.0, 6.0};
    double freq[3];
    double start_phase[3];
    for (std::size_t v = 0; v < 3; ++v) {
        freq[v] = hz * fmath::pow(2.0, CENTS[v] / 1200.0);
        start_phase[v] = rng.uniform(0.0, 1.0) * TWO_PI;
    }
    std::vector<double> x(static_cast<std::size_t>(PAD_SAMPLES), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        double e = std::min(1.0, t / 1.4) * std::min(1.0, (5.0 - t) / 2.2);
        e = e * e * (3.0 - 2.0 * e);
        double value = 0.0;
        for (std::size_t v = 0; v < 3; ++v) {
            const double phi = TWO_PI * freq[v] * t + start_phase[v];
            value += fmath::sin(phi) + 0.18 * fmath::sin(2.0 * phi) + 0.06 * fmath::sin(3.0 * phi);
        }
        x[i] = value * e * (0.85 + 0.15 * fmath::sin(TWO_PI * 0.35 * t));
    }
    normalise(x, 0.3);
    return to_buffer(x);
}

SampleBuffer bass(double hz) {
    return to_buffer(additive(hz, BASS_PARTIALS, {BASS_SAMPLES, sample_count("0.01"), 0.5}));
}

std::vector<NamedSample> build_all() {
    Rng rng(BUILD_SEED);
    std::vector<NamedSample> out;
    out.reserve(BASES.size());
    for (const BaseNote& base : BASES) {
        const double hz = midi_to_hz(base.midi);
        SampleBuffer sound;
        if (base.instrument == "box") sound = music_box(hz);
        else if (base.instrument == "piano") sound = felt_piano(hz);
        else if (base.instrument == "pad") sound = pad(hz, rng);
        else sound = bass(hz);
        out.push_back({std::string(base.sample), std::move(sound)});
    }
    return out;
}

}  // namespace fellnest::MusicInstruments
