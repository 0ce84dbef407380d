// The jigsaw's fixed numbers: what each piece-count choice stands for, and for every piece of
// every choice its home position on the playing board and its picture offset.
//
// The home position is the board point (board coordinates, origin at the board picture's
// bottom-left corner) where the piece's origin, the centre of its mask, lies once placed. The
// picture offset is where the centre of the full picture lies inside the piece. The masks and
// outlines of the asset pack are drawn to fit these numbers, never the other way round.
//
//     const jigsaw::Choice& c = jigsaw::choice(3);        // 9 pieces, 3 x 3
//     tp::Vec2 home = jigsaw::layout(3)[4].home;           // piece 5: (316.423, 315.088)
#pragma once

#include <vector>

#include "engine/types.h"

namespace jigsaw {

/// Piece-count choice c, 1 to 6.
struct Choice {
    int pieces = 0;
    int columns = 0;
    int rows = 0;
    /// Uniform scale of a piece inside its tray box.
    float trayScale = 0;
};

inline constexpr int kFirstChoice = 1;
inline constexpr int kLastChoice = 6;

/// The numbers of choice c; all zero for a choice outside 1 to 6.
const Choice& choice(int c);

struct PieceLayout {
    tp::Vec2 home;
    tp::Vec2 offset;
};

/// The layout of choice c, piece k at index k - 1 (row by row from the top left); empty for a
/// choice outside 1 to 6.
const std::vector<PieceLayout>& layout(int c);

}  // namespace jigsaw
