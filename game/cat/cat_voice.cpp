// The cat's voice: the choice of a line's voice, the pitch, the activity loops, and the bubble,
// hearts, purr and vibration frame by frame.
#include "game/cat/cat_voice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/render/label_3d.h"
#include "engine/render/sprite_3d.h"
#include "engine/scene/easing.h"
#include "engine/scene/scene_tree.h"
#include "base/hash.h"
#include "game/cat/cat_math.h"
#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/data/food_catalog.h"
#include "game/data/home_data.h"
#include "game/services/save_manager.h"
#include "game/services/settings.h"
#include "game/services/sounds.h"

namespace fellnest {
namespace {

// A line's words and the voice they call for, tried in order: "Miau! Frühstück?" demands
// before it asks, "Miau~?" is soft rather than a question.
struct VoiceRow {
    std::array<std::string_view, 4> words;
    std::string_view voice;
};
// The first matching row wins, and matching is case-sensitive. A plain "Miau!" fits no row here
// and falls through to MEOW_WORDS.
constexpr std::array<VoiceRow, 6> FIXED_ROWS = {{
    {{"Fauch", "Hiss", "", ""}, "hiss"},
    {{"hat genug", "had enough", "", ""}, "growl"},
    {{"Miau!!", "Frühstück", "Meow!!", "Breakfast"}, "meow_demand"},
    {{"Miau?", "Meow?", "", ""}, "meow_question"},
    {{"Miau~", "Meow~", "", ""}, "meow_soft"},
    {{"zzz", "streckt sich", "stretches", ""}, "meow_sleepy"},
}};
// Tried only after the rows above: "Miau~" and "Miau?" contain "Miau" too, so an earlier test
// would turn them all into plain meows.
constexpr std::array<std::string_view, 2> MEOW_WORDS = {"Miau", "Meow"};
// Both spellings are needed, since "Mrrh" does not occur inside "Mrrrh".
constexpr std::array<std::string_view, 2> MRRH_WORDS = {"Mrrh", "Mrrrh"};
constexpr std::array<std::string_view, 3> MRRP_WORDS = {"Mrrp", "Hier bin ich", "Here I am"};
constexpr double SMALL_CAT = 0.9;      // appearance size below which a cat may mew
constexpr double MEW_CHANCE = 0.5;
constexpr double CHIRP_CHANCE = 0.3;

template <std::size_t N>
bool has_any(std::string_view text, const std::array<std::string_view, N>& words) {
    for (std::string_view w : words) {
        // Rows are padded with empty words, and find reports an empty word in any text; without
        // the skip the first padded row would match every line.
        if (!w.empty() && text.find(w) != std::string_view::npos) return true;
    }
    return false;
}

// The pitch's parts.
constexpr double MIN_SIZE = 0.5;
constexpr double SIZE_EXPONENT = 0.7;
constexpr double FEMALE_PITCH = 1.07;
constexpr double MALE_PITCH = 0.95;
constexpr double OWN_SEED_SCALE = 7.31;
constexpr double OWN_RANGE = 0.1;  // the offset spans -5 % .. +5 %

}  // namespace

// ---- The choices --------------------------------------------------------------------------

std::string_view line_voice(std::string_view text, double size, double draw) {
    for (const VoiceRow& row : FIXED_ROWS) {
        if (has_any(text, row.words)) return row.voice;
    }
    // Both conditions must hold: a cat of size 0.8 mews at a draw of 0.3 but meows at 0.7, and one
    // of size 0.9 or more meows at any draw.
    if (has_any(text, MEOW_WORDS)) return size < SMALL_CAT && draw < MEW_CHANCE ? "mew" : "meow";
    if (has_any(text, MRRH_WORDS)) return "mrrh";
    if (has_any(text, MRRP_WORDS)) return draw < CHIRP_CHANCE ? "chirp" : "mrrp";
    return "";
}

float cat_pitch(const CatData& cat) {
    const double size = cat.appearance.size;
    // A record without a sex gets the male factor.
    const bool female = text_at(cat.genes, "sex", "m") == "f";
    const double seeded = cat.appearance.pattern_seed * OWN_SEED_SCALE;
    // The fraction of the scaled seed picks the offset, so a cat keeps its own from call to call:
    // seed 3 gives 21.93, fraction 0.93, so 0.093 - 0.05 = +4.3 %.
    const double own = (seeded - std::floor(seeded)) * OWN_RANGE - OWN_RANGE / 2.0;
    // A female of size 0.8 with no offset gets 1.25^0.7 x 1.07, about 1.25. Sizes below MIN_SIZE
    // count as 0.5, which caps the size part at about 1.62 and rules out a division by zero.
    const double pitch = std::pow(1.0 / std::max(size, MIN_SIZE), SIZE_EXPONENT) *
                         (female ? FEMALE_PITCH : MALE_PITCH) * (1.0 + own);
    return static_cast<float>(pitch);
}

std::string_view eating_sound(std::string_view food_id) {
    // Cream is picked out by its resolved id before the kind is looked at, so it slurps whatever
    // kind the catalog gives it.
    if (FoodCatalog::resolve(food_id) == "treat_cream") return "slurp";
    return FoodCatalog::get_item(food_id).kind == "can" ? "slurp" : "crunch";
}

std::string_view activity_sound(const ActivityFacts& facts) {
    switch (facts.state) {
    case CatState::EAT: return eating_sound(facts.food);
    case CatState::SCRATCH_POST: return "scratch";
    case CatState::NUDGE: return facts.scratching ? "scratch" : "";
    case CatState::DRINK: return "lap";
    // Only squatting is silent; any other phase digs, covering included.
    case CatState::LITTER: return facts.litter_phase == "squat" ? "" : "dig";
    default: return "";
    }
}

ActivityPlayback activity_playback(std::string_view activity, CatState state) {
    ActivityPlayback play;
    // "lap" and "dig" are names of activities, not of bank sounds. They borrow the slurp and
    // scratch recordings, and stay separate names so that pitch and volume can differ from eating
    // and the post.
    if (activity == "lap") {
        play.sound = "slurp";
    } else if (activity == "dig") {
        play.sound = "scratch";
    } else {
        play.sound = activity;
    }
    play.pitch = activity == "lap" ? CatVoice::LAP_PITCH : 1.0f;
    // The state is needed as well as the activity: "scratch" is both the blanket at bedtime, which
    // is quiet, and the post, which is not.
    const bool quiet = state == CatState::NUDGE || activity == "lap" || activity == "dig";
    play.volume_db = quiet ? CatVoice::QUIET_DB : CatVoice::ACTIVITY_DB;
    return play;
}

float voice_jaw_open(std::string_view voice) {
    struct Row {
        std::string_view voice;
        float jaw;
    };
    static constexpr std::array<Row, 11> ROWS = {{
        {"hiss", 0.5f}, {"meow_demand", 0.45f}, {"meow", 0.4f}, {"meow_question", 0.38f},
        {"meow_sleepy", 0.3f}, {"mew", 0.3f}, {"meow_soft", 0.25f}, {"chirp", 0.18f},
        {"growl", 0.12f}, {"mrrh", 0.1f}, {"mrrp", 0.08f},
    }};
    if (voice.empty()) return 0.0f;
    for (const Row& r : ROWS) {
        if (r.voice == voice) return r.jaw;
    }
    return 0.3f;  // a voice of its own: a middling meow
}

float voice_jaw(float open, float elapsed, float length) {
    // The length test also covers a cat that has not spoken yet, whose jaw fields are all 0, and
    // keeps the edges below apart.
    if (length <= 0.0f || elapsed <= 0.0f || elapsed >= length) return 0.0f;
    const float opening = catmath::smoothstep(0.0f, 0.25f * length, elapsed);
    // The edges run from high to low, so this factor falls. For a voice of 0.6 s the mouth is open
    // by 0.15 s, holds until 0.4 s, is half shut at 0.5 s and closed at 0.6 s.
    const float closing = catmath::smoothstep(length, length * (2.0f / 3.0f), elapsed);
    return open * opening * closing;
}

float purr_volume_step(float volume_db, bool purring, float delta) {
    const float target = purring ? CatVoice::PURR_DB : CatVoice::SILENT_DB;
    // At 60 frames a second a step covers 5 % of the way: from -60 dB towards -6 dB the first one
    // reaches -57.3. The clamp makes a frame longer than a third of a second land on the target
    // instead of overshooting it.
    return volume_db + (target - volume_db) * std::clamp(delta * CatVoice::PURR_EASE, 0.0f, 1.0f);
}

// ---- The voice ----------------------------------------------------------------------------

CatVoice::CatVoice(CatView& view, const CatVoiceSetup* setup)
    : _view(view), _setup(setup), _rng(fnv1a64(view.cat() != nullptr ? view.cat()->id : view.name())) {}

CatVoice::~CatVoice() {
    // The players belong to the audio system, which lives on after the cat.
    if (AudioPlayer* p = _purr_player.get()) p->queue_free();
    if (AudioPlayer* p = _activity_player.get()) p->queue_free();
}

// Each part is made only if it is not there yet, so a repeated call adds no second bubble, players
// or connection, though it does set off another warming heart.
void CatVoice::build() {
    if (_bubble == nullptr) {
        _bubble = &_view.add<Label3D>("Bubble");
        _bubble->font_size = BUBBLE_FONT_SIZE;
        _bubble->pixel_size = BUBBLE_PIXEL_SIZE;
        _bubble->outline_size = BUBBLE_OUTLINE_SIZE;
        _bubble->modulate = {BUBBLE_COLOR, 1.0f};
        _bubble->billboard = true;
        _bubble->no_depth_test = true;
        _bubble->set_position({0.0f, BUBBLE_HEIGHT, 0.0f});
        _bubble->set_visible(false);
        // Room for any line, so saying one untranslated takes no new memory.
        _bubble->text.reserve(BUBBLE_TEXT_ROOM);
    }
    if (_setup != nullptr && _setup->audio != nullptr && !_purr_player) {
        AudioSystem& audio = *_setup->audio;
        const Handle<Node> cat(&_view);
        for (Handle<AudioPlayer>* slot : {&_purr_player, &_activity_player}) {
            AudioPlayer& player = audio.add_player(PlayerKind::Positional);
            player.follow(cat, PLAYER_OFFSET);
            player.set_reference_distance(PLAYER_DISTANCE);
            *slot = Handle<AudioPlayer>(&player);
        }
        _purr_player->set_bus(audio.bus(BUS_VOICES));
        _activity_player->set_bus(audio.bus(BUS_EFFECTS));
        // The purr's sound is set just this once; the activity player gets its sound in
        // update_sounds whenever the activity changes.
        if (_setup->sounds != nullptr) _purr_player->set_sound(_setup->sounds->get_stream("purr"));
        // Matches the starting value of _purr_db, so the first purr swells up from silence.
        _purr_player->set_volume_db(SILENT_DB);
    }
    // The function put into the view holds the bank's pointer and not this voice, so it is the
    // bank that has to outlive the view's use of it.
    if (Sounds* sounds = _setup != nullptr ? _setup->sounds : nullptr; sounds != nullptr && !_view.play_sound) {
        _view.play_sound = [sounds](std::string_view name, const glm::vec3& at, float volume_db) {
            sounds->play_at(name, at, volume_db);
        };
    }
    if (!_said.connected()) {
        _said = _view.said.connect([this](std::string_view text) { say(text); });
    }
    // Hearts the view counted before this point are passed over; update raises only later ones.
    _hearts_seen = _view._hearts;
    _warm_heart_pending = true;
}

float CatVoice::pitch() const { return _view.cat() != nullptr ? cat_pitch(*_view.cat()) : 1.0f; }

void CatVoice::say(std::string_view text) {
    if (text.empty() || _view._state == CatState::HIDING) return;
    const double size = _view.cat() != nullptr ? _view.cat()->appearance.size : 1.0;
    // The voice is chosen from the untranslated line, because the word tables know German and
    // English only. It plays before the bubble is looked at, so a cat without a bubble is still
    // heard.
    play_voice(line_voice(text, size, _rng.uniform()));
    if (_bubble == nullptr) return;
    if (_setup != nullptr && _setup->translate) {
        _bubble->text = _setup->translate(text, {});
    } else {
        _bubble->text.assign(text);
    }
    _bubble_time = BUBBLE_SECONDS;
    // Puts the bubble back at its starting height and full opacity before it is shown; the last
    // line left it raised and faded. The time has to be set first, or this call would hide it.
    update_bubble(0.0f);
    _bubble->set_visible(true);
}

void CatVoice::play_voice(std::string_view base) {
    if (base.empty()) return;
    // The mouth is set moving before the bank is looked for, so the early returns below still
    // leave a jaw movement of VOICE_SECONDS.
    _jaw_open = voice_jaw_open(base);
    _jaw_elapsed = 0.0f;
    _jaw_length = VOICE_SECONDS;
    Sounds* sounds = _setup != nullptr ? _setup->sounds : nullptr;
    if (sounds == nullptr) return;
    const std::string_view name = sounds->voice(base);
    if (name.empty()) return;
    if (const SoundRef sound = sounds->get_stream(name); sound && !sound->empty()) {
        // A higher pitch plays the recording faster: 0.5 s at pitch 1.25 lasts 0.4 s. The random
        // spread of the pitch is not counted in.
        _jaw_length = static_cast<float>(sound->length_seconds()) / pitch();
    }
    sounds->play_at(name, _view.global_position() + glm::vec3(0.0f, VOICE_RAISE, 0.0f), VOICE_DB, VOICE_PITCH_SPREAD,
                    pitch(), BUS_VOICES);
}

void CatVoice::spawn_heart(bool shown) {
    // A heart that has risen waits hidden for the next one, so stroking a cat for a while makes
    // no new nodes.
    Heart* heart = nullptr;
    for (Heart& h : _hearts) {
        // A heart whose sprite is gone is never picked, since the sprite is used below without
        // another check.
        if (!h.rising && h.sprite) {
            heart = &h;
            break;
        }
    }
    if (heart == nullptr) {
        auto& sprite = _view.add<Sprite3D>("Heart", HEART_TEXTURE);
        sprite.pixel_size = HEART_PIXEL_SIZE;
        sprite.tint = HEART_TINT;
        sprite.no_depth_test = true;
        // Taken after the vector has grown, because emplace_back may move the hearts; a pointer
        // from before would dangle.
        heart = &_hearts.emplace_back();
        heart->sprite = Handle<Sprite3D>(&sprite);
    }
    Sprite3D& sprite = *heart->sprite;
    heart->rising = true;
    heart->age = 0.0f;
    heart->opacity = shown ? 1.0f : HEART_WARM_OPACITY;
    const float x = static_cast<float>(_rng.uniform(-HEART_SPREAD, HEART_SPREAD));
    const float z = static_cast<float>(_rng.uniform(-HEART_SPREAD, HEART_SPREAD));
    // Relative to the cat, as the sprite is its child: hearts move along with a walking cat.
    heart->from = {x, HEART_HEIGHT, z};
    heart->rise = {static_cast<float>(_rng.uniform(-HEART_DRIFT, HEART_DRIFT)), HEART_RISE, 0.0f};
    sprite.opacity = heart->opacity;
    sprite.set_position(heart->from);
    sprite.set_visible(true);
}

std::size_t CatVoice::heart_count() const {
    // The vector also holds hidden hearts waiting for reuse, so its size would count too many. The
    // nearly invisible warming heart counts while it rises.
    return static_cast<std::size_t>(std::count_if(_hearts.begin(), _hearts.end(), [](const Heart& h) { return h.rising; }));
}

void CatVoice::update(float delta) {
    if (_warm_heart_pending) {
        _warm_heart_pending = false;
        spawn_heart(false);
    }
    // Catches up with the view's count, so two hearts asked for between frames both rise now.
    for (; _hearts_seen < _view._hearts; ++_hearts_seen) spawn_heart();
    if (_jaw_elapsed < _jaw_length) _jaw_elapsed += std::max(delta, 0.0f);
    update_bubble(delta);
    update_hearts(delta);
    update_sounds(delta);
}

void CatVoice::update_bubble(float delta) {
    // A bubble whose time is up but which still shows goes on, so that the branch below can hide
    // it.
    if (_bubble == nullptr || (_bubble_time <= 0.0f && !_bubble->visible())) return;
    _bubble_time -= delta;
    if (_bubble_time <= 0.0f) {
        _bubble_time = 0.0f;
        _bubble->set_visible(false);
        return;
    }
    // With 1.1 s left t is 0.5, so the bubble is at 0.68 and still opaque; with 0.25 s left its
    // opacity is 0.5.
    const float t = 1.0f - _bubble_time / BUBBLE_SECONDS;
    _bubble->set_position({0.0f, BUBBLE_HEIGHT + BUBBLE_RISE * t, 0.0f});
    const float opacity = std::clamp(_bubble_time / BUBBLE_FADE, 0.0f, 1.0f);
    _bubble->modulate.a = opacity;
    // The outline has a colour of its own and has to fade along, or the rim would stay behind as
    // the letters vanish.
    _bubble->outline_modulate.a = opacity;
}

void CatVoice::update_hearts(float delta) {
    for (Heart& heart : _hearts) {
        Sprite3D* sprite = heart.sprite.get();
        if (!heart.rising || sprite == nullptr) continue;
        heart.age += delta;
        const float t = std::min(heart.age / HEART_SECONDS, 1.0f);
        if (t >= 1.0f) {
            // From here on spawn_heart may use this heart and its sprite again.
            heart.rising = false;
            sprite->set_visible(false);
            continue;
        }
        sprite->set_position(heart.from + heart.rise * t);
        // The fade starts slowly: halfway up the heart has lost only a quarter of its opacity.
        sprite->opacity = heart.opacity * (1.0f - static_cast<float>(ease(Ease::QuadIn, t)));
    }
}

std::string_view CatVoice::_current_activity() {
    const CatState state = _view._state;
    // The bowl is looked into once per meal: a new state, or the same one entered again.
    const bool entered = state != _seen_state || _view._state_age < _seen_age;
    _seen_state = state;
    _seen_age = _view._state_age;
    ActivityFacts facts;
    facts.state = state;
    facts.scratching = _view._scratching;
    if (state == CatState::LITTER) facts.litter_phase = _view._litter_phase();
    if (state == CatState::EAT) {
        if (entered) {
            if (_view._eat_mode == "treat") {
                _eating = eating_sound(_view._treat_food);
            } else {
                const HomeData* home = _view._saves != nullptr ? _view._saves->home() : nullptr;
                // The food's name may be a temporary string, but eating_sound returns a literal,
                // so the view kept in _eating stays valid.
                _eating = eating_sound(home != nullptr ? home->bowl_food(_view._eat_bowl) : std::string());
            }
        }
        // Answered from the stored loop and not through activity_sound, so a bowl that changes
        // during the meal does not switch the sound.
        return _eating;
    }
    return activity_sound(facts);
}

void CatVoice::update_sounds(float delta) {
    const CatState state = _view._state;
    const bool purring = state == CatState::REACT || state == CatState::UNDER_BLANKET || _view._purr_hold > 0.0f;
    // Eased even without a player, so purr_volume_db reads the same on a silent cat.
    _purr_db = purr_volume_step(_purr_db, purring, delta);
    if (AudioPlayer* purr = _purr_player.get()) {
        purr->set_volume_db(_purr_db);
        if (purring && !purr->playing()) {
            // Half the voice's distance from 1: a cat with a pitch of 1.2 purrs at 1.1.
            purr->set_pitch(1.0f + (pitch() - 1.0f) * PURR_PITCH_SHARE);
            purr->play();
        } else if (!purring && purr->playing() && _purr_db < PURR_STOP_DB) {
            // The easing only creeps up on SILENT_DB, so the stop sits 10 dB above it; from full
            // volume that takes a little over half a second.
            purr->stop();
        }
    }
    _purring = purring;
    // Has to follow the line above, since _vibrate reads _purring.
    _vibrate(delta);

    const std::string_view activity = _current_activity();
    // Only a change goes further; otherwise the loop would start over every frame.
    if (activity == _activity) return;
    _activity = activity;
    AudioPlayer* player = _activity_player.get();
    if (player == nullptr) return;
    if (activity.empty()) {
        player->stop();
        return;
    }
    const ActivityPlayback play = activity_playback(activity, state);
    // Without a bank the player is given no sound, which also clears the previous activity's.
    player->set_sound(_setup != nullptr && _setup->sounds != nullptr ? _setup->sounds->get_stream(play.sound) : nullptr);
    player->set_looping(true);
    player->set_pitch(play.pitch);
    player->set_volume_db(play.volume_db);
    player->play();
}

void CatVoice::_vibrate(float delta) {
    if (_setup == nullptr || !_setup->mobile || !_setup->vibrate) return;
    const bool on = _setup->settings == nullptr || _setup->settings->vibration();
    // The wait stands still while any of these fails, so a resumed stroke first serves out the
    // rest of the beat.
    if (!on || !_purring || !_view._touch_active) return;
    _vibrate_wait -= delta;
    if (_vibrate_wait > 0.0f) return;
    // Kept in step over frames that do not divide the beat; after a long stall it starts afresh.
    _vibrate_wait += VIBRATE_EVERY;
    // After a stall of one second the wait is about -0.68 even with a beat added; left like that,
    // it would buzz on several frames in a row to catch up.
    if (_vibrate_wait <= 0.0f) _vibrate_wait = VIBRATE_EVERY;
    const float energy = std::clamp(_view._touch_energy, 0.0f, 1.0f);
    // Only the strength follows the stroke, from 0.25 at rest to 0.6 at full energy; the length
    // stays the same.
    _setup->vibrate(VIBRATE_SECONDS, VIBRATE_BASE + VIBRATE_ENERGY * energy);
}

}  // namespace fellnest
