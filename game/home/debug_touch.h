// The --touch=ZONE start option: from a second after start, every frame one stroke over a zone of
// the first cat, as if a finger lay on the fur and rubbed to and fro along the cat's length. It
// goes through the pointer's own stroke (PointerInput::stroke_at): the hand is placed and pressed,
// the cat is touched, the pixels are counted and a "pet" goes to the bus every 140 of them. Only
// the aim differs: instead of a ray through the pointer, a ray comes down onto the zone's own
// touch area from the side the zone is stroked from (the top of the head, under the chin, the
// belly from below, a leg from the camera's side), so the zone is met wherever the camera is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/home/pointer_input.h"

namespace fellnest {

class Camera3D;
class CatView;

class DebugTouch {
public:
    static constexpr double START_DELAY = 1.0;    // seconds after start
    static constexpr float SWING_RATE = 4.0f;     // radians of the swing a second
    static constexpr float SWING_REACH = 0.04f;   // metres to either side along the cat
    static constexpr float FRAME_PIXELS = 8.0f;   // stroke counted each frame
    static constexpr float WIGGLE = 0.6f;         // the hand's fingers, as for a brisk stroke
    static constexpr float RAY_BACK = 0.5f;       // the aiming ray starts this far off the area

    // The zones a stroke can be aimed at: those a "pet" knows ("back" and "belly" are the two
    // sides of the body's area).
    static bool knows(std::string_view zone);

    // "" leaves it off; so does a zone it does not know.
    explicit DebugTouch(std::string zone = {});
    bool on() const { return !_zone.empty(); }
    const std::string& zone() const { return _zone; }

    // One frame: after START_DELAY, one stroke over the zone of the first of `views`. The
    // camera (may be null) tells which leg and which side of it face the player.
    void update(double dt, PointerInput& pointer, std::span<CatView* const> views, const Camera3D* camera);

    // The stroke `time` seconds into it: where on the cat it lies, and the way the hand lies
    // there (from the cat's head to its tail, unit length). Nothing when the cat has no area for
    // the zone or the ray misses it.
    struct Aim {
        PointerInput::PetHit hit;
        glm::vec3 direction{0.0f};
    };
    static std::optional<Aim> aim(CatView& cat, std::string_view zone, double time, const Camera3D* camera);

private:
    std::string _zone;
    double _time = 0.0;
};

}  // namespace fellnest
