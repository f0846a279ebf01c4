/*
 * Keeps a home's list of waiting cats filled, makes new cats and writes the texts of their cards.
 * refresh filters the stored entries, may drop one, then calls create_entry until the list is
 * full; create_entry draws breed, genes, name, looks, traits and story and returns them as one
 * Value. The story is stored as finished German text, and story_text finds its template again by
 * filling the templates with the same fill_german. The draws share one generator, so adding,
 * dropping or moving one changes what a given seed yields from there on.
 */
#include "game/data/shelter_data.h"

#include <charconv>
#include <cmath>

#include "base/translatable.h"
#include "game/data/breed_catalog.h"
#include "game/data/cat_genes.h"
#include "game/data/day_number.h"

namespace fellnest::ShelterData {

// The number after the shares says how many of the two slots are filled. A pure breed has 1, and
// create_entry stops there so that the empty slot never becomes a breed of the cat.
constexpr std::array<BreedChance, 7> BREED_POOL = {{
    {{{{"house", 1.0}, {}}}, 1, 0.55},
    {{{{"bengal", 0.5}, {"house", 0.5}}}, 2, 0.12},
    {{{{"maine_coon", 0.5}, {"house", 0.5}}}, 2, 0.1},
    {{{{"british_sh", 0.5}, {"house", 0.5}}}, 2, 0.1},
    {{{{"siamese", 0.5}, {"house", 0.5}}}, 2, 0.06},
    {{{{"maine_coon", 1.0}, {}}}, 1, 0.03},
    {{{{"british_sh", 1.0}, {}}}, 1, 0.04},
}};

constexpr std::array<std::string_view, 18> NAMES_M = {
    "Felix", "Max",    "Moritz", "Leo",   "Simba",  "Tiger",    "Oskar",  "Carlo", "Paul",
    "Balu",  "Findus", "Rocky",  "Charly", "Jimmy", "Garfield", "Merlin", "Sammy", "Tom",
};

// Must stay as long as NAMES_M: draw_name binds either list to one reference and sizes its buffer
// by NAMES_M.
constexpr std::array<std::string_view, 18> NAMES_F = {
    "Luna", "Mia",   "Lilly", "Kitty", "Minka", "Nala",   "Lucy", "Emma", "Susi",
    "Molly", "Lotta", "Maja", "Cleo",  "Bella", "Frieda", "Mimi", "Lisa", "Nele",
};

// Entries hold the filled text, not an index into this table. After a template is reworded,
// entries saved with the old wording match nothing in story_text and are shown in German.
constexpr std::array<std::string_view, 8> STORIES = {
    tr_noop("Ein Spaziergänger hat {ihn} streunend im Stadtpark gefunden. Seitdem wartet {er} hier auf ein "
            "warmes Zuhause."),
    tr_noop("Die alte Familie ist weggezogen und hat {ihn} einfach zurückgelassen. Trotzdem vertraut {er} den "
            "Menschen noch immer."),
    tr_noop("Auf einem Bauernhof groß geworden, kennt {er} sich mit Mäusen besser aus als mit Menschen."),
    tr_noop("Eines Morgens saß {er} einfach vor der Tür des Tierheims und wollte herein."),
    tr_noop("Seit dem Frühling wartet {er} schon hier und hat zugesehen, wie alle anderen ein Zuhause gefunden "
            "haben."),
    tr_noop("In einem Karton wurde {er} zusammen mit drei Geschwistern gefunden. Bis heute liebt {er} Kartons "
            "über alles."),
    tr_noop("Lange hat {er} draußen gelebt und taut nur langsam auf. Wer Geduld mitbringt, wird reich belohnt."),
    tr_noop("Eines Tages tauchte {er} im Treppenhaus eines Wohnblocks auf und hatte im Nu alle Nachbarn um die "
            "Pfote gewickelt."),
};

namespace {

constexpr std::string_view SUBJECT = "{er}";
constexpr std::string_view OBJECT = "{ihn}";

std::string hex(std::uint64_t n) {
    // A 64-bit number has at most 16 hex digits, so the conversion cannot run out of room.
    char buf[20];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n, 16);
    return std::string(buf, end);
}

// Milliseconds of a time that may be anything a clock or a caller hands over.
std::uint64_t unix_ms(double now) {
    // NaN, infinities and times before 1970 become 0, which keeps the cast to unsigned below from
    // meeting a negative number. 1.5 seconds give 1500, written as 5dc in an id.
    const double ms = std::isfinite(now) && now > 0.0 ? std::floor(now * 1000.0) : 0.0;
    return static_cast<std::uint64_t>(clamp_to_int(ms));
}

// The search goes on behind the inserted text, so a replacement is not scanned again. The
// placeholder must not be empty, since an empty one would be found at every step and the loop
// would not end.
void replace_all(std::string& text, std::string_view placeholder, std::string_view with) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + with.size()))
        text.replace(at, placeholder.size(), with);
}

