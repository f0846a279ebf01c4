// A small scene for the home scene's pointer: two cats with their touch zones on skeletons of
// their own, a light switch, a petting hand without a model and the camera in front of the cats
// to their right, a little above; with helpers that aim at the cats and send pointer events.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/pick_area.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_view.h"
#include "game/home/home_camera.h"
#include "game/home/pointer_input.h"
#include "game/ui/pet_hand.h"
#include "tests/game/cat/cat_life_world.h"
#include "tests/game/cat/cat_zone_skeleton.h"

namespace fellnest::testing {

using Route = PointerInput::Route;

inline constexpr glm::vec2 VIEWPORT{1000.0f, 700.0f};
inline constexpr std::uint32_t LEFT_HELD = 1u;
inline constexpr std::uint32_t RIGHT_HELD = 1u << 2;

// Brumo at the origin and Nelka behind him to the side, both facing -z, with their zones; a
// light switch in the air; the camera in front of the cats to their right, a little above.
struct PointerScene {
    CatWorld world{CatWorld::Flat::None};
    SceneTree tree;
    Node* scene = nullptr;
    Camera3D* cam = nullptr;
    HomeCamera camera;
    PointerInput input{camera, world.views};
    PetHand* hand = nullptr;
    PickArea* light_switch = nullptr;
    CatView* brumo = nullptr;
    CatView* nelka = nullptr;
    std::unique_ptr<ZoneSkeleton> brumo_body;
    std::unique_ptr<ZoneSkeleton> nelka_body;
    int switched = 0;
    std::vector<bool> cursor;  // every change, in order

    PointerScene() {
        scene = &tree.root().add<Node>("Home");
        cam = &scene->add<Camera3D>("Camera");
        cam->fov = 40.0f;
        camera.attach(*cam);
        cam->look_at_from_position({1.0f, 0.5f, -0.6f}, {0.0f, 0.22f, 0.0f});

        CatData& b = world.brumo();
        b.is_sleeping = false;
        b.needs.affection = 30.0;
        CatData& n = world.add_family("nelka");
        n.is_sleeping = false;
        brumo = &world.add_view(b, {0.0f, 0.0f, 0.0f});
        nelka = &world.add_view(n, {0.3f, 0.0f, 0.9f});
        brumo_body = std::make_unique<ZoneSkeleton>(*scene, brumo->position());
        nelka_body = std::make_unique<ZoneSkeleton>(*scene, nelka->position());
        brumo->zones().build(*brumo_body->skeleton, b.id);
        nelka->zones().build(*nelka_body->skeleton, n.id);

        light_switch = &scene->add<PickArea>("Switch", PickShape::box({0.1f, 0.1f, 0.05f}));
        light_switch->set_position({0.2f, 0.7f, -0.8f});
        light_switch->add_mark(PointerInput::INTERACT_MARK);
        light_switch->interact = [this] { ++switched; };

        hand = &scene->add_child(std::make_unique<PetHand>(nullptr));
        input.set_scene(scene);
        input.set_hand(hand);
        input.bus = &world.bus;
        input.viewport = VIEWPORT;
        input.show_cursor = [this](bool visible) { cursor.push_back(visible); };
    }

    glm::vec2 screen(const glm::vec3& world_point) const { return cam->world_to_screen(world_point, VIEWPORT); }
    // Points on the cats, by skeleton space.
    glm::vec2 on_brumo(const glm::vec3& p) const { return screen(brumo_body->world(p)); }
    glm::vec2 head() const { return on_brumo({0.0f, 0.33f, 0.18f}); }
    // The cat's right flank (skeleton -x), high on it and low.
    glm::vec2 back() const { return on_brumo({-0.085f, 0.26f, -0.12f}); }
    glm::vec2 belly() const { return on_brumo({-0.085f, 0.13f, -0.12f}); }
    glm::vec2 beside() const { return {60.0f, 640.0f}; }  // the floor in the corner

    Route move(const glm::vec2& to, const glm::vec2& delta, std::uint32_t held = 0) {
        return input.handle(MouseMotionEvent{to.x, to.y, delta.x, delta.y, held});
    }
    Route button(int b, bool pressed, const glm::vec2& at) { return input.handle(MouseButtonEvent{b, pressed, at.x, at.y}); }
    Route finger(TouchEvent::Phase phase, std::int64_t id, glm::vec2 at) {
        TouchEvent t;
        t.phase = phase;
        t.finger = id;
        t.x = at.x;
        t.y = at.y;
        return input.handle(t);
    }
    // `count` motions of `step` pixels to and fro about `at`.
    void rub(const glm::vec2& at, int count, float step, std::uint32_t held = LEFT_HELD) {
        for (int i = 0; i < count; ++i) {
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            move(at + glm::vec2(i % 2 == 0 ? step : 0.0f, 0.0f), {sign * step, 0.0f}, held);
        }
    }
    std::string zone_of(const glm::vec2& at) {
        const auto hit = input.pet_zone_at(at);
        return hit ? std::string(hit->cat_id) + "/" + std::string(hit->zone) : "";
    }
    int pets() const {
        int n = 0;
        for (const std::string& c : world.commands) n += c.starts_with("pet ") ? 1 : 0;
        return n;
    }
};

}  // namespace fellnest::testing
