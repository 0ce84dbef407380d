// Registers the cut-out picture scene, Play_L2, with the scene registry.
#pragma once

namespace tp {
void registerCutoutScenes();
}
