#include "game/home/placed_item.h"

#include "base/value.h"
#include "engine/scene/node.h"
#include "game/data/shop_catalog.h"

namespace fellnest {

namespace {

// A text member of the entry, viewed in place; "" when missing or not a text.
std::string_view text_in(const Value& entry, std::string_view key) {
    const Value* v = entry.find(key);
    return v != nullptr && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

}  // namespace

std::optional<PlacedItemInfo> read_placed_item(const Node& holder) {
    const Value* entry = holder.mark(PLACED_ENTRY_MARK);
    if (entry == nullptr || !entry->is_object()) return std::nullopt;
    PlacedItemInfo info;
    info.id = text_in(*entry, "id");
    info.uid = text_in(*entry, "uid");
    if (info.uid.empty()) info.uid = PLACED_NO_UID;
    info.use = info.id.empty() ? nullptr : find_placed_use(ShopCatalog::get_item(info.id).use);
    return info;
}

}  // namespace fellnest
