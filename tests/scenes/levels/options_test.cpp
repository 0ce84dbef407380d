// The jigsaw option board: the piece-count choice per level, the two stored switches, and what
// survives a restart.
#include "board_fixture.h"

namespace levels_test {
namespace {

using tp::Vec2;

// Runs level n's first visit up to the option board fully open.
void openOptionBoard(Board& b, int n) {
    // The count of 4.0 s follows the opening timeline: the picker arrives at 2 s, the option board
    // starts to grow at 3 s and needs 1 s to reach full size. The level's first visit must still
    // be unspent, so a second call for the same level on one Board would find no option board.
    b.tapNode(b.level(n));
    b.h.stepSeconds(4.0);
    // Takes the sounds of the opening out of the list, so that a later comparison sees just the
    // sound of its own tap.
    b.played();
}

// Any level other than 4 or 5 lands on STORE_CUT3, so callers pass only 4, 5 or 6.
int* choiceOf(int level) {
    return level == 4 ? &STORE_CUT1 : level == 5 ? &STORE_CUT2 : &STORE_CUT3;
}

TEST(OptionBoard, LayoutOnTheBoard) {
    // With an x scale that differs from the y scale, a mix-up of the two axes shows in the checks
    // below.
    Board b(BoardOptions::scaled(0.75f));
    openOptionBoard(b, 4);
    tp::Node* board = b.optionBoard();
    EXPECT_FLOAT_EQ(board->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(board->scaleY(), 1.0f);
    const Vec2 parts[5] = {{150, 340}, {320, 340}, {490, 340}, {240, 170}, {410, 170}};
    for (int j = 1; j <= 5; ++j) {
        EXPECT_EQ(b.part(j)->parent(), board);
        EXPECT_EQ(b.part(j)->position(), parts[j - 1]);
    }
    // Each switch is a tap area with a tick at the same point. The area has opacity 0, so the tick
    // is what the player sees change.
    EXPECT_EQ(b.switchArea(0)->position(), Vec2(365, 60));
    EXPECT_EQ(b.switchArea(1)->position(), Vec2(546, 60));
    EXPECT_EQ(b.tick(0)->position(), Vec2(365, 60));
    EXPECT_EQ(b.tick(1)->position(), Vec2(546, 60));
    EXPECT_EQ(b.switchArea(0)->opacity(), 0);
    tp::Size size = board->contentSize();
    EXPECT_EQ(b.close(true)->position(), Vec2(size.width, size.height - 50));
    EXPECT_EQ(b.close(true)->localZOrder(), 2);
    // The sixth choice is built but never on screen.
    tp::Rect screen(0, 0, 1024, 768);
    EXPECT_FALSE(screen.intersectsRect(b.part(6)->worldBoundingBox()));
    for (int j = 1; j <= 5; ++j)
        EXPECT_TRUE(screen.intersectsRect(b.part(j)->worldBoundingBox())) << j;
}

// Choosing, choosing again and closing without a choice, on each jigsaw level.
TEST(OptionBoard, PieceCountChoices) {
    struct Case {
        std::vector<int> taps;
        int stored;   // the level's choice after closing
        int current;  // STORE_CUT after closing
    };
    // With taps {2, 5} the last choice wins. With no tap the level keeps its starting 1 and
    // STORE_CUT stays 0, so closing alone does not copy the level's choice into STORE_CUT.
    const Case cases[] = {{{3}, 3, 3}, {{2, 5}, 5, 5}, {{}, 1, 0}};
    for (int level : {4, 5, 6}) {
        for (const Case& c : cases) {
            // The choices are globals that outlive a Board. The third case expects 1 and 0 right
            // after one that ended with 5 and 5, so it relies on a new Board putting them back.
            Board b;
            openOptionBoard(b, level);
            for (int j : c.taps) {
                b.tapNode(b.part(j));
                EXPECT_EQ(b.played(), std::vector<std::string>{"Sparkle_S_3.mp3"});
                // After taps 2 and 5, part 2 must be back at 255: the dimming moves with the
                // choice and does not pile up.
                for (int i = 1; i <= 6; ++i) EXPECT_EQ(b.part(i)->opacity(), i == j ? 100 : 255);
                b.h.stepSeconds(0.2);
                EXPECT_NEAR(b.part(j)->scaleX(), 0.9f, 0.01f) << "uniform pulse";
                EXPECT_NEAR(b.part(j)->scaleY(), 0.9f, 0.01f);
                b.h.stepSeconds(0.2);
                EXPECT_FLOAT_EQ(b.part(j)->scaleX(), 1.0f);
                EXPECT_TRUE(b.close(true)->isTouchEnabled()) << "the board stays open";
            }
            b.tapNode(b.close(true));
            EXPECT_EQ(*choiceOf(level), c.stored) << "level " << level;
            EXPECT_EQ(STORE_CUT, c.current) << "level " << level;
            for (int other : {4, 5, 6}) {
                if (other == level) continue;
                EXPECT_EQ(*choiceOf(other), 1) << "level " << other << " keeps its own";
            }
        }
    }
}

TEST(OptionBoard, OpensWithTheLevelsCurrentChoiceDimmed) {
    Board b;
    // Set after the build and before the tap, so the dimmed part has to come from the value read
    // at opening. 4 also differs from the starting 1.
    STORE_CUT2 = 4;
    openOptionBoard(b, 5);
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(b.part(j)->opacity(), j == 4 ? 100 : 255) << j;
}

TEST(OptionBoard, CloseButtonPulsesUniformlyWhileTheBoardShrinks) {
    Board b;
    openOptionBoard(b, 6);
    tp::Button* close = b.close(true);
    b.tapNode(close);
    // The board needs about 1 s to shrink, so at 0.2 s it is still closing while touches are
    // already off and the first visit is already spent.
    b.h.stepSeconds(0.2);
    EXPECT_NEAR(close->scaleX(), 0.8f, 0.01f);
    EXPECT_NEAR(close->scaleY(), 0.8f, 0.01f);
    EXPECT_FALSE(close->isTouchEnabled());
    EXPECT_FALSE(b.part(1)->isTouchEnabled());
    EXPECT_FALSE(b.switchArea(0)->isTouchEnabled());
    EXPECT_FALSE(FIRST_TIME_3);
}

TEST(OptionBoard, SwitchesToggleTheirTickAndAreStoredAtOnce) {
    Board b;
    openOptionBoard(b, 4);
    // The toggles below are checked as changes from on and off, so a different start would make
    // every later expectation meaningless.
    ASSERT_TRUE(JIGSAW_BG);
    ASSERT_FALSE(JIGSAW_LINE);
    EXPECT_TRUE(b.tick(0)->isVisible());
    EXPECT_FALSE(b.tick(1)->isVisible());

    b.tapNode(b.switchArea(0));
    EXPECT_EQ(b.played(), std::vector<std::string>{"Tap_2.mp3"});
    EXPECT_FALSE(JIGSAW_BG);
    EXPECT_FALSE(b.tick(0)->isVisible());
    // Checking that the key exists shows that false was really written, which reading false alone
    // need not prove.
    EXPECT_TRUE(b.h.settings().has(tp::kJigsawBgKey));
    EXPECT_FALSE(b.h.settings().getBool(tp::kJigsawBgKey));

    b.tapNode(b.switchArea(1));
    EXPECT_TRUE(JIGSAW_LINE);
    EXPECT_TRUE(b.tick(1)->isVisible());
    EXPECT_TRUE(b.h.settings().getBool(tp::kJigsawLineKey));

    b.tapNode(b.switchArea(1));
    EXPECT_FALSE(JIGSAW_LINE);
    EXPECT_FALSE(b.tick(1)->isVisible());
    EXPECT_FALSE(b.h.settings().getBool(tp::kJigsawLineKey));
    // The list holds one write per tap in tap order. The line switch appears twice although it
    // ends where it began, so writes are neither merged nor put off until closing.
    EXPECT_EQ(b.h.settings().flushes, 0) << "no flush is asked for";
    EXPECT_EQ(b.h.settings().writes,
              (std::vector<std::string>{tp::kJigsawBgKey, tp::kJigsawLineKey, tp::kJigsawLineKey}));
}

// The switches survive a restart; the choices and first-time flags start over.
TEST(OptionBoard, SwitchesAreReadBackAfterARestart) {
    // The entries are kept outside the block so that the first Board is gone before the second is
    // built; both work on the same globals.
    std::vector<tp::ISettings::Entry> stored;
    {
        Board first(BoardOptions::freshInstall());
        ASSERT_TRUE(JIGSAW_BG);
        openOptionBoard(first, 4);
        first.tapNode(first.switchArea(0));
        first.tapNode(first.switchArea(1));
        // Picks something other than 1, so that finding 1 after the restart shows the choice was
        // not stored.
        first.tapNode(first.part(4));
        first.tapNode(first.close(true));
        stored = first.h.settings().entries();
    }
    Board second(BoardOptions::restartWith(stored));
    EXPECT_FALSE(JIGSAW_BG);
    EXPECT_TRUE(JIGSAW_LINE);
    EXPECT_EQ(STORE_CUT1, 1);
    EXPECT_TRUE(FIRST_TIME_1);
    openOptionBoard(second, 4);
    EXPECT_FALSE(second.tick(0)->isVisible());
    EXPECT_TRUE(second.tick(1)->isVisible());
    EXPECT_EQ(second.part(1)->opacity(), 100);
}

// The jigsaw game toggles the same options while the board waits underneath: the board shows
// what they hold when it opens, not what they held when it was built.
TEST(OptionBoard, TicksFollowOptionsChangedAfterTheBuild) {
    Board b;
    b.openPicker(4);
    b.tapNode(b.thumb(4, 1));
    // The push takes effect on the next frame, so the running scene can be checked only after this
    // step.
    b.h.stepFrames(1);
    ASSERT_EQ(b.running(), "Play_L3");
    JIGSAW_BG = false;
    JIGSAW_LINE = true;
    b.h.director().popScene();
    b.h.stepFrames(1);
    b.tapNode(b.close(false));
    // Closing the picker takes 1 s; the levels accept taps again only after that.
    b.h.stepSeconds(1.05);
    // Level 5 is used because level 4's first visit is already spent and its option board would
    // not open again.
    openOptionBoard(b, 5);
    EXPECT_FALSE(b.tick(0)->isVisible());
    EXPECT_TRUE(b.tick(1)->isVisible());
    // The toggle must start from the current false and give true. Starting from the value at build
    // time, true, would give false.
    b.tapNode(b.switchArea(0));
    EXPECT_TRUE(JIGSAW_BG);
    EXPECT_TRUE(b.tick(0)->isVisible());
}

}  // namespace
}  // namespace levels_test
