#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace fellnest {
namespace {

using Key = std::tuple<long, long, long>;

const float SIN60 = std::sqrt(3.0f) / 2.0f;

// Welds vertices that share a position (seams and poles repeat them) to the millimetre.
Key key_of(const glm::vec3& p) {
    return {std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f), std::lround(p.z * 1000.0f)};
}

glm::vec3 face_normal(const Geometry& g, std::size_t t) {
    const glm::vec3& a = g.positions[g.indices[t]];
    const glm::vec3& b = g.positions[g.indices[t + 1]];
    const glm::vec3& c = g.positions[g.indices[t + 2]];
    return glm::cross(b - a, c - a);
}

glm::vec3 face_centre(const Geometry& g, std::size_t t) {
    return (g.positions[g.indices[t]] + g.positions[g.indices[t + 1]] + g.positions[g.indices[t + 2]]) / 3.0f;
}

// Arrays fit, normals are unit length, no triangle has zero area, and every triangle winds
// counter-clockwise about the normals of its corners.
void expect_sound(const Geometry& g, const std::string& what) {
    ASSERT_EQ(geometry_problem(g), "") << what;
    ASSERT_EQ(g.normals.size(), g.positions.size()) << what;
    ASSERT_EQ(g.uvs.size(), g.positions.size()) << what;
    ASSERT_GT(g.triangle_count(), 0u) << what;
    for (const glm::vec3& n : g.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << what;
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const glm::vec3 fn = face_normal(g, t);
        ASSERT_GT(glm::length(fn), 1e-9f) << what << ": triangle " << t / 3 << " has no area";
        for (int k = 0; k < 3; ++k) {
            ASSERT_GT(glm::dot(fn, g.normals[g.indices[t + k]]), 0.0f)
                << what << ": triangle " << t / 3 << " winds against its normals";
        }
    }
    for (const glm::vec2& uv : g.uvs) {
        ASSERT_GE(uv.x, -1e-5f) << what;
        ASSERT_LE(uv.x, 1.0f + 1e-5f) << what;
        ASSERT_GE(uv.y, -1e-5f) << what;
        ASSERT_LE(uv.y, 1.0f + 1e-5f) << what;
    }
}

// A closed surface: every edge is used once in each direction, so no hole and no face turned
// the wrong way round.
void expect_closed(const Geometry& g, const std::string& what) {
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const Key a = key_of(g.positions[g.indices[t + k]]);
            const Key b = key_of(g.positions[g.indices[t + (k + 1) % 3]]);
            ++directed[{a, b}];
        }
    }
    for (const auto& [edge, count] : directed) {
        ASSERT_EQ(count, 1) << what << ": an edge is used twice in one direction";
        ASSERT_TRUE(directed.count({edge.second, edge.first})) << what << ": an open edge";
    }
}

// Faces of a convex shape around the origin look away from it.
void expect_outwards(const Geometry& g, const std::string& what) {
    for (std::size_t t = 0; t < g.indices.size(); t += 3)
        ASSERT_GT(glm::dot(face_normal(g, t), face_centre(g, t)), 0.0f) << what << ": triangle " << t / 3;
}

void expect_bounds(const Geometry& g, const glm::vec3& lo, const glm::vec3& hi, const std::string& what) {
    const Aabb box = bounds_of(g);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(box.min[i], lo[i], 1e-5f) << what << " min axis " << i;
        EXPECT_NEAR(box.max[i], hi[i], 1e-5f) << what << " max axis " << i;
    }
}

