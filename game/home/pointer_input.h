// The player's hand in the home scene: one pointer (the mouse, or the first finger, which the
// system also sends as left-button pointer events) that strokes the cats zone by zone through the
// petting hand, taps things, turns the view while dragged beside the cats, and zooms with the
// wheel, a two-finger pinch or a trackpad's magnify.
//
// Main hands it every event the display did not take; the first of these rules that applies
// takes the event (`Route` names it):
//    1. furnish mode: pointer events are ignored;
//    2. raw touches go to the pinch, which keeps what it uses;
//    3. during a pinch, pointer events are ignored;
//    4. play mode: pointer motion and the left button are ignored;
//    5. toy holding takes what it wants;
//    6. motion turns the view during a look drag, else it moves the hand and strokes;
//    7. the right button holds a look drag;
//    8. a left press that taps an object ends there;
//    9. the left button moves the hand; pressed beside the cats with the camera free it starts a
//       look drag; released it ends the stroke;
//   10. while the cat builder shows, no other button does anything;
//   11. the wheel zooms by 2 degrees a notch;
//   12. a trackpad's magnify zooms, unless a pinch runs or furnish mode is on.
//
// Strokes are counted per cat and zone: 140 pixels of unbroken pointer travel over one zone of
// one cat send one "pet" command, however slowly; the overshoot of the step that reaches it is
// dropped. Hovering, lifting the button, leaving the cat or crossing to another zone or cat start
// the count again.
//
// What the activities and screens of the scene say (furnish mode, play mode, the cat builder,
// hide and seek, toy holding) comes through `modes`; a mode without an answer counts as off.
// Per event nothing is allocated once the cats' ids have been seen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/ext/quaternion_float.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/platform/events.h"
#include "engine/render/pick_area.h"
#include "engine/scene/handle.h"

namespace fellnest {

class CatView;
class CommandBus;
class HomeCamera;
class Node;
class PetHand;

class PointerInput {
public:
    static constexpr float STROKE_PIXELS = 140.0f;  // pointer travel over one zone of one cat per "pet"
    static constexpr int PICK_TRIES = 6;            // areas without the wanted mark looked past
    static constexpr float PICK_LENGTH = 20.0f;     // metres
    static constexpr float STILL_PIXELS = 0.5f;     // below it the hand lies along the cat
    static constexpr float WIGGLE_PIXELS = 25.0f;   // a motion this long wiggles the fingers fully
    static constexpr float PINCH_MIN_SPAN = 1.0f;   // pixels; closer fingers do not zoom
    static constexpr float LUMP_TAIL_SHIFT = 0.06f;  // the blanket's lump lies this far tailwards
    static constexpr int LEFT = 1;
    static constexpr int RIGHT = 3;
    static constexpr std::string_view ZONE_MARK = "zone";
    static constexpr std::string_view CAT_MARK = "cat_id";
    static constexpr std::string_view INTERACT_MARK = "interact";

    // The rule that took an event.
    enum class Route : std::uint8_t {
        None,         // no rule used it
        Furnish,      // 1
        Pinch,        // 2
        Pinching,     // 3
        PlayMode,     // 4
        ToyHold,      // 5
        Look,         // 6, during a look drag
        Stroke,       // 6, the hand and the stroke
        LookButton,   // 7
        Tap,          // 8
        LeftButton,   // 9
        Builder,      // 10
        Zoom,         // 11
        Magnify,      // 12
    };

    struct Modes {
        std::function<bool()> furnish;
        std::function<bool()> play;
        std::function<bool()> builder;        // the cat builder is visible
        std::function<bool()> hide_and_seek;  // it moves the blanket's lump itself
        std::function<bool(const Event&)> toy_hold;  // true: it took the event
    };

    // The zone of a cat under a screen point, rounded onto the body.
    struct PetHit {
        std::string_view zone;    // after the cat's zone_at: "back" or "belly" for the body
        std::string_view cat_id;
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        CatView* view = nullptr;  // the cat view with that id; none when no view has it
    };

    // The camera and the list of cat views are the scene's; both outlive this.
    PointerInput(HomeCamera& camera, std::vector<CatView*>& views);

