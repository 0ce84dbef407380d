/*
 * Gives the registry one factory per front scene, building neither.
 */
#include "scenes/front/register.h"

#include "scenes/front/hello_world.h"
#include "scenes/front/splash_screen.h"

namespace tp {
void registerFrontScenes() {
    registerSplashScreen();
    registerMainMenu();
}
}  // namespace tp
