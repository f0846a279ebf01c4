// The view's side of the player's hand: its touch zones built on the body, each stroke sample,
// the touch's frame (energy, purring, the fur pressed down), and the reactions to commands.
#include <algorithm>

#include <glm/geometric.hpp>

#include "game/cat/cat_reactions.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/services/command_bus.h"

namespace fellnest {

void CatView::_setup_touch() {
    if (_body && _body->skeleton() != nullptr && _cat != nullptr) _zones.build(*_body->skeleton(), _cat->id);
    if (_bus != nullptr) {
        _reactions = _bus->command_applied.connect(*this, [this](const Command& command, const CommandResult& result) {
            CatReactions::react(*this, command, result);
        });
    }
}

std::string_view CatView::zone_at(std::string_view zone, const glm::vec3& world_point) const {
    return _zones.zone_at(zone, world_point);
}

void CatView::touch(std::string_view zone, const glm::vec3& point, const glm::vec3& direction, float speed) {
    _touch_active = true;
    _touch_zone.assign(zone);
    _touch_point = point;
    const float length = glm::length(direction);
    if (length > TOUCH_MIN_DIRECTION) _touch_dir += (direction / length - _touch_dir) * TOUCH_DIR_EASE;
    if (CatZones::is_happy(zone)) _touch_energy = std::clamp(_touch_energy + speed * TOUCH_ENERGY_PER_PIXEL, 0.0f, 1.0f);
    _action.clear();
    if (_cat == nullptr) return;
    const bool takes_petting = _state == State::IDLE || _state == State::REACT || _state == State::WALK ||
                               _state == State::PETTED;
    // A pinned state stays pinned, as it does for everything else that would move the cat.
    if (takes_petting && !_bedtime && !_cat->is_sleeping && _forced_state < 0) {
        motion._route.clear();
        _arrive_state = State::IDLE;
        // Every sample starts the linger again; a cat already petted keeps its pose's clock.
        if (_state == State::PETTED) {
            _state_time = PETTED_LINGER;
        } else {
            _enter(State::PETTED, PETTED_LINGER);
        }
    } else if (_state == State::SIT) {
        _state_time = std::max(_state_time, SIT_WHILE_TOUCHED);
    }
}

void CatView::release_touch() { _touch_active = false; }

void CatView::_update_touch(float delta) {
    if (!_touch_active) {
        _touch_energy = std::max(0.0f, _touch_energy - TOUCH_ENERGY_DRAIN * delta);
    } else if (CatZones::is_happy(_touch_zone) && _touch_energy > TOUCH_PURR_ENERGY) {
        _purr_hold = std::max(_purr_hold, TOUCH_PURR_HOLD);
    }
    const float target = _touch_active ? 1.0f : 0.0f;
    if (target == 0.0f && _press <= PRESS_DONE) return;
    _press += (target - _press) * std::clamp(PRESS_RATE * delta, 0.0f, 1.0f);
    // Once eased out, the fur is let go of entirely rather than left a hair's breadth down.
    if (target == 0.0f && _press <= PRESS_DONE) _press = 0.0f;
    if (_body) _body->press_fur(_touch_point, _touch_dir, _press);
}

}  // namespace fellnest
