// The debug start arguments the home scene reads itself (--room=, --look=, --fov=, --hour=, --family,
// --menu, --diary, --room-picker, and for the first cat --awake, --do=, --pose=, --yaw=, --touch=), taken
// from the command line's debug arguments once at start. A release build hands in none, so all
// of these stay unset there.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace fellnest {

struct MainArgs {
    // Some start argument was given: the start menu then stays shut unless `menu` asks for it.
    bool given = false;
    bool menu = false;
    bool family = false;             // the five family cats in a row instead of the home's cats
    bool diary = false;              // the diary opens right after start-up
    bool room_picker = false;        // the room picker opens ROOM_PICKER_DELAY after start
    std::string room;                // a key of ROOMS; "" for none
    std::optional<glm::vec3> look;   // the camera's focus, fixed half a second after start
    std::optional<float> fov;        // degrees
    std::optional<double> hour;      // 0 up to 24, fractions allowed
    // The first cat: awake and fed, held in a state at POSE_AT, turned, doing one behaviour.
    bool awake = false;
    std::string pose;                // a state's name, any case
    std::optional<float> yaw;        // degrees
    std::string do_action;           // a debug behaviour of the cat view, started after a moment
    std::string touch;               // a zone stroked every frame from a second after start (debug_touch.h)
};

// `debug_args` is key (without the dashes) to value, as the command line parser keeps them.
// A value that cannot be used is left out and described, in German, in `warnings`.
MainArgs read_main_args(const std::map<std::string, std::string, std::less<>>& debug_args,
                        std::vector<std::string>& warnings);

}  // namespace fellnest
