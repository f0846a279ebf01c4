// INI text, the format of the settings file:
//
//   ; a comment            # also a comment
//   [graphics]
//   quality="high"
//   fps_limit=60
//   show_fps=false
//
// Values are texts in double quotes (with the escapes \" \\ \n \r \t), true or false, or numbers
// (whole numbers become Int, other finite numbers Real).
//
// Reading forgives what hand editing leaves behind: spaces around names and values, blank lines,
// comment lines, a comment after a value or a section header, Windows line ends and a byte order
// mark. A bare value that is no number and no true/false is taken as a text. A line that cannot
// be read (no '=', an empty key, an unclosed quote or bracket, something after a closing quote)
// is skipped and its number reported; the rest of the file still counts. Entries above the
// first header belong to the section "". A key given twice keeps its last value; a section
// given twice is one section.
//
// Writing gives back the sections and keys in their order, the unnamed section first and
// without a header, and a blank line between sections. Reals are written in the shortest form
// that reads back to the same double, always with a '.' or an exponent so they read back as
// reals; infinity and NaN have no INI form and come back as the texts "inf" and "nan".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace fellnest {

struct IniEntry {
    std::string key;
    Value value;
};

struct IniSection {
    std::string name;
    std::vector<IniEntry> entries;
};

class IniDocument {
public:
    // The value stored under section/key, or nullptr.
    const Value* find(std::string_view section, std::string_view key) const;
    // Replaces the value of an existing key in place, else appends the key to its section
    // (appending the section when new). Names must be non-empty (a section may be "") and hold
    // no line break, '=' in keys, or ']' in section names; values must be scalars (null is
    // written as an empty text).
    void set(std::string_view section, std::string_view key, Value value);
    // The section of that name, appended empty when missing.
    IniSection& section(std::string_view name);

    const std::vector<IniSection>& sections() const { return _sections; }

private:
    std::vector<IniSection> _sections;
};

struct IniParse {
    IniDocument document;
    std::vector<int> skipped_lines;  // 1-based numbers of lines that could not be read
};

IniParse parse_ini(std::string_view text);

std::string to_ini(const IniDocument& document);

}  // namespace fellnest
