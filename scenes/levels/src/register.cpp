/*
 * Gives callers one entry point, which forwards to registerLevelScreen.
 */
#include "scenes/levels/register.h"

#include "scenes/levels/level_screen.h"

namespace tp {
void registerLevelScenes() {
    registerLevelScreen();
}
}  // namespace tp
