// Registers the front scenes (splash screen, main menu) with the scene registry.
#pragma once

namespace tp {
void registerFrontScenes();
}
