/*
 * Reads typed values out of a layout entry and reports those that do not fit. The Fields readers
 * share one pattern: scalar readers return the caller's fallback on a fault, and readers with an
 * out parameter return false and leave it untouched. A missing key gives the same result without a
 * message. Report counts errors and warnings, limits how many are written and names an unknown key
 * once; finish() belongs after the last message, since it states how many were held back.
 */
#include "engine/layout/layout_fields.h"

#include "engine/layout/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fellnest::layout_detail {
namespace {

// Far beyond any flat; keeps sums and products of coordinates finite.
constexpr double MAX_COORDINATE = 1.0e6;

}  // namespace

// ---- Report ------------------------------------------------------------------------------------

std::string Report::_line(std::string_view where, std::string_view text) const {
    std::string line = _source;
    if (!where.empty()) {
        line += ", ";
        line += where;
    }
    line += ": ";
    line += text;
    return line;
}

void Report::_write(LogLevel level, std::string_view where, std::string_view text) {
    // The counters have already been raised for this message, so number 200 is still written and
    // number 201 is the first held back. They go on counting past the limit, which keeps the
    // totals true.
    if (_errors + _warnings > MAX_LAYOUT_MESSAGES) {
        ++_held_back;
        return;
    }
    _log.write(level, _line(where, text));
}

void Report::error(std::string_view where, std::string_view text) {
    ++_errors;
    _write(LogLevel::Error, where, text);
}

void Report::warning(std::string_view where, std::string_view text) {
    ++_warnings;
    _write(LogLevel::Warning, where, text);
}

void Report::finish() {
    if (_held_back == 0) return;
    // Goes straight to the log, because _write would hold this line back too. Clearing the count
    // afterwards keeps a second finish() from repeating it.
    _log.warning(_line("", std::to_string(_held_back) + " weitere Meldungen nicht ausgegeben"));
    _held_back = 0;
}

// A key is accepted when it appears in at least one of the lists, so callers can combine several
// groups of keys. The names already reported are kept across calls: a misspelt key in ten entries
// gives one warning, at the first place it is met.
void Report::check_keys(const Value::Object& entry, std::initializer_list<std::span<const std::string_view>> known,
                        std::string_view where) {
    for (const auto& [key, value] : entry) {
        bool found = false;
        for (std::span<const std::string_view> list : known) {
            if (std::find(list.begin(), list.end(), key) != list.end()) {
                found = true;
                break;
            }
        }
        if (found || _unknown_named.contains(key)) continue;
        _unknown_named.insert(key);
        warning(where, "unbekannter Schlüssel \"" + key + "\" übergangen (weitere Vorkommen ohne Meldung)");
    }
}

// ---- Fields ------------------------------------------------------------------------------------

const Value* Fields::find(std::string_view key) const {
    auto it = _entry.find(key);
    return it != _entry.end() ? &it->second : nullptr;
}

float Fields::real(std::string_view key, float fallback, float lo, float hi) const {
    const Value* v = find(key);
    if (v == nullptr) return fallback;
    // NaN has to be refused before the clamp, which would let it through. Infinity is refused as
    // well rather than becoming lo or hi. The fallback itself is not clamped.
    if (!v->is_number() || !std::isfinite(v->as_number())) {
        error("\"" + std::string(key) + "\" ist keine Zahl; Vorgabe bleibt");
        return fallback;
    }
    return static_cast<float>(std::clamp(v->as_number(), double(lo), double(hi)));
}

int Fields::integer(std::string_view key, int fallback, int lo, int hi) const {
    const Value* v = find(key);
    if (v == nullptr) return fallback;
    if (!v->is_number() || !std::isfinite(v->as_number())) {
        error("\"" + std::string(key) + "\" ist keine Zahl; Vorgabe bleibt");
        return fallback;
    }
    // Clamped while still a double, because converting a value outside the range of int is
    // undefined. The fraction is then cut off: with limits 1 and 128, 7.9 gives 7 and 500 gives
    // 128.
    const double d = std::clamp(v->as_number(), double(lo), double(hi));
    return static_cast<int>(d);
}

bool Fields::flag(std::string_view key, bool fallback) const {
    const Value* v = find(key);
    if (v == nullptr) return fallback;
    if (!v->is_bool()) {
        error("\"" + std::string(key) + "\" ist kein Wahrheitswert; Vorgabe bleibt");
        return fallback;
    }
    return v->as_bool();
}

std::string Fields::text(std::string_view key, std::string_view fallback) const {
    const Value* v = find(key);
    if (v == nullptr) return std::string(fallback);
    if (!v->is_string()) {
        error("\"" + std::string(key) + "\" ist kein Text; Vorgabe bleibt");
        return std::string(fallback);
    }
    return v->as_string();
}

