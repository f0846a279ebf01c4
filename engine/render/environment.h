// The scene's surroundings: what fills the background, the light that comes from everywhere,
// ambient occlusion and how the lit picture is mapped to the screen. A WorldEnvironment node
// carries it; the day cycle changes it in place.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/node.h"

namespace fellnest {

enum class ToneMapping {
    Linear,  // colours clipped at white
    Filmic,  // highlights roll off softly, as film does: lamps and sun patches keep their shape
};

struct Environment {
    glm::vec3 background_color{0.3f, 0.3f, 0.3f};  // sRGB, where nothing was drawn
    glm::vec3 ambient_color{1.0f, 1.0f, 1.0f};     // sRGB
    float ambient_energy = 0.3f;                   // multiplies ambient_color
    // Screen-space ambient occlusion: darkens corners and contact areas. Costly, so the quality
    // settings switch it off.
    bool ssao_enabled = false;
    float ssao_radius = 0.5f;     // metres around a point that can occlude it
    float ssao_intensity = 1.0f;  // 0 no darkening .. 1 full
    ToneMapping tone_mapping = ToneMapping::Filmic;
    float exposure = 1.0f;  // multiplies the light before tone mapping
};

class WorldEnvironment : public Node {
public:
    explicit WorldEnvironment(std::string_view name = "WorldEnvironment") : Node(name) {}

    Environment environment;
};

}  // namespace fellnest
