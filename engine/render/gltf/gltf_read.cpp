// Reading glTF accessors and extras, checked against the file's own buffers.
#include "engine/render/gltf/gltf_read.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <glm/gtc/type_ptr.hpp>

namespace fellnest::gltf_detail {

namespace {

// A size of 0 marks a component type that is not read here; accessor_span turns it into a refusal,
// so a new type needs its case here and in read_component.
int component_size(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// MAT2 and MAT3 fall to 0 and are refused as well. glTF pads their columns for small component
// types, so the plain size-times-count sum in accessor_span would not fit them.
int component_count(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        case TINYGLTF_TYPE_MAT4: return 16;
        default: return 0;
    }
}

// One component as a float; normalised integers map to 0..1 (or -1..1), as glTF defines them.
float read_component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // Copied bytewise because nothing checks that p is aligned for a float; the 16- and
            // 32-bit cases below do the same.
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? float(p[0]) / 255.0f : float(p[0]);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<std::int8_t>(p[0]);
            // The lowest byte, -128, would give -128 / 127 = -1.008, so the result is held at -1.
            // The short case does the same for -32768.
            return normalized ? std::max(float(v) / 127.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? float(v) / 65535.0f : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(float(v) / 32767.0f, -1.0f) : float(v);
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            std::uint32_t v;
            std::memcpy(&v, p, 4);
            return float(v);
        }
        default: return 0.0f;
    }
}

// Where an accessor's elements lie, checked against its buffer.
struct Span {
    const unsigned char* data = nullptr;  // null: an accessor without a view reads as zeros
    std::size_t count = 0;
    // Bytes from the start of one element to the start of the next; at least the size of one
    // element, so elements never overlap.
    std::size_t stride = 0;
    int components = 0;
    int component_type = 0;
    bool normalized = false;
};

// Each reader below calls this before it touches a byte. When data is set, count elements at this
// stride lie inside the view and the view inside its buffer. The span points into the model's own
// buffer, so it holds only while the model stays alive and unchanged.
std::optional<Span> accessor_span(const tinygltf::Model& m, int index, std::string& why) {
    // An index of -1 for an accessor that was not given is refused too; callers with an optional
    // accessor test for that first, as read_skin does.
    if (index < 0 || std::size_t(index) >= m.accessors.size()) {
        why = "Verweis auf Daten, die es nicht gibt";
        return std::nullopt;
    }
    const tinygltf::Accessor& a = m.accessors[std::size_t(index)];
    Span s;
    s.count = a.count;
    s.components = component_count(a.type);
    s.component_type = a.componentType;
    s.normalized = a.normalized;
    const int csize = component_size(a.componentType);
    if (s.components == 0 || csize == 0) {
        why = "Datenformat wird nicht unterstützt";
        return std::nullopt;
    }
    if (a.sparse.isSparse) {
        why = "dünn besetzte Daten werden nicht unterstützt";
        return std::nullopt;
    }
    // Must come before the size sums and before a reader allocates. An accessor without a view has
    // no bytes to measure its count against, so this is the only limit on its array.
    if (s.count > MAX_ELEMENTS) {
        why = "zu viele Elemente";
        return std::nullopt;
    }
    const std::size_t element = std::size_t(csize) * std::size_t(s.components);
    if (a.bufferView < 0) {
        s.stride = element;
        return s;  // all zeros, as glTF defines it
    }
    if (std::size_t(a.bufferView) >= m.bufferViews.size()) {
        why = "Verweis auf einen Datenbereich, den es nicht gibt";
        return std::nullopt;
    }
    const tinygltf::BufferView& v = m.bufferViews[std::size_t(a.bufferView)];
    if (v.buffer < 0 || std::size_t(v.buffer) >= m.buffers.size()) {
        why = "Verweis auf einen Puffer, den es nicht gibt";
        return std::nullopt;
    }
    const std::vector<unsigned char>& b = m.buffers[std::size_t(v.buffer)].data;
    // A byteStride of 0 means tightly packed: three floats then step by 12 bytes.
    s.stride = v.byteStride != 0 ? v.byteStride : element;
    // The upper limit keeps the sum below small: with at most 2^24 elements of at most 4096 bytes,
    // need cannot pass 2^36.
    if (s.stride < element || s.stride > 4096) {
        why = "ungültiger Elementabstand";
        return std::nullopt;
    }
    // Every sum below stays far from overflowing: sizes were bounded first.
    if (v.byteOffset > b.size() || v.byteLength > b.size() - v.byteOffset) {
        why = "Datenbereich reicht über das Ende des Puffers";
        return std::nullopt;
    }
    // With no elements, count - 1 would wrap around to a huge number.
    if (s.count > 0) {
        // The last element needs only its own size, not a whole stride: three vectors of three
        // floats at stride 16 need 2 * 16 + 12 = 44 bytes, not 48.
        const std::size_t need = (s.count - 1) * s.stride + element;
        // The offset is compared first so that the subtraction cannot wrap below zero.
        if (a.byteOffset > v.byteLength || need > v.byteLength - a.byteOffset) {
            why = "Daten reichen über das Ende ihres Bereichs";
            return std::nullopt;
        }
    }
    s.data = b.data() + v.byteOffset + a.byteOffset;
    return s;
}

}  // namespace

