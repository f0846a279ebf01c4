/*
 * Loads layouts and checks the node tree, materials, counters and log lines that come back.
 * `LayoutTest` gives each test its own resource folder, a log that records into `lines`, and a
 * table of bindable classes. Layouts enter as the fixture file through `load_home`, as JSON text
 * through `load_text`, or as `Value` trees built in code when the input would be too large to
 * write out. The fault tests share one expectation: the problem is reported and counted, and the
 * rest of the scene still stands.
 */
#include "engine/layout/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/io/json.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/gltf/gltf.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "support/temp_dir.h"

namespace fellnest {
namespace {

// ---- Test classes the layouts bind ------------------------------------------------------------

struct MainStub : Node {
    // Takes the whole entry, not just a name, because the class reads its own settings from it.
    explicit MainStub(const Value& entry)
        : Node(text_at(entry, "name", "Main")), start_room(text_at(dict_of(entry, "settings"), "start_room")) {}
    std::string start_room;
};

// Adds nothing to `Node`; its distinct type is what lets a test tell a bound class from a plain
// node.
struct BoxStub : Node {
    using Node::Node;
};

// Records messages in the order they arrive. `count` needs both the level and the substring to
// match, so expecting exactly 1 catches a missing message as well as a repeated one. `dump` is for
// failure output.
struct Lines {
    std::vector<std::pair<LogLevel, std::string>> all;

    int count(LogLevel level, std::string_view part) const {
        int n = 0;
        for (const auto& [l, text] : all) n += (l == level && text.find(part) != std::string::npos) ? 1 : 0;
        return n;
    }
    std::string dump() const {
        std::string s;
        for (const auto& [l, text] : all) s += log_line(l, text) + "\n";
        return s;
    }
};

// A resource tree in a temporary folder, with the fixture layout and a shelf model written
// through save_glb.
class LayoutTest : public ::testing::Test {
protected:
    // Declared first, so the folder exists before the constructor body fills it and is removed
    // only after the other members are gone.
    testing::TempDir res;
    RealFileSystem fs;
    Lines lines;
    // The sink writes to `lines`, which is declared before `log` and therefore outlives it. The
    // text arrives as a view and is copied, since the records are read after the load has
    // finished.
    Log log{[this](LogLevel level, std::string_view text) { lines.all.emplace_back(level, std::string(text)); }};
    LayoutClasses classes;

    LayoutTest() {
        // Registers the two forms of binding: a callable that receives the entry, and a bare type.
        classes.add("Main", [](const Value& entry) { return std::make_unique<MainStub>(entry); });
        classes.add<BoxStub>("CardboardBox");
        std::filesystem::create_directories(res / "scenes");
        // The copy keeps the relative path scenes/home.json, which `load_home` asks for and which
        // the logged messages repeat.
        std::filesystem::copy_file(std::filesystem::path(FELLNEST_TEST_FIXTURES) / "layout" / "home.json",
                                   res / "scenes" / "home.json");
        write_shelf_model();
    }

    LayoutContext context() { return LayoutContext{fs, res.path(), log, &classes}; }

    // ShelfModel (a board, lifted 0.1 m, marked)    the model's single top node
    //   Books (a box, at 0.3 up, marked)
    void write_shelf_model() {
        // One material object serves both meshes of the model.
        auto wood = std::make_shared<StandardMaterial>("ShelfWood");
        MeshInstance top("ShelfModel", std::make_shared<Mesh>(make_box({1.0f, 0.05f, 0.3f}), wood));
        // Later tests add these offsets to the layout's placement. Books ends up 0.1 + 0.3 = 0.4
        // above the entry that loads the model and 0.2 to its side, so changing a number here
        // changes their expected positions.
        top.set_position({0.0f, 0.1f, 0.0f});
        top.add_mark("furniture", Value("shelf"));
        auto& books = top.add<MeshInstance>("Books", std::make_shared<Mesh>(make_box({0.4f, 0.25f, 0.2f}), wood));
        books.set_position({0.2f, 0.3f, 0.0f});
        books.add_mark("spot");
        std::filesystem::create_directories(res / "assets" / "props");
        std::string error;
        // ASSERT_TRUE returns from the enclosing function and needs it to return void, which is
        // why this isn't written directly in the constructor. GoogleTest skips the test body after
        // a fatal failure during construction.
        ASSERT_TRUE(save_glb(top, res / "assets" / "props" / "shelf.glb", error)) << error;
    }

