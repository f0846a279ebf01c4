/*
 * Brings a cat's needs and sleep forward to a given time in small steps, and derives a mood word
 * from the result. simulate() works out how much time to play back and calls step() for each
 * slice; step() lowers the needs first and then decides on falling asleep or waking, so each slice
 * starts from the sleep state the last one left.
 */
#include "game/sim/cat_sim.h"

#include <algorithm>
#include <cmath>

namespace fellnest::CatSim {

namespace {

void step(CatData& cat, double hours, double end_time) {
    Needs& n = cat.needs;
    const bool asleep = cat.is_sleeping;
    const double factor = asleep ? SLEEP_DECAY_FACTOR : 1.0;
    for (const NeedDecay& d : DECAY_PER_HOUR) {
        if (asleep && d.need == &Needs::energy) continue;
        double rate = d.per_hour * factor;
        // Traits are 0..1; a damaged one must not turn the fall into a rise.
        if (d.trait != nullptr) rate *= 0.75 + std::clamp(cat.personality.*d.trait, 0.0, 1.0) * 0.5;
        double& value = n.*d.need;
        value = std::max(0.0, value - rate * hours);
    }
    if (asleep) {
        n.energy = std::min(100.0, n.energy + SLEEP_ENERGY_PER_HOUR * hours);
        // Waking needs both full rest and the end of the night. The wide gap between 15 and 95
        // keeps a cat from switching back and forth.
        if (n.energy >= WAKE_UP_ABOVE && end_time >= cat.sleep_until) {
            cat.is_sleeping = false;
            cat.sleep_until = 0.0;
            cat.sleep_spot.clear();
        }
    } else if (n.energy <= FALL_ASLEEP_BELOW) {
        cat.is_sleeping = true;
        cat.sleep_spot = "cat_bed";
    }
}

}  // namespace

void simulate(CatData& cat, double now) {
    if (!std::isfinite(now)) return;
    if (cat.last_update <= 0.0) {
        cat.last_update = now;
        return;
    }
    if (now <= cat.last_update) return;
    const double elapsed = std::min(now - cat.last_update, MAX_OFFLINE_SECONDS);
    // After ten days away, playback starts three days before `now`, so the last step still ends at
    // `now` and sleep_until is compared with real times.
    const double start = now - elapsed;
    cat.last_update = now;
    // Counting the remainder down ends exactly at zero, so no sliver of a step is left over.
    double remaining = elapsed;
    while (remaining > 0.0) {
        const double dt = std::min(remaining, STEP_SECONDS);
        remaining -= dt;
        // For 90 elapsed seconds the steps are 60 and 30 long and end at start + 60 and start +
        // 90.
        step(cat, dt / 3600.0, start + (elapsed - remaining));
    }
}

std::string get_mood(const CatData& cat) {
    if (cat.is_sleeping) return "sleeping";
    const NeedKey* lowest = &NEED_KEYS[0];
    // The strict comparison keeps the earlier entry of NEED_KEYS when two needs are equally low.
    for (const NeedKey& k : NEED_KEYS)
        if (cat.needs.*k.field < cat.needs.*lowest->field) lowest = &k;
    if (cat.needs.*lowest->field >= 60.0) return "happy";
    if (lowest->field == &Needs::hunger) return "hungry";
    if (lowest->field == &Needs::thirst) return "thirsty";
    if (lowest->field == &Needs::bladder) return "toilet";
    if (lowest->field == &Needs::energy) return "tired";
    if (lowest->field == &Needs::fun) return "bored";
    return "lonely";
}

}  // namespace fellnest::CatSim
