/*
 * Adds a meadow background with its tree, or a board, to a given scene node.
 */
#include "kit/scenery.h"

#include "kit/kit.h"

namespace kit {

Meadow buildMeadow(tp::Node& scene, tp::Size window) {
    Meadow m;
    const tp::Vec2 centre{window.width / 2, window.height / 2};
    m.background = scene.addChild(tp::Sprite::create("Play_BG_1.png"), 0);
    m.background->setPosition(centre);
    m.tree = m.background->addChild(tp::Sprite::create("BG_Tree.png"), 1);
    m.tree->setPosition(centre);
    return m;
}

tp::Sprite* addBoard(tp::Node& scene, const std::string& picture, tp::Vec2 position, int z) {
    tp::Sprite* board = scene.addChild(tp::Sprite::create(picture), z);
    // Anchored at the bottom middle, so position marks the board's foot and the horizontal scale
    // spreads evenly to both sides.
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(position);
    xScaled(board);
    return board;
}

}  // namespace kit
