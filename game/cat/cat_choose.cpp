// What a cat does when its rest runs out: first the needs that cannot wait, then a nap at night,
// then a whim of its character, and last a roll over the places of the flat, with sitting or
// loafing where it is as what is left. Also the zoomies and the search for something to sniff at.
//
// The bands and formulas are in cat_choose_rules.h; this file makes the draws, always through
// the view's own generator (so a seeded day replays), and carries the choice out.
#include <array>
#include <string>
#include <tuple>

#include "game/cat/cat_choose_rules.h"
#include "game/cat/cat_errands_rules.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/home_data.h"
#include "game/services/save_manager.h"
#include "game/sim/cat_sim.h"

namespace fellnest {
namespace {

using namespace choose;

// Waiting at an empty bowl, and coming over to the player.
constexpr float WAIT_AT_BOWL_MIN = 6.0f, WAIT_AT_BOWL_MAX = 9.0f;
// Lonely and bored cats share these seconds for the REACT state at the room's front.
constexpr float COME_OVER_MIN = 6.0f, COME_OVER_MAX = 9.0f;
constexpr float COME_OVER_SPREAD = 0.5f;  // metres either side of the room's front
// Shared by the night nap and the Nap whim, so changing the range shifts both.
constexpr float NAP_MIN = 30.0f, NAP_MAX = 60.0f;
constexpr float ROLL_SECONDS = 4.0f;
constexpr float CHAT_MIN = 3.0f, CHAT_MAX = 5.0f;
constexpr float TAIL_CHASE_SECONDS = 4.0f;
constexpr float CUDDLE_SECONDS = 6.0f;
constexpr float CUDDLE_SPREAD = 0.4f;
constexpr float ZOOMIES_SECONDS = 3.5f;
constexpr float ZOOMIES_IDLE = 1.5f;
constexpr float WANDER_IDLE_MIN = 2.0f, WANDER_IDLE_MAX = 5.0f;
constexpr float KITCHEN_SIT_SECONDS = 5.0f;  // the tap refused
// An inspected placed item is looked at from in front.
constexpr float PLACED_INSPECT_Z = 0.35f;

constexpr std::array<std::string_view, 4> CHAT_LINES = {tr_noop("Mrrp?"), tr_noop("Miau!"), tr_noop("Mrrrh"), tr_noop("Mrrp!")};
constexpr std::array<SpotKey, 5> TREE_PLATFORM_SPOTS = {
    SpotKey::TreeTop, SpotKey::TreeHigh, SpotKey::TreeMid, SpotKey::TreeHammock, SpotKey::TreeLow,
};
// The position in this list decides which spot a drawn index lands on in _find_inspect_target, so
// reordering it changes what a seeded day inspects.
constexpr std::array<SpotKey, 4> INSPECT_SPOT_KEYS = {SpotKey::Shoes, SpotKey::Door, SpotKey::Laptop, SpotKey::Dustpan};
// Only the lengths are compared here. That each key stands at the same position as its name in the
// rules' tables has to be kept by hand.
static_assert(INSPECT_SPOT_KEYS.size() == INSPECT_SPOTS.size());
static_assert(TREE_PLATFORM_SPOTS.size() == TREE_PLATFORMS.size());

bool on_floor_height(const glm::vec3& p) { return p.y <= CatMotion::FLOOR_LEVEL; }

// Each call advances the view's generator. C++ leaves the order of evaluation inside an argument
// list open, so a second draw belongs in a statement of its own if a seeded day is to replay the
// same everywhere.
float draw(CatView& v, float lo, float hi) { return static_cast<float>(v.rng.uniform(lo, hi)); }

// A view without spots answers false for every key. The roll's facts are built on this, which lets
// the room functions behind a band use _spots without testing it again.
bool spot_exists(const CatView& v, SpotKey key) { return v._spots != nullptr && v._spots->has(key); }

// ---- Needs that cannot wait ----------------------------------------------------------------------

bool choose_pressing(CatView& v, std::string_view mood) {
    const HomeData* home = v._saves != nullptr ? v._saves->home() : nullptr;
    if (mood == "hungry") {
        // Without a save or a home the bowls count as empty. One filled bowl of either kind is
        // enough to try eating.
        const bool food = home != nullptr && (!home->bowl_food("wet").empty() || !home->bowl_food("dry").empty());
        // The cat waits at the wet bowl both when there is no food and when go_eat_bowl refuses
        // although there is some.
        if (!food || !v.go_eat_bowl()) {
            v._walk_to(v._spot(SpotKey::BowlWetFront), CatState::SIT, draw(v, WAIT_AT_BOWL_MIN, WAIT_AT_BOWL_MAX), tr_noop("Miau!"));
        }
        return true;
    }
    if (mood == "thirsty") {
        // The chance is drawn before the tap is tried, so the generator moves on by one number
        // even when the cat ends up at the bowl. A tap that refuses is no dead end: the water bowl
        // is tried next, and waiting beside it comes last.
        if (v.rng.uniform() < THIRSTY_TAP_CHANCE && v.go_drink_tap()) return true;
        const bool water = home != nullptr && home->bowls.water.amount > 0.0;
        if (!water || !v.go_drink()) {
            v._walk_to(v._spot(SpotKey::BowlWaterFront), CatState::SIT, draw(v, WAIT_AT_BOWL_MIN, WAIT_AT_BOWL_MAX), tr_noop("Miau?"));
        }
        return true;
    }
    if (mood == "toilet") {
        v._walk_to(v._spot(SpotKey::Litter), CatState::LITTER, errands::LITTER_SECONDS);
        return true;
    }
    if (mood == "lonely" || mood == "bored") {
        // A quirk that cannot start returns false, and the cat comes over to the player instead,
        // just as it does when the draw fails.
        if (v.rng.uniform() < PRESSING_QUIRK_CHANCE && v._start_quirk(mood == "lonely" ? "laptop" : "door")) return true;
        glm::vec3 to = v._spot(SpotKey::Front);
        to.x += draw(v, -COME_OVER_SPREAD, COME_OVER_SPREAD);
        v._walk_to(to, CatState::REACT, draw(v, COME_OVER_MIN, COME_OVER_MAX), tr_noop("Miau~?"));
        return true;
    }
    return false;
}

// ---- The roll ------------------------------------------------------------------------------------

void choose_quirk(CatView& v) {
    const ToyList* toys = v._spots != nullptr ? v._spots->toys() : nullptr;
    const bool on_floor = v.position().y < CatMotion::FLOOR_LEVEL && v.motion.surface_at(v.position()) == "floor";
    const QuirkCandidates all = quirk_candidates(on_floor, toys != nullptr && !toys->empty());
    // Only those the cat can start now are drawn from: batting the toilet paper or a toy along
    // the floor comes with the rest of play.
    std::array<std::string_view, std::tuple_size_v<decltype(QuirkCandidates::names)>> startable{};
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < all.count; ++i) {
        if (CatView::can_start_quirk(all.names[i])) startable[count++] = all.names[i];
    }
    // An empty list must not reach below(), which would have no index to give. The cat then keeps
    // its state and no walk begins.
    if (count > 0) v._start_quirk(startable[v.rng.below(count)]);
}

// A bit over half the visits go to the scratching post. The remaining 0.45 is split over five
// platforms, about 0.09 each.
void choose_tree(CatView& v) {
    if (v.rng.uniform() < TREE_SCRATCH_CHANCE) {
        v._walk_to(v._spot(SpotKey::TreeScratch), CatState::SCRATCH_POST, draw(v, 3.0f, 5.0f), tr_noop("*kratz kratz*"));
        return;
    }
    const SpotKey platform = TREE_PLATFORM_SPOTS[v.rng.below(TREE_PLATFORM_SPOTS.size())];
    v._walk_to(v._spot(platform), CatState::LOUNGE, draw(v, 15.0f, 30.0f));
}

// With cuddly at 0.5 the sofa takes draws below 0.45, the window those below 0.7, the chair those
// below 0.85 and the desk the rest. Without a chair its share goes to the desk; without a desk,
// draws that neither sofa, window nor chair took end in Nothing.
void choose_living(CatView& v) {
    switch (living_pick(v.rng.uniform(), v.cat()->personality.cuddly, spot_exists(v, SpotKey::ChairSeat),
                        spot_exists(v, SpotKey::DeskTop))) {
    case LivingPick::Sofa:
        v._walk_to(v._spot(SpotKey::Sofa), CatState::LOUNGE, draw(v, 15.0f, 35.0f),
                 tr_noop("*macht es sich auf dem Sofa bequem*"));
        return;
    case LivingPick::Window: {
        // _spots needs no test: the Living band is only returned when the sofa exists, and that
        // already requires spots.
        const bool rain = v._spots->weather() == "rain";
        v._walk_to(v._spot(SpotKey::Sill), CatState::LOAF, draw(v, 15.0f, 30.0f),
                 rain ? tr_noop("*schaut dem Regen zu*") : tr_noop("*schaut aus dem Fenster*"));
        v._quirk = "window";
        return;
    }
    case LivingPick::Chair:
        v._walk_to(v._spot(SpotKey::ChairSeat), CatState::LOUNGE, draw(v, 15.0f, 30.0f),
                 tr_noop("*rollt sich auf deinem Stuhl ein*"));
        return;
    case LivingPick::Desk:
        v._walk_to(v._spot(SpotKey::DeskTop), CatState::LOAF, draw(v, 12.0f, 25.0f),
                 tr_noop("*legt sich auf den Schreibtisch*"));
        return;
    case LivingPick::Nothing:
        // Still IDLE with its time used up: the cat chooses again next frame.
        return;
    }
}

void choose_kitchen(CatView& v) {
    switch (kitchen_pick(v.rng.uniform(), v.cat()->personality.greedy, spot_exists(v, SpotKey::KitchenChairSeat))) {
    case KitchenPick::Fridge:
        v._walk_to(v._spot(SpotKey::FridgeFront), CatState::SIT, draw(v, 8.0f, 14.0f),
                 tr_noop("*starrt den Kühlschrank an* Miau?"));
        v._quirk = "fridge";
        return;
    case KitchenPick::Counter:
        v._walk_to(v._spot(SpotKey::CounterTop), CatState::LOAF, draw(v, 12.0f, 25.0f) * v.rest_factor(),
                 tr_noop("*sitzt auf der Arbeitsplatte, als wäre nichts*"));
        v._quirk = "counter";
        return;
    case KitchenPick::KitchenChair:
        v._walk_to(v._spot(SpotKey::KitchenChairSeat), CatState::LOUNGE, draw(v, 15.0f, 30.0f),
                 tr_noop("*rollt sich auf dem Küchenstuhl ein*"));
        return;
    case KitchenPick::Tap:
        // A refused tap still has to give the cat something to do, so it sits where it is.
        if (!v.go_drink_tap()) v._enter(CatState::SIT, KITCHEN_SIT_SECONDS);
        return;
    }
}

// With the "shower" habit the limits are 0.6 for the shower top, 0.76 for the tub and 0.9 for the
// basin; without it they are 0.1, 0.46 and 0.775. The washer gets what is left.
void choose_bathroom(CatView& v) {
    switch (bath_pick(v.rng.uniform(), has_habit(*v.cat(), "shower"))) {
    case BathPick::ShowerTop:
        v._walk_to(v._spot(SpotKey::ShowerTop), CatState::LOAF, draw(v, 20.0f, 40.0f),
                 tr_noop("*klettert ganz oben auf die Dusche*"));
        return;
    case BathPick::Tub:
        v._walk_to(v._spot(SpotKey::Tub), CatState::LOUNGE, draw(v, 15.0f, 30.0f), tr_noop("*legt sich in die leere Badewanne*"));
        return;
    case BathPick::Basin:
        v._walk_to(v._spot(SpotKey::Basin), CatState::LOAF, draw(v, 12.0f, 25.0f), tr_noop("*setzt sich ins Waschbecken*"));
        return;
    case BathPick::Washer:
        v._walk_to(v._spot(SpotKey::WasherTop), CatState::SIT, draw(v, 8.0f, 15.0f), tr_noop("*sitzt auf der Waschmaschine*"));
        return;
    }
}

void choose_by_roll(CatView& v) {
    const Personality& p = v.cat()->personality;
    const RollFacts facts{
        .loves_boxes = p.loves_boxes,
        .playful = p.playful,
        .affection = v.cat()->needs.affection,
        .sofa = spot_exists(v, SpotKey::Sofa),
        .counter = spot_exists(v, SpotKey::CounterTop),
        .tub = spot_exists(v, SpotKey::Tub),
        .placed = v._spots != nullptr && !v._spots->placed_spots().empty(),
    };
    // With loves_boxes and playful at 0.5 the thresholds are 0.08, 0.26, 0.40, 0.55, 0.69, 0.77,
    // 0.83 and 0.95. A draw of 0.60 goes to Living; without a sofa it goes to Kitchen, and with
    // none of the four optional places it becomes Wander. A draw of 0.97 rests. At an affection of
    // 70 or less, a draw below 0.08 falls through to the box.
    switch (roll_band(v.rng.uniform(), facts)) {
    case Band::Roll: v._enter(CatState::ROLL, ROLL_SECONDS); return;
    case Band::Box: v._walk_to(v._spot(SpotKey::Box), CatState::IN_BOX, draw(v, 8.0f, 15.0f)); return;
    case Band::Quirk: choose_quirk(v); return;
    case Band::Tree: choose_tree(v); return;
    case Band::Living: choose_living(v); return;
    case Band::Kitchen: choose_kitchen(v); return;
    case Band::Bathroom: choose_bathroom(v); return;
    case Band::Placed: {
        const std::span<const PlacedSpot> placed = v._spots->placed_spots();
        // The list cannot be empty here, since the band is only returned when facts.placed was
        // true.
        const PlacedSpot& item = placed[v.rng.below(static_cast<std::uint32_t>(placed.size()))];
        // The item names its state as text; a name that find_cat_state does not know becomes LOAF.
        v._walk_to(item.spot, find_cat_state(item.state).value_or(CatState::LOAF), draw(v, 15.0f, 35.0f), item.text);
        return;
    }
    case Band::Wander:
        v._walk_to(v.motion.random_point(), CatState::IDLE, draw(v, WANDER_IDLE_MIN, WANDER_IDLE_MAX));
        return;
    case Band::Rest:
        if (v.rng.uniform() < loaf_chance(v.cat()->needs.energy)) {
            v._enter(CatState::LOAF, draw(v, 12.0f, 25.0f) * v.rest_factor());
        } else {
            v._enter(CatState::SIT, draw(v, 8.0f, 16.0f) * v.rest_factor());
        }
        return;
    }
}

}  // namespace

