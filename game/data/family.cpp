/*
 * Holds the table of family cats and builds cat records from it. An entry keeps its genotype as
 * short texts, which genes() expands into the lists the coat code reads. Habits and parents are
 * answered from the table through the cat's id, so they are not part of the saved record. The look
 * is applied by one function, shared by new cats and by the loading of a Brumo saved without
 * genes.
 */
#include "game/data/family.h"

#include <cassert>

#include "game/data/cat_data.h"

namespace fellnest {

namespace {

// Compared with cat ids in is_parent_of, so these must be ids, not display names.
constexpr std::string_view KITTEN_PARENTS[] = {"brumo", "nelka"};
constexpr std::string_view BRUMO_HABITS[] = {"hides_often", "junk_food"};
constexpr std::string_view NELKA_HABITS[] = {"under_legs", "under_bed", "shower"};
constexpr std::string_view PIRKO_HABITS[] = {"warm_chair", "climbs_leg", "shoulder", "inspector",
                                             "pocket_search", "junk_food", "trousers"};
constexpr std::string_view SAKRI_HABITS[] = {"under_bed"};

// Splits at single spaces: "D d" gives ["D", "d"] and "o" gives ["o"]. When no space is left, the
// rest is taken whole and the emptied view ends the loop.
Value alleles(std::string_view spaced) {
    Value list = Value::array();
    while (!spaced.empty()) {
        const std::size_t cut = spaced.find(' ');
        list.push_back(Value(spaced.substr(0, cut)));
        spaced = cut == std::string_view::npos ? std::string_view{} : spaced.substr(cut + 1);
    }
    return list;
}

}  // namespace

// Brumo must stay first: CatData::from_dict takes FAMILY[0] as his entry and would otherwise give
// his food preferences to another cat. The genotype texts are positional (sex, X, agouti, tabby,
// white, dilute, long, point), so two swapped ones still compile. Males list one X allele, females
// two.
constexpr std::array<FamilyMember, 5> FAMILY = {{
    {"brumo", "Brumo",
     "m", "o", "a a", "spotted classic", "s s", "D d", "L l", "C C",
     "d98a24", "front_left", 1.0, 3.7,
     {.playful = 0.9, .cuddly = 0.95, .shy = 0.85, .greedy = 0.95, .loves_boxes = 0.8,
      .active = 0.8, .talkative = 0.7, .curious = 0.8, .clingy = 1.0},
     {}, BRUMO_HABITS},
    {"nelka", "Nelka",
     "f", "O o", "A a", "classic classic", "S s", "D D", "L L", "C C",
     "b8b33a", "", 0.95, 11.2,
     {.playful = 0.75, .cuddly = 0.75, .shy = 0.9, .greedy = 0.5, .loves_boxes = 0.95,
      .active = 0.65, .talkative = 0.4, .curious = 0.5, .clingy = 0.4},
     {}, NELKA_HABITS},
    {"pirko", "Pirko",
     "m", "o", "A a", "classic spotted", "S s", "D d", "L L", "C C",
     "c9a227", "", 1.0, 5.4,
     {.playful = 0.9, .cuddly = 0.95, .shy = 0.1, .greedy = 0.9, .loves_boxes = 0.6,
      .active = 0.85, .talkative = 0.5, .curious = 1.0, .clingy = 1.0},
     KITTEN_PARENTS, PIRKO_HABITS},
    {"moffel", "Moffel",
     "m", "O", "a a", "classic classic", "s s", "D D", "L L", "C C",
     "d9a030", "", 0.95, 8.1,
     {.playful = 0.9, .cuddly = 0.9, .shy = 0.3, .greedy = 0.8, .loves_boxes = 0.6,
      .active = 0.85, .talkative = 0.5, .curious = 0.6, .clingy = 0.6},
     KITTEN_PARENTS, {}},
    {"sakri", "Sakri",
     "f", "o o", "a a", "classic spotted", "s s", "D D", "L L", "C C",
     "d98a24", "", 0.82, 2.9,
     {.playful = 0.9, .cuddly = 0.75, .shy = 0.7, .greedy = 0.6, .loves_boxes = 0.7,
      .active = 0.85, .talkative = 0.3, .curious = 0.6, .clingy = 0.4},
     KITTEN_PARENTS, SAKRI_HABITS},
}};

// The sex stays a plain text while the other genes become lists, as GenotypeView::read expects.
// Pirko's "classic spotted" becomes two alleles, of which spotted shows.
Value FamilyMember::genes() const {
    Value g = Value::object();
    g["sex"] = Value(sex);
    g["x"] = alleles(x);
    g["agouti"] = alleles(agouti);
    g["tabby"] = alleles(tabby);
    g["white"] = alleles(white);
    g["dilute"] = alleles(dilute);
    g["long"] = alleles(long_hair);
    g["point"] = alleles(point);
    return g;
}

bool FamilyMember::has_habit(std::string_view habit) const {
    for (std::string_view h : habits)
        if (h == habit) return true;
    return false;
}

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
const FamilyMember* find_family_member(std::string_view id) {
    for (const FamilyMember& m : FAMILY)
        if (m.id == id) return &m;
    return nullptr;
}

bool has_habit(const CatData& cat, std::string_view habit) {
    const FamilyMember* m = find_family_member(cat.id);
    return m != nullptr && m->has_habit(habit);
}

// The relation runs one way: Nelka is a parent of Pirko, but not the reverse, as her entry lists
// no parents.
bool is_parent_of(const CatData& parent, const CatData& child) {
    const FamilyMember* m = find_family_member(child.id);
    if (m == nullptr) return false;
    for (std::string_view p : m->parents)
        if (p == parent.id) return true;
    return false;
}

void apply_family_look(CatData& cat, const FamilyMember& m) {
    cat.genes = m.genes();
    // A new record already holds "house", and emplace does not replace an existing key, so an old
    // share would otherwise stay in the mix.
    cat.breed.clear();
    for (const auto& [breed, share] : FAMILY_BREED) cat.breed.emplace(breed, share);
    cat.appearance.eye_color = m.eye_color;
    cat.appearance.bent_paw = m.bent_paw;
    cat.appearance.size = m.size;
    cat.appearance.pattern_seed = m.pattern_seed;
}

CatData create_family_member(std::string_view member_id, std::string_view owner_id, double now) {
    CatData cat;
    cat.id = member_id;
    cat.owner_id = owner_id;
    const FamilyMember* m = find_family_member(member_id);
    // With asserts compiled out, an unknown id yields a default cat that has its id and owner but
    // no name.
    assert(m != nullptr && "create_family_member needs a family id");
    if (m != nullptr) {
        cat.name = m->name;
        apply_family_look(cat, *m);
        cat.personality = m->personality;
        if (m->id == "brumo") {
            cat.story = "brumo";
            // The other family cats start without preferences, so get_food_pref gives 0.3 for any
            // food.
            for (const auto& [food, pref] : BRUMO_FOOD_PREFS) cat.food_prefs.emplace(food, pref);
        }
    }
    cat.relations[std::string(owner_id)] = 90.0;
    cat.last_update = now;
    return cat;
}

CatData create_brumo(std::string_view owner_id, double now) {
    return create_family_member("brumo", owner_id, now);
}

}  // namespace fellnest
