/*
 * Implements lookup and growth of the Value tree and the readers that turn a missing or mistyped
 * Value into a plain type. The readers accept the null pointer find() may return, so a lookup and
 * its default need no check in between. Texts become numbers only through parse_number.
 */
#include "base/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace fellnest {

const Value* Value::find(std::string_view key) const {
    if (!is_object()) return nullptr;
    const Object& o = as_object();
    auto it = o.find(key);
    return it == o.end() ? nullptr : &it->second;
}

// The reference stays valid while other keys are added, since map nodes do not move; replacing the
// whole object ends it.
Value& Value::operator[](std::string_view key) {
    if (!is_object()) _v = Object{};
    Object& o = as_object();
    auto it = o.find(key);
    if (it == o.end()) it = o.emplace(std::string(key), Value{}).first;
    return it->second;
}

void Value::push_back(Value v) {
    if (!is_array()) _v = Array{};
    as_array().push_back(std::move(v));
}

bool parse_number(std::string_view text, double& out) {
    auto is_space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
    // from_chars takes no leading '+', so it is removed here. "+-5" would then read as -5, hence
    // the extra check.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    double d = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole text must be used up, so "7h" fails, as does "1e999", which is out of range. On
    // failure out keeps its old value.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(d)) return false;
    out = d;
    return true;
}

double real_or(const Value* v, double fallback) {
    if (v == nullptr) return fallback;
    switch (v->type()) {
        case Value::Type::Int: return static_cast<double>(v->as_int());
        case Value::Type::Real: return v->as_real();
        case Value::Type::String: {
            double d = 0.0;
            return parse_number(v->as_string(), d) ? d : 0.0;
        }
        default: return fallback;
    }
}

std::int64_t clamp_to_int(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    // 2^63 is exactly representable; anything at or above it would overflow the conversion.
    constexpr double limit = 9223372036854775808.0;
    if (d >= limit) return std::numeric_limits<std::int64_t>::max();
    if (d <= -limit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::int64_t int_or(const Value* v, std::int64_t fallback) {
    if (v == nullptr) return fallback;
    // Returned without passing through a double, which holds integers exactly only up to 2^53.
    if (v->is_int()) return v->as_int();
    if (v->is_real() || v->is_string()) return clamp_to_int(real_or(v, 0.0));
    return fallback;
}

// Unlike the number readers, this one does not convert texts: "1" gives the fallback.
bool bool_or(const Value* v, bool fallback) {
    if (v == nullptr) return fallback;
    if (v->is_bool()) return v->as_bool();
    if (v->is_number()) return v->as_number() != 0.0;
    return fallback;
}

std::string text_or(const Value* v, std::string_view fallback) {
    if (v != nullptr && v->is_string()) return v->as_string();
    return std::string(fallback);
}

const Value::Object& dict_of(const Value& parent, std::string_view key) {
    // Static, so the reference outlives the call. Otherwise the result points into parent, which
    // must stay alive while it is used.
    static const Value::Object empty;
    const Value* v = parent.find(key);
    return v != nullptr && v->is_object() ? v->as_object() : empty;
}

const Value::Array& array_of(const Value& parent, std::string_view key) {
    static const Value::Array empty;
    const Value* v = parent.find(key);
    return v != nullptr && v->is_array() ? v->as_array() : empty;
}

// Calls itself once per element: in {"a": [1, []]} the inner list is 1, the outer list 2 and the
// dictionary 3.
int depth_of(const Value& v) {
    int deepest = 0;
    if (v.is_array()) {
        for (const Value& e : v.as_array()) deepest = std::max(deepest, depth_of(e));
        return deepest + 1;
    }
    if (v.is_object()) {
        for (const auto& [k, e] : v.as_object()) deepest = std::max(deepest, depth_of(e));
        return deepest + 1;
    }
    return 0;
}

}  // namespace fellnest
