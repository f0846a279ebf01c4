/*
 * Takes one pending night event out of the home's inbox, so a stored event is reported once;
 * entries whose type is missing or not text are passed over.
 */
#include "game/data/home_inbox.h"

#include <algorithm>

#include "game/data/home_data.h"

namespace fellnest {

bool take_night_event(HomeData& home) {
    auto is_night = [](const Value& entry) {
        if (!entry.is_object()) return false;
        const Value* type = entry.find("type");
        return type != nullptr && type->is_string() && type->as_string() == NIGHT_TOGETHER;
    };
    const auto it = std::find_if(home.inbox.begin(), home.inbox.end(), is_night);
    if (it == home.inbox.end()) return false;
    home.inbox.erase(it);
    return true;
}

}  // namespace fellnest
