#include "game/services/story.h"

#include <optional>
#include <set>

#include "engine/io/json.h"

namespace fellnest {

namespace {

struct FileTexts {
    const char* missing;
    const char* unreadable;
    const char* broken;
};

constexpr FileTexts STORY_TEXTS = {
    "Story fehlt: %s",
    "Story-Datei %s konnte nicht gelesen werden: %s",
    "Story-Datei kaputt (kein gültiges JSON): %s",
};
constexpr FileTexts TRANSLATION_TEXTS = {
    "Übersetzung der Story fehlt: %s",
    "Übersetzung der Story %s konnte nicht gelesen werden: %s",
    "Übersetzung der Story kaputt (kein gültiges JSON): %s",
};

// The file's top-level object, or nothing after saying why. A missing translation is only a
// warning: the German texts show instead.
std::optional<Value> read_object(FileSystem& fs, const Log& log, const std::filesystem::path& path,
                                 const FileTexts& texts, LogLevel broken_level) {
    if (!fs.exists(path)) {
        log.warning(format_text(texts.missing, path.string()));
        return std::nullopt;
    }
    std::string bytes;
    if (FsStatus r = fs.read_file(path, bytes); !r) {
        log.write(broken_level, format_text(texts.unreadable, path.string(), r.error));
        return std::nullopt;
    }
    std::optional<Value> doc = parse_json(bytes);
    if (!doc || !doc->is_object()) {
        log.write(broken_level, format_text(texts.broken, path.string()));
        return std::nullopt;
    }
    return doc;
}

// Calls `take` for every usable entry of a story file in file order: an object with an id, the
// first of its id. The rest is skipped with a warning, so a writer sees what went missing.
template <class Take>
void each_entry(const Value& doc, const std::filesystem::path& path, const Log& log, Take take) {
    const Value* list = doc.find("entries");
    if (list == nullptr || !list->is_array()) {
        log.warning(format_text("Story-Datei ohne Einträge: %s", path.string()));
        return;
    }
    std::set<std::string, std::less<>> seen;
    int number = 0;
    for (const Value& e : list->as_array()) {
        ++number;
        const Value* id = e.find("id");
        if (id == nullptr || !id->is_string() || id->as_string().empty()) {
            log.warning(format_text("Story-Eintrag Nr. %d ohne id übersprungen: %s", number, path.string()));
            continue;
        }
        if (!seen.insert(id->as_string()).second) {
            log.warning(format_text("Story-Eintrag „%s“ doppelt, nur der erste zählt: %s", id->as_string(),
                                    path.string()));
            continue;
        }
        take(e, id->as_string());
    }
}

// Language codes become part of a file name: only plain lower-case letters may.
bool plain_language_code(std::string_view code) {
    if (code.size() < 2 || code.size() > 8) return false;
    for (char c : code)
        if (c < 'a' || c > 'z') return false;
    return true;
}

// A positive time means unlocked. Anything else stored there (a damaged save) counts as locked,
// so the next trigger unlocks the entry again with a proper time.
double unlock_time(const Value::Object& unlocks, std::string_view entry_id) {
    auto it = unlocks.find(entry_id);
    if (it == unlocks.end()) return 0.0;
    const double t = real_or(&it->second, 0.0);
    return t > 0.0 ? t : 0.0;
}

// An empty translation is an untranslated text, not an empty one.
void take_text(const Value& e, std::string_view key, std::string& out) {
    const Value* v = e.find(key);
    if (v != nullptr && v->is_string() && !v->as_string().empty()) out = v->as_string();
}

}  // namespace

std::string_view story_event_for(const CommandResult& result) {
    if (!result.ok) return {};
    switch (result.reaction) {
        case Reaction::Purr:
        case Reaction::LeanIn: return "first_purr";
        case Reaction::Love:
        case Reaction::LoveTreat: return "love_food";
        case Reaction::BellyTrust: return "belly";
        case Reaction::Play: return "play";
        default: return {};
    }
}

Story::Story(FileSystem& fs, const Log& log, const GameClock& clock, SaveManager& saves,
             std::filesystem::path res_dir, const Loc& loc)
    : _fs(fs), _log(log), _clock(clock), _saves(saves), _res_dir(std::move(res_dir)), _loc(loc) {}

void Story::start() { _load(BRUMO); }

std::filesystem::path Story::_story_path(std::string_view story_id, std::string_view language) const {
    std::string name(story_id);
    if (!language.empty()) name.append(".").append(language);
    name += ".json";
    return _res_dir / "data" / "story" / name;
}

void Story::_load(std::string_view story_id) {
    Entries& entries = _stories[std::string(story_id)];
    entries.clear();
    const std::filesystem::path path = _story_path(story_id, {});
    const std::optional<Value> doc = read_object(_fs, _log, path, STORY_TEXTS, LogLevel::Error);
    if (!doc) return;
    each_entry(*doc, path, _log, [&](const Value& e, const std::string& id) {
        StoryEntry entry;
        entry.id = id;
        entry.trigger = text_at(e, "trigger");
        entry.title = text_at(e, "title");
        entry.text = text_at(e, "text");
        entry.hint = text_at(e, "hint");
        entries.push_back(std::move(entry));
    });
}

const Story::Translation& Story::_translation(std::string_view story_id, const std::string& language) const {
    auto key = std::make_pair(std::string(story_id), language);
    if (auto it = _translations.find(key); it != _translations.end()) return it->second;
    Translation& table = _translations[key];
    if (!plain_language_code(language)) {
        _log.warning(format_text("Sprachcode für die Story unbrauchbar: „%s“", language));
        return table;
    }
    const std::filesystem::path path = _story_path(story_id, language);
    const std::optional<Value> doc = read_object(_fs, _log, path, TRANSLATION_TEXTS, LogLevel::Warning);
    if (!doc) return table;
    each_entry(*doc, path, _log, [&](const Value& e, const std::string& id) {
        Overlay o;
        take_text(e, "title", o.title);
        take_text(e, "text", o.text);
        take_text(e, "hint", o.hint);
        table.emplace(id, std::move(o));
    });
    return table;
}

const Story::Entries* Story::_find(std::string_view story_id) const {
    auto it = _stories.find(story_id);
    return it != _stories.end() ? &it->second : nullptr;
}

Value::Object& Story::_unlocks() {
    HomeData* home = _saves.home();
    return home != nullptr ? home->story_unlocked : _homeless_unlocks;
}

const Value::Object& Story::_unlocks() const {
    const HomeData* home = _saves.home();
    return home != nullptr ? home->story_unlocked : _homeless_unlocks;
}

StoryEntry Story::localized(std::string_view story_id, StoryEntry entry) const {
    const std::string& language = _loc.language();
    // The story files are written in German; a locale that names no language shows them too.
    if (language.empty() || _loc.is_german()) return entry;
    const Translation& table = _translation(story_id, language);
    auto it = table.find(entry.id);
    if (it == table.end()) return entry;
    const Overlay& o = it->second;
    if (!o.title.empty()) entry.title = o.title;
    if (!o.text.empty()) entry.text = o.text;
    if (!o.hint.empty()) entry.hint = o.hint;
    return entry;
}

void Story::trigger(std::string_view event, const CatData* cat) {
    // An entry that names no trigger must not unlock on a nameless event.
    if (cat == nullptr || cat->story.empty() || event.empty()) return;
    const std::string story_id = cat->story;  // the record may change under a listener
    // By index and looked up afresh each round: listeners run between the unlocks.
    for (std::size_t i = 0;; ++i) {
        const Entries* entries = _find(story_id);
        if (entries == nullptr || i >= entries->size()) return;
        const StoryEntry& entry = (*entries)[i];
        if (entry.trigger != event) continue;
        Value::Object& unlocks = _unlocks();
        if (unlock_time(unlocks, entry.id) > 0.0) continue;
        const double now = _clock.now();
        unlocks[entry.id] = Value(now);
        StoryEntry shown = localized(story_id, entry);
        shown.unlocked = now;
        entry_unlocked.emit(shown);
    }
}

std::vector<StoryEntry> Story::entries(std::string_view story_id) const {
    std::vector<StoryEntry> out;
    const Entries* entries = _find(story_id);
    if (entries == nullptr) return out;
    const Value::Object& unlocks = _unlocks();
    out.reserve(entries->size());
    for (const StoryEntry& e : *entries) {
        StoryEntry shown = localized(story_id, e);
        shown.unlocked = unlock_time(unlocks, e.id);
        out.push_back(std::move(shown));
    }
    return out;
}

int Story::unlocked_count(std::string_view story_id) const {
    const Entries* entries = _find(story_id);
    if (entries == nullptr) return 0;
    const Value::Object& unlocks = _unlocks();
    int n = 0;
    for (const StoryEntry& e : *entries) n += unlock_time(unlocks, e.id) > 0.0 ? 1 : 0;
    return n;
}

}  // namespace fellnest
