// Inside the layout loader: the log lines of one load and the readers of entry fields, which
// report a field of the wrong kind and keep the default rather than guess.
#pragma once

#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "base/value.h"
#include "engine/io/log.h"

namespace fellnest::layout_detail {

class Report {
public:
    Report(const Log& log, std::string source) : _log(log), _source(std::move(source)) {}

    // `where` is the node path inside the layout ("Room/HumanBed"), or empty for the document.
    void error(std::string_view where, std::string_view text);
    void warning(std::string_view where, std::string_view text);
    // Warns about the keys of `entry` that none of `known` holds; a key is named once per load,
    // so a typo repeated in every entry gives one line.
    void check_keys(const Value::Object& entry, std::initializer_list<std::span<const std::string_view>> known,
                    std::string_view where);

    // Writes one line about the messages held back beyond MAX_LAYOUT_MESSAGES, if any.
    void finish();

    int errors() const { return _errors; }
    int warnings() const { return _warnings; }
    const std::string& source() const { return _source; }

private:
    std::string _line(std::string_view where, std::string_view text) const;
    void _write(LogLevel level, std::string_view where, std::string_view text);

    const Log& _log;
    std::string _source;
    std::set<std::string, std::less<>> _unknown_named;
    int _errors = 0;
    int _warnings = 0;
    int _held_back = 0;
};

// Reads the fields of one entry. A missing field gives the fallback silently; a present one of
// the wrong kind, or a number that is not finite, gives the fallback and an error line.
class Fields {
public:
    Fields(Report& report, std::string_view where, const Value::Object& entry)
        : _report(report), _where(where), _entry(entry) {}

    const Value* find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key) != nullptr; }

    // Clamped to lo..hi.
    float real(std::string_view key, float fallback, float lo, float hi) const;
    int integer(std::string_view key, int fallback, int lo, int hi) const;
    bool flag(std::string_view key, bool fallback) const;
    std::string text(std::string_view key, std::string_view fallback = "") const;
    // True when present and valid (then `out` is set).
    bool vec3(std::string_view key, glm::vec3& out) const;
    bool vec2(std::string_view key, glm::vec2& out) const;
    bool ivec2(std::string_view key, glm::ivec2& out, int lo, int hi) const;
    // [yaw, pitch, roll] in degrees, or a yaw alone, as Node::set_euler turns.
    bool rotation_deg(std::string_view key, glm::quat& out) const;
    // A number for all three axes, or [x, y, z].
    bool scale(std::string_view key, glm::vec3& out) const;
    // "RRGGBB" or "RRGGBBAA" (a leading '#' is tolerated).
    bool color(std::string_view key, glm::vec4& out) const;
    // One of `choices`; its index, or `fallback` (reported when the text is none of them).
    int choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback) const;

    void error(std::string_view text) const { _report.error(_where, text); }
    void warning(std::string_view text) const { _report.warning(_where, text); }
    std::string_view where() const { return _where; }

private:
    bool _numbers(std::string_view key, float* out, int count) const;

    Report& _report;
    std::string_view _where;
    const Value::Object& _entry;
};

bool parse_hex_color(std::string_view text, glm::vec4& out);

}  // namespace fellnest::layout_detail
