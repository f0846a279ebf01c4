// The sounds outside the windows: five bird calls, the rain loop and the crickets' night loop.
#include <algorithm>
#include <cmath>
#include <span>

#include "game/music/effect_kit.h"
#include "game/music/sound_effects.h"

namespace fellnest::SoundEffects {

using namespace synth;
using detail::finish;
using detail::silence;

namespace {

// One whistled note of a call: from f0 to f1 Hz over `samples`.
struct BirdNote {
    double f0;
    double f1;
    std::int64_t samples;
};

// The notes one after another, each followed by a pause of about `gap_samples` (0.8 to 1.2 of
// it, drawn per pause). One phase runs through the whole call, and the wobble on the phase gives
// the notes their reedy edge.
SampleBuffer bird_call(std::span<const BirdNote> notes, double gap_samples, Rng& rng) {
    std::int64_t longest = 0;
    for (const BirdNote& note : notes) longest += note.samples + static_cast<std::int64_t>(gap_samples * 1.2) + 1;
    std::vector<double> x;
    x.reserve(static_cast<std::size_t>(longest));
    SinePhase phase;
    for (const BirdNote& note : notes) {
        const double n = static_cast<double>(note.samples);
        for (std::int64_t i = 0; i < note.samples; ++i) {
            const double u = static_cast<double>(i) / n;
            const double ph = phase.advance(lerp(note.f0, note.f1, u * u * (3.0 - 2.0 * u)));
            const double env = fmath::sin(PI * u) *
                               (0.85 + 0.15 * fmath::sin(TWO_PI * 60.0 * static_cast<double>(i) / R));
            x.push_back(fmath::sin(ph + 0.4 * fmath::sin(ph / 2.0)) * env);
        }
        const auto pause = static_cast<std::size_t>(gap_samples * rng.uniform(0.8, 1.2));
        x.insert(x.end(), pause, 0.0);
    }
    return finish(x, 0.4);
}

}  // namespace

SampleBuffer bird_tweet(Rng& rng) {
    constexpr BirdNote NOTES[] = {{3200.0, 4600.0, sample_count("0.07")},
                                  {3300.0, 4700.0, sample_count("0.07")},
                                  {3400.0, 4900.0, sample_count("0.09")}};
    return bird_call(NOTES, samples_exact("0.05"), rng);
}

SampleBuffer bird_whistle(Rng& rng) {
    constexpr BirdNote NOTES[] = {{2900.0, 2900.0, sample_count("0.18")},
                                  {2300.0, 2200.0, sample_count("0.26")}};
    return bird_call(NOTES, samples_exact("0.06"), rng);
}

SampleBuffer bird_trill(Rng&) {
    std::vector<double> x = silence(sample_count("0.7"));
    SinePhase phase;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        const double ph = phase.advance(lerp(4300.0, 3600.0, t / 0.7));
        const double pulse = std::max(0.0, fmath::sin(TWO_PI * 26.0 * t));
        x[i] = fmath::sin(ph) * pulse * fmath::sin(PI * t / 0.7);
    }
    return finish(x, 0.35);
}

SampleBuffer bird_chip(Rng& rng) {
    constexpr std::int64_t CHIP = sample_count("0.03");
    constexpr BirdNote NOTES[] = {
        {4200.0, 3800.0, CHIP}, {4300.0, 3900.0, CHIP}, {4100.0, 3700.0, CHIP}, {4400.0, 4000.0, CHIP}};
    return bird_call(NOTES, samples_exact("0.09"), rng);
}

SampleBuffer bird_song(Rng& rng) {
    constexpr BirdNote NOTES[] = {{2600.0, 3400.0, sample_count("0.12")},
                                  {3600.0, 3000.0, sample_count("0.1")},
                                  {3100.0, 3900.0, sample_count("0.08")},
                                  {3900.0, 2800.0, sample_count("0.22")}};
    return bird_call(NOTES, samples_exact("0.04"), rng);
}

SampleBuffer rain(Rng& rng) {
    // Made a second longer than the loop; that second is blended over the start, so the end of
    // the loop runs on into its beginning as if the rain had never stopped.
    constexpr std::int64_t LOOP = sample_count("10");
    constexpr std::int64_t FADE = sample_count("1");
    constexpr std::int64_t MADE = LOOP + FADE;
    std::vector<double> x = silence(MADE);

    // The bed: band-limited noise (the difference of two lowpasses) swelling three times.
    double low = 0.0, lower = 0.0;
    for (std::int64_t i = 0; i < MADE; ++i) {
        low += 0.08 * (noise(rng) - low);
        lower += 0.01 * (low - lower);
        const double swell = 0.75 + 0.25 * fmath::sin(TWO_PI * 3.0 * static_cast<double>(i) / static_cast<double>(MADE));
        x[static_cast<std::size_t>(i)] = (low - lower) * 0.05 * swell;
    }

    // Drops on the glass, 55 a second, most of them faint.
    for (int k = 0; k < 550; ++k) {
        const std::int64_t start = rng.range(0, static_cast<std::int32_t>(MADE - 1));
        const double u = rng.uniform(0.0, 1.0);
        const double loudness = u * u * u * 0.5 + 0.02;
        const double f = rng.uniform(2200.0, 5200.0);
        const double decay = rng.uniform(0.002, 0.006);
        add_tone(x, start, f, 0.92 * f, decay, loudness);
    }

    // Heavier drips from the gutter, rising in pitch.
    for (double time = rng.uniform(0.2, 0.8); time < 11.0; time += rng.uniform(0.7, 2.2)) {
        const double f = rng.uniform(520.0, 900.0);
        const auto start = static_cast<std::int64_t>(time * R);
        add_tone(x, start, f, 1.7 * f, 0.035, rng.uniform(0.25, 0.45));
    }

    double s = 0.0;
    for (double& sample : x) {
        s += 0.55 * (sample - s);
        sample = s;
    }

    fold_loop(x, static_cast<std::size_t>(LOOP));
    return finish(x, 0.45, true);
}

SampleBuffer crickets(Rng&) {
    struct Cricket {
        double hz;
        double chirps_per_second;
        double level;
        double offset;
    };
    // 8 and 5 chirps in the 4 s, so the loop closes on whole chirps.
    constexpr Cricket CRICKETS[] = {{4400.0, 2.0, 1.0, 0.0}, {4900.0, 1.25, 0.6, 0.37}};
    std::vector<double> x = silence(sample_count("4"));
    for (const Cricket& c : CRICKETS) {
        const double period = 1.0 / c.chirps_per_second;
        for (std::size_t i = 0; i < x.size(); ++i) {
            const double t = static_cast<double>(i) / R;
            const double u = std::fmod(t + c.offset, period);
            if (u >= 0.1) continue;
            x[i] += fmath::sin(TWO_PI * c.hz * t) * std::max(0.0, fmath::sin(TWO_PI * 30.0 * u)) *
                    (1.0 - u / 0.1) * c.level;
        }
    }
    return finish(x, 0.3, true);
}

}  // namespace fellnest::SoundEffects