    LayoutResult load_home() { return load_layout_file("scenes/home.json", context()); }

    LayoutResult load_text(std::string_view json) {
        std::string error;
        // Text that doesn't parse is a mistake in the test itself, so it fails the expectation
        // here. Loading then continues with an empty `Value` and the caller still gets a result.
        std::optional<Value> doc = parse_json(json, &error);
        EXPECT_TRUE(doc.has_value()) << error;
        return load_layout(doc.value_or(Value()), context(), "Test");
    }
};

void expect_near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Divides bytes by 255 with no gamma conversion: 0x80 is 128 and gives about 0.502. Comparing with
// it therefore expects layout colours to be taken over as plain fractions.
glm::vec4 hex(int r, int g, int b, int a = 255) { return glm::vec4(r, g, b, a) / 255.0f; }

// ---- The fixture flat --------------------------------------------------------------------------

TEST_F(LayoutTest, BuildsTheNamedTreeWithItsKindsAndBoundClasses) {
    // `r` owns the tree through `root`, so the references and pointers taken from it below are
    // valid only while `r` lives.
    LayoutResult r = load_home();
    Node& home = *r.root;
    auto* main = dynamic_cast<MainStub*>(&home);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(home.name(), "Home");
    EXPECT_EQ(main->start_room, "bedroom");  // the factory read its own settings from the entry

    EXPECT_NE(home.get_node_as<Camera3D>("Camera"), nullptr);
    EXPECT_NE(home.get_node_as<DirectionalLight3D>("Sun"), nullptr);
    EXPECT_NE(home.get_node_as<WorldEnvironment>("Environment"), nullptr);
    EXPECT_NE(home.get_node("Cats"), nullptr);
    EXPECT_NE(home.get_node_as<OmniLight3D>("Lamp"), nullptr);
    EXPECT_NE(home.get_node_as<MeshInstance>("Room/HumanBed"), nullptr);
    EXPECT_NE(home.get_node_as<MeshInstance>("Room/HumanBed/Blanket"), nullptr);
    EXPECT_NE(home.get_node_as<OmniLight3D>("Room/HumanBed/BedLamp"), nullptr);
    EXPECT_NE(home.get_node_as<BoxStub>("Room/Box"), nullptr);

    auto* lump = home.get_node_as<MeshInstance>("Room/HumanBed/Blanket/CatLump");
    ASSERT_NE(lump, nullptr);
    // Being hidden is a flag on the node, not a reason to skip it: the mesh and its bounds of 0.5
    // by 0.2 by 0.5 are there all the same.
    EXPECT_FALSE(lump->visible());
    EXPECT_EQ(lump->cast_shadow(), CastShadow::Off);
    ASSERT_NE(lump->mesh(), nullptr);
    expect_near(lump->aabb().size(), {0.5f, 0.2f, 0.5f});

    auto& cam = *home.get_node_as<Camera3D>("Camera");
    EXPECT_FLOAT_EQ(cam.fov, 32.0f);
    EXPECT_TRUE(cam.current);
    auto& env = home.get_node_as<WorldEnvironment>("Environment")->environment;
    EXPECT_FLOAT_EQ(env.ambient_energy, 0.4f);
    EXPECT_TRUE(env.ssao_enabled);
    EXPECT_EQ(env.tone_mapping, ToneMapping::Linear);
    expect_near(env.background_color, glm::vec3(hex(0x10, 0x10, 0x20)));
    auto& sun = *home.get_node_as<DirectionalLight3D>("Sun");
    EXPECT_FLOAT_EQ(sun.energy, 1.2f);
    EXPECT_TRUE(sun.shadow_enabled);
    auto& lamp = *home.get_node_as<OmniLight3D>("Lamp");
    EXPECT_FLOAT_EQ(lamp.range, 6.0f);
    expect_near(lamp.color, glm::vec3(hex(0xff, 0xc8, 0x80)));
    EXPECT_TRUE(home.get_node_as<OmniLight3D>("Room/HumanBed/BedLamp")->shadow_enabled);
}

TEST_F(LayoutTest, PlacesNodesAndPiecesInTheirParentsFrames) {
    LayoutResult r = load_home();
    Node& home = *r.root;
    Node& bed = *home.get_node("Room/HumanBed");
    expect_near(bed.position(), {1.0f, 0.0f, -2.0f});
    // A yaw of 90 degrees turns the bed's foot end (+z) towards +x.
    expect_near(home.get_node("Room/HumanBed/Blanket")->global_position(), {1.3f, 0.53f, -2.0f});
    // The opposite end turns towards -x: the local offset {0, 0, -1} becomes {-1, 0, 0}, and added
    // to the bed's position {1, 0, -2} it gives {0, 0, -2}.
    expect_near(bed.to_global({0.0f, 0.0f, -1.0f}), {0.0f, 0.0f, -2.0f});

    // rotation_deg is read as Node::set_euler takes it: yaw, then pitch, then roll.
    Node reference;
    reference.set_euler(glm::radians(30.0f), glm::radians(-50.0f), 0.0f);
    const glm::quat sun = home.get_node("Sun")->rotation();
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(sun, reference.rotation())), 1.0f, 1e-5f);