// Reads a float vector attribute of N components (fewer stored components are padded with
// `pad`, so a colour of three channels gets alpha 1).
template <int N>
bool read_vectors(const tinygltf::Model& m, int index, int min_components, float pad,
                  std::vector<glm::vec<N, float>>& out, std::string& why) {
    const auto s = accessor_span(m, index, why);
    if (!s) return false;
    // With N = 4 and min_components = 3, a colour of three or four channels passes and one of two
    // does not. A MAT4 has 16 components and fails for each N.
    if (s->components < min_components || s->components > N) {
        why = "Datenform passt nicht";
        return false;
    }
    // A float holds whole numbers exactly only up to 2^24, so 32-bit integers would lose digits
    // here.
    if (s->component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) {
        why = "Datenformat wird nicht unterstützt";
        return false;
    }
    const int csize = component_size(s->component_type);
    out.assign(s->count, glm::vec<N, float>(0.0f));
    for (std::size_t i = 0; i < s->count; ++i) {
        glm::vec<N, float>& e = out[i];
        for (int c = 0; c < N; ++c) {
            // Padding is decided before the test for missing data, so a three-channel colour
            // without a view still becomes (0, 0, 0, 1) with pad 1.
            if (c >= s->components) {
                e[c] = pad;
            } else if (s->data != nullptr) {
                // The stride separates elements, while the components of one element lie side by
                // side. For two unsigned shorts at stride 8, component 1 of element 3 starts at 3
                // * 8 + 2 = 26.
                const float f = read_component(s->data + i * s->stride + std::size_t(c * csize), s->component_type, s->normalized);
                // A NaN or infinity becomes 0 and the read goes on, whereas read_matrices gives up
                // on one.
                e[c] = std::isfinite(f) ? f : 0.0f;
            }
        }
    }
    return true;
}

// Widens each index to 32 bits. The values are not compared with any vertex count here, since this
// reader does not know one.
bool read_indices(const tinygltf::Model& m, int index, std::vector<std::uint32_t>& out, std::string& why) {
    const auto s = accessor_span(m, index, why);
    if (!s) return false;
    if (s->components != 1 || (s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                               s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                               s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
        why = "Indexformat wird nicht unterstützt";
        return false;
    }
    out.assign(s->count, 0);
    if (s->data == nullptr) return true;
    for (std::size_t i = 0; i < s->count; ++i) {
        const unsigned char* p = s->data + i * s->stride;
        switch (s->component_type) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[i] = p[0]; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t v;
                std::memcpy(&v, p, 2);
                out[i] = v;
                break;
            }
            // Only unsigned int is left here, because the check above let just three types
            // through. Another type allowed there needs its own case, or four bytes would be read
            // for it.
            default: std::memcpy(&out[i], p, 4); break;
        }
    }
    return true;
}

// The template's body is in this .cpp while the header only declares it, so other files can link
// only against the sizes instantiated here.
template bool read_vectors<1>(const tinygltf::Model&, int, int, float, std::vector<glm::vec<1, float>>&, std::string&);
template bool read_vectors<2>(const tinygltf::Model&, int, int, float, std::vector<glm::vec<2, float>>&, std::string&);
template bool read_vectors<3>(const tinygltf::Model&, int, int, float, std::vector<glm::vec<3, float>>&, std::string&);
template bool read_vectors<4>(const tinygltf::Model&, int, int, float, std::vector<glm::vec<4, float>>&, std::string&);

