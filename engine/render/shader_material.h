// A material drawn by a shader file of its own (fur shells, eyes, rain on the window glass), with
// the named values that shader reads. Parameters of one mesh instance (fur motion, the press of
// the hand) live on the MeshInstance instead and reach every pass of it; where both carry a name,
// the instance's value wins.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/material.h"
#include "engine/render/shader_parameters.h"

namespace fellnest {

// Named apart from the GL device's CullMode, which the renderer includes next to this.
enum class FaceCull {
    Back,   // back faces are not drawn
    Front,  // front faces are not drawn (an outline hull drawn inside out)
    None,   // both sides
};

class ShaderMaterial final : public Material {
public:
    ShaderMaterial() = default;
    explicit ShaderMaterial(std::string shader_path, std::string material_name = {})
        : shader(std::move(shader_path)) {
        name = std::move(material_name);
    }

    // Copies the parameters; the copy shares the next pass (see Material::duplicate).
    std::shared_ptr<Material> duplicate() const override;

    // The shader file as a path in the resource tree, under shaders/ ("shaders/fur_shell.glsl").
    std::string shader;
    // Names defined before the file is compiled ("FUR_BASE_LAYER"), space-separated: one file
    // serves materials that differ only in a switch the compiler folds away.
    std::string defines;
    ShaderParameters parameters;
    // Blended over what is behind (drawn after the opaque surfaces, by render priority), or
    // opaque; the shader decides where it discards.
    bool transparent = false;
    FaceCull cull = FaceCull::Back;
    bool depth_write = true;  // off for passes that must not hide what is drawn after them
};

}  // namespace fellnest
