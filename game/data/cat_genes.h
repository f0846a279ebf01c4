// Coat genetics: what a cat's genotype makes it look like, its coat described in words, random
// genotypes for a breed mix, and the simple choices of the cat builder.
//
// The model is the common domestic-cat one: sex-linked orange (females with both alleles are
// tortoiseshell), dominant agouti (tabby markings show), a dominance order of tabby patterns,
// white spotting in three grades, and recessive dilution, long hair and colour points.
//
// Genotypes are the dictionaries the cat record stores: "sex" a text ("m" or "f"), every other
// gene a list of allele texts ("x" holds one allele for a male, two for a female). Readers are
// lenient: a missing gene, one that is not a list or one without any text reads as its default.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "game/data/breed_catalog.h"

namespace fellnest {

struct Rgb {
    double r = 0.0, g = 0.0, b = 0.0;
    bool operator==(const Rgb&) const = default;
};

// Hair is paler at the root than at the tip.
struct ColorPair {
    Rgb root, tip;
    bool operator==(const ColorPair&) const = default;
};

// The genotype reduced to what decides the looks. Cheap to make; read() never fails.
struct GenotypeView {
    bool female = false;
    int x_alleles = 1;        // number of X alleles
    int orange = 0;           // how many of them are "O"
    bool agouti = false;      // an "A" is present
    std::string_view pattern = "mackerel";  // visible tabby pattern, a TABBY_ORDER name
    int white = 0;            // number of "S", 0..2
    bool dilute = false;      // no "D"
    bool long_hair = false;   // no "L"
    bool point = false;       // no "C"

    bool tortoiseshell() const { return orange > 0 && orange < x_alleles; }
    // 0 no orange, 1 every X allele orange, 2 tortoiseshell.
    int orange_mode() const { return orange == 0 ? 0 : (orange == x_alleles ? 1 : 2); }

    static GenotypeView read(const Value& genes);
};

// The looks of a coat. to_dict() gives the phenotype dictionary.
struct Phenotype {
    ColorPair eu;           // black pigment: "blue" if dilute, else "black"
    ColorPair eu_ground;    // ground between tabby markings: "blue_ground" / "black_ground"
    ColorPair ph;           // orange pigment: "cream" if dilute, else "red"
    ColorPair ph_ground;    // "cream_ground" / "red_ground"
    ColorPair white_color;
    ColorPair point_body;   // pale body of a colourpoint cat
    int orange_mode = 0;    // 0 none, 1 orange, 2 tortoiseshell
    bool tabby = false;     // agouti: tabby markings show
    int pattern = 0;        // PATTERN_IDS number of the visible pattern
    double white = 0.0;     // white amount: 0.0, 0.42 or 0.78
    bool point = false;
    double ghost = 0.0;     // faint markings on a solid, non-orange coat
    bool long_hair = false;
    std::string description;

    // Keys "eu", "eu_ground", "ph", "ph_ground", "white_color", "point_body" (each a list of two
    // [r, g, b] lists: root, tip), "orange_mode", "tabby", "pattern", "white", "point", "ghost",
    // "long_hair", "description".
    Value to_dict() const;
};

namespace CatGenes {

// The order in which random genes are drawn, after the sex and the X alleles.
inline constexpr std::array<std::string_view, 6> AUTOSOMES = {"agouti", "tabby", "white",
                                                              "dilute", "long", "point"};
// The first of these found in the tabby pair is the visible pattern.
inline constexpr std::array<std::string_view, 4> TABBY_ORDER = {"ticked", "spotted", "mackerel",
                                                                "classic"};

struct PatternInfo {
    std::string_view id;
    int number;                // the number the fur shading uses
    std::string_view name;     // German, as in the coat description
    std::string_view name_en;  // English, as in the coat description
};
// PATTERN_IDS, PATTERN_NAMES and PATTERN_NAMES_EN in one table.
inline constexpr std::array<PatternInfo, 4> PATTERNS = {{
    {"mackerel", 0, "getigert", "striped"},
    {"classic", 1, "marmoriert", "marbled"},
    {"spotted", 2, "getupft", "spotted"},
    {"ticked", 3, "getickt", "ticked"},
}};
// The entry of a pattern name; mackerel for a name that is none.
const PatternInfo& pattern_info(std::string_view id);

struct NamedColor {
    std::string_view key;
    ColorPair pair;
};
// black, blue, red, cream, their "_ground" colours, white, point_body.
extern const std::array<NamedColor, 10> COLORS;
// The pair of a colour key; black for an unknown key.
const ColorPair& color(std::string_view key);

// White amount for each grade.
inline constexpr std::array<double, 3> WHITE_AMOUNT = {0.0, 0.42, 0.78};

// ---- Builder choices ------------------------------------------------------------------------

struct BuilderColor {
    std::string_view key;
    std::string_view label;   // German, translated when shown
    std::string_view orange;  // "o", "O" or "Oo" (tortoiseshell)
    bool dilute;
};
// black, blue, red, cream, tortie, tortie_dilute.
extern const std::array<BuilderColor, 6> BUILDER_COLORS;

struct BuilderOption {
    std::string_view key;
    std::string_view label;  // German, translated when shown
};
// solid, mackerel, classic, spotted, ticked.
extern const std::array<BuilderOption, 5> BUILDER_PATTERNS;
// Labels of white grades 0, 1, 2.
extern const std::array<std::string_view, 3> BUILDER_WHITE;

// Choices dictionary: "sex" ("m"/"f"), "color" (a BUILDER_COLORS key), "pattern" (a
// BUILDER_PATTERNS key), "hidden_pattern" (the tabby pattern a solid cat carries), "white"
// (0..2), "long" and "point" (booleans). Missing or unlisted entries read as "m", "black",
// "solid", "spotted", 0, false, false; a tortoiseshell colour makes the cat female.
Value from_choices(const Value& choices);
// The choices that give a genotype's looks. A genotype that goes through choices_of and
// from_choices keeps its looks but not its hidden carriers: every pair comes back homozygous.
Value choices_of(const Value& genes);

// ---- Looks ----------------------------------------------------------------------------------

// German description when `language` is "de", otherwise English ("marmorierte Glückskatze mit
// Weiß" / "marbled calico with white").
std::string describe(const Value& genes, std::string_view language = "de");
std::string describe(const GenotypeView& g, std::string_view language = "de");

// The coat of a genotype. The breed mix only sets the strength of ghost markings (its Bengal
// weight); an empty mix counts as house cat.
Phenotype coat(const Value& genes, const BreedMix& mix = {}, std::string_view language = "de");
// coat(...).to_dict().
Value phenotype(const Value& genes, const BreedMix& mix = {}, std::string_view language = "de");

// ---- Random genotypes -----------------------------------------------------------------------

// One uniform number in [0, 1) per call.
using UniformDraw = std::function<double()>;

// A random genotype for a breed mix. With sex "" (or anything but "m" and "f") the sex is drawn
// first (below 0.5 male); then the X alleles (one pick for a male, two for a female), then two
// picks per gene in AUTOSOMES order. Each pick takes one draw and walks the gene's blended table
// subtracting probabilities until the draw reaches 0; alleles of probability 0 are never taken.
Value random_with(const BreedMix& mix, const UniformDraw& draw, std::string_view sex = "");

// The same with a generator that has `double uniform()` (Rng in the game; a script in tests).
template <class Generator>
Value random_for(const BreedMix& mix, Generator& gen, std::string_view sex = "") {
    return random_with(mix, [&gen] { return gen.uniform(); }, sex);
}

}  // namespace CatGenes

}  // namespace fellnest
