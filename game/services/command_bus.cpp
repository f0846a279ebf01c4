#include "game/services/command_bus.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "game/data/food_catalog.h"
#include "game/sim/cat_commands.h"
#include "game/sim/cat_sim.h"

namespace fellnest {

namespace {

// The food bowl of that name, or nullptr (the water bowl holds no food).
FoodBowl* food_bowl(Bowls& bowls, std::string_view name) {
    if (name == "wet") return &bowls.wet;
    if (name == "dry") return &bowls.dry;
    return nullptr;
}

}  // namespace

CommandBus::CommandBus(SaveManager& saves, const GameClock& clock) : _saves(saves), _clock(clock) {}

CommandResult CommandBus::send(std::string_view type, std::string_view cat_id, Value payload) {
    Command command;
    command.type = type;
    command.cat_id = cat_id;
    if (const HomeData* home = _saves.home()) command.actor_id = home->owner_id;
    if (const double now = _clock.now(); std::isfinite(now)) command.ts = now;
    // Listeners read the payload as a dictionary; anything else carries no arguments.
    if (payload.is_object()) command.payload = std::move(payload);
    return execute(command);
}

CommandResult CommandBus::send_home(std::string_view type, Value payload) {
    return send(type, std::string_view(), std::move(payload));
}

CommandResult CommandBus::execute(const Command& command) {
    HomeData* home = _saves.home();
    if (home == nullptr) return failure(Reaction::Unknown);
    if (std::optional<CommandResult> done = _home_command(*home, command)) return *done;

    // An empty id names no cat, even if a damaged save left a cat without one.
    if (command.cat_id.empty()) return failure(Reaction::Unknown);
    // Our own reference: a listener further down may take the cat out of the home.
    const std::shared_ptr<CatData> cat = home->get_cat(command.cat_id);
    if (!cat) return failure(Reaction::Unknown);

    CatSim::simulate(*cat, command.ts_or(_clock.now()));
    const CommandResult result = _cat_command(*home, *cat, command);
    command_applied.emit(command, result);
    return result;
}

std::optional<CommandResult> CommandBus::_home_command(HomeData& home, const Command& command) {
    const std::string_view type = command.type;
    if (type == "fill_bowl") {
        const FoodItem& item = FoodCatalog::get_item(command.text("food"));
        if (item.id.empty() || item.kind == "treat") return failure(Reaction::Unknown);
        // A bowl holds one meal: a new fill replaces whatever was left in it.
        FoodBowl& bowl = HomeData::bowl_for_food(item.id) == "wet" ? home.bowls.wet : home.bowls.dry;
        bowl.food = item.id;
        bowl.amount = 1.0;
        home_changed.emit(BOWLS);
        return success(Reaction::BowlFilled);
    }
    if (type == "fill_water") {
        home.bowls.water.amount = 1.0;
        home_changed.emit(BOWLS);
        return success(Reaction::WaterFilled);
    }
    if (type == "clean_litter") {
        home.litter_dirt = 0;
        home_changed.emit(LITTER);
        return success(Reaction::LitterClean);
    }
    return std::nullopt;
}

CommandResult CommandBus::_cat_command(HomeData& home, CatData& cat, const Command& command) {
    const std::string_view type = command.type;
    if (type == "eat_bowl") {
        FoodBowl* bowl = food_bowl(home.bowls, command.text("bowl"));
        if (bowl == nullptr || !(bowl->amount > 0.0) || bowl->food.empty()) return failure(Reaction::BowlEmpty);
        // A cat that is not hungry leaves the bowl as it is.
        const CommandResult result = CatCommands::feed(cat, command.actor_id, bowl->food);
        if (result.ok) {
            bowl->food.clear();
            bowl->amount = 0.0;
            home_changed.emit(BOWLS);
        }
        return result;
    }
    if (type == "drink") {
        if (command.text("source") == "tap") return CatCommands::drink(cat);
        WaterBowl& water = home.bowls.water;
        if (!(water.amount > 0.0)) return failure(Reaction::WaterEmpty);
        // A refused drink takes no water.
        const CommandResult result = CatCommands::drink(cat);
        if (result.ok) {
            water.amount = std::max(0.0, water.amount - WATER_PER_DRINK);
            home_changed.emit(BOWLS);
        }
        return result;
    }
    if (type == "use_litter") {
        // The box is judged as the cat finds it, before its own visit.
        const bool dirty = home.litter_dirt >= HomeData::DIRTY_LITTER;
        const CommandResult result = CatCommands::use_litter(cat, dirty);
        // Clamped from below too, and before adding, so that no stored count can overflow.
        home.litter_dirt = std::clamp(home.litter_dirt, 0, HomeData::MAX_LITTER_DIRT - 1) + 1;
        home_changed.emit(LITTER);
        return result;
    }
    return CatCommands::apply(cat, command);
}

}  // namespace fellnest
