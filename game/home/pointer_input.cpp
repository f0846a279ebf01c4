/*
 * Routes each input event through a fixed chain of rules and turns pointer travel over a cat into
 * touches and "pet" commands. A motion that no earlier rule takes is ray cast to a cat zone by
 * pet_zone_at, then _stroke_over updates the hand and the cats' touches and counts the distance.
 * Touches keep a list of fingers beside this, and once two are down the pinch cancels the stroke
 * and the look drag. The rules share _look_button, _pinching and _stroke_count, so whatever
 * interrupts a gesture must clear them. The blanket's lump is handled apart from events, by a call
 * of its own.
 */
#include "game/home/pointer_input.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/camera_3d.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/home/home_camera.h"
#include "game/services/command_bus.h"
#include "game/ui/pet_hand.h"

namespace fellnest {

namespace {

// The result views the text inside the node's mark, so it must not outlive that mark; a missing or
// non-text mark gives "".
std::string_view mark_view(const Node& node, std::string_view mark) {
    const Value* v = node.mark(mark);
    return v != nullptr && v->is_string() ? std::string_view(v->as_string()) : std::string_view();
}

// Buttons count from 1: LEFT (1) gives bit 0, RIGHT (3) gives the value 4. A button of 0 would
// shift by a negative amount, which is undefined.
constexpr std::uint32_t button_bit(int button) { return 1u << (button - 1); }

}  // namespace

PointerInput::PointerInput(HomeCamera& camera, std::vector<CatView*>& views) : _camera(camera), _views(views) {}

void PointerInput::set_scene(Node* scene) {
    _scene = scene;
    // The token is taken together with the pointer; pick_area follows the pointer only while the
    // token is alive.
    _scene_life = scene != nullptr ? scene->life_token() : LifeToken();
}

void PointerInput::set_hand(PetHand* hand) {
    _hand = hand;
    _hand_life = hand != nullptr ? hand->life_token() : LifeToken();
}

PetHand* PointerInput::hand() const { return _hand != nullptr && _hand_life.alive() ? _hand : nullptr; }

// ---- The rules ---------------------------------------------------------------------------------

PointerInput::Route PointerInput::handle(const Event& event) {
    const auto* motion = std::get_if<MouseMotionEvent>(&event);
    const auto* button = std::get_if<MouseButtonEvent>(&event);
    const auto* wheel = std::get_if<MouseWheelEvent>(&event);
    // The wheel's notches are buttons of the pointer like the others.
    const bool pointer = motion != nullptr || button != nullptr || wheel != nullptr;

    if (pointer && _active(modes.furnish)) return Route::Furnish;
    // Every touch ends here, used or not, so the rules below never see one.
    if (const auto* touch = std::get_if<TouchEvent>(&event)) return _pinch(*touch) ? Route::Pinch : Route::None;
    if (pointer && _pinching) return Route::Pinching;
    // The right button and the wheel are not held back, so the view can still be turned and zoomed
    // in play mode.
    if ((motion != nullptr || (button != nullptr && button->button == LEFT)) && _active(modes.play)) {
        return Route::PlayMode;
    }
    if (modes.toy_hold && modes.toy_hold(event)) return Route::ToyHold;
    if (motion != nullptr) {
        if (_camera.look_drag(motion->dx, motion->dy)) return Route::Look;
        _stroke(*motion);
        return Route::Stroke;
    }
    if (button != nullptr && button->button == RIGHT) {
        _right_button(*button);
        return Route::LookButton;
    }
    if (button != nullptr && button->button == LEFT) {
        // Only a press can tap. Every release goes on to _left_button, which ends the stroke and
        // any look drag the left button holds.
        if (button->pressed && _tap({button->x, button->y})) return Route::Tap;
        _left_button(*button);
        return Route::LeftButton;
    }
    // Left and right have returned by now, so this concerns the wheel and the remaining buttons.
    if (pointer && _active(modes.builder)) return Route::Builder;
    if (wheel != nullptr) {
        // A notch is a step; a trackpad's fractions still count as one in their direction.
        if (wheel->dy == 0.0f || !std::isfinite(wheel->dy)) return Route::Zoom;
        // Rounds to whole notches: 2.6 gives 3, while 0.3 rounds to 0 and is raised to 1 below,
        // and -0.3 becomes -1.
        int steps = static_cast<int>(std::lround(wheel->dy));
        if (steps == 0) steps = wheel->dy > 0.0f ? 1 : -1;
        _camera.wheel(steps);
        return Route::Zoom;
    }
    if (const auto* magnify = std::get_if<MagnifyGesture>(&event)) {
        // A magnify is no pointer event, so the furnish and pinch rules above did not stop it and
        // are checked again here.
        if (_pinching || _active(modes.furnish)) return Route::None;
        _camera.magnify(magnify->factor);
        return Route::Magnify;
    }
    return Route::None;
}

void PointerInput::_right_button(const MouseButtonEvent& button) {
    if (button.pressed) {
        // The button that began the drag owns it: pressing right during a left drag changes
        // nothing, and releasing right then does not end that drag.
        if (_look_button == 0) {
            _look_button = RIGHT;
            _camera.begin_look_drag();
        }
    } else if (_look_button == RIGHT) {
        _end_look_drag();
    }
}

void PointerInput::_left_button(const MouseButtonEvent& button) {
    const std::optional<PetHit> hit = pet_zone_at({button.x, button.y});
    // A click carries no travel, so the hand lies along the cat; on a release the false flag also
    // releases every cat's touch.
    _update_hand(hit, glm::vec3(0.0f), 0.0f, button.pressed);
    if (button.pressed) {
        // Beside the cats the press turns the view, while nothing holds the camera.
        if (!hit && _look_button == 0 && !_camera.focus_override()) {
            _look_button = LEFT;
            _camera.begin_look_drag();
        }
        return;
    }
    _stroke_count = 0.0f;
    if (_look_button == LEFT) _end_look_drag();
}

// reset and _start_pinch call this without checking for a drag, so the camera's end_look_drag must
// accept being called when none runs.
void PointerInput::_end_look_drag() {
    _look_button = 0;
    _camera.end_look_drag();
}

void PointerInput::reset() {
    _hide_hand();
    _finger_count = 0;
    _last_span = 0.0f;
    _pinching = false;
    _end_look_drag();
    // The last cat and zone stay stored; a count of zero is enough to make the next stroke start
    // afresh.
    _stroke_count = 0.0f;
    _release_all();
}

// ---- Pinch -------------------------------------------------------------------------------------

float PointerInput::_span() const {
    return _finger_count < 2 ? 0.0f : glm::distance(_fingers[0].at, _fingers[1].at);
}

void PointerInput::_start_pinch() {
    _pinching = true;
    _hide_hand();
    _release_all();
    _stroke_count = 0.0f;
    // The first finger may have started a look drag; its release is not heard during the pinch.
    _end_look_drag();
}

bool PointerInput::_pinch(const TouchEvent& touch) {
    // Touch positions come as fractions of the window: x = 0.5 in a 1280 pixel wide viewport
    // becomes 640.
    const glm::vec2 at{touch.x * viewport.x, touch.y * viewport.y};
    const auto begin = _fingers.begin();
    const auto end = begin + _finger_count;
    const auto it = std::find_if(begin, end, [&](const Finger& f) { return f.id == touch.finger; });
    if (touch.phase == TouchEvent::Phase::Move) {
        // A finger that was never stored, such as an eleventh one, is ignored when it moves.
        if (it == end) return false;
        it->at = at;
        if (_finger_count < 2 || _active(modes.furnish)) return false;
        // The zoom factor is the ratio of two successive spans: from 200 to 220 pixels it is 1.1.
        // Both must exceed the minimum, which also rules out dividing by zero.
        const float span = _span();
        // Fingers moving apart zoom in.
        if (_last_span > PINCH_MIN_SPAN && span > PINCH_MIN_SPAN) _camera.magnify(span / _last_span);
        _last_span = span;
        return true;
    }
    if (touch.phase == TouchEvent::Phase::Down) {
        // A second Down for a known id only moves that finger, so an id is never listed twice.
        if (it != end) {
            it->at = at;
        } else if (_finger_count < static_cast<int>(_fingers.size())) {
            _fingers[static_cast<std::size_t>(_finger_count++)] = Finger{touch.finger, at};
        }
    } else if (it != end) {
        // Closing the gap keeps the order in which fingers went down, and _span measures the first
        // two: when A of A, B, C lifts, B and C become the pair.
        std::move(it + 1, end, it);
        --_finger_count;
    }
    // Measured again after every Down or lift, because the pair may have changed; comparing with
    // the old pair's span would make the zoom jump.
    _last_span = _span();
    if (_finger_count >= 2 && !_pinching) _start_pinch();
    // The pinch lasts until the last finger lifts, so the one left over from a pinch neither
    // strokes nor turns the view.
    if (_finger_count == 0) _pinching = false;
    return _finger_count >= 2;
}

// ---- The hand and the stroke ---------------------------------------------------------------------

void PointerInput::_stroke(const MouseMotionEvent& motion) {
    const bool pressing = (motion.buttons & button_bit(LEFT)) != 0;
    const glm::vec2 delta{motion.dx, motion.dy};
    _stroke_over(pet_zone_at({motion.x, motion.y}), _direction(delta), glm::length(delta), pressing);
}

void PointerInput::stroke_at(const PetHit& hit, const glm::vec3& direction, float pixels) {
    _stroke_over(hit, direction, pixels, true);
}

glm::vec3 PointerInput::_direction(const glm::vec2& delta) const {
    const Camera3D* camera = _camera.camera();
    const glm::vec3 right = camera != nullptr ? camera->right() : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = camera != nullptr ? camera->up() : glm::vec3(0.0f, 1.0f, 0.0f);
    // Screen y grows downwards, hence the minus: a delta of (0, -10) points 10 along the camera's
    // up axis.
    return right * delta.x - up * delta.y;
}

void PointerInput::_stroke_over(const std::optional<PetHit>& hit, const glm::vec3& direction, float moved,
                                bool pressing) {
    _update_hand(hit, direction, moved, pressing);
    if (!hit || !pressing) {
        _stroke_count = 0.0f;
        return;
    }
    // The hit only borrows its texts from marks, so the cat and zone are copied to be comparable
    // on the next event.
    if (hit->cat_id != _stroke_cat || hit->zone != _stroke_zone) {
        _stroke_cat.assign(hit->cat_id);
        _stroke_zone.assign(hit->zone);
        _stroke_count = 0.0f;
    }
    // Three steps of 60 pixels count 60, 120, 180: the third sends one command and the count
    // returns to 0, not 40.
    _stroke_count += moved;
    if (_stroke_count < STROKE_PIXELS) return;
    // The overshoot of this step is dropped: each command stands for one stroke.
    _stroke_count = 0.0f;
    if (bus == nullptr) return;
    Value payload = Value::object();
    payload["zone"] = Value(_stroke_zone);
    bus->send("pet", _stroke_cat, std::move(payload));
}

void PointerInput::_update_hand(const std::optional<PetHit>& hit, const glm::vec3& direction, float moved,
                                bool pressing) {
    // A hit whose cat has no view leaves this null: the hand still shows, but no cat is touched.
    CatView* touched = hit ? hit->view : nullptr;
    // On a phone the hand is the finger itself: it shows only while the finger is down.
    if (hit && (pressing || !mobile)) {
        glm::vec3 heading = direction;
        if (moved < STILL_PIXELS && touched != nullptr) {
            // Lying still, the hand points from the cat's head to its tail (its own +z).
            heading = glm::vec3(touched->global_transform()[2]);
        }
        if (PetHand* h = hand()) {
            h->show_at(hit->position, hit->normal, heading, pressing);
            // The ratio is not clamped here: 10 pixels give 0.4, 50 give 2.
            h->set_motion(moved / WIGGLE_PIXELS);
        }
        _cursor(false);
    } else {
        _hide_hand();
    }
    // Every view but the touched one is released on each update, so sliding from one cat to
    // another leaves no touch behind. release_touch is therefore called again and again on cats
    // nobody touches.
    for (CatView* view : _views) {
        if (view == touched && pressing) {
            view->touch(hit->zone, hit->position, direction, moved);
        } else {
            view->release_touch();
        }
    }
}

void PointerInput::_hide_hand() {
    if (PetHand* h = hand()) h->hide_hand();
    _cursor(true);
}

void PointerInput::_cursor(bool visible) {
    // _cursor_shown starts empty, so the first call always gets through; later ones pass only on a
    // change. The state is recorded even without a callback, so show_cursor should be set before
    // input arrives.
    if (_cursor_shown == visible) return;
    _cursor_shown = visible;
    if (show_cursor) show_cursor(visible);
}

void PointerInput::_release_all() {
    for (CatView* view : _views) view->release_touch();
}

CatView* PointerInput::_view_of(std::string_view cat_id) const {
    for (CatView* view : _views) {
        if (view->cat() != nullptr && view->cat()->id == cat_id) return view;
    }
    return nullptr;
}

// ---- Taps --------------------------------------------------------------------------------------

bool PointerInput::_tap(const glm::vec2& point) {
    // A cat in front of a switch takes the press: it goes to petting.
    if (pick_area(point, ZONE_MARK)) return false;
    // Runs only when the first search found no zone along the ray.
    const std::optional<PickHit> hit = pick_area(point, INTERACT_MARK);
    if (!hit) return false;
    // An area with the mark but no callback still takes the press, so no look drag starts on it.
    if (hit->area->interact) hit->area->interact();
    return true;
}

// ---- Picking -----------------------------------------------------------------------------------

std::optional<PickHit> PointerInput::pick_area(const glm::vec2& screen, std::string_view mark) {
    const Camera3D* camera = _camera.camera();
    SceneTree* tree = _scene != nullptr && _scene_life.alive() ? _scene->tree() : nullptr;
    if (camera == nullptr || tree == nullptr) return std::nullopt;
    const Ray ray = camera->project_ray(screen, viewport);
    // Each miss is stored in the next slot and the following cast skips the slots filled so far.
    // The span covers only those written in this call, so pointers left from earlier calls are
    // never used.
    for (std::size_t tries = 0; tries < _excluded.size(); ++tries) {
        const std::optional<PickHit> hit =
            _caster.cast(*tree, ray, PICK_LENGTH, std::span<PickArea* const>(_excluded.data(), tries));
        if (!hit) return std::nullopt;
        if (hit->area->has_mark(mark)) return hit;
        _excluded[tries] = hit->area;
    }
    return std::nullopt;
}

std::optional<PointerInput::PetHit> PointerInput::pet_zone_at(const glm::vec2& screen) {
    const std::optional<PickHit> hit = pick_area(screen, ZONE_MARK);
    if (!hit) return std::nullopt;
    PetHit pet;
    pet.cat_id = mark_view(*hit->area, CAT_MARK);
    pet.view = _view_of(pet.cat_id);
    pet.position = hit->position;
    pet.normal = hit->normal;
    // Rounding comes before zone_at, so the cat judges the zone from the point on the round body
    // and not on the box's face.
    round_onto_box(*hit->area, pet.position, pet.normal);
    const std::string_view zone = mark_view(*hit->area, ZONE_MARK);
    pet.zone = pet.view != nullptr ? pet.view->zone_at(zone, pet.position) : zone;
    return pet;
}

void PointerInput::round_onto_box(const PickArea& area, glm::vec3& position, glm::vec3& normal) {
    if (!area.shape.is_box()) return;
    const float hx = std::abs(area.shape.size.x) * 0.5f;
    const float hy = std::abs(area.shape.size.y) * 0.5f;
    // A flat box has no ellipse, and the divisions below need both half sizes above zero.
    if (hx <= 0.0f || hy <= 0.0f) return;
    const glm::mat4& to_world = area.global_transform();
    const glm::vec3 local(glm::inverse(to_world) * glm::vec4(position, 1.0f));
    glm::vec2 d{local.x / hx, local.y / hy};
    const float length = glm::length(d);
    // A point on the axis has no direction to be pushed in, so it stays where it is.
    if (length < 0.001f) return;
    // Scaling to unit length puts the point on the ellipse. With hx = 0.2 and hy = 0.1, a local
    // hit at (0.2, 0.05) gives d = (1, 0.5), then about (0.894, 0.447), so the point moves to
    // about (0.179, 0.045); z is kept.
    d /= length;
    position = glm::vec3(to_world * glm::vec4(d.x * hx, d.y * hy, local.z, 1.0f));
    // The ellipse's normal, carried out square to the surface however the box is scaled.
    const glm::vec3 local_normal{d.x / hx, d.y / hy, 0.0f};
    const glm::vec3 n = glm::transpose(glm::inverse(glm::mat3(to_world))) * local_normal;
    const float n_length = glm::length(n);
    if (n_length > 1e-12f) normal = n / n_length;
}

// ---- The blanket's lump ------------------------------------------------------------------------

void PointerInput::update_blanket_lump(Node* lump) {
    if (lump == nullptr || _active(modes.hide_and_seek)) return;
    // The token also catches a new lump at a freed one's address, whose own placement must then be
    // recorded as the rest.
    if (_lump != lump || !_lump_life.alive()) {
        _lump = lump;
        _lump_life = lump->life_token();
        _lump_rest_position = lump->position();
        _lump_rest_rotation = lump->rotation();
        _lump_rest_scale = lump->scale();
    }
    for (const CatView* view : _views) {
        if (view->_state != CatState::UNDER_BLANKET) continue;
        const glm::mat4& cat = view->global_transform();
        // The tail direction is flattened and normalized again, so a tilted cat still shifts the
        // lump by the full distance and never up or down.
        glm::vec3 tail(cat[2]);
        tail.y = 0.0f;
        if (glm::length(tail) > 1e-6f) tail = glm::normalize(tail);
        const glm::vec3 at = glm::vec3(cat[3]) + tail * LUMP_TAIL_SHIFT;
        // The height comes from the blanket and not from the cat: a parent at 0.5 and a rest y of
        // 0.1 put the lump at 0.6.
        const float blanket_height = lump->parent() != nullptr ? lump->parent()->global_position().y : 0.0f;
        glm::mat4 placed = glm::translate(glm::mat4(1.0f), {at.x, blanket_height + _lump_rest_position.y, at.z});
        // Translation, rotation, scale in this order: the lump turns and scales about its own
        // origin, with the cat's rotation in place of its rest rotation.
        placed *= glm::mat4_cast(view->global_rotation());
        placed = glm::scale(placed, _lump_rest_scale);
        lump->set_global_transform(placed);
        lump->set_visible(true);
        // The first cat in the list that is under the blanket wins; any others are ignored.
        return;
    }
    // A lump that is already hidden at its rest is left alone, so nothing is written to it in
    // frames without a cat under the blanket.
    const bool away = lump->position() != _lump_rest_position || lump->rotation() != _lump_rest_rotation ||
                      lump->scale() != _lump_rest_scale;
    if (!lump->visible() && !away) return;
    lump->set_visible(false);
    lump->set_position(_lump_rest_position);
    lump->set_rotation(_lump_rest_rotation);
    lump->set_scale(_lump_rest_scale);
}

}  // namespace fellnest
