/*
 * Hands over the factory function itself; no scene is built here.
 */
#include "games/cutout/register.h"

#include "app/scene_registry.h"
#include "games/cutout/play_l2.h"

namespace tp {
void registerCutoutScenes() {
    SceneRegistry::set("Play_L2", &Play_L2::createScene);
}
}  // namespace tp
