#include "engine/ui/draw_list.h"

namespace fellnest {

void DrawList::clear() {
    _cmds.clear();
    ++_version;
}

}  // namespace fellnest
