// The player's eye in the home scene: one camera that rests at a pose per room, keeps turning
// towards what is worth looking at (a cat of the shown room, or the room's own look point),
// glides to the poses activities and the menu ask for, and can be turned a little and zoomed by
// the player.
//
//   HomeCamera cam(*scene_camera);          // looks at the first look target; its pose is the rest
//   cam.move_to({0.1f, 0.95f, 2.6f}, {0.12f, 0.24f, 0.9f}, 30.0f);  // an activity takes the view
//   cam.update(dt, room_focus);             // every frame
//   cam.release();                          // back to the resting pose
//
// Plain data over a Camera3D node, held by handle: without a camera (or once it is gone) every
// operation still keeps its own state but moves nothing. Nothing here allocates after
// construction, so the per-frame update is free of the heap.
//
// Sign conventions (pinned by the tests): a positive yaw turns the view to the left, a positive
// pitch tilts it up. Dragging the pointer to the right turns the view left and dragging it down
// tilts the view up, so the scene follows the pointer.
#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/render/camera_3d.h"
#include "engine/scene/handle.h"

namespace fellnest {

class HomeCamera {
public:
    static constexpr float LOOK_SPEED = 0.004f;       // radians of look-around per pixel of drag
    static constexpr float LOOK_YAW_MAX = 1.15f;      // radians either side
    static constexpr float LOOK_PITCH_MAX = 0.5f;     // radians either side
    static constexpr double LOOK_RETURN_DELAY = 5.0;  // seconds without look input before swinging back
    static constexpr float FOV_MIN = 18.0f;           // degrees, for every zoom by the player
    static constexpr float FOV_MAX = 50.0f;
    static constexpr float WHEEL_DEGREES = 2.0f;      // per wheel step
    static constexpr double MOVE_SECONDS = 2.5;       // a move or release, sine eased in and out
    static constexpr double FOLLOW_RATE = 1.5;        // share of the way to the focus per second
    static constexpr double RETURN_RATE = 1.2;        // swing-back once the player let go
    static constexpr double HELD_RETURN_RATE = 6.0;   // swing-back while something holds the view
    static constexpr glm::vec3 FIRST_LOOK_TARGET{0.0f, 0.2f, -0.5f};

    HomeCamera() = default;
    explicit HomeCamera(Camera3D& camera) { attach(camera); }

    // Takes the camera over: it is turned towards the first look target, and its present
    // position and field of view become the resting pose.
    void attach(Camera3D& camera);

    // One frame: a running move goes on, the look target follows the focus (the override when
    // one is set, else `room_focus`: the room's look point or its first cat raised by 0.2), the
    // look-around swings back when it should, and the camera is turned to the result.
    void update(double dt, const glm::vec3& room_focus);

    // Glides position and field of view to the given pose and holds the view on `look` until
    // released. A move or release started while another runs takes over from where it is.
    void move_to(const glm::vec3& position, const glm::vec3& look, float fov);
    // Lets go of the view and glides back to the resting pose.
    void release();
    // The pose `release` returns to (a room change sets the room's, then releases).
    void set_default_pose(const glm::vec3& position, float fov);

    // Look-around. `look_drag` turns the view only while a drag is under way and tells whether
    // it did; the deltas are the pointer's motion in pixels (y down).
    void begin_look_drag();
    bool look_drag(float dx, float dy);
    void end_look_drag();

    // Zoom by the player, held within FOV_MIN..FOV_MAX (a resting pose wider than FOV_MAX, like
    // the bathroom's, snaps into range on the first step either way). `steps` counts wheel
    // notches, positive away from the player (wheel up zooms in). `magnify` divides the field of
    // view by the factor: a trackpad's gesture directly, a pinch as new span / last span.
    void wheel(int steps);
    void magnify(float factor);

    // The camera's present field of view (degrees); the resting one without a camera.
    float fov() const;
    Camera3D* camera() const { return _camera.get(); }

    const glm::vec3& look_target() const { return _look_target; }
    const std::optional<glm::vec3>& focus_override() const { return _focus_override; }
    const glm::vec3& default_position() const { return _default_position; }
    float default_fov() const { return _default_fov; }
    float yaw() const { return _yaw; }
    float pitch() const { return _pitch; }
    double seconds_since_look_input() const { return _since_look_input; }
    bool look_dragging() const { return _look_dragging; }
    bool is_moving() const { return _move.active; }

private:
    struct Move {
        glm::vec3 from_position{0.0f};
        glm::vec3 to_position{0.0f};
        float from_fov = 0.0f;
        float to_fov = 0.0f;
        double elapsed = 0.0;
        bool active = false;
    };

    void _start_move(const glm::vec3& position, float fov);
    void _advance_move(double dt);
    void _swing_back(double dt);
    void _orient();
    void _set_zoom(float fov);

    Handle<Camera3D> _camera;
    glm::vec3 _look_target = FIRST_LOOK_TARGET;
    std::optional<glm::vec3> _focus_override;
    glm::vec3 _default_position{0.0f};
    float _default_fov = 50.0f;
    float _yaw = 0.0f;
    float _pitch = 0.0f;
    double _since_look_input = 0.0;
    bool _look_dragging = false;
    Move _move;
};

}  // namespace fellnest
