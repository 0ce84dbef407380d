/*
 * Registers the scene factory under the name other scenes use to reach it.
 */
#include "games/alphabet/register.h"

#include "app/scene_registry.h"
#include "games/alphabet/play_l4.h"

namespace tp {
void registerAlphabetScenes() {
    SceneRegistry::set("Play_L4", &Play_L4::createScene);
}
}  // namespace tp
