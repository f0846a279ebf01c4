// sRGB encoding of colour channels, for the glTF reader and writer: glTF keeps linear factors
// and vertex colours, the engine keeps sRGB-encoded ones. Alpha is never encoded.
#pragma once

#include <cmath>

namespace fellnest::gltf_detail {

inline float linear_to_srgb(float c) {
    if (!(c > 0.0f)) return 0.0f;
    if (c >= 1.0f) return c;  // HDR emission stays as it is beyond white
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

inline float srgb_to_linear(float c) {
    if (!(c > 0.0f)) return 0.0f;
    if (c >= 1.0f) return c;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Keys of the extras objects through which fields without a glTF place travel.
inline constexpr const char* EXTRA_RIM = "rim";
inline constexpr const char* EXTRA_RIM_TINT = "rim_tint";
inline constexpr const char* EXTRA_VERTEX_COLOR = "vertex_color_as_albedo";
inline constexpr const char* EXTRA_MARKS = "marks";
inline constexpr const char* EXTRA_VISIBLE = "visible";
inline constexpr const char* EXTRA_CAST_SHADOW = "cast_shadow";  // "off", "on", "shadows_only"
// On a node: it stands for a Skeleton3D, whose bones are its child nodes.
inline constexpr const char* EXTRA_SKELETON = "skeleton";
// On a node: a BoneAttachment3D, {"bone": name, "offset": 16 numbers, column by column}.
inline constexpr const char* EXTRA_ATTACHMENT = "bone_attachment";
inline constexpr const char* KHR_UNLIT = "KHR_materials_unlit";
inline constexpr const char* KHR_EMISSIVE_STRENGTH = "KHR_materials_emissive_strength";

}  // namespace fellnest::gltf_detail
