/*
 * These tests write a scene tree to GLB bytes, read it back and compare the two, then feed the
 * reader damaged input. Room builds the reference tree, and the expect_same helpers walk it beside
 * the loaded one, from nodes down to surfaces and materials. The damage tests either cut and
 * overwrite saved bytes or assemble a tiny one-triangle container from JSON text and a binary
 * chunk. Those text pieces depend on each other: offsets, counts and byte lengths in the JSON must
 * match triangle_bin, and the damage cases search for exact substrings in it.
 */
#include "engine/render/gltf/gltf.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/ext/quaternion_geometric.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/shader_material.h"

namespace fellnest {
namespace {

// The writer fills a byte vector while the reader is given a string. Copying by range keeps zero
// bytes, which a conversion through a C string would end at.
std::string as_text(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Puts one warning on each line, both for failure messages and for searching all warnings for a
// word at once.
std::string warnings_of(const GlbModel& m) {
    std::string all;
    for (const std::string& w : m.warnings) all += w + "\n";
    return all;
}

// ---- Round trip ------------------------------------------------------------------------------

// Home                      moved, turned; carries a mark
//   Sofa                    frame + cushion surfaces, scaled
//     Pillow                a tinted sphere (vertex colours) that does not use them as albedo
//   Storage                 hidden
//     Spare                 the sofa's mesh again: stays one shared mesh
//   RedSofa                 the sofa's mesh with a red cushion override: a mesh of its own
//   Lamp                    plain node
//   StandIn                 draws only its shadow
struct Room {
    std::unique_ptr<Node> home = std::make_unique<Node>("Home");
    std::shared_ptr<StandardMaterial> fabric = std::make_shared<StandardMaterial>("SofaFabric");
    std::shared_ptr<StandardMaterial> cushion = std::make_shared<StandardMaterial>("Cushion");
    std::shared_ptr<StandardMaterial> pillow_mat = std::make_shared<StandardMaterial>("Pillow");
    std::shared_ptr<Mesh> sofa_mesh = std::make_shared<Mesh>();

    // The checks in here are EXPECT ones because the ASSERT macros return from the function, which
    // a constructor does not allow.
    Room() {
        fabric->albedo = {0.78f, 0.27f, 0.25f, 1.0f};
        fabric->roughness = 0.8f;
        fabric->rim = 0.4f;
        fabric->rim_tint = 0.7f;
        cushion->albedo = {0.9f, 0.85f, 0.6f, 0.5f};
        cushion->transparency = Transparency::AlphaBlend;
        cushion->double_sided = true;
        cushion->emission = {0.2f, 0.1f, 0.0f};
        // Energy is kept apart from the colour on purpose of comparison: 0.2 * 2.5 = 0.5, so a
        // reader that gave back the product 0.5 with energy 1 would look alike but fail
        // expect_same_material.
        cushion->emission_energy = 2.5f;
        pillow_mat->unshaded = true;
        pillow_mat->transparency = Transparency::AlphaCut;
        pillow_mat->alpha_cut = 0.3f;
        pillow_mat->vertex_color_as_albedo = false;

        // The order fixes the surface numbers: 0 is the frame, 1 the cushion. The override on
        // RedSofa and the checks on surface_material(0) and on index 1 rely on it.
        EXPECT_TRUE(sofa_mesh->add_surface(make_box({2.0f, 0.8f, 0.9f}), fabric));
        EXPECT_TRUE(sofa_mesh->add_surface(make_rounded_box({1.8f, 0.2f, 0.8f}, 0.05f, 2), cushion));

        home->set_position({1.0f, 0.0f, -2.0f});
        home->set_rotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
        home->add_mark("room", Value("living"));
        auto& sofa = home->add<MeshInstance>("Sofa", sofa_mesh);
        sofa.set_position({0.0f, 0.4f, 0.0f});
        sofa.set_scale({1.0f, 1.2f, 1.0f});
        sofa.add_mark("interact");
        // Marks are compared with EXPECT_EQ, without the tolerance that positions get, so this
        // mixed array checks nested values as well as plain ones.
        sofa.add_mark("seat", Value(Value::Array{Value(0.1), Value(0.45), Value(2)}));

        Geometry tinted;
        append_geometry(tinted, make_sphere(0.2f, 0.15f, 12, 6), glm::mat4(1.0f), glm::vec4(0.4f, 0.7f, 0.2f, 1.0f));
        auto& pillow = sofa.add<MeshInstance>("Pillow", std::make_shared<Mesh>(std::move(tinted), pillow_mat));
        pillow.set_position({0.5f, 0.3f, 0.1f});
        // 60 degrees about a slanted axis, so more than one component of the quaternion is in
        // play. angleAxis needs a unit axis, hence the normalize.
        pillow.set_rotation(glm::angleAxis(std::numbers::pi_v<float> / 3, glm::normalize(glm::vec3(1, 1, 0))));

        Node& storage = home->add("Storage");
        storage.set_visible(false);
        // Passes the same mesh pointer as Sofa. The round trip test later checks that both nodes
        // again point to one mesh, not to two equal ones.
        storage.add<MeshInstance>("Spare", sofa_mesh).set_position({5, 0, 0});

        auto& red = home->add<MeshInstance>("RedSofa", sofa_mesh);
        auto red_cushion = std::make_shared<StandardMaterial>("CushionRed");
        red_cushion->albedo = {0.8f, 0.1f, 0.1f, 1.0f};
        // Replaces only the cushion, surface 1, and only on this instance; sofa_mesh itself keeps
        // its cushion material for Sofa and Spare.
        red.set_surface_override_material(1, red_cushion);

        home->add("Lamp").set_position({0, 2.2f, 0});
        home->add<MeshInstance>("StandIn", std::make_shared<Mesh>(make_box(glm::vec3(1)), nullptr))
            .set_cast_shadow(CastShadow::ShadowsOnly);
    }
};

void expect_near(const glm::vec4& got, const glm::vec4& want, float tol, const std::string& what) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " [" << i << "]";
}

// An ASSERT that fails here leaves only this function; the caller goes on with its next surface.
// That is why the where text goes into each message.
void expect_same_material(const Material* got, const Material* want, const std::string& where) {
    // Null is accepted only when both sides are null. If just one is, the function ends here,
    // before either pointer is used.
    ASSERT_EQ(got == nullptr, want == nullptr) << where;
    if (want == nullptr) return;
    EXPECT_EQ(got->name, want->name) << where;
    // Both sides must be StandardMaterial. A failed cast gives null, and the asserts stop before
    // the fields are read through it.
    const auto* g = dynamic_cast<const StandardMaterial*>(got);
    const auto* w = dynamic_cast<const StandardMaterial*>(want);
    ASSERT_NE(g, nullptr) << where;
    ASSERT_NE(w, nullptr) << where;
    expect_near(g->albedo, w->albedo, 1e-4f, where + " albedo");
    expect_near(glm::vec4(g->emission, 0), glm::vec4(w->emission, 0), 1e-4f, where + " emission");
    EXPECT_NEAR(g->emission_energy, w->emission_energy, 1e-5f) << where;
    EXPECT_NEAR(g->roughness, w->roughness, 1e-5f) << where;
    EXPECT_NEAR(g->rim, w->rim, 1e-5f) << where;
    EXPECT_NEAR(g->rim_tint, w->rim_tint, 1e-5f) << where;
    EXPECT_NEAR(g->alpha_cut, w->alpha_cut, 1e-5f) << where;
    EXPECT_EQ(g->transparency, w->transparency) << where;
    EXPECT_EQ(g->double_sided, w->double_sided) << where;
    EXPECT_EQ(g->unshaded, w->unshaded) << where;
    EXPECT_EQ(g->vertex_color_as_albedo, w->vertex_color_as_albedo) << where;
}

// Compares element by element in order, so the same triangles with reordered vertices or indices
// count as different. Only colours get a tolerance.
void expect_same_geometry(const Geometry& got, const Geometry& want, const std::string& where) {
    ASSERT_EQ(got.vertex_count(), want.vertex_count()) << where;
    EXPECT_EQ(got.indices, want.indices) << where;
    EXPECT_EQ(got.positions, want.positions) << where;  // 32-bit floats, written as they are
    EXPECT_EQ(got.normals, want.normals) << where;
    EXPECT_EQ(got.uvs, want.uvs) << where;
    // The loop below indexes both arrays with one counter, so unequal sizes have to end the
    // function first.
    ASSERT_EQ(got.colors.size(), want.colors.size()) << where;
    for (std::size_t i = 0; i < got.colors.size(); ++i) expect_near(got.colors[i], want.colors[i], 1e-4f, where + " colour");
}

// Walks both trees in step, parents before children, and matches children by index, so their order
// counts too. A failed ASSERT ends the comparison of that node and its subtree, while its siblings
// are still compared.
void expect_same_tree(const Node& got, const Node& want) {
    const std::string where = want.path();
    EXPECT_EQ(got.name(), want.name());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(got.position()[i], want.position()[i], 1e-6f) << where;
        EXPECT_NEAR(got.scale()[i], want.scale()[i], 1e-6f) << where;
    }
    // A quaternion and its negative are the same turn. For 0.5 radians about y, (w 0.969, y 0.247)
    // and (-0.969, -0.247) have the dot product -1, which abs turns into a match.
    EXPECT_NEAR(std::abs(glm::dot(got.rotation(), want.rotation())), 1.0f, 1e-6f) << where;
    EXPECT_EQ(got.visible(), want.visible()) << where;
    ASSERT_EQ(got.marks().size(), want.marks().size()) << where;
    for (std::size_t i = 0; i < want.marks().size(); ++i) EXPECT_EQ(got.marks()[i], want.marks()[i]) << where;

