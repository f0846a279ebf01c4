// Feeds arbitrary bytes through the save reader: JSON text, the envelope check, the home record
// read from its dictionary form, and back out. Whatever reads as a home must write as text that
// reads back as the same home, or a save could change (or stop loading) just by being saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/io/json.h"
#include "game/services/save_format.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "save reader round trip broken: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace fellnest;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    SaveText read = read_save_text(text);
    if (read.state != SaveTextState::Loaded) return 0;

    const Value dict = read.home->to_dict();
    const std::string written = to_json(dict);
    std::string error;
    std::optional<Value> again = parse_json(written, &error);
    if (!again) fail(error.c_str());
    if (*again != dict) fail("the written dictionary reads back differently");

    std::optional<HomeData> home = HomeData::from_dict(*again);
    if (!home) fail("a written home does not convert");
    if (home->to_dict() != dict) fail("the home changed on its way through the file");

    // The file as the save store writes it loads as the same home.
    SaveText reloaded = read_save_text(save_text(dict));
    if (reloaded.state != SaveTextState::Loaded || reloaded.version != SAVE_VERSION) fail("envelope");
    if (reloaded.home->to_dict() != dict) fail("the saved envelope reads back differently");
    return 0;
}
