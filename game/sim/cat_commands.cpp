/*
 * Turns one care command into changes to a single cat's needs, sleep state and relations, and
 * returns the reaction to show. apply() picks a rule by the command's type, and the rule checks
 * its refusals before it changes anything, so a failure leaves the record as it was. Needs run
 * from 0 to 100 with 100 meaning satisfied: eating raises hunger, playing lowers it. Changes go
 * through add(), which keeps that range, and through bond(), which pairs affection with the
 * relation to the actor.
 */
#include "game/sim/cat_commands.h"

#include <algorithm>
#include <cmath>

#include "base/hash.h"
#include "game/data/food_catalog.h"

namespace fellnest::CatCommands {

namespace {

// Below this trust a cat only tolerates being near the hand: no affection, no bedtime.
constexpr double SHY_TRUST = 0.15;
// A cat that is not very cuddly has had enough strokes from here on.
constexpr double ENOUGH_AFFECTION = 97.0;
// Compared with the clamped cuddly trait: from 0.9 up, a cat takes strokes even at full affection.
constexpr double ENOUGH_UNLESS_CUDDLY = 0.9;
constexpr double SLEEPY_PURR_AFFECTION = 1.5;
constexpr double TOO_TIRED_BELOW = 20.0;
constexpr double NOT_THIRSTY_FROM = 97.0;
constexpr double CAN_THIRST = 8.0;

// Stored traits are read leniently and may lie outside 0..1; a damaged one must not turn a gain
// into a loss.
double trait(double value) { return std::clamp(value, 0.0, 1.0); }

void add(double& need, double delta) { need = std::clamp(need + delta, 0.0, 100.0); }

// Without an actor the cat's affection still changes, but no relation is recorded under an empty
// id.
void bond(CatData& cat, std::string_view actor_id, double affection, double relation) {
    add(cat.needs.affection, affection);
    if (!actor_id.empty()) cat.change_relation(actor_id, relation);
}

// Clears all three sleep fields together, so no old end time or spot carries over. The energy
// floor is for a cat that was asleep: one sleeping at 10 wakes with 25 (FALL_ASLEEP_BELOW 15 plus
// 10), while an awake one keeps its value.
void wake(CatData& cat) {
    const bool was_asleep = cat.is_sleeping;
    cat.is_sleeping = false;
    cat.sleep_until = 0.0;
    cat.sleep_spot.clear();
    if (was_asleep) cat.needs.energy = std::max(cat.needs.energy, WAKE_ENERGY);
}

// The key field is passed as a member pointer because the three tables name it differently (zone,
// toy, kind). The result points into the table itself, or is null when no entry matches.
template <typename Table>
auto find_in(const Table& table, std::string_view key, std::string_view Table::value_type::*field)
    -> const typename Table::value_type* {
    for (const auto& entry : table)
        if (entry.*field == key) return &entry;
    return nullptr;
}

// Checks for finiteness as well as presence, because `ts` is a public field that can be set
// without from_dict(), and the value goes into seeds and bedtimes.
double stamp_of(const Command& c, double fallback) {
    return c.ts && std::isfinite(*c.ts) ? *c.ts : fallback;
}

}  // namespace

// A stranger with relation 60 to a cat of shyness 0.5 gets 0 + 0.3 - 0.2 = 0.1, still below
// SHY_TRUST. The owner at relation 0 gets 0.5, and shyness takes nothing away.
double trust(const CatData& cat, std::string_view actor_id) {
    const bool owner = !actor_id.empty() && actor_id == cat.owner_id;
    const double base = owner ? 0.5 : 0.0;
    const double shyness = owner ? 0.0 : trait(cat.personality.shy) * 0.4;
    return std::clamp(base + cat.get_relation(actor_id) / 200.0 - shyness, 0.0, 1.0);
}

// Equal commands give equal draws, so replaying one repeats its outcome. The order and number of
// the hashed fields are part of the seed: changing either changes the result of existing commands.
// Two unstamped commands from one actor to one cat share the seed made with 0.0.
Rng command_rng(const Command& command) {
    CanonicalHasher h;
    h.begin_list(3).add_text(command.cat_id).add_text(command.actor_id).add_real(stamp_of(command, 0.0));
    return Rng(h.digest());
}

// The order of the checks decides the answer. A sleeping cat purrs for anyone and no relation
// changes; the belly is settled next, before trust can answer Shy; disliked zones come before the
// trust check too.
CommandResult pet(CatData& cat, const Command& command, std::string_view zone) {
    const PetZone* z = find_in(PET_ZONES, zone, &PetZone::zone);
    if (z == nullptr) return failure(Reaction::Unknown);
    if (cat.is_sleeping) {
        add(cat.needs.affection, SLEEPY_PURR_AFFECTION);
        return success(Reaction::SleepyPurr);
    }
    const std::string_view actor = command.actor_id;
    const double t = trust(cat, actor);
    const double cuddly = trait(cat.personality.cuddly);
    if (z->zone == "belly") {
        const double x = command_rng(command).uniform();
        // With cuddly 0.5 and trust 0.5 the limit is 0.2 + 0.2 = 0.4, so a draw of 0.3 is welcome
        // and one of 0.5 earns a swat. The limit peaks at 0.8, which means that full trust is
        // still no guarantee.
        if (x < cuddly * 0.4 + t * 0.4) {
            bond(cat, actor, 10.0, 3.0);
            return success(Reaction::BellyTrust);
        }
        bond(cat, actor, -3.0, -2.0);
        return success(Reaction::Swat);
    }
    // A disliked zone annoys whoever strokes it, however much the cat trusts them.
    if (z->affection < 0.0) {
        bond(cat, actor, z->affection, -1.0);
        return success(z->reaction);
    }
    if (t < SHY_TRUST) {
        // The stroke gives no affection but raises the relation, which is how a stranger can work
        // up to SHY_TRUST by petting.
        bond(cat, actor, 0.0, 1.0);
        return success(Reaction::Shy);
    }
    if (cat.needs.affection >= ENOUGH_AFFECTION && cuddly < ENOUGH_UNLESS_CUDDLY) return success(Reaction::Enough);
    // Trust scales the gain from 0.6 to 1.2 times the table value: a head stroke at trust 0.5
    // gives 6 * 0.9 = 5.4.
    bond(cat, actor, z->affection * (0.6 + t * 0.6), 1.0);
    return success(z->reaction);
}

CommandResult feed(CatData& cat, std::string_view actor_id, std::string_view food) {
    const FoodItem& item = FoodCatalog::get_item(food);
    if (item.id.empty()) return failure(Reaction::Unknown);
    if (cat.is_sleeping) return failure(Reaction::Sleeping);
    const bool treat = item.kind == "treat";
    // A greedy cat goes on eating for longer: the limit is 90 at trait 0, 94 at 0.5 and 98 at 1.
    // Treats skip this check and are taken even at full hunger.
    const double full_from = 90.0 + trait(cat.personality.greedy) * 8.0;
    if (!treat && cat.needs.hunger >= full_from) return failure(Reaction::NotHungry);

    const double pref = cat.get_food_pref(item.id);
    // Disliked food fills only 55 percent: an item worth 40 adds 22. The bladder below still falls
    // by the full item's share, here 8.
    add(cat.needs.hunger, item.hunger * (pref < 0.0 ? 0.55 : 1.0));
    add(cat.needs.bladder, -item.hunger * 0.2);
    if (item.kind == "can") add(cat.needs.thirst, CAN_THIRST);
    // A dislike costs affection but not relation: a preference of -0.5 takes 2 from the affection
    // gain, while the relation part stops at zero.
    bond(cat, actor_id, item.affection + pref * 4.0, item.relation + std::max(pref, 0.0));

    // Meh covers neutral food as well as disliked food, since a preference of 0 is below 0.25.
    // Only the range from 0.25 up to 0.8 gives the plain Treat or Eat.
    if (pref >= 0.8) return success(treat ? Reaction::LoveTreat : Reaction::Love);
    if (pref < 0.25) return success(Reaction::Meh);
    return success(treat ? Reaction::Treat : Reaction::Eat);
}

CommandResult play(CatData& cat, std::string_view actor_id, std::string_view toy) {
    const Toy* t = find_in(TOYS, toy, &Toy::toy);
    if (t == nullptr) return failure(Reaction::Unknown);
    if (cat.is_sleeping) return failure(Reaction::Sleeping);
    // Checked against the energy before the game, so a cat at exactly 20 may still play "hide" and
    // end at 17.
    if (cat.needs.energy < TOO_TIRED_BELOW) return failure(Reaction::TooTired);
    // The trait scales fun from 0.5 to 1.5 times: the laser's 7 becomes 10.5 for a fully playful
    // cat.
    add(cat.needs.fun, t->fun * (0.5 + trait(cat.personality.playful)));
    add(cat.needs.energy, -t->energy);
    add(cat.needs.hunger, -t->hunger);
    bond(cat, actor_id, 2.0, 1.5);
    return success(Reaction::Play);
}

CommandResult scratch(CatData& cat) {
    if (cat.is_sleeping) return failure(Reaction::Sleeping);
    add(cat.needs.fun, 8.0);
    add(cat.needs.energy, -2.0);
    return success(Reaction::Scratch);
}

CommandResult explore(CatData& cat) {
    if (cat.is_sleeping) return failure(Reaction::Sleeping);
    add(cat.needs.fun, 5.0);
    return success(Reaction::Explore);
}

CommandResult drink(CatData& cat) {
    if (cat.is_sleeping) return failure(Reaction::Sleeping);
    // Thirst counts upwards to satisfied, so a high value means the cat has no wish to drink. The
    // refusal comes before the bladder is touched.
    if (cat.needs.thirst >= NOT_THIRSTY_FROM) return failure(Reaction::NotThirsty);
    add(cat.needs.thirst, 40.0);
    add(cat.needs.bladder, -10.0);
    return success(Reaction::Drink);
}

CommandResult use_litter(CatData& cat, bool dirty) {
    // A sleeping cat can be carried to the box too; relief does not wait for waking.
    cat.needs.bladder = 100.0;
    if (dirty) {
        add(cat.needs.affection, -4.0);
        return success(Reaction::DirtyLitter);
    }
    return success(Reaction::LitterDone);
}

CommandResult bedtime_call(CatData& cat) {
    // Raised like wake_up does: a tired cat would otherwise doze off again at the next tick,
    // in the middle of the ritual it was called for.
    wake(cat);
    return success(Reaction::Coming);
}

// The Shy answer has `ok` set although the cat stays as it was, so callers tell a refusal from
// Snuggle by the reaction. A cat already asleep is accepted: it moves to the human bed and its
// night starts again from `now`.
CommandResult tuck_in(CatData& cat, std::string_view actor_id, double now) {
    if (trust(cat, actor_id) < SHY_TRUST) return success(Reaction::Shy);
    cat.is_sleeping = true;
    // simulate() does not wake the cat before this time, even once its energy is full.
    cat.sleep_until = now + NIGHT_SECONDS;
    cat.sleep_spot = "human_bed";
    bond(cat, actor_id, 30.0, 5.0);
    return success(Reaction::Snuggle);
}

CommandResult wake_up(CatData& cat) {
    wake(cat);
    return success(Reaction::Morning);
}

// Changes this cat's record only, and does not look at whether it is asleep.
CommandResult socialize(CatData& cat, std::string_view other_id, std::string_view kind) {
    const SocialKind* k = find_in(SOCIAL, kind, &SocialKind::kind);
    // A cat cannot befriend itself: that relation would never mean anything.
    if (k == nullptr || other_id.empty() || other_id == cat.id) return failure(Reaction::Unknown);
    cat.change_relation(other_id, k->relation);
    add(cat.needs.fun, k->fun);
    add(cat.needs.energy, -k->energy);
    return success(k->reaction);
}

CommandResult apply(CatData& cat, const Command& command) {
    const std::string_view type = command.type;
    if (type == "pet") return pet(cat, command, command.text("zone"));
    if (type == "feed") return feed(cat, command.actor_id, command.text("food"));
    if (type == "play") return play(cat, command.actor_id, command.text("toy"));
    if (type == "scratch") return scratch(cat);
    if (type == "explore") return explore(cat);
    if (type == "bedtime_call") return bedtime_call(cat);
    // Without a stamp the night starts where the cat's clock stands; the bus has just brought
    // that clock up to now.
    if (type == "tuck_in") return tuck_in(cat, command.actor_id, stamp_of(command, cat.last_update));
    if (type == "wake_up") return wake_up(cat);
    if (type == "socialize") return socialize(cat, command.text("other"), command.text("kind"));
    // The types "drink" and "use_litter" end here too, as those two rules have no branch above.
    return failure(Reaction::Unknown);
}

}  // namespace fellnest::CatCommands
