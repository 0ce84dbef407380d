// The picture pickers: grid geometry, the timeline of opening, thumbnail taps and drags, the
// game pushed over the board and popped again, and closing.
#include <algorithm>
#include <array>

#include "board_fixture.h"
#include "engine/inspect.h"

namespace levels_test {
namespace {

using tp::Vec2;

TEST(PickerGrid, HeightByPictureCount) {
    // Rows hold four pictures and are 230 high, with a minimum of 650. So 9 pictures need 3 rows,
    // 690, and 50 need 13 rows, 2990, while 8 would need only 460 and get 650.
    const std::pair<int, int> cases[] = {{0, 650},  {1, 650},  {8, 650},   {9, 690},  {12, 690},
                                         {13, 920}, {15, 920}, {25, 1610}, {50, 2990}};
    for (auto [count, height] : cases) EXPECT_EQ(Level_Screen::SIZE_Y(count), height) << count;
}

TEST(PickerGrid, PointsRunInRowsOfFourFromTheTop) {
    Board b;
    Level_Screen& s = b.board();
    struct Case {
        int count;
        std::vector<Vec2> points;
    };
    // The first row lies 115 below the top and columns are 230 apart from x 160. For 8 pictures
    // that gives 650 - 115 = 535, then 305; for 9 it gives 575, 345 and 115. An 8-picture grid
    // therefore leaves free space at its bottom, because its height is the minimum.
    const Case cases[] = {
        {0, {}},
        {8,
         {{160, 535},
          {390, 535},
          {620, 535},
          {850, 535},
          {160, 305},
          {390, 305},
          {620, 305},
          {850, 305}}},
        {9,
         {{160, 575},
          {390, 575},
          {620, 575},
          {850, 575},
          {160, 345},
          {390, 345},
          {620, 345},
          {850, 345},
          {160, 115}}},
    };
    for (const Case& c : cases) {
        for (int kind = 1; kind <= 4; ++kind) {
            // The build has already filled these lists and Img_Position appends to them, so the
            // test remembers the old points and compares just the tail. Calling it twice for one
            // kind in the game would double that grid.
            std::vector<Vec2> before = s.gridPositions(kind);
            s.Img_Position(c.count, Level_Screen::SIZE_Y(c.count), kind);
            std::vector<Vec2> added(s.gridPositions(kind).begin() + long(before.size()),
                                    s.gridPositions(kind).end());
            EXPECT_EQ(added, c.points) << c.count << " pictures, kind " << kind;
        }
    }
    // Kinds outside 1 to 4 must be ignored, and asking for their points must give an empty list.
    for (int kind : {0, 5, -1}) {
        s.Img_Position(8, 650, kind);
        EXPECT_TRUE(s.gridPositions(kind).empty()) << kind;
    }
}

TEST(PickerGrid, BuiltGridsHoldEveryThumbnailOfTheirLevel) {
    Board b(BoardOptions::scaled(0.75f));
    struct Case {
        int level, kind, count, height;
    };
    // Kinds count from 1 and views from 0, hence view(kind - 1) below. Level 8 uses kind 4, so a
    // level number cannot be turned into a kind by subtracting 3 throughout.
    for (Case c :
         {Case{4, 1, 50, 2990}, Case{5, 2, 15, 920}, Case{6, 3, 15, 920}, Case{8, 4, 25, 1610}}) {
        Level_Screen& s = b.board();
        EXPECT_EQ(s.gridHeight(c.kind), c.height);
        ASSERT_EQ(int(s.gridPositions(c.kind).size()), c.count);
        EXPECT_EQ(s.gridPositions(c.kind).back().y, 115) << "last row at the bottom";
        tp::ScrollView* view = b.view(c.kind - 1);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->viewSize(), tp::Size(1000, 650));
        EXPECT_EQ(view->innerSize(), tp::Size(1000, float(c.height)));
        // All four views exist from the build on. A picker that is not open is parked far off the
        // screen with its touches off, and its thumbnails are off as well.
        EXPECT_EQ(view->position(), Vec2(500000, 500000));
        EXPECT_FALSE(view->isTouchEnabled());
        EXPECT_EQ(view->scrollPercent(), 0) << "shows the top";
        for (int k = 1; k <= c.count; ++k) {
            tp::Button* t = b.thumb(c.level, k);
            EXPECT_EQ(t->parent(), view->innerContainer());
            EXPECT_EQ(t->position(), s.gridPositions(c.kind)[k - 1]);
            EXPECT_FLOAT_EQ(t->scaleX(), 0.75f);
            EXPECT_FALSE(t->isTouchEnabled());
            // This has to stop the test on failure, because the next line takes the first child
            // and an empty list has none.
            ASSERT_EQ(t->childCount(), 1u);
            tp::Node* frame = t->children().front();
            EXPECT_EQ(tp::inspect::pictureName(*frame), "Front_Img.png");
            EXPECT_EQ(frame->position(),
                      Vec2(t->contentSize().width / 2, t->contentSize().height / 2));
        }
        // The picture after the last one must be absent, so the grid holds no more than the
        // expected count.
        EXPECT_EQ(b.sprite("L" + std::to_string(c.level) + "_Small_" + std::to_string(c.count + 1) +
                           ".png"),
                  nullptr);
    }
}

// Each thumbnail swings between 3 and -3 degrees; its first swing takes 1 to 2 s, drawn for it.
TEST(PickerGrid, ThumbnailsWobbleWithinThreeDegreesEachAtItsOwnPace) {
    Board b;
    constexpr int kWatched = 8;
    std::array<float, kWatched> lo{}, hi{};
    std::array<float, kWatched> prev{};
    // 0 means that no peak has been seen yet. Frames count from 1, so a recorded time cannot be 0.
    std::array<double, kWatched> firstPeak{};  // the first frame after the swing turned back
    // 300 frames at 60 a second are 5 s, enough for each watched thumbnail to reach both ends of
    // its swing.
    for (int f = 1; f <= 5 * 60; ++f) {
        b.h.stepFrames(1);
        for (int k = 1; k <= kWatched; ++k) {
            float r = b.thumb(4, k)->rotation();
            lo[k - 1] = std::min(lo[k - 1], r);
            hi[k - 1] = std::max(hi[k - 1], r);
            // The first swing goes up towards 3 degrees, so the first drop marks its end. The drop
            // is seen a frame after the peak, which is why the upper bound below allows 1.5 frames
            // beyond 2 s.
            if (firstPeak[k - 1] == 0 && r < prev[k - 1]) firstPeak[k - 1] = f / 60.0;
            prev[k - 1] = r;
        }
    }
    for (int k = 1; k <= kWatched; ++k) {
        EXPECT_NEAR(hi[k - 1], 3, 0.1) << k;
        EXPECT_NEAR(lo[k - 1], -3, 0.1) << k;
        EXPECT_GT(firstPeak[k - 1], 1.0) << k;
        EXPECT_LE(firstPeak[k - 1], 2.0 + 1.5 / 60) << k;
    }
    // Comparing the earliest and latest peak shows that the durations differ. The gap must exceed
    // two frames, more than frame rounding alone would explain.
    auto [fastest, slowest] = std::minmax_element(firstPeak.begin(), firstPeak.end());
    EXPECT_GT(*slowest - *fastest, 2.0 / 60) << "the thumbnails wobble alike";
}

// Level 4, first time in the run: picker at 2 s, option board from 3 s, picker usable as soon
// as the board is closed.
TEST(PickerTimeline, FirstVisitOfLevelFour) {
    Board b;
    b.tapNode(b.level(4));
    EXPECT_TRUE(b.touchable().empty()) << "all touches off at the tap";
    b.played();
    // The checks come in pairs just before and at each step of the timeline: 1.95 s and 2 s for
    // the panel, 2.95 s and 3 s for the option board. At 1.95 s the panel is still a full screen
    // height, 768, above its place.
    b.h.stepSeconds(1.95);
    EXPECT_EQ(b.panel()->position(), Vec2(512, 384 + 768));
    b.h.stepSeconds(0.05);
    EXPECT_EQ(b.panel()->position(), Vec2(512, 384));
    tp::Size panel = b.panel()->contentSize();
    EXPECT_EQ(b.view(0)->position(), Vec2(panel.width / 2 + 40, panel.height / 2 - 50));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(b.view(i)->position(), Vec2(500000, 500000));
    EXPECT_TRUE(b.touchable().empty()) << "grid visible but untouchable";

    b.h.stepSeconds(0.95);
    EXPECT_EQ(b.optionBoard()->scaleX(), 0);
    b.h.stepSeconds(0.05);
    // Sorted so that the comparison does not depend on node order. The two Hide_Dot.png entries
    // are the switch areas. Part 6 is listed although it lies off the screen, and no thumbnail is,
    // so the picker below cannot be tapped meanwhile.
    auto open = b.touchable();
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open,
              (std::vector<std::string>{"BTN_Close.png", "Hide_Dot.png", "Hide_Dot.png",
                                        "Part_BTN_1.png", "Part_BTN_2.png", "Part_BTN_3.png",
                                        "Part_BTN_4.png", "Part_BTN_5.png", "Part_BTN_6.png"}));
    EXPECT_EQ(b.part(1)->opacity(), 100) << "the current choice is dimmed";
    for (int j = 2; j <= 6; ++j) EXPECT_EQ(b.part(j)->opacity(), 255);
    // Bounce-out at half time gives 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.7656. The tolerance
    // leaves room for frame timing.
    b.h.stepSeconds(0.5);
    EXPECT_NEAR(b.optionBoard()->scaleX(), 0.7656f, 0.03f) << "bounce-out, half way in";
    b.h.stepSeconds(0.5);
    EXPECT_EQ(b.optionBoard()->scaleX(), 1.0f);
    EXPECT_EQ(b.optionBoard()->scaleY(), 1.0f);
    EXPECT_EQ(b.dimmer()->opacity(), 255);

