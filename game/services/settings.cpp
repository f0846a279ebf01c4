/*
 * Validates, holds, applies and stores the player's settings. Stored values and changes made at
 * run time pass through the same check, _take, which assigns a field only once its value has been
 * accepted. start() reads the file and sets the locale, while the audio and render outputs wait
 * for apply() or a later change. set_value() marks the object dirty and starts a one-shot timer.
 * The timer, flush() and the destructor all end in _write(), which clears the dirty mark only when
 * the new file is in place.
 */
#include "game/services/settings.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/io/ini.h"
#include "engine/io/json.h"

namespace fellnest {

namespace {

// A finite number, also from a text that reads wholly as one; nothing for anything else (the
// lenient readers would make a stray text 0, which is a valid frame-rate limit).
std::optional<double> number_of(const Value& v) {
    double d = 0.0;
    if (v.is_number())
        d = v.as_number();
    else if (!v.is_string() || !parse_number(v.as_string(), d))
        return std::nullopt;
    // Infinity and NaN stop here. std::clamp would pass a NaN through unchanged, so it would end
    // up as the volume.
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// Takes a real boolean or the integers 0 and 1. Another integer such as 2 gives nothing instead of
// counting as true.
std::optional<bool> flag_of(const Value& v) {
    if (v.is_bool()) return v.as_bool();
    if (v.is_int() && (v.as_int() == 0 || v.as_int() == 1)) return v.as_int() == 1;
    return std::nullopt;
}

// Joins line numbers for the log: {3, 7} becomes "3, 7", and an empty list gives an empty text.
std::string lines_text(const std::vector<int>& lines) {
    std::string out;
    for (int n : lines) {
        if (!out.empty()) out += ", ";
        out += std::to_string(n);
    }
    return out;
}

}  // namespace

// The match is exact. The pointer leads into the static QUALITY table, so it stays valid and must
// not be freed; an unknown key gives nullptr.
const QualityLevel* Settings::find_quality(std::string_view key) {
    for (const QualityLevel& q : QUALITY)
        if (q.key == key) return &q;
    return nullptr;
}

// Full volume 1.0 gives 0 dB, 0.8 about -1.9 dB and 0.5 about -6 dB. The floor keeps log10 away
// from zero.
double Settings::volume_to_db(double volume) { return 20.0 * std::log10(std::max(volume, MIN_VOLUME)); }

// _path is built from _dir, not from user_dir, which has been moved from by then. This relies on
// _dir being declared before _path.
Settings::Settings(Loc& loc, FileSystem& fs, const Log& log, std::filesystem::path user_dir, Timers& timers,
                   bool mobile)
    : _loc(loc),
      _fs(fs),
      _log(log),
      _dir(std::move(user_dir)),
      _path(_dir / FILE_NAME),
      _timers(timers),
      _quality(mobile ? "medium" : "high") {}

Settings::~Settings() {
    // A change still waiting for its timer would otherwise be lost with the object.
    flush();
    // The timer's callback captures this, so it must not stay scheduled once the object is gone.
    _save_timer.cancel();
}

const QualityLevel& Settings::quality_level() const {
    const QualityLevel* q = find_quality(_quality);
    return q != nullptr ? *q : QUALITY.back();  // _take admits only keys of QUALITY
}

void Settings::start(std::string_view language_override) {
    _load();
    // Comes after the load so that the override wins over the stored language. It sets the member
    // directly and so queues no write.
    if (!language_override.empty()) {
        if (Loc::is_language(language_override))
            _language = std::string(language_override);
        else
            _log.warning(format_text("Startoption --lang=%s: diese Sprache gibt es nicht – ignoriert",
                                     language_override));
    }
    _apply_locale();
}

// Checks and assigns one field, and returns false with the field untouched when the name is
// unknown or the value does not fit. It neither saves nor applies anything, which lets _load use
// it without queueing a write.
bool Settings::_take(std::string_view field, const Value& value) {
    if (field == "quality") {
        if (!value.is_string() || find_quality(value.as_string()) == nullptr) return false;
        _quality = value.as_string();
    } else if (field == "fps_limit") {
        std::optional<double> d = number_of(value);
        if (!d) return false;
        const std::int64_t fps = clamp_to_int(*d);
        // Only listed limits pass: 60 is taken, 75 is refused. The narrowing to int below
        // therefore cannot lose anything.
        if (std::find(FPS_LIMITS.begin(), FPS_LIMITS.end(), fps) == FPS_LIMITS.end()) return false;
        _fps_limit = static_cast<int>(fps);
    } else if (field == "show_fps" || field == "vibration") {
        std::optional<bool> b = flag_of(value);
        if (!b) return false;
        (field == "show_fps" ? _show_fps : _vibration) = *b;
    } else if (field == "volume" || field == "music") {
        std::optional<double> d = number_of(value);
        // A number out of range is not refused but pulled in: 1.7 is stored as 1.0 and the call
        // succeeds.
        if (!d) return false;
        (field == "volume" ? _volume : _music) = std::clamp(*d, 0.0, 1.0);
    } else if (field == "language") {
        if (!value.is_string()) return false;
        const std::string& code = value.as_string();
        // An empty code is valid and skips the language check, because _apply_locale turns it into
        // the system language.
        if (!code.empty() && !Loc::is_language(code)) return false;
        _language = code;
    } else {
        return false;
    }
    return true;
}

void Settings::_load() {
    if (!_fs.exists(_path)) return;  // the first start
    std::string text;
    if (FsStatus r = _fs.read_file(_path, text); !r) {
        _log.warning(format_text("Einstellungen %s nicht lesbar (%s) – Standardwerte gelten", _path.string(),
                                 r.error));
        return;
    }
    const IniParse parsed = parse_ini(text);
    if (!parsed.skipped_lines.empty()) {
        _log.warning(format_text("Einstellungen %s: Zeile %s unlesbar – übersprungen", _path.string(),
                                 lines_text(parsed.skipped_lines)));
    }
    // Goes by KEYS, not by what the file holds: entries the game does not know are ignored, absent
    // ones keep their default without a warning, and a bad one costs only its own field.
    for (const Key& k : KEYS) {
        const Value* v = parsed.document.find(k.section, k.key);
        if (v == nullptr || _take(k.field, *v)) continue;
        _log.warning(format_text("Einstellung %s/%s = %s ist ungültig – Standardwert bleibt", k.section, k.key,
                                 to_json(*v)));
    }
}

bool Settings::set_value(std::string_view field, const Value& value) {
    if (!_take(field, value)) {
        _log.warning(format_text("Einstellung %s = %s ist ungültig – nicht übernommen", field, to_json(value)));
        return false;
    }
    // Queued before anything is emitted, so a listener that calls flush() already finds the change
    // pending.
    _queue_save();
    if (field == "music")
        music_changed.emit();
    else if (field == "volume")
        _apply_volume();
    else
        apply();
    return true;
}

void Settings::_apply_locale() { _loc.set_locale(_language.empty() ? _loc.system_language() : _language); }

void Settings::_apply_volume() {
    if (_outputs.master_volume_db) _outputs.master_volume_db(master_volume_db());
}

void Settings::apply() {
    _apply_locale();
    _apply_volume();
    if (_outputs.fps_cap) _outputs.fps_cap(_fps_limit);
    if (_outputs.render_quality) _outputs.render_quality(render_scale(), msaa());
    // Emitted last, so listeners find the locale and the outputs already set.
    changed.emit();
}

void Settings::_queue_save() {
    _dirty = true;
    // A running timer is left alone, not restarted: changes at 0.0 s and 0.4 s are both written at
    // 0.5 s, and steady changes cannot put the write off forever.
    if (!_save_timer.active()) _save_timer = _timers.start_once(SAVE_DELAY, [this] { _write(); });
}

void Settings::flush() {
    if (!_dirty) return;
    // Without this the timer would write the same settings a second time.
    _save_timer.cancel();
    _write();
}

std::string Settings::to_text() const {
    IniDocument doc;
    // A field added to KEYS needs a branch here and one in _take; without this one its line would
    // be written from a default-constructed Value.
    for (const Key& k : KEYS) {
        Value v;
        if (k.field == "quality") v = Value(_quality);
        else if (k.field == "fps_limit") v = Value(_fps_limit);
        else if (k.field == "show_fps") v = Value(_show_fps);
        else if (k.field == "volume") v = Value(_volume);
        else if (k.field == "music") v = Value(_music);
        else if (k.field == "vibration") v = Value(_vibration);
        else if (k.field == "language") v = Value(_language);
        doc.set(k.section, k.key, std::move(v));
    }
    return to_ini(doc);
}

bool Settings::_write() {
    // Through a temporary file, so a crash mid-write leaves the old settings, not half of them.
    const std::filesystem::path temp = _dir / TEMP_FILE_NAME;
    if (WriteStatus w = _fs.write_file(temp, to_text()); !w) {
        _log.warning(format_text("Einstellungen konnten nicht gespeichert werden: %s", w.error));
        return false;
    }
    if (FsStatus r = _fs.rename_file(temp, _path); !r) {
        _log.warning(format_text("Einstellungen konnten nicht gespeichert werden: %s", r.error));
        return false;
    }
    // Reached only after the rename. A failed write stays pending, so the next flush() or change
    // tries again.
    _dirty = false;
    return true;
}

}  // namespace fellnest
