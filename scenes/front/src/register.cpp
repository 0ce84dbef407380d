#include "scenes/front/register.h"

#include "scenes/front/splash_screen.h"

namespace tp {
void registerFrontScenes() { registerSplashScreen(); }
}  // namespace tp
