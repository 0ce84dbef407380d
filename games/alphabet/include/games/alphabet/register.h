// Registers the alphabet scene, Play_L4, with the scene registry.
#pragma once

namespace tp {
void registerAlphabetScenes();
}
