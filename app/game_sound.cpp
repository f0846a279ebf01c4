#include "app/game_sound.h"

#include "engine/audio/open_audio_device.h"
#include "game/home/main.h"

namespace fellnest {

namespace {

SoundsOptions bank_options() {
    SoundsOptions o;
    o.version = game_version();
    return o;
}

}  // namespace

const char* game_version() {
#ifdef FELLNEST_VERSION
    return FELLNEST_VERSION;
#else
    return "0";
#endif
}

GameSound::GameSound(const Options& options, const Log& log, FileSystem& files, const SoundsPaths& paths)
    : _audio(open_audio_device(AudioDeviceOptions{options.headless, {}}, log)),
      _bank(files, log, _tasks, paths, bank_options()) {
    _bank.set_audio(&_audio);
}

GameSound::~GameSound() {
    // Players go with the audio system; the bank must not reach for them after that.
    _bank.set_audio(nullptr);
}

void GameSound::start(const Options& options) {
    _bank.start();
    if (options.debug_options && options.has_debug_arg("play-sound")) {
        _bank.play_ui(options.debug_arg("play-sound"));
    }
}

void GameSound::set_master_volume_db(double db) { _audio.mixer().set_volume_db(Mixer::MASTER, db); }

void GameSound::_follow_camera(SceneTree& tree) {
    if (_listener) return;
    // Only when the scene was (re)built: until then one dead handle check a frame.
    auto* home = dynamic_cast<Main*>(tree.current_scene());
    Camera3D* camera = home != nullptr ? home->camera().camera() : nullptr;
    if (camera == nullptr) return;
    _listener = handle_of(*camera);
    _audio.set_listener(_listener);
}

void GameSound::update(double dt, SceneTree& tree) {
    _follow_camera(tree);
    _bank.update();
    _audio.update(dt);
}

void GameSound::shut_down() { _bank.wait_for_instruments(); }

}  // namespace fellnest
