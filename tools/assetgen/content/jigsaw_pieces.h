// Pictures of the jigsaw pieces: the mask "Pzl_Cut_%d_%d.png" the game uses as a stencil, and
// the outline "Pzl_Cut_U%d_%d.png" drawn on the same canvas, as a guide on the board and as the
// rim over each piece.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "../canvas.h"
#include "jigsaw_layout.h"

namespace assetgen::jigsaw {

// Adds the piece's outline to the path of `cr`, in pixels of a surface whose top left corner is
// `origin` in picture coordinates. Curves are flattened in one fixed direction per seam, so two
// neighbours trace exactly the same points.
void tracePiece(cairo_t* cr, const Piece& piece, Point origin);

// Which piece owns each pixel of the picture (row by row, kPictureW x kPictureH piece numbers)
// for a choice. Every pixel belongs to exactly one piece: the few pixels whose centre lies right
// on a seam, which the rasteriser may give to both neighbours or to neither, are settled here.
// Computed once per choice (thread-safe).
const std::vector<std::uint8_t>& pieceMap(int choice);

// The mask: opaque white where the piece owns the pixel under a canvas pixel's centre,
// transparent elsewhere, with hard edges, so that the masks of one choice share out the
// picture's pixels exactly (the scene's stencil passes any alpha above 0, and a soft edge would
// only grow the piece).
Canvas renderMask(const Layout& layout, const Piece& piece);

// The outline: a soft light line along the piece's border, centred on it.
Canvas renderOutline(const Piece& piece);

}  // namespace assetgen::jigsaw
