// A fixed 64-bit hash (FNV-1a) and a canonical byte form of values to feed it, so that seeds made
// from the same values are the same on every compiler, machine and run.
//
// Canonical bytes, one tag byte per value (the tags follow Value::Type):
//   null  0x00
//   bool  0x01, then 0x00 or 0x01
//   int   0x02, then the 64-bit two's complement, little-endian
//   real  0x03, then the IEEE-754 binary64 bits, little-endian; -0.0 is written as 0.0 and every
//         NaN as the quiet NaN 0x7ff8000000000000, so equal numbers give equal bytes
//   text  0x04, then the byte length as 64-bit little-endian, then the UTF-8 bytes
//   list  0x05, then the element count as 64-bit little-endian, then each element
//   dict  0x06, then the entry count, then per entry its key as a text and its value, keys in
//         byte order
// An integer and a real of the same number differ on purpose: the tag is part of the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fellnest {

class Value;

inline constexpr std::uint64_t FNV1A64_OFFSET = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t FNV1A64_PRIME = 0x100000001b3ULL;

// FNV-1a over raw bytes; pass the previous result as `h` to continue a stream.
std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t h = FNV1A64_OFFSET);

// Writes the canonical bytes of values straight into the hash, without building them first, so
// hashing a few fields allocates nothing. A list or dictionary is announced with its size and
// followed by its elements (for a dictionary: key text, value, key text, value, ...).
class CanonicalHasher {
public:
    CanonicalHasher& add_null();
    CanonicalHasher& add_bool(bool b);
    CanonicalHasher& add_int(std::int64_t i);
    CanonicalHasher& add_real(double d);
    CanonicalHasher& add_text(std::string_view s);
    CanonicalHasher& begin_list(std::size_t count);
    CanonicalHasher& begin_dict(std::size_t count);
    // A whole value tree.
    CanonicalHasher& add(const Value& v);

    std::uint64_t digest() const { return _h; }

private:
    void _byte(std::uint8_t b);
    void _u64(std::uint64_t x);

    std::uint64_t _h = FNV1A64_OFFSET;
};

// The hash of a value's canonical bytes.
std::uint64_t hash_value(const Value& v);

}  // namespace fellnest