    b.tapNode(b.close(true));
    EXPECT_EQ(b.played(), std::vector<std::string>{"Tap_2.mp3"});
    EXPECT_FALSE(FIRST_TIME_1);
    // Checked without stepping time: touches move to the picker at the tap, while the option board
    // still has about 1 s of shrinking ahead.
    EXPECT_TRUE(b.view(0)->isTouchEnabled()) << "the picker takes touches at once";
    EXPECT_TRUE(b.close(false)->isTouchEnabled());
    for (int k = 1; k <= L4_MAX; ++k) EXPECT_TRUE(b.thumb(4, k)->isTouchEnabled());
    EXPECT_FALSE(b.thumb(5, 1)->isTouchEnabled());
    EXPECT_FALSE(b.part(1)->isTouchEnabled());
    EXPECT_FALSE(b.level(1)->isTouchEnabled());
    b.h.stepSeconds(0.5);
    EXPECT_GT(b.optionBoard()->scaleX(), 0) << "still shrinking";
    b.h.stepSeconds(0.55);
    EXPECT_EQ(b.optionBoard()->scaleX(), 0);
    EXPECT_EQ(b.dimmer()->opacity(), 0);
}

TEST(PickerTimeline, LaterVisitTakesTouchesAtTwoSecondsWithoutTheBoard) {
    Board b;
    // Spends level 4's first visit, which makes the next tap on that level a later one.
    b.openPicker(4);
    b.tapNode(b.close(false));
    b.h.stepSeconds(1.05);
    ASSERT_TRUE(b.level(4)->isTouchEnabled());

    b.tapNode(b.level(4));
    b.h.stepSeconds(1.95);
    EXPECT_FALSE(b.view(0)->isTouchEnabled());
    b.h.stepSeconds(0.05);
    EXPECT_TRUE(b.view(0)->isTouchEnabled());
    EXPECT_TRUE(b.thumb(4, 1)->isTouchEnabled());
    // This is 4 s after the tap, when a first visit would have the option board fully open.
    b.h.stepSeconds(2.0);
    EXPECT_EQ(b.optionBoard()->scaleX(), 0) << "the option board comes once a run";
    EXPECT_EQ(b.dimmer()->opacity(), 0);
    // The other jigsaw levels still have their first visit to come.
    EXPECT_TRUE(FIRST_TIME_2);
    EXPECT_TRUE(FIRST_TIME_3);
}

