#include "engine/render/material.h"

namespace fellnest {

std::shared_ptr<Material> StandardMaterial::duplicate() const {
    return std::make_shared<StandardMaterial>(*this);
}

}  // namespace fellnest