    auto& cam = *home.get_node_as<Camera3D>("Camera");
    // The expected direction is the target {0, 0.2, -0.5} minus the camera's place {0, 1.5, 3.2},
    // normalised.
    expect_near(cam.forward(), glm::normalize(glm::vec3(0.0f, 0.2f, -0.5f) - glm::vec3(0.0f, 1.5f, 3.2f)));

    // The pieces sit where their positions put them inside the bed's mesh: frame 0..0.3, the
    // headboard up to 0.8 and 4 cm behind the frame.
    const Aabb box = home.get_node_as<MeshInstance>("Room/HumanBed")->aabb();
    expect_near(box.min, {-0.8f, 0.0f, -1.04f});
    expect_near(box.max, {0.8f, 0.8f, 1.0f});
}

TEST_F(LayoutTest, SharesMaterialsByNameAndMeshesBetweenEqualPieceLists) {
    LayoutResult r = load_home();
    Node& home = *r.root;
    // Checked with ASSERT because `at` below has no entry to return for a missing name.
    ASSERT_TRUE(r.materials.contains("Oak"));
    ASSERT_TRUE(r.materials.contains("Linen"));
    const auto& oak = r.materials.at("Oak");
    expect_near(glm::vec3(oak->albedo), glm::vec3(hex(0xa0, 0x76, 0x4a)));
    EXPECT_FLOAT_EQ(oak->roughness, 0.7f);

    // Frame and headboard are both oak: merged into one surface, the linen mattress another.
    const Mesh& bed = *home.get_node_as<MeshInstance>("Room/HumanBed")->mesh();
    ASSERT_EQ(bed.surface_count(), 2u);
    // Compares the material pointers, which proves that the surface uses the very object in
    // `r.materials` and not a copy with equal values.
    EXPECT_EQ(bed.surface_material(0), oak);
    EXPECT_EQ(bed.surface_material(1), r.materials.at("Linen"));
    EXPECT_EQ(home.get_node_as<MeshInstance>("Room/HumanBed/Blanket")->mesh()->surface_material(0), r.materials.at("Linen"));

    auto* a = home.get_node_as<MeshInstance>("Room/ChairA");
    auto* b = home.get_node_as<MeshInstance>("Room/ChairB");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->mesh(), nullptr);
    // The chairs differ in their marks but have equal pieces, so both nodes hold the same mesh
    // object. A change made to that mesh would show on both.
    EXPECT_EQ(a->mesh(), b->mesh());
    EXPECT_EQ(a->mesh()->surface_count(), 1u);
    EXPECT_EQ(a->mesh()->surface_material(0), oak);
    expect_near(a->position(), {2.0f, 0.0f, 0.5f});

    const auto& shade = *r.materials.at("LampShade");
    EXPECT_EQ(shade.transparency, Transparency::AlphaBlend);
    EXPECT_FLOAT_EQ(shade.albedo.a, 0.8f);
    EXPECT_FLOAT_EQ(shade.emission_energy, 2.5f);
    expect_near(shade.emission, glm::vec3(hex(0xff, 0xcc, 0x88)));
    EXPECT_TRUE(r.materials.at("Linen")->double_sided);

    // "merge": false keeps one surface per piece; the tinted piece carries its colour.
    const Mesh& wet = *home.get_node_as<MeshInstance>("Room/Bowls/Wet")->mesh();
    // Two surfaces remain although both use the same material, which is the case where merging
    // would otherwise have joined them.
    ASSERT_EQ(wet.surface_count(), 2u);
    EXPECT_EQ(wet.surface_material(0), r.materials.at("Painted"));
    EXPECT_EQ(wet.surface_material(1), r.materials.at("Painted"));
    ASSERT_FALSE(wet.surface(0).geometry.colors.empty());
    // The tint is stored in the vertex colours, so the shared material stays untouched. 0xc7 is
    // 199, and 199 / 255 is about 0.780.
    const glm::vec4 tint = wet.surface(0).geometry.colors.front();
    EXPECT_NEAR(tint.r, 0xc7 / 255.0f, 1e-5f);
    EXPECT_NEAR(tint.g, 0x45 / 255.0f, 1e-5f);
}

