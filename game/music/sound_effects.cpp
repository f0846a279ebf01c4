/*
 * Pairs each effect name with its maker and builds the bank by running the makers in table order
 * on one shared generator.
 */
#include "game/music/sound_effects.h"

namespace fellnest::SoundEffects {

// A maker's draws shift those of the makers after it, so moving or inserting an entry can change
// every later sound; one added at the end leaves the others alone.
const std::array<EffectRecipe, 26> EFFECTS = {{
    {"trill", trill},
    {"hiss", hiss},
    {"can_open", can_open},
    {"rustle", rustle},
    {"crunch", crunch},
    {"slurp", slurp},
    {"kibble_pour", kibble_pour},
    {"food_plop", food_plop},
    {"water_pour", water_pour},
    {"treat_land", treat_land},
    {"thump", thump},
    {"scratch", scratch},
    {"blanket", blanket},
    {"sneeze", sneeze},
    {"chatter", chatter},
    {"doorbell", doorbell},
    {"bird_tweet", bird_tweet},
    {"bird_whistle", bird_whistle},
    {"bird_trill", bird_trill},
    {"bird_chip", bird_chip},
    {"bird_song", bird_song},
    {"rain", rain},
    {"crickets", crickets},
    {"clock_tick", clock_tick},
    {"clock_tock", clock_tock},
    {"drip", drip},
}};

std::vector<NamedSample> make_all(Rng& rng) {
    std::vector<NamedSample> bank;
    bank.reserve(EFFECTS.size());
    for (const EffectRecipe& recipe : EFFECTS) bank.push_back({std::string(recipe.name), recipe.make(rng)});
    return bank;
}

std::vector<NamedSample> make_all(std::uint64_t seed) {
    // A fresh generator for each call, so equal seeds give equal banks whatever was drawn
    // elsewhere.
    Rng rng(seed);
    return make_all(rng);
}

}  // namespace fellnest::SoundEffects
