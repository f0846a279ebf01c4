/*
 * Carries a furniture change to the table first and to the cats afterwards, so whatever a hook
 * reads from the table is already the new state. The functions keep nothing between calls: they
 * work on the table, views and hooks handed in, and pass over null views.
 */
#include "game/home/spot_table_actions.h"

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/home/furniture_scene.h"

namespace fellnest {

void update_spots(SpotTable& spots, Node& home_root, std::string_view room_key,
                  std::span<CatView* const> views, const SpotHooks& hooks, std::string_view moved) {
    spots.rebuild(home_root, room_key);
    if (moved == "ToiletPaper" && hooks.set_toilet_paper_home) {
        if (Node* roll = spots.toilet_paper()) hooks.set_toilet_paper_home(*roll);
    }
    if (!hooks.replan) return;
    for (CatView* view : views) {
        if (view != nullptr) hooks.replan(*view);
    }
}

void furniture_moved(const Node& piece, std::span<CatView* const> views, const SpotHooks& hooks) {
    if (!hooks.inspect) return;
    const glm::vec3 where = piece.global_position();
    for (CatView* view : views) {
        if (view == nullptr || view->cat() == nullptr) continue;
        if (has_habit(*view->cat(), "inspector")) hooks.inspect(*view, where, INSPECT_TEXT);
    }
}

std::string_view cat_at(const Node& piece, std::span<CatView* const> views) {
    const FloorRect rect =
        FurnitureCatalog::world_rect(FurnitureCatalog::local_footprint(piece), piece.global_transform())
            .grown(CAT_ON_PIECE_MARGIN);
    if (rect.empty()) return {};
    for (const CatView* view : views) {
        // A view not yet bound to a record is no cat in the flat.
        if (view == nullptr || view->cat() == nullptr) continue;
        // Height is ignored, so a cat lying on top of the piece is found just like one standing on
        // the floor within the margin.
        const glm::vec3 p = view->global_position();
        if (rect.contains({p.x, p.z})) return view->cat()->id;
    }
    return {};
}

}  // namespace fellnest
