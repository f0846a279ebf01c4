// Calendar names for moments in the player's own time zone.
#pragma once

#include <string>

namespace fellnest {

// "YYYY-MM-DD" of the local date at Unix time `t` (seconds; the fraction is dropped).
std::string local_date(double t);

// "YYYY-MM-DDTHH-MM-SS": the local date and time with the colons of the ISO form replaced by
// '-', so the stamp can be part of a file name on every system.
std::string local_stamp(double t);

}  // namespace fellnest
