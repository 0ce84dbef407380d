// The whole game as the hosts see it: every scene area registered with the scene registry.
#pragma once

namespace tp {
/// Registers every scene of the game. Hosts call it once, before start-up.
void registerGameScenes();
}  // namespace tp
