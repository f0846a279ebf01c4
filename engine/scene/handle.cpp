/*
 * Deletes a life block; callers do so when its count reaches zero.
 */
#include "engine/scene/handle.h"

namespace fellnest::detail {

void free_life_block(LifeBlock* block) { delete block; }

}  // namespace fellnest::detail
