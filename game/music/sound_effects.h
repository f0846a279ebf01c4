// The game's 26 sound effects, made from noise, sine tones and simple filters. Each recipe draws
// from the generator it is given, in a fixed order; the bank seeds one generator with
// `EFFECT_SEED` and makes all effects in `EFFECTS` order, so the bank is the same on every run.
// Every result is mono at RATE, normalised to its recipe's peak.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/rng.h"
#include "game/music/sample_buffer.h"

namespace fellnest::SoundEffects {

inline constexpr std::uint64_t EFFECT_SEED = 7;

// One maker per effect, named like the sound.
SampleBuffer trill(Rng& rng);
SampleBuffer hiss(Rng& rng);
SampleBuffer can_open(Rng& rng);
SampleBuffer rustle(Rng& rng);
SampleBuffer crunch(Rng& rng);
SampleBuffer slurp(Rng& rng);
SampleBuffer kibble_pour(Rng& rng);
SampleBuffer food_plop(Rng& rng);
SampleBuffer water_pour(Rng& rng);
SampleBuffer treat_land(Rng& rng);
SampleBuffer thump(Rng& rng);
SampleBuffer scratch(Rng& rng);
SampleBuffer blanket(Rng& rng);
SampleBuffer sneeze(Rng& rng);
SampleBuffer chatter(Rng& rng);
SampleBuffer doorbell(Rng& rng);
SampleBuffer bird_tweet(Rng& rng);
SampleBuffer bird_whistle(Rng& rng);
SampleBuffer bird_trill(Rng& rng);
SampleBuffer bird_chip(Rng& rng);
SampleBuffer bird_song(Rng& rng);
SampleBuffer rain(Rng& rng);
SampleBuffer crickets(Rng& rng);
SampleBuffer clock_tick(Rng& rng);
SampleBuffer clock_tock(Rng& rng);
SampleBuffer drip(Rng& rng);

struct EffectRecipe {
    std::string_view name;
    SampleBuffer (*make)(Rng&);
};

// In the order the bank makes them; the generator's draws follow this order.
extern const std::array<EffectRecipe, 26> EFFECTS;

// Every effect of EFFECTS in its order, drawing from `rng`.
std::vector<NamedSample> make_all(Rng& rng);
// The same from a generator of its own seeded with `seed`.
std::vector<NamedSample> make_all(std::uint64_t seed = EFFECT_SEED);

}  // namespace fellnest::SoundEffects
