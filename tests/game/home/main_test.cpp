// The home scene's Main on a small flat built in code: what its start-up leaves in the scene,
// rooms, the camera, the tick, the start arguments, the start menu and the pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/light_3d.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "game/data/home_data.h"
#include "tests/game/home/main_run.h"

namespace fellnest {
namespace {

constexpr double START_TIME = 1.75e9;

std::shared_ptr<Mesh> box_mesh(const glm::vec3& size) { return std::make_shared<Mesh>(make_box(size), nullptr); }

// The nodes Main reaches for, and a few it must leave alone. The kitchen's and the bathroom's
// shells are missing on purpose.
void build_flat(Node& root) {
    // The pose and field of view given here are what the tests later expect as the camera's
    // resting values: position (0, 1.5, 3.2) and 32 degrees. Changing them means changing those
    // tests too.
    auto& cam = root.add<Camera3D>("Camera");
    cam.fov = 32.0f;
    cam.current = true;
    cam.set_position({0.0f, 1.5f, 3.2f});
    root.add<DirectionalLight3D>("Sun");
    root.add<WorldEnvironment>("Environment");
    root.add<Node>("Cats");
    root.add<OmniLight3D>("Lamp");
    Node& room = root.add<Node>("Room");
    // The box is 0.5 high and centred at y 0.25, so it stands on the floor. It also serves as a
    // mesh outside any shell that must keep casting its shadow.
    auto& bed = room.add<MeshInstance>("HumanBed", box_mesh({1.6f, 0.5f, 2.0f}));
    bed.set_position({1.5f, 0.25f, -1.8f});
    bed.add<OmniLight3D>("BedLamp");
    Node& shell = room.add<Node>("Shell");
    // The ordinary case among the shell's meshes: unlike the glass and the window view beside it,
    // this one has to go on casting a shadow after start-up.
    shell.add<MeshInstance>("Wall", box_mesh({6.0f, 3.0f, 0.1f}));
    shell.add<MeshInstance>("GlassPane", box_mesh({1.0f, 1.2f, 0.01f}));
    Node& view = shell.add<Node>("WallViewGarden");
    // Its own name says nothing of glass or a view, so only its place under WallViewGarden can be
    // the reason for its shadow being switched off.
    view.add<MeshInstance>("Tree", box_mesh({0.5f, 2.0f, 0.01f}));
    Node& living = root.add<Node>("Living");
    living.add<Node>("Shell").add<MeshInstance>("GlassDoor", box_mesh({0.9f, 2.0f, 0.02f}));
    // The desk comes without a lamp. Start-up is expected to hang DeskLamp under it, and the
    // offset from the origin lets a test tell a local lamp position from a global one.
    living.add<Node>("Desk").set_position({2.0f, 0.0f, -7.5f});
}

// A run of Main on the flat above, with short ways to the saved home and its first cat. Both
// accessors return references into the live save data, so a test can change it before start() or
// while the scene runs.
struct HomeRun : MainRun {
    explicit HomeRun(bool mobile = false) : MainRun(build_flat, mobile) {}

    HomeData& home() { return *saves.home(); }
    CatData& brumo() { return *home().cats.at(0); }

    // Hides the base's run so that tests can leave out the step; time then advances in slices of
    // 0.1 s.
    void run(double seconds, double step = 0.1) { MainRun::run(seconds, step); }

