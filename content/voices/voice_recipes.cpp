/*
 * Builds the parameter sets that describe each cat voice; no sound is made here. A call builder
 * fills a fresh CallShape with curves whose keys run from 0 to 1 over the call, gives it a seed
 * from its own voice number and the variant, and hands it to vary as the last step. That order
 * matters, because vary multiplies and shifts what is already in the shape. The hiss takes its
 * variants from a table of its own, and the purr has only one form. Nothing is shared between
 * calls: shapes are returned by value, and the same variant gives the same shape again.
 */
#include "content/voices/voice_recipes.h"

#include <algorithm>
#include <cassert>

namespace fellnest::voices {

namespace {

// How the numbered recordings of one voice differ from the first: its length, its pitch and
// when it peaks. Kept small, so every variant stays the voice it is.
struct Variation {
    // Factor on the seconds: 1.12 makes the 0.78 s meow about 0.87 s long.
    double length;
    double pitch;
    double shift;  // of the curves' middle keys, share of the call
};

// Variants past the third go round the table again: 4 gives (4 - 1) % 3 = 0, the first row, so
// only its seed sets it apart from variant 1.
Variation variation(int variant) {
    assert(variant >= 1);
    static constexpr Variation TABLE[] = {{1.0, 1.0, 0.0}, {1.12, 0.96, 0.05}, {0.9, 1.04, -0.05}};
    return TABLE[std::size_t(variant - 1) % std::size(TABLE)];
}

// Each voice and variant draws its own noise and jitter.
std::uint64_t seed_of(std::uint64_t voice, int variant) { return voice * 1000u + std::uint64_t(variant); }

// Changes the shape in place, so it must run once, after the length and the curves are set. f3,
// f4, f5 and the vibrato and flutter rates stay as the builder left them; a longer variant
// therefore rolls more times, not more slowly.
void vary(CallShape& s, int variant) {
    const Variation v = variation(variant);
    s.seconds *= v.length;
    // For variant 2 of the meow the 730 Hz top becomes 730 * 0.96 = 700.8 Hz and comes later by
    // 0.05 of the call.
    s.pitch = s.pitch.scaled(v.pitch).shifted(v.shift);
    s.level = s.level.shifted(v.shift);
    s.f1 = s.f1.shifted(v.shift);
    s.f2 = s.f2.shifted(v.shift);
    // The guard lets a shape without a breath curve through; the builders here all set one.
    if (!s.breath.empty()) s.breath = s.breath.shifted(v.shift);
}

}  // namespace

// The plain meow, and also the base from which mew_shape starts, so a change to its formants
// alters the kitten's voice too.
CallShape meow_shape(int variant) {
    CallShape s;
    s.seconds = 0.78;
    // Each pair is a place in the call and the value there: 730 Hz at 0.4 of 0.78 s is reached
    // after about 0.31 s.
    s.pitch = {{0.0, 470.0}, {0.4, 730.0}, {1.0, 480.0}};
    // The level starts and ends at 0, so the call fades in and out instead of beginning or
    // stopping with a step.
    s.level = {{0.0, 0.0}, {0.08, 0.45}, {0.3, 1.0}, {0.6, 0.95}, {0.86, 0.45}, {1.0, 0.0}};
    // m - i - a - u: the jaw opens from the hum to the "a" and closes on the "u".
    s.f1 = {{0.0, 480.0}, {0.12, 650.0}, {0.42, 1200.0}, {0.62, 1150.0}, {0.86, 750.0}, {1.0, 600.0}};
    s.f2 = {{0.0, 2100.0}, {0.12, 2800.0}, {0.42, 2300.0}, {0.72, 1950.0}, {1.0, 1400.0}};
    s.f3 = {{0.0, 3700.0}, {0.42, 4000.0}, {1.0, 3500.0}};
    s.breath = {{0.0, 0.9}, {0.06, 0.45}, {0.15, 0.12}, {0.25, 0.06}, {0.8, 0.1}, {1.0, 0.4}};
    s.vibrato_hz = 5.5;
    s.vibrato = 0.004;
    s.peak_db = -5.0;
    // Voice numbers 1 to 12 are each used by one builder. As variants are added to the number
    // times 1000, variant 2 here gives 1002, and seeds stay distinct while variants remain below
    // 1000.
    s.seed = seed_of(1, variant);
    vary(s, variant);
    return s;
}

CallShape mew_shape(int variant) {
    // Takes variant 1, whose factors are 1 and whose shift is 0. Passing the caller's variant
    // would shift f1 and f2 twice, here and again in vary below.
    CallShape s = meow_shape(1);
    s.seconds = 0.46;
    s.pitch = {{0.0, 850.0}, {0.35, 1200.0}, {1.0, 900.0}};
    s.level = {{0.0, 0.0}, {0.06, 0.6}, {0.3, 1.0}, {0.7, 0.8}, {1.0, 0.0}};
    // A kitten's shorter throat puts every formant higher.
    s.f1 = s.f1.scaled(1.15);
    s.f2 = s.f2.scaled(1.15);
    s.f3 = s.f3.scaled(1.15);
    // f4 and f5 are single numbers rather than curves, and the meow leaves them at their defaults,
    // so they are multiplied directly.
    s.f4 *= 1.15;
    s.f5 *= 1.15;
    s.open_quotient = 0.55;
    s.breath = {{0.0, 0.7}, {0.08, 0.3}, {0.3, 0.12}, {1.0, 0.3}};
    // Cancels the 0.004 inherited from the meow.
    s.vibrato = 0.0;
    s.peak_db = -5.0;
    s.seed = seed_of(2, variant);
    vary(s, variant);
    return s;
}

CallShape meow_demand_shape(int variant) {
    CallShape s;
    s.seconds = 1.25;
    // The pitch holds near its top from 0.35 to 0.65, about 0.38 s of the 1.25, where the plain
    // meow turns down at once.
    s.pitch = {{0.0, 520.0}, {0.35, 800.0}, {0.65, 815.0}, {1.0, 590.0}};
    s.level = {{0.0, 0.0}, {0.05, 0.6}, {0.2, 1.0}, {0.75, 0.95}, {0.92, 0.5}, {1.0, 0.0}};
    s.f1 = {{0.0, 500.0}, {0.1, 700.0}, {0.35, 1250.0}, {0.7, 1200.0}, {0.9, 800.0}, {1.0, 620.0}};
    s.f2 = {{0.0, 2200.0}, {0.1, 2900.0}, {0.35, 2400.0}, {0.75, 2000.0}, {1.0, 1450.0}};
    s.f3 = {{0.0, 3800.0}, {0.4, 4100.0}, {1.0, 3600.0}};
    s.breath = {{0.0, 0.9}, {0.06, 0.55}, {0.14, 0.12}, {0.22, 0.04}, {0.85, 0.05}, {1.0, 0.3}};
    // Pressed: the folds close quickly and stay shut longer, so the upper harmonics ring out.
    s.open_quotient = 0.46;
    s.skew = 3.2;
    s.jitter = 0.01;
    s.vibrato_hz = 6.0;
    s.vibrato = 0.01;
    // The highest peak among the calls; the others lie between -5 and -9.
    s.peak_db = -1.5;
    s.seed = seed_of(3, variant);
    vary(s, variant);
    return s;
}

CallShape meow_question_shape(int variant) {
    CallShape s;
    s.seconds = 0.86;
    // After the first top the pitch dips to 575 Hz and then climbs to its highest value at the
    // very end, which makes the question.
    s.pitch = {{0.0, 500.0}, {0.3, 710.0}, {0.6, 575.0}, {1.0, 830.0}};
    // The second rise, to 0.85 at 0.8, keeps the climbing pitch audible before the fade.
    s.level = {{0.0, 0.0}, {0.08, 0.5}, {0.3, 1.0}, {0.6, 0.75}, {0.8, 0.85}, {0.92, 0.3}, {1.0, 0.0}};
    s.f1 = {{0.0, 480.0}, {0.1, 650.0}, {0.35, 1150.0}, {0.6, 950.0}, {0.82, 1050.0}, {1.0, 780.0}};
    s.f2 = {{0.0, 2100.0}, {0.1, 2800.0}, {0.35, 2300.0}, {0.6, 1950.0}, {1.0, 2100.0}};
    s.f3 = {{0.0, 3700.0}, {0.5, 4000.0}, {1.0, 3800.0}};
    s.breath = {{0.0, 0.9}, {0.06, 0.45}, {0.15, 0.12}, {0.25, 0.06}, {0.8, 0.1}, {1.0, 0.35}};
    s.vibrato_hz = 5.0;
    s.vibrato = 0.004;
    s.peak_db = -5.0;
    s.seed = seed_of(4, variant);
    vary(s, variant);
    return s;
}

CallShape meow_soft_shape(int variant) {
    CallShape s;
    s.seconds = 0.5;
    s.pitch = {{0.0, 440.0}, {0.4, 565.0}, {1.0, 450.0}};
    s.level = {{0.0, 0.0}, {0.15, 0.7}, {0.4, 1.0}, {0.75, 0.6}, {1.0, 0.0}};
    // The jaw opens only half way.
    s.f1 = {{0.0, 500.0}, {0.15, 620.0}, {0.45, 950.0}, {0.8, 700.0}, {1.0, 580.0}};
    s.f2 = {{0.0, 2100.0}, {0.2, 2500.0}, {0.5, 2000.0}, {1.0, 1400.0}};
    s.f3 = {{0.0, 3600.0}, {1.0, 3400.0}};
    s.breath = {{0.0, 0.9}, {0.1, 0.55}, {0.3, 0.22}, {0.7, 0.22}, {1.0, 0.5}};
    // Slack folds: a rounder pulse with fewer overtones.
    s.open_quotient = 0.75;
    s.skew = 1.8;
    s.shimmer = 0.06;
    s.peak_db = -8.0;
    s.seed = seed_of(5, variant);
    vary(s, variant);
    return s;
}

CallShape meow_sleepy_shape(int variant) {
    CallShape s;
    s.seconds = 0.64;
    s.pitch = {{0.0, 400.0}, {0.45, 550.0}, {0.78, 490.0}, {1.0, 435.0}};
    s.level = {{0.0, 0.0}, {0.2, 0.6}, {0.5, 1.0}, {0.8, 0.5}, {1.0, 0.0}};
    // The jaw is widest at 0.55 of the call, against 0.42 in the plain meow.
    s.f1 = {{0.0, 480.0}, {0.2, 600.0}, {0.55, 1000.0}, {0.85, 650.0}, {1.0, 560.0}};
    s.f2 = {{0.0, 2000.0}, {0.3, 2300.0}, {0.6, 1900.0}, {1.0, 1300.0}};
    s.f3 = {{0.0, 3500.0}, {1.0, 3300.0}};
    s.breath = {{0.0, 0.95}, {0.12, 0.6}, {0.4, 0.2}, {0.7, 0.24}, {1.0, 0.55}};
    // The largest open quotient and, below it, the smallest skew set among the calls: slacker
    // still than the soft meow.
    s.open_quotient = 0.8;
    s.skew = 1.5;
    s.jitter = 0.012;
    s.wander = 0.018;
    s.peak_db = -9.0;
    s.seed = seed_of(6, variant);
    vary(s, variant);
    return s;
}

CallShape mrrp_shape(int variant) {
    CallShape s;
    s.seconds = 0.28;
    s.pitch = {{0.0, 480.0}, {0.6, 600.0}, {1.0, 720.0}};
    s.level = {{0.0, 0.0}, {0.1, 0.8}, {0.5, 1.0}, {0.88, 0.9}, {1.0, 0.0}};
    // The mouth stays nearly shut and opens a little for the final "p".
    s.f1 = {{0.0, 420.0}, {0.7, 500.0}, {1.0, 640.0}};
    s.f2 = {{0.0, 1500.0}, {1.0, 1750.0}};
    s.f3 = {{0.0, 2800.0}, {1.0, 3000.0}};
    s.breath = {{0.0, 0.12}, {1.0, 0.1}};
    // 24 rolls a second over 0.28 s make between six and seven beats.
    s.flutter_hz = 24.0;
    s.flutter = 0.75;
    s.peak_db = -6.0;
    s.seed = seed_of(7, variant);
    vary(s, variant);
    return s;
}

CallShape chirp_shape(int variant) {
    CallShape s;
    s.seconds = 0.19;
    s.pitch = {{0.0, 620.0}, {1.0, 950.0}};
    s.level = {{0.0, 0.0}, {0.15, 1.0}, {0.7, 0.8}, {1.0, 0.0}};
    s.f1 = {{0.0, 450.0}, {1.0, 600.0}};
    s.f2 = {{0.0, 1800.0}, {1.0, 2200.0}};
    s.f3 = {{0.0, 3000.0}, {1.0, 3300.0}};
    s.breath = {{0.0, 0.1}, {1.0, 0.12}};
    // At 0.19 s there is room for about five beats, and they are shallower than the mrrp's.
    s.flutter_hz = 26.0;
    s.flutter = 0.45;
    s.peak_db = -6.0;
    s.seed = seed_of(8, variant);
    vary(s, variant);
    return s;
}

CallShape mrrh_shape(int variant) {
    CallShape s;
    s.seconds = 0.34;
    s.pitch = {{0.0, 330.0}, {0.5, 380.0}, {1.0, 430.0}};
    s.level = {{0.0, 0.0}, {0.12, 0.85}, {0.45, 1.0}, {0.8, 0.6}, {1.0, 0.0}};
    s.f1 = {{0.0, 400.0}, {0.6, 520.0}, {1.0, 450.0}};
    s.f2 = {{0.0, 1300.0}, {1.0, 1350.0}};
    s.f3 = {{0.0, 2600.0}, {1.0, 2700.0}};
    s.breath = {{0.0, 0.3}, {0.6, 0.25}, {1.0, 0.5}};
    s.open_quotient = 0.7;
    s.skew = 2.0;
    s.flutter_hz = 21.0;
    s.flutter = 0.6;
    s.peak_db = -7.0;
    s.seed = seed_of(9, variant);
    vary(s, variant);
    return s;
}

CallShape growl_shape(int variant) {
    CallShape s;
    s.seconds = 1.8;
    // With the variants' factors the keys span about 134 to 192 Hz, far below the other calls. The
    // report searches 60 to 400 Hz for this voice alone, so a large change here needs a look
    // there.
    s.pitch = {{0.0, 140.0}, {0.3, 170.0}, {0.6, 155.0}, {0.85, 185.0}, {1.0, 150.0}};
    s.level = {{0.0, 0.0}, {0.08, 0.8}, {0.4, 1.0}, {0.7, 0.85}, {0.9, 0.9}, {1.0, 0.0}};
    s.f1 = {{0.0, 560.0}, {0.5, 680.0}, {1.0, 600.0}};
    s.f2 = {{0.0, 1550.0}, {1.0, 1700.0}};
    s.f3 = {{0.0, 3000.0}, {1.0, 3100.0}};
    s.f4 = 4300.0;
    s.f5 = 5600.0;
    s.breath = {{0.0, 0.45}, {0.5, 0.35}, {1.0, 0.5}};
    s.open_quotient = 0.42;
    s.skew = 3.6;
    s.jitter = 0.04;
    s.shimmer = 0.2;
    s.roughness = 0.35;
    s.wander = 0.04;
    s.flutter_hz = 32.0;
    s.flutter = 0.3;
    s.peak_db = -5.0;
    s.seed = seed_of(10, variant);
    vary(s, variant);
    return s;
}

// Does not go through vary: each row is a complete hiss of its own.
HissShape hiss_shape(int variant) {
    static constexpr HissShape TABLE[] = {
        {0.6, 1.0, 0.6, 1.0, -4.0, 0},
        {0.85, 1.1, 0.55, 1.05, -4.0, 0},
        {1.15, 0.9, 0.65, 0.95, -4.0, 0},
    };
    // Unlike variation, the table is not wrapped, so callers must keep to 1, 2 or 3; a fourth
    // variant needs a fourth row.
    assert(variant >= 1 && variant <= int(std::size(TABLE)));
    HissShape s = TABLE[variant - 1];
    s.seed = seed_of(11, variant);
    return s;
}

// Takes no variant, so its seed is fixed at 12001. The two breaths differ slightly, so the second
// is not a copy of the first.
PurrShape purr_shape() {
    PurrShape s;
    s.breaths = {{1.35, 0.2, 1.05, 0.22}, {1.25, 0.18, 1.1, 0.25}};
    s.seed = seed_of(12, 1);
    return s;
}

}  // namespace fellnest::voices
