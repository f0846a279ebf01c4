// The language the game speaks. Every text is written in German and looked up here when it is
// shown; English comes from the table res/i18n/en.json. One Loc is made at start-up and handed
// to whatever shows text.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/platform/platform.h"
#include "game/data/translate.h"
#include "game/services/translation_table.h"

namespace fellnest {

struct Language {
    std::string_view code;
    // Each language is named in itself, so a player lost in the other one still finds theirs;
    // these names are therefore never translated.
    std::string_view name;
};

class Loc {
public:
    // In the order the settings offer them; the first is the language the texts are written in.
    static constexpr std::array<Language, 2> LANGUAGES = {{{"de", "Deutsch"}, {"en", "English"}}};
    static constexpr std::string_view SOURCE_LANGUAGE = "de";
    // Where the texts of a language other than German come from, below the resource tree.
    static std::filesystem::path table_path(const std::filesystem::path& res_dir, std::string_view code);

    static bool is_language(std::string_view code);
    // The language of the most preferred system locale when the game speaks it, else "en":
    // a player whose system speaks neither language more likely reads English than German.
    static std::string system_language_of(const std::vector<Locale>& preferred);

    // Speaks German, knows no translations yet; the system language comes from `preferred`
    // (Platform::preferred_locales()).
    explicit Loc(const std::vector<Locale>& preferred = {});
    // Handed out by reference (and translator() points at it): never copied or moved.
    Loc(const Loc&) = delete;
    Loc& operator=(const Loc&) = delete;

    // Reads the table of every language but German. A missing or broken file is a warning and
    // leaves that language showing the German texts; a broken entry costs only that text.
    void load_tables(FileSystem& fs, const std::filesystem::path& res_dir, const Log& log);
    // Puts a table in place of the one loaded for `code`.
    void set_table(std::string_view code, TranslationTable table);

    // "en", "en_GB", "de-AT", ...: only the first two letters count.
    void set_locale(std::string_view locale);
    const std::string& locale() const { return _locale; }
    // The first two letters of the locale, lower case.
    const std::string& language() const { return _language; }
    bool is_german() const { return _language == SOURCE_LANGUAGE; }
    const std::string& system_language() const { return _system_language; }

    // The text in the current language; a text the table lacks comes back unchanged.
    std::string t(std::string_view text, std::string_view context = {}) const;
    // t as a function for record code that knows no Loc. Refers to this object.
    TranslateFn translator() const;

private:
    std::map<std::string, TranslationTable, std::less<>> _tables;  // by language code
    const TranslationTable* _current = nullptr;                     // nullptr: German
    std::string _locale;
    std::string _language;
    std::string _system_language;
};

}  // namespace fellnest
