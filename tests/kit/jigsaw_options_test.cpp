// The jigsaw option board: its layout at build, the switches stored at once, the piece-count
// choice written to the level's own choice and STORE_CUT (and to nothing for a level without
// one), the close tap, and the opening and the two closing easings.
#include "kit/jigsaw_options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/globals.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Drives the jigsaw option board's tap handlers and easings directly on a headless stage, then
// reads back its nodes, the global game values, the settings and the sound log. Building the stage
// resets the globals, so `before` has to run between that reset and the board's build; a value set
// any earlier would be lost. A value that is needed only when a button is tapped can be set after
// the board is built. Time stands still unless a test steps the driver.
struct BoardStage {
    /// `before` runs after the game values are reset and before the board is built.
    explicit BoardStage(const Profile& p = k4by3, const std::function<void()>& before = {})
        : stage(p) {
        if (before) before();
        options.build(*stage.scene, 12);
    }
    std::vector<std::string> sounds() { return playedSounds(stage.h); }
    // Declared ahead of the board, so it is constructed first and destroyed last; the board is
    // built into this stage's scene.
    Stage stage;
    kit::JigsawOptionBoard options;
};

TEST(JigsawOptions, BuiltClosedWithEveryButtonOff) {
    BoardStage b(k4by3, [] {
        // The two switches get different values, so a tick wired to the wrong one would show. The
        // flag false selects the background switch, true the line switch.
        JIGSAW_BG = false;
        JIGSAW_LINE = true;
    });
    EXPECT_EQ(b.options.dimmer()->picture(), "Popup_BG.png");
    EXPECT_EQ(b.options.dimmer()->opacity(), 0);
    EXPECT_EQ(b.options.dimmer()->localZOrder(), 12);
    EXPECT_EQ(b.options.board()->picture(), "Stage_Board_1.png");
    // The middle of the 1024 x 768 window: 1024 / 2 = 512 and 768 / 2 = 384.
    EXPECT_EQ(b.options.board()->position(), tp::Vec2(512, 384));
    EXPECT_EQ(b.options.board()->scaleX(), 0);
    EXPECT_FALSE(b.options.tick(false)->isVisible());
    EXPECT_TRUE(b.options.tick(true)->isVisible());
    EXPECT_EQ(b.options.switchArea(false)->position(), tp::Vec2(365, 60));
    EXPECT_EQ(b.options.switchArea(true)->position(), tp::Vec2(546, 60));
    EXPECT_EQ(b.options.switchArea(true)->opacity(), 0);
    const tp::Size board = b.options.board()->contentSize();
    EXPECT_EQ(b.options.closeButton()->position(), tp::Vec2(board.width, board.height - 50));
    // Six piece-count buttons, two switch areas and the close button make nine.
    EXPECT_EQ(b.options.buttons().size(), 9u);
    for (int j = 1; j <= 6; ++j) {
        tp::Button* part = b.options.pieceCountButton(j);
        EXPECT_EQ(part->picture(), "Part_BTN_" + std::to_string(j) + ".png");
        // Buttons count from 1 but the position table from 0, hence j - 1.
        EXPECT_EQ(part->position(), kit::kPieceCountPositions[j - 1]);
        EXPECT_FALSE(part->isTouchEnabled());
    }
    EXPECT_FALSE(b.options.closeButton()->isTouchEnabled());
    EXPECT_FALSE(b.options.switchArea(false)->isTouchEnabled());
}

