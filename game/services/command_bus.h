// Every care action passes through here, whoever started it: the player, an activity or a cat's
// own behaviour. The bus stamps the action as a command, brings the cat's needs up to the
// command's time, applies the care rule (or its own rule for bowls, water and litter) and tells
// every listener what happened.
//
// Delivery is synchronous: listeners run before send() returns, so they see the records already
// changed, and the sender gets the result after all of them. A listener may send commands of its
// own; those run to completion inside the emission that called it.
#pragma once

#include <optional>
#include <string_view>

#include "base/value.h"
#include "engine/scene/signal.h"
#include "game/services/game_clock.h"
#include "game/services/save_manager.h"
#include "game/sim/command.h"

namespace fellnest {

class CommandBus {
public:
    // The water one drink from the bowl takes: a full bowl serves four drinks.
    static constexpr double WATER_PER_DRINK = 0.25;

    // What home_changed names.
    static constexpr std::string_view BOWLS = "bowls";
    static constexpr std::string_view LITTER = "litter";

    // The home is looked up through the save store on every command, since the shelter flow
    // replaces it in place. Both must outlive the bus.
    CommandBus(SaveManager& saves, const GameClock& clock);
    CommandBus(const CommandBus&) = delete;
    CommandBus& operator=(const CommandBus&) = delete;

    // Makes a command stamped with the player's id and the clock's now, and executes it.
    CommandResult send(std::string_view type, std::string_view cat_id, Value payload = Value::object());
    // The same for the home commands, with no cat.
    CommandResult send_home(std::string_view type, Value payload = Value::object());
    // Runs a prepared command. Home commands ("fill_bowl", "fill_water", "clean_litter") change
    // the home and announce home_changed only. Every other command needs a cat of the home:
    // without one it fails "unknown" and nothing is announced; with one it is announced through
    // command_applied, whether it succeeded or not. With no home yet every command fails
    // "unknown".
    CommandResult execute(const Command& command);

    // After every command for a cat of the home: the command as sent, and its result.
    Signal<const Command&, const CommandResult&> command_applied;
    // BOWLS after any change of a bowl, LITTER after any change of the litter dirt.
    Signal<std::string_view> home_changed;

private:
    // Nothing when the command is not a home command.
    std::optional<CommandResult> _home_command(HomeData& home, const Command& command);
    CommandResult _cat_command(HomeData& home, CatData& cat, const Command& command);

    SaveManager& _saves;
    const GameClock& _clock;
};

}  // namespace fellnest