TEST(PickerTimeline, LevelEightNeverShowsTheOptionBoard) {
    Board b;
    b.tapNode(b.level(8));
    // Even on its first visit level 8 takes touches at 2 s, since no option board stands between
    // the player and the grid.
    b.h.stepSeconds(2.0);
    EXPECT_EQ(b.panel()->position(), Vec2(512, 384));
    EXPECT_TRUE(b.view(3)->isTouchEnabled());
    EXPECT_TRUE(b.thumb(8, 25)->isTouchEnabled());
    EXPECT_FALSE(b.view(0)->isTouchEnabled());
    b.h.stepSeconds(2.0);
    EXPECT_EQ(b.optionBoard()->scaleX(), 0);
}

// A thumbnail stores its number, asks for the advertisement and pushes the game over the board.
TEST(PickerThumbnail, TapStartsTheGameOverTheBoard) {
    struct Case {
        int level, k;
        int* global;
    };
    // Each k differs from the starting 1, so the stored number must come from the tap. All three
    // levels push the same scene, Play_L3, and differ in which global holds the picture.
    for (Case c : {Case{4, 3, &L4_IMG}, Case{5, 2, &L5_IMG}, Case{6, 4, &L6_IMG}}) {
        Board b(BoardOptions::scaled(0.75f));
        b.openPicker(c.level);
        b.played();
        // The pointer is used again after the game is popped, which works because the board scene
        // stays on the stack and its nodes are not rebuilt.
        tp::Button* t = b.thumb(c.level, c.k);
        b.tapNode(t);
        EXPECT_EQ(*c.global, c.k);
        EXPECT_EQ(b.played(), std::vector<std::string>{"Sparkle_S_3.mp3"});
        EXPECT_EQ(b.host.take(), std::vector<std::string>{"showFullAd"});
        b.h.stepFrames(1);
        EXPECT_FALSE(b.h.director().inTransition()) << "pushed without a transition";
        ASSERT_EQ(b.h.director().sceneStack().size(), 2u);
        EXPECT_EQ(b.running(), "Play_L3");

        // Back from the game: the same picker, usable at once, the pulse finishing.
        b.h.director().popScene();
        b.h.stepFrames(1);
        EXPECT_EQ(b.running(), "Level_Screen");
        EXPECT_TRUE(t->isTouchEnabled());
        EXPECT_TRUE(b.close(false)->isTouchEnabled());
        EXPECT_EQ(b.panel()->position(), Vec2(512, 384));
        // The pulse began at the tap and was held up by the push. It must end at the button's own
        // scale, 0.75 by 1, and not at 1 by 1.
        b.h.stepSeconds(0.4);
        EXPECT_NEAR(t->scaleX(), 0.75f, 1e-4);
        EXPECT_NEAR(t->scaleY(), 1.0f, 1e-4);
        b.h.stepSeconds(2.0);
        EXPECT_EQ(b.optionBoard()->scaleX(), 0) << "the option board does not reopen";
        b.tapNode(b.thumb(c.level, 1));
        EXPECT_EQ(*c.global, 1) << "the child can choose again";
    }
}

