/*
 * Clones a shader material by copy-constructing it into a new shared_ptr.
 */
#include "engine/render/shader_material.h"

namespace fellnest {

std::shared_ptr<Material> ShaderMaterial::duplicate() const { return std::make_shared<ShaderMaterial>(*this); }

}  // namespace fellnest
