/*
 * Checks how a Mesh takes in, replaces and drops surfaces, and that a duplicated Material stands
 * apart from its source. A small valid triangle is spoiled in one way per case and offered to both
 * the adding and the replacing call, which must refuse it and leave the mesh as it was. Version
 * numbers read before and after a change show whether the mesh counted it and which surface it
 * touched.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/mesh_builder.h"

namespace fellnest {
namespace {

// Positions and indices alone already pass geometry_problem, so whatever a case adds or damages is
// the sole cause of its refusal.
Geometry triangle() {
    Geometry g;
    g.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    g.indices = {0, 1, 2};
    return g;
}

TEST(Mesh, GeometryThatDoesNotFitTogetherIsRefused) {
    struct Case {
        const char* what;
        void (*spoil)(Geometry&);
    };
    const Case cases[] = {
        {"index past the last vertex", [](Geometry& g) { g.indices[2] = 3; }},
        {"an unfinished triangle", [](Geometry& g) { g.indices.push_back(0); }},
        {"too few normals", [](Geometry& g) { g.normals = {{0, 0, 1}, {0, 0, 1}}; }},
        {"too many UVs", [](Geometry& g) { g.uvs.assign(4, glm::vec2(0.0f)); }},
        {"colours for another mesh", [](Geometry& g) { g.colors.assign(1, glm::vec4(1.0f)); }},
        {"joints without weights", [](Geometry& g) { g.joints.assign(3, glm::u16vec4(0)); }},
    };
    for (const Case& c : cases) {
        Geometry g = triangle();
        ASSERT_EQ(geometry_problem(g), "");
        c.spoil(g);
        EXPECT_NE(geometry_problem(g), "") << c.what;

        Mesh mesh;
        ASSERT_TRUE(mesh.add_surface(triangle(), nullptr));
        // Read after the valid surface went in, so an equal version at the end shows that neither
        // refused call counted as a change.
        const auto version = mesh.version();
        EXPECT_FALSE(mesh.add_surface(g, nullptr)) << c.what;
        EXPECT_FALSE(mesh.set_surface_geometry(0, g)) << c.what;
        EXPECT_EQ(mesh.surface_count(), 1u) << c.what;
        EXPECT_EQ(mesh.surface(0).geometry.indices, triangle().indices) << c.what;
        EXPECT_EQ(mesh.version(), version) << c.what;
    }
}

TEST(Mesh, RebuiltSurfacesAreCountedAndBoxesFollow) {
    auto wood = std::make_shared<StandardMaterial>("TableWood");
    auto cloth = std::make_shared<StandardMaterial>("Tablecloth");
    Mesh mesh(make_box({2, 1, 2}), wood);
    ASSERT_TRUE(mesh.add_surface(make_plane({1, 1}), cloth));
    EXPECT_EQ(mesh.find_surface_by_material("Tablecloth"), 1);
    // The trailing space makes this another name: the lookup wants an exact match and gives -1
    // when there is none.
    EXPECT_EQ(mesh.find_surface_by_material("Tablecloth "), -1);
    EXPECT_EQ(mesh.aabb(), Aabb::from_corners({-1, -0.5f, -1}, {1, 0.5f, 1}));

    const auto cloth_version = mesh.surface(1).version;
    const auto before = mesh.version();
    ASSERT_TRUE(mesh.set_surface_geometry(0, make_box({0.5f, 0.5f, 0.5f})));
    EXPECT_GT(mesh.version(), before);
    EXPECT_EQ(mesh.surface(0).version, mesh.version());
    EXPECT_EQ(mesh.surface(1).version, cloth_version);  // the untouched surface needs no upload
    EXPECT_EQ(mesh.surface_material(0), wood);
    // The box shrinks with its largest surface.
    EXPECT_EQ(mesh.aabb(), Aabb::from_corners({-0.5f, -0.25f, -0.5f}, {0.5f, 0.25f, 0.5f}));

    // With two surfaces the valid indices are 0 and 1, so 2 is refused although the triangle
    // itself is sound.
    EXPECT_FALSE(mesh.set_surface_geometry(2, triangle()));
    mesh.clear();
    EXPECT_EQ(mesh.surface_count(), 0u);
    EXPECT_TRUE(mesh.aabb().empty());
    // The rebuild alone already lifted the version above before; the extra 1 asks for a further
    // rise once the mesh is cleared.
    EXPECT_GT(mesh.version(), before + 1);
}

TEST(Material, DuplicateIsAPrivateCopyThatKeepsTheName) {
    auto shared = std::make_shared<StandardMaterial>("SofaFabric");
    shared->albedo = {0.5f, 0.4f, 0.3f, 1.0f};
    shared->rim = 0.3f;
    std::shared_ptr<Material> copy = shared->duplicate();
    // The copy arrives as a pointer to the base type, and the cast shows that it kept its derived
    // type.
    auto* standard = dynamic_cast<StandardMaterial*>(copy.get());
    ASSERT_NE(standard, nullptr);
    EXPECT_NE(copy.get(), shared.get());
    EXPECT_EQ(standard->name, "SofaFabric");
    EXPECT_FLOAT_EQ(standard->rim, 0.3f);
    standard->albedo = {1, 0, 0, 1};
    EXPECT_EQ(shared->albedo, glm::vec4(0.5f, 0.4f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace fellnest
