// The effects of the flat: the cats' own sounds, food and water, bumps, the doorbell, the
// clock's clicks and the tap's drip.
#include <algorithm>
#include <cmath>

#include "game/music/effect_kit.h"
#include "game/music/sound_effects.h"

namespace fellnest::SoundEffects {

using namespace synth;
using detail::finish;
using detail::silence;

namespace {

// The paper bag and the blanket share one recipe: bursts of lowpassed noise that die away,
// sparser, slower and duller for the blanket.
struct RustleKind {
    // Chance per sample that a new burst starts, not per second, so the density follows the sample
    // rate.
    double burst_chance;
    // Factor applied to the level at each sample: 0.997 halves it in about 231 samples, 0.9985 in
    // about 462.
    double level_decay;
    double lowpass;
};
// In both kinds the mean gap between bursts matches the decay: 1 / 0.003 is 333 samples, over
// which 0.997 leaves about 0.37 of the level; the blanket's 667 samples at 0.9985 leave the same.
// Change one value alone and the rustle runs together or breaks up.
constexpr RustleKind PAPER{0.003, 0.997, 0.6};
constexpr RustleKind SOFT{0.0015, 0.9985, 0.25};

std::vector<double> rustling(std::int64_t samples, const RustleKind& kind, Rng& rng) {
    std::vector<double> x = silence(samples);
    const double n = static_cast<double>(samples);
    Lowpass lp{kind.lowpass};
    double level = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double p = static_cast<double>(i) / n;
        // A new burst replaces the level instead of adding to it, so bursts close together never
        // push it above 1.
        if (chance(rng, kind.burst_chance)) level = rng.uniform(0.4, 1.0);
        level *= kind.level_decay;
        x[i] = lp(noise(rng)) * level * fmath::sin(PI * p);
    }
    return x;
}

// A short knock of noise through a resonator: the clock's clicks.
SampleBuffer clock_click(double hz, Rng& rng) {
    std::vector<double> x = silence(sample_count("0.05"));
    Resonator res(hz, 250.0);
    // Only the first 25 samples carry noise; the zeros after them still have to go through the
    // resonator, because they let it ring out.
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = res(i < 25 ? noise(rng) : 0.0);
    return finish(x, 0.35);
}

}  // namespace

SampleBuffer trill(Rng&) {
    std::vector<double> x = silence(sample_count("0.35"));
    const double n = static_cast<double>(x.size());
    Resonator res(700.0, 200.0);
    SawPhase saw;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double p = static_cast<double>(i) / n;
        const double phase = saw.advance(lerp(420.0, 650.0, p));
        // p * 0.35 is the time in seconds, so the loudness flutters 32 times a second between 0.1
        // and 1.0. The 0.35 has to follow the length of the buffer.
        const double roll = 0.55 + 0.45 * fmath::sin(TWO_PI * 32.0 * p * 0.35);
        const double env = std::min(1.0, p / 0.1) * (1.0 - p);
        x[i] = res(2.0 * phase - 1.0) * roll * env;
    }
    return finish(x, 0.6);
}

SampleBuffer hiss(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.55"));
    // The envelope rises over the first 5 percent, about 28 ms, then falls to nothing at the end,
    // so the hiss neither starts nor stops with a click.
    noise_burst(x, 0.85, [](double p) { return std::min(1.0, p / 0.05) * fmath::pow(1.0 - p, 1.5); },
                rng);
    return finish(x, 0.5);
}

SampleBuffer can_open(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.6"));
    Resonator tab(3200.0, 200.0);
    double h = 0.0, previous = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The tab is struck by 4 ms of noise and rings on through zeros. As finish sets the final
        // peak, the factors 6.0 and 0.6 only balance click against fizz.
        const double click = tab(t < 0.004 ? noise(rng) : 0.0) * 6.0;
        // The fizz: noise through a one-pole high-pass.
        const double n = noise(rng);
        h = 0.85 * (h + n - previous);
        previous = n;
        // The fizz waits 50 ms for the click, rises in 20 ms and has faded to about 0.02 by the
        // end. Its filter runs from the first sample, so it has settled before it is heard.
        const double env = t < 0.05 ? 0.0 : std::min(1.0, (t - 0.05) / 0.02) * fmath::exp(-7.0 * (t - 0.05));
        x[i] = click + h * env * 0.6;
    }
    return finish(x, 0.7);
}

