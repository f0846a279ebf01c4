// CatVoice: everything a cat says and sounds. The speech bubble above its head that shows a line
// for a little over two seconds, rising and fading; the recorded voice chosen by the words of
// that line, at the cat's own pitch; the purr loop that swells while the cat purrs and fades
// after, with the phone buzzing softly while the player strokes a purring cat; the loops of
// eating, drinking, scratching and digging; and the hearts that rise from a happy cat.
//
// Each cat view owns one, made with the view. It hears every line through the view's `said`
// signal and is stepped once a frame after the view's life and animation (`update`). What it
// chooses (the voice for a line, the pitch, the activity's loop and how it plays) is worked out
// by the free functions below, so the tables are tested without a scene.
//
// The purr time it listens to is the view's `_purr_hold`, which the view counts down and every
// part of the cat raises (stroking, kneading, a shoulder ride); the animation's shiver reads the
// same field, so the body and the sound never disagree about whether the cat purrs.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "base/rng.h"
// Whole types: a handle's constraints need them (clang checks them where the handle is declared).
#include "engine/audio/audio_player.h"
#include "engine/render/sprite_3d.h"
#include "engine/scene/handle.h"
#include "engine/scene/signal.h"
#include "game/cat/cat_state.h"
#include "game/data/translate.h"

namespace fellnest {

class AudioSystem;
class CatView;
class Label3D;
class Settings;
class Sounds;
struct CatData;

// What a cat's voice is heard and felt through; the home scene fills one for all its cats. Each
// part may be missing (headless runs, the shelter in tests): without the bank the cat is silent,
// without the audio system it has no purr or activity loops, without a vibrate call the phone
// stays still. All must outlive the cats.
struct CatVoiceSetup {
    Sounds* sounds = nullptr;
    AudioSystem* audio = nullptr;
    const Settings* settings = nullptr;  // whether vibration is on; none counts as on
    TranslateFn translate;               // the bubble's text; none shows the German line
    bool mobile = false;                 // a phone or tablet (or --mobile-sim)
    // Buzzes the device for `seconds` at `strength` (0..1).
    std::function<void(float seconds, float strength)> vibrate;
};

// ---- The choices, as plain functions ------------------------------------------------------

// The voice that fits a line (German or English words, matched as written, before translation):
// "hiss", "growl", "meow_demand", "meow_question", "meow_soft", "meow_sleepy", "mew" or "meow",
// "mrrh", "chirp" or "mrrp", or "" for a line that makes no sound. `size` is the cat's
// appearance size; `draw` in [0, 1) decides the small cat's mew (below 0.5) and the chirp
// (below 0.3).
std::string_view line_voice(std::string_view text, double size, double draw);

// The voice pitch of a cat record: smaller cats and females higher, each cat with an offset of
// its own of up to 5 % from its pattern seed.
float cat_pitch(const CatData& cat);

// The loop a cat makes at what it is doing: "crunch" or "slurp" while eating, "scratch" at the
// post (and scratching the blanket at bedtime), "lap" while drinking, "dig" in the litter box
// except while squatting; "" for none.
struct ActivityFacts {
    CatState state = CatState::IDLE;
    std::string_view food;          // what it eats: the treat, or the food in the bowl
    bool scratching = false;        // at bedtime, on the blanket
    std::string_view litter_phase;  // "dig", "squat" or "cover"
};
std::string_view activity_sound(const ActivityFacts& facts);
// "slurp" for wet food from a can and for cream, "crunch" for anything else.
std::string_view eating_sound(std::string_view food_id);

// How an activity's loop plays: the bank's sound, its pitch and volume.
struct ActivityPlayback {
    std::string_view sound;
    float pitch = 1.0f;
    float volume_db = 0.0f;
};
ActivityPlayback activity_playback(std::string_view activity, CatState state);

// How far a voice opens the cat's jaw at its loudest (radians; the mouth is fully open at 0.5):
// a meow wide, a demanding one wider, a hiss widest; a mew, a soft or sleepy meow less; a chirp,
// a trill and a growl barely part the lips. 0 for "" (no voice).
float voice_jaw_open(std::string_view voice);

// The jaw `elapsed` seconds into a voice `length` seconds long that opens it `open` wide: it
// opens over the first quarter, holds, and closes over the last third; shut before and after.
float voice_jaw(float open, float elapsed, float length);

// The purr's volume one frame later: eased towards PURR_DB while purring, towards SILENT_DB
// otherwise, by clamp(delta x PURR_EASE, 0, 1) of the way.
float purr_volume_step(float volume_db, bool purring, float delta);

class CatVoice {
public:
    // The bubble: a line shown for BUBBLE_SECONDS, from BUBBLE_HEIGHT rising BUBBLE_RISE, fading
    // out over the last BUBBLE_FADE seconds; drawn over everything, always facing the camera.
    static constexpr float BUBBLE_SECONDS = 2.2f;
    static constexpr int BUBBLE_FONT_SIZE = 44;
    static constexpr glm::vec3 BUBBLE_COLOR{1.0f, 0.93f, 0.6f};
    static constexpr float BUBBLE_PIXEL_SIZE = 0.0012f;
    static constexpr int BUBBLE_OUTLINE_SIZE = 10;
    static constexpr float BUBBLE_HEIGHT = 0.62f;
    static constexpr float BUBBLE_RISE = 0.12f;
    static constexpr float BUBBLE_FADE = 0.5f;
    static constexpr std::size_t BUBBLE_TEXT_ROOM = 128;  // bytes

