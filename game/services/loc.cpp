/*
 * Turns German texts into the current language through tables held by language code. Choosing a
 * locale and putting in a table both end in set_locale, which picks the one table t() consults.
 * Until there is a table for the current language, t() hands the German text back.
 */
#include "game/services/loc.h"

#include <cctype>
#include <optional>

#include "engine/io/json.h"

namespace fellnest {

std::filesystem::path Loc::table_path(const std::filesystem::path& res_dir, std::string_view code) {
    return res_dir / "i18n" / (std::string(code) + ".json");
}

bool Loc::is_language(std::string_view code) {
    for (const Language& l : LANGUAGES)
        if (l.code == code) return true;
    return false;
}

std::string Loc::system_language_of(const std::vector<Locale>& preferred) {
    if (!preferred.empty()) {
        // Only the first entry counts: with "fr" before "de" the result is "en", although German
        // is spoken too.
        std::string code = preferred.front().language.substr(0, 2);
        for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (is_language(code)) return code;
    }
    return "en";
}

Loc::Loc(const std::vector<Locale>& preferred) : _system_language(system_language_of(preferred)) {
    set_locale(SOURCE_LANGUAGE);
}

void Loc::load_tables(FileSystem& fs, const std::filesystem::path& res_dir, const Log& log) {
    for (const Language& l : LANGUAGES) {
        if (l.code == SOURCE_LANGUAGE) continue;
        const std::filesystem::path path = table_path(res_dir, l.code);
        std::string text;
        if (FsStatus r = fs.read_file(path, text); !r) {
            log.warning(format_text("Übersetzung %s nicht lesbar (%s) – Texte bleiben deutsch", path.string(),
                                    r.error));
            continue;
        }
        std::string error;
        std::optional<Value> stored = parse_json(text, &error);
        if (!stored) {
            log.warning(format_text("Übersetzung %s ist kein JSON (%s) – Texte bleiben deutsch", path.string(),
                                    error));
            continue;
        }
        std::vector<std::string> problems;
        TranslationTable table = TranslationTable::from_value(*stored, &problems);
        for (const std::string& p : problems)
            log.warning(format_text("Übersetzung %s: %s", path.string(), p));
        set_table(l.code, std::move(table));
    }
}

void Loc::set_table(std::string_view code, TranslationTable table) {
    _tables.insert_or_assign(std::string(code), std::move(table));
    set_locale(_locale);  // the current table may have moved
}

void Loc::set_locale(std::string_view locale) {
    // Copies into a new string first, because set_table passes a view of _locale itself.
    _locale = std::string(locale);
    _language = _locale.substr(0, 2);
    for (char& c : _language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = _tables.find(_language);
    // German stays without a table even if one was set for "de". The pointer leads into the map,
    // whose entries keep their address when other languages are added.
    _current = _language == SOURCE_LANGUAGE || it == _tables.end() ? nullptr : &it->second;
}

std::string Loc::t(std::string_view text, std::string_view context) const {
    if (_current != nullptr) {
        if (const std::string* found = _current->find(text, context)) return *found;
    }
    return std::string(text);
}

TranslateFn Loc::translator() const {
    // The function holds this object's address, so it must not outlive the Loc; it follows later
    // changes of locale.
    return [this](std::string_view text, std::string_view context) { return t(text, context); };
}

}  // namespace fellnest