    // ---- Wiring ----------------------------------------------------------------------------------
    // The tree whose pick areas are cast against is the one `scene` is in.
    void set_scene(Node* scene);
    // The petting hand (held weakly); none: strokes work without one.
    void set_hand(PetHand* hand);
    PetHand* hand() const;
    CommandBus* bus = nullptr;  // where "pet" goes; none: nothing is sent
    // A phone or tablet by the system's own word (not a simulated one): the hand then shows only
    // while the finger is down.
    bool mobile = false;
    glm::vec2 viewport{1280.0f, 720.0f};  // the window in pixels, for rays and touches
    std::function<void(bool visible)> show_cursor;  // called when the pointer should show or hide
    Modes modes;

    // ---- Input -----------------------------------------------------------------------------------
    Route handle(const Event& event);
    // Forgets what the pointer was doing (prompt mode changed, focus lost, app paused): the hand
    // hidden, the cursor shown, fingers, pinch, look drag and stroke count cleared, every cat's
    // touch released.
    void reset();

    // ---- Picking ---------------------------------------------------------------------------------
    // The nearest pick area with `mark` under a screen point, looking past up to PICK_TRIES areas
    // without it (what lies behind six of those is not found).
    std::optional<PickHit> pick_area(const glm::vec2& screen, std::string_view mark);
    std::optional<PetHit> pet_zone_at(const glm::vec2& screen);
    // One frame of a pressed stroke over a hit found otherwise than under the pointer (the
    // --touch= start option aims at a zone itself): the hand, the cat's touch and the stroke
    // count go as for the pointer pressed over that hit and moved `pixels` along `direction`
    // (in the scene) instead of along the screen's axes.
    void stroke_at(const PetHit& hit, const glm::vec3& direction, float pixels);
    // A hit on a box-shaped area slides onto the elliptic cylinder inscribed in the box along its
    // z axis (a cat's length), so the hand glides over a round body and not over flat faces.
    static void round_onto_box(const PickArea& area, glm::vec3& position, glm::vec3& normal);

    // ---- Every frame -----------------------------------------------------------------------------
    // The lump in the blanket follows the first cat under it, or rests hidden without one. Its
    // placement when first seen is its rest.
    void update_blanket_lump(Node* lump);

    // ---- State -----------------------------------------------------------------------------------
    float stroke_count() const { return _stroke_count; }
    std::string_view stroke_cat() const { return _stroke_cat; }
    std::string_view stroke_zone() const { return _stroke_zone; }
    bool pinching() const { return _pinching; }
    int fingers_down() const { return _finger_count; }
    int look_button() const { return _look_button; }

private:
    struct Finger {
        std::int64_t id = 0;
        glm::vec2 at{0.0f};
    };

    bool _active(const std::function<bool()>& mode) const { return mode && mode(); }
    bool _pinch(const TouchEvent& touch);
    void _start_pinch();
    float _span() const;
    void _stroke(const MouseMotionEvent& motion);
    // The pointer's motion turned into the scene through the camera's right and up axes.
    glm::vec3 _direction(const glm::vec2& delta) const;
    void _stroke_over(const std::optional<PetHit>& hit, const glm::vec3& direction, float moved, bool pressing);
    void _update_hand(const std::optional<PetHit>& hit, const glm::vec3& direction, float moved, bool pressing);
    bool _tap(const glm::vec2& point);
    void _left_button(const MouseButtonEvent& button);
    void _right_button(const MouseButtonEvent& button);
    void _end_look_drag();
    void _cursor(bool visible);
    void _hide_hand();
    void _release_all();
    CatView* _view_of(std::string_view cat_id) const;

    HomeCamera& _camera;
    std::vector<CatView*>& _views;
    Node* _scene = nullptr;
    LifeToken _scene_life;
    PetHand* _hand = nullptr;
    LifeToken _hand_life;
    PickCaster _caster;
    std::array<PickArea*, PICK_TRIES> _excluded{};

    float _stroke_count = 0.0f;
    std::string _stroke_cat;
    std::string _stroke_zone;
    std::array<Finger, 10> _fingers{};  // those down, in the order they went down
    int _finger_count = 0;
    float _last_span = 0.0f;
    bool _pinching = false;
    int _look_button = 0;  // the button holding the look drag; 0 for none
    std::optional<bool> _cursor_shown;

    // The blanket's lump and its rest placement.
    Node* _lump = nullptr;
    LifeToken _lump_life;
    glm::vec3 _lump_rest_position{0.0f};
    glm::vec3 _lump_rest_scale{1.0f};
    glm::quat _lump_rest_rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace fellnest
