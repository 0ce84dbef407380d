/*
 * Makes the jigsaw scene available by name through its factory.
 */
#include "games/jigsaw/register.h"

#include "app/scene_registry.h"
#include "games/jigsaw/play_l3.h"

namespace tp {
void registerJigsawScenes() {
    SceneRegistry::set("Play_L3", &Play_L3::createScene);
}
}  // namespace tp
