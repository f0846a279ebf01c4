// What a record's dictionary form looks like after a trip through the save file: the JSON layer
// may hand every number back as a real.
#pragma once

#include "base/value.h"

namespace fellnest::testing {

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