    // A line's voice: a one-shot this far above the cat.
    static constexpr float VOICE_RAISE = 0.3f;
    static constexpr float VOICE_DB = -2.0f;
    static constexpr float VOICE_PITCH_SPREAD = 0.04f;

    // A voice whose recording's length is not known (a silent cat, a voice without recordings)
    // moves the mouth this long.
    static constexpr float VOICE_SECONDS = 0.6f;

    // The purr and activity players ride on the cat here, heard fully within this distance.
    static constexpr glm::vec3 PLAYER_OFFSET{0.0f, 0.2f, 0.0f};
    static constexpr float PLAYER_DISTANCE = 1.5f;
    static constexpr float PURR_DB = -6.0f;
    static constexpr float SILENT_DB = -60.0f;
    static constexpr float PURR_STOP_DB = -50.0f;  // a fading purr stops below this
    static constexpr float PURR_EASE = 3.0f;        // per second
    // The purr's pitch follows the voice's, half as far from 1.
    static constexpr float PURR_PITCH_SHARE = 0.5f;
    static constexpr float ACTIVITY_DB = -6.0f;
    static constexpr float QUIET_DB = -14.0f;      // drinking, digging, scratching the blanket
    static constexpr float LAP_PITCH = 1.7f;       // drinking is the wet food's lapping, higher

    // While a touched cat purrs on a phone: a short buzz every VIBRATE_EVERY seconds, firmer the
    // livelier the stroke.
    static constexpr float VIBRATE_EVERY = 0.32f;
    static constexpr float VIBRATE_SECONDS = 0.028f;
    static constexpr float VIBRATE_BASE = 0.25f;
    static constexpr float VIBRATE_ENERGY = 0.35f;

    // A heart: 64 pixels of the picture at HEART_PIXEL_SIZE (about 5.8 cm), tinted pink, drawn
    // over everything; it starts HEART_HEIGHT above the cat's feet within HEART_SPREAD sideways
    // and rises HEART_RISE (drifting up to HEART_DRIFT) over HEART_SECONDS while it fades.
    static constexpr std::string_view HEART_TEXTURE = "assets/ui/heart.png";
    static constexpr float HEART_PIXEL_SIZE = 0.0009f;
    static constexpr glm::vec3 HEART_TINT{1.0f, 0.45f, 0.6f};
    static constexpr float HEART_HEIGHT = 0.42f;
    static constexpr float HEART_SPREAD = 0.05f;
    static constexpr float HEART_RISE = 0.18f;
    static constexpr float HEART_DRIFT = 0.04f;
    static constexpr float HEART_SECONDS = 1.4f;
    // The one heart made hidden when the cat is set up, so the first real one does not stall.
    static constexpr float HEART_WARM_OPACITY = 0.01f;

