// A cat's character: nine traits 0..1 and the short title the screens show for them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/data/translate.h"

namespace fellnest {

struct CatData;

struct Personality {
    // Defaults of a fresh record; the trait table below lists them in the same order.
    double playful = 0.5;
    double cuddly = 0.5;
    double shy = 0.3;
    double greedy = 0.5;
    double loves_boxes = 0.5;
    double active = 0.5;
    double talkative = 0.5;
    double curious = 0.5;
    double clingy = 0.3;

    // The field for a trait key, or nullptr for a key that is not a trait.
    double* find(std::string_view key);
    const double* find(std::string_view key) const;

    // Trait levels at which a trait colours the title.
    static constexpr double STRONG = 0.7;
    static constexpr double WEAK = 0.25;
    // Slack for comparing trait values with trait levels and distances from the middle with each
    // other. Traits are kept to two decimals, but their doubles are not exact: 0.95 - 0.5 must
    // tie with 0.5 - 0.05, and a trait shown as 0.70 is at least 0.7 yet not over it.
    static constexpr double TOLERANCE = 1e-6;

    // The cat's character title: its one or two most pronounced traits as labels for its sex,
    // joined by " · ", or "Ausgeglichen" when no trait stands out. Labels are translated
    // without a context, "Ausgeglichen" in the context "Charakter".
    static std::string title(const CatData& cat, const TranslateFn& tr = {});
};

struct TraitKey {
    std::string_view key;
    double Personality::*field;
};

// Trait keys in their fixed order (the dictionary form and the family table use it).
inline constexpr std::array<TraitKey, 9> TRAITS = {{
    {"playful", &Personality::playful},
    {"cuddly", &Personality::cuddly},
    {"shy", &Personality::shy},
    {"greedy", &Personality::greedy},
    {"loves_boxes", &Personality::loves_boxes},
    {"active", &Personality::active},
    {"talkative", &Personality::talkative},
    {"curious", &Personality::curious},
    {"clingy", &Personality::clingy},
}};

inline double* Personality::find(std::string_view key) {
    for (const TraitKey& t : TRAITS)
        if (t.key == key) return &(this->*t.field);
    return nullptr;
}

inline const double* Personality::find(std::string_view key) const {
    return const_cast<Personality*>(this)->find(key);
}

}  // namespace fellnest
