// The player's settings: graphics quality, frame-rate limit and counter, master and music
// volume, vibration and language. They live in settings.cfg in the user data directory and are
// applied to the translation table, the audio output and the renderer through SettingsOutputs.
//
// settings.cfg holds every field, one key=value line each (see engine/io/ini.h), in sections:
//   [graphics]  quality="high", fps_limit=60, show_fps=false
//   [sound]     volume=0.8, music=0.6
//   [controls]  vibration=true
//   [general]   language=""   ("" follows the system language)
// A stored value the game cannot use (a quality that is no level, a language it does not speak,
// a frame-rate limit it does not offer, something that is no number where one belongs) keeps the
// default and is logged; volumes are clamped to 0..1.
//
// Changes are written 0.5 s after the first one, together with every other change made in that
// time, so dragging a slider writes once. flush() writes a pending change at once: it belongs in
// the close and pause hooks of the main loop.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/translatable.h"
#include "base/value.h"
#include "engine/io/file_system.h"
#include "engine/io/log.h"
#include "engine/scene/signal.h"
#include "engine/scene/timers.h"
#include "game/services/loc.h"

namespace fellnest {

struct QualityLevel {
    std::string_view key;
    std::string_view label;  // German, translated when shown
    int fur = 0;             // fur shell layers
    double scale = 1.0;      // 3D render scale
    int msaa = 0;            // 3D multisample count, 0 = off
    bool shadows = false;
};

// Where apply() sends the values; each may be left empty until its subsystem exists.
struct SettingsOutputs {
    std::function<void(double db)> master_volume_db;  // the master audio bus
    std::function<void(int fps)> fps_cap;             // 0 = uncapped (MainLoop::set_fps_cap)
    std::function<void(double scale, int msaa)> render_quality;  // 3D render scale and samples
};

class Settings {
public:
    // In the order the settings menu offers them.
    static constexpr std::array<QualityLevel, 3> QUALITY = {{
        {"low", tr_noop("Niedrig"), 4, 0.6, 0, false},
        {"medium", tr_noop("Mittel"), 8, 0.75, 2, true},
        {"high", tr_noop("Hoch"), 16, 1.0, 4, true},
    }};
    // 0 = no limit.
    static constexpr std::array<int, 3> FPS_LIMITS = {30, 60, 0};

    static constexpr const char* FILE_NAME = "settings.cfg";
    static constexpr const char* TEMP_FILE_NAME = "settings.cfg.tmp";
    static constexpr double SAVE_DELAY = 0.5;
    // The floor under the volume before it goes to decibels: silence is -80 dB, not -infinity.
    static constexpr double MIN_VOLUME = 0.0001;

    struct Key {
        std::string_view field;  // the name set_value takes
        std::string_view section;
        std::string_view key;
    };
    // Every field with its place in the file, in the file's order.
    static constexpr std::array<Key, 7> KEYS = {{
        {"quality", "graphics", "quality"},
        {"fps_limit", "graphics", "fps_limit"},
        {"show_fps", "graphics", "show_fps"},
        {"volume", "sound", "volume"},
        {"music", "sound", "music"},
        {"vibration", "controls", "vibration"},
        {"language", "general", "language"},
    }};

    static const QualityLevel* find_quality(std::string_view key);
    // 20 log10(max(volume, MIN_VOLUME)).
    static double volume_to_db(double volume);

    // Defaults only: quality "medium" on a mobile device (Platform::is_mobile()), else "high".
    // Every reference must outlive the settings; `timers` runs the delayed write.
    Settings(Loc& loc, FileSystem& fs, const Log& log, std::filesystem::path user_dir, Timers& timers,
             bool mobile);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    void set_outputs(SettingsOutputs outputs) { _outputs = std::move(outputs); }

    // Start-up: reads settings.cfg (missing or unreadable: the defaults stay), then takes
    // `language_override` (the debug "--lang=" code; "" for none) as the language without
    // writing it, then sets the translation locale. apply() follows at the end of the first frame.
    void start(std::string_view language_override = {});

    // Sets one field by its name in KEYS and queues a write. "music" then emits music_changed,
    // "volume" applies the master volume alone, every other field applies everything. A value
    // the field cannot take (see the top) changes nothing, queues nothing and returns false.
    bool set_value(std::string_view field, const Value& value);

    // Sets the locale (the language, or the system language when it is ""), the master volume,
    // the frame-rate cap, the render scale and multisampling; emits changed.
    void apply();

    // Writes at once if a change waits to be written. For the loop's close and pause hooks.
    void flush();
    bool save_pending() const { return _dirty; }

    const std::string& quality() const { return _quality; }
    int fps_limit() const { return _fps_limit; }
    bool show_fps() const { return _show_fps; }
    double volume() const { return _volume; }
    double music() const { return _music; }
    bool vibration() const { return _vibration; }
    const std::string& language() const { return _language; }

    const QualityLevel& quality_level() const;
    int fur_shells() const { return quality_level().fur; }
    bool shadows() const { return quality_level().shadows; }
    double render_scale() const { return quality_level().scale; }
    int msaa() const { return quality_level().msaa; }
    double master_volume_db() const { return volume_to_db(_volume); }

    // The settings as they would be written.
    std::string to_text() const;
    const std::filesystem::path& file_path() const { return _path; }

    Signal<> changed;        // after apply
    Signal<> music_changed;  // the music volume changed; read music()

private:
    bool _take(std::string_view field, const Value& value);
    void _load();
    void _apply_locale();
    void _apply_volume();
    void _queue_save();
    bool _write();

    Loc& _loc;
    FileSystem& _fs;
    const Log& _log;
    std::filesystem::path _dir;
    std::filesystem::path _path;
    Timers& _timers;
    SettingsOutputs _outputs;
    Timer _save_timer;
    bool _dirty = false;

    std::string _quality;
    int _fps_limit = 60;
    bool _show_fps = false;
    double _volume = 0.8;
    double _music = 0.6;
    bool _vibration = true;
    std::string _language;
};

}  // namespace fellnest
