// The cut-out pictures of levels 2 and 3: what each of the 29 scenes shows, where its pieces sit
// in it and where they wait on the board. The picture files, the pieces and the points written
// into "Data.plist" all come from here, so a hole point is always the centre of its piece.
#pragma once

#include <array>

#include "scenery.h"

namespace assetgen::content::cutout {

inline constexpr int kPictures = 29;
// Every picture "L2_Full_%d.png" / "L2_Full_U%d.png" has this size.
inline constexpr int kPictureW = 440;
inline constexpr int kPictureH = 370;
// Level 2 pieces ("L2_Cut_%d_%d.png") are the object alone on a square canvas of this size;
// level 3 pieces ("L2_Cut_%d_C%d.png") are a round patch of the finished scene this wide.
inline constexpr int kPieceSize = 120;
inline constexpr int kPatchSize = 132;
// Where the tray pieces rest on "Board_2.png" they are shown at this scale, and grow to 1 while
// held; the picture holder stands at (board width / 2, kHolderY) at scale 0.9 to 1.
inline constexpr double kTrayScale = 0.8;
inline constexpr double kHolderY = 420;

struct Picture {
    const char* name;  // shown when the picture is finished, and spoken
    Backdrop backdrop;
    double ground;  // where the backdrop's ground begins, as a fraction of the height
    // Pieces in order: the back row first, then the front row. Pictures 1-4 use five (two at the
    // back, three in front), the others six (three and three).
    std::array<const char*, 6> objects;
};

// Picture p, 1 to kPictures.
const Picture& picture(int p);

// 5 for pictures 1-4, 6 for the others.
int pieceCount(int p);

struct Point {
    double x = 0, y = 0;
};

// Centre of piece i (0-based) in the picture's pixels, origin top left, y down: where the
// object is drawn and its shadow lies.
Point pieceCentre(int p, int i);

// The same point as the game reads it ("PicUP_Cut"): origin at the picture's bottom left, y up.
Point holePoint(int p, int i);

// Where piece i waits on the board ("Unset_Cut"), in "Board_2.png" coordinates (origin bottom
// left, y up): around the picture, never under it, no two pieces touching.
Point trayPoint(int p, int i);

}  // namespace assetgen::content::cutout