SampleBuffer rustle(Rng& rng) {
    std::vector<double> x = rustling(sample_count("0.7"), PAPER, rng);
    return finish(x, 0.55);
}

SampleBuffer crunch(Rng& rng) {
    std::vector<double> x = silence(sample_count("1.2"));
    constexpr std::size_t BITE = sample_count("0.22");
    Lowpass lp{0.45};
    double env = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // True at i = 0 as well, so the first bite sounds at once. Six bites start in the 1.2 s,
        // at 0, 0.22, 0.44, 0.66, 0.88 and 1.1 s.
        if (i % BITE == 0) env = rng.uniform(0.6, 1.0);
        env *= 0.9965;
        x[i] = lp(noise(rng)) * env;
    }
    return finish(x, 0.5, true);
}

SampleBuffer slurp(Rng& rng) {
    std::vector<double> x = silence(sample_count("1.2"));
    Lowpass lp{0.12};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // Only the positive half of the sine sounds. 3.3 laps a second make 3.96 in 1.2 s, so the
        // loop ends within the silent half of the fourth lap and joins the next start quietly.
        const double lap = std::max(0.0, fmath::sin(TWO_PI * 3.3 * t));
        const double chew = lap * lap * lap;
        x[i] = lp(noise(rng)) * chew * 2.5;
    }
    return finish(x, 0.45, true);
}

SampleBuffer kibble_pour(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.9"));
    const double n = static_cast<double>(x.size());
    Resonator res(2400.0, 600.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double p = static_cast<double>(i) / n;
        // Each kibble is one noise sample ringing the resonator; most land mid-pour.
        x[i] = res(chance(rng, 0.02 * fmath::sin(PI * p)) ? noise(rng) : 0.0);
    }
    return finish(x, 0.5);
}

SampleBuffer food_plop(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.7"));
    SawPhase saw;
    Lowpass lp{0.15};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        const double h = std::fmod(t, 0.24);  // time since the last plop
        // Plops start at 0, 0.24 and 0.48 s. The cut at 0.6 s keeps a fourth from starting at 0.72
        // should the buffer grow, and comes when the third has faded to about 0.07.
        const double env = t < 0.6 ? fmath::exp(-22.0 * h) : 0.0;
        const double phase = saw.advance(lerp(260.0, 90.0, std::min(1.0, h / 0.08)));
        x[i] = (fmath::sin(TWO_PI * phase) * 0.8 + lp(noise(rng)) * 1.5) * env;
    }
    return finish(x, 0.5);
}

SampleBuffer water_pour(Rng& rng) {
    std::vector<double> x = silence(sample_count("1.0"));
    const double n = static_cast<double>(x.size());
    Resonator stream(900.0, 700.0);
    SawPhase saw;
    double level = 0.0, pitch = 600.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double p = static_cast<double>(i) / n;
        const double flow = stream(noise(rng));
        // Until the first bubble the level is 0, so the starting pitch of 600 is not heard. A new
        // bubble takes over from the one still fading.
        if (chance(rng, 0.0015)) {  // a new bubble
            level = 1.0;
            pitch = rng.uniform(450.0, 1100.0);
        }
        level *= 0.997;
        // The phase is carried on from sample to sample, so a jump in pitch bends the wave without
        // breaking it.
        const double phase = saw.advance(pitch);
        const double env = std::min(1.0, p / 0.08) * std::min(1.0, (1.0 - p) / 0.2);
        x[i] = (flow * 1.2 + fmath::sin(TWO_PI * phase) * level * 0.3) * env;
    }
    return finish(x, 0.45);
}

SampleBuffer treat_land(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.06"));
    Resonator res(1800.0, 400.0);
    for (std::size_t i = 0; i < x.size(); ++i) x[i] = res(i < 40 ? noise(rng) : 0.0);
    return finish(x, 0.4);
}

