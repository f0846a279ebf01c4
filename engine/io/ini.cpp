/*
 * Turns INI text into a document of ordered sections and back again. Parsing walks the text line
 * by line, remembers the section of the last good header and stores each entry through
 * IniDocument::set, so duplicates merge there and not in the parser. A line it cannot read is
 * noted by number and changes nothing else. Writing mirrors the parser: what one escapes the other
 * unescapes, and finite numbers are spelled so that they return with the same type.
 */
#include "engine/io/ini.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace fellnest {

namespace {

// No line feed here: parse_ini has already split on it, and the carriage return of Windows line
// ends is trimmed as a space.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

bool is_comment_start(char c) { return c == ';' || c == '#'; }

// Nothing but spaces and perhaps a comment.
bool only_comment(std::string_view rest) {
    rest = trim(rest);
    return rest.empty() || is_comment_start(rest.front());
}

std::optional<Value> parse_quoted(std::string_view s) {
    // s starts with the opening quote.
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            if (!only_comment(s.substr(i + 1))) return std::nullopt;
            return Value(std::move(out));
        }
        if (c == '\\' && i + 1 < s.size()) {
            // Stepping over the escaped character keeps \" from ending the text; a lone backslash
            // at the very end falls through and the quote stays unclosed.
            const char e = s[++i];
            switch (e) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                // An escape we do not know is kept as written rather than guessed at.
                default: out += '\\'; out += e; break;
            }
            continue;
        }
        out += c;
    }
    return std::nullopt;  // no closing quote
}

// Tries true and false, then Int, then Real, and falls back to text, so it cannot fail. The first
// ; or # cuts the value even inside a word: a#b becomes a. An empty value gives an empty text.
Value parse_bare(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_comment_start(s[i])) {
            s = s.substr(0, i);
            break;
        }
    }
    s = trim(s);
    if (s == "true") return Value(true);
    if (s == "false") return Value(false);

    std::string_view digits = s;
    // from_chars refuses a leading plus, so +5 loses it and reads as 5; +-5 is left alone and
    // stays a text.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!digits.empty()) {
        std::int64_t i = 0;
        auto ri = std::from_chars(first, last, i);
        // The whole value must be used up: 1.5 stops at the point and goes on to Real, as does
        // 9223372036854775808, one past the Int range.
        if (ri.ec == std::errc() && ri.ptr == last) return Value(i);
        double d = 0.0;
        auto rd = std::from_chars(first, last, d);
        // from_chars also accepts inf and nan; the finite check leaves them as texts.
        if (rd.ec == std::errc() && rd.ptr == last && std::isfinite(d)) return Value(d);
    }
    return Value(std::string(s));
}

void write_text(std::string& out, const std::string& s) {
    out += '"';
    for (char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // A raw line break would split the entry in two when read line by line.
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c; break;
        }
    }
    out += '"';
}

void write_real(std::string& out, double d) {
    if (std::isnan(d)) {
        out += "nan";
        return;
    }
    if (std::isinf(d)) {
        out += d < 0 ? "-inf" : "inf";
        return;
    }
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, static_cast<std::size_t>(r.ptr - buf));
    out += text;
    // 3.0 comes out as 3 and would read back as Int, so it gets .0; 1e+22 already has an e.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void write_value(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool: out += v.as_bool() ? "true" : "false"; break;
        case Value::Type::Int: out += std::to_string(v.as_int()); break;
        case Value::Type::Real: write_real(out, v.as_real()); break;
        case Value::Type::String: write_text(out, v.as_string()); break;
        default: out += "\"\""; break;
    }
}

}  // namespace

const Value* IniDocument::find(std::string_view section, std::string_view key) const {
    for (const IniSection& s : _sections) {
        if (s.name != section) continue;
        for (const IniEntry& e : s.entries)
            if (e.key == key) return &e.value;
    }
    return nullptr;
}

// Adding a section can move the others, so the reference holds only until the next new section.
IniSection& IniDocument::section(std::string_view name) {
    assert(name.find_first_of("]\n\r") == std::string_view::npos);
    for (IniSection& s : _sections)
        if (s.name == name) return s;
    _sections.push_back({std::string(name), {}});
    return _sections.back();
}

void IniDocument::set(std::string_view section_name, std::string_view key, Value value) {
    assert(!key.empty() && key.find_first_of("=\n\r[") == std::string_view::npos);
    assert(!value.is_container());
    IniSection& s = section(section_name);
    for (IniEntry& e : s.entries) {
        if (e.key == key) {
            e.value = std::move(value);
            return;
        }
    }
    s.entries.push_back({std::string(key), std::move(value)});
}

IniParse parse_ini(std::string_view text) {
    IniParse out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    std::string section;
    int number = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++number;
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;

        if (line.empty() || is_comment_start(line.front())) continue;

        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            // After a broken header, entries still go to the section before it.
            if (close == std::string_view::npos || !only_comment(line.substr(close + 1))) {
                out.skipped_lines.push_back(number);
                continue;
            }
            const std::string_view name = trim(line.substr(1, close - 1));
            if (name.empty()) {
                out.skipped_lines.push_back(number);
                continue;
            }
            section = std::string(name);
            // Named now, so an empty section keeps its place in the file's order.
            out.document.section(section);
            continue;
        }

        // The first = splits, so a=b=c gives key a and text b=c.
        const std::size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view() : trim(line.substr(0, eq));
        if (key.empty()) {
            out.skipped_lines.push_back(number);
            continue;
        }
        const std::string_view raw = trim(line.substr(eq + 1));
        // A value that opens with a quote must be well formed; it never falls back to bare.
        std::optional<Value> v = !raw.empty() && raw.front() == '"' ? parse_quoted(raw) : parse_bare(raw);
        if (v)
            out.document.set(section, key, std::move(*v));
        else
            out.skipped_lines.push_back(number);
    }
    return out;
}

std::string to_ini(const IniDocument& document) {
    std::string out;
    auto write_entries = [&out](const IniSection& s) {
        for (const IniEntry& e : s.entries) {
            out += e.key;
            out += '=';
            write_value(out, e.value);
            out += '\n';
        }
    };
    // The unnamed section has no header to mark it, so its entries must come before every other
    // header or they would join that section.
    for (const IniSection& s : document.sections())
        if (s.name.empty()) write_entries(s);
    for (const IniSection& s : document.sections()) {
        if (s.name.empty()) continue;
        if (!out.empty()) out += '\n';
        out += '[';
        out += s.name;
        out += "]\n";
        write_entries(s);
    }
    return out;
}

}  // namespace fellnest