std::string fill_pronouns(std::string_view story, std::string_view subject, std::string_view object) {
    std::string text(story);
    replace_all(text, SUBJECT, subject);
    replace_all(text, OBJECT, object);
    return text;
}

// The one way a German story is filled, both for storing and for matching. If the two sides used
// different pronouns, story_text would no longer recognise the stored text.
std::string fill_german(std::string_view story, bool female) {
    return fill_pronouns(story, female ? "sie" : "er", female ? "sie" : "ihn");
}

// Anything but "f" counts as male, so name, story and summary agree even on an odd record.
bool is_female(const Value& genes) { return text_at(genes, "sex", "m") == "f"; }

// The first letter as a capital: ASCII, and the two-byte lower-case letters of Latin-1 (ä, ö,
// ü, é, ...), which is every first letter our texts and their translations begin with.
void capitalise(std::string& text) {
    if (text.empty()) return;
    // Plain char may be signed, and then a byte such as 0xC3 would be negative and miss the
    // comparisons below.
    const auto c = static_cast<unsigned char>(text[0]);
    if (c >= 'a' && c <= 'z') {
        text[0] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && text.size() > 1) {
        const auto d = static_cast<unsigned char>(text[1]);
        // In this range a capital lies 0x20 below its small letter: ä is C3 A4, Ä is C3 84. B7 is
        // the division sign and BF is ÿ, whose capital lies outside Latin-1, so both stay as they
        // are.
        if (d >= 0xA0 && d <= 0xBE && d != 0xB7) text[1] = static_cast<char>(d - 0x20);
    }
}

// Takes each chance off one roll until nothing is left: a roll of 0.6 leaves 0.05 after the first
// row, and the second row's 0.12 uses that up, which picks the bengal mix. HOUSE catches a tiny
// rest that rounding of the sums may leave after the last row.
const BreedChance& draw_breed(Rng& rng) {
    static constexpr BreedChance HOUSE{{{{"house", 1.0}, {}}}, 1, 1.0};
    double x = rng.uniform();
    for (const BreedChance& b : BREED_POOL) {
        x -= b.chance;
        if (x <= 0.0) return b;
    }
    return HOUSE;
}

// Collects the free names first and draws once among them, instead of drawing again after a taken
// one, so the number of draws does not depend on luck. With no name free, the fallback comes back
// without a draw.
std::string_view draw_name(bool female, Rng& rng, const NameSet& taken) {
    const auto& names = female ? NAMES_F : NAMES_M;
    std::array<std::string_view, NAMES_M.size()> free{};
    std::uint32_t count = 0;
    for (std::string_view n : names)
        if (!taken.contains(n)) free[count++] = n;
    if (count == 0) return female ? FALLBACK_NAME_F : FALLBACK_NAME_M;
    return free[rng.below(count)];
}

// Words of the character sketch, in the order they are written. A trait kept as 0.70 must not
// count as over 0.7 when its double lies a hair above, so a check passes only when it holds by
// more than Personality::TOLERANCE.
struct SketchWord {
    double Personality::*trait;
    bool above;  // true: the trait is over `level`; false: under it
    double level;
    std::string_view word;
};

// The words are lower case because any of them may stand in the middle of the list; character
// raises the first letter at the end. The two shy rows exclude each other, as do the two active
// rows.
constexpr std::array<SketchWord, 10> SKETCH = {{
    {&Personality::cuddly, true, 0.7, tr_noop("verschmust")},
    {&Personality::playful, true, 0.7, tr_noop("verspielt")},
    {&Personality::shy, true, 0.65, tr_noop("anfangs scheu")},
    {&Personality::shy, false, 0.3, tr_noop("neugierig auf Menschen")},
    {&Personality::greedy, true, 0.75, tr_noop("verfressen")},
    {&Personality::loves_boxes, true, 0.75, tr_noop("liebt Kartons")},
    {&Personality::active, true, 0.75, tr_noop("voller Energie")},
    {&Personality::active, false, 0.25, tr_noop("verschlafen")},
    {&Personality::talkative, true, 0.75, tr_noop("gesprächig")},
    {&Personality::curious, true, 0.75, tr_noop("neugierig")},
}};

}  // namespace

double snap(double x) { return std::round(x * 100.0) / 100.0; }

void refresh(HomeData& home, double now, Rng& rng) {
    const std::int64_t day = day_number(now);

    Value::Array cats;
    if (auto it = home.shelter.find("cats"); it != home.shelter.end() && it->second.is_array()) {
        for (const Value& e : it->second.as_array()) {
            const Value* cat = e.find("cat");
            if (cat != nullptr && cat->is_object()) cats.push_back(e);
        }
    }

    auto stored_day = home.shelter.find("day");
    // A missing day, or one that is no number, counts as a new day.
    const bool new_day = stored_day == home.shelter.end() || int_or(&stored_day->second, -1) != day;
    // The order of the conditions matters: on the same day, or with an empty list, the roll is not
    // made, and below is not asked for an index into nothing.
    if (new_day && !cats.empty() && rng.uniform() < LEAVE_CHANCE)
        cats.erase(cats.begin() + rng.below(static_cast<std::uint32_t>(cats.size())));

    // Built after the departure, so the name of a cat that has just left is free again.
    NameSet taken;
    for (const auto& cat : home.cats)
        if (cat) taken.insert(cat->name);
    // The filter above kept only entries with a "cat" dictionary, so the pointer is not null here.
    for (const Value& e : cats) taken.insert(text_at(*e.find("cat"), "name"));

    while (cats.size() < WAITING) {
        Value entry = create_entry(now, rng, taken);
        // Recorded before the entry is moved away, so the next new cat does not draw the same name
        // from the list.
        taken.insert(text_at(*entry.find("cat"), "name"));
        cats.push_back(std::move(entry));
    }

    home.shelter.clear();
    home.shelter["day"] = Value(day);
    home.shelter["cats"] = Value(std::move(cats));
}