    // `setup` may be null (a silent cat) and must outlive the voice. Its random draws (which
    // voice, where a heart starts) are seeded by the cat's id, apart from the behaviour's.
    CatVoice(CatView& view, const CatVoiceSetup* setup);
    ~CatVoice();
    CatVoice(const CatVoice&) = delete;
    CatVoice& operator=(const CatVoice&) = delete;

    // The bubble (hidden) and the purr and activity players; listens to the view's lines, and
    // plays the view's other sounds (a landing's thump, a sneeze) through the bank unless the
    // view was given a way of its own. Once, when the view is set up with its record.
    void build();

    // Shows the line in the bubble and plays the voice that fits it. Nothing for an empty line
    // or while the cat hides.
    void say(std::string_view text);
    // A voice of the bank by its base name ("chirp", "hiss"): one of its numbered recordings, 30 cm
    // above the cat at its pitch; nothing when the bank has none. The mouth moves with it for as
    // long as the recording plays (VOICE_SECONDS when none does), so a muted cat still meows.
    void play_voice(std::string_view base);
    // One heart rising from the cat; a hidden one (nearly invisible) only warms the drawing up.
    void spawn_heart(bool shown = true);

    float pitch() const;
    static float pitch_for(const CatData& cat) { return cat_pitch(cat); }

    // Once a frame: a heart for each one the view asked for since, the bubble, the hearts and
    // the sounds.
    void update(float delta);
    void update_bubble(float delta);
    void update_hearts(float delta);
    void update_sounds(float delta);

    // ---- What others (and tests) read.
    // The jaw angle the voice opens now (radians), for the animator; 0 between voices.
    float jaw() const { return voice_jaw(_jaw_open, _jaw_elapsed, _jaw_length); }
    Label3D* bubble() const { return _bubble; }
    float bubble_time() const { return _bubble_time; }
    bool purring() const { return _purring; }
    // The purr player's volume as it eases; SILENT_DB at rest.
    float purr_volume_db() const { return _purr_db; }
    AudioPlayer* purr_player() const { return _purr_player.get(); }
    AudioPlayer* activity_player() const { return _activity_player.get(); }
    std::string_view activity() const { return _activity; }
    // Hearts rising now.
    std::size_t heart_count() const;

private:
    struct Heart {
        Handle<Sprite3D> sprite;
        glm::vec3 from{0.0f};
        glm::vec3 rise{0.0f};
        float age = 0.0f;
        float opacity = 1.0f;  // at the start
        bool rising = false;   // false: hidden, waiting for the next heart
    };

    std::string_view _current_activity();
    void _vibrate(float delta);

    CatView& _view;
    const CatVoiceSetup* _setup;
    Rng _rng;
    Label3D* _bubble = nullptr;
    float _bubble_time = 0.0f;

    Handle<AudioPlayer> _purr_player;
    Handle<AudioPlayer> _activity_player;
    float _purr_db = SILENT_DB;
    bool _purring = false;
    float _vibrate_wait = 0.0f;
    std::string_view _activity;
    // The eating loop, worked out when the cat starts eating (the bowl is read once per meal).
    std::string_view _eating;
    CatState _seen_state = CatState::IDLE;
    float _seen_age = 0.0f;

    // The voice the mouth moves with: how wide, how far into it, how long.
    float _jaw_open = 0.0f;
    float _jaw_elapsed = 0.0f;
    float _jaw_length = 0.0f;

    std::vector<Heart> _hearts;
    int _hearts_seen = 0;  // of the view's count of hearts; one rises for each new one
    bool _warm_heart_pending = false;
    ScopedConnection _said;
};

}  // namespace fellnest
