// The six needs of a cat, 0..100 each. They are plain fields because the needs simulation touches
// them thousands of times in a catch-up; the key table lets callers address them by name.
#pragma once

#include <array>
#include <string_view>

namespace fellnest {

struct Needs {
    double hunger = 80.0;
    double thirst = 80.0;
    double energy = 80.0;
    double fun = 70.0;
    double affection = 70.0;
    double bladder = 90.0;

    // The field for a need key, or nullptr for a key that is not a need.
    double* find(std::string_view key);
    const double* find(std::string_view key) const;
};

struct NeedKey {
    std::string_view key;
    double Needs::*field;
};

// The fixed walking order of needs: mood choice and the need bars follow it.
inline constexpr std::array<NeedKey, 6> NEED_KEYS = {{
    {"hunger", &Needs::hunger},
    {"thirst", &Needs::thirst},
    {"energy", &Needs::energy},
    {"fun", &Needs::fun},
    {"affection", &Needs::affection},
    {"bladder", &Needs::bladder},
}};

inline double* Needs::find(std::string_view key) {
    for (const NeedKey& n : NEED_KEYS)
        if (n.key == key) return &(this->*n.field);
    return nullptr;
}

inline const double* Needs::find(std::string_view key) const {
    return const_cast<Needs*>(this)->find(key);
}

}  // namespace fellnest