    const auto* gm = dynamic_cast<const MeshInstance*>(&got);
    const auto* wm = dynamic_cast<const MeshInstance*>(&want);
    // The kind of node must survive as well: Lamp has to come back as a plain node, not as an
    // instance without a mesh. It also guards the use of gm below.
    ASSERT_EQ(gm != nullptr, wm != nullptr) << where;
    if (wm != nullptr) {
        EXPECT_EQ(gm->cast_shadow(), wm->cast_shadow()) << where;
        ASSERT_EQ(gm->surface_count(), wm->surface_count()) << where;
        for (std::size_t s = 0; s < wm->surface_count(); ++s) {
            const std::string sw = where + " surface " + std::to_string(s);
            expect_same_geometry(gm->mesh()->surface(s).geometry, wm->mesh()->surface(s).geometry, sw);
            // Compares the material in effect, not where it is stored. RedSofa has its red cushion
            // as an override in the original, but in the mesh itself after loading, and both must
            // give the same answer.
            expect_same_material(gm->active_material(s).get(), wm->active_material(s).get(), sw);
        }
        const Aabb& a = gm->aabb();
        const Aabb& b = wm->aabb();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(a.min[i], b.min[i]) << where;
            EXPECT_FLOAT_EQ(a.max[i], b.max[i]) << where;
        }
    }
    ASSERT_EQ(got.child_count(), want.child_count()) << where;
    for (std::size_t i = 0; i < want.child_count(); ++i) expect_same_tree(*got.child(i), *want.child(i));
}

