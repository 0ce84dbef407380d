// The tray's refills: every third placed piece pauses play for a second and calls the next
// pieces of the show order into the slots just freed, lowest slot first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "jigsaw_run.h"

namespace tp::test {
namespace {

// Plays jigsaws piece by piece and records which pieces each refill calls into the tray. A
// RefillCase holds the expected calls for one piece count, and the parameterised test builds the
// same kind of map from the running scene and compares the two whole. Positions count from 0 in
// the show order and the tray opens with positions 0 to 3, so the first refill begins at 4. The
// remaining tests cover a count with no refill, Check_Step called directly, and a refill step that
// has no pieces left to call.
struct RefillCase {
    int choice;
    // placed count -> show-order positions called at that step
    std::map<int, std::vector<int>> steps;
};

// Both ends are included: range(4, 6) gives 4, 5, 6. A start above the end gives an empty list.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

class Refill : public ::testing::TestWithParam<RefillCase> {};

// gtest needs these names unique within the suite and free of spaces and punctuation; choice 2
// becomes Choice2.
std::string choiceName(const ::testing::TestParamInfo<RefillCase>& p) {
    return "Choice" + std::to_string(p.param.choice);
}

TEST_P(Refill, EachStepCallsTheNextPiecesOfTheShowOrderIntoTheFreedSlots) {
    const RefillCase& rc = GetParam();
    JigsawRun run({.level = 4, .choice = rc.choice});
    Play_L3& g = run.game();
    const int n = g.pieceCount();
    // A refill step that calls nothing is still entered, with an empty list, to match entries such
    // as {15, {}}.
    std::map<int, std::vector<int>> seen;
    std::vector<Vec2> freedSince;

    for (int placed = 1; placed <= n; ++placed) {
        run.untilPlay();
        std::vector<int> tray = run.inTray();
        ASSERT_FALSE(tray.empty());
        // Read before the piece is placed, while its box still sits in the slot it is about to
        // free.
        freedSince.push_back(g.piece(tray.front()).trayBox->position());
        run.sounds();
        run.place(tray.front());
        // The last piece gets no refill even when the count divides by three, as with 6, 9 or 36
        // pieces, so it must leave before the check below.
        if (placed == n) break;

        // The cue is the sign of a refill; the log was emptied just before the move, so an earlier
        // refill's cue cannot be mistaken for this one.
        const bool refill = contains(run.sounds(), "Sparkle_S_5.mp3");
        EXPECT_EQ(refill, placed % 3 == 0) << "after " << placed;
        if (!refill) {
            EXPECT_TRUE(g.playEnabled());
            continue;
        }
        EXPECT_FALSE(g.playEnabled()) << "a refill pauses play";
        // Called pieces are known by their tray box being raised to z-order 50, so they are
        // collected here, during the pause. Walking the show order gives the positions in rising
        // order, as in the expected lists.
        std::vector<int> called;
        for (int pos = 0; pos < n; ++pos)
            if (g.piece(g.showOrder()[pos]).trayBox->localZOrder() == 50) called.push_back(pos);
        seen[placed] = called;

        // The pieces must have come to rest first, because their positions are compared exactly
        // with the freed slots.
        run.untilPlay();
        std::vector<Vec2> landed;
        for (int pos : called) landed.push_back(g.piece(g.showOrder()[pos]).trayBox->position());
        // Checked in one direction only, since a late step can call fewer pieces than there are
        // free slots: with 9 pieces, step 6 frees three and calls two.
        for (Vec2 at : landed)
            EXPECT_NE(std::find(freedSince.begin(), freedSince.end(), at), freedSince.end())
                << "a piece came into a slot that was not free";
        freedSince.clear();
    }
    // Comparing whole maps also catches a step that is missing or one too many.
    EXPECT_EQ(seen, rc.steps);
}

// The tray's four opening pieces explain the endings. With 16 pieces, 4 plus four refills of three
// is 16, so step 15 has none left; with 36, ten refills reach 34, so step 33 calls only 34 and 35.
INSTANTIATE_TEST_SUITE_P(PieceCounts, Refill,
                         ::testing::Values(RefillCase{2, {{3, {4, 5}}}},
                                           RefillCase{3, {{3, range(4, 6)}, {6, {7, 8}}}},
                                           RefillCase{4,
                                                      {{3, range(4, 6)},
                                                       {6, range(7, 9)},
                                                       {9, range(10, 12)},
                                                       {12, range(13, 15)},
                                                       {15, {}}}},
                                           RefillCase{5,
                                                      {{3, range(4, 6)},
                                                       {6, range(7, 9)},
                                                       {9, range(10, 12)},
                                                       {12, range(13, 15)},
                                                       {15, range(16, 18)},
                                                       {18, range(19, 21)},
                                                       {21, range(22, 24)},
                                                       {24, {}}}},
                                           RefillCase{6,
                                                      {{3, range(4, 6)},
                                                       {6, range(7, 9)},
                                                       {9, range(10, 12)},
                                                       {12, range(13, 15)},
                                                       {15, range(16, 18)},
                                                       {18, range(19, 21)},
                                                       {21, range(22, 24)},
                                                       {24, range(25, 27)},
                                                       {27, range(28, 30)},
                                                       {30, range(31, 33)},
                                                       {33, {34, 35}}}}),
                         choiceName);

// All four pieces are in the tray from the start, so the third placement, which would refill a
// larger jigsaw, must stay silent and leave play on.
TEST(RefillFour, FourPiecesNeverRefillAndTheFourthStartsTheCompletion) {
    JigsawRun run({.level = 4, .choice = 1});
    run.untilPlay();
    EXPECT_EQ(run.game().refillStage(), 0);
    for (int placed = 1; placed <= 4; ++placed) {
        run.sounds();
        run.place(run.inTray().front());
        const auto cues = run.sounds();
        EXPECT_FALSE(contains(cues, "Sparkle_S_5.mp3")) << placed;
        EXPECT_EQ(run.game().playEnabled(), placed < 4);
    }
    EXPECT_TRUE(run.game().isScheduled("LC_ACT_1"));
}

// Calls Check_Step with placed counts directly, without placing anything. At stage 1 only count 3
// acts; it moves the stage to 2 and pauses play, and a repeated 3 then changes nothing.
TEST(RefillStage, ARefillStepRunsOnceOnlyAndOnlyAtItsStage) {
    JigsawRun run({.level = 4, .choice = 3});
    run.untilPlay();
    Play_L3& g = run.game();
    g.Check_Step(6);  // stage is 1: not its turn
    g.Check_Step(4);
    EXPECT_EQ(g.refillStage(), 1);
    EXPECT_TRUE(g.playEnabled());
    g.Check_Step(3);
    EXPECT_EQ(g.refillStage(), 2);
    EXPECT_FALSE(g.playEnabled());
    g.Check_Step(3);
    EXPECT_EQ(g.refillStage(), 2);
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

TEST(RefillEmptyStep, TheOptionBoardCannotOpenWhileTheTrayPauses) {
    // The fifteenth piece of 16 pauses play for a second and calls no piece, so no BOX_IN_ACT
    // turns the options button off. Were it tappable, the pause's TOUCH_ENABLE would turn play
    // back on under the opening option board.
    JigsawRun run({.level = 4, .choice = 4});
    Play_L3& g = run.game();
    // The wait stands at the start of each round, so the loop ends right after the fifteenth piece
    // with its pause still running.
    for (int placed = 1; placed <= 15; ++placed) {
        run.untilPlay();
        run.place(run.inTray().front());
    }
    ASSERT_FALSE(g.playEnabled()) << "the empty refill step pauses play";
    EXPECT_FALSE(g.optionsButton()->isTouchEnabled());
    run.h.tap(run.onScreen(g.optionsButton()));
    // Outlasts the one-second pause, so play and the options button must both be back by the
    // checks below.
    run.h.stepSeconds(1.5);
    EXPECT_EQ(g.optionBoard()->scaleX(), 0) << "the option board stayed shut";
    EXPECT_TRUE(g.playEnabled());
    EXPECT_TRUE(g.optionsButton()->isTouchEnabled()) << "TOUCH_ENABLE gives it back";
}

}  // namespace
}  // namespace tp::test
