/*
 * Enters the difference game's scene factory in the registry as "Play_L5".
 */
#include "games/differences/register.h"

#include "app/scene_registry.h"
#include "games/differences/play_l5.h"

namespace tp {
void registerDifferencesScenes() {
    SceneRegistry::set("Play_L5", &Play_L5::createScene);
}
}  // namespace tp