// Each stage either settles the matter and returns or passes on to the next. The quirk and social
// face of the last choice are cleared first, even without a cat, so that neither carries over into
// the new one.
void CatView::_choose_next() {
    _quirk.clear();
    social_face = {};
    if (_cat == nullptr) return;
    const std::string mood = CatSim::get_mood(*_cat);
    const Needs& n = _cat->needs;
    // A "lonely" cat with a bladder of 15 is sent to the litter box here, because 15 is below the
    // urgent limit of 20.
    if (choose_pressing(*this, pressing_mood(mood, n.hunger, n.thirst, n.bladder))) return;
    // The chance is drawn only at night, so swapping these tests would shift the later numbers of
    // a seeded day.
    if (_spots != nullptr && _spots->daytime() == "night" && rng.uniform() < NIGHT_NAP_CHANCE) {
        _take_nap(draw(*this, NAP_MIN, NAP_MAX), tr_noop("*gähnt*"));
        return;
    }
    if (_choose_by_character()) return;
    choose_by_roll(*this);
}

// ---- Whims ---------------------------------------------------------------------------------------

bool CatView::_choose_by_character() {
    const Personality& p = _cat->personality;
    const WhimFacts facts{
        .active = p.active,
        .talkative = p.talkative,
        .curious = p.curious,
        .cuddly = p.cuddly,
        .playful = p.playful,
        .hides_often = has_habit(*_cat, "hides_often"),
        .dawn_or_dusk = _spots != nullptr && is_dawn_or_dusk(_spots->daytime()),
    };
    // With all traits at 0.5 by day, a draw of 0.10 loses 0.05 for the nap and 0.045 for the
    // zoomies, and the chat's 0.06 takes it below zero. At dusk the zoomies' share is 0.095, so
    // the same draw starts them instead.
    const std::optional<Whim> whim = pick_whim(rng.uniform(), facts);
    if (!whim) return false;
    switch (*whim) {
    case Whim::Nap:
        _take_nap(draw(*this, NAP_MIN, NAP_MAX), tr_noop("*macht ein Nickerchen*"));
        return true;
    case Whim::Zoomies:
        start_zoomies();
        return true;
    case Whim::Chat:
        _enter(State::SIT, draw(*this, CHAT_MIN, CHAT_MAX));
        say(CHAT_LINES[rng.below(CHAT_LINES.size())]);
        return true;
    case Whim::Inspect: {
        const std::optional<glm::vec3> target = _find_inspect_target();
        if (!target) return false;
        _walk_to(*target, State::IDLE, INSPECT_IDLE, tr_noop("*schnuppert neugierig*"));
        _arrive_action = "sniff";
        return true;
    }
    case Whim::Cuddle: {
        glm::vec3 to = _spot(SpotKey::Front);
        to.x += draw(*this, -CUDDLE_SPREAD, CUDDLE_SPREAD);
        _walk_to(to, State::REACT, CUDDLE_SECONDS, tr_noop("Mrrp~"));
        _arrive_action = "slow_blink";
        return true;
    }
    case Whim::TailChase: {
        // This whim plays on the spot without a walk, so the cat must already be at floor height
        // and in one of the three calm states.
        const bool settled = _state == State::IDLE || _state == State::SIT || _state == State::LOAF;
        if (!on_floor_height(position()) || !settled) return false;
        _enter(State::IDLE, TAIL_CHASE_SECONDS);
        _start_action("tail_chase");
        say(tr_noop("*jagt den eigenen Schwanz*"));
        return true;
    }
    case Whim::HideAway:
        // Hiding by itself comes with hide and seek; until then the whim passes.
        return false;
    }
    return false;
}