bool read_joints(const tinygltf::Model& m, int index, std::vector<glm::u16vec4>& out, std::string& why) {
    const auto s = accessor_span(m, index, why);
    if (!s) return false;
    // Joint numbers are whole numbers; a normalised byte would turn joint 5 into 5 / 255.
    if (s->components != 4 || s->normalized ||
        (s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && s->component_type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT)) {
        why = "Gelenkformat wird nicht unterstützt";
        return false;
    }
    const int csize = component_size(s->component_type);
    out.assign(s->count, glm::u16vec4(0));
    if (s->data == nullptr) return true;
    for (std::size_t i = 0; i < s->count; ++i) {
        for (int c = 0; c < 4; ++c) {
            // The detour through float loses nothing, as 65535 lies well below 2^24.
            out[i][c] = static_cast<std::uint16_t>(read_component(s->data + i * s->stride + std::size_t(c * csize), s->component_type, false));
        }
    }
    return true;
}

bool read_matrices(const tinygltf::Model& m, int index, std::vector<glm::mat4>& out, std::string& why) {
    const auto s = accessor_span(m, index, why);
    if (!s) return false;
    if (s->components != 16 || s->component_type != TINYGLTF_COMPONENT_TYPE_FLOAT) {
        why = "Matrixformat wird nicht unterstützt";
        return false;
    }
    // Unlike the zeros of the other readers, an accessor without a view leaves identity matrices
    // here.
    out.assign(s->count, glm::mat4(1.0f));
    if (s->data == nullptr) return true;
    for (std::size_t i = 0; i < s->count; ++i) {
        float f[16];
        std::memcpy(f, s->data + i * s->stride, sizeof f);
        for (float& v : f) {
            if (!std::isfinite(v)) {
                // Matrices before this one are already written to out, so out must not be used
                // after a false return.
                why = "Matrix mit ungültigen Zahlen";
                return false;
            }
        }
        // make_mat4 takes its sixteen floats column by column, the order in which they are stored,
        // so nothing is transposed.
        out[i] = glm::make_mat4(f);
    }
    return true;
}

Value to_value(const tinygltf::Value& v, int depth) {
    // Limits the recursion: level 32 is still converted, and whatever lies below it becomes an
    // empty Value.
    if (depth > 32) return Value();
    if (v.IsBool()) return Value(v.Get<bool>());
    // Integers are asked for before reals, so a 3 stays an int and a 3.5 becomes a double.
    if (v.IsInt()) return Value(v.Get<int>());
    if (v.IsReal()) return Value(v.Get<double>());
    if (v.IsString()) return Value(v.Get<std::string>());
    if (v.IsArray()) {
        Value::Array a;
        for (const tinygltf::Value& e : v.Get<tinygltf::Value::Array>()) a.push_back(to_value(e, depth + 1));
        return Value(std::move(a));
    }
    if (v.IsObject()) {
        Value::Object o;
        for (const auto& [k, e] : v.Get<tinygltf::Value::Object>()) o.emplace(k, to_value(e, depth + 1));
        return Value(std::move(o));
    }
    return Value();
}

// The pointer leads into v itself and is good only while v lives unchanged. A v that is no object
// gives null just like a missing key, so callers need not test for it first.
const tinygltf::Value* member(const tinygltf::Value& v, const char* key) {
    if (!v.IsObject()) return nullptr;
    const auto& o = v.Get<tinygltf::Value::Object>();
    const auto it = o.find(key);
    return it != o.end() ? &it->second : nullptr;
}

std::optional<double> number_member(const tinygltf::Value& v, const char* key) {
    const tinygltf::Value* m = member(v, key);
    // Integers and reals both count as numbers; a string such as "3" is treated as missing.
    if (m == nullptr || !m->IsNumber()) return std::nullopt;
    const double d = m->GetNumberAsDouble();
    return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

std::optional<bool> bool_member(const tinygltf::Value& v, const char* key) {
    const tinygltf::Value* m = member(v, key);
    // Strict as well: a 1 or the string "true" counts as missing, not as true.
    if (m == nullptr || !m->IsBool()) return std::nullopt;
    return m->Get<bool>();
}

float finite_or(double d, float fallback) { return std::isfinite(d) ? float(d) : fallback; }


}  // namespace fellnest::gltf_detail