TEST_F(LayoutTest, MarksAndTemplatesMerge) {
    LayoutResult r = load_home();
    Node& home = *r.root;
    EXPECT_EQ(home.get_node("Room/HumanBed")->mark_text("furniture"), "human_bed");
    Node& box = *home.get_node("Room/Box");
    EXPECT_TRUE(box.has_mark("interact"));
    EXPECT_TRUE(box.has_mark("hide_spot"));
    // A mark can be present with a null value, so presence has to be asked with `has_mark` and not
    // read from the value.
    EXPECT_TRUE(box.mark("interact")->is_null());
    // The template gives both chairs its marks; ChairB's own value wins.
    Node& a = *home.get_node("Room/ChairA");
    Node& b = *home.get_node("Room/ChairB");
    EXPECT_EQ(a.mark_text("furniture"), "chair");
    EXPECT_TRUE(a.has_mark("obstacle"));
    // Marks merge key by key: ChairB replaces "furniture" and still keeps the template's
    // "obstacle".
    EXPECT_EQ(b.mark_text("furniture"), "stool");
    EXPECT_TRUE(b.has_mark("obstacle"));
}

TEST_F(LayoutTest, AModelFromTheResourceTreeIsUnwrappedIntoItsEntry) {
    LayoutResult r = load_home();
    Node& home = *r.root;
    // The entry's node is the model's top mesh itself and not a parent around it, so Books is
    // found directly below Room/Shelf.
    auto* shelf = home.get_node_as<MeshInstance>("Room/Shelf");
    ASSERT_NE(shelf, nullptr) << lines.dump();
    ASSERT_NE(shelf->mesh(), nullptr);
    EXPECT_EQ(shelf->mark_text("furniture"), "shelf");
    // The model's top node keeps its own lift inside the layout's placement.
    expect_near(shelf->position(), {-2.0f, 0.1f, -2.5f});
    auto* books = home.get_node_as<MeshInstance>("Room/Shelf/Books");
    ASSERT_NE(books, nullptr);
    EXPECT_TRUE(books->has_mark("spot"));
    // Adds up three offsets: the entry at {-2, 0, -2.5}, the top node's {0, 0.1, 0} and Books' own
    // {0.2, 0.3, 0}.
    expect_near(books->global_position(), {-1.8f, 0.4f, -2.5f});
}

