// The flat's light for an hour of the day: the sun through the windows, the light from
// everywhere, the colour behind the windows, the lamps and the glow of their shades.
//
// Until the day cycle runs the light by the clock, the home scene sets it once at start for the
// local hour (or the one given with --hour=). The looks are a table of a few keyframes blended
// by the hour, so the day cycle can take over the same numbers.
#pragma once

#include <array>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/node.h"

namespace fellnest {

// What the light is at one hour. Energies multiply colours; lamps runs from 0 (all lamps off,
// shades dark) to 1 (lit and glowing).
struct HomeLook {
    float sun_energy = 0.0f;
    glm::vec3 sun_color{1.0f};
    float sun_pitch_deg = 0.0f;  // the light travels down this steeply (negative is down)
    float sun_yaw_deg = 0.0f;    // then turned about the vertical
    float ambient_energy = 0.0f;
    glm::vec3 ambient_color{1.0f};
    glm::vec3 background{0.0f};
    float lamp_energy = 0.0f;        // the bedroom's ceiling lamp
    float floor_lamp_energy = 0.0f;  // the living room's floor lamp
    float fill_energy = 0.0f;        // the living room's fill light and the kitchen pendant
    glm::vec3 view_color{1.0f};  // multiplies the glow of the painted views outside
    float view_energy = 1.0f;
    float lamps = 0.0f;
};

// The look at `hour` (0..24, local time): the two keyframes around it blended by smoothstep.
// An hour outside 0..24 (or not a number) gives the night.
HomeLook home_look_at(float hour);

// Where each lamp of the flat hangs, by the lamp keys the light switches use. A lamp whose
// energy is not fixed takes it from the look.
enum class LampEnergy { Fixed, Room, Floor, Fill };
struct HomeLamp {
    std::string_view key;
    std::string_view light;   // path of the point light below the home root
    std::string_view shades;  // its shade meshes are below this node ("" for none)
    LampEnergy source;
    float energy;  // for LampEnergy::Fixed
    // The lamp burns at least this much at every hour: the bathroom has no window to light it.
    float least = 0.0f;
};

inline constexpr std::array<HomeLamp, 7> HOME_LAMPS = {{
    {"room", "Lamp", "Lamp", LampEnergy::Room, 0.0f},
    {"fill", "Living/Fill", "", LampEnergy::Fill, 0.0f},
    {"floor", "Living/FloorLampLight", "Living/Shell", LampEnergy::Floor, 0.0f},
    {"bed", "Room/HumanBed/BedLamp", "Room/HumanBed", LampEnergy::Fixed, 0.55f},
    {"desk", "Living/Desk/DeskLamp", "Living/Desk", LampEnergy::Fixed, 0.6f},
    {"kitchen", "Kitchen/PendantLight", "Kitchen/Shell", LampEnergy::Fill, 0.0f},
    {"bath", "Bath/CeilingLight", "Bath/Shell", LampEnergy::Fixed, 1.1f, 1.0f},
}};

// A lamp shade is a surface whose material's name begins with this; it glows with its
// model's emission times the lamp's level.
inline constexpr std::string_view LAMP_SHADE_PREFIX = "LampShade";
// The painted views outside the windows: meshes whose names begin with this glow with their
// model's emission times the look's view colour and energy.
inline constexpr std::string_view WALL_VIEW_PREFIX = "WallView";

// Sets the light of the home scene under `home` (its root) for `hour`: the sun "Sun" (direction,
// colour, energy), the first environment child (ambient and background), the lamps of
// HOME_LAMPS and their shades, and the painted views under the rooms' shells. Missing lamps
// and shades are skipped. The model's own materials stay as they are (shades and views show
// private copies), so calling it again for another hour is exact.
void apply_home_light(Node& home, float hour);

}  // namespace fellnest
