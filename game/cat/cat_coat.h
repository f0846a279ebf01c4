// What the fur and eye shaders are told about one cat: its coat as shader values (colours of
// root and tip for every pigment, pattern, white, points, ghost markings, hair length), its
// eye and lid colours, and its body proportions. Plain functions of the record, so tests check
// them without a model or a GL context.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "game/data/cat_genes.h"

namespace fellnest {

class ShaderParameters;
struct CatData;

struct FurCoat {
    ColorPair eu, eu_ground, ph, ph_ground, white, point_body;
    int orange_mode = 0;  // 0 none, 1 all orange, 2 tortoiseshell
    bool tabby = false;
    int pattern = 0;  // 0 mackerel, 1 classic, 2 spotted, 3 ticked
    float white_amount = 0.0f;  // 0, 0.42 or 0.78
    bool colorpoint = false;
    float ghost = 0.0f;
    glm::vec3 pattern_seed{0.0f};  // (seed x 1.7, seed x 0.9, seed x 2.3)
    float fur_length = SHORT_HAIR;  // metres

    static constexpr float SHORT_HAIR = 0.012f;
    static constexpr float LONG_HAIR = 0.028f;
};

// The coat of a phenotype, with the cat's appearance seed placing its markings.
FurCoat fur_coat(const Phenotype& phenotype, double pattern_seed);
// The coat of a record: its genes and breed mix, its appearance's seed.
FurCoat fur_coat(const CatData& cat);

// Sets every coat value by the names the fur shaders read: eu_root, eu_tip, eu_ground_root,
// eu_ground_tip, ph_root, ph_tip, ph_ground_root, ph_ground_tip, white_root, white_tip,
// point_body_root, point_body_tip (colours), orange_mode, tabby, pattern, white_amount,
// colorpoint, ghost, pattern_seed, fur_length.
void write_coat(const FurCoat& coat, ShaderParameters& out);

// ---- Eyes -------------------------------------------------------------------------------------

// Goldenrod, #DAA520: the iris of a colour text that is no colour.
inline constexpr glm::vec3 GOLDENROD{218.0f / 255.0f, 165.0f / 255.0f, 32.0f / 255.0f};

// A colour text in hexadecimal form: RRGGBB, RGB, or either with alpha (RRGGBBAA, RGBA), each
// with or without a leading '#'. Anything else is goldenrod.
glm::vec3 parse_color_text(std::string_view text);

struct EyeColors {
    glm::vec3 iris{GOLDENROD};
    glm::vec3 lid{0.0f};
};

// The iris from the appearance's eye colour; the lids in the coat's colour around the eyes:
// the root of the black pigment, of the orange one for an orange cat, and for a tabby the
// black pigment's root mixed 30 % towards its ground colour.
EyeColors eye_colors(const CatData& cat, const FurCoat& coat);

// ---- Body proportions -------------------------------------------------------------------------

struct BodyShape {
    double scale = 1.0;  // of the whole cat: the breeds' size times the appearance's
    double head = 1.0;   // of the head bone
    double ears = 1.0;   // of both ear bones
};

// The breed mix's blended factors times the appearance's own body factors, key by key (a
// missing key counts 1.0); an empty mix counts as house cat.
BodyShape body_shape(const CatData& cat);

}  // namespace fellnest
