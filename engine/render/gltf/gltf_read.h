// Inside the glTF reader: accessors read into plain arrays and extras read leniently. Every
// index, offset, stride and count is checked against the file's own buffers first, because a
// damaged file can carry any numbers and tinygltf does not check all of them. On failure a
// reader returns false with a German reason in `why`.
//
// tinygltf's types are only named here, so its header stays in the .cpp files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/ext/vector_uint4_sized.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "base/value.h"

namespace tinygltf {
class Model;
class Value;
}  // namespace tinygltf

namespace fellnest::gltf_detail {

// Far above any model of the game, low enough that a damaged count cannot ask for gigabytes.
inline constexpr std::size_t MAX_ELEMENTS = std::size_t(1) << 24;
// Nesting deeper than this is a damaged file (or one made to exhaust the stack).
inline constexpr int MAX_DEPTH = 256;

// A float vector of N components per element (N = 1..4); fewer stored components are padded
// with `pad`, so a colour of three channels gets alpha 1. Normalised integers read as 0..1.
template <int N>
bool read_vectors(const tinygltf::Model& m, int index, int min_components, float pad,
                  std::vector<glm::vec<N, float>>& out, std::string& why);
bool read_indices(const tinygltf::Model& m, int index, std::vector<std::uint32_t>& out, std::string& why);
// JOINTS_n: four unsigned bytes or shorts per vertex.
bool read_joints(const tinygltf::Model& m, int index, std::vector<glm::u16vec4>& out, std::string& why);
// 4x4 float matrices, column by column as glTF stores them.
bool read_matrices(const tinygltf::Model& m, int index, std::vector<glm::mat4>& out, std::string& why);

Value to_value(const tinygltf::Value& v, int depth = 0);
const tinygltf::Value* member(const tinygltf::Value& v, const char* key);
std::optional<double> number_member(const tinygltf::Value& v, const char* key);
std::optional<bool> bool_member(const tinygltf::Value& v, const char* key);
float finite_or(double d, float fallback);

}  // namespace fellnest::gltf_detail
