#include "game/data/personality.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/data/cat_data.h"

namespace fellnest {

namespace {

struct TitleLabels {
    std::string_view trait;
    std::string_view high_male, high_female;
    std::string_view low_male, low_female;  // empty: this side gives no label
};

// The order is the tie-break between traits equally far from the middle.
constexpr std::array<TitleLabels, 9> TYPES = {{
    {"cuddly", "Schmusekater", "Schmusekatze", "Eigenbrötler", "Eigenbrötlerin"},
    {"playful", "Wirbelwind", "Wirbelwind", "Gemütlicher", "Gemütliche"},
    {"shy", "Schüchterne Seele", "Schüchterne Seele", "Draufgänger", "Draufgängerin"},
    {"greedy", "Vielfraß", "Vielfraß", "Feinschmecker", "Feinschmeckerin"},
    {"loves_boxes", "Kartonliebhaber", "Kartonliebhaberin", "", ""},
    {"active", "Energiebündel", "Energiebündel", "Faulpelz", "Faulpelz"},
    {"talkative", "Plaudertasche", "Plaudertasche", "Leisetreter", "Leisetreterin"},
    {"curious", "Entdecker", "Entdeckerin", "", ""},
    {"clingy", "Klette", "Klette", "", ""},
}};

}  // namespace

std::string Personality::title(const CatData& cat, const TranslateFn& tr) {
    const bool female = text_at(cat.genes, "sex", "m") == "f";

    struct Candidate {
        double distance;
        std::string_view label;
    };
    std::vector<Candidate> candidates;
    for (const TitleLabels& t : TYPES) {
        const double value = cat.get_trait(t.trait);
        std::string_view label;
        if (value >= STRONG)
            label = female ? t.high_female : t.high_male;
        else if (value <= WEAK)
            label = female ? t.low_female : t.low_male;
        if (label.empty()) continue;
        candidates.push_back({std::abs(value - 0.5), label});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance > b.distance; });

    if (candidates.empty()) return translate(tr, "Ausgeglichen", "Charakter");
    std::string out = translate(tr, candidates[0].label);
    if (candidates.size() > 1) out += " · " + translate(tr, candidates[1].label);
    return out;
}

}  // namespace fellnest