// The level 8 game is not in this build: the number is stored and the advertisement asked for,
// but nothing is pushed and the picker stays usable.
TEST(PickerThumbnail, GameNotInThisBuildLeavesThePickerOpen) {
    Board b;
    b.openPicker(8);
    b.tapNode(b.thumb(8, 6));
    EXPECT_EQ(L8_STORE, 6);
    EXPECT_EQ(b.host.take(), std::vector<std::string>{"showFullAd"});
    EXPECT_TRUE(b.h.log().contains("Play_L5 is not in this build"));
    // Gives a push the frame it would need to take effect, so a stack of one really means that
    // none was made.
    b.h.stepFrames(1);
    EXPECT_EQ(b.h.director().sceneStack().size(), 1u);
    EXPECT_TRUE(b.thumb(8, 6)->isTouchEnabled());
}

TEST(PickerThumbnail, DragScrollsAndNeverTaps) {
    Board b;
    b.openPicker(4);
    tp::ScrollView* view = b.view(0);
    Vec2 start = worldCentre(b.thumb(4, 5));
    // An upward drag of 300 moves the grid up and brings lower rows into view, so the scroll
    // percentage rises from 0.
    b.h.drag(start, start + Vec2(0, 300), 0.5);
    b.h.stepSeconds(1.0);
    EXPECT_GT(view->scrollPercent(), 0.05f);
    // 1 is the starting value, so the drag has stored nothing.
    EXPECT_EQ(L4_IMG, 1);
    EXPECT_TRUE(b.host.take().empty());
    EXPECT_EQ(b.h.director().sceneStack().size(), 1u);
    EXPECT_FALSE(b.thumb(4, 5)->isHighlighted());

    // A small wobble of the finger is still a tap, on the thumbnail now under it.
    int k = 0;
    // Takes the first thumbnail whose centre lies inside the view and between y 100 and 500, well
    // away from the edges where a tap could miss.
    for (int i = 1; i <= L4_MAX && !k; ++i) {
        tp::Rect box = b.thumb(4, i)->worldBoundingBox();
        tp::Rect viewBox = view->worldBoundingBox();
        if (viewBox.containsPoint({box.midX(), box.midY()}) && box.midY() < 500 && box.midY() > 100)
            k = i;
    }
    // The first two rows hold 1 to 8, so a higher number proves the scroll. It also rules out the
    // starting 1, which would make the last check pass without a tap.
    ASSERT_GT(k, 8) << "a thumbnail further down has scrolled into view";
    Vec2 p = worldCentre(b.thumb(4, k));
    b.h.down(p);
    b.h.stepFrames(1);
    // The finger moves 4 across and 3 up, a distance of 5, and is released there. That must still
    // count as a tap.
    b.h.move(p + Vec2(4, 3));
    b.h.stepFrames(1);
    b.h.up(p + Vec2(4, 3));
    EXPECT_EQ(L4_IMG, k);
}

