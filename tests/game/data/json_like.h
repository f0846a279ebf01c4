// Dictionary forms for record tests: short builders, and what a form looks like after a trip
// through the save file (the JSON layer may hand every number back as a real).
#pragma once

#include <initializer_list>
#include <utility>

#include "base/value.h"

namespace fellnest::testing {

inline Value dict(std::initializer_list<std::pair<const char*, Value>> entries) {
    Value d = Value::object();
    for (const auto& [k, v] : entries) d[k] = v;
    return d;
}

inline Value list(std::initializer_list<Value> entries) {
    Value l = Value::array();
    for (const Value& v : entries) l.push_back(v);
    return l;
}

inline Value numbers_as_reals(const Value& v) {
    if (v.is_int()) return Value(static_cast<double>(v.as_int()));
    if (v.is_array()) {
        Value out = Value::array();
        for (const Value& e : v.as_array()) out.push_back(numbers_as_reals(e));
        return out;
    }
    if (v.is_object()) {
        Value out = Value::object();
        for (const auto& [k, e] : v.as_object()) out[k] = numbers_as_reals(e);
        return out;
    }
    return v;
}

}  // namespace fellnest::testing
