// The cat's life frame by frame: the per-frame update in its order, the state logic and the
// timer that ends a state, and arriving at the end of a walk.
#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/render/camera_3d.h"
#include "engine/render/label_3d.h"
#include "engine/scene/easing.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"

namespace fellnest {
namespace {

// The name above the cat: small, white, a little see-through, always turned to the camera.
constexpr int LABEL_FONT_SIZE = 36;
constexpr float LABEL_PIXEL_SIZE = 0.0012f;
constexpr int LABEL_OUTLINE_SIZE = 10;
constexpr float LABEL_OPACITY = 0.85f;

// States the timer never ends: they end by arriving, landing, waking, bedtime or their object.
bool ends_by_timer(CatState state) {
    switch (state) {
    case CatState::WALK: case CatState::SLEEP: case CatState::JUMP: case CatState::NUDGE:
    case CatState::UNDER_BLANKET: case CatState::PAPER: case CatState::HIDING:
        return false;
    default:
        return true;
    }
}

// The resting states in which the cat keeps facing what it is told to.
bool keeps_facing(CatState state) {
    return state == CatState::SIT || state == CatState::LOAF || state == CatState::LOUNGE || state == CatState::IDLE;
}

SpotKey bowl_spot(std::string_view bowl) {
    if (bowl == "dry") return SpotKey::BowlDry;
    if (bowl == "water") return SpotKey::BowlWater;
    return SpotKey::BowlWet;
}

}  // namespace

// ---- Start-up --------------------------------------------------------------------------------

void CatView::_begin_life() {
    if (_cat == nullptr) return;
    _bent_leg = _cat->appearance.bent_paw;
    // The motion calls this when a walk is used up; a test may have put its own in.
    if (!arrive_hook) arrive_hook = [](CatView& view) { view._settle(); };
    if (_label == nullptr) {
        _label = &add<Label3D>("NameLabel", _cat->name);
        _label->set_position({0.0f, LABEL_HEIGHT, 0.0f});
        _label->font_size = LABEL_FONT_SIZE;
        _label->pixel_size = LABEL_PIXEL_SIZE;
        _label->outline_size = LABEL_OUTLINE_SIZE;
        _label->modulate = {1.0f, 1.0f, 1.0f, LABEL_OPACITY};
        _label->billboard = true;
    }
    // A cat asleep when the game was left lies where it lay down. Cats that fell asleep while
    // the game was closed all name the cat bed: a later one takes a free place instead of
    // lying inside the first.
    if (_cat->is_sleeping) {
        const SleepPlace* place = &restored_sleep_place(_cat->sleep_spot, _spots);
        glm::vec3 spot = _spot(place->spot);
        set_position(spot);
        if (_sleep_spot_taken(spot)) {
            const SleepCandidate free = _pick_sleep_spot(true);
            place = &arrival_sleep_place(free.place);
            spot = free.spot;
            _cat->sleep_spot.assign(free.place);
            set_position(spot);
        }
        _enter(place->state, 0.0f);
    }
}

void CatView::_refresh_label() {
    if (_cat == nullptr) return;
    _bent_leg = _cat->appearance.bent_paw;
    if (_label != nullptr) _label->text = _cat->name;
}

// ---- Every frame -----------------------------------------------------------------------------

void CatView::_live(float delta) {
    if (_cat == nullptr) return;
    _time += delta;
    _state_time -= delta;
    const bool pinned = _forced_state >= 0;
    if (!pinned) _update_state(delta);

    _state_age += delta;
    _zoomies = std::max(0.0f, _zoomies - delta);
    motion.update(delta);
    _irritated_time = std::max(0.0f, _irritated_time - delta);
    // A pinned sitting, standing or loafing cat still grooms and yawns.
    if (!pinned || takes_idle_actions(_state)) _update_action(delta);
    _update_moments(delta);
    _update_touch(delta);

    _anim_time += delta;
    ++_anim_frames;
    if (!offscreen || _anim_frames % OFFSCREEN_ANIM_EVERY == 0) {
        if (animate) animate(_anim_time);
        _anim_time = 0.0f;
    }
    if (_label != nullptr) _label->set_visible(_state != State::HIDING);
}

void CatView::_update_moments(float delta) {
    _purr_hold = std::max(0.0f, _purr_hold - delta);
    if (_sneeze_wait > 0.0f) {
        _sneeze_wait -= delta;
        if (_sneeze_wait <= 0.0f && _action == "sneeze") {
            _play("sneeze", global_position() + glm::vec3(0.0f, SNEEZE_RAISE, 0.0f), SNEEZE_DB);
            say(SNEEZE_TEXT);
        }
    }
    if (_creep_t >= 0.0f) {
        // Sent somewhere else while creeping: it stops creeping where it is.
        if (is_walking()) {
            _creep_t = -1.0f;
            return;
        }
        _creep_t += delta;
        const float t = std::min(_creep_t / CREEP_SECONDS, 1.0f);
        set_position(glm::mix(_creep_from, _creep_to, static_cast<float>(ease(Ease::SineInOut, t))));
        if (t >= 1.0f) _creep_t = -1.0f;
    }
}

void CatView::_update_state(float delta) {
    // Hiding runs its own logic, which comes with hide and seek; nothing else happens meanwhile.
    if (_state == State::HIDING) return;

    // What the cat keeps looking at while it rests.
    if (Node* face = social_face.get(); face != nullptr && keeps_facing(_state) && _action != "tail_chase") {
        motion.face(face->global_position(), delta);
    }
    if (_quirk == "window" && _state == State::LOAF) {
        motion.face(_spot(SpotKey::WindowFace), delta);
    } else if (_quirk == "fridge" && _state == State::SIT) {
        motion.face(_spot(SpotKey::FridgeFace), delta);
    } else if (_quirk == "shoulder" && _state == State::LOAF) {
        motion.face(_spot(SpotKey::ChairBackFace), delta);
        _purr_hold = std::max(_purr_hold, 0.5f);
    }

    // A sleeping record always wins, except on the way to a bed, at bedtime and in the air.
    const bool heading_to_bed = is_walking() && (_arrive_state == State::SLEEP || _arrive_state == State::UNDER_BLANKET);
    if (_cat->is_sleeping && _state != State::SLEEP && !heading_to_bed && !_bedtime &&
        _state != State::UNDER_BLANKET && _state != State::JUMP) {
        _go_to_sleep();
    }

    // Play states belong to a play target; without one the cat sits the game out.
    if (is_play_state(_state)) _enter(State::SIT, static_cast<float>(rng.uniform(PLAY_OVER_MIN, PLAY_OVER_MAX)));

    switch (_state) {
    case State::WALK: motion.follow_route(delta); break;
    case State::JUMP: motion.jump_step(delta); break;
    case State::SLEEP:
        if (!_cat->is_sleeping) _wake();
        break;
    case State::UNDER_BLANKET:
        motion.face(_spot(SpotKey::BedUnderLook), delta);
        if (!_cat->is_sleeping && !_bedtime) _leave_blanket();
        break;
    case State::NUDGE: motion.face(_spot(SpotKey::BedFace), delta); break;
    case State::REACT:
    case State::IN_BOX:
        if (const Camera3D* camera = _camera_life.alive() ? _camera : nullptr) motion.face(camera->global_position(), delta);
        break;
    case State::SCRATCH_POST:
        motion.face(_spot(_quirk == "door" ? SpotKey::DoorFace : SpotKey::TreePost), delta);
        break;
    case State::SHOE: motion.face(_spot(SpotKey::ShoesFace), delta); break;
    case State::EAT:
        if (const Node* treat = _treat_node.get(); treat != nullptr && _eat_mode == "treat") {
            motion.face(treat->global_position(), delta);
        } else {
            motion.face(_spot(bowl_spot(_eat_bowl)), delta);
        }
        break;
    case State::DRINK: motion.face(_spot(_quirk == "tap" ? SpotKey::TapFace : SpotKey::BowlWater), delta); break;
    case State::LITTER: _update_litter(delta); break;
    default: break;
    }

    // The timer rule.
    if (!ends_by_timer(_state) || _state_time > 0.0f) return;
    if (_state == State::IDLE) {
        _choose_next();
        return;
    }
    const State ended = _state;
    _enter(State::IDLE, static_cast<float>(rng.uniform(AFTER_STATE_MIN, AFTER_STATE_MAX)));
    switch (ended) {
    case State::EAT: _finish_meal(); break;
    case State::SCRATCH_POST:
        _send("scratch");
        if (_quirk != "door") _trigger("scratch_post");
        break;
    case State::SHOE: _send("explore"); break;
    case State::DRINK: _finish_drink(); break;
    case State::LITTER: _finish_litter(); break;
    default: break;
    }
}

void CatView::_wake() {
    _enter(State::IDLE, WAKE_IDLE);
    say(WAKE_TEXT);
    _start_action("stretch");
}

void CatView::_leave_blanket() {
    say(WAKE_TEXT);
    left_blanket.emit();
    _walk_to(motion.random_point(), State::IDLE, LEFT_BLANKET_IDLE);
}

// ---- Arriving --------------------------------------------------------------------------------

void CatView::_settle() {
    motion.speed = 0.0f;
    if (_crawl_to) {
        _creep_from = position();
        _creep_to = *_crawl_to;
        _creep_t = 0.0f;
        _crawl_to.reset();
    }
    const State state = _arrive_state;
    _arrive_state = State::IDLE;
    _enter(state, _arrive_duration);
    const bool comes_to_you = state == State::REACT && _arrive_text.find("Miau~") != std::string::npos;
    say(_arrive_text);
    if (!_arrive_action.empty()) {
        _start_action(_arrive_action);
        _arrive_action.clear();
    }
    if (state == State::IN_BOX) _trigger("box");
    if (comes_to_you) _trigger("comes_to_you");
    if (state == State::NUDGE) bedtime_waiting.emit();
    if (state == State::UNDER_BLANKET) {
        snuggled.emit();
        if (_bedtime) _trigger("under_blanket");
    }
}

}  // namespace fellnest