TEST_F(LayoutTest, FaultsInTheFixtureAreLoggedAndTheRestStands) {
    LayoutResult r = load_home();
    Node& home = *r.root;
    // The missing model leaves an empty node whose own children still load.
    EXPECT_EQ(lines.count(LogLevel::Error, "assets/props/plant.glb"), 1) << lines.dump();
    Node* plant = home.get_node("Room/Plant");
    ASSERT_NE(plant, nullptr);
    // The one child is Pot, which comes from the layout entry and not from the model.
    EXPECT_EQ(plant->child_count(), 1u);
    EXPECT_NE(plant->get_node_as<MeshInstance>("Pot"), nullptr);
    expect_near(plant->position(), {2.5f, 0.0f, -2.5f});

    // An unknown type is warned about and stands as a plain node with its children.
    EXPECT_EQ(lines.count(LogLevel::Warning, "hologram"), 1) << lines.dump();
    EXPECT_NE(home.get_node("Room/Hologram/Beam"), nullptr);
    // The typo appears twice, the warning once.
    EXPECT_EQ(lines.count(LogLevel::Warning, "\"postion\""), 1) << lines.dump();

    // The error is the missing model; the two warnings are the unknown type and the misspelt key.
    EXPECT_EQ(r.errors, 1) << lines.dump();
    EXPECT_EQ(r.warnings, 2) << lines.dump();
    // `rfind` with position 0 can only match at the start, so a result of 0 means that the message
    // begins with the file and the node path.
    for (const auto& [level, text] : lines.all) EXPECT_EQ(text.rfind("Szenenaufbau scenes/home.json, Home/Room", 0), 0u) << text;
}

// ---- Faults, one layout each -------------------------------------------------------------------

struct FaultCase {
    // Also becomes the suffix of the test's name, so it has to be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* json;
    LogLevel level;
    const char* logged;  // part of the one line the fault gives
    const char* stands;  // a path below the root that must exist all the same
};

// GoogleTest finds this overload through the argument's namespace and uses it to show the case by
// name.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

// Combines the fixture with `WithParamInterface`, because `TestWithParam` would bring in a second
// `::testing::Test` base.
class LayoutFaults : public LayoutTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(LayoutFaults, AreLoggedAndTheRestLoads) {
    const FaultCase& c = GetParam();
    LayoutResult r = load_text(c.json);
    EXPECT_EQ(lines.count(c.level, c.logged), 1) << lines.dump();
    EXPECT_NE(r.root->get_node(c.stands), nullptr) << lines.dump();
    // The sum covers both levels, so a fault that sets off a second message of either kind fails
    // here. Where `stands` is ".", the path names the root itself.
    EXPECT_EQ(r.errors + r.warnings, 1) << lines.dump();
}

