// Picking letters up, dragging them over the outlines, the drop rule, and the chain that follows
// a letter placed on its outline.
#include <gtest/gtest.h>

#include <algorithm>

#include "alphabet_run.h"
#include "engine/inspect.h"

namespace tp::test {
namespace {

// Drives the alphabet scene with simulated touches and checks the pick-up, the drag, the drop
// decision and the timed chain after a drop. A test first runs until play is enabled, then sends
// down, move and up itself or through the drag and place helpers, stepping frames so that the
// scene can react. Reading the sounds also empties the record, so where that call stands decides
// which cues a later check sees. A selected index of 100 means no letter is held, a tag of 1000
// marks a placed letter, and kParked is where a probe must lie once a drop is over.
constexpr Vec2 kParked{500000, 500000};

TEST(AlphabetPickUp, TakesTheFirstUnplacedLetterUnderTheFingerWithItsSound) {
    AlphabetRun run({.store = 3, .scaleX = 0.75f});
    run.untilPlay();
    Play_L4& g = run.game();
    run.sounds();

    // Beside every letter: nothing is taken, but the touch is still the scene's.
    run.h.down({512, 700});
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedLetter(), 100);
    EXPECT_EQ(g.lastTouch(), (Vec2{512, 700}));
    run.h.up({512, 700});
    run.h.stepFrames(1);
    EXPECT_TRUE(run.sounds().empty());

    run.h.down(run.letterAt(1));
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedLetter(), 1);
    // The sound follows the letter's number, not its index on the board: with the store at 3,
    // index 1 is letter 3 + 1 + 1 = 5.
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Alpha_S5.mp3"});
    EXPECT_EQ(g.letter(1)->localZOrder(), 5);
    // The child list gives the real drawing order, so comparing places in it shows that the new z
    // order has taken effect and was not merely stored.
    const auto& order = g.children();
    auto at = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(g.letter(1)), at(g.letter(0))) << "the picked letter is drawn above the others";
    EXPECT_GT(at(g.letter(1)), at(g.letter(2)));
    // A quarter of a second lets the growth finish. The picked letter ends 0.2 above its outline's
    // resting scale on both axes: 0.75 + 0.2 = 0.95 and 1 + 0.2 = 1.2.
    run.h.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(g.letter(1)->scaleX(), 0.95f);
    EXPECT_FLOAT_EQ(g.letter(1)->scaleY(), 1.2f);
}

TEST(AlphabetPickUp, APlacedLetterCannotBePickedUpAgain) {
    AlphabetRun run;
    run.untilPlay();
    run.place(0);
    // Waiting for play again makes sure the touch below is refused because the letter is placed,
    // not because the chain after the drop still blocks touches.
    run.untilPlay();
    run.sounds();
    run.h.down(run.letterAt(0));
    run.h.stepFrames(1);
    EXPECT_EQ(run.game().selectedLetter(), 100);
    EXPECT_TRUE(run.sounds().empty());
}

TEST(AlphabetDrag, EveryUnplacedOutlineUnderTheFingerGrows) {
    AlphabetRun run({.scaleX = 0.75f});
    run.untilPlay();
    Play_L4& g = run.game();
    run.h.down(run.letterAt(0));
    run.h.stepFrames(1);

    // Over the outline of letter 2: it grows, though letter 0 is the one carried.
    run.h.move(run.outlineAt(2));
    run.h.stepFrames(1);
    // The carried letter and its probe both follow the finger, here to the centre of an outline
    // that belongs to another letter.
    EXPECT_EQ(g.letter(0)->position(), run.outlineAt(2));
    EXPECT_EQ(g.probe(0)->position(), run.outlineAt(2));
    // Outlines take their large size within one frame of the move, unlike the picked letter, which
    // is given time to grow.
    EXPECT_FLOAT_EQ(g.outline(2)->scaleX(), 0.95f);
    EXPECT_FLOAT_EQ(g.outline(2)->scaleY(), 1.2f);
    EXPECT_FLOAT_EQ(g.outline(0)->scaleY(), 1);

    // Away from it, it shrinks back; over its own outline, that one grows.
    run.h.move(run.outlineAt(0));
    run.h.stepFrames(1);
    EXPECT_FLOAT_EQ(g.outline(2)->scaleY(), 1);
    EXPECT_FLOAT_EQ(g.outline(0)->scaleY(), 1.2f);
    run.h.up(run.outlineAt(0));
    run.h.stepFrames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(g.outline(i)->scaleX(), 0.75f) << "outlines rest after the drop";
        EXPECT_FLOAT_EQ(g.outline(i)->scaleY(), 1);
    }
}

