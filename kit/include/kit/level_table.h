// The level table: for each of the eight levels of the level board, the game scene it starts,
// the game-wide value holding its current picture, the picture count, the stored key of that
// value, the thumbnail pattern of its picture picker, its piece-count choice and its first-visit
// flag. The level board and every game read their level's row instead of asking LEVEL_STORE
// level by level; a field a level does not have is null (or 0).
//
//     const kit::Level* row = kit::levelRow(LEVEL_STORE);
//     if (row && row->picture) kit::advancePicture(*row);   // next picture, stored if keyed
//     std::string full = kit::numbered("L%d_Full_%d.png", row->number, *row->picture);
#pragma once

#include <string>
#include <vector>

namespace kit {

struct Level {
    int number = 0;                   ///< 1 to 8, as on the board
    const char* scene = nullptr;      ///< class name of the game scene in the scene registry
    int* picture = nullptr;           ///< the current picture number (1-based), if it has one
    int max = 0;                      ///< the picture count: a picture number runs 1 to max
    const char* storedKey = nullptr;  ///< the stored key of the picture number, if stored
    const char* thumbnail =
        nullptr;                 ///< printf pattern of the picker's thumbnails; null: no picker
    int* pieceCount = nullptr;   ///< the jigsaw piece-count choice (1 to 6), jigsaw levels only
    bool* firstVisit = nullptr;  ///< shows the option board on the first picker of a run
};

/// The row of level `n`, or nullptr for a number outside 1 to 8.
const Level* levelRow(int n);
/// The levels that open a picture picker, in their order on the picker (4, 5, 6, 8).
const std::vector<const Level*>& pickerLevels();
/// The index of level `n` among pickerLevels(), or -1 when it opens no picker.
int pickerIndexOf(int n);

/// The picture after `picture` among 1 to `max`: one more, or 1 from `max` (or above) on.
int wrapPicture(int picture, int max);
/// Moves the level's picture number on (wrapPicture) and, for a stored one, writes it to the
/// settings at once. Nothing for a level without a picture number.
void advancePicture(const Level& level);

/// A file name from a printf pattern with one or two numbers ("L4_Small_%d.png").
std::string numbered(const char* pattern, int a, int b = 0);

}  // namespace kit
