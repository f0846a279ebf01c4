/*
 * Builds two node trees, a room and the small world shown on the monitor in it, then animates and
 * draws them. The trees own their nodes; the raw pointers in Showcase only point into them and
 * last no longer than the trees do. Animation writes through those pointers. Drawing renders the
 * small world into a framebuffer first, hands its colour texture to the renderer under the name
 * the screen's material carries, and only then renders the room. Positions are worked out by hand
 * from the sizes, with the floor's top at y = 0, so a changed size mostly needs a changed position
 * too.
 */
#include "tools/showcase/showcase_scene.h"

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/gl/gl_device.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/shader_material.h"
#include "engine/render/text_draw.h"

namespace fellnest {

namespace {

// Colours as a painter picks them (sRGB).
const glm::vec4 OAK{0.80f, 0.62f, 0.45f, 1.0f};
const glm::vec4 CREAM{0.94f, 0.88f, 0.78f, 1.0f};
const glm::vec4 SAGE{0.64f, 0.72f, 0.60f, 1.0f};
const glm::vec4 TERRACOTTA{0.80f, 0.45f, 0.33f, 1.0f};
const glm::vec4 ROSE{0.78f, 0.50f, 0.47f, 1.0f};
const glm::vec4 MUSTARD{0.86f, 0.66f, 0.30f, 1.0f};
const glm::vec4 WALNUT{0.36f, 0.25f, 0.19f, 1.0f};
// Shared by the lamp's shade, its bulb and its light, so that the glow and the light it seems to
// cast keep one tone.
const glm::vec3 LAMP_WHITE{1.0f, 0.78f, 0.5f};

// Makes a new material on each call, so later changes such as emission or rim touch only the
// meshes given that same pointer.
std::shared_ptr<StandardMaterial> standard(const char* name, glm::vec4 albedo, float roughness = 0.85f) {
    auto m = std::make_shared<StandardMaterial>(name);
    m->albedo = albedo;
    m->roughness = roughness;
    return m;
}

// The parent owns the new node and the returned reference only points at it. The position is
// relative to the parent; yaw is in radians, and at 0 the node's rotation is left as it was.
MeshInstance& add_mesh(Node& parent, const char* name, Geometry geometry,
                       std::shared_ptr<Material> material, glm::vec3 position, float yaw = 0.0f) {
    auto mesh = std::make_shared<Mesh>(std::move(geometry), std::move(material));
    MeshInstance& mi = parent.add<MeshInstance>(name, mesh);
    mi.set_position(position);
    if (yaw != 0.0f) mi.set_euler(yaw, 0.0f);
    return mi;
}

// Floor boards of slightly different shades, merged into one surface through vertex colours.
Geometry floor_boards(glm::vec2 size) {
    Geometry g;
    const float board = 0.24f;
    // Rounded up so that the boards cover the whole width: 9.0 / 0.24 = 37.5 gives 38 boards, and
    // the last one reaches 0.12 past the right edge.
    const int count = static_cast<int>(std::ceil(size.x / board));
    for (int i = 0; i < count; ++i) {
        // Stays between 0.86 and 1.0. The step of 2.7 radians makes the shade jump from board to
        // board (0.93, then about 0.96) instead of drifting slowly across the floor.
        const float shade = 0.93f + 0.07f * std::sin(static_cast<float>(i) * 2.7f);
        const float x = -size.x * 0.5f + (static_cast<float>(i) + 0.5f) * board;
        // Half the board's thickness below zero, which puts the walking surface at exactly y = 0,
        // the height the furniture is placed by.
        const glm::mat4 at = glm::translate(glm::mat4(1.0f), glm::vec3(x, -0.01f, 0.0f));
        // Each board is 4 mm narrower than its step, which leaves a thin joint between neighbours.
        append_geometry(g, make_box({board - 0.004f, 0.02f, size.y}), at,
                        glm::vec4(shade, shade * 0.98f, shade * 0.96f, 1.0f));
    }
    return g;
}

// The pole ends a little below the bulb: a pole reaching into the light would shadow everything
// under the lamp.
void add_lamp(Node& room, const char* name, glm::vec3 bulb, float pole_height, float energy,
              float range, OmniLight3D*& light) {
    Node& lamp = room.add<Node>(name);
    // The lamp's node stands at the foot, taking only x and z from the bulb; the bulb's height is
    // applied to the parts inside. The bulb is therefore given in the parent's space.
    lamp.set_position({bulb.x, 0.0f, bulb.z});
    auto wood = standard("LampWood", WALNUT, 0.6f);
    add_mesh(lamp, "Pole", make_cylinder(0.025f, 0.025f, pole_height, 12), wood,
             {0.0f, pole_height * 0.5f, 0.0f});
    add_mesh(lamp, "Foot", make_cylinder(0.16f, 0.18f, 0.04f, 24), wood, {0.0f, 0.02f, 0.0f});
    // The shade lets the light through in this little world: it glows instead of blocking.
    auto shade_material = standard("LampShade", CREAM, 1.0f);
    shade_material->emission = LAMP_WHITE;
    shade_material->emission_energy = 0.35f;
    shade_material->double_sided = true;
    MeshInstance& shade = add_mesh(lamp, "Shade", make_cylinder(0.15f, 0.24f, 0.26f, 32, false, false),
                                   shade_material, {0.0f, bulb.y + 0.02f, 0.0f});
    // The shade reaches from 0.11 below the bulb to 0.15 above it, around the light itself, so as
    // a shadow caster it would cut off the light to the sides.
    shade.set_cast_shadow(CastShadow::Off);
    auto glow = standard("Bulb", glm::vec4(1.0f), 1.0f);
    glow->emission = LAMP_WHITE;
    glow->emission_energy = 4.0f;
    MeshInstance& bulb_mesh = add_mesh(lamp, "Bulb", make_sphere(0.05f, 0.07f, 16, 8), glow,
                                       {0.0f, bulb.y, 0.0f});
    // The light sits at the centre of this sphere, which would otherwise enclose it and shadow the
    // whole room from it.
    bulb_mesh.set_cast_shadow(CastShadow::Off);
    OmniLight3D& omni = lamp.add<OmniLight3D>("Light");
    omni.set_position({0.0f, bulb.y, 0.0f});
    omni.color = LAMP_WHITE;
    omni.energy = energy;
    omni.range = range;
    omni.attenuation = 1.6f;
    omni.shadow_enabled = true;
    omni.shadow_bias = 0.04f;
    // Hands the caller a pointer to a node the lamp owns; it must not be deleted and dies with the
    // tree.
    light = &omni;
}

void build_screen_world(Showcase& s) {
    s.screen_world = std::make_unique<Node>("ScreenWorld");
    Node& w = *s.screen_world;
    auto& env = w.add<WorldEnvironment>("Environment");
    env.environment.background_color = {0.22f, 0.42f, 0.46f};
    env.environment.ambient_color = {0.8f, 0.85f, 1.0f};
    env.environment.ambient_energy = 0.45f;
    auto& cam = w.add<Camera3D>("Camera");
    cam.fov = 40.0f;
    cam.look_at_from_position({0.0f, 0.9f, 2.6f}, {0.0f, 0.1f, 0.0f});
    auto& sun = w.add<DirectionalLight3D>("Sun");
    sun.set_position({2.0f, 3.0f, 2.0f});
    sun.look_at({0.0f, 0.0f, 0.0f});
    sun.color = {1.0f, 0.9f, 0.75f};
    sun.energy = 2.2f;
    sun.shadow_enabled = true;
    add_mesh(w, "Ground", make_plane({6.0f, 6.0f}), standard("Ground", {0.35f, 0.62f, 0.55f, 1.0f}),
             {0.0f, -0.4f, 0.0f});
    // Box and ball hang from one empty node, so turning that node turns them together.
    Node& spinner = w.add<Node>("Spinner");
    auto box = standard("Toy", MUSTARD, 0.5f);
    box->rim = 0.4f;
    add_mesh(spinner, "Box", make_rounded_box({0.7f, 0.7f, 0.7f}, 0.12f, 3), box, {0.0f, 0.0f, 0.0f});
    // The ball rests on the box: half the box is 0.35, plus the radius of 0.18 gives 0.53.
    add_mesh(spinner, "Ball", make_sphere(0.18f, 0.36f, 24, 12), standard("Ball", TERRACOTTA, 0.4f),
             {0.0f, 0.53f, 0.0f});
    s.screen_spinner = &spinner;
}

}  // namespace

// Takes the absolute time, not the step since the last frame, so the same seconds give the same
// picture however many frames went before. The box turns 0.8 radians a second, about 7.9 seconds
// for a full turn.
void Showcase::animate(double seconds) {
    if (screen_spinner != nullptr) screen_spinner->set_euler(static_cast<float>(seconds) * 0.8f, 0.0f);
    for (int i = 0; i < 2; ++i) {
        if (pots[i] != nullptr) {
            // At 0 seconds this gives 0 and 0.25, the values the pots are built with, so starting
            // the animation causes no jump. The fixed 0.25 keeps the two pots apart.
            pots[i]->set_instance_parameter("turn", static_cast<float>(seconds * 0.1 + i * 0.25));
        }
    }
}

// The pointers stored along the way stay valid when the result is returned, because moving a
// unique_ptr does not move the node it owns.
Showcase build_showcase() {
    Showcase s;
    s.root = std::make_unique<Node>("Showcase");
    Node& room = *s.root;

    auto& env_node = room.add<WorldEnvironment>("Environment");
    Environment& env = env_node.environment;
    env.background_color = {0.42f, 0.33f, 0.36f};
    env.ambient_color = {0.78f, 0.80f, 0.95f};
    env.ambient_energy = 0.32f;
    env.ssao_enabled = true;
    env.ssao_radius = 0.35f;
    env.ssao_intensity = 0.8f;
    env.tone_mapping = ToneMapping::Filmic;
    env.exposure = 1.0f;
    // Points at the member inside the environment node, so a caller's changes reach the scene
    // directly without a rebuild.
    s.environment = &env;

    auto& camera = room.add<Camera3D>("Camera");
    camera.fov = 48.0f;
    camera.current = true;
    camera.look_at_from_position({0.5f, 1.85f, 4.7f}, {0.0f, 0.7f, -0.2f});
    s.camera = &camera;

    auto& sun = room.add<DirectionalLight3D>("Sun");
    // Position and target together give the direction: from the right, above and the front, down
    // to the room's origin.
    sun.set_position({4.0f, 5.5f, 3.2f});
    sun.look_at({0.0f, 0.0f, 0.0f});
    sun.color = {1.0f, 0.9f, 0.76f};
    sun.energy = 1.6f;
    sun.shadow_enabled = true;
    sun.shadow_distance = 12.0f;
    s.sun = &sun;

    // The room: boards, two walls and a rug.
    auto boards = standard("Floor", OAK, 0.6f);
    // The boards' shades are stored as vertex colours; this brings them into the albedo, so that
    // the merged floor does not come out in one flat tone.
    boards->vertex_color_as_albedo = true;
    // Covers z from -3 to 4 and so runs on 1 unit behind the back wall at z = -2; no gap opens
    // where they meet.
    add_mesh(room, "Floor", floor_boards({9.0f, 7.0f}), boards, {0.0f, 0.0f, 0.5f});
    add_mesh(room, "BackWall", make_quad({9.0f, 3.4f}), standard("Wall", CREAM, 0.95f), {0.0f, 1.7f, -2.0f});
    // A quad faces +z; a quarter turn about +y makes it face into the room from the left.
    add_mesh(room, "LeftWall", make_quad({7.0f, 3.4f}), standard("WallSage", SAGE, 0.95f),
             {-3.2f, 1.7f, 0.5f}, glm::half_pi<float>());
    // With a depth of 0.03 the back face lies exactly on the wall at z = -2.
    add_mesh(room, "Skirting", make_box({9.0f, 0.1f, 0.03f}), standard("Skirting", {0.97f, 0.95f, 0.9f, 1.0f}, 0.5f),
             {0.0f, 0.05f, -1.985f});
    MeshInstance& rug = add_mesh(room, "Rug", make_rounded_box({2.8f, 0.025f, 1.7f}, 0.012f, 2),
                                 standard("Rug", ROSE, 1.0f), {-0.3f, 0.0125f, 0.45f});
    rug.set_cast_shadow(CastShadow::Off);

    // Boxes and a ball in the sun.
    auto terracotta = standard("Terracotta", TERRACOTTA, 0.8f);
    add_mesh(room, "BigBox", make_rounded_box({0.9f, 0.9f, 0.9f}, 0.06f, 3), terracotta,
             {-1.35f, 0.45f, -0.7f}, 0.3f);
    add_mesh(room, "TallBox", make_rounded_box({0.45f, 1.2f, 0.45f}, 0.04f, 3), standard("Cream", CREAM, 0.7f),
             {1.6f, 0.6f, -1.0f}, -0.2f);
    add_mesh(room, "SmallBox", make_rounded_box({0.5f, 0.5f, 0.5f}, 0.05f, 3), standard("SageBox", SAGE, 0.8f),
             {0.15f, 0.25f, -0.25f}, -0.4f);
    auto mustard = standard("Mustard", MUSTARD, 0.45f);
    mustard->rim = 0.6f;
    mustard->rim_tint = 0.3f;
    // Sits on the big box: its top is at 0.9, plus the radius of 0.22 gives 1.12. Moving the box
    // means moving the ball too.
    add_mesh(room, "Ball", make_sphere(0.22f, 0.44f, 32, 16), mustard, {-1.35f, 1.12f, -0.7f});

    // The ball of three passes: a plain base, a shell of tufts, a dark outline.
    auto base = standard("FuzzBase", {0.88f, 0.52f, 0.44f, 1.0f}, 0.9f);
    auto shell = std::make_shared<ShaderMaterial>("shaders/showcase_shell.glsl", "FuzzShell");
    shell->parameters.set("tuft_color", ShaderColor{{0.96f, 0.72f, 0.62f, 1.0f}});
    shell->parameters.set("shell_offset", 0.03f);
    shell->parameters.set("density", 18.0f);
    shell->cull = FaceCull::None;
    auto outline = std::make_shared<ShaderMaterial>("shaders/showcase_outline.glsl", "FuzzOutline");
    outline->parameters.set("outline_color", ShaderColor{{0.28f, 0.16f, 0.12f, 1.0f}});
    outline->parameters.set("outline_width", 0.012f);
    // Drops the faces turned to the camera, so this last pass draws only the far side of the
    // sphere and does not paint over the front.
    outline->cull = FaceCull::Front;
    shell->set_next_pass(outline);
    // Only the base is given to the mesh; the shell and the outline are reached through this
    // chain, in the order base, shell, outline.
    base->set_next_pass(shell);
    s.fuzzy_ball = &add_mesh(room, "FuzzyBall", make_sphere(0.24f, 0.48f, 32, 16), base, {0.15f, 0.74f, -0.25f});

    // Two pots of one striped shader material, told apart by their per-instance parameters.
    auto stripes = std::make_shared<ShaderMaterial>("shaders/showcase_stripes.glsl", "Stripes");
    stripes->parameters.set("stripe_color", ShaderColor{CREAM});
    stripes->parameters.set("stripes", 6.0f);
    // The material's own grey, which both pots replace with an instance parameter of the same
    // name.
    stripes->parameters.set("base_color", ShaderColor{{0.5f, 0.5f, 0.5f, 1.0f}});
    auto leaves = standard("Leaves", {0.42f, 0.58f, 0.34f, 1.0f}, 0.9f);
    // Half the pot's height of 0.34 is 0.17, so both stand on the floor.
    const glm::vec3 pot_at[2] = {{-0.55f, 0.17f, 1.0f}, {0.35f, 0.17f, 1.35f}};
    const glm::vec4 pot_color[2] = {TERRACOTTA, {0.45f, 0.58f, 0.70f, 1.0f}};
    for (int i = 0; i < 2; ++i) {
        MeshInstance& pot = add_mesh(room, i == 0 ? "PotA" : "PotB", make_cylinder(0.19f, 0.14f, 0.34f, 32),
                                     stripes, pot_at[i]);
        pot.set_instance_parameter("base_color", ShaderColor{pot_color[i]});
        pot.set_instance_parameter("turn", i * 0.25f);
        s.pots[i] = &pot;
        add_mesh(room, i == 0 ? "PlantA" : "PlantB", make_sphere(0.2f, 0.3f, 20, 10), leaves,
                 pot_at[i] + glm::vec3(0.0f, 0.3f, 0.0f));
    }

    // A glass pane standing in the light.
    auto glass = standard("Glass", {0.62f, 0.80f, 0.92f, 0.42f}, 0.1f);
    glass->transparency = Transparency::AlphaBlend;
    glass->double_sided = true;
    // The lower edge is at 0.66 - 0.625 = 0.035, just under the foot's top at 0.04, so the pane
    // stands in the foot without a slit. Both need the same yaw.
    s.pane = &add_mesh(room, "Pane", make_quad({1.0f, 1.25f}), glass, {1.05f, 0.66f, 0.75f}, -0.45f);
    add_mesh(room, "PaneFoot", make_box({1.05f, 0.04f, 0.12f}), standard("PaneFoot", WALNUT, 0.6f),
             {1.05f, 0.02f, 0.75f}, -0.45f);

    // A monitor on the wall showing the second world.
    add_mesh(room, "Monitor", make_rounded_box({0.9f, 0.6f, 0.05f}, 0.02f, 2), standard("Bezel", {0.2f, 0.19f, 0.2f, 1.0f}, 0.4f),
             {0.55f, 1.75f, -1.96f});
    auto screen = standard("Screen", glm::vec4(1.0f), 1.0f);
    // Only a name: the picture behind it is supplied in draw_showcase before the room is rendered.
    screen->albedo_texture = SHOWCASE_SCREEN_TEXTURE;
    screen->unshaded = true;
    // The bezel's front is at -1.96 + 0.025 = -1.935; the screen lies 0.005 before it, so the two
    // surfaces do not flicker through each other.
    s.monitor_screen = &add_mesh(room, "Screen", make_quad({0.82f, 0.52f}), screen, {0.55f, 1.75f, -1.93f});
    s.monitor_screen->set_cast_shadow(CastShadow::Off);

    // Lamps: a floor lamp on the left, a smaller one on a side table on the right.
    add_lamp(room, "FloorLamp", {-2.45f, 1.45f, 0.2f}, 1.3f, 3.4f, 5.0f, s.lamps[0]);
    add_mesh(room, "SideTable", make_rounded_box({0.5f, 0.5f, 0.5f}, 0.03f, 2), standard("Table", WALNUT, 0.55f),
             {2.35f, 0.25f, 0.35f});
    // Lifts the lamp onto the side table, whose top is at 0.5. Its x and z stay 0 because add_lamp
    // takes them from the bulb; the bulb ends up at 0.5 + 0.45 = 0.95.
    Node& table_lamp_at = room.add<Node>("TableLampAt");
    table_lamp_at.set_position({0.0f, 0.5f, 0.0f});
    add_lamp(table_lamp_at, "TableLamp", {2.35f, 0.45f, 0.35f}, 0.34f, 2.4f, 3.5f, s.lamps[1]);

    auto& label = room.add<Label3D>("Label", "Gemütlich");
    // Over the fuzzy ball, with the same x and z; the ball's top is at 0.98.
    label.set_position({0.15f, 1.2f, -0.25f});
    label.font_size = 64;
    label.pixel_size = 0.004f;
    label.outline_size = 10;
    label.modulate = {1.0f, 0.96f, 0.88f, 1.0f};
    label.outline_modulate = {0.36f, 0.2f, 0.14f, 1.0f};
    label.billboard = true;

    build_screen_world(s);
    return s;
}

bool draw_showcase(SceneRenderer& renderer, TextRenderer* text, Showcase& showcase,
                   GlFramebuffer& screen, glm::ivec2 viewport) {
    // The caller keeps the framebuffer between frames, so it is made once. If that fails nothing
    // is drawn, and the next call tries again.
    if (!screen.valid()) {
        FramebufferDesc desc;
        desc.width = SHOWCASE_SCREEN_WIDTH;
        desc.height = SHOWCASE_SCREEN_HEIGHT;
        desc.color = {TextureFormat::Srgb8Alpha8};
        std::string error;
        screen = GlFramebuffer::create(renderer.device(), desc, error);
        if (!screen.valid()) return false;
    }
    // Drawn at the room's quality: a second world costs as much as its pixels.
    renderer.render_to(*showcase.screen_world, screen);
    // Has to come before the room is rendered, since the monitor's material looks for its picture
    // under this name.
    renderer.set_external_texture(SHOWCASE_SCREEN_TEXTURE, screen.color_texture(0), true);
    if (!renderer.render(*showcase.root, viewport)) return false;
    if (text == nullptr) return true;

    const Canvas2D canvas{viewport, ColorEncoding::Srgb};
    TextPaint title;
    title.color = {1.0f, 0.95f, 0.86f, 1.0f};
    title.outline_color = {0.30f, 0.18f, 0.14f, 0.9f};
    TextStyle big;
    big.size = 30;
    big.outline = 3.0f;
    big.wrap_width = 460.0f;
    const float x = 36.0f;
    const char* heading = "Ein warmer Abend in der Wohnung – Licht, Schatten und Glas";
    text->draw_text_2d(heading, big, FontWeight::Bold, {x, 28.0f}, title, canvas);
    // Measured with the same weight, size and wrap width as the heading was drawn with; otherwise
    // the body text would overlap it or leave a hole when the heading wraps to another number of
    // lines.
    const float below = 28.0f + text->typesetter(FontWeight::Bold).measure(heading, big.size, big.wrap_width).height;
    // Copied from the heading's style, so whatever is not set again below carries over; the paint
    // does the same with the outline colour.
    TextStyle small = big;
    small.size = 17;
    small.outline = 2.0f;
    small.wrap_width = 380.0f;
    TextPaint body = title;
    body.color = {0.98f, 0.93f, 0.85f, 1.0f};
    text->draw_text_2d("Zwei Lampen und die Sonne werfen weiche Schatten; die Töpfe teilen sich ein "
                       "Material und tragen doch eigene Farben. Der Bildschirm zeigt eine zweite, "
                       "kleine Welt … ganz „live“.",
                       small, FontWeight::Regular, {x, below + 10.0f}, body, canvas);
    return true;
}

}  // namespace fellnest
