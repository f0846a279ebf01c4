#include "app/options.h"

namespace fellnest {

// Kept in one .cpp so every caller sees the same answer, whatever it was compiled with.
bool debug_options_built_in() {
#if defined(FELLNEST_DEBUG_OPTIONS) && FELLNEST_DEBUG_OPTIONS
    return true;
#else
    return false;
#endif
}

}  // namespace fellnest
