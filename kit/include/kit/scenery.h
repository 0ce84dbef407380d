// The scenery of the meadow games (levels 1 to 6): the background with its tree, and a board
// standing on the scene. The scene keeps the nodes under its own names.
//
//     const kit::Meadow meadow = kit::buildMeadow(*this, m_window);
//     m_board = kit::addBoard(*this, "Board_2.png", {610, 30}, 0);
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

namespace kit {

struct Meadow {
    tp::Sprite* background = nullptr;  ///< "Play_BG_1.png": the clouds' layer
    tp::Sprite* tree = nullptr;        ///< "BG_Tree.png", a child of the background
};

/// "Play_BG_1.png" centred in `window` on `scene` at z 0 (not x-scaled: it fills the screen),
/// with "BG_Tree.png" centred on it at z 1, so that clouds added at z 0 pass behind the tree.
Meadow buildMeadow(tp::Node& scene, tp::Size window);

/// A board on `scene`: `picture` anchored at its bottom centre (0.5, 0) at `position`, z `z`,
/// x-scaled (SCALE_X, 1) as every scene-level board is.
tp::Sprite* addBoard(tp::Node& scene, const std::string& picture, tp::Vec2 position, int z);

}  // namespace kit
