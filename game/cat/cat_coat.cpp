/*
 * Turns a cat's record into plain values for drawing it. The genes and breed first give a
 * phenotype, fur_coat flattens that into a FurCoat, and write_coat passes the result to the shader
 * parameters. eye_colors needs the finished coat besides the record, since the lids borrow its
 * pigment colours, so the coat has to be built first. body_shape depends on neither and multiplies
 * breed factors with the cat's own. No function here keeps state between calls.
 */
#include "game/cat/cat_coat.h"

#include <cctype>
#include <string>

#include "engine/render/shader_parameters.h"
#include "game/data/breed_catalog.h"
#include "game/data/cat_data.h"

namespace fellnest {

namespace {

ShaderColor shader_color(const Rgb& c) {
    return ShaderColor{glm::vec4(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1.0f)};
}

glm::vec3 vec(const Rgb& c) { return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b)}; }

void write_pair(ShaderParameters& out, std::string_view root, std::string_view tip, const ColorPair& pair) {
    out.set(root, shader_color(pair.root));
    out.set(tip, shader_color(pair.tip));
}

// Gives 0 to 15 for either letter case, and -1 for any other character, which parse_color_text
// takes as a sign to give up.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double factor(const NumberMap& body, std::string_view key) {
    const auto it = body.find(key);
    return it != body.end() ? it->second : 1.0;
}

}  // namespace

FurCoat fur_coat(const Phenotype& p, double pattern_seed) {
    FurCoat c;
    c.eu = p.eu;
    c.eu_ground = p.eu_ground;
    c.ph = p.ph;
    c.ph_ground = p.ph_ground;
    c.white = p.white_color;
    c.point_body = p.point_body;
    c.orange_mode = p.orange_mode;
    c.tabby = p.tabby;
    c.pattern = p.pattern;
    c.white_amount = static_cast<float>(p.white);
    c.colorpoint = p.point;
    c.ghost = static_cast<float>(p.ghost);
    // One seed is spread over three axes by different factors, so a seed of 10 gives (17, 9, 23).
    const float s = static_cast<float>(pattern_seed);
    c.pattern_seed = {s * 1.7f, s * 0.9f, s * 2.3f};
    c.fur_length = p.long_hair ? FurCoat::LONG_HAIR : FurCoat::SHORT_HAIR;
    return c;
}

FurCoat fur_coat(const CatData& cat) {
    return fur_coat(CatGenes::coat(cat.genes, cat.breed), cat.appearance.pattern_seed);
}

void write_coat(const FurCoat& c, ShaderParameters& out) {
    write_pair(out, "eu_root", "eu_tip", c.eu);
    write_pair(out, "eu_ground_root", "eu_ground_tip", c.eu_ground);
    write_pair(out, "ph_root", "ph_tip", c.ph);
    write_pair(out, "ph_ground_root", "ph_ground_tip", c.ph_ground);
    write_pair(out, "white_root", "white_tip", c.white);
    write_pair(out, "point_body_root", "point_body_tip", c.point_body);
    out.set("orange_mode", c.orange_mode);
    out.set("tabby", c.tabby);
    out.set("pattern", c.pattern);
    out.set("white_amount", c.white_amount);
    out.set("colorpoint", c.colorpoint);
    out.set("ghost", c.ghost);
    out.set("pattern_seed", c.pattern_seed);
    out.set("fur_length", c.fur_length);
}

glm::vec3 parse_color_text(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const std::size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return GOLDENROD;
    int digits[8] = {};
    // Alpha digits are checked too although they are dropped later, so "f80z" is goldenrod and not
    // orange. A second '#' fails here as well.
    for (std::size_t i = 0; i < n; ++i) {
        digits[i] = hex_digit(text[i]);
        if (digits[i] < 0) return GOLDENROD;
    }
    glm::vec3 c;
    // Multiplying by 17 equals repeating the digit, as d * 16 + d: "f80" gives 255, 136, 0. In the
    // long form "DA" gives 13 * 16 + 10 = 218.
    for (int k = 0; k < 3; ++k) {
        // Short forms repeat each digit: "f80" is "ff8800".
        const int v = n <= 4 ? digits[k] * 17 : digits[2 * k] * 16 + digits[2 * k + 1];
        c[k] = static_cast<float>(v) / 255.0f;
    }
    return c;
}

EyeColors eye_colors(const CatData& cat, const FurCoat& coat) {
    EyeColors e;
    e.iris = parse_color_text(cat.appearance.eye_color);
    // Only an all-orange cat takes the orange lids; a tortoiseshell (mode 2) goes on to the tabby
    // or plain black case.
    if (coat.orange_mode == 1) {
        e.lid = vec(coat.ph.root);
    } else if (coat.tabby) {
        e.lid = vec(coat.eu.root) + (vec(coat.eu_ground.root) - vec(coat.eu.root)) * 0.3f;
    } else {
        e.lid = vec(coat.eu.root);
    }
    return e;
}

BodyShape body_shape(const CatData& cat) {
    const BodyFactors breed = BreedCatalog::body(cat.breed);
    const NumberMap& own = cat.appearance.body;
    BodyShape s;
    // Head and ears leave the overall size out, so a change of size belongs in scale alone.
    s.scale = breed.size * factor(own, "size") * cat.appearance.size;
    s.head = breed.head * factor(own, "head");
    s.ears = breed.ears * factor(own, "ears");
    return s;
}

}  // namespace fellnest
