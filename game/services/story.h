// The diary: entries of a cat's story that unlock when things happen to that cat (its first purr,
// the first night under the blanket, ...). Only a cat whose record names a story takes part.
//
// Entries come from data/story/<story id>.json in the resource tree, German, in diary order.
// data/story/<story id>.<language>.json may give any entry's title, text and hint in another
// language; whatever it lacks stays German. The unlock times live in the home record
// (story_unlocked: entry id -> Unix time) and are saved with it by the next save.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/value.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/signal.h"
#include "game/data/cat_data.h"
#include "game/services/game_clock.h"
#include "game/services/loc.h"
#include "game/services/save_manager.h"
#include "game/sim/command.h"

namespace fellnest {

// Every event the game fires through Story::trigger. "quirk_*" name the quirk the cat started.
inline constexpr std::array<std::string_view, 17> STORY_EVENTS = {
    "start",        "first_purr",   "love_food",   "belly",         "play",
    "hide_found",   "scratch_post", "quirk_shoe",  "quirk_dustpan", "quirk_door",
    "quirk_laptop", "quirk_paper",  "quirk_toy",   "knead",         "box",
    "comes_to_you", "under_blanket",
};

// The event a command result stands for ("first_purr" for a purr or a lean-in, "love_food",
// "belly", "play"), or "" for none. Failed commands stand for nothing.
std::string_view story_event_for(const CommandResult& result);

struct StoryEntry {
    std::string id;
    std::string trigger;  // the event that unlocks it
    std::string title;
    std::string text;
    std::string hint;  // shown under "???" while locked; may be empty
    double unlocked = 0.0;  // Unix time of the unlock, 0.0 while locked
};

class Story {
public:
    // The story Brumo belongs to; the only one the game has.
    static constexpr std::string_view BRUMO = "brumo";

    // `res_dir` is the resource tree; `loc` says which language to show, asked anew each time,
    // so a change of language shows at once. Everything given must outlive the story.
    Story(FileSystem& fs, const Log& log, const GameClock& clock, SaveManager& saves,
          std::filesystem::path res_dir, const Loc& loc);
    Story(const Story&) = delete;
    Story& operator=(const Story&) = delete;

    // Reads the game's stories. A missing or broken file is logged and leaves that story empty.
    void start();

    // Unlocks every entry of the cat's story with this trigger that is still locked, at the
    // clock's now, and announces each in file order. Nothing happens for no cat or a cat
    // without a story.
    void trigger(std::string_view event, const CatData* cat);
    // Every entry of the story in file order, localized, with its unlock time.
    std::vector<StoryEntry> entries(std::string_view story_id) const;
    int unlocked_count(std::string_view story_id) const;
    // The entry with title, text and hint in the current language where a translation has them.
    StoryEntry localized(std::string_view story_id, StoryEntry entry) const;

    // Once per newly unlocked entry, localized, with its unlock time.
    Signal<const StoryEntry&> entry_unlocked;

private:
    struct Overlay {
        std::string title, text, hint;  // empty: not translated
    };
    using Entries = std::vector<StoryEntry>;
    using Translation = std::map<std::string, Overlay, std::less<>>;

    std::filesystem::path _story_path(std::string_view story_id, std::string_view language) const;
    void _load(std::string_view story_id);
    const Translation& _translation(std::string_view story_id, const std::string& language) const;
    const Entries* _find(std::string_view story_id) const;
    // The home's record of unlocks, or one of our own while there is no home.
    Value::Object& _unlocks();
    const Value::Object& _unlocks() const;

    FileSystem& _fs;
    const Log& _log;
    const GameClock& _clock;
    SaveManager& _saves;
    std::filesystem::path _res_dir;
    const Loc& _loc;

    std::map<std::string, Entries, std::less<>> _stories;
    // By story id and language; filled on first need, and a file that could not be read stays
    // an empty table, so it is not tried again.
    mutable std::map<std::pair<std::string, std::string>, Translation> _translations;
    Value::Object _homeless_unlocks;
};

}  // namespace fellnest
