/*
 * Moves and turns one camera from three inputs: a timed glide of position and field of view, a
 * look target that trails a focus point, and a yaw and pitch from the player's drag. The calls
 * between frames mostly record goals and offsets; `update` then advances the glide, the target and
 * the swing-back, and turns the camera last. A zoom is the exception and writes the field of view
 * at once. The orientation is rebuilt from the target and the offsets at each update, so errors do
 * not pile up in it.
 */
#include "game/home/home_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/easing.h"

namespace fellnest {

namespace {

constexpr glm::vec3 WORLD_UP{0.0f, 1.0f, 0.0f};

// A share of the way per frame, never past the goal however long the frame.
float follow_share(double rate, double dt) { return static_cast<float>(std::min(1.0, rate * dt)); }

}  // namespace

void HomeCamera::attach(Camera3D& camera) {
    _camera = handle_of(camera);
    _look_target = FIRST_LOOK_TARGET;
    camera.look_at(_look_target);
    _default_position = camera.global_position();
    _default_fov = camera.fov;
}

void HomeCamera::update(double dt, const glm::vec3& room_focus) {
    // A stalled or broken clock must not fling the view about.
    if (!(dt > 0.0) || !std::isfinite(dt)) dt = 0.0;
    // The glide goes first because `_orient` aims from the position it leaves behind.
    _advance_move(dt);
    const glm::vec3& focus = _focus_override ? *_focus_override : room_focus;
    // At 60 frames per second this covers 1.5 / 60 = 2.5 percent of the remaining way per frame.
    _look_target += (focus - _look_target) * follow_share(FOLLOW_RATE, dt);
    _since_look_input += dt;
    _swing_back(dt);
    _orient();
}

void HomeCamera::move_to(const glm::vec3& position, const glm::vec3& look, float fov) {
    _focus_override = look;
    _start_move(position, fov);
}

void HomeCamera::release() {
    // The look target stays where it was and drifts to the room's focus over the next updates, so
    // the view does not jump.
    _focus_override.reset();
    _start_move(_default_position, _default_fov);
}

// Moves nothing by itself. A glide already under way keeps the goal it copied at its start.
void HomeCamera::set_default_pose(const glm::vec3& position, float fov) {
    _default_position = position;
    _default_fov = fov;
}

void HomeCamera::begin_look_drag() { _look_dragging = true; }

bool HomeCamera::look_drag(float dx, float dy) {
    if (!_look_dragging) return false;
    if (std::isfinite(dx) && std::isfinite(dy)) {
        // 100 pixels turn the view by 0.4 radians; about 288 pixels from the middle reach the
        // limit.
        _yaw = std::clamp(_yaw + LOOK_SPEED * dx, -LOOK_YAW_MAX, LOOK_YAW_MAX);
        _pitch = std::clamp(_pitch + LOOK_SPEED * dy, -LOOK_PITCH_MAX, LOOK_PITCH_MAX);
    }
    // Any motion during a drag restarts the wait, even one whose deltas were rejected.
    _since_look_input = 0.0;
    return true;
}

void HomeCamera::end_look_drag() { _look_dragging = false; }

void HomeCamera::wheel(int steps) {
    if (steps == 0) return;
    _set_zoom(fov() - WHEEL_DEGREES * static_cast<float>(steps));
}

void HomeCamera::magnify(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    // A factor of 2 narrows 40 degrees to 20; a factor of 0.5 asks for 80 and is held at 50.
    _set_zoom(fov() / factor);
}

float HomeCamera::fov() const {
    const Camera3D* cam = _camera.get();
    return cam ? cam->fov : _default_fov;
}

void HomeCamera::_set_zoom(float fov) {
    Camera3D* cam = _camera.get();
    // A running glide writes the field of view too, so a zoom made meanwhile gives way to it at
    // the next update.
    if (cam && std::isfinite(fov)) cam->fov = std::clamp(fov, FOV_MIN, FOV_MAX);
}

void HomeCamera::_start_move(const glm::vec3& position, float fov) {
    const Camera3D* cam = _camera.get();
    // Starting from wherever the camera is now lets a new move take over a running one smoothly.
    _move.from_position = cam ? cam->global_position() : position;
    _move.from_fov = cam ? cam->fov : fov;
    _move.to_position = position;
    _move.to_fov = fov;
    _move.elapsed = 0.0;
    _move.active = true;
}

void HomeCamera::_advance_move(double dt) {
    if (!_move.active) return;
    _move.elapsed += dt;
    const double t = _move.elapsed / MOVE_SECONDS;
    // Starting from the exact goal makes the last frame land on it without rounding from the mix.
    glm::vec3 position = _move.to_position;
    float fov = _move.to_fov;
    if (t < 1.0) {
        const float e = static_cast<float>(ease(Ease::SineInOut, t));
        position = glm::mix(_move.from_position, _move.to_position, e);
        fov = glm::mix(_move.from_fov, _move.to_fov, e);
    } else {
        _move.active = false;
    }
    if (Camera3D* cam = _camera.get()) {
        cam->set_global_position(position);
        cam->fov = fov;
    }
}

void HomeCamera::_swing_back(double dt) {
    double rate = 0.0;
    // Checked first, so a held view pulls the look-around back even during a drag and without the
    // delay.
    if (_focus_override) {
        rate = HELD_RETURN_RATE;
    } else if (_since_look_input > LOOK_RETURN_DELAY && !_look_dragging) {
        rate = RETURN_RATE;
    }
    if (rate <= 0.0) return;
    const float k = follow_share(rate, dt);
    _yaw -= _yaw * k;
    _pitch -= _pitch * k;
}

void HomeCamera::_orient() {
    Camera3D* cam = _camera.get();
    if (!cam) return;
    const glm::vec3 eye = cam->global_position();
    glm::vec3 dir = _look_target - eye;
    const float len = glm::length(dir);
    // With the eye on the target there is no direction to turn to, so the camera keeps its
    // orientation. The negated test also catches NaN.
    if (!(len > 1e-6f)) return;
    dir /= len;
    // Turning about +Y by a positive angle swings the view from -Z towards -X: to the left.
    dir = glm::angleAxis(_yaw, WORLD_UP) * dir;
    // Taken from the direction after the yaw, so the pitch tilts about the turned view's own
    // sideways axis and the horizon stays level.
    glm::vec3 right = glm::cross(dir, WORLD_UP);
    const float right_len = glm::length(right);
    // Looking straight up or down leaves no right axis to tilt about; the yaw alone must do.
    if (right_len > 1e-6f) {
        right /= right_len;
        dir = glm::angleAxis(_pitch, right) * dir;
    }
    cam->look_at(eye + dir, WORLD_UP);
}

}  // namespace fellnest