TEST(PickerThumbnail, ThumbnailOutsideTheViewCannotBeTapped) {
    Board b;
    b.openPicker(4);
    tp::Button* hidden = b.thumb(4, 50);  // at the bottom of a grid scrolled to its top
    tp::Rect viewBox = b.view(0)->worldBoundingBox();
    // The tap goes to the button's real position, outside the view. The assertion keeps the test
    // honest: if the grid ever fitted the view, the tap would be a legitimate one.
    Vec2 p = worldCentre(hidden);
    ASSERT_FALSE(viewBox.containsPoint(p));
    b.h.tap(p);
    EXPECT_EQ(L4_IMG, 1);
    EXPECT_TRUE(b.host.take().empty());
}

TEST(PickerClose, ClosesAfterOneSecondAndGivesTheBoardBack) {
    Board b(BoardOptions::scaled(0.65f));
    b.openPicker(5);
    b.played();
    tp::Button* close = b.close(false);
    EXPECT_EQ(close->position(), Vec2(50, b.panel()->contentSize().height - 160));
    EXPECT_FLOAT_EQ(close->scaleX(), 0.65f);
    b.tapNode(close);
    EXPECT_EQ(b.played(), std::vector<std::string>{"Tap_2.mp3"});
    EXPECT_TRUE(b.touchable().empty());
    b.h.stepSeconds(0.2);
    // This pulse takes 0.2 off each axis: 0.65 becomes 0.45 and 1 becomes 0.8. A proportional
    // pulse would give 0.52 for x.
    EXPECT_NEAR(close->scaleX(), 0.45f, 0.01f);
    EXPECT_NEAR(close->scaleY(), 0.8f, 0.01f);
    // 0.95 s after the tap the panel is still in place; at 1.05 s it is parked and the levels take
    // touches again.
    b.h.stepSeconds(0.75);
    EXPECT_EQ(b.panel()->position(), Vec2(512, 384));
    b.h.stepSeconds(0.1);
    EXPECT_EQ(b.panel()->position(), Vec2(500000, 500000));
    for (int n = 1; n <= 8; ++n) EXPECT_TRUE(b.level(n)->isTouchEnabled()) << n;
    EXPECT_TRUE(b.back()->isTouchEnabled());
    EXPECT_FALSE(b.thumb(5, 1)->isTouchEnabled());

    // Another picker opens in the same panel, its own grid in place of the last.
    b.openPicker(8);
    // View 1 is level 5's grid, closed above, and view 3 is level 8's. Both share the one panel,
    // so the old grid must be parked when the new one is placed.
    EXPECT_EQ(b.view(1)->position(), Vec2(500000, 500000));
    EXPECT_NE(b.view(3)->position(), Vec2(500000, 500000));
}

}  // namespace
}  // namespace levels_test
