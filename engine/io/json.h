// JSON text to and from the Value tree.
//
// Reading: integers that fit in 64 bits become Int, every other number Real (so a whole number
// too large for int64 survives as a real); nesting deeper than MAX_JSON_DEPTH lists or
// dictionaries is refused, so hostile input cannot exhaust the stack further down. Duplicate
// keys: the last one wins.
//
// Writing: compact, keys sorted (Value::Object is), reals in the shortest form that reads back
// to the same double and always with a '.' or an exponent so they read back as reals. JSON has
// no NaN or infinity: such reals are written as null. Texts that are not valid UTF-8 have each
// offending byte replaced by U+FFFD, because a save the parser refuses would be lost.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/value.h"

namespace fellnest {

inline constexpr int MAX_JSON_DEPTH = 128;

// The value, or nothing with a description of the fault in *error (when given).
std::optional<Value> parse_json(std::string_view text, std::string* error = nullptr);

std::string to_json(const Value& v);

}  // namespace fellnest
