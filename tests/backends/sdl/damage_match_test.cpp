// Which quads of two frames count as unchanged, and how the changed ones become boxes.
#include <gtest/gtest.h>

#include "damage.h"

namespace tp::gles2 {
namespace {

// An item standing for a quad of picture `tex` over the box (x, y, x + 10, y + 10).
DamageItem item(uint32_t tex, int x, int y) {
    DamageItem it;
    it.key.texture = tex;
    it.key.vertices[0][0] = float(x);
    it.key.vertices[0][1] = float(y);
    it.hash = hashKey(it.key);
    it.bounds = {x, y, x + 10, y + 10};
    return it;
}

std::vector<bool> changedNow(const std::vector<DamageItem>& before,
                             const std::vector<DamageItem>& now) {
    std::vector<bool> keptBefore, keptNow;
    matchItems(before, now, keptBefore, keptNow);
    for (size_t i = 0; i < keptNow.size(); ++i) keptNow[i] = !keptNow[i];
    return keptNow;
}

TEST(DamageMatch, WhatMovedOrChangedItsPlaceInTheOrderIsChanged) {
    const DamageItem a = item(1, 0, 0), b = item(2, 20, 0), c = item(3, 40, 0), d = item(4, 60, 0),
                     moved = item(2, 25, 0);
    struct Case {
        const char* what;
        std::vector<DamageItem> before, now;
        std::vector<bool> changed;  // per item of `now`
    };
    const Case cases[] = {
        {"the same frame", {a, b, c, d}, {a, b, c, d}, {false, false, false, false}},
        {"one moved", {a, b, c, d}, {a, moved, c, d}, {false, true, false, false}},
        {"lifted to the top", {a, b, c, d}, {a, c, d, b}, {false, false, false, true}},
        {"one added", {a, b, d}, {a, b, c, d}, {false, false, true, false}},
        {"one gone", {a, b, c, d}, {a, c, d}, {false, false, false}},
        // Repeats are matched beside unique neighbours, in order, and one too many is new.
        {"repeats", {a, b, b, c}, {a, b, b, b, c}, {false, false, false, true, false}},
        {"nothing before", {}, {a, b}, {true, true}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(changedNow(k.before, k.now), k.changed);
    }
    // Two swapped: one of them kept its order against the rest, the other did not.
    const auto swapped = changedNow({a, b, c, d}, {a, c, b, d});
    EXPECT_FALSE(swapped[0] || swapped[3]);
    EXPECT_TRUE(swapped[1] != swapped[2]);
    // Items are told apart by every byte of the key: a changed colour is a change.
    DamageItem faded = a;
    faded.key.colors[2][3] = 128;
    faded.hash = hashKey(faded.key);
    EXPECT_EQ(changedNow({a}, {faded}), std::vector<bool>{true});
}

TEST(DamageMatch, DamageIsTheChangedBoxesOfBothFramesJoinedWhenNear) {
    const DamageItem a = item(1, 0, 0), b = item(2, 100, 100), far = item(3, 500, 500);
    // b moved by 5: its old box and its new box, which touch, make one box.
    const Damage near = findDamage({a, b}, {a, item(2, 105, 100)}, 1024, 768);
    ASSERT_EQ(near.boxes.size(), 1u);
    EXPECT_EQ(near.boxes[0].x0, 100);
    EXPECT_EQ(near.boxes[0].x1, 115);
    EXPECT_EQ(near.area, 15 * 10);
    // Two changes far apart stay apart; nothing changed, nothing drawn.
    EXPECT_EQ(
        findDamage({a, b, far}, {item(1, 1, 0), b, item(3, 501, 500)}, 1024, 768).boxes.size(), 2u);
    EXPECT_TRUE(findDamage({a, b}, {a, b}, 1024, 768).boxes.empty());
    // More boxes than asked for: the nearest are joined first.
    const auto joined =
        joinBoxes({{0, 0, 10, 10}, {20, 0, 30, 10}, {500, 500, 510, 510}, {900, 0, 910, 10}}, 3);
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[0].x0, 500);  // the two left boxes became one: 0..30
    bool leftJoined = false;
    for (const PixelBox& b2 : joined) leftJoined |= b2.x0 == 0 && b2.x1 == 30;
    EXPECT_TRUE(leftJoined);
    // Boxes are kept inside the screen.
    const Damage edge = findDamage({}, {item(1, 1020, 760)}, 1024, 768);
    ASSERT_EQ(edge.boxes.size(), 1u);
    EXPECT_EQ(edge.boxes[0].x1, 1024);
    EXPECT_EQ(edge.boxes[0].y1, 768);
}

}  // namespace
}  // namespace tp::gles2
