/*
 * Links materials into chains of passes, walking a candidate chain before set_next_pass accepts
 * it.
 */
#include "engine/render/material.h"

namespace fellnest {

bool Material::set_next_pass(std::shared_ptr<Material> next) {
    // A null `next` skips the walk, so cutting the chain here succeeds.
    for (const Material* m = next.get(); m != nullptr; m = m->_next_pass.get()) {
        if (m == this) return false;
    }
    _next_pass = std::move(next);
    return true;
}

std::size_t Material::pass_count() const {
    std::size_t n = 0;
    for (const Material* m = this; m != nullptr; m = m->_next_pass.get()) ++n;
    return n;
}

std::shared_ptr<Material> StandardMaterial::duplicate() const {
    return std::make_shared<StandardMaterial>(*this);
}

}  // namespace fellnest
