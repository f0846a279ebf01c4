/*
 * Builds the layout's named materials and answers lookups by name. Each described entry starts as
 * a default StandardMaterial whose current values serve as the fallbacks while its keys are read.
 * A lookup of a name the table lacks adds a plain material to the same table, so the table should
 * be filled before meshes ask for materials.
 */
#include "engine/layout/layout_materials.h"

#include <array>

namespace fellnest::layout_detail {
namespace {

constexpr std::array<std::string_view, 15> MATERIAL_KEYS = {
    "albedo", "alpha", "texture", "vertex_colors", "roughness", "emission", "emission_energy", "unshaded",
    "transparency", "alpha_cut", "double_sided", "rim", "rim_tint", "render_priority", "comment"};

void read_material(StandardMaterial& m, const Fields& f) {
    glm::vec4 c;
    if (f.color("albedo", c)) m.albedo = c;
    // Must follow the "albedo" line: the fallback is the alpha that colour has just set, so a
    // separate "alpha" key overrides it.
    m.albedo.a = f.real("alpha", m.albedo.a, 0.0f, 1.0f);
    m.albedo_texture = f.text("texture");
    m.vertex_color_as_albedo = f.flag("vertex_colors", m.vertex_color_as_albedo);
    m.roughness = f.real("roughness", m.roughness, 0.0f, 1.0f);
    if (f.color("emission", c)) m.emission = glm::vec3(c);
    m.emission_energy = f.real("emission_energy", m.emission_energy, 0.0f, 1000.0f);
    m.unshaded = f.flag("unshaded", m.unshaded);
    // The result is the position in the list, so "cut" gives 2 and AlphaCut, while the fallback 0
    // means None.
    const int t = f.choice("transparency", {"none", "blend", "cut"}, 0);
    m.transparency = t == 1 ? Transparency::AlphaBlend : t == 2 ? Transparency::AlphaCut : Transparency::None;
    m.alpha_cut = f.real("alpha_cut", m.alpha_cut, 0.0f, 1.0f);
    m.double_sided = f.flag("double_sided", m.double_sided);
    m.rim = f.real("rim", m.rim, 0.0f, 1.0f);
    m.rim_tint = f.real("rim_tint", m.rim_tint, 0.0f, 1.0f);
    m.render_priority = f.integer("render_priority", m.render_priority, -1000, 1000);
}

}  // namespace

void read_materials(const Value* table, Report& report, MaterialMap& out) {
    if (table == nullptr) return;
    if (!table->is_object()) {
        report.error("", "\"materials\" ist kein Objekt; keine Materialien gelesen");
        return;
    }
    for (const auto& [name, def] : table->as_object()) {
        const std::string where = "Material \"" + name + "\"";
        auto m = std::make_shared<StandardMaterial>(name);
        if (def.is_object()) {
            report.check_keys(def.as_object(), {MATERIAL_KEYS}, where);
            read_material(*m, Fields(report, where, def.as_object()));
        } else {
            // The material is still stored below, so pieces that name it find an entry.
            report.error(where, "Beschreibung ist kein Objekt; ein schlichtes Material");
        }
        // Replaces an entry already in `out`; whoever holds the old pointer keeps the old
        // material.
        out.insert_or_assign(name, std::move(m));
    }
}

std::shared_ptr<StandardMaterial> material_named(MaterialMap& table, std::string_view name, Report& report,
                                                 std::string_view where) {
    // The map's std::less<> lets it search by string_view without building a string first.
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    report.error(where, "Material \"" + std::string(name) + "\" ist nicht beschrieben; ein schlichtes an seiner Stelle");
    auto m = std::make_shared<StandardMaterial>(std::string(name));
    table.emplace(std::string(name), m);
    return m;
}

}  // namespace fellnest::layout_detail
