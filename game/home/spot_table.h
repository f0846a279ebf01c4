// The spot table: where things are in the flat, for the cats and the activities.
//
// One table lives for the whole run (the home scene's `_spots`); everyone holds it by
// reference and it is rebuilt in place whenever furniture moves, so every reader sees the new
// places at once. It holds
//   - named points ("bowl_wet_front", "tree_top", "front", ...), looked up by key;
//   - the toilet paper roll's node ("toilet_paper");
//   - the floor grid ("paths");
//   - the surfaces cats jump onto, with the legs of the way up ("surfaces"), in order;
//   - the hiding places ("hide_spots") and the places bought furniture offers ("placed_spots");
//   - entries others write and a rebuild keeps: the loose toys ("toys"), the phase of the day
//     ("daytime") and the weather ("weather").
//
// Lookups by text key allocate nothing. A missing point reads as the origin; `has` tells
// whether an entry exists, so a reader checks optional keys first. Coordinates are scene
// coordinates in metres, y up, the floor at y = 0; rectangles lie on the floor plane (x, z).
//
// The table is built at start and after furniture changes, never per frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/handle.h"
#include "engine/scene/node.h"
#include "game/home/floor_paths.h"
#include "game/home/floor_rect.h"

namespace fellnest {

class CatToy;

// The named points, in the order of SPOT_KEY_NAMES.
enum class SpotKey : std::uint8_t {
    BowlWet, BowlDry, BowlWater,
    BowlWetFront, BowlDryFront, BowlWaterFront,
    Litter, Box, Bed,
    BedNudge, BedFace, BedUnder, BedTop, BedUnderLook,
    UnderBed, UnderBed2,
    TreePost, TreeScratch, TreeTop, TreeHigh, TreeMid, TreeHammock, TreeLow, TreeCave,
    Sofa, Sill, WindowFace,
    DeskTop, DeskScreen, ChairSeat, ChairBack, ChairBackFace,
    Jeans,
    CounterTop, Tap, TapFace, CounterFloor, FridgeFront, FridgeFace, KitchenChairSeat,
    Tub, Basin, WasherTop, ShowerTop, BathFloor,
    Front,
    Door, DoorFace, Shoes, ShoesFace, Laptop, Dustpan,
    Count
};

inline constexpr std::array<std::string_view, static_cast<std::size_t>(SpotKey::Count)> SPOT_KEY_NAMES = {
    "bowl_wet", "bowl_dry", "bowl_water",
    "bowl_wet_front", "bowl_dry_front", "bowl_water_front",
    "litter", "box", "bed",
    "bed_nudge", "bed_face", "bed_under", "bed_top", "bed_under_look",
    "under_bed", "under_bed2",
    "tree_post", "tree_scratch", "tree_top", "tree_high", "tree_mid", "tree_hammock", "tree_low", "tree_cave",
    "sofa", "sill", "window_face",
    "desk_top", "desk_screen", "chair_seat", "chair_back", "chair_back_face",
    "jeans",
    "counter_top", "tap", "tap_face", "counter_floor", "fridge_front", "fridge_face", "kitchen_chair_seat",
    "tub", "basin", "washer_top", "shower_top", "bath_floor",
    "front",
    "door", "door_face", "shoes", "shoes_face", "laptop", "dustpan",
};

constexpr std::string_view spot_key_name(SpotKey key) { return SPOT_KEY_NAMES[static_cast<std::size_t>(key)]; }
// Nothing for a text that names no point.
constexpr std::optional<SpotKey> find_spot_key(std::string_view name) {
    for (std::size_t i = 0; i < SPOT_KEY_NAMES.size(); ++i) {
        if (SPOT_KEY_NAMES[i] == name) return static_cast<SpotKey>(i);
    }
    return std::nullopt;
}

// One leg of the way from the floor up to a surface; going down, the legs run in reverse.
struct SpotLeg {
    glm::vec3 to{0.0f};
    bool jump = false;  // false: walked on the floor
    // The jump's peak above the straight line; none takes the default jump height.
    std::optional<float> arc;
};

// A top a cat can get onto: an open "area" things can be put on, or an enclosure ("rect"), such
// as the box or the tub, inside which a cat's walks leave the floor grid.
struct SpotSurface {
    static constexpr std::size_t MAX_LEGS = 4;

    std::string name;  // "sofa", "tree_high", "placed_" + uid
    float height = 0.0f;  // of the top
    FloorRect bounds;
    bool enclosure = false;  // bounds is the "rect" rather than the "area"
    std::array<SpotLeg, MAX_LEGS> legs{};
    std::uint8_t leg_count = 0;

