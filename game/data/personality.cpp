/*
 * Builds a cat's title by running its traits through a label table. Each trait far enough from the
 * middle offers one label with its distance from 0.5; the labels are sorted by that distance and
 * the first two are translated and joined.
 */
#include "game/data/personality.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/translatable.h"
#include "game/data/cat_data.h"

namespace fellnest {

namespace {

struct TitleLabels {
    std::string_view trait;
    std::string_view high_male, high_female;
    std::string_view low_male, low_female;  // empty: this side gives no label
};

// The order is the tie-break between traits equally far from the middle. The labels are
// translated in title(); tr_noop shows them to the text extractor.
constexpr std::array<TitleLabels, 9> TYPES = {{
    {"cuddly", tr_noop("Schmusekater"), tr_noop("Schmusekatze"), tr_noop("Eigenbrötler"), tr_noop("Eigenbrötlerin")},
    {"playful", tr_noop("Wirbelwind"), tr_noop("Wirbelwind"), tr_noop("Gemütlicher"), tr_noop("Gemütliche")},
    {"shy", tr_noop("Schüchterne Seele"), tr_noop("Schüchterne Seele"), tr_noop("Draufgänger"), tr_noop("Draufgängerin")},
    {"greedy", tr_noop("Vielfraß"), tr_noop("Vielfraß"), tr_noop("Feinschmecker"), tr_noop("Feinschmeckerin")},
    {"loves_boxes", tr_noop("Kartonliebhaber"), tr_noop("Kartonliebhaberin"), "", ""},
    {"active", tr_noop("Energiebündel"), tr_noop("Energiebündel"), tr_noop("Faulpelz"), tr_noop("Faulpelz")},
    {"talkative", tr_noop("Plaudertasche"), tr_noop("Plaudertasche"), tr_noop("Leisetreter"), tr_noop("Leisetreterin")},
    {"curious", tr_noop("Entdecker"), tr_noop("Entdeckerin"), "", ""},
    {"clingy", tr_noop("Klette"), tr_noop("Klette"), "", ""},
}};

}  // namespace

std::string Personality::title(const CatData& cat, const TranslateFn& tr) {
    // A missing sex, or any value but "f", gets the male labels.
    const bool female = text_at(cat.genes, "sex", "m") == "f";

    struct Candidate {
        double distance;
        std::string_view label;
    };
    std::vector<Candidate> candidates;
    for (const TitleLabels& t : TYPES) {
        const double value = cat.get_trait(t.trait);
        std::string_view label;
        // Values between the two levels leave the label empty: a shy of 0.3 lies above 0.25 and
        // says nothing.
        if (value >= STRONG - TOLERANCE)
            label = female ? t.high_female : t.high_male;
        else if (value <= WEAK + TOLERANCE)
            label = female ? t.low_female : t.low_male;
        // Also drops traits without a low label, so a loves_boxes of 0.1 does not use up one of
        // the two places.
        if (label.empty()) continue;
        candidates.push_back({std::abs(value - 0.5), label});
    }
    // The sort must be stable, since ties keep the table order: a male with playful 0.95 and
    // cuddly 0.05 has two distances of 0.45, and "Eigenbrötler" comes before "Wirbelwind".
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance > b.distance + TOLERANCE; });

    if (candidates.empty()) return translate(tr, "Ausgeglichen", "Charakter");
    std::string out = translate(tr, candidates[0].label);
    if (candidates.size() > 1) out += " · " + translate(tr, candidates[1].label);
    return out;
}

}  // namespace fellnest