// Some cases check more than their name says. UndefinedMaterial uses the missing name on two nodes
// and still expects one message. ScaleTooLarge gives a number that is valid as a double but
// exceeds what a float can hold. TemplateCycle has X and Y instancing each other, which ends at a
// depth limit. ModelNotGlb points at a file that exists, so its content is what gets rejected.
// NameClash keeps both nodes and renames the second.
INSTANTIATE_TEST_SUITE_P(
    Entries, LayoutFaults,
    ::testing::Values(
        FaultCase{"ChildNotAnObject", R"({"nodes": {"name": "R", "children": [5, {"name": "Ok"}]}})",
                  LogLevel::Error, "kein Objekt", "Ok"},
        FaultCase{"ChildrenNotAList", R"({"nodes": {"name": "R", "children": {"name": "X"}}})",
                  LogLevel::Error, "\"children\" ist keine Liste", "."},
        FaultCase{"PositionNotNumbers", R"({"nodes": {"name": "R", "children": [{"name": "A", "position": "here"}]}})",
                  LogLevel::Error, "\"position\" ist keine Liste aus 3 Zahlen", "A"},
        FaultCase{"ScaleTooLarge", R"({"nodes": {"name": "R", "children": [{"name": "A", "scale": 1e300}]}})",
                  LogLevel::Error, "\"scale\"", "A"},
        FaultCase{"BadColour", R"({"materials": {"M": {"albedo": "zzz"}},
                   "nodes": {"name": "R", "children": [{"name": "A", "type": "mesh", "shape": "box", "material": "M"}]}})",
                  LogLevel::Error, "keine Farbe", "A"},
        FaultCase{"UndefinedMaterial", R"({"nodes": {"name": "R", "children": [
                   {"name": "A", "type": "mesh", "shape": "box", "material": "Nope"},
                   {"name": "B", "type": "mesh", "shape": "box", "material": "Nope"}]}})",
                  LogLevel::Error, "\"Nope\" ist nicht beschrieben", "B"},
        FaultCase{"UnknownShape", R"({"nodes": {"name": "R", "children": [{"name": "A", "type": "mesh", "shape": "torus"}]}})",
                  LogLevel::Error, "\"shape\" ist keines von", "A"},
        FaultCase{"UnknownClass", R"({"nodes": {"name": "R", "children": [{"name": "A", "class": "Ghost"}]}})",
                  LogLevel::Error, "Klasse \"Ghost\"", "A"},
        FaultCase{"ClassOfTheWrongKind", R"({"nodes": {"name": "R", "children": [{"name": "A", "type": "omni", "class": "CardboardBox", "range": 3}]}})",
                  LogLevel::Warning, "keinen Knoten der Art \"omni\"", "A"},
        FaultCase{"UnknownTemplate", R"({"nodes": {"name": "R", "children": [{"name": "A", "instance": "Nope"}]}})",
                  LogLevel::Error, "Vorlage \"Nope\"", "A"},
        FaultCase{"TemplateCycle", R"({"templates": {"X": {"instance": "Y"}, "Y": {"instance": "X"}},
                   "nodes": {"name": "R", "children": [{"name": "A", "instance": "X"}]}})",
                  LogLevel::Error, "Vorlagen zu tief", "A"},
        FaultCase{"NameClash", R"({"nodes": {"name": "R", "children": [{"name": "Lamp"}, {"name": "Lamp"}]}})",
                  LogLevel::Warning, "heißt nun \"Lamp2\"", "Lamp2"},
        FaultCase{"ModelPathLeavesTheTree", R"({"nodes": {"name": "R", "children": [{"name": "A", "type": "glb", "glb": "../../etc/x.glb"}]}})",
                  LogLevel::Error, "führt aus dem Ressourcenbaum", "A"},
        FaultCase{"ModelNotGlb", R"({"nodes": {"name": "R", "children": [{"name": "A", "type": "glb", "glb": "scenes/home.json"}]}})",
                  LogLevel::Error, "keine glTF-Binärdatei", "A"},
        FaultCase{"NodesMissing", R"({"materials": {}})", LogLevel::Error, "\"nodes\" fehlt", "."},
        FaultCase{"DocumentNotAnObject", R"([1, 2])", LogLevel::Error, "kein JSON-Objekt", "."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(LayoutTest, AModelUnderAClassMovesItsContentIntoTheClassNode) {
    LayoutResult r = load_text(R"({"nodes": {"name": "R", "children": [
        {"name": "Counter", "type": "glb", "glb": "assets/props/shelf.glb", "class": "CardboardBox",
         "position": [1, 0, 0], "cast_shadow": "off"}]}})");
    // `BoxStub` has no mesh of its own, so the model's top mesh becomes a child called "Mesh",
    // while the top node's marks pass to the class node.
    auto* counter = r.root->get_node_as<BoxStub>("Counter");
    ASSERT_NE(counter, nullptr) << lines.dump();
    EXPECT_EQ(counter->mark_text("furniture"), "shelf");
    auto* board = counter->get_node_as<MeshInstance>("Mesh");
    auto* books = counter->get_node_as<MeshInstance>("Books");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(books, nullptr);
    // Books moved up to be a sibling of the board, so the board has nothing left below it.
    EXPECT_EQ(board->child_count(), 0u);
    // Same places in the world as without the class: the top node's lift is folded in.
    expect_near(board->global_position(), {1.0f, 0.1f, 0.0f});
    // The entry's {1, 0, 0}, the lift {0, 0.1, 0} and Books' {0.2, 0.3, 0} add up to this.
    expect_near(books->global_position(), {1.2f, 0.4f, 0.0f});
    // The entry's shadow setting reaches every mesh of the model, not just the top one.
    EXPECT_EQ(board->cast_shadow(), CastShadow::Off);
    EXPECT_EQ(books->cast_shadow(), CastShadow::Off);
    EXPECT_EQ(r.errors + r.warnings, 0) << lines.dump();
}