TEST(MeshBuilder, ClosedShapesAreSoundClosedAndFaceOutwards) {
    struct Case {
        std::string what;
        Geometry g;
        glm::vec3 lo, hi;
    };
    const Case cases[] = {
        {"box", make_box({1.0f, 2.0f, 0.5f}), {-0.5f, -1, -0.25f}, {0.5f, 1, 0.25f}},
        {"box of negative size", make_box({-1.0f, 2.0f, 0.5f}), {-0.5f, -1, -0.25f}, {0.5f, 1, 0.25f}},
        {"sphere", make_sphere(0.5f, 1.0f), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"flat sphere", make_sphere(0.5f, 0.3f, 12, 6), {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}},
        // Raised to three sides and two rings: a double pyramid.
        {"sphere with too few segments", make_sphere(1.0f, 2.0f, 1, 1), {-0.5f, -1, -SIN60}, {1, 1, SIN60}},
        {"cylinder", make_cylinder(0.3f, 0.3f, 1.0f, 16), {-0.3f, -0.5f, -0.3f}, {0.3f, 0.5f, 0.3f}},
        {"lampshade", make_cylinder(0.1f, 0.25f, 0.2f, 24), {-0.25f, -0.1f, -0.25f}, {0.25f, 0.1f, 0.25f}},
        {"cone", make_cone(0.5f, 1.0f, 8), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"capsule", make_capsule(0.25f, 1.5f, 16, 4), {-0.25f, -0.75f, -0.25f}, {0.25f, 0.75f, 0.25f}},
        {"capsule that is a sphere", make_capsule(0.5f, 0.2f, 8, 3), {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"rounded box", make_rounded_box({1.0f, 0.5f, 0.8f}, 0.1f, 3), {-0.5f, -0.25f, -0.4f}, {0.5f, 0.25f, 0.4f}},
        {"rounded box as round as it gets", make_rounded_box({0.4f, 0.4f, 1.0f}, 5.0f, 2), {-0.2f, -0.2f, -0.5f},
         {0.2f, 0.2f, 0.5f}},
        {"rounded box without rounding", make_rounded_box({1.0f, 1.0f, 1.0f}, 0.0f), {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        expect_sound(c.g, c.what);
        expect_closed(c.g, c.what);
        expect_outwards(c.g, c.what);
        expect_bounds(c.g, c.lo, c.hi, c.what);
    }
}

TEST(MeshBuilder, BoxFacesPointAlongTheirAxes) {
    const Geometry g = make_box({2.0f, 2.0f, 2.0f});
    ASSERT_EQ(g.vertex_count(), 24u);
    for (std::size_t i = 0; i < g.vertex_count(); ++i) {
        // Every corner of a face lies on the plane its normal points through.
        EXPECT_FLOAT_EQ(glm::dot(g.positions[i], g.normals[i]), 1.0f) << "vertex " << i;
    }
}

TEST(MeshBuilder, FlatShapesFaceTheirWay) {
    const Geometry plane = make_plane({2.0f, 1.0f}, {3, 1});
    expect_sound(plane, "plane");
    EXPECT_EQ(plane.triangle_count(), 4u * 2u * 2u);
    expect_bounds(plane, {-1, 0, -0.5f}, {1, 0, 0.5f}, "plane");
    for (const glm::vec3& n : plane.normals) EXPECT_EQ(n, glm::vec3(0, 1, 0));

    const Geometry quad = make_quad({1.0f, 0.5f});
    expect_sound(quad, "quad");
    expect_bounds(quad, {-0.5f, -0.25f, 0}, {0.5f, 0.25f, 0}, "quad");
    for (const glm::vec3& n : quad.normals) EXPECT_EQ(n, glm::vec3(0, 0, 1));
    // A picture on the quad stands upright: its top row at the top.
    for (std::size_t i = 0; i < quad.vertex_count(); ++i) {
        EXPECT_FLOAT_EQ(quad.uvs[i].y, quad.positions[i].y > 0 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(quad.uvs[i].x, quad.positions[i].x > 0 ? 1.0f : 0.0f);
    }
}

TEST(MeshBuilder, RoundShapesHaveTheNormalsOfTheirSurface) {
    // A squashed sphere's normal follows the gradient of the ellipsoid, not the direction from
    // the centre: the flat top must light like a flat top.
    const float r = 0.5f;
    const float a = 0.15f;
    const Geometry egg = make_sphere(r, 2.0f * a, 16, 8);
    for (std::size_t i = 0; i < egg.vertex_count(); ++i) {
        const glm::vec3& p = egg.positions[i];
        EXPECT_NEAR(p.x * p.x / (r * r) + p.y * p.y / (a * a) + p.z * p.z / (r * r), 1.0f, 1e-4f);
        const glm::vec3 want = glm::normalize(glm::vec3(p.x / (r * r), p.y / (a * a), p.z / (r * r)));
        EXPECT_GT(glm::dot(egg.normals[i], want), 0.9999f) << "vertex " << i;
    }

    // A capsule is every point at its radius from the middle segment, normal pointing away.
    const Geometry capsule = make_capsule(0.2f, 1.0f, 12, 4);
    for (std::size_t i = 0; i < capsule.vertex_count(); ++i) {
        const glm::vec3& p = capsule.positions[i];
        const glm::vec3 axis{0.0f, glm::clamp(p.y, -0.3f, 0.3f), 0.0f};
        EXPECT_NEAR(glm::length(p - axis), 0.2f, 1e-5f) << "vertex " << i;
        EXPECT_GT(glm::dot(capsule.normals[i], glm::normalize(p - axis)), 0.9999f) << "vertex " << i;
    }

    // A rounded box is every point at the radius from its inner box.
    const glm::vec3 inner{0.4f, 0.15f, 0.3f};
    const Geometry rounded = make_rounded_box({1.0f, 0.5f, 0.8f}, 0.1f, 3);
    for (std::size_t i = 0; i < rounded.vertex_count(); ++i) {
        const glm::vec3& p = rounded.positions[i];
        const glm::vec3 d = p - glm::clamp(p, -inner, inner);
        EXPECT_NEAR(glm::length(d), 0.1f, 1e-5f) << "vertex " << i;
        EXPECT_GT(glm::dot(rounded.normals[i], glm::normalize(d)), 0.9999f) << "vertex " << i;
    }

    // The side of a cone leans back: its normals stand square on the slant from rim to tip.
    const Geometry cone = make_cone(0.5f, 1.0f, 8);
    const glm::vec3 tip{0.0f, 0.5f, 0.0f};
    int side = 0;
    for (std::size_t i = 0; i < cone.vertex_count(); ++i) {
        const glm::vec3& n = cone.normals[i];
        if (std::abs(n.y) > 0.999f) continue;  // the base
        ++side;
        const glm::vec3 out = glm::normalize(glm::vec3(n.x, 0.0f, n.z));
        const glm::vec3 rim = 0.5f * out + glm::vec3(0.0f, -0.5f, 0.0f);
        EXPECT_NEAR(glm::dot(n, glm::normalize(tip - rim)), 0.0f, 1e-5f) << "vertex " << i;
        EXPECT_GT(glm::dot(n, out), 0.0f) << "vertex " << i;
    }
    EXPECT_GT(side, 0);
}

TEST(MeshBuilder, MergedPiecesKeepTheirShapeAndFaceOutwards) {
    Geometry g;
    append_geometry(g, make_box({1, 1, 1}), glm::translate(glm::mat4(1.0f), {-2, 0, 0}));
    // A mirroring transform would turn the faces inside out if the winding were kept.
    append_geometry(g, make_cone(0.5f, 1.0f, 6), glm::scale(glm::translate(glm::mat4(1.0f), {2, 0, 0}), {1, -1, 1}));
    expect_sound(g, "box and mirrored cone");
    expect_closed(g, "box and mirrored cone");
    expect_bounds(g, {-2.5f, -0.5f, -0.5f}, {2.5f, 0.5f, 0.5f}, "box and mirrored cone");
    for (std::size_t t = 0; t < g.indices.size(); t += 3) {
        const glm::vec3 c = face_centre(g, t);
        const glm::vec3 piece_centre{c.x < 0 ? -2.0f : 2.0f, 0.0f, 0.0f};
        ASSERT_GT(glm::dot(face_normal(g, t), c - piece_centre), 0.0f) << "triangle " << t / 3;
    }
    // The mirrored cone stands on its tip now.
    EXPECT_TRUE(std::any_of(g.positions.begin(), g.positions.end(),
                            [](const glm::vec3& p) { return glm::length(p - glm::vec3(2, -0.5f, 0)) < 1e-5f; }));

    // Stretching a sphere: normals follow the inverse transpose and stay square on the surface.
    Geometry stretched;
    append_geometry(stretched, make_sphere(1.0f, 2.0f, 12, 6), glm::scale(glm::mat4(1.0f), {2, 1, 1}));
    for (std::size_t i = 0; i < stretched.vertex_count(); ++i) {
        const glm::vec3& p = stretched.positions[i];
        const glm::vec3 want = glm::normalize(glm::vec3(p.x / 4.0f, p.y, p.z));
        EXPECT_GT(glm::dot(stretched.normals[i], want), 0.9999f) << "vertex " << i;
    }
}

TEST(MeshBuilder, MergingFillsInColoursSoArraysStayTogether) {
    Geometry g;
    append_geometry(g, make_box({1, 1, 1}));
    EXPECT_TRUE(g.colors.empty());
    const glm::vec4 red{0.8f, 0.1f, 0.1f, 1.0f};
    append_geometry(g, make_quad({1, 1}), glm::mat4(1.0f), red);
    append_geometry(g, make_quad({1, 1}));
    ASSERT_EQ(geometry_problem(g), "");
    ASSERT_EQ(g.colors.size(), 24u + 4u + 4u);
    EXPECT_EQ(g.colors[0], glm::vec4(1.0f));   // the box from before any colour came
    EXPECT_EQ(g.colors[24], red);              // the tinted quad
    EXPECT_EQ(g.colors[28], glm::vec4(1.0f));  // the plain quad after it
    EXPECT_EQ(*std::max_element(g.indices.begin(), g.indices.end()), 31u);

    // A surface merged into itself doubles, read from what it was.
    append_geometry(g, g, glm::translate(glm::mat4(1.0f), {0, 5, 0}));
    ASSERT_EQ(geometry_problem(g), "");
    EXPECT_EQ(g.vertex_count(), 64u);
    EXPECT_NEAR(bounds_of(g).max.y, 5.5f, 1e-5f);
}

}  // namespace
}  // namespace fellnest
