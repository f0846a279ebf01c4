/*
 * Translates between a cat's stored genotype and its looks, its description and the builder's
 * choices, and draws random genotypes. GenotypeView::read is where allele lists are interpreted;
 * coat, describe and choices_of all work from its result, so a change to dominance there reaches
 * all three. In the other direction, from_choices and random_with write dictionaries in the form
 * that read expects. Nothing is kept between calls, and the tables are constant.
 */
#include "game/data/cat_genes.h"

#include <algorithm>

#include "base/translatable.h"

namespace fellnest {

namespace {

// Calls `each` with every text allele of a stored gene and returns how many there were; a gene
// that is missing, not a list, or holds no text counts as absent (0) so its default applies.
template <class Each>
int for_alleles(const Value& genes, std::string_view gene, Each&& each) {
    const Value* v = genes.find(gene);
    if (v == nullptr || !v->is_array()) return 0;
    int n = 0;
    for (const Value& a : v->as_array())
        if (a.is_string()) {
            each(std::string_view(a.as_string()));
            // Counts texts rather than list entries, so ["O", 3] is one allele.
            ++n;
        }
    return n;
}

// True when the gene holds `allele`; `fallback` when the gene reads as absent.
bool holds(const Value& genes, std::string_view gene, std::string_view allele, bool fallback) {
    bool found = false;
    const int n = for_alleles(genes, gene, [&](std::string_view a) { found = found || a == allele; });
    // Keeps an absent gene apart from one that lacks the allele: asked for "D", ["d", "d"] gives
    // false, while a missing gene gives the fallback.
    return n == 0 ? fallback : found;
}

Value color_value(const ColorPair& c) {
    Value root = Value::array();
    root.push_back(c.root.r);
    root.push_back(c.root.g);
    root.push_back(c.root.b);
    Value tip = Value::array();
    tip.push_back(c.tip.r);
    tip.push_back(c.tip.g);
    tip.push_back(c.tip.b);
    Value pair = Value::array();
    pair.push_back(std::move(root));
    pair.push_back(std::move(tip));
    return pair;
}

Value pair_of(std::string_view a, std::string_view b) {
    Value l = Value::array();
    l.push_back(Value(a));
    l.push_back(Value(b));
    return l;
}

}  // namespace

GenotypeView GenotypeView::read(const Value& genes) {
    GenotypeView g;
    g.female = text_at(genes, "sex", "m") == "f";

    int orange = 0;
    const int x = for_alleles(genes, "x", [&](std::string_view a) { orange += a == "O" ? 1 : 0; });
    // Without X alleles the defaults of one allele and no orange stay, so x_alleles is never 0 and
    // orange_mode can compare the two counts. The counts come from the list, not from the sex:
    // ["O", "o"] reads as tortoiseshell for a male as well.
    if (x > 0) {
        g.x_alleles = x;
        g.orange = orange;
    }

    g.agouti = holds(genes, "agouti", "A", false);

    // Flags are indexed by dominance, so the order within the pair does not matter: ["classic",
    // "spotted"] sets 3 and 1, and the scan below stops at 1, spotted. Unknown names set no flag,
    // and with none set the default mackerel stays.
    bool seen[CatGenes::TABBY_ORDER.size()] = {};
    for_alleles(genes, "tabby", [&](std::string_view a) {
        for (std::size_t i = 0; i < CatGenes::TABBY_ORDER.size(); ++i)
            if (a == CatGenes::TABBY_ORDER[i]) seen[i] = true;
    });
    for (std::size_t i = 0; i < CatGenes::TABBY_ORDER.size(); ++i)
        if (seen[i]) {
            // Taken from the constant table, not from the stored text, so the view stays valid
            // after `genes` is gone.
            g.pattern = CatGenes::TABBY_ORDER[i];
            break;
        }

    int white = 0;
    for_alleles(genes, "white", [&](std::string_view a) { white += a == "S" ? 1 : 0; });
    // The grade indexes the three entries of WHITE_AMOUNT in coat, so a list with more than two
    // "S" must not go past 2.
    g.white = std::min(white, 2);

    // These three looks are recessive: "D d" is not dilute, "d d" is. The fallback of true makes a
    // missing gene count as carrying the dominant allele, so it shows none of them.
    g.dilute = !holds(genes, "dilute", "D", true);
    g.long_hair = !holds(genes, "long", "L", true);
    g.point = !holds(genes, "point", "C", true);
    return g;
}

Value Phenotype::to_dict() const {
    Value d = Value::object();
    d["eu"] = color_value(eu);
    d["eu_ground"] = color_value(eu_ground);
    d["ph"] = color_value(ph);
    d["ph_ground"] = color_value(ph_ground);
    d["white_color"] = color_value(white_color);
    d["point_body"] = color_value(point_body);
    d["orange_mode"] = Value(orange_mode);
    d["tabby"] = Value(tabby);
    d["pattern"] = Value(pattern);
    d["white"] = Value(white);
    d["point"] = Value(point);
    d["ghost"] = Value(ghost);
    d["long_hair"] = Value(long_hair);
    d["description"] = Value(description);
    return d;
}

namespace CatGenes {

// Black has to stay first, because color() returns the first entry for an unknown key.
constexpr std::array<NamedColor, 10> COLORS = {{
    {"black", {{0.012, 0.01, 0.01}, {0.11, 0.075, 0.052}}},
    {"blue", {{0.22, 0.23, 0.25}, {0.44, 0.45, 0.48}}},
    {"red", {{0.55, 0.26, 0.08}, {0.86, 0.52, 0.24}}},
    {"cream", {{0.72, 0.55, 0.38}, {0.93, 0.8, 0.62}}},
    {"black_ground", {{0.26, 0.21, 0.16}, {0.52, 0.44, 0.34}}},
    {"blue_ground", {{0.5, 0.5, 0.52}, {0.74, 0.74, 0.76}}},
    {"red_ground", {{0.78, 0.45, 0.18}, {0.98, 0.72, 0.42}}},
    {"cream_ground", {{0.86, 0.72, 0.55}, {0.98, 0.9, 0.76}}},
    {"white", {{0.86, 0.85, 0.83}, {0.98, 0.97, 0.95}}},
    {"point_body", {{0.84, 0.77, 0.65}, {0.97, 0.93, 0.86}}},
}};

// The first entry is what from_choices uses for an unlisted key. The first and last letters of the
// orange text become the X alleles.
constexpr std::array<BuilderColor, 6> BUILDER_COLORS = {{
    {"black", tr_noop("Schwarz"), "o", false},
    {"blue", tr_noop("Grau"), "o", true},
    {"red", tr_noop("Rot"), "O", false},
    {"cream", tr_noop("Creme"), "O", true},
    {"tortie", tr_noop("Glückskatze / Schildpatt"), "Oo", false},
    {"tortie_dilute", tr_noop("Schildpatt grau-creme"), "Oo", true},
}};

// Apart from "solid", a key here must also be in TABBY_ORDER, or from_choices would turn it into
// "spotted".
constexpr std::array<BuilderOption, 5> BUILDER_PATTERNS = {{
    {"solid", tr_noop("Einfarbig")},
    {"mackerel", tr_noop("Getigert")},
    {"classic", tr_noop("Marmoriert")},
    {"spotted", tr_noop("Getupft")},
    {"ticked", tr_noop("Getickt")},
}};

constexpr std::array<std::string_view, 3> BUILDER_WHITE = {
    tr_noop("Kein Weiß"),
    tr_noop("Etwas Weiß (Bauch, Brust, Pfoten)"),
    tr_noop("Viel Weiß"),
};

const PatternInfo& pattern_info(std::string_view id) {
    for (const PatternInfo& p : PATTERNS)
        if (p.id == id) return p;
    return PATTERNS[0];
}

const ColorPair& color(std::string_view key) {
    for (const NamedColor& c : COLORS)
        if (c.key == key) return c.pair;
    return COLORS[0].pair;
}

// Builds the text from the inside out: colour and pattern first, then the point wrapper, then
// white, then hair length. A red mackerel cat with points and long hair becomes "colorpoint (red
// striped tabby), long-haired". Moving the point step further down would pull the white or hair
// part into the brackets.
std::string describe(const GenotypeView& g, std::string_view language) {
    const bool german = language == "de";
    const PatternInfo& pattern = pattern_info(g.pattern);
    std::string s;
    // Has to come before the plain orange test, which a tortoiseshell would also pass.
    if (g.tortoiseshell()) {
        if (german) {
            // The adjective ending follows the noun chosen on the next line: "getigerte
            // Glückskatze" but "getigertes Schildpatt".
            if (g.agouti) s.append(pattern.name).append(g.white > 0 ? "e " : "es ");
            s += g.white > 0 ? "Glückskatze" : "Schildpatt";
        } else {
            if (g.agouti) s.append(pattern.name_en).append(" ");
            s += g.white > 0 ? "calico" : "tortoiseshell";
        }
    } else if (g.orange > 0) {
        // Orange shows its stripes whatever the agouti pair says.
        if (german)
            s.append(g.dilute ? "creme" : "rot").append(" ").append(pattern.name);
        else
            s.append(g.dilute ? "cream" : "red").append(" ").append(pattern.name_en).append(" tabby");
    } else if (g.agouti) {
        if (german)
            s.append(g.dilute ? "grau" : "braun").append(" ").append(pattern.name);
        else
            s.append(g.dilute ? "gray" : "brown").append(" ").append(pattern.name_en).append(" tabby");
    } else {
        s = german ? (g.dilute ? "grau" : "schwarz") : (g.dilute ? "gray" : "black");
    }
    if (g.point) s = (german ? "Point (" : "colorpoint (") + s + ")";
    if (g.white == 1) s += german ? " mit Weiß" : " with white";
    if (g.white >= 2) s += german ? ", überwiegend weiß" : ", mostly white";
    if (g.long_hair) s += german ? ", Langhaar" : ", long-haired";
    return s;
}

std::string describe(const Value& genes, std::string_view language) {
    return describe(GenotypeView::read(genes), language);
}

// Ghost markings stay 0 for a tabby or a coat with any orange. A solid black cat gets 0.3 plus its
// Bengal weight: 0.8 for a half Bengal, while a pure one would reach 1.3 and is held at 1.0.
Phenotype coat(const Value& genes, const BreedMix& mix, std::string_view language) {
    const GenotypeView g = GenotypeView::read(genes);
    Phenotype p;
    p.eu = color(g.dilute ? "blue" : "black");
    p.eu_ground = color(g.dilute ? "blue_ground" : "black_ground");
    p.ph = color(g.dilute ? "cream" : "red");
    p.ph_ground = color(g.dilute ? "cream_ground" : "red_ground");
    p.white_color = color("white");
    p.point_body = color("point_body");
    p.orange_mode = g.orange_mode();
    p.tabby = g.agouti;
    p.pattern = pattern_info(g.pattern).number;
    p.white = WHITE_AMOUNT[static_cast<std::size_t>(g.white)];
    p.point = g.point;
    // The weight, not the raw share: {"bengal": 1, "house": 1} is the same cat as 0.5 / 0.5.
    if (!g.agouti && p.orange_mode == 0)
        p.ghost = std::clamp(0.3 + BreedCatalog::weight_of(mix, "bengal"), 0.0, 1.0);
    p.long_hair = g.long_hair;
    p.description = describe(g, language);
    return p;
}

Value phenotype(const Value& genes, const BreedMix& mix, std::string_view language) {
    return coat(genes, mix, language).to_dict();
}

Value from_choices(const Value& choices) {
    const std::string color_key = text_at(choices, "color", "black");
    // In this function `color` is the chosen table entry and hides the color() lookup.
    const BuilderColor* color = &BUILDER_COLORS[0];
    for (const BuilderColor& c : BUILDER_COLORS)
        if (c.key == color_key) color = &c;

    // Tortoiseshell needs two different X alleles, and a male is given one, so the colour
    // overrides the chosen sex.
    const bool female = text_at(choices, "sex", "m") == "f" || color->orange == "Oo";
    Value x = Value::array();
    x.push_back(Value(color->orange.substr(0, 1)));
    // The last letter gives the second allele: "Oo" yields "O" and "o", while the single letter
    // "o" yields "o" twice.
    if (female) x.push_back(Value(color->orange.substr(color->orange.size() - 1)));

    std::string pattern = text_at(choices, "pattern", "solid");
    if (std::none_of(BUILDER_PATTERNS.begin(), BUILDER_PATTERNS.end(),
                     [&](const BuilderOption& o) { return o.key == pattern; }))
        pattern = "solid";
    const bool solid = pattern == "solid";
    // A solid cat still gets a tabby pair. Its agouti pair "a a" hides the pattern, but coat
    // passes the pattern number on for ghost markings.
    std::string tabby = solid ? text_at(choices, "hidden_pattern", "spotted") : pattern;
    if (std::find(TABBY_ORDER.begin(), TABBY_ORDER.end(), tabby) == TABBY_ORDER.end()) tabby = "spotted";

    const std::int64_t white = std::clamp<std::int64_t>(int_at(choices, "white", 0), 0, 2);

    Value g = Value::object();
    g["sex"] = Value(female ? "f" : "m");
    g["x"] = std::move(x);
    g["agouti"] = solid ? pair_of("a", "a") : pair_of("A", "A");
    g["tabby"] = pair_of(tabby, tabby);
    // Grade 1 is the mixed pair, because read takes the number of "S" texts as the grade.
    g["white"] = white == 0 ? pair_of("s", "s") : (white == 1 ? pair_of("S", "s") : pair_of("S", "S"));
    g["dilute"] = color->dilute ? pair_of("d", "d") : pair_of("D", "D");
    g["long"] = bool_at(choices, "long", false) ? pair_of("l", "l") : pair_of("L", "L");
    g["point"] = bool_at(choices, "point", false) ? pair_of("cs", "cs") : pair_of("C", "C");
    return g;
}

Value choices_of(const Value& genes) {
    const GenotypeView g = GenotypeView::read(genes);
    std::string_view color;
    if (g.tortoiseshell())
        color = g.dilute ? "tortie_dilute" : "tortie";
    else if (g.orange > 0)
        color = g.dilute ? "cream" : "red";
    else
        color = g.dilute ? "blue" : "black";

    Value c = Value::object();
    c["sex"] = Value(g.female ? "f" : "m");
    c["color"] = Value(color);
    // An orange cat without "A" also comes back as "solid", though its stripes show. Its pattern
    // survives in "hidden_pattern", so from_choices rebuilds the same looks.
    c["pattern"] = Value(g.agouti ? g.pattern : std::string_view("solid"));
    c["hidden_pattern"] = Value(g.pattern);
    c["white"] = Value(g.white);
    c["long"] = Value(g.long_hair);
    c["point"] = Value(g.point);
    return c;
}

namespace {

std::string_view pick(const AlleleTable& table, double x) {
    // Remembers the last allele that could be drawn, for a draw left above 0 by rounding. With
    // shares 0.7 and 0.3, a draw of 0.8 leaves 0.1 after the first and falls on the second, while
    // a draw of exactly 0.7 takes the first.
    std::string_view last;
    for (const AlleleShare& a : table.alleles()) {
        // An allele no cat of the mix carries is never drawn, not even by a draw of exactly 0.
        if (!(a.p > 0.0)) continue;
        x -= a.p;
        if (x <= 0.0) return a.allele;
        last = a.allele;
    }
    // Blended tables may sum to a hair under 1.
    return last.empty() && table.count > 0 ? table.items[table.count - 1].allele : last;
}

}  // namespace

Value random_with(const BreedMix& mix, const UniformDraw& draw, std::string_view sex) {
    // A given sex uses no draw, so the same number sequence yields different genes than when the
    // sex is drawn. With the sex drawn, a male takes 14 draws and a female 15.
    bool female;
    if (sex == "m" || sex == "f")
        female = sex == "f";
    else
        female = !(draw() < 0.5);

    const AlleleFrequencies freq = BreedCatalog::allele_frequencies(mix);
    Value g = Value::object();
    g["sex"] = Value(female ? "f" : "m");

    const AlleleTable& x_table = *freq.find("x");
    Value x = Value::array();
    x.push_back(Value(pick(x_table, draw())));
    if (female) x.push_back(Value(pick(x_table, draw())));
    g["x"] = std::move(x);

    for (std::string_view gene : AUTOSOMES) {
        // The result of find is used untested, so a gene added to AUTOSOMES needs a table in the
        // breed frequencies too.
        const AlleleTable& table = *freq.find(gene);
        // Two statements: the order of the draws is fixed, unlike that of function arguments.
        const std::string_view first = pick(table, draw());
        const std::string_view second = pick(table, draw());
        g[gene] = pair_of(first, second);
    }
    return g;
}

}  // namespace CatGenes

}  // namespace fellnest
