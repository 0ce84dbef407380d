// The jigsaw's fixed layout and the piece shapes that agree with it.
//
// The game places each piece by two numbers per piece and piece count: the home position on the
// board, where the centre of the piece's mask picture lies, and the picture offset, where the
// centre of the full picture lies inside the piece. Both are fixed in the scene, so the masks
// are made to fit them, never the other way round. The canvas of piece k is centred at
// (-offset) from the picture's centre; a tight canvas of a piece is the piece's cell grown by
// the depth of each tab it has, so the canvas centres tell which sides carry a tab and how deep.
// `solveLayout` finds seams, tab directions and depths that reproduce every canvas centre (to a
// pixel) and builds the piece outlines from shared seam curves, so the pieces of a choice tile
// the picture exactly once.
//
//     const auto& layout = assetgen::jigsaw::solveLayout(3);  // 9 pieces
//     const auto& centre = layout.pieces[4];                  // piece 5, canvas at (0, 0)
#pragma once

#include <array>
#include <vector>

namespace assetgen::jigsaw {

// Size of every full picture "L4_Full_%d.png", "L5_Full_%d.png", "L6_Full_%d.png". The tables
// imply it: the outer edges of the border pieces of all six choices lie on this rectangle.
inline constexpr int kPictureW = 568;
inline constexpr int kPictureH = 564;

// One row of a layout table, in board units with y up, exactly as the scene uses it.
struct TableRow {
    double homeX, homeY;
    double offsetX, offsetY;
};

struct ChoiceTable {
    int cols = 0, rows = 0;
    std::vector<TableRow> pieces;  // piece k at index k - 1, row by row from the top left
};

inline constexpr int kChoices = 6;

// The table of choice c (1 to 6).
const ChoiceTable& choiceTable(int choice);

// Picture coordinates: origin at the picture's centre, x to the right, y down (pixels).
struct Point {
    double x = 0, y = 0;
};

// A cubic Bezier segment; a straight line has its controls on the line.
struct Cubic {
    Point p0, c1, c2, p3;
};

enum class Side { Flat, Tab, Blank };

struct Piece {
    int number = 0;  // k, from 1
    // The closed outline, clockwise on screen, in picture coordinates. Neighbouring pieces share
    // each seam's segments exactly (one traverses them backwards).
    std::vector<Cubic> outline;
    std::array<Side, 4> sides{};  // top, right, bottom, left
    // Extent of the shape in picture coordinates.
    double left = 0, top = 0, right = 0, bottom = 0;
    // Centre of the canvas in picture coordinates: (-offset x, offset y) from the table.
    Point centre;
    // Canvas size in pixels; the canvas holds the shape and the outline's line around it.
    int canvasW = 0, canvasH = 0;
    // Top left corner of the canvas in picture coordinates.
    Point origin() const { return {centre.x - canvasW / 2.0, centre.y - canvasH / 2.0}; }
};

struct Layout {
    int choice = 0, cols = 0, rows = 0;
    std::vector<Piece> pieces;
    // Largest distance, on either axis, between a piece's own centre (middle of its extent) and
    // its canvas centre: how far from tight the canvases had to be.
    double worstMismatch = 0;
};

// Room left around a shape on its canvas for the outline's line.
inline constexpr double kCanvasMargin = 4;

// The solved layout of choice c (1 to 6); computed once, then shared (thread-safe).
const Layout& solveLayout(int choice);

}  // namespace assetgen::jigsaw
