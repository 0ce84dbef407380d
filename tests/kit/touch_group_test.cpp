// Touch groups: every member on and off together, whatever its kind; nulls skipped.
#include "kit/touch_group.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/scroll_view.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Puts buttons and a scroll view into one kit::TouchGroup and checks that a single call switches
// the members and leaves other nodes as they were. The second test goes on to real taps, to show
// that the switch decides whether a click handler runs.
TEST(TouchGroup, SwitchesButtonsAndScrollViewsTogether) {
    Stage stage;
    auto* a = stage.scene->addChild(tp::Button::create("BTN_Back.png"), 0);
    auto* b = stage.scene->addChild(tp::Button::create("BTN_Next.png"), 0);
    auto* outside = stage.scene->addChild(tp::Button::create("BTN_Piece.png"), 0);
    auto* view = stage.scene->addChild(tp::ScrollView::create({100, 100}), 0);
    kit::TouchGroup group{a, nullptr, b};
    EXPECT_EQ(group.add(view), view);
    // The cast gives the null a node type, which a bare nullptr lacks.
    group.add(static_cast<tp::Button*>(nullptr));
    // The members are a, b and view; neither null takes a place.
    EXPECT_EQ(group.size(), 3u);

    group.disable();
    EXPECT_FALSE(a->isTouchEnabled());
    EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_FALSE(view->isTouchEnabled());
    EXPECT_TRUE(outside->isTouchEnabled()) << "not a member";

    group.setTouchEnabled(true);
    EXPECT_TRUE(a->isTouchEnabled());
    EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_TRUE(view->isTouchEnabled());
}

TEST(TouchGroup, AddAllTakesAListAndAnOffButtonTakesNoTap) {
    Stage stage;
    std::array<tp::Button*, 3> row{};
    int clicks = 0;
    for (int i = 0; i < 3; ++i) {
        row[i] = stage.scene->addChild(tp::Button::create("Part_BTN_1.png"), 0);
        // The row stands at x = 200, 400 and 600, so the taps at (400, 300) aim at the middle
        // button.
        row[i]->setPosition(200 + 200 * i, 300);
        row[i]->onClick([&clicks] { ++clicks; });
    }
    kit::TouchGroup group;
    group.addAll(row);
    group.disable();
    stage.h.tap({400, 300});
    stage.h.stepFrames(1);
    EXPECT_EQ(clicks, 0);
    group.enable();
    // The same tap as before now counts, so the earlier miss came from the switch and not from the
    // position.
    stage.h.tap({400, 300});
    stage.h.stepFrames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace kit_test
