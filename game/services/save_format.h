// The save file's text: one JSON object {"version": SAVE_VERSION, "home": the home's dictionary
// form}. Kept apart from the file handling so the reader can be fed arbitrary bytes in tests and
// by the fuzzer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"
#include "game/data/home_data.h"

namespace fellnest {

inline constexpr std::int64_t SAVE_VERSION = 1;

enum class SaveTextState {
    Broken,          // not JSON, or not an object with a "home" dictionary: not a save at all
    NotConvertible,  // a save whose home does not read as a home record; kept as it is
    Loaded,
};

struct SaveText {
    SaveTextState state = SaveTextState::Broken;
    std::int64_t version = 0;  // "version" of a save (0 when absent); 0 for a broken text
    std::optional<HomeData> home;  // set when Loaded
    std::string error;  // why a text is broken
};

SaveText read_save_text(std::string_view text);

// The envelope's JSON text for a home dictionary.
std::string save_text(Value home_dict);

}  // namespace fellnest
