// What every prop maker works with: the flat's named looks (one table, so the woods, fabrics
// and ceramics of all props agree), a builder that gathers shaped pieces into one mesh with a
// surface per look, and short transform helpers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/props/shapes.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_instance.h"
#include "engine/scene/node.h"

namespace fellnest::props {

// The looks of one prop, made on first use from the table of looks and shared by every piece of
// the prop that names them (so recolouring a slot recolours all of it). A name that is not in
// the table is a mistake in a prop maker: it throws std::invalid_argument.
class Looks {
public:
    std::shared_ptr<StandardMaterial> get(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<StandardMaterial>, std::less<>> _made;
};

// True when the table of looks knows `name`.
bool is_known_look(std::string_view name);

// Gathers pieces, each carried by a transform and optionally tinted, into one mesh with one
// surface per look, in the order the looks were first used.
class MeshParts {
public:
    explicit MeshParts(Looks& looks) : _looks(&looks) {}

    MeshParts& add(std::string_view look, const Geometry& piece, const glm::mat4& transform = glm::mat4(1.0f),
                   std::optional<glm::vec4> tint = std::nullopt);
    bool empty() const { return _parts.empty(); }

    std::shared_ptr<Mesh> mesh() const;
    // A mesh instance of the gathered pieces, added as a child of `parent`.
    MeshInstance& attach(Node& parent, std::string_view name) const;

private:
    Looks* _looks;
    std::vector<std::pair<std::string, Geometry>> _parts;
};

// ---- Transforms ---------------------------------------------------------------------------------

glm::mat4 at(float x, float y, float z);
glm::mat4 at(const glm::vec3& p);
glm::mat4 turn_x(float radians);
glm::mat4 turn_y(float radians);
glm::mat4 turn_z(float radians);
glm::mat4 scaled(const glm::vec3& s);

// ---- Common pieces ------------------------------------------------------------------------------

// A box with rounded edges filling the corners `lo` to `hi`.
Geometry box_between(const glm::vec3& lo, const glm::vec3& hi, float radius, int segments = 3);
// A round leg or post from `bottom` to `top` at (x, z), narrowing from `r_bottom` to `r_top`.
Geometry post(float x, float z, float bottom, float top, float r_bottom, float r_top, int sides = 16);
// A turned-wood leg that tapers and ends in a small rounded foot.
Geometry tapered_leg(float x, float z, float height, float r_top, float r_bottom);

// A colour from 0..255 channels, for tints.
glm::vec4 rgb(int r, int g, int b);

// A round outline of `radius` for the lathe, slab and bolster shapes.
RoundRect disc(float radius, int corner_segments = 10);

// Turns the normals (and faces) of a closed surface round when most of them point towards
// `centre`: a parametric surface's normals follow the direction of its grid, which is easy to
// get backwards.
void point_away_from(Geometry& g, const glm::vec3& centre);

// A closed surface over (u around, v from bottom to top) whose normals point away from `centre`.
Geometry closed_surface(int nu, int nv, const SurfaceFn& fn, const glm::vec3& centre,
                        const ColorFn& color = nullptr);

}  // namespace fellnest::props
