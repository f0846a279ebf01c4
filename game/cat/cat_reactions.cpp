/*
 * Turns the result of one applied command into changes on the cat's view. A result first has to be
 * a success for this very cat; then it triggers its story event, says its line, sets the ear,
 * irritation and purr timers, and last of all may change the state. The state comes last so that a
 * sleeping or pinned cat still gets its line and timers. No reaction is in both the irritating and
 * the purring set, so one command never sets both kinds of timer.
 */
#include "game/cat/cat_reactions.h"

#include <algorithm>

#include "game/cat/cat_view.h"
#include "game/data/cat_data.h"
#include "game/services/story.h"

namespace fellnest::CatReactions {

// Enough is not in this set: the cat walks off but keeps its ears up. DirtyLitter is, yet
// change_state does nothing for it.
bool irritates(Reaction reaction) {
    switch (reaction) {
    case Reaction::Swat: case Reaction::Annoyed: case Reaction::Shy: case Reaction::DirtyLitter:
        return true;
    default:
        return false;
    }
}

bool purrs(Reaction reaction) {
    switch (reaction) {
    case Reaction::Purr: case Reaction::LeanIn: case Reaction::SleepyPurr: case Reaction::BellyTrust:
    case Reaction::Snuggle: case Reaction::Love: case Reaction::LoveTreat:
        return true;
    default:
        return false;
    }
}

namespace {

using State = CatState;

// Play states always chase something: a laser dot, the feather, a toy or another cat.
bool has_play_target(const CatView& view) { return is_play_state(view._state); }

// The state changes are held back while something else has the cat.
bool stays_as_it_is(const CatView& view) {
    const CatData* cat = view.cat();
    // The null test must stay in front, as is_sleeping is read from the record. A forced state of
    // 0 already counts as pinned, since 0 is IDLE.
    if (cat == nullptr || cat->is_sleeping || view._forced_state >= 0 || view._bedtime) return true;
    return view._state == State::JUMP || view._state == State::NUDGE || view._state == State::UNDER_BLANKET;
}

void change_state(CatView& view, Reaction reaction) {
    switch (reaction) {
    case Reaction::Play:
        // Play never cuts a walk short, nor a stay in the box.
        if (view.is_walking() || view._state == State::IN_BOX) return;
        view._enter(State::PLAY, PLAY_SECONDS);
        return;
    case Reaction::BellyTrust:
        view._enter(State::ROLL, ROLL_SECONDS);
        return;
    case Reaction::Swat: case Reaction::Annoyed: case Reaction::Enough: case Reaction::Shy:
        view._walk_to(view.motion.random_point(), State::IDLE, WALK_OFF_IDLE);
        return;
    case Reaction::Purr: case Reaction::LeanIn:
        // Still under the hand: the stroke itself shows the pleasure.
        if (view._state == State::PETTED || view.is_touched()) return;
        if (view._state == State::IN_BOX || view._state == State::ROLL) {
            // Only ever lengthens the stay: 1 s left becomes 3, while 5 s left stays 5.
            view._state_time = std::max(view._state_time, KEEP_AT_LEAST);
            return;
        }
        view._enter(State::REACT, REACT_SECONDS);
        return;
    default:
        return;
    }
}

}  // namespace

void react(CatView& view, const Command& command, const CommandResult& result) {
    const CatData* cat = view.cat();
    if (cat == nullptr || !result.ok || command.cat_id != cat->id) return;
    const Reaction reaction = result.reaction;
    if (const std::string_view event = story_event_for(result); !event.empty()) view._trigger(event);
    // Leaves after the story event but before the line, so a cat in mid-chase is neither
    // interrupted nor made to speak.
    if (reaction == Reaction::Play && has_play_target(view)) return;
    view.say(reaction_text(reaction));
    if (irritates(reaction)) {
        view._ears_back_time = EARS_BACK_SECONDS;
        view._irritated_time = IRRITATED_SECONDS;
    }
    if (purrs(reaction)) {
        // Purring is topped up, not added: with 2.5 s left it goes back to 4, not to 6.5. Hearts
        // do add up, one for each reaction.
        view._purr_hold = std::max(view._purr_hold, PURR_SECONDS);
        ++view._hearts;
    }
    if (stays_as_it_is(view)) return;
    change_state(view, reaction);
}

}  // namespace fellnest::CatReactions