bool Fields::_numbers(std::string_view key, float* out, int count) const {
    const Value* v = find(key);
    if (v == nullptr) return false;
    // The whole list is checked before anything is written to out, so a fault in the last element
    // cannot leave a half-filled result. The size test runs only on an array.
    bool ok = v->is_array() && v->as_array().size() == std::size_t(count);
    if (ok) {
        for (const Value& e : v->as_array()) {
            if (!e.is_number() || !std::isfinite(e.as_number()) || std::abs(e.as_number()) > MAX_COORDINATE) ok = false;
        }
    }
    if (!ok) {
        error("\"" + std::string(key) + "\" ist keine Liste aus " + std::to_string(count) + " Zahlen; Vorgabe bleibt");
        return false;
    }
    for (int i = 0; i < count; ++i) out[i] = static_cast<float>(v->as_array()[std::size_t(i)].as_number());
    return true;
}

bool Fields::vec3(std::string_view key, glm::vec3& out) const {
    float f[3];
    if (!_numbers(key, f, 3)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool Fields::vec2(std::string_view key, glm::vec2& out) const {
    float f[2];
    if (!_numbers(key, f, 2)) return false;
    out = {f[0], f[1]};
    return true;
}

bool Fields::ivec2(std::string_view key, glm::ivec2& out, int lo, int hi) const {
    float f[2];
    if (!_numbers(key, f, 2)) return false;
    // Each part is clamped first and then truncated: [3.7, 500] with limits 1 and 128 gives (3,
    // 128).
    out = {int(std::clamp(f[0], float(lo), float(hi))), int(std::clamp(f[1], float(lo), float(hi)))};
    return true;
}

bool Fields::rotation_deg(std::string_view key, glm::quat& out) const {
    const Value* v = find(key);
    if (v == nullptr) return false;
    glm::vec3 deg(0.0f);
    // A single number fills only the yaw. One that is not finite or too large falls through to
    // vec3, which reports it as not being a list.
    if (v->is_number() && std::isfinite(v->as_number()) && std::abs(v->as_number()) <= MAX_COORDINATE) {
        deg.x = float(v->as_number());
    } else if (!vec3(key, deg)) {
        return false;
    }
    // The components are angles, not axes: x holds the yaw about Y and y the pitch about X. A
    // plain 90 becomes (90, 0, 0), so r.x is about 1.571 and -Z turns to -X.
    const glm::vec3 r = deg * float(std::numbers::pi / 180.0);
    // The order of Node::set_euler: yaw about +Y, then pitch about the turned X, then roll.
    out = glm::normalize(glm::angleAxis(r.x, glm::vec3(0, 1, 0)) * glm::angleAxis(r.y, glm::vec3(1, 0, 0)) *
                         glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
    return true;
}

bool Fields::scale(std::string_view key, glm::vec3& out) const {
    const Value* v = find(key);
    if (v == nullptr) return false;
    // One number scales all axes alike, so 2 gives (2, 2, 2); anything else has to pass as a list
    // of three.
    if (v->is_number() && std::isfinite(v->as_number()) && std::abs(v->as_number()) <= MAX_COORDINATE) {
        out = glm::vec3(float(v->as_number()));
        return true;
    }
    return vec3(key, out);
}

// Reads two hex digits per channel, in either case, after at most one leading '#'. For "a0764a"
// the first pair is 10 * 16 + 0 = 160, giving 0.627; alpha stays 1 unless a fourth pair is
// present. The result is assigned only once every digit has been accepted.
bool parse_hex_color(std::string_view text, glm::vec4& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int byte = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char ch = text[k];
            int digit = 0;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return false;
            byte = byte * 16 + digit;
        }
        c[i / 2] = float(byte) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool Fields::color(std::string_view key, glm::vec4& out) const {
    const Value* v = find(key);
    if (v == nullptr) return false;
    glm::vec4 c;
    if (!v->is_string() || !parse_hex_color(v->as_string(), c)) {
        error("\"" + std::string(key) + "\" ist keine Farbe RRGGBB; Vorgabe bleibt");
        return false;
    }
    out = c;
    return true;
}

// Returns the position in choices, so the order of that list is part of the contract with the
// caller: for {"on", "off"}, "off" gives 1. The comparison is exact, including case, and a value
// that is not text is reported like an unknown word.
int Fields::choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback) const {
    const Value* v = find(key);
    if (v == nullptr) return fallback;
    if (v->is_string()) {
        int i = 0;
        for (std::string_view c : choices) {
            if (v->as_string() == c) return i;
            ++i;
        }
    }
    std::string list;
    for (std::string_view c : choices) {
        if (!list.empty()) list += ", ";
        list += c;
    }
    error("\"" + std::string(key) + "\" ist keines von " + list + "; Vorgabe bleibt");
    return fallback;
}

}  // namespace fellnest::layout_detail