TEST(AlphabetDrag, APlacedLettersOutlineNoLongerGrows) {
    AlphabetRun run;
    run.untilPlay();
    run.place(0);
    run.untilPlay();
    // Letter 1 is carried over the outline of letter 0, so the finger is on an outline but its
    // letter is already placed, which must keep it at rest.
    run.h.down(run.letterAt(1));
    run.h.stepFrames(1);
    run.h.move(run.outlineAt(0));
    run.h.stepFrames(1);
    EXPECT_FLOAT_EQ(run.game().outline(0)->scaleY(), 1);
}

// ---- the drop rule ----

enum class Where { Home, OwnCentre, OwnEdge, JustOutside, OtherOutline, EmptyBoard };

// One place to let go of the letter and whether that drop must count as right; the name becomes
// part of the test's name.
struct DropCase {
    const char* name;
    Where where;
    bool right;
};

class DropCases : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropCases, RightOnlyWhereTheFingerEndsInsideTheLettersOwnOutline) {
    const DropCase c = GetParam();
    AlphabetRun run({.scaleX = 0.75f});
    run.untilPlay();
    Play_L4& g = run.game();
    const int j = 1;
    const Vec2 home = g.homePositions()[j];
    // Measured while the outline rests, because it grows under the finger and its bounding box
    // would grow with it.
    const Rect own = g.outline(j)->worldBoundingBox();
    run.sounds();

    switch (c.where) {
        case Where::Home:
            // Picked up and let go without a move: the probe never left its parking place.
            run.h.down(run.letterAt(j));
            run.h.stepFrames(1);
            run.h.up(run.letterAt(j));
            run.h.stepFrames(1);
            break;
        case Where::OwnCentre:
            run.drag(j, run.outlineAt(j));
            break;
        case Where::OwnEdge:
            // The far corner still counts as inside, so the rule includes the maximum edges of the
            // box.
            run.dragStraight(j, {own.maxX(), own.maxY()});
            break;
        case Where::JustOutside:
            // At middle height only x can decide, and one unit past the right edge is already a
            // wrong drop.
            run.dragStraight(j, {own.maxX() + 1, own.midY()});
            break;
        case Where::OtherOutline:
            // That outline does grow under the finger, but growth is no sign of a right drop: the
            // letter's own outline alone counts.
            run.drag(j, run.outlineAt(2));
            break;
        case Where::EmptyBoard:
            run.drag(j, {1000, 20});
            break;
    }
    // Holds the pick-up sound as well as the drop's cue, so the checks below look for single cues
    // instead of comparing the whole list.
    const std::vector<std::string> cues = run.sounds();
    // These hold after a right and a wrong drop alike: the probe is parked, touches are blocked
    // for a while and no outline stays large.
    EXPECT_EQ(g.probe(j)->position(), kParked);
    EXPECT_FALSE(g.playEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(g.outline(i)->scaleY(), 1);

    if (c.right) {
        EXPECT_TRUE(contains(cues, "Sparkle_S_4.mp3"));
        EXPECT_FALSE(contains(cues, "Tap_7.mp3"));
        EXPECT_EQ(g.letter(j)->tag(), 1000);
        EXPECT_EQ(g.letter(j)->position(), g.boardSlots()[j]);
        EXPECT_EQ(g.letter(j)->localZOrder(), 3);
        EXPECT_EQ(g.selectedLetter(), j) << "kept for the chain that follows";
        run.h.stepSeconds(0.25);
        EXPECT_FLOAT_EQ(g.letter(j)->scaleX(), 0.75f) << "a placed letter matches its outline";
        EXPECT_FLOAT_EQ(g.letter(j)->scaleY(), 1);
    } else {
        EXPECT_TRUE(contains(cues, "Tap_7.mp3"));
        EXPECT_FALSE(contains(cues, "Sparkle_S_4.mp3"));
        // A wrong drop leaves the tag as it was, here 2 for index 1, so the letter can be picked
        // up again.
        EXPECT_EQ(g.letter(j)->tag(), j + 1);
        EXPECT_EQ(g.selectedLetter(), 100);
        EXPECT_GT(g.letter(j)->scaleY(), 1.1f) << "set large, then shrinks";
        run.h.stepSeconds(0.25);
        EXPECT_EQ(g.letter(j)->position(), home);
        // A waiting letter rests 0.2 below the outline's scale on each axis, 0.55 by 0.8, while a
        // placed one takes the outline's full 0.75 by 1.
        EXPECT_FLOAT_EQ(g.letter(j)->scaleX(), 0.55f);
        EXPECT_FLOAT_EQ(g.letter(j)->scaleY(), 0.8f);
    }
}

// The last argument turns each name into a test name suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Drops, DropCases,
    ::testing::Values(DropCase{"HomeWithoutAMove", Where::Home, false},
                      DropCase{"OwnOutlineCentre", Where::OwnCentre, true},
                      DropCase{"OwnOutlineCorner", Where::OwnEdge, true},
                      DropCase{"OneUnitOutsideOwnOutline", Where::JustOutside, false},
                      DropCase{"AnotherLettersOutline", Where::OtherOutline, false},
                      DropCase{"EmptyBoard", Where::EmptyBoard, false}),
    [](const ::testing::TestParamInfo<DropCase>& param) { return std::string(param.param.name); });

