// Bought furniture standing in the flat, as the spot table reads it.
//
// A placed item is a holder node under the root's group "Placed", named "Placed_" + its uid,
// standing at the record's (x, 0, z) turned by its "rot", with the item's model inside. The
// holder carries its record from the home's `placed` list as the mark "entry":
// {"uid": text, "id": shop item id, "x", "z", "rot"}. That mark is the one thing the scene
// reads about it: the shop item (and so its use) comes from "id", the surface name from "uid".
// A holder queued for freeing is on its way out of the flat and counts as gone.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "base/translatable.h"

namespace fellnest {

class Node;

inline constexpr std::string_view PLACED_GROUP = "Placed";
inline constexpr std::string_view PLACED_ENTRY_MARK = "entry";
// The uid of a record that has none; the holder node is named with it too.
inline constexpr std::string_view PLACED_NO_UID = "0";

// How cats use a placed piece of one shop "use".
struct PlacedUse {
    std::string_view use;
    float height;         // where the cat lies, above the piece's origin
    glm::vec3 approach;   // where it walks to first, in the piece's frame
    glm::vec2 half_size;  // of the piece's top (x, z), in its frame
    bool jump;            // the last leg is a jump rather than a crawl
    float arc;            // peak of that last leg above the straight line
    bool enclosure;       // the cat goes inside (its bounds are a "rect", not an "area")
    std::string_view state;  // the cat's state on arrival, by its state name
    std::string_view text;   // German speech bubble text, translated when shown
};

inline constexpr std::array<PlacedUse, 6> PLACED_USE = {{
    {"cave", 0.02f, {0.0f, 0.0f, 0.5f}, {0.17f, 0.17f}, false, 0.06f, true, "LOAF",
     tr_noop("*kriecht in die Höhle*")},
    {"lie", 0.075f, {0.38f, 0.0f, 0.0f}, {0.12f, 0.27f}, true, 0.12f, false, "LOAF",
     tr_noop("*legt sich aufs Kratzbrett*")},
    {"sleep", 0.09f, {0.0f, 0.0f, 0.42f}, {0.22f, 0.22f}, true, 0.14f, false, "LOUNGE",
     tr_noop("*macht es sich auf dem Kissen gemütlich*")},
    {"basket", 0.08f, {0.0f, 0.0f, 0.42f}, {0.19f, 0.19f}, true, 0.16f, false, "LOAF",
     tr_noop("*rollt sich im Korb zusammen*")},
    {"tunnel", 0.02f, {0.0f, 0.0f, 0.5f}, {0.1f, 0.28f}, false, 0.04f, true, "LOAF",
     tr_noop("*verschwindet im Tunnel*")},
    {"perch", 0.565f, {0.38f, 0.0f, 0.0f}, {0.17f, 0.17f}, true, 0.22f, false, "LOAF",
     tr_noop("*thront oben auf dem Kratzbaum*")},
}};

// nullptr for a use that is not in the table (also "").
constexpr const PlacedUse* find_placed_use(std::string_view use) {
    for (const PlacedUse& u : PLACED_USE) {
        if (u.use == use) return &u;
    }
    return nullptr;
}

// What a holder node says about itself. The texts point into its "entry" mark and stay valid
// while the mark is unchanged.
struct PlacedItemInfo {
    std::string_view id;   // shop item id; "" when the entry has none
    std::string_view uid;  // PLACED_NO_UID when the entry has none
    const PlacedUse* use;  // nullptr when the shop item has no use cats know
};

// Nothing for a node without an "entry" mark holding a dictionary.
std::optional<PlacedItemInfo> read_placed_item(const Node& holder);

}  // namespace fellnest
