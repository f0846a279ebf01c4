/*
 * Serves a headless run from a hand-filled event queue and passes clock, sleep and system
 * questions on to the shared system functions.
 */
#include "engine/platform/null_platform.h"

#include "engine/platform/system.h"

namespace fellnest {

void NullPlatform::poll_events(std::vector<Event>& out) {
    // Appends behind what `out` already holds; clearing the queue afterwards delivers each event
    // once.
    out.insert(out.end(), _queue.begin(), _queue.end());
    _queue.clear();
}

double NullPlatform::now() const { return monotonic_seconds(); }
void NullPlatform::sleep(double seconds) { sleep_seconds(seconds); }
// The flag can only add to the system's answer: a real phone stays mobile without it.
bool NullPlatform::is_mobile() const { return _mobile_sim || system_is_mobile(); }
std::string NullPlatform::pref_path() const { return system_pref_path(); }
std::vector<Locale> NullPlatform::preferred_locales() const { return system_preferred_locales(); }

}  // namespace fellnest
