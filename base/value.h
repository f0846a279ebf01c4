// The dictionary form of records: a small tree of null, booleans, integers, reals, texts,
// lists and dictionaries. Records save through it and stored data is read back through the
// lenient readers at the bottom, which never fail on a missing or mistyped field.
//
// It is its own type (and not the JSON library's) so that records can hold free-form
// containers while their headers stay cheap to include; JSON text lives in engine/io/json.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fellnest {

class Value {
public:
    using Array = std::vector<Value>;
    // Sorted keys: the save file is written with sorted keys, and equal records give equal text.
    using Object = std::map<std::string, Value, std::less<>>;
    enum class Type { Null, Bool, Int, Real, String, Array, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : _v(b) {}
    Value(int i) : _v(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : _v(i) {}
    Value(double d) : _v(d) {}
    Value(const char* s) : _v(std::string(s)) {}
    Value(std::string s) : _v(std::move(s)) {}
    Value(std::string_view s) : _v(std::string(s)) {}
    Value(Array a) : _v(std::move(a)) {}
    Value(Object o) : _v(std::move(o)) {}

    static Value object() { return Value(Object{}); }
    static Value array() { return Value(Array{}); }

    Type type() const { return static_cast<Type>(_v.index()); }
    bool is_null() const { return type() == Type::Null; }
    bool is_bool() const { return type() == Type::Bool; }
    bool is_int() const { return type() == Type::Int; }
    bool is_real() const { return type() == Type::Real; }
    bool is_number() const { return is_int() || is_real(); }
    bool is_string() const { return type() == Type::String; }
    bool is_array() const { return type() == Type::Array; }
    bool is_object() const { return type() == Type::Object; }
    bool is_container() const { return is_array() || is_object(); }

    // Strict access: the value must hold that type.
    bool as_bool() const { return std::get<bool>(_v); }
    std::int64_t as_int() const { return std::get<std::int64_t>(_v); }
    double as_real() const { return std::get<double>(_v); }
    // Int or Real as a real.
    double as_number() const { return is_int() ? static_cast<double>(as_int()) : as_real(); }
    const std::string& as_string() const { return std::get<std::string>(_v); }
    const Array& as_array() const { return std::get<Array>(_v); }
    Array& as_array() { return std::get<Array>(_v); }
    const Object& as_object() const { return std::get<Object>(_v); }
    Object& as_object() { return std::get<Object>(_v); }

    // Member of an object, or nullptr when this is not an object or has no such key.
    const Value* find(std::string_view key) const;
    // Member of an object, created as null when missing; a non-object becomes an empty object.
    Value& operator[](std::string_view key);
    // Appends to a list; a non-list becomes an empty list first.
    void push_back(Value v);

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> _v;
};

// ---- Lenient readers -------------------------------------------------------------------------
// Numbers: an integer or real is taken as it is; a text converts only when the whole text reads as
// one number (leading and trailing spaces allowed), any other text reads as 0; booleans, null,
// lists and dictionaries are mistyped and give the default, as does a missing value.

double real_or(const Value* v, double fallback);
std::int64_t int_or(const Value* v, std::int64_t fallback);
// Reals to integers truncate towards zero and clamp to the integer range; NaN gives 0.
std::int64_t clamp_to_int(double d);
bool bool_or(const Value* v, bool fallback);
std::string text_or(const Value* v, std::string_view fallback);
// A text that reads wholly as a number, or nothing.
bool parse_number(std::string_view text, double& out);

// The container stored under `key`, or an empty one when it is missing or of another type.
const Value::Object& dict_of(const Value& parent, std::string_view key);
const Value::Array& array_of(const Value& parent, std::string_view key);

// Member lookup shorthands for records read from their dictionary form.
inline double real_at(const Value& d, std::string_view k, double f) { return real_or(d.find(k), f); }
inline std::int64_t int_at(const Value& d, std::string_view k, std::int64_t f) { return int_or(d.find(k), f); }
inline bool bool_at(const Value& d, std::string_view k, bool f) { return bool_or(d.find(k), f); }
inline std::string text_at(const Value& d, std::string_view k, std::string_view f = "") {
    return text_or(d.find(k), f);
}

// Depth of nesting (a scalar is 0, an empty list or dictionary 1).
int depth_of(const Value& v);

}  // namespace fellnest
