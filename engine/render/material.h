// How a surface looks: the data of a material, read by the renderer when it draws.
//
// Materials are shared through std::shared_ptr: every surface that uses the model's "SofaFabric"
// points at the same object, so changing it changes them all. A piece that must look different
// on its own takes a private copy with `duplicate()` and shows it as an override on its mesh
// instance. Materials are found by `name`, which copies keep.
//
// Colours are RGBA floats 0..1 as they are written in data tables and pictures (sRGB-encoded,
// "c7453f" is 0.78, 0.27, 0.25); the renderer converts them to linear light where it lights.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace fellnest {

class Material {
public:
    virtual ~Material() = default;
    // A private copy: changing it leaves this material, and everyone sharing it, untouched. The
    // copy shares the original's next pass rather than copying the chain.
    virtual std::shared_ptr<Material> duplicate() const = 0;

    std::string name;
    // Order among transparent surfaces that overlap: a higher priority is drawn later, over
    // lower ones. Opaque surfaces are sorted by depth alone.
    int render_priority = 0;

    // Passes: after drawing a surface with this material, the renderer draws the same surface
    // again with the next pass, and so on down the chain (fur shells over a fur base). Chains
    // are relinked at run time, so a cat far away draws fewer shells.
    const std::shared_ptr<Material>& next_pass() const { return _next_pass; }
    // Refuses (false, nothing changed) a pass whose chain leads back to this material: the
    // renderer would draw it forever and the materials would keep each other alive.
    bool set_next_pass(std::shared_ptr<Material> next);
    // This material and the passes after it.
    std::size_t pass_count() const;

protected:
    Material() = default;
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

private:
    std::shared_ptr<Material> _next_pass;
};

enum class Transparency {
    None,        // opaque; alpha is ignored
    AlphaBlend,  // blended over what is behind, drawn after the opaque surfaces
    AlphaCut,    // opaque where alpha >= alpha_cut, nothing elsewhere (leaves, fur tips)
};

// The lit material of most of the apartment.
class StandardMaterial final : public Material {
public:
    StandardMaterial() = default;
    explicit StandardMaterial(std::string material_name) { name = std::move(material_name); }

    std::shared_ptr<Material> duplicate() const override;

    glm::vec4 albedo{1.0f, 1.0f, 1.0f, 1.0f};
    // A path in the resource tree ("assets/props/rug.png"); empty for none. The renderer turns it
    // into a texture and multiplies it with `albedo`.
    std::string albedo_texture;
    // Vertex colours multiply the albedo: merged procedural pieces carry their colours this way.
    bool vertex_color_as_albedo = false;
    float roughness = 1.0f;  // 0 mirror-like .. 1 fully matte
    glm::vec3 emission{0.0f, 0.0f, 0.0f};
    float emission_energy = 1.0f;  // multiplies `emission`; lamp shades glow brighter at night
    bool unshaded = false;  // shows the albedo as it is, untouched by lights
    Transparency transparency = Transparency::None;
    float alpha_cut = 0.5f;  // threshold for Transparency::AlphaCut
    bool double_sided = false;  // back faces are drawn too (otherwise culled)
    float rim = 0.0f;  // 0..1 strength of the light rim on silhouettes (soft fabric, fur)
    float rim_tint = 0.5f;  // 0 white rim .. 1 rim in the albedo colour
};

}  // namespace fellnest
