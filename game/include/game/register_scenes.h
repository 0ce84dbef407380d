// Registers every scene of the game with the scene registry, so scenes can hand over to each
// other by class name. Hosts call it once before start-up.
#pragma once

namespace tp {
void registerGameScenes();
}
