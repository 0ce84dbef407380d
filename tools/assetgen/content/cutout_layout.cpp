#include "cutout_layout.h"

#include <cmath>
#include <vector>

#include "palette.h"
#include "random.h"

namespace assetgen::content::cutout {

namespace {

using B = Backdrop;

// A low ground line puts both rows of pieces on the ground: the back row stands far away, the
// front row near.
constexpr double kLow = 0.3;

const std::array<Picture, kPictures> kAll = {{
    {"Farm", B::Farm, kLow, {"cow", "horse", "pig", "ewe", "rooster", ""}},
    {"Fruit", B::Kitchen, kLow, {"red-apple", "banana", "grapes", "strawberry", "pear", ""}},
    {"Pets", B::Room, kLow, {"dog", "cat", "rabbit", "hamster", "parrot", ""}},
    {"Toys", B::Room, kLow, {"teddy-bear", "balloon", "soccer-ball", "yo-yo", "nesting-dolls", ""}},
    {"Sea",
     B::Underwater,
     -1,
     {"tropical-fish", "octopus", "dolphin", "crab", "spiral-shell", "blowfish"}},
    {"Space",
     B::Space,
     -1,
     {"ringed-planet", "rocket", "full-moon", "flying-saucer", "satellite", "glowing-star"}},
    {"Zoo", B::Savanna, kLow, {"lion", "elephant", "giraffe", "zebra", "monkey", "hippopotamus"}},
    {"Garden",
     B::Garden,
     kLow,
     {"sunflower", "tulip", "rose", "hibiscus", "butterfly", "honeybee"}},
    {"Town", B::Town, kLow, {"house", "bus", "school", "automobile", "police-car", "fire-engine"}},
    {"Snow", B::Snow, kLow, {"snowman", "penguin", "polar-bear", "sled", "gloves", "scarf"}},
    {"Forest", B::Forest, kLow, {"fox", "owl", "hedgehog", "mushroom", "chipmunk", "bear"}},
    {"Beach",
     B::Beach,
     0.4,
     {"sailboat", "palm-tree", "umbrella-on-ground", "crab", "soft-ice-cream", "bucket"}},
    {"Breakfast",
     B::Kitchen,
     kLow,
     {"pancakes", "croissant", "bread", "glass-of-milk", "cooking", "cheese-wedge"}},
    {"Music", B::Stage, kLow, {"guitar", "drum", "trumpet", "violin", "saxophone", "accordion"}},
    {"Party",
     B::Party,
     kLow,
     {"birthday-cake", "wrapped-gift", "crown", "party-popper", "lollipop", "candy"}},
    {"Pond", B::Pond, kLow, {"duck", "swan", "frog", "turtle", "fish", "lotus"}},
    {"Jungle", B::Jungle, kLow, {"monkey-face", "parrot", "tiger", "snake", "crocodile", "sloth"}},
    {"Vegetables",
     B::Meadow,
     kLow,
     {"carrot", "broccoli", "ear-of-corn", "tomato", "eggplant", "potato"}},
    {"Sky", B::Sky, -1, {"airplane", "helicopter", "parachute", "bird", "kite", "cloud"}},
    {"Road",
     B::Town,
     kLow,
     {"ambulance", "motor-scooter", "delivery-truck", "taxi", "bus", "racing-car"}},
    {"Bugs", B::Meadow, kLow, {"ant", "bug", "cricket", "beetle", "snail", "lady-beetle"}},
    {"Sports",
     B::Field,
     kLow,
     {"basketball", "tennis", "baseball", "volleyball", "american-football", "trophy"}},
    {"Sweets",
     B::Candy,
     kLow,
     {"cupcake", "cookie", "chocolate-bar", "lollipop", "shaved-ice", "ice-cream"}},
    {"Bath time",
     B::Bathroom,
     kLow,
     {"bathtub", "soap", "sponge", "toothbrush", "lotion-bottle", "duck"}},
    {"Weather",
     B::Sky,
     -1,
     {"sun", "cloud-with-rain", "snowman", "umbrella", "high-voltage", "cloud"}},
    {"Camping", B::Forest, kLow, {"tent", "canoe", "fire", "backpack", "flashlight", "compass"}},
    {"School",
     B::Classroom,
     kLow,
     {"books", "globe-showing-americas", "bell", "notebook", "pencil", "backpack"}},
    {"Dinosaurs", B::Desert, kLow, {"volcano", "sauropod", "palm-tree", "t-rex", "egg", "cactus"}},
    {"Clothes", B::Room, kLow, {"t-shirt", "coat", "dress", "socks", "billed-cap", "running-shoe"}},
}};

// Board_2 coordinates of the picture's box at scale 1, and the free places around it: two on
// the left of the picture, two on the right, and the strip below it.
constexpr double kBoardW = geom::kBoard2W;
// The side places sit far enough in that a level-3 patch at rest clears the board's wooden
// frame (26 px inside a 6 px margin).
constexpr Point kLeftHigh{90, 505}, kLeftLow{90, 320};
constexpr Point kRightHigh{kBoardW - 90, 505}, kRightLow{kBoardW - 90, 320};
constexpr Point kBelowLeft{kBoardW / 2 - 120, 118}, kBelowRight{kBoardW / 2 + 120, 118};
constexpr Point kBelowMiddle{kBoardW / 2, 118};

}  // namespace

const Picture& picture(int p) {
    return kAll[std::size_t(p - 1)];
}

int pieceCount(int p) {
    return p <= 4 ? 5 : 6;
}

Point pieceCentre(int p, int i) {
    // Back row and front row; within a row the pieces share the width equally. A small
    // per-picture wobble keeps the rows from looking ruled, and stays small enough that two
    // neighbouring level-3 patches never touch.
    const int n = pieceCount(p);
    const int backCount = n == 5 ? 2 : 3;
    const bool back = i < backCount;
    const int inRow = back ? i : i - backCount;
    const int rowCount = back ? backCount : n - backCount;
    Random rnd(std::uint64_t(p) * 31 + std::uint64_t(i));
    const double cellW = double(kPictureW) / rowCount;
    // Whole pixels: the points are written into the data file as integers and must be exactly
    // where the pieces were drawn.
    const double x = std::round(cellW * (inRow + 0.5) + rnd.range(-3, 3));
    const double y = std::round((back ? 0.27 : 0.75) * kPictureH + rnd.range(-12, 12));
    return {x, y};
}

Point holePoint(int p, int i) {
    const Point c = pieceCentre(p, i);
    return {c.x, kPictureH - c.y};
}

Point trayPoint(int p, int i) {
    std::vector<Point> places =
        pieceCount(p) == 5
            ? std::vector<Point>{kLeftHigh, kLeftLow, kRightHigh, kRightLow, kBelowMiddle}
            : std::vector<Point>{kLeftHigh, kLeftLow,   kRightHigh,
                                 kRightLow, kBelowLeft, kBelowRight};
    // Each picture deals its pieces to the places in its own order, so where a piece waits
    // tells nothing about where it belongs.
    Random rnd(std::uint64_t(p) * 977 + 5);
    rnd.shuffle(places);
    return places[std::size_t(i)];
}

}  // namespace assetgen::content::cutout