    std::span<const SpotLeg> path() const { return {legs.data(), leg_count}; }
    const FloorRect* area() const { return enclosure ? nullptr : &bounds; }
    const FloorRect* rect() const { return enclosure ? &bounds : nullptr; }
    // Within ON_SURFACE_TOLERANCE of the top's height and inside its bounds.
    bool holds(const glm::vec3& point) const;
};

// A place a cat hides in, for hide and seek and for a cat hiding by itself.
struct HideSpot {
    std::string_view kind;   // the id: "box", "blanket", "under_bed", "headboard"
    std::string_view label;  // German, translated when shown: "im Karton"
    glm::vec3 pos{0.0f};     // where the cat hides
    float yaw = 0.0f;        // its heading, radians
    glm::vec3 peek{0.0f};    // the scene direction it peeks out in; zero for none
    glm::mat4 area{1.0f};    // the tap area's placement in the scene (position and turn)
    glm::vec3 area_size{0.0f};  // the tap area's box size
};

// A place bought furniture offers.
struct PlacedSpot {
    glm::vec3 spot{0.0f};    // where the cat settles
    std::string_view state;  // the cat's state on arrival, by its state name ("LOAF")
    std::string_view text;   // German speech bubble text, translated when shown
};

// The loose toys on the floor: the home scene's own list, which the table only points at.
using ToyList = std::vector<Handle<CatToy>>;

class SpotTable {
public:
    // Builds everything this table builds from the home scene under `home_root` (whose
    // children are "Room", "Living", "Kitchen", "Bath" and "Placed"), with "front" the front
    // spot of the room `room_key` (the bedroom's for a key that is no room). Entries written
    // by others are kept; a point whose node is missing keeps its earlier value; surfaces,
    // hiding places and placed spots are replaced whole.
    void rebuild(Node& home_root, std::string_view room_key);

    // ---- Named points --------------------------------------------------------------------------
    // The origin when the table has no such point.
    glm::vec3 point(SpotKey key) const;
    glm::vec3 point(std::string_view key) const;
    // Replaced on every room change.
    void set_front(const glm::vec3& front);

    // Whether the entry exists: a point, or one of "toilet_paper", "paths", "surfaces",
    // "hide_spots", "placed_spots", "toys", "daytime", "weather".
    bool has(SpotKey key) const;
    bool has(std::string_view key) const;

    // ---- Built entries -------------------------------------------------------------------------
    // The roll's node; nullptr when the scene has none or it is gone.
    Node* toilet_paper() const { return _toilet_paper.get(); }
    // The current grid. Before the first rebuild it was never set up: every point is free and
    // every line clear.
    const FloorPaths& paths() const { return _paths; }
    // In table order: the fixed surfaces, then those of placed items.
    std::span<const SpotSurface> surfaces() const { return _surfaces; }
    const SpotSurface* surface(std::string_view name) const;
    // The first surface in table order that holds the point; nullptr on the floor.
    const SpotSurface* surface_at(const glm::vec3& point) const;
    std::span<const HideSpot> hide_spots() const { return _hide_spots; }
    const HideSpot* hide_spot(std::string_view id) const;
    std::span<const PlacedSpot> placed_spots() const { return _placed_spots; }

    // ---- Entries written by others -------------------------------------------------------------
    // The home scene's list of loose toys (null until it hands it over; it must outlive the
    // table's use of it).
    void set_toys(ToyList* toys) { _toys = toys; }
    ToyList* toys() const { return _toys; }
    // Phase of the day, written by the day cycle; "" until it has.
    void set_daytime(std::string_view daytime);
    std::string_view daytime() const { return _daytime; }
    // "rain" or "dry", written by the weather; "" until it has.
    void set_weather(std::string_view weather);
    std::string_view weather() const { return _weather; }

private:
    static constexpr std::size_t POINT_COUNT = static_cast<std::size_t>(SpotKey::Count);

    std::array<glm::vec3, POINT_COUNT> _points{};
    std::array<bool, POINT_COUNT> _has_point{};
    Handle<Node> _toilet_paper;
    FloorPaths _paths;
    bool _built = false;
    std::vector<SpotSurface> _surfaces;
    std::vector<HideSpot> _hide_spots;
    std::vector<PlacedSpot> _placed_spots;

    ToyList* _toys = nullptr;
    std::string _daytime;
    std::string _weather;
};

}  // namespace fellnest