// Sets the timer and sends the cat to a first random point.
void CatView::start_zoomies() {
    _zoomies = ZOOMIES_SECONDS;
    say(tr_noop("*rast durchs Zimmer*"));
    _walk_to(motion.random_point(), State::IDLE, ZOOMIES_IDLE);
}

// Each existing spot and each placed item has the same weight. With shoes, laptop and three placed
// items the total is 5: index 1 is the laptop and index 4 is placed[2].
std::optional<glm::vec3> CatView::_find_inspect_target() {
    if (_spots == nullptr) return std::nullopt;
    // Counted first and then drawn by index, so the search needs no list of its own. Loose toys
    // (looked at from 0.18 m to their side and 0.1 m in front) join once the flat has toys.
    std::size_t spots = 0;
    for (SpotKey key : INSPECT_SPOT_KEYS) spots += _spots->has(key) ? 1 : 0;
    const std::span<const PlacedSpot> placed = _spots->placed_spots();
    const std::size_t total = spots + placed.size();
    if (total == 0) return std::nullopt;
    std::size_t pick = rng.below(static_cast<std::uint32_t>(total));
    // Has to skip exactly the keys the count left out; otherwise the remaining pick could run past
    // the end of placed.
    for (SpotKey key : INSPECT_SPOT_KEYS) {
        if (!_spots->has(key)) continue;
        if (pick == 0) return _spots->point(key);
        --pick;
    }
    const glm::vec3 spot = placed[pick].spot;
    // The height is set to 0, so the cat sniffs from the floor even when the item's own spot lies
    // higher.
    return glm::vec3{spot.x, 0.0f, spot.z + PLACED_INSPECT_Z};
}

}  // namespace fellnest