SampleBuffer thump(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.18"));
    Lowpass lp{0.05};
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The hum has a fixed pitch and can be computed straight from t, without a running phase.
        // The decay leaves under 1 percent at 0.18 s, so the end is not heard as a cut.
        x[i] = (fmath::sin(TWO_PI * 70.0 * t) * 0.6 + lp(noise(rng)) * 2.0) * fmath::exp(-28.0 * t);
    }
    return finish(x, 0.5);
}

SampleBuffer scratch(Rng& rng) {
    // Two strokes of sin(8 t) fill pi/2 s, so the loop closes on a stroke's silent end.
    std::vector<double> x = silence(static_cast<std::int64_t>(PI / 2.0 * R));
    Resonator res(2600.0, 1800.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The negative half of each period is cut to silence, which gives a stroke of about 0.39 s
        // and a pause just as long; squaring softens the stroke's edges.
        const double s = std::max(0.0, fmath::sin(8.0 * t));
        x[i] = res(noise(rng)) * (s * s);
    }
    return finish(x, 0.45, true);
}

SampleBuffer blanket(Rng& rng) {
    std::vector<double> x = rustling(sample_count("1.0"), SOFT, rng);
    return finish(x, 0.45);
}

SampleBuffer sneeze(Rng& rng) {
    std::vector<double> x = silence(sample_count("0.5"));
    Lowpass lp{0.08};
    Resonator burst_res(3800.0, 1500.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        const double n = noise(rng);
        const double low = lp(n);
        // The sine is back at zero at 0.25 s, so the breath ends smoothly and leaves 50 ms of
        // silence before the burst at 0.3 s.
        const double inhale = t < 0.25 ? low * 3.0 * fmath::sin(PI * std::min(1.0, t / 0.25)) * 0.35 : 0.0;
        // The resonator only starts ringing with the sneeze itself.
        const double burst = t >= 0.3 ? burst_res(n) * fmath::exp(-30.0 * (t - 0.3)) * 4.0 : 0.0;
        x[i] = inhale + burst;
    }
    return finish(x, 0.5);
}

SampleBuffer chatter(Rng& rng) {
    std::vector<double> x = silence(sample_count("1.4"));
    Resonator res(1500.0, 300.0);
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        const double click = std::fmod(t, 0.09) < 0.004 ? noise(rng) : 0.0;
        // Each 0.7 s holds 0.5 s of clicks and 0.2 s of rest, so the 1.4 s give two salvos of six
        // clicks. The resonator gets zeros in the rest and rings out.
        const double salvo = std::fmod(t, 0.7) < 0.5 ? 1.0 : 0.0;
        x[i] = res(click * salvo);
    }
    return finish(x, 0.45);
}

SampleBuffer doorbell(Rng&) {
    struct Note {
        double hz;
        double start;
    };
    constexpr Note DING_DONG[] = {{659.0, 0.0}, {523.0, 0.55}};
    std::vector<double> x = silence(sample_count("1.6"));
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        double sum = 0.0;
        for (const Note& note : DING_DONG) {
            if (t < note.start) continue;
            const double u = t - note.start;
            // Time is counted from the note's own start, so its sines begin at zero, and the last
            // factor fades it in over 12.5 ms. The first note is still at about 0.17 when the
            // second joins, so the two overlap.
            sum += (fmath::sin(TWO_PI * note.hz * u) + 0.35 * fmath::sin(TWO_PI * 2.0 * note.hz * u)) *
                   fmath::exp(-3.2 * u) * std::min(1.0, 80.0 * u);
        }
        x[i] = sum;
    }
    return finish(x, 0.5);
}

SampleBuffer clock_tick(Rng& rng) { return clock_click(2100.0, rng); }
SampleBuffer clock_tock(Rng& rng) { return clock_click(1650.0, rng); }

SampleBuffer drip(Rng&) {
    std::vector<double> x = silence(sample_count("0.09"));
    SawPhase saw;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double t = static_cast<double>(i) / R;
        // The pitch climbs for 50 ms and then stays at 2200 Hz while the decay takes the drip down
        // to about 0.02 by its end.
        const double phase = saw.advance(lerp(900.0, 2200.0, std::min(1.0, t / 0.05)));
        x[i] = fmath::sin(TWO_PI * phase) * fmath::exp(-45.0 * t) * std::min(1.0, t / 0.002);
    }
    return finish(x, 0.35);
}

}  // namespace fellnest::SoundEffects
