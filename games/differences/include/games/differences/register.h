// Registers the spot-the-difference scene, Play_L5, with the scene registry.
#pragma once

namespace tp {
void registerDifferencesScenes();
}
