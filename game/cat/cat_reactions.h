// How a cat answers every care command applied to it, whoever sent it: the player's strokes,
// meals, play, the bedtime ritual, and the cat's own meals, litter visits and scratching. It
// says the reaction's line, unlocks the story event the reaction stands for, lays its ears back
// and bristles at what it did not like, purrs and shows a heart at what it did, and changes
// state: it plays, rolls over, walks off in a huff or turns to the player purring.
//
// A cat asleep, pinned, at bedtime or in the middle of a jump, a nudge or a stay under the
// blanket says its line but stays as it is.
#pragma once

#include <array>
#include <string_view>

#include "base/translatable.h"
#include "game/sim/command.h"

namespace fellnest {

class CatView;

struct ReactionText {
    Reaction reaction;
    std::string_view line;  // German; translated where the bubble shows it
};

// The line each reaction of a successful command says; any other reaction says nothing.
inline constexpr std::array<ReactionText, 20> REACTION_TEXTS = {{
    {Reaction::Purr, tr_noop("Schnurr~")},
    {Reaction::LeanIn, tr_noop("*schmiegt sich an*")},
    {Reaction::SleepyPurr, tr_noop("zzz… schnurr")},
    {Reaction::BellyTrust, tr_noop("*rollt sich wohlig*")},
    {Reaction::Swat, tr_noop("Fauch! *Pfotenhieb*")},
    {Reaction::Annoyed, tr_noop("Mrrh!")},
    {Reaction::Enough, tr_noop("*hat genug*")},
    {Reaction::Shy, tr_noop("*duckt sich weg*")},
    {Reaction::Eat, tr_noop("Mjam!")},
    {Reaction::Treat, tr_noop("Mjam mjam!")},
    {Reaction::Play, tr_noop("*springt*")},
    {Reaction::Coming, tr_noop("Miau!")},
    {Reaction::Snuggle, tr_noop("Schnurr… *kuschelt sich an*")},
    {Reaction::Morning, tr_noop("Miau! Frühstück?")},
    {Reaction::Love, tr_noop("Mjam! *schnurrt beim Fressen*")},
    {Reaction::LoveTreat, tr_noop("Mmmh!! *will mehr*")},
    {Reaction::Meh, tr_noop("*schnuppert … frisst nur ein bisschen*")},
    {Reaction::Scratch, tr_noop("*kratzt genüsslich*")},
    {Reaction::LitterDone, tr_noop("*verscharrt ordentlich*")},
    {Reaction::DirtyLitter, tr_noop("*rümpft die Nase* Iiih!")},
}};

// The reaction's line, "" for a reaction that says nothing.
constexpr std::string_view reaction_text(Reaction reaction) {
    for (const ReactionText& r : REACTION_TEXTS) {
        if (r.reaction == reaction) return r.line;
    }
    return {};
}

namespace CatReactions {

inline constexpr float EARS_BACK_SECONDS = 1.5f;   // swat, annoyed, shy, dirty litter
inline constexpr float IRRITATED_SECONDS = 3.0f;
inline constexpr float PURR_SECONDS = 4.0f;        // the purring reactions, each with a heart
inline constexpr float PLAY_SECONDS = 3.0f;
inline constexpr float ROLL_SECONDS = 5.0f;        // belly trust
inline constexpr float WALK_OFF_IDLE = 3.0f;       // standing where it walked off to
inline constexpr float REACT_SECONDS = 1.5f;       // a purr or lean-in after the stroke
inline constexpr float KEEP_AT_LEAST = 3.0f;       // a purr in the box or while rolling

// Irritating reactions: ears back and a bristling while.
bool irritates(Reaction reaction);
// Purring reactions: the cat purrs and shows a heart.
bool purrs(Reaction reaction);

// The handler the cat view connects to the command bus's command_applied: commands for other
// cats and failed ones change nothing.
void react(CatView& view, const Command& command, const CommandResult& result);

}  // namespace CatReactions

}  // namespace fellnest
