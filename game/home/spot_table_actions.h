// What the home scene does around its spot table when furniture changes, and which cat stands
// on a piece. The home scene forwards its `update_spots`, `furniture_moved` and `cat_at` here.
//
// The cats' own reactions (dropping a route, inspecting a moved piece) and the toilet paper's
// home belong to other parts of the game; the hooks carry them in.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include <glm/vec3.hpp>

#include "base/translatable.h"
#include "engine/scene/node.h"
#include "game/home/spot_table.h"

namespace fellnest {

class CatView;

// The inspector's line while it checks a moved piece.
inline constexpr std::string_view INSPECT_TEXT = tr_noop("*prüft, ob alles fest ist*");
// How far around a piece's footprint a cat still counts as standing on it.
inline constexpr float CAT_ON_PIECE_MARGIN = 0.05f;

struct SpotHooks {
    // The roll's home becomes where it stands now.
    std::function<void(Node& toilet_paper)> set_toilet_paper_home;
    // A walking cat drops its route and stands for a moment before it chooses anew.
    std::function<void(CatView& view)> replan;
    // The cat walks to the nearest point it can reach by `point` and sniffs, if it is free to;
    // `text` (German) is its speech bubble line.
    std::function<void(CatView& view, const glm::vec3& point, std::string_view text)> inspect;
};

// Rebuilds the table; when `moved` is "ToiletPaper" the roll's home moves with it; then every
// cat replans. Missing hooks are skipped.
void update_spots(SpotTable& spots, Node& home_root, std::string_view room_key,
                  std::span<CatView* const> views, const SpotHooks& hooks, std::string_view moved = "");

// Every cat with the habit "inspector" is asked to inspect the piece's position.
void furniture_moved(const Node& piece, std::span<CatView* const> views, const SpotHooks& hooks);

// The id of the first cat (in the order of `views`) whose (x, z) lies on the piece's footprint
// grown by CAT_ON_PIECE_MARGIN; "" when none does. An id, not a name: a cat may have an empty
// name. The text belongs to the cat's record.
std::string_view cat_at(const Node& piece, std::span<CatView* const> views);

}  // namespace fellnest
