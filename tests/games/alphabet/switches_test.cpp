// The Shuffle and Alpha switches restarting the scene, and leaving by the back button or key.
#include <gtest/gtest.h>

#include "alphabet_run.h"

namespace tp::test {
namespace {

// Taps the Shuffle and Alpha switches and uses the two ways back to the level board, checking what
// happens at once and what has happened when the fade ends. A switch flips one global and starts a
// new scene that reads it, so the tests fetch the running game again after the fade. The level
// store outlives the restart, and order mode resumes from it. Steps of 0.55 s cover the
// half-second fade with a small margin.
struct SwitchCase {
    const char* name;
    bool shuffleSwitch;  // which button is tapped: Shuffle or Alpha
};

class EachSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(EachSwitch, FlipsItsGlobalAndRestartsTheSceneBehindAHalfSecondFade) {
    const SwitchCase c = GetParam();
    AlphabetRun run({.store = 3, .scaleX = 0.75f});
    run.untilPlay();
    // Once the fade is over this pointer serves only for comparing addresses and must not be
    // followed.
    Play_L4* before = &run.game();
    Button* b = c.shuffleSwitch ? before->shuffleButton() : before->alphaButton();
    run.sounds();
    run.tapButton(b);

    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Sparkle_S_3.mp3"});
    EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_LT(b->scaleY(), 1) << "the press pulse";
    // Shuffle starts false and Alpha true. Tapping Shuffle makes both true and tapping Alpha makes
    // both false, so one expected value fits both globals.
    EXPECT_EQ(SHUFFLE_BOOL, c.shuffleSwitch);
    EXPECT_EQ(ALPHA_BOOL, c.shuffleSwitch) << "the other switch keeps its value";
    run.h.stepSeconds(0.55);
    Play_L4& after = run.game();
    ASSERT_NE(&after, before);

    // A fresh scene from the curtain, its switch picture showing the new value.
    EXPECT_FALSE(after.backButton()->isTouchEnabled());
    EXPECT_EQ(after.curtains()[0]->position().x, 0);
    if (c.shuffleSwitch) {
        EXPECT_EQ(after.shufflePicture(), "BTN_Shuffle_2.png");
        // Shuffle mode starts at the head of its own list, so the first index is 0 although the
        // store still holds 3.
        EXPECT_EQ(after.firstLetter(), 0);
    } else {
        EXPECT_EQ(after.alphaPicture(), "BTN_Alpha_1.png");
        EXPECT_EQ(after.letter(0)->picture(), "L7_Alpha_A2_4.png") << "small letters, same set";
    }
    EXPECT_EQ(L7_STORE, 3);

    // Flipping again goes back; the value lives in the global only, never in the settings.
    run.untilPlay();
    // The reference is still good here, since the scene it names is replaced only after this tap.
    run.tapButton(c.shuffleSwitch ? after.shuffleButton() : after.alphaButton());
    run.h.stepSeconds(0.55);
    EXPECT_FALSE(SHUFFLE_BOOL);
    EXPECT_TRUE(ALPHA_BOOL);
    EXPECT_EQ(run.game().firstLetter(), 3) << "order mode comes back at the set reached";
    EXPECT_EQ(run.game().letter(0)->picture(), "L7_Alpha_A1_4.png");
    EXPECT_TRUE(run.h.settings().writes.empty());
}

INSTANTIATE_TEST_SUITE_P(Switches, EachSwitch,
                         ::testing::Values(SwitchCase{"Shuffle", true}, SwitchCase{"Alpha", false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(AlphabetSwitches, ARestartInOrderModeKeepsTheSetReached) {
    AlphabetRun run;
    run.untilPlay();
    run.playSet();
    EXPECT_EQ(L7_STORE, 3);
    run.tapButton(run.game().alphaButton());
    run.h.stepSeconds(0.55);
    run.untilPlay();
    // Playing one set of three moves the store from 0 to 3, so the restarted scene shows letters 3
    // + 1 to 3 + 3.
    EXPECT_EQ(run.setLetters(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(run.game().letter(0)->picture(), "L7_Alpha_A2_4.png");
}

TEST(AlphabetBack, TheButtonCancelsEverythingAndLeavesForTheLevelBoard) {
    AlphabetRun run({.scaleX = 0.75f});
    run.untilPlay();
    run.place(0);  // its chain's timers are pending
    Play_L4& g = run.game();
    run.sounds();
    run.tapButton(g.backButton());
    // The order matters: stopping all sounds has to come before the tap sound, or it would cut
    // that off too.
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"stop_all", "Tap_1.mp3"}));
    EXPECT_FALSE(g.backButton()->isTouchEnabled());
    EXPECT_FALSE(g.isScheduled("RIGHT_ACT_2"));
    // Long enough to pass both the fade and the 0.5 s at which RIGHT_ACT_2 would have spoken the
    // word, so silence means its timer was cancelled.
    run.h.stepSeconds(0.55);
    EXPECT_TRUE(run.sounds().empty()) << "the chain's word never comes";
    EXPECT_EQ(run.runningName(), "Level_Screen");
}

TEST(AlphabetBack, TheKeyDoesWhatTheButtonDoesWheneverTheButtonCouldBeTapped) {
    AlphabetRun run;
    // During the curtain neither the button nor the key does anything.
    run.h.stepSeconds(4.9);
    run.h.tap(run.onScreen(run.game().backButton()));
    run.h.back();
    // Longer than a fade, so a press wrongly accepted during the curtain would already have left
    // the alphabet scene.
    run.h.stepSeconds(0.6);
    EXPECT_TRUE(run.alphabetRunning());

    run.h.stepSeconds(0.2);
    Button* back = run.game().backButton();
    run.sounds();
    run.h.back();
    run.h.stepFrames(1);
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"stop_all", "Tap_1.mp3"}));
    EXPECT_FALSE(back->isTouchEnabled());
    run.h.stepSeconds(0.55);
    EXPECT_EQ(run.runningName(), "Level_Screen");
}

}  // namespace
}  // namespace tp::test
