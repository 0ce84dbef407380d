// Where each level leads: the one place that names the game scene of every level. A game area
// plugs in by registering its scene under the name given here.
#pragma once

namespace levels {

/// Level n (1 to 8) at index n - 1: the game it replaces the board with, or none when the level
/// opens a picture picker first.
struct LevelRoute {
    const char* scene;
    bool picker;
};
inline constexpr LevelRoute kLevelRoutes[8] = {
    {"Play_L1", false}, {"Play_L2", false}, {"Play_L2", false}, {nullptr, true},
    {nullptr, true},    {nullptr, true},    {"Play_L4", false}, {nullptr, true},
};

/// One picture picker: its level, thumbnails, the global a tap writes, the game it pushes and,
/// for the jigsaw levels, the first-time flag and the piece-count choice.
struct Picker {
    int level;
    int count;
    const char* thumbnail;  // printf pattern of the thumbnail picture
    int* picture;
    const char* scene;
    bool* firstTime;  // nullptr: the level has no option board
    int* storeCut;
};

/// The four pickers in their order (kinds 1 to 4 of Img_Position).
const Picker& picker(int index);
/// The picker index (0 to 3) of a level, or -1 when the level has none.
int pickerIndexOf(int level);

}  // namespace levels
