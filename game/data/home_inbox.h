// The home's inbox: events one part of the game leaves for the next start to read. So far the only
// kind is the night a cat spent snuggled with the player, which the morning greeting tells of.
#pragma once

#include <string_view>

namespace fellnest {

struct HomeData;

inline constexpr std::string_view NIGHT_TOGETHER = "night_together";

// Removes the first "night_together" event from the inbox and says whether there was one.
// Entries that are not dictionaries or of another kind stay where they are.
bool take_night_event(HomeData& home);

}  // namespace fellnest
