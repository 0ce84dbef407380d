// Registers the jigsaw scene, Play_L3, with the scene registry.
#pragma once

namespace tp {
void registerJigsawScenes();
}
