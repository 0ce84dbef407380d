// The spot-the-difference pictures of level 8: 25 scenes, each drawn twice side by side, the
// right half differing from the left in exactly five places. Each scene is composed from its
// theme and its number alone, so the pictures and the points written into "Data.plist" come
// from the same parameters and always agree.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "scenery.h"

namespace assetgen::content::differences {

inline constexpr int kPictures = 25;
// One half of "L8_Img_%d.png"; the file is two halves side by side.
inline constexpr int kHalfW = 512;
inline constexpr int kHalfH = 656;
// Canvas side of the small things that can differ. Whatever changes stays inside a box of about
// "Hide_Box.png"'s size around its point, so a tap on the change always finds it.
inline constexpr int kItemSize = 60;
// The thing that grows: small in the left half, twice as big in the right. A thing only nudged a
// little further over proved too hard to see for the youngest players; a size that doubles is
// seen at a glance and still fits the tolerance box.
inline constexpr int kSmallSize = 34;
inline constexpr int kGrownSize = 68;

// A picture from the art package, centred at (x, y) in a half (origin top left, y down), fitted
// into a square of `size`.
struct Thing {
    std::string name;
    double x = 0, y = 0;
    int size = 0;
    bool recoloured = false;  // drawn with its colours turned round the colour wheel
};

enum class Change { Missing, Recoloured, Swapped, Grown, Added };

// One difference: what the left half shows there and what the right half shows instead. A thing
// with an empty name is not drawn (the left side of an added thing, the right of a missing one).
struct Difference {
    Change change;
    Thing left, right;
};

struct Scene {
    Backdrop backdrop;
    double ground;
    std::vector<Thing> statics;  // large things, the same in both halves
    std::vector<Thing> items;    // small things, the same in both halves
    std::array<Difference, 5> differences;
};

// Scene n, 1 to kPictures.
Scene scene(int n);

struct Point {
    int x = 0, y = 0;
};

// The centre of a difference as the game reads it ("Find_V2"): in a half's own coordinates,
// origin at its bottom left, y up.
Point differencePoint(const Difference& d);

}  // namespace assetgen::content::differences
