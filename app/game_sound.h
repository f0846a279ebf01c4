// The game's sound as the program wires it: the output (OpenAL Soft, or the silent device when
// headless or when no output opens), the mixer with its buses, the sound bank and the worker
// that builds the music's instruments. Made with the other services, before the first scene.
//
// Each frame, after the scene tree: the listener takes the home camera's place (found again
// whenever the scene was rebuilt), the bank takes in the instruments once they are built, and
// the audio system moves its players and glides. Shutting down waits for a running build.
#pragma once

#include "app/options.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/task_runner.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/render/camera_3d.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_tree.h"
#include "game/services/sounds.h"

namespace fellnest {

// The version the cache folder is named after.
const char* game_version();

class GameSound {
public:
    // Opens the output: headless runs are silent without a word, a machine without sound
    // output is silent with one warning. `files` and `log` must outlive the sound.
    GameSound(const Options& options, const Log& log, FileSystem& files, const SoundsPaths& paths);
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Loads the bank (or makes it, starting the instrument build). Debug builds: --play-sound=NAME
    // then plays that sound once as an interface sound, to listen to the bank in the game.
    void start(const Options& options);
    // The settings' master volume, in dB, onto the Master bus.
    void set_master_volume_db(double db);
    // Once a frame, after the scene tree moved.
    void update(double dt, SceneTree& tree);
    // Waits for a running instrument build and takes it in (so the cache gets written).
    void shut_down();

    AudioSystem& audio() { return _audio; }
    Sounds& bank() { return _bank; }
    // The camera the listener follows; empty before the home scene has one.
    const Handle<Camera3D>& listener() const { return _listener; }

private:
    void _follow_camera(SceneTree& tree);

    // First, so it goes last: the bank waits for its task before the runner is torn down.
    TaskRunner _tasks;
    AudioSystem _audio;
    Sounds _bank;
    Handle<Camera3D> _listener;
};

}  // namespace fellnest