// Saves and loads purely in memory. The comparison of values comes first; the checks after it look
// at identity, which expect_same_tree cannot see because equal copies would pass it.
TEST(Glb, RoundTripKeepsTheSubtree) {
    Room room;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(save_glb_bytes(*room.home, bytes, error)) << error;
    const GlbModel model = load_glb_bytes(as_text(bytes), "room.glb");
    ASSERT_TRUE(model.ok()) << model.error;
    EXPECT_TRUE(model.warnings.empty()) << warnings_of(model);

    EXPECT_EQ(model.root->name(), "Home");  // the scene, named after the subtree
    // The loaded root stands for the scene, so the saved subtree sits one level down, as its only
    // child.
    ASSERT_EQ(model.root->child_count(), 1u);
    const Node& home = *model.root->child(0);
    expect_same_tree(home, *room.home);

    // Shared as in the original: the spare sofa shows the very mesh the sofa shows, and the two
    // sofa meshes share their frame material; the red sofa has a mesh of its own.
    const auto* sofa = home.get_node_as<MeshInstance>("Sofa");
    const auto* spare = home.get_node_as<MeshInstance>("Storage/Spare");
    const auto* red = home.get_node_as<MeshInstance>("RedSofa");
    // All three lookups must succeed before any pointer is followed. The paths start at Home, so
    // Spare is reached through Storage.
    ASSERT_TRUE(sofa && spare && red);
    EXPECT_EQ(sofa->mesh(), spare->mesh());
    EXPECT_NE(sofa->mesh(), red->mesh());
    // Splitting off a mesh for the red sofa must not duplicate the frame material: both meshes
    // have to hold the same object.
    EXPECT_EQ(sofa->mesh()->surface_material(0), red->mesh()->surface_material(0));
    EXPECT_EQ(red->mesh()->find_surface_by_material("CushionRed"), 1);
}