TEST_F(LayoutTest, ModelsAreReadOnceAndShareTheirMeshes) {
    LayoutResult r = load_text(R"({"nodes": [
        {"name": "A", "type": "glb", "glb": "assets/props/shelf.glb"},
        {"name": "B", "type": "glb", "glb": "assets/props/shelf.glb", "position": [3, 0, 0]},
        {"name": "C", "type": "glb", "glb": "assets/props/gone.glb"},
        {"name": "D", "type": "glb", "glb": "assets/props/gone.glb"}]})");
    // "nodes" is a list here, so the loader supplies a root called "Scene" and puts the entries
    // below it.
    EXPECT_EQ(r.root->name(), "Scene");
    auto* a = r.root->get_node_as<MeshInstance>("A/Books");
    auto* b = r.root->get_node_as<MeshInstance>("B/Books");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The nodes are separate, so each can be placed on its own, but both use one mesh object.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->mesh(), b->mesh());
    // C and D name the same missing file. The failure is reported once, and D still gets its node.
    EXPECT_EQ(lines.count(LogLevel::Error, "gone.glb"), 1) << lines.dump();
    EXPECT_NE(r.root->get_node("D"), nullptr);
}

// ---- Hostile input -----------------------------------------------------------------------------

TEST_F(LayoutTest, NestingDeeperThanTheLimitIsCutThere) {
    // Builds the document from the inside out: each pass wraps the tree so far in a new parent.
    // With the leaf this makes MAX_LAYOUT_DEPTH + 21 levels.
    Value deepest = Value::object();
    deepest["name"] = Value("Leaf");
    for (int i = 0; i < MAX_LAYOUT_DEPTH + 20; ++i) {
        Value parent = Value::object();
        parent["name"] = Value("N");
        parent["children"] = Value(Value::Array{std::move(deepest)});
        deepest = std::move(parent);
    }
    Value doc = Value::object();
    doc["nodes"] = std::move(deepest);
    LayoutResult r = load_layout(doc, context(), "Test");
    int depth = 1;
    // Each node has at most one child, so following child 0 measures the depth. Counting starts at
    // 1 for the root, which means the limit includes the root.
    for (Node* n = r.root.get(); n->child_count() > 0; n = n->child(0)) ++depth;
    EXPECT_EQ(depth, MAX_LAYOUT_DEPTH);
    EXPECT_EQ(r.errors, 1) << lines.dump();
}

TEST_F(LayoutTest, TemplatesThatMultiplyStopAtTheNodeBudget) {
    // Eight levels of ten children each would be a hundred million nodes.
    Value templates = Value::object();
    // Each of T0 to T6 has ten children that instance the next template. T7's children are plain
    // leaves, so the chain ends without a cycle and only the number of nodes can stop it.
    for (int level = 0; level < 8; ++level) {
        Value t = Value::object();
        Value::Array children;
        for (int i = 0; i < 10; ++i) {
            Value c = Value::object();
            c["name"] = Value("C" + std::to_string(i));
            if (level + 1 < 8) c["instance"] = Value("T" + std::to_string(level + 1));
            children.push_back(std::move(c));
        }
        t["children"] = Value(std::move(children));
        templates["T" + std::to_string(level)] = std::move(t);
    }
    Value doc = Value::object();
    doc["templates"] = std::move(templates);
    doc["nodes"]["name"] = Value("R");
    doc["nodes"]["instance"] = Value("T0");
    LayoutResult r = load_layout(doc, context(), "Test");
    std::size_t count = 0;
    // Walks the tree with an explicit stack and counts each node once, the root included.
    std::vector<const Node*> stack{r.root.get()};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& c : n->children()) stack.push_back(c.get());
    }
    // Equality and not just an upper bound: the budget is used up completely before the loader
    // stops.
    EXPECT_EQ(count, MAX_LAYOUT_NODES);
    EXPECT_EQ(lines.count(LogLevel::Error, "Knoten; der Rest ist übergangen"), 1) << lines.dump();
}

