/*
 * Converts between save text and a home record, keeping a text that is no save apart from a save
 * whose home cannot be read.
 */
#include "game/services/save_format.h"

#include "engine/io/json.h"

namespace fellnest {

SaveText read_save_text(std::string_view text) {
    SaveText out;
    std::optional<Value> doc = parse_json(text, &out.error);
    if (!doc) return out;
    const Value* home = doc->find("home");
    if (home == nullptr || !home->is_object()) {
        out.error = "no home record";
        return out;
    }
    // Read before the home is converted, so a NotConvertible save still reports its version to the
    // loader.
    out.version = int_at(*doc, "version", 0);
    out.home = HomeData::from_dict(*home);
    out.state = out.home ? SaveTextState::Loaded : SaveTextState::NotConvertible;
    return out;
}

std::string save_text(Value home_dict) {
    Value envelope = Value::object();
    envelope["version"] = Value(SAVE_VERSION);
    envelope["home"] = std::move(home_dict);
    return to_json(envelope);
}

}  // namespace fellnest