// ---- after a drop ----

TEST(AlphabetAfterDrop, TouchesWaitOneAndAHalfSecondsAfterARightDrop) {
    AlphabetRun run;
    run.untilPlay();
    Play_L4& g = run.game();
    run.place(0);
    // The first touch comes about 1.4 s after the drop and must be refused. Its two frames and
    // another 0.1 s bring the second touch to about 1.53 s, just past the limit.
    run.h.stepSeconds(1.4);
    run.h.down(run.letterAt(1));
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedLetter(), 0) << "still the placed letter's chain";
    run.h.up(run.letterAt(1));
    run.h.stepFrames(1);
    run.h.stepSeconds(0.1);
    run.h.down(run.letterAt(1));
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedLetter(), 1);
}

TEST(AlphabetAfterDrop, TouchesWaitAFifthOfASecondAfterAWrongDrop) {
    AlphabetRun run;
    run.untilPlay();
    Play_L4& g = run.game();
    run.drag(0, {1000, 20});
    // The same bracket around 0.2 s: the first touch comes at about 0.1 s and is refused, the
    // second at about 0.23 s and is taken.
    run.h.stepSeconds(0.1);
    run.h.down(run.letterAt(1));
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedLetter(), 100);
    // The refused touch is lifted so that the next one is a fresh press; a finger that merely
    // stays down would test something else.
    run.h.up(run.letterAt(1));
    run.h.stepFrames(1);
    run.h.stepSeconds(0.1);
    run.h.down(run.letterAt(1));
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedLetter(), 1);
}

TEST(AlphabetAfterDrop, TheCardFallsOntoItsLetterAndWobblesThenTheLetterSpeaks) {
    AlphabetRun run({.store = 9, .scaleX = 0.75f});
    run.untilPlay();
    Play_L4& g = run.game();
    // Index 2 with the store at 9 is letter 12, which is why the word expected below is number 12.
    const Vec2 slot = g.boardSlots()[2];
    run.place(2);
    run.sounds();

    Sprite* card = g.card(2);
    EXPECT_GT(card->position().y, slot.y) << "falling from above";
    run.h.stepSeconds(0.45);
    // The cues of the drop itself were drained above, so silence here shows that the word waits
    // for the card to land.
    EXPECT_TRUE(run.sounds().empty());
    EXPECT_EQ(g.findBurst(), nullptr);

    // RIGHT_ACT_2: the card has landed, the letter's word and the burst on the outline.
    run.h.stepSeconds(0.05);
    EXPECT_EQ(card->position(), slot);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"L7_Obj_S12.mp3"});
    const auto* burst = g.findBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*burst), "Tap_Part_2.plist");
    EXPECT_EQ(burst->position(), slot);
    EXPECT_FLOAT_EQ(burst->scaleX(), 0.75f);
    EXPECT_EQ(burst->localZOrder(), 10);

    // Rotation is sampled on each of 42 frames, 0.7 s at 60 frames a second, to catch both
    // extremes of the wobble. Starting from 0, a swing to one side only would leave the other
    // extreme at 0 and fail.
    float lowest = 0, highest = 0;
    for (int f = 0; f < 42; ++f) {
        run.h.stepFrames(1);
        lowest = std::min(lowest, card->rotation());
        highest = std::max(highest, card->rotation());
    }
    EXPECT_FLOAT_EQ(lowest, -5);
    EXPECT_FLOAT_EQ(highest, 5);
    EXPECT_EQ(card->rotation(), 0);
    EXPECT_EQ(card->position(), g.letter(2)->position()) << "the card sits on its letter";
    EXPECT_GT(card->localZOrder(), g.letter(2)->localZOrder());

    EXPECT_FALSE(g.playEnabled());
    // The steps so far add up to about 1.2 s, so 0.35 s more passes the 1.5 s after which play
    // opens and the placed letter is let go.
    run.h.stepSeconds(0.35);
    EXPECT_TRUE(g.playEnabled());
    EXPECT_EQ(g.selectedLetter(), 100);
}

}  // namespace
}  // namespace tp::test