TEST(JigsawOptions, ASwitchTapFlipsTheValueItsTickAndTheStoredKey) {
    BoardStage b;
    // The flip below means something only if the switch starts on, so the test stops here if the
    // reset values change.
    ASSERT_TRUE(JIGSAW_BG);
    b.options.switchClicked(false);
    EXPECT_FALSE(JIGSAW_BG);
    EXPECT_FALSE(b.options.tick(false)->isVisible());
    EXPECT_FALSE(b.stage.h.settings().getBool("JIGSAW_BG_KEY"));
    b.options.switchClicked(true);
    EXPECT_TRUE(JIGSAW_LINE);
    EXPECT_TRUE(b.options.tick(true)->isVisible());
    EXPECT_TRUE(b.stage.h.settings().getBool("JIGSAW_LINE_KEY"));
    EXPECT_EQ(b.sounds(), (std::vector<std::string>{"Tap_2.mp3", "Tap_2.mp3"}));
}

TEST(JigsawOptions, APieceCountGoesToTheLevelsOwnChoice) {
    struct Case {
        int level;
        int* choice;
    };
    for (const Case& c : {Case{4, &STORE_CUT1}, Case{5, &STORE_CUT2}, Case{6, &STORE_CUT3}}) {
        SCOPED_TRACE(c.level);
        BoardStage b;
        // Set after the board is built, so the handler has to look up the level at the tap.
        LEVEL_STORE = c.level;
        int told = 0;
        b.options.onPieceCount = [&](int j) { told = j; };
        b.options.pieceCountClicked(4);
        EXPECT_EQ(*c.choice, 4);
        EXPECT_EQ(STORE_CUT, 4);
        EXPECT_EQ(told, 4);
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(b.options.pieceCountButton(j)->opacity(), j == 4 ? 100 : 255) << j;
        EXPECT_EQ(b.sounds(), (std::vector<std::string>{"Sparkle_S_3.mp3"}));
    }
    BoardStage other;
    LEVEL_STORE = 8;
    other.options.pieceCountClicked(2);
    EXPECT_EQ(STORE_CUT, 0) << "a level without a piece count writes none";
    // The new stage has reset the fours written in the loop, so a total of 3 is the untouched
    // state.
    EXPECT_EQ(STORE_CUT1 + STORE_CUT2 + STORE_CUT3, 3);
}

TEST(JigsawOptions, ShowChoiceOutOfRangeLeavesAllOpaque) {
    BoardStage b;
    // Dims one button first; otherwise the call with 0 would have nothing to undo.
    b.options.showChoice(3);
    b.options.showChoice(0);
    for (int j = 1; j <= 6; ++j) EXPECT_EQ(b.options.pieceCountButton(j)->opacity(), 255);
}

TEST(JigsawOptions, OpensToTheProfilesScaleAndClosesWithEitherBounce) {
    for (bool bounceAtEnd : {true, false}) {
        SCOPED_TRACE(bounceAtEnd);
        BoardStage b(k16by9);
        b.options.open();
        b.stage.h.stepSeconds(1.05);
        // The wide profile squeezes x only: 4:3 divided by 16:9 is 0.75.
        EXPECT_FLOAT_EQ(b.options.board()->scaleX(), 0.75f);
        EXPECT_FLOAT_EQ(b.options.board()->scaleY(), 1.0f);
        EXPECT_EQ(b.options.dimmer()->opacity(), 255);
        int closed = 0;
        b.options.onClose = [&] { ++closed; };
        b.options.closeClicked();
        EXPECT_EQ(closed, 1);
        b.options.close(bounceAtEnd);
        // A bounce at the end has shrunk most of the way a fifth in; one at the start has not.
        b.stage.h.stepSeconds(0.2);
        // Read in y, where the open scale is 1, so the limits below are plain fractions of full
        // size.
        const float early = b.options.board()->scaleY();
        if (bounceAtEnd)
            EXPECT_LT(early, 0.7f);
        else
            EXPECT_GT(early, 0.9f);
        // Brings the total to 1.1 seconds, by which time both easings must have ended.
        b.stage.h.stepSeconds(0.9);
        EXPECT_EQ(b.options.board()->scaleX(), 0);
        EXPECT_EQ(b.options.dimmer()->opacity(), 0);
    }
}

}  // namespace
}  // namespace kit_test
