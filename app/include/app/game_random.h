// The game's one random source for its shuffles: the engine's generator, which the host seeds
// from the operating system at every launch (or from --seed, for repeatable runs), and which
// also serves arc4random(). A run with the same seed and input shuffles the same way.
//
//     std::vector<int> order{1, 2, 3, 4, 5};
//     tp::shuffle(order.begin(), order.end());
#pragma once

#include "engine/engine.h"

namespace tp {

/// The running game's random source.
inline Random& gameRandom() {
    return Engine::current().random();
}

/// Shuffles a range with the game's random source.
template <class It>
void shuffle(It first, It last) {
    gameRandom().shuffle(first, last);
}

}  // namespace tp
