// Registers the level-select scenes (the level board with its pickers) with the scene registry.
#pragma once

namespace tp {
void registerLevelScenes();
}
