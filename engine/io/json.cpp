/*
 * Reads JSON text into a Value tree and writes a Value back as compact JSON. For reading,
 * nlohmann's parser sends events to a builder, which hangs each finished value or newly opened
 * container at its place in the tree; a callback that returns false stops the parse and leaves its
 * reason in the builder. Writing walks the tree recursively and appends to one string, replacing
 * what JSON cannot hold: broken UTF-8 and non-finite numbers.
 */
#include "engine/io/json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace fellnest {

namespace {

// Builds the Value directly from the parser's events. The parser itself keeps its own state on
// the heap, and the containers being filled are tracked in `_open`, so no step recurses.
class ValueBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return put(Value()); }
    bool boolean(bool b) override { return put(Value(b)); }
    bool number_integer(number_integer_t i) override { return put(Value(static_cast<std::int64_t>(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        // Whole numbers without a minus arrive here. One past the Int range, such as
        // 9223372036854775808, becomes a Real and may lose its last digits.
        if (u > static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max())) {
            return put(Value(static_cast<double>(u)));
        }
        return put(Value(static_cast<std::int64_t>(u)));
    }
    bool number_float(number_float_t d, const string_t&) override { return put(Value(static_cast<double>(d))); }
    bool string(string_t& s) override { return put(Value(std::move(s))); }
    bool binary(binary_t&) override {
        _error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) override { return open(Value::object()); }
    bool key(string_t& k) override {
        // One key is enough for all levels: place uses it up before a nested object can send its
        // own.
        _key = std::move(k);
        return true;
    }
    bool end_object() override {
        // Only the pointer goes; the container already sits in its parent.
        _open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override {
        _open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        _error = ex.what();
        return false;
    }

    Value take() { return std::move(_root); }
    const std::string& error() const { return _error; }

private:
    bool put(Value v) {
        place(std::move(v));
        return true;
    }

    // Puts the value where the parser stands: at the root when nothing is open, at the end of an
    // array, or under the last key of an object. The returned pointer lets open fill a container
    // after it has been placed.
    Value* place(Value v) {
        if (_open.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Value* top = _open.back();
        if (top->is_array()) {
            Value::Array& a = top->as_array();
            a.push_back(std::move(v));
            return &a.back();
        }
        // A repeated key gets the same slot, so its last value stays.
        Value& slot = top->as_object()[_key];
        slot = std::move(v);
        return &slot;
    }

    bool open(Value container) {
        // Checked before placing: with MAX_JSON_DEPTH containers open, the next one is refused.
        if (static_cast<int>(_open.size()) >= MAX_JSON_DEPTH) {
            _error = "nesting deeper than " + std::to_string(MAX_JSON_DEPTH) + " levels";
            return false;
        }
        // Only the innermost open container grows, so pointers to the outer ones stay valid.
        _open.push_back(place(std::move(container)));
        return true;
    }

    Value _root;
    // Points into the tree under _root, outermost container first.
    std::vector<Value*> _open;
    std::string _key;
    std::string _error;
};

void write_string(std::string& out, std::string_view s) {
    static constexpr char HEX[] = "0123456789abcdef";
    out.push_back('"');
    // As plain char, bytes from 0x80 up could be negative and fail the comparisons.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out.push_back(HEX[c >> 4]);
                        out.push_back(HEX[c & 0xF]);
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence (no overlong forms, no surrogates, at most U+10FFFF)
        // is copied as it is; anything else costs one byte and becomes U+FFFD.
        std::size_t len = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            // After E0 a second byte below A0 would be an overlong form; after ED one above 9F
            // would be a surrogate.
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        }
        // The length test comes first, so a sequence cut off by the end is never read past it: a
        // final E2 82 gives two U+FFFD.
        bool valid = len > 0 && i + len <= n && p[i + 1] >= lo && p[i + 1] <= hi;
        for (std::size_t k = 2; valid && k < len; ++k) valid = p[i + k] >= 0x80 && p[i + k] <= 0xBF;
        if (valid) {
            out.append(reinterpret_cast<const char*>(p + i), len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out.push_back('"');
}

void write_real(std::string& out, double d) {
    if (!std::isfinite(d)) {
        // JSON has no form for infinity or NaN, so they come back as Null.
        out += "null";
        return;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    out.append(text);
    // Without .0 the value 3.0 would be written as 3 and parse back as Int.
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void write_value(std::string& out, const Value& v) {
    switch (v.type()) {
        case Value::Type::Null: out += "null"; break;
        case Value::Type::Bool: out += v.as_bool() ? "true" : "false"; break;
        case Value::Type::Int: {
            char buf[24];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.as_int());
            out.append(buf, end);
            break;
        }
        case Value::Type::Real: write_real(out, v.as_real()); break;
        case Value::Type::String: write_string(out, v.as_string()); break;
        case Value::Type::Array: {
            out.push_back('[');
            bool first = true;
            for (const Value& e : v.as_array()) {
                // A comma goes before every element but the first, so an empty array gives [].
                if (!first) out.push_back(',');
                first = false;
                write_value(out, e);
            }
            out.push_back(']');
            break;
        }
        case Value::Type::Object: {
            out.push_back('{');
            bool first = true;
            for (const auto& [k, e] : v.as_object()) {
                if (!first) out.push_back(',');
                first = false;
                write_string(out, k);
                out.push_back(':');
                write_value(out, e);
            }
            out.push_back('}');
            break;
        }
    }
}

}  // namespace

std::optional<Value> parse_json(std::string_view text, std::string* error) {
    ValueBuilder builder;
    // Text left after the first value also counts as an error.
    bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
    if (!ok) {
        if (error != nullptr) *error = builder.error().empty() ? "invalid JSON" : builder.error();
        return std::nullopt;
    }
    // Clears a message left from an earlier call.
    if (error != nullptr) error->clear();
    return builder.take();
}

std::string to_json(const Value& v) {
    std::string out;
    write_value(out, v);
    return out;
}

}  // namespace fellnest
