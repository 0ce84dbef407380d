// What sets level 2 and level 3 of the cut-out game apart: the picture global, its count, its
// stored key and the piece pictures. Everything else is the same for both.
#pragma once

namespace cutout {

struct Level {
    int number;
    int* picture;              // L2_IMG or L3_IMG
    int max;                   // L2_MAX or L3_MAX
    const char* key;           // "L2_IMG_KEY" or "L3_IMG_KEY"
    const char* piecePattern;  // printf pattern with (picture, piece number from 1)
};

/// Level 3 for LEVEL_STORE 3, level 2 otherwise.
const Level& level(int levelStore);

/// 5 pieces for pictures 1 to 4, 6 from picture 5 on.
inline int pieceCount(int picture) {
    return picture <= 4 ? 5 : 6;
}

}  // namespace cutout
