#include "game/game_scenes.h"

#include "scenes/front/splash_screen.h"

namespace tp {
void registerGameScenes() {
    registerSplashScreen();
    // Each scene area adds its registration here as it lands (the main menu next).
}
}  // namespace tp