TEST_F(LayoutTest, AFaultRepeatedByATemplateIsCountedButLoggedOnlySoOften) {
    Value doc = Value::object();
    // Indexing a missing key creates it, so the nested objects need no setup of their own.
    doc["templates"]["Bad"]["position"] = Value("here");
    Value::Array children;
    for (int i = 0; i < 1000; ++i) {
        Value c = Value::object();
        c["name"] = Value("C" + std::to_string(i));
        c["instance"] = Value("Bad");
        children.push_back(std::move(c));
    }
    doc["nodes"]["name"] = Value("R");
    doc["nodes"]["children"] = Value(std::move(children));
    LayoutResult r = load_layout(doc, context(), "Test");
    EXPECT_EQ(r.root->child_count(), 1000u);
    // The counter sees every fault, while the log stops after MAX_LAYOUT_MESSAGES lines and adds
    // one closing warning. This only works while that limit is below the 1000 children made here.
    EXPECT_EQ(r.errors, 1000);
    EXPECT_EQ(lines.all.size(), std::size_t(MAX_LAYOUT_MESSAGES) + 1);
    EXPECT_EQ(lines.count(LogLevel::Warning, "weitere Meldungen nicht ausgegeben"), 1) << lines.dump();
}

TEST_F(LayoutTest, ManySiblingsOfOneNameAreNumberedAndCutAtTheChildLimit) {
    // Fills the list with identical entries, 100 more than one parent may hold.
    Value::Array children(MAX_LAYOUT_CHILDREN + 100, Value(Value::Object{{"name", Value("Lamp")}}));
    Value doc = Value::object();
    doc["nodes"]["name"] = Value("R");
    doc["nodes"]["children"] = Value(std::move(children));
    LayoutResult r = load_layout(doc, context(), "Test");
    ASSERT_EQ(r.root->child_count(), MAX_LAYOUT_CHILDREN);
    EXPECT_EQ(r.root->child(0)->name(), "Lamp");
    EXPECT_EQ(r.root->child(1)->name(), "Lamp2");
    // The first node keeps the bare name and the second becomes Lamp2, so the child at index i is
    // called Lamp followed by i + 1. The last index is one below the limit, and its number equals
    // the limit.
    EXPECT_EQ(r.root->child(MAX_LAYOUT_CHILDREN - 1)->name(), "Lamp" + std::to_string(MAX_LAYOUT_CHILDREN));
    EXPECT_EQ(lines.count(LogLevel::Error, "Kinder; der Rest ist übergangen"), 1) << lines.dump();
}

TEST_F(LayoutTest, SegmentCountsAreBounded) {
    LayoutResult r = load_text(R"({"nodes": {"name": "Ball", "type": "mesh", "shape": "sphere",
                                   "segments": 1e9, "rings": 2000000, "radius": 0.1}})");
    // The single entry is the root, so the root itself is the mesh node.
    auto* ball = dynamic_cast<MeshInstance*>(r.root.get());
    ASSERT_NE(ball, nullptr);
    ASSERT_NE(ball->mesh(), nullptr);
    // A sphere grid has one more vertex than segments along each side, because the seam and the
    // poles need their own row. Taken literally, the requested counts would mean about 2e15
    // vertices.
    const std::size_t side = MAX_LAYOUT_SEGMENTS + 1;
    EXPECT_LE(ball->mesh()->surface(0).geometry.vertex_count(), side * side);
}

// ---- Files -------------------------------------------------------------------------------------

TEST_F(LayoutTest, AFileThatIsNotJsonOrMissingGivesAnEmptySceneAndOneError) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(res / "scenes" / "broken.json") << R"({"nodes": {"name": "R", )";
    LayoutResult broken = load_layout_file("scenes/broken.json", context());
    // The result has a root even when nothing could be read, so callers can use it without
    // checking for null.
    EXPECT_EQ(broken.root->name(), "Scene");
    EXPECT_EQ(broken.root->child_count(), 0u);
    EXPECT_EQ(broken.errors, 1);
    EXPECT_EQ(lines.count(LogLevel::Error, "Szenenaufbau scenes/broken.json: kein gültiges JSON"), 1) << lines.dump();

    LayoutResult missing = load_layout_file("scenes/nowhere.json", context());
    EXPECT_EQ(missing.root->name(), "Scene");
    // `lines` still holds the first load's message; the path in the searched text keeps the two
    // counts apart.
    EXPECT_EQ(lines.count(LogLevel::Error, "Szenenaufbau scenes/nowhere.json: lässt sich nicht lesen"), 1) << lines.dump();
}

}  // namespace
}  // namespace fellnest