TEST(Glb, FilesOnDiskAndTheirFailures) {
    // The process id in the folder name keeps test runs that go on at the same time out of each
    // other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("fellnest_glb_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Room room;
    std::string error;
    ASSERT_TRUE(save_glb(*room.home, dir / "room.glb", error)) << error;
    const GlbModel model = load_glb(dir / "room.glb");
    ASSERT_TRUE(model.ok()) << model.error;
    expect_same_tree(*model.root->child(0), *room.home);

    const GlbModel missing = load_glb(dir / "nothing.glb");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("lässt sich nicht öffnen"), std::string::npos) << missing.error;
    // The parent folder does not exist, and saving must report that instead of creating it.
    EXPECT_FALSE(save_glb(*room.home, dir / "no_such_folder" / "room.glb", error));
    EXPECT_NE(error.find("lässt sich nicht anlegen"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

// ---- Damaged files ---------------------------------------------------------------------------

TEST(Glb, GarbageAndCutFilesGiveAnErrorText) {
    Room room;
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(save_glb_bytes(*room.home, bytes, error)) << error;
    const std::string whole = as_text(bytes);

    // The last entry has a valid start but claims a length of 0x7fffffff bytes, with only 76
    // there. The explicit 12 is needed because the literal contains zero bytes, at which the
    // string would otherwise end.
    for (const std::string& junk : {std::string(), std::string("hello"), std::string(200, '\0'),
                                    std::string("glTF\x02\0\0\0\xff\xff\xff\x7f", 12) + std::string(64, 'x')}) {
        const GlbModel m = load_glb_bytes(junk, "junk.glb");
        EXPECT_FALSE(m.ok());
        EXPECT_NE(m.error.find("junk.glb"), std::string::npos) << m.error;
    }
    // Every cut through the file, wherever it falls.
    for (std::size_t len = 0; len < whole.size(); len += (len < 64 ? 1 : 7)) {
        // Lengths up to 64 are tried one by one, where the headers lie, then in steps of seven:
        // 71, 78 and so on. The whole length is never reached, so each load must fail.
        const GlbModel m = load_glb_bytes(whole.substr(0, len), "cut.glb");
        EXPECT_FALSE(m.ok()) << "cut at " << len;
        EXPECT_FALSE(m.error.empty()) << "cut at " << len;
    }
    // Bytes overwritten here and there: whatever the reader makes of it, it says what it did.
    std::uint32_t seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string damaged = whole;
        for (int k = 0; k < 4; ++k) {
            // A fixed seed and unsigned wraparound give the same damage on every run, so a failing
            // round can be repeated. The first step turns 12345 into 87628868, which writes the
            // byte 5 at 342300 modulo the file size.
            seed = seed * 1664525u + 1013904223u;
            damaged[(seed >> 8) % damaged.size()] = char(seed >> 24);
        }
        const GlbModel m = load_glb_bytes(damaged, "damaged.glb");
        // Damage may hit bytes that do not matter, so success is allowed. What must hold is that
        // there is an error text exactly when loading failed.
        EXPECT_EQ(m.ok(), m.error.empty()) << "round " << round;
    }
}

// A hand-made container around a JSON text and a binary chunk.
std::string glb(const std::string& json, const std::string& bin) {
    // GLB chunks must end on a multiple of four bytes: JSON is filled with spaces, which a parser
    // skips, and binary data with zeros.
    auto pad = [](std::string s, char with) {
        while (s.size() % 4 != 0) s += with;
        return s;
    };
    const std::string j = pad(json, ' ');
    const std::string b = pad(bin, '\0');
    // Copies the number as it lies in memory, which is the little-endian order GLB asks for when
    // the machine is little-endian.
    auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    // The total counts the 12-byte header, 8 bytes in front of each chunk, and the padded
    // contents. With 400 bytes of JSON and the 44 of triangle_bin it is 12 + 8 + 400 + 8 + 44 =
    // 472.
    std::string out = "glTF" + u32(2) + u32(std::uint32_t(12 + 8 + j.size() + (b.empty() ? 0 : 8 + b.size())));
    out += u32(std::uint32_t(j.size())) + "JSON" + j;
    // The length 4 keeps the zero that belongs to the chunk type; without it the type would be
    // three bytes and shift the data. Without binary data the chunk is dropped, and the total
    // above allows for that.
    if (!b.empty()) out += u32(std::uint32_t(b.size())) + std::string("BIN\0", 4) + b;
    return out;
}

// One triangle: three positions and three 16-bit indices.
std::string triangle_bin() {
    // Nine floats take 36 bytes and four indices 8, together the 44 that triangle_json states. The
    // fourth index is filler up to a multiple of four; the accessor reads only three.
    const float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const std::uint16_t i[4] = {0, 1, 2, 0};
    std::string b(reinterpret_cast<const char*>(p), sizeof p);
    b += std::string(reinterpret_cast<const char*>(i), sizeof i);
    return b;
}

// The arguments are pasted in as raw JSON. Since extra lands right after the buffers array, it
// must be empty or start with a comma. The primitive takes positions from accessor 0 and indices
// from accessor 1.
std::string triangle_json(const std::string& accessors, const std::string& views, const std::string& nodes = R"([{"name":"Tri","mesh":0}])",
                          const std::string& scene = "[0]", const std::string& extra = "") {
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":)" + scene + R"(}],"nodes":)" + nodes +
           R"(,"meshes":[{"name":"T","primitives":[{"attributes":{"POSITION":0},"indices":1}]}],"accessors":)" + accessors +
           R"(,"bufferViews":)" + views + R"(,"buffers":[{"byteLength":44}])" + extra + "}";
}

// In glTF 5126 means float and 5123 unsigned 16-bit. The damage cases search for pieces of this
// text, so a change in spacing or key order here breaks them.
const std::string GOOD_ACCESSORS =
    R"([{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},)"
    R"({"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"}])";
// View 0 covers bytes 0 to 35, the positions, and view 1 bytes 36 to 43, the indices.
const std::string GOOD_VIEWS = R"([{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":8}])";

