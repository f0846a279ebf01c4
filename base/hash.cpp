/*
 * Feeds values byte by byte into one running FNV-1a state, from which hash_value takes the digest
 * of a whole tree. Each add function writes a tag and then its content, so the order of calls is
 * part of the result. begin_list and begin_dict write only a header; the caller must then add as
 * many entries as announced, as add() does when it walks a tree.
 */
#include "base/hash.h"

#include <bit>
#include <cmath>

#include "base/value.h"

namespace fellnest {

namespace {
// The numbers are hashed themselves, so moving a tag changes the existing hashes of its type.
enum Tag : std::uint8_t { NULL_TAG = 0, BOOL_TAG, INT_TAG, REAL_TAG, TEXT_TAG, LIST_TAG, DICT_TAG };
}  // namespace

std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t h) {
    for (char c : bytes) {
        // Where char is signed, a byte from 0x80 up would otherwise be sign-extended and flip the
        // upper bits of h too.
        h ^= static_cast<std::uint8_t>(c);
        h *= FNV1A64_PRIME;
    }
    return h;
}

void CanonicalHasher::_byte(std::uint8_t b) {
    _h ^= b;
    _h *= FNV1A64_PRIME;
}

void CanonicalHasher::_u64(std::uint64_t x) {
    // Byte by byte, lowest first: the same bytes whatever the machine's own byte order.
    for (int i = 0; i < 8; ++i) _byte(static_cast<std::uint8_t>(x >> (8 * i)));
}

CanonicalHasher& CanonicalHasher::add_null() {
    _byte(NULL_TAG);
    return *this;
}

CanonicalHasher& CanonicalHasher::add_bool(bool b) {
    _byte(BOOL_TAG);
    _byte(b ? 1 : 0);
    return *this;
}

CanonicalHasher& CanonicalHasher::add_int(std::int64_t i) {
    _byte(INT_TAG);
    _u64(static_cast<std::uint64_t>(i));
    return *this;
}

CanonicalHasher& CanonicalHasher::add_real(double d) {
    _byte(REAL_TAG);
    if (std::isnan(d)) {
        _u64(0x7ff8000000000000ULL);
    } else {
        if (d == 0.0) d = 0.0;  // -0.0 equals 0.0, so it must hash the same
        _u64(std::bit_cast<std::uint64_t>(d));
    }
    return *this;
}

CanonicalHasher& CanonicalHasher::add_text(std::string_view s) {
    _byte(TEXT_TAG);
    // The length keeps neighbouring texts apart: "ab", "c" and "a", "bc" would otherwise feed the
    // same characters between the same tags.
    _u64(s.size());
    _h = fnv1a64(s, _h);
    return *this;
}

CanonicalHasher& CanonicalHasher::begin_list(std::size_t count) {
    _byte(LIST_TAG);
    // Without the count, [[1], 2] and [[1, 2]] would give the same bytes.
    _u64(count);
    return *this;
}

CanonicalHasher& CanonicalHasher::begin_dict(std::size_t count) {
    _byte(DICT_TAG);
    _u64(count);
    return *this;
}

CanonicalHasher& CanonicalHasher::add(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null: return add_null();
    case Value::Type::Bool: return add_bool(v.as_bool());
    case Value::Type::Int: return add_int(v.as_int());
    case Value::Type::Real: return add_real(v.as_real());
    case Value::Type::String: return add_text(v.as_string());
    case Value::Type::Array:
        begin_list(v.as_array().size());
        for (const Value& e : v.as_array()) add(e);
        return *this;
    case Value::Type::Object:
        // The map is ordered by std::less on std::string, which compares bytes as unsigned
        // chars: byte order, as the canonical form asks.
        begin_dict(v.as_object().size());
        for (const auto& [key, e] : v.as_object()) {
            add_text(key);
            add(e);
        }
        return *this;
    }
    return *this;
}

std::uint64_t hash_value(const Value& v) { return CanonicalHasher().add(v).digest(); }

}  // namespace fellnest
