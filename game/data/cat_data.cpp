/*
 * Reads and changes a cat record within fixed ranges, and converts it to and from its saved
 * dictionary. Loading starts from a default record and lays the stored values over it, so whatever
 * is absent keeps its default. Family data from the table then replaces part of what was read,
 * which is why those steps come after the plain reads. Looks are not saved but derived from the
 * genes whenever they are asked for.
 */
#include "game/data/cat_data.h"

#include <algorithm>

#include "game/data/breed_catalog.h"
#include "game/data/cat_genes.h"
#include "game/data/food_catalog.h"

namespace fellnest {

namespace {

const Value& member(const Value& d, std::string_view key) {
    static const Value missing;
    const Value* v = d.find(key);
    return v != nullptr ? *v : missing;
}

// Entries that read as numbers (numbers, and texts by the number rule); others are dropped.
NumberMap read_numbers(const Value::Object& stored) {
    NumberMap out;
    // For example {"a": 2, "b": "1.5", "c": true} gives a = 2 and b = 1.5, and c is left out.
    for (const auto& [key, v] : stored)
        if (v.is_number() || v.is_string()) out.emplace(key, real_or(&v, 0.0));
    return out;
}

Value write_numbers(const NumberMap& numbers) {
    Value out = Value::object();
    for (const auto& [key, number] : numbers) out[key] = Value(number);
    return out;
}

}  // namespace

double CatData::get_need(std::string_view key) const {
    const double* n = needs.find(key);
    return n != nullptr ? *n : 0.0;
}

void CatData::change_need(std::string_view key, double delta) {
    // The pointer leads into `needs`, so the record itself changes: 95 with a delta of 10 ends at
    // 100.
    if (double* n = needs.find(key)) *n = std::clamp(*n + delta, 0.0, 100.0);
}

double CatData::get_trait(std::string_view key) const {
    const double* t = personality.find(key);
    return t != nullptr ? *t : 0.5;
}

double CatData::get_food_pref(std::string_view food_id) const {
    // Preferences are looked up by resolved id, so a preference stored under an alias would not be
    // found.
    auto it = food_prefs.find(FoodCatalog::resolve(food_id));
    return it != food_prefs.end() ? it->second : 0.3;
}

double CatData::get_relation(std::string_view actor_id) const {
    auto it = relations.find(actor_id);
    return it != relations.end() ? it->second : 0.0;
}

void CatData::change_relation(std::string_view actor_id, double delta) {
    auto it = relations.find(actor_id);
    // An unknown actor starts at 0 before the delta applies. Reading with get_relation adds no
    // entry.
    if (it == relations.end()) it = relations.emplace(std::string(actor_id), 0.0).first;
    it->second = std::clamp(it->second + delta, -100.0, 100.0);
}

Value CatData::phenotype(std::string_view language) const {
    return CatGenes::phenotype(genes, breed, language);
}

Value CatData::to_dict() const {
    Value d = Value::object();
    d["id"] = Value(id);
    d["owner_id"] = Value(owner_id);
    d["name"] = Value(name);
    d["story"] = Value(story);
    d["genes"] = genes.is_object() ? genes : Value::object();
    d["breed"] = write_numbers(breed);

    // Filled completely before the next key goes into `d`, so the reference is not used after a
    // later insertion.
    Value& app = d["appearance"];
    app = Value::object();
    app["eye_color"] = Value(appearance.eye_color);
    app["bent_paw"] = Value(appearance.bent_paw);
    app["size"] = Value(appearance.size);
    app["pattern_seed"] = Value(appearance.pattern_seed);
    app["body"] = write_numbers(appearance.body);

    Value& traits = d["personality"];
    traits = Value::object();
    // Saving and loading walk the same table, so a trait added to TRAITS is stored and read back
    // without a change here.
    for (const TraitKey& t : TRAITS) traits[t.key] = Value(personality.*t.field);

    d["food_prefs"] = write_numbers(food_prefs);

    Value& need_values = d["needs"];
    need_values = Value::object();
    for (const NeedKey& n : NEED_KEYS) need_values[n.key] = Value(needs.*n.field);

    d["is_sleeping"] = Value(is_sleeping);
    d["sleep_until"] = Value(sleep_until);
    d["sleep_spot"] = Value(sleep_spot);
    d["last_update"] = Value(last_update);
    d["relations"] = write_numbers(relations);
    return d;
}

CatData CatData::from_dict(const Value& d) {
    CatData c;
    c.id = text_at(d, "id");
    c.owner_id = text_at(d, "owner_id");
    c.name = text_at(d, "name");
    c.story = text_at(d, "story");
    c.genes = Value(dict_of(d, "genes"));

    // Shares that are not positive numbers are dropped; with none left the cat is a house cat.
    c.breed = BreedCatalog::checked(read_numbers(dict_of(d, "breed")));

    const Value& app = member(d, "appearance");
    // The fallback is the record's own current value, which keeps the defaults in the struct
    // alone.
    c.appearance.eye_color = text_at(app, "eye_color", c.appearance.eye_color);
    c.appearance.bent_paw = text_at(app, "bent_paw", c.appearance.bent_paw);
    c.appearance.size = real_at(app, "size", c.appearance.size);
    c.appearance.pattern_seed = real_at(app, "pattern_seed", c.appearance.pattern_seed);
    c.appearance.body = read_numbers(dict_of(app, "body"));

    const FamilyMember* family = find_family_member(c.id);
    const FamilyMember& brumo = FAMILY[0];
    // Early saves stored Brumo without a genotype; he would otherwise come back as a plain cat.
    if (c.id == brumo.id && c.genes.as_object().empty()) {
        // Overwrites the breed, eye colour, paw, size and pattern seed read above, so it has to
        // follow those reads. The body factors stay as stored.
        apply_family_look(c, brumo);
        c.story = brumo.id;
    }
    // Tests the story after the repair above, so a repaired record passes too.
    if (c.story == brumo.id) c.appearance.bent_paw = brumo.bent_paw;
    if (family != nullptr) c.appearance.size = family->size;

    const Value& traits = member(d, "personality");
    for (const TraitKey& t : TRAITS) c.personality.*t.field = real_at(traits, t.key, c.personality.*t.field);
    // The table wins over the save, so an edit to a family personality also reaches cats saved
    // earlier.
    if (family != nullptr) c.personality = family->personality;

    const Value& need_values = member(d, "needs");
    for (const NeedKey& n : NEED_KEYS) c.needs.*n.field = real_at(need_values, n.key, c.needs.*n.field);

    c.food_prefs = read_numbers(dict_of(d, "food_prefs"));
    // Fills in the preferences only when none were read; a single stored one keeps the stored set
    // as it is.
    if (c.food_prefs.empty() && c.id == brumo.id)
        for (const auto& [food, pref] : BRUMO_FOOD_PREFS) c.food_prefs.emplace(food, pref);

    c.is_sleeping = bool_at(d, "is_sleeping", false);
    c.sleep_until = real_at(d, "sleep_until", 0.0);
    c.sleep_spot = text_at(d, "sleep_spot");
    c.last_update = real_at(d, "last_update", 0.0);
    c.relations = read_numbers(dict_of(d, "relations"));
    return c;
}

}  // namespace fellnest
