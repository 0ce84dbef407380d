// Registers the object-matching scene, Play_L1, with the scene registry.
#pragma once

namespace tp {
void registerMatchingScenes();
}