TEST(Glb, DamagedPartsAreLeftOutAndTheRestLoads) {
    {
        // The undamaged triangle goes first, to show that the hand-made container loads. Otherwise
        // the cases below could pass for a reason other than their damage.
        const GlbModel good = load_glb_bytes(glb(triangle_json(GOOD_ACCESSORS, GOOD_VIEWS), triangle_bin()), "tri.glb");
        ASSERT_TRUE(good.ok()) << good.error;
        const auto* tri = good.root->get_node_as<MeshInstance>("Tri");
        ASSERT_NE(tri, nullptr);
        ASSERT_EQ(tri->surface_count(), 1u);
        EXPECT_EQ(tri->mesh()->surface(0).geometry.triangle_count(), 1u);
        EXPECT_EQ(tri->aabb(), Aabb::from_corners({0, 0, 0}, {1, 1, 0}));
    }
    // Changes the first match only, and reports a text that is not found, so that a case cannot
    // quietly run on undamaged JSON.
    auto replace = [](std::string s, const std::string& from, const std::string& to) {
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string json;
    };
    // Each case breaks one thing. 300 vertices of 12 bytes need 3600 where the view has 36; a
    // stride of 4 is less than those 12; view 7 is named where only 0 and 1 exist; 5125 declares
    // the positions as unsigned integers.
    const Case cases[] = {
        {"more vertices than the data holds", triangle_json(replace(GOOD_ACCESSORS, R"("count":3,"type":"VEC3")", R"("count":300,"type":"VEC3")"), GOOD_VIEWS)},
        {"a view past the end of the buffer", triangle_json(GOOD_ACCESSORS, replace(GOOD_VIEWS, R"("byteOffset":36,"byteLength":8)", R"("byteOffset":36,"byteLength":4000)"))},
        {"an accessor offset past its view", triangle_json(replace(GOOD_ACCESSORS, R"("bufferView":1,)", R"("bufferView":1,"byteOffset":4000000000,)"), GOOD_VIEWS)},
        {"an index beyond the vertices", triangle_json(GOOD_ACCESSORS, GOOD_VIEWS)},  // bin patched below
        {"a stride shorter than a vertex", triangle_json(GOOD_ACCESSORS, replace(GOOD_VIEWS, R"("byteLength":36})", R"("byteLength":36,"byteStride":4})"))},
        {"a missing accessor", triangle_json(replace(GOOD_ACCESSORS, R"("bufferView":1,"componentType":5123)", R"("bufferView":7,"componentType":5123)"), GOOD_VIEWS)},
        {"positions as whole numbers", triangle_json(replace(GOOD_ACCESSORS, "5126", "5125"), GOOD_VIEWS)},
    };
    for (const Case& c : cases) {
        std::string bin = triangle_bin();
        // Byte 38 is the low byte of the second index on a little-endian machine, so the triangle
        // becomes 0, 99, 2 with only three vertices. The case is found by its text, which must
        // match the table.
        if (std::string(c.what) == "an index beyond the vertices") bin[36 + 2] = 99;
        const GlbModel m = load_glb_bytes(glb(c.json, bin), "tri.glb");
        // Either the reader refuses the file, or the node stays and its broken surface is gone.
        if (!m.ok()) {
            EXPECT_FALSE(m.error.empty()) << c.what;
            continue;
        }
        const auto* tri = m.root->get_node_as<MeshInstance>("Tri");
        ASSERT_NE(tri, nullptr) << c.what;
        // The node has to stay, so that the tree keeps its shape, but with no surface left and a
        // warning that says so.
        EXPECT_EQ(tri->surface_count(), 0u) << c.what;
        EXPECT_NE(warnings_of(m).find("übergangen"), std::string::npos) << c.what << "\n" << warnings_of(m);
    }
}