    // Looks for the part anywhere inside a line, so callers need not know what surrounds it. An
    // empty part would match the first line there is.
    bool logged(std::string_view part) const {
        for (const auto& l : lines) {
            if (l.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

// The tolerance holds for each component, not for the distance between the points. EXPECT rather
// than ASSERT lets one call report all the components that are off.
void expect_vec(const glm::vec3& got, const glm::vec3& want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

// ---- Start-up --------------------------------------------------------------------------------

TEST(MainStartUp, CeilingsOverEveryRoom) {
    HomeRun run;
    Main& main = run.start();
    for (const RoomInfo& room : ROOMS) {
        SCOPED_TRACE(room.key);
        auto* ceiling = main.get_node_as<MeshInstance>("Ceiling_" + std::string(room.key));
        ASSERT_NE(ceiling, nullptr);
        EXPECT_EQ(ceiling->parent(), &main);
        EXPECT_EQ(ceiling->cast_shadow(), CastShadow::Off);
        // The room rectangles are flat: their x is the scene's x and their y is the scene's z.
        // That is why centre.y ends up as the third coordinate below, and rect.size().y is
        // compared with size.z.
        const glm::vec2 centre = (room.rect.min + room.rect.max) * 0.5f;
        expect_vec(ceiling->global_position(), {centre.x, 3.0f, centre.y});
        // The room's rectangle grown by 0.05 on every side.
        const glm::vec3 size = ceiling->aabb().size();
        EXPECT_NEAR(size.x, room.rect.size().x + 0.1f, 1e-4f);
        EXPECT_NEAR(size.z, room.rect.size().y + 0.1f, 1e-4f);
        // Seen from below: its face points down.
        const glm::vec3 normal = glm::mat3(ceiling->global_transform()) * glm::vec3(0.0f, 1.0f, 0.0f);
        // Taking the 3x3 part drops the translation, so just the turn and scale act on the local
        // up axis. A result of length 1 also shows that the ceiling isn't stretched along it.
        expect_vec(normal, {0.0f, -1.0f, 0.0f});
        // The cast gives null for any other kind of material, so the ASSERT after it has to come
        // before the colours are read.
        auto* paint = dynamic_cast<StandardMaterial*>(ceiling->active_material(0).get());
        ASSERT_NE(paint, nullptr);
        EXPECT_NEAR(paint->albedo.r, 0.96f, 1e-6f);
        EXPECT_NEAR(paint->albedo.g, 0.94f, 1e-6f);
        EXPECT_NEAR(paint->albedo.b, 0.9f, 1e-6f);
        EXPECT_NEAR(paint->roughness, 0.95f, 1e-6f);
    }
}

TEST(MainStartUp, ShadowOnlyBoxesForRoofAndOuterWall) {
    HomeRun run;
    Main& main = run.start();
    struct Case {
        const char* name;
        glm::vec3 size;
        glm::vec3 centre;
    };
    // The roof spans y 3.05 ± 0.05, so its underside lies at 3.0, the height of the ceilings. In x
    // it runs from -1.75 - 4.95 = -6.7 to 3.2, and in z from -4.5 - 7.7 = -12.2 to 3.2. The wall
    // starts at x 3.0 and its top, 1.5 + 1.6 = 3.1, is level with the roof's, which leaves no gap
    // for light between them.
    const Case cases[] = {
        {"RoofShadow", {9.9f, 0.1f, 15.4f}, {-1.75f, 3.05f, -4.5f}},
        {"WallShadow", {0.1f, 3.2f, 4.0f}, {3.05f, 1.5f, 5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* box = main.get_node_as<MeshInstance>(c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->cast_shadow(), CastShadow::ShadowsOnly);
        expect_vec(box->aabb().size(), c.size);
        expect_vec(box->global_position(), c.centre);
    }
}

TEST(MainStartUp, WindowViewsAndGlassLetTheSunIn) {
    HomeRun run;
    Main& main = run.start();
    struct Case {
        const char* path;
        CastShadow mode;
    };
    // The first three must let light through: glass in two different rooms, and a mesh found
    // through its parent. The last two guard against switching off too much.
    const Case cases[] = {
        {"Room/Shell/GlassPane", CastShadow::Off},
        {"Room/Shell/WallViewGarden/Tree", CastShadow::Off},
        {"Living/Shell/GlassDoor", CastShadow::Off},
        {"Room/Shell/Wall", CastShadow::On},
        {"Room/HumanBed", CastShadow::On},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto* mesh = main.get_node_as<MeshInstance>(c.path);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->cast_shadow(), c.mode);
    }
    // The missing shells are reported, each once, and the rest was built.
    EXPECT_TRUE(run.logged("\"Kitchen/Shell\""));
    // The quotes belong to the text searched for, so a longer path that merely ends in Bath/Shell
    // would not count.
    EXPECT_TRUE(run.logged("\"Bath/Shell\""));
}

TEST(MainStartUp, PlacedGroupDeskLampAndRestingPose) {
    HomeRun run;
    Main& main = run.start();
    Node* placed = main.get_node("Placed");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), &main);
    // The group has to exist even when nothing has been placed yet.
    EXPECT_EQ(placed->child_count(), 0u);

    auto* lamp = main.get_node_as<OmniLight3D>("Living/Desk/DeskLamp");
    ASSERT_NE(lamp, nullptr);
    // This is relative to the desk. With the desk at (2, 0, -7.5) and not turned, the lamp hangs
    // at (2.38, 1.04, -7.56) in the scene.
    expect_vec(lamp->position(), {0.38f, 1.04f, -0.06f});
    EXPECT_FLOAT_EQ(lamp->range, 2.0f);

    // The scene camera's own pose is the resting one, and it looks at the first look target.
    expect_vec(main.camera().default_position(), {0.0f, 1.5f, 3.2f});
    EXPECT_FLOAT_EQ(main.camera().default_fov(), 32.0f);
    Camera3D* cam = main.camera().camera();
    ASSERT_NE(cam, nullptr);
    // From (0, 1.5, 3.2) to the target is (0, -1.3, -3.7), 3.922 long, so the camera should face
    // about (0, -0.331, -0.943).
    const glm::vec3 towards = glm::normalize(glm::vec3(0.0f, 0.2f, -0.5f) - cam->global_position());
    expect_vec(cam->forward(), towards, 1e-3f);
}

TEST(MainStartUp, AmbientOcclusionAndShadowsFollowThePlatformAndSettings) {
    struct Case {
        const char* name;
        bool mobile;
        const char* quality;  // "" keeps the platform default
        bool ssao;
        bool sun_and_bed;
        bool room_lamp;
    };
    // The rows separate two influences: the platform decides about ambient occlusion, which stays
    // on for a desktop even at low quality, while the quality decides about shadows. At medium the
    // sun and the bed lamp keep theirs and the room lamp does not.
    const Case cases[] = {
        {"desktop, high", false, "", true, true, true},
        {"desktop, low", false, "low", true, false, false},
        {"phone, medium", true, "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeRun run(c.mobile);
        Main& main = run.start();
        // The setting changes after start-up, so the low row also shows that a running scene picks
        // up a new quality without a restart.
        if (*c.quality != '\0') {
            ASSERT_TRUE(run.settings->set_value("quality", Value(c.quality)));
        }
        auto* env = dynamic_cast<WorldEnvironment*>(main.get_node("Environment"));
        ASSERT_NE(env, nullptr);
        EXPECT_EQ(env->environment.ssao_enabled, c.ssao);
        // Fetching the lights by their common base lets one call serve both the directional sun
        // and the omni lamps.
        EXPECT_EQ(main.get_node_as<Light3D>("Sun")->shadow_enabled, c.sun_and_bed);
        EXPECT_EQ(main.get_node_as<Light3D>("Room/HumanBed/BedLamp")->shadow_enabled, c.sun_and_bed);
        EXPECT_EQ(main.get_node_as<Light3D>("Lamp")->shadow_enabled, c.room_lamp);
    }
}

TEST(MainStartUp, OneViewPerCatAndTheStoryBegins) {
    HomeRun run;
    Main& main = run.start();
    ASSERT_EQ(main.views().size(), 1u);
    CatView* view = main.views()[0];
    // Compares addresses: the view must refer to the saved cat itself, not to a copy, or changes
    // to the save data would not reach it.
    EXPECT_EQ(view->cat(), &run.brumo());
    EXPECT_EQ(view->parent(), main.get_node("Cats"));
    // The starting place is checked as an area of the floor, x from -1 to 1 and z from -1 to 0.5,
    // and not as one exact point.
    const glm::vec3 p = view->global_position();
    EXPECT_GE(p.x, -1.0f);
    EXPECT_LE(p.x, 1.0f);
    EXPECT_GE(p.z, -1.0f);
    EXPECT_LE(p.z, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_NE(run.home().story_unlocked.find("einzug"), run.home().story_unlocked.end());
}

// ---- Greeting and start menu -----------------------------------------------------------------

TEST(MainGreeting, LoggedAndKept) {
    {
        HomeRun run;
        Main& main = run.start();
        EXPECT_EQ(main.greeting(), "Hallo! Das ist Brumo.");
        EXPECT_TRUE(run.logged("Hallo! Das ist Brumo."));
    }
    {
        // Back from the shelter: its note, once.
        HomeRun run;
        // Has to be set before start(), because start-up both reads the note and clears it.
        run.saves.welcome_note = "Mila wohnt jetzt bei dir!";
        run.saves.away_seconds = 7200.0;
        Main& main = run.start();
        EXPECT_EQ(main.greeting(), "Mila wohnt jetzt bei dir!");
        // An emptied note is what keeps the next start from greeting with it again.
        EXPECT_EQ(run.saves.welcome_note, "");
    }
}

// The morning after bedtime: the night event is read once; coming back from the shelter keeps it
// for a later start.
TEST(MainGreeting, NightEventTakenOnlyWithoutAWelcomeNote) {
    // The event names the cat by its id, while the greeting expected below uses the cat's name, so
    // start-up has to look the cat up.
    const Value night = Value(Value::Object{{"type", Value("night_together")}, {"cat_id", Value("brumo")}});
    {
        HomeRun run;
        run.saves.welcome_note = "Mila wohnt jetzt bei dir!";
        run.home().inbox.push_back(night);
        run.start();
        // The welcome note took the greeting, so the event must still be waiting in the inbox.
        EXPECT_EQ(run.home().inbox.size(), 1u);
    }
    {
        HomeRun run;
        run.home().inbox.push_back(night);
        Main& main = run.start();
        EXPECT_EQ(main.greeting(), "Guten Morgen! Brumo hat die ganze Nacht an dich gekuschelt geschlafen.");
        EXPECT_TRUE(run.home().inbox.empty());
    }
}

TEST(MainStartMenu, OpensUnlessSkippedOrStartArgumentsWereGiven) {
    struct Case {
        const char* name;
        bool given;
        bool menu;
        bool skip;
        bool opens;
    };
    const Case cases[] = {
        {"plain start", false, false, false, true},
        {"with start arguments", true, false, false, false},
        {"with --menu among them", true, true, false, true},
        {"back from the shelter", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeRun run;
        run.saves.skip_start_menu = c.skip;
        MainArgs args;
        args.given = c.given;
        args.menu = c.menu;
        Main& main = run.start(args);
        int opened = 0;
        // Connecting after start() is early enough only because the request is put off to a later
        // frame. If start-up sent it directly, the rows that expect the menu would count 0.
        main.start_menu_requested.connect([&] { ++opened; });
        EXPECT_EQ(opened, 0);  // not before start-up has finished
        run.tree.process(0.0);
        // Frames of zero length run deferred work without letting time pass. The second one would
        // reveal a request that is sent twice.
        run.tree.process(0.0);
        EXPECT_EQ(opened, c.opens ? 1 : 0);
        // One start uses the flag up, so it is down in every row, including the one that set it.
        EXPECT_FALSE(run.saves.skip_start_menu);
    }
}

// ---- Rooms -----------------------------------------------------------------------------------

TEST(MainRooms, RoomAtHoldsLowerEdgesNotUpperOnes) {
    struct Case {
        glm::vec3 point;
        const char* room;
    };
    // Lower edges count as inside and upper ones as outside, so a point on a shared edge belongs
    // to exactly one room. A point in no room at all falls back to the bedroom. The edge values
    // are compared exactly, so they must be the same floats as in the room table.
    const Case cases[] = {
        {{-3.0f, 0.0f, -3.0f}, "bedroom"},   // both lower edges
        {{0.0f, 0.0f, -8.05f}, "living"},    // living's lower z edge, the kitchen's upper
        {{0.0f, 0.0f, -12.05f}, "kitchen"},  // lower edge
        {{-3.0f, 0.0f, 0.0f}, "bedroom"},    // the bathroom's upper x edge, the bedroom's lower
        {{-6.5f, 0.0f, -1.0f}, "bathroom"},  // lower edges
        {{-4.0f, 0.0f, 3.0f}, "bedroom"},    // the bathroom's upper z edge: outside every room
        {{3.0f, 0.0f, -5.0f}, "bedroom"},    // the living room's upper x edge
        {{0.0f, 0.0f, -12.1f}, "bedroom"},   // beyond the kitchen
        {{1.0f, 0.0f, -10.0f}, "kitchen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.z);
        EXPECT_EQ(Main::room_at(c.point), c.room);
    }
}

TEST(MainRooms, UnknownOrSameRoomChangesNothing) {
    HomeRun run;
    Main& main = run.start();
    const glm::vec3 front = main.spots().point(SpotKey::Front);
    // The room already shown, a key that no room has, and an empty key.
    for (const char* key : {"bedroom", "garage", ""}) {
        SCOPED_TRACE(key);
        main.set_room(key);
        EXPECT_EQ(main.room(), "bedroom");
        // Even a glide to the same place would count as moving, so this catches a switch that was
        // started needlessly.
        EXPECT_FALSE(main.camera().is_moving());
        expect_vec(main.camera().default_position(), {0.0f, 1.5f, 3.2f});
        expect_vec(main.spots().point(SpotKey::Front), front);
    }
}

TEST(MainRooms, SwitchingMovesTheRestingPoseAndTheFrontSpot) {
    HomeRun run;
    Main& main = run.start();
    expect_vec(main.spots().point(SpotKey::Front), ROOMS[0].front);
    const RoomInfo& kitchen = *find_room("kitchen");
    main.set_room("kitchen");
    EXPECT_EQ(main.room(), "kitchen");
    // The resting pose and the front spot change at once, before a single frame has run; the
    // visible camera follows later.
    expect_vec(main.camera().default_position(), kitchen.camera);
    EXPECT_FLOAT_EQ(main.camera().default_fov(), kitchen.fov);
    expect_vec(main.spots().point(SpotKey::Front), kitchen.front);
    // The camera glides there in 2.5 s.
    EXPECT_TRUE(main.camera().is_moving());
    // Just past the end of the glide, so the camera must stand exactly at the room's place.
    run.run(2.6);
    expect_vec(main.camera().camera()->global_position(), kitchen.camera);
    EXPECT_NEAR(main.camera().fov(), kitchen.fov, 1e-4f);
}

TEST(MainRooms, FocusIsTheFirstCatInTheRoomElseTheRoomsLookPoint) {
    HomeRun run;
    Main& main = run.start();
    CatView& cat = *main.views()[0];
    cat.set_position({0.5f, 0.0f, 1.0f});
    // Held there: a free cat walks off, and a clingy one follows into the living room.
    cat.debug_force_state("sit");
    // Long enough for the look target to settle on the cat within the tolerance of 0.001.
    run.run(20.0);
    // The target lies 0.2 above the cat's own position, which is on the floor.
    expect_vec(main.camera().look_target(), {0.5f, 0.2f, 1.0f}, 1e-3f);
    // The cat is in the bedroom; in the living room the camera looks at the room itself.
    main.set_room("living");
    run.run(20.0);
    expect_vec(main.camera().look_target(), find_room("living")->look, 1e-3f);
}

// ---- Spot table forwards ---------------------------------------------------------------------

TEST(MainSpots, CatAtNamesANamelessCatByItsId) {
    HomeRun run;
    Main& main = run.start();
    // The rug covers x from -2.1 to -0.9 and z from 1.1 to 1.9. Cats start at z 0.5 or less, so at
    // first none is on it; the later position (-1.4, 1.6) is well inside.
    auto& rug = main.get_node("Room")->add<MeshInstance>("Rug", box_mesh({1.2f, 0.02f, 0.8f}));
    rug.set_position({-1.5f, 0.01f, 1.5f});
    EXPECT_EQ(main.cat_at(rug), "");
    run.brumo().name = "";
    main.views()[0]->set_position({-1.4f, 0.0f, 1.6f});
    EXPECT_EQ(main.cat_at(rug), "brumo");
}

// ---- One-second tick -------------------------------------------------------------------------

TEST(MainTick, SimulatesEveryCatOnceASecond) {
    HomeRun run;
    run.start();
    CatData& cat = run.brumo();
    cat.needs.hunger = 80.0;
    cat.last_update = run.now - 3600.0;  // an hour not yet caught up
    // Two halves add up to exactly 1.0 in binary floating point, so the tick is due on the second
    // call and not a frame later.
    run.tree.process(0.5);
    EXPECT_DOUBLE_EQ(cat.last_update, run.now - 3600.0);
    run.tree.process(0.5);
    EXPECT_DOUBLE_EQ(cat.last_update, run.now);
    // A drop of more than 4 shows that the whole missed hour was simulated in one tick, not just
    // the second that passed.
    EXPECT_LT(cat.needs.hunger, 80.0 - 4.0);
    // The clock is read on each tick.
    run.now += 10.0;
    run.tree.process(1.0);
    EXPECT_DOUBLE_EQ(cat.last_update, run.now);
}

// ---- Start arguments -------------------------------------------------------------------------

TEST(MainStartArgs, ReadFromTheDebugArguments) {
    struct Case {
        const char* name;
        // The transparent comparison allows lookups by string view or literal without building a
        // string for each.
        std::map<std::string, std::string, std::less<>> args;
        MainArgs want;
        int warnings;
    };
    MainArgs all;
    all.given = all.menu = true;
    all.room = "bathroom";
    all.look = glm::vec3(1.5f, 0.25f, -2.0f);
    all.fov = 30.0f;
    all.hour = 21.5;
    // Arguments that can't be used still count as given, while the values they were meant to set
    // keep their defaults.
    MainArgs some;
    some.given = true;
    // Each unusable argument earns one warning of its own: an unknown room, a look with two values
    // instead of three, a field of view that is no number and an hour past the end of the day make
    // 4.
    const Case cases[] = {
        {"none", {}, MainArgs{}, 0},
        {"all", {{"menu", ""}, {"room", "bathroom"}, {"look", "1.5,0.25,-2"}, {"fov", "30"}, {"hour", "21.5"}},
         all, 0},
        {"unusable", {{"room", "attic"}, {"look", "1,2"}, {"fov", "wide"}, {"hour", "25"}}, some, 4},
        {"look with a fourth value", {{"look", "1,2,3,4"}}, some, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> warnings;
        const MainArgs a = read_main_args(c.args, warnings);
        EXPECT_EQ(a.given, c.want.given);
        EXPECT_EQ(a.menu, c.want.menu);
        EXPECT_EQ(a.room, c.want.room);
        // Stops here on a mismatch, because the next line reads both optionals once the first has
        // a value.
        ASSERT_EQ(a.look.has_value(), c.want.look.has_value());
        if (a.look) expect_vec(*a.look, *c.want.look);
        EXPECT_EQ(a.fov, c.want.fov);
        EXPECT_EQ(a.hour, c.want.hour);
        EXPECT_EQ(static_cast<int>(warnings.size()), c.warnings);
    }
}

TEST(MainStartArgs, RoomFovAndLook) {
    HomeRun run;
    MainArgs args;
    args.given = true;
    args.room = "living";
    args.fov = 40.0f;
    args.look = glm::vec3(1.0f, 0.5f, -6.0f);
    Main& main = run.start(args);
    EXPECT_EQ(main.room(), "living");
    // The field of view asked for replaces the room's own as the resting value, so it outlasts the
    // switch to the living room.
    EXPECT_FLOAT_EQ(main.camera().default_fov(), 40.0f);
    run.run(0.4);
    EXPECT_FALSE(main.camera().focus_override().has_value());
    // This makes 0.6 s since the start. The look point is held back at first and must take over
    // between 0.4 s and here.
    run.run(0.2);
    ASSERT_TRUE(main.camera().focus_override().has_value());
    expect_vec(*main.camera().focus_override(), {1.0f, 0.5f, -6.0f});
    // The camera still arrives at the living room's place, with the field of view asked for.
    run.run(2.5);
    expect_vec(main.camera().camera()->global_position(), find_room("living")->camera);
    EXPECT_NEAR(main.camera().fov(), 40.0f, 1e-4f);
}

TEST(MainStartArgs, FovAloneSetsTheViewAtOnce) {
    HomeRun run;
    MainArgs args;
    args.given = true;
    args.fov = 24.0f;
    Main& main = run.start(args);
    // No frame has run yet, so the value must have been set directly and not by a glide.
    EXPECT_FLOAT_EQ(main.camera().fov(), 24.0f);
    EXPECT_EQ(main.room(), "bedroom");
}

// ---- Camera poses for the menu and prompt mode -----------------------------------------------

TEST(MainCamera, MenuViewAndPromptModeInTheBedroom) {
    HomeRun run;
    Main& main = run.start();
    // Leaving the bedroom first makes the later return to it visible.
    main.set_room("kitchen");
    main.menu_changed(true);
    ASSERT_TRUE(main.camera().focus_override().has_value());
    expect_vec(*main.camera().focus_override(), Main::MENU_LOOK);
    run.run(2.6);
    expect_vec(main.camera().camera()->global_position(), Main::MENU_CAMERA);
    EXPECT_NEAR(main.camera().fov(), Main::MENU_FOV, 1e-4f);
    main.menu_changed(false);
    EXPECT_FALSE(main.camera().focus_override().has_value());
    // An activity starting in the kitchen takes place in the bedroom; its end moves nothing.
    main.prompt_mode_changed(true);
    EXPECT_EQ(main.room(), "bedroom");
    // Moving on before the activity ends tells the cases apart: going back to an earlier room
    // would show the kitchen or the bedroom instead.
    main.set_room("living");
    main.prompt_mode_changed(false);
    EXPECT_EQ(main.room(), "living");
}

// ---- Pointer ---------------------------------------------------------------------------------

TEST(MainInput, LookDragWheelAndReset) {
    HomeRun run;
    Main& main = run.start();
    // The right button turns the view while held.
    main.input(MouseButtonEvent{3, true, 600.0f, 300.0f});
    // The last value is the mask of held buttons, in which button 3 has bit 2. The motion of 100
    // pixels to the right turns the view by 0.4, or 0.004 a pixel.
    main.input(MouseMotionEvent{700.0f, 300.0f, 100.0f, 0.0f, 1u << 2});
    EXPECT_NEAR(main.camera().yaw(), 0.4f, 1e-5f);
    main.input(MouseButtonEvent{3, false, 700.0f, 300.0f});
    // The same motion with no button held must leave the yaw where the drag put it.
    main.input(MouseMotionEvent{800.0f, 300.0f, 100.0f, 0.0f, 0});
    EXPECT_NEAR(main.camera().yaw(), 0.4f, 1e-5f);

    // The left button too, while the camera is free ...
    main.input(MouseButtonEvent{1, true, 600.0f, 300.0f});
    EXPECT_TRUE(main.camera().look_dragging());
    main.input(MouseButtonEvent{1, false, 600.0f, 300.0f});
    EXPECT_FALSE(main.camera().look_dragging());
    // ... but not while the menu or an activity holds it.
    main.camera_move({0.0f, 1.0f, 2.0f}, {0.0f, 0.3f, 0.0f}, 30.0f);
    main.input(MouseButtonEvent{1, true, 600.0f, 300.0f});
    EXPECT_FALSE(main.camera().look_dragging());
    main.input(MouseButtonEvent{1, false, 600.0f, 300.0f});
    main.camera_release();
    // Lets the camera come back to rest, so that the field of view read next is no longer changing
    // and the wheel alone accounts for the differences.
    run.run(3.0);

    // Wheel up zooms in by 2 degrees a notch, wheel down out.
    const float fov = main.camera().fov();
    main.input(MouseWheelEvent{0.0f, 1.0f});
    EXPECT_NEAR(main.camera().fov(), fov - 2.0f, 1e-4f);
    // Two notches down from fov - 2 add 4 degrees, which ends 2 above the starting value.
    main.input(MouseWheelEvent{0.0f, -2.0f});
    EXPECT_NEAR(main.camera().fov(), fov + 2.0f, 1e-4f);

    // Losing the pointer (focus lost, app paused) ends a drag.
    main.input(MouseButtonEvent{3, true, 600.0f, 300.0f});
    // No release event has arrived for the right button; the reset alone must end the drag.
    main.reset_pointer();
    EXPECT_FALSE(main.camera().look_dragging());
}

}  // namespace
}  // namespace fellnest