Value create_entry(double now, Rng& rng, const NameSet& names_taken) {
    CatData cat;
    // Cats made in one refresh share the time part; the random part tells them apart.
    cat.id = "cat_" + hex(unix_ms(now)) + "_" + hex(rng.next_u32());
    cat.last_update = now;

    const BreedChance& pool = draw_breed(rng);
    // emplace does not overwrite an existing key, so the record must be empty before the shares go
    // in.
    cat.breed.clear();
    for (std::size_t i = 0; i < pool.count; ++i) cat.breed.emplace(pool.shares[i].first, pool.shares[i].second);

    // Needs the breed set above; the sex in these genes then decides the name list and the story's
    // pronouns.
    cat.genes = CatGenes::random_for(cat.breed, rng);
    const bool female = is_female(cat.genes);
    cat.name = draw_name(female, rng, names_taken);

    // The pool's first breed, not the record's first key: the keys are sorted, and a Siamese
    // mix should have Siamese eyes.
    const auto eyes = BreedCatalog::get(pool.shares[0].first).eyes;
    // A breed without listed eye colours keeps the record's default and uses up no draw.
    if (!eyes.empty()) cat.appearance.eye_color = eyes[rng.below(static_cast<std::uint32_t>(eyes.size()))];

    cat.appearance.pattern_seed = snap(rng.uniform(0.0, MAX_PATTERN_SEED));
    cat.appearance.size = snap(rng.uniform(MIN_SIZE, MAX_SIZE));
    if (rng.uniform() < BENT_PAW_CHANCE) cat.appearance.bent_paw = rng.uniform() < 0.5 ? "front_left" : "front_right";
    for (const TraitKey& t : TRAITS) cat.personality.*t.field = snap(rng.uniform(MIN_TRAIT, MAX_TRAIT));

    const std::string_view story = STORIES[rng.below(static_cast<std::uint32_t>(STORIES.size()))];

    Value entry = Value::object();
    entry["cat"] = cat.to_dict();
    entry["story"] = Value(fill_german(story, female));
    return entry;
}

std::string story_text(const Value& entry, const TranslateFn& tr) {
    std::string stored = text_at(entry, "story");
    if (!tr) return stored;
    const Value* cat = entry.find("cat");
    const Value* genes = cat != nullptr ? cat->find("genes") : nullptr;
    const bool female = genes != nullptr && is_female(*genes);
    for (std::string_view story : STORIES) {
        // A stored "Eines Morgens saß sie einfach ..." equals the fourth template only when that
        // is filled with the female pronouns, hence the sex is read first.
        if (fill_german(story, female) != stored) continue;
        const std::string subject =
            female ? translate(tr, "sie", "Pronomen Katze") : translate(tr, "er", "Pronomen Kater");
        const std::string object = female ? translate(tr, "sie", "Pronomen Katze Akkusativ")
                                          : translate(tr, "ihn", "Pronomen Kater Akkusativ");
        // The template is translated with its placeholders still in it, so a translation may put
        // the pronouns elsewhere in the sentence.
        return fill_pronouns(translate(tr, story), subject, object);
    }
    return stored;
}

std::string summary(const CatData& cat, const TranslateFn& tr) {
    std::string sex = is_female(cat.genes) ? translate(tr, "Katze", "weiblich") : translate(tr, "Kater", "männlich");
    return sex + " · " + BreedCatalog::label(cat.breed, tr);
}

std::string character(const CatData& cat, const TranslateFn& tr) {
    std::string text;
    for (const SketchWord& w : SKETCH) {
        const double value = cat.personality.*w.trait;
        const bool holds = w.above ? value > w.level + Personality::TOLERANCE : value < w.level - Personality::TOLERANCE;
        if (!holds) continue;
        if (!text.empty()) text += ", ";
        text += translate(tr, w.word);
    }
    // Must come before the paw note, which starts with a dash and needs a word in front of it.
    if (text.empty()) text = translate(tr, "ausgeglichen");
    if (!cat.appearance.bent_paw.empty())
        text += translate(tr, " – hat eine eingeknickte Vorderpfote, kommt aber prima zurecht");
    capitalise(text);
    return text;
}

}  // namespace fellnest::ShelterData