TEST(Glb, BrokenHierarchiesEndWithoutLoops) {
    struct Case {
        const char* what;
        std::string nodes, scene;
        std::size_t top_children;  // below the scene node
    };
    // Bad links must be dropped, not followed: a ring ends, [5,-1] adds nothing, and [0,3] and
    // [0,0] both leave one node under the scene. The ring is entered at A only, so B does not
    // count as a top child.
    const Case cases[] = {
        {"its own child", R"([{"name":"Tri","mesh":0,"children":[0]}])", "[0]", 1},
        {"two nodes in a ring", R"([{"name":"A","children":[1]},{"name":"B","children":[0]}])", "[0]", 1},
        {"a child that does not exist", R"([{"name":"A","children":[5,-1]}])", "[0]", 1},
        {"a scene node that does not exist", R"([{"name":"A"}])", "[0,3]", 1},
        {"one node twice in the scene", R"([{"name":"A"}])", "[0,0]", 1},
    };
    for (const Case& c : cases) {
        const GlbModel m = load_glb_bytes(glb(triangle_json(GOOD_ACCESSORS, GOOD_VIEWS, c.nodes, c.scene), triangle_bin()), "tree.glb");
        // Unlike the broken accessors, a broken hierarchy must not make the reader refuse the
        // file; it loads and leaves a warning.
        ASSERT_TRUE(m.ok()) << c.what << ": " << m.error;
        EXPECT_EQ(m.root->child_count(), c.top_children) << c.what;
        EXPECT_FALSE(m.warnings.empty()) << c.what;
    }
}

TEST(Glb, PicturesAreLeftOutWithOneWarning) {
    // Both images point to view 0, which holds the positions, so no real picture data is involved.
    // The leading comma joins this text to the end of the buffers array.
    const std::string extra =
        R"(,"images":[{"bufferView":0,"mimeType":"image/png"},{"bufferView":0,"mimeType":"image/png"}],)"
        R"("textures":[{"source":0},{"source":1}],)"
        R"("materials":[{"name":"Rug","pbrMetallicRoughness":{"baseColorTexture":{"index":0}},"normalTexture":{"index":1}}])";
    std::string json = triangle_json(GOOD_ACCESSORS, GOOD_VIEWS, R"([{"name":"Tri","mesh":0}])", "[0]", extra);
    // 11 is the length of the text searched for. The first match is in the primitive, which
    // thereby gets the material Rug.
    json.replace(json.find(R"("indices":1)"), 11, R"("indices":1,"material":0)");
    const GlbModel m = load_glb_bytes(glb(json, triangle_bin()), "rug.glb");
    ASSERT_TRUE(m.ok()) << m.error;
    // Two images and two textures, used for colour and normals, must add up to a single warning,
    // not one for each.
    ASSERT_EQ(m.warnings.size(), 1u) << warnings_of(m);
    EXPECT_NE(m.warnings[0].find("Texturen"), std::string::npos) << m.warnings[0];
    const auto* tri = m.root->get_node_as<MeshInstance>("Tri");
    ASSERT_NE(tri, nullptr);
    ASSERT_EQ(tri->surface_count(), 1u);
    EXPECT_EQ(tri->active_material(0)->name, "Rug");
}

}  // namespace
}  // namespace fellnest
