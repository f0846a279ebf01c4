// Sleeping places and naps: the weighing of the places, and the view's side, which places the
// other cats take, going to sleep and taking a nap.
#include "game/cat/cat_sleep.h"

#include <glm/geometric.hpp>

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"

namespace fellnest {
namespace {

// Without a record the default personality answers, and a trait it does not know counts as 0.5, so
// weighing works without a cat.
double trait_of(const CatData* cat, std::string_view trait) {
    if (cat != nullptr) return cat->get_trait(trait);
    const Personality defaults;
    const double* value = defaults.find(trait);
    return value ? *value : 0.5;
}

// Measured in three dimensions, so a place well above a sleeping cat stays free. Exactly 0.35 m
// apart is free too.
bool is_taken(const glm::vec3& spot, std::span<const glm::vec3> taken) {
    for (const glm::vec3& t : taken) {
        if (glm::distance(t, spot) < SLEEP_SPOT_TAKEN) return true;
    }
    return false;
}

// Height is left out: a high tree place costs no more than the floor right below it.
float flat_distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

const SleepPlace* find_sleep_place(std::string_view name) {
    for (const SleepPlace& p : SLEEP_SPOTS) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const SleepPlace& restored_sleep_place(std::string_view name, const SpotTable* spots) {
    const SleepPlace* p = find_sleep_place(name);
    // A stored name may point to a place this flat does not have, so the spot is tested as well as
    // the name.
    if (p == nullptr || spots == nullptr || !spots->has(p->spot)) return CAT_BED;
    return *p;
}

const SleepPlace& arrival_sleep_place(std::string_view name) {
    const SleepPlace* p = find_sleep_place(name);
    return p ? *p : CAT_BED;
}

bool is_crawl_spot(std::string_view name) {
    for (std::string_view c : CRAWL_SPOTS) {
        if (c == name) return true;
    }
    return false;
}

void sleep_candidates(const SleepQuestion& q, std::vector<SleepCandidate>& out) {
    out.clear();
    if (q.spots == nullptr) return;
    for (const SleepPlace& place : SLEEP_SPOTS) {
        if (!q.spots->has(place.spot)) continue;
        // Tests the arrival state rather than the name, so any row ending in UNDER_BLANKET is
        // closed to naps.
        if (!q.asleep && place.state == CatState::UNDER_BLANKET) continue;
        const glm::vec3 spot = q.spots->point(place.spot);
        if (is_taken(spot, q.taken)) continue;
        // Base, trait and habit bonuses are summed before distance divides them. The sofa for a
        // cat with cuddly 0.6 and the habit under_legs, 4 m away: 1.5 + 1.5 x 0.6 + 2.0 = 4.4,
        // divided by 1 + 0.25 x 4 gives 2.2.
        double weight = place.base;
        if (!place.trait.empty()) weight += SLEEP_TRAIT_WEIGHT * trait_of(q.cat, place.trait);
        if (q.cat != nullptr) {
            for (const SleepHabit& h : HABIT_SLEEP) {
                if (h.place == place.name && has_habit(*q.cat, h.habit)) weight += h.bonus;
            }
        }
        // The places under the beds have base 0 and no trait, so only a cat with the matching
        // habit gets them as candidates.
        if (weight <= 0.0) continue;
        weight /= 1.0 + SLEEP_DISTANCE_WEIGHT * flat_distance(q.from, spot);
        out.push_back({place.name, spot, weight});
    }
    for (const PlacedSpot& placed : q.spots->placed_spots()) {
        if (!is_taken(placed.spot, q.taken)) out.push_back({PLACED_SLEEP, placed.spot, PLACED_SLEEP_WEIGHT});
    }
}

double total_weight(std::span<const SleepCandidate> candidates) {
    double total = 0.0;
    for (const SleepCandidate& c : candidates) total += c.weight;
    return total;
}

// With weights 3.0, 1.2 and 0.8, a draw of 3.5 leaves 0.5 after the first and -0.7 after the
// second, so the second is picked. The result depends on the order of the candidates.
SleepCandidate pick_sleep_candidate(std::span<const SleepCandidate> candidates, double r, const glm::vec3& bed) {
    if (candidates.empty()) return {CAT_BED.name, bed, 0.0};
    for (const SleepCandidate& c : candidates) {
        r -= c.weight;
        if (r <= 0.0) return c;
    }
    return candidates.back();
}

// ---- The view's side -------------------------------------------------------------------------

glm::vec3 CatView::_sleep_target() const {
    // Answers where the cat will end up, so a place counts as taken while its sleeper is still on
    // the way. The crawl target goes before the walk's own end, because that walk stops beside the
    // bed and not where the cat will lie. The route is tested for being empty before its last step
    // is read.
    if (motion.pending_walk.active) return _crawl_to.value_or(motion.pending_walk.target);
    if (_creep_t >= 0.0f) return _creep_to;
    if (is_walking() && !motion._route.empty()) return _crawl_to.value_or(motion._route.back().to);
    return position();
}

void CatView::_gather_sleep_taken() {
    // Only cats whose records sleep hold a place; a napping one leaves it free.
    _sleep_taken.clear();
    if (_views == nullptr) return;
    for (const CatView* other : *_views) {
        // The cat skips itself, or its own position could rule out the place it is lying on.
        if (other == nullptr || other == this || other->_cat == nullptr || !other->_cat->is_sleeping) continue;
        _sleep_taken.push_back(other->_sleep_target());
    }
}

// Gathers afresh on every call and overwrites the list that _pick_sleep_spot also uses.
bool CatView::_sleep_spot_taken(const glm::vec3& spot) {
    _gather_sleep_taken();
    for (const glm::vec3& t : _sleep_taken) {
        if (glm::distance(t, spot) < SLEEP_SPOT_TAKEN) return true;
    }
    return false;
}

SleepCandidate CatView::_pick_sleep_spot(bool asleep) {
    _gather_sleep_taken();
    SleepQuestion question;
    question.spots = _spots;
    question.cat = _cat;
    question.from = position();
    // This is a view into _sleep_taken, not a copy: the list must not be gathered again until
    // sleep_candidates has returned.
    question.taken = _sleep_taken;
    question.asleep = asleep;
    sleep_candidates(question, _sleep_candidates);
    // With no candidates the total is 0 and the draw goes unused, as the pick then falls back to
    // the bed.
    const double r = rng.uniform(0.0, total_weight(_sleep_candidates));
    return pick_sleep_candidate(_sleep_candidates, r, _spot(SpotKey::Bed));
}

void CatView::_walk_to_rest(const SleepCandidate& place, State state, float duration, std::string_view text) {
    if (!is_crawl_spot(place.place)) {
        _walk_to(place.spot, state, duration, text);
        return;
    }
    // Under the bed there is no floor to walk on: the cat goes to the nearest free point and
    // creeps in from there when it arrives.
    const glm::vec3 entry = _spots ? _spots->paths().nearest_free(place.spot) : place.spot;
    _walk_to(entry, state, duration, text);
    // Keeps the real place beside the walk to its entry; _sleep_target reads it, so other cats see
    // the place under the bed as taken.
    _crawl_to = place.spot;
}

void CatView::_go_to_sleep() {
    if (_cat == nullptr) return;
    const SleepCandidate place = _pick_sleep_spot(true);
    // Keeps the chosen name, "placed" included, while the state and line come from the row looked
    // up next.
    _cat->sleep_spot.assign(place.place);
    const SleepPlace& row = arrival_sleep_place(place.place);
    _walk_to_rest(place, row.state, 0.0f, row.line);
}

// Unlike _go_to_sleep this leaves the record's sleep_spot alone, and the cat arrives in LOUNGE
// with the caller's text, whichever place was picked.
void CatView::_take_nap(float seconds, std::string_view text) {
    const SleepCandidate place = _pick_sleep_spot(false);
    _walk_to_rest(place, State::LOUNGE, seconds, text);
}

}  // namespace fellnest
