/*
 * Makes the object-matching scene available by name through its factory.
 */
#include "games/matching/register.h"

#include "app/scene_registry.h"
#include "games/matching/play_l1.h"

namespace tp {
void registerMatchingScenes() {
    SceneRegistry::set("Play_L1", &Play_L1::createScene);
}
}  // namespace tp
