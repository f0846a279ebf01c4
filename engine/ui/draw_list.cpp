/*
 * Clearing empties the commands and raises the version by one.
 */
#include "engine/ui/draw_list.h"

namespace fellnest {

DrawList::DrawList() : _identity(std::make_shared<const int>(0)) {}

void DrawList::clear() {
    _cmds.clear();
    ++_version;
}

}  // namespace fellnest
