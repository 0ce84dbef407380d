// The finished set: the completion on the third right drop, the celebration and its endless
// pulse cycle, Next and the reshuffled set, and the two ways out.
#include <gtest/gtest.h>

#include "matching_run.h"

namespace tp::test {
namespace {

// Plays the matching game to the end of a set on the headless driver and checks what follows: the
// praise and bursts, the pulse cycle, Next with its new set, and leaving for the level board. Each
// test gets its own run, already showing Play_L1, and first has to wait for play to begin before
// it drags anything. Reading the sounds also empties the list, so a call whose result is dropped
// clears earlier cues. Times are checked as frame counts at 60 frames a second.
class MatchingCompletion : public ::testing::Test {
  protected:
    Play_L1& g() { return run.game(); }
    MatchingRun run;
};

TEST_F(MatchingCompletion, FiresOnTheThirdRightDropBeforeItsCueAndBurst) {
    // The drops come in the order 2, 0, 1, so completion depends on the number placed and not on
    // the index. Object 1 is last, which is why the drop's burst is expected at target slot 1.
    run.untilPlay();
    run.place(2);
    run.place(0);
    EXPECT_EQ(g().finishBurst(), nullptr);
    EXPECT_TRUE(g().playEnabled());
    run.sounds();
    run.place(1);

    const auto cues = run.sounds();
    long vocal = -1;
    for (size_t i = 0; i < cues.size(); ++i)
        if (cues[i].rfind("Vocal_S_", 0) == 0) vocal = long(i);
    ASSERT_GE(vocal, 0) << "praise on completion";
    // indexOf gives -1 for a missing cue. As vocal is at least 0 here, the comparison also fails
    // when the drop's cue was not played at all.
    EXPECT_LT(vocal, indexOf(cues, "Sparkle_S_4.mp3")) << "praise before the drop's cue";
    EXPECT_FALSE(g().playEnabled());
    expectBurst(g().finishBurst(), "LC_Part_3.plist", &g(), {512, 384}, 50);
    expectBurst(g().findBurst(), "Tap_Part_2.plist", g().board(), g().targetSlots()[1], 10);
    EXPECT_TRUE(g().sceneCharacter().holder->isVisible());
    EXPECT_FALSE(g().boardCharacter().holder->isVisible());

    run.h.stepSeconds(1);
    EXPECT_EQ(g().panel()->position(), Vec2(610, -320)) << "the panel is away";
}

TEST_F(MatchingCompletion, CelebrationPulsesTheObjectsInTurnUntilNext) {
    run.untilPlay();
    for (int j = 0; j < 3; ++j) run.place(j);
    run.sounds();
    // LC_Show 1 s after the completion.
    const int show = run.framesUntil([&] { return g().celebration() != nullptr; });
    // One frame of the second has already gone when the counting starts, hence 59.
    EXPECT_EQ(show, 60 - 1);
    expectBurst(g().celebration(), "BG_Part_1.plist", &g(), {512, 768}, 50);
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"LC_S1.mp3"}));
    run.h.stepSeconds(1);
    EXPECT_EQ(g().board()->position(), Vec2(610, 200)) << "the board sank by 100";
    for (int j = 0; j < 3; ++j) EXPECT_EQ(g().target(j)->opacity(), 0);

    // Object 0 pulses at 1 s, 1 at 2 s, 2 at 3 s, 0 again at 4 s, and on for ever.
    auto pulsing = [&] {
        // Gives the index of the enlarged object, or -1 between pulses. The margin of 0.001 keeps
        // rounding around the resting scale of 1 from counting as a pulse.
        int n = -1;
        for (int j = 0; j < 3; ++j)
            if (g().object(j)->scale() > 1.001f) n = j;
        return n;
    };
    std::vector<int> order;
    // One second has passed since LC_Show, so these seven seconds take in the pulses starting at 1
    // to 7 s: two full rounds and a return to object 0, which shows that the cycle repeats.
    for (int f = 0; f < 60 * 7; ++f) {
        run.h.stepFrames(1);
        const int p = pulsing();
        // A pulse lasts many frames but is noted once, when the index changes; frames without a
        // pulse are skipped.
        if (p >= 0 && (order.empty() || order.back() != p)) order.push_back(p);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(g().nextButton()->isVisible()) << "LC_Hide, 3 s after LC_Show";
    EXPECT_TRUE(g().nextButton()->isTouchEnabled());
    EXPECT_TRUE(g().backButton()->isTouchEnabled());

    // Next ends the cycle and clears the celebration.
    run.tapButton(g().nextButton());
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"Sparkle_S_3.mp3"}));
    EXPECT_FALSE(g().nextButton()->isVisible());
    EXPECT_FALSE(g().nextButton()->isTouchEnabled());
    EXPECT_EQ(g().celebration(), nullptr);
    // The timers are checked by key because one left behind would show itself only when it next
    // fired.
    for (const char* key : {"LC_Vocal_1", "LC_Vocal_2", "LC_Vocal_3"})
        EXPECT_FALSE(g().isScheduled(key)) << key;
    run.h.stepSeconds(1);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(g().object(j)->scale(), 0) << "shrunk away";
}

TEST_F(MatchingCompletion, NextReshufflesAndLaysOutTheNewSet) {
    run.finishSet();
    // This is a copy, so it keeps the old order while the game reshuffles its own array.
    const std::array<int, 37> before = g().objectNumbers();
    run.tapButton(g().nextButton());
    // SET_VALUE at 1 s, LOAD_ANIM at 1.1 s, play 2 s later.
    const int reshuffled = run.framesUntil([&] { return g().objectNumbers() != before; });
    EXPECT_EQ(reshuffled, 60 - 1);
    EXPECT_EQ(g().board()->position(), Vec2(610, 200)) << "not yet laid out";
    const int laidOut = run.framesUntil([&] { return g().board()->position() == Vec2(610, 300); });
    // Counted from the reshuffle, not from the tap: 1.1 s less 1 s is 0.1 s, or 6 frames. The 120
    // frames below likewise start at the layout.
    EXPECT_EQ(laidOut, 6);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        const std::string n = std::to_string(g().objectNumber(j));
        EXPECT_EQ(g().object(j)->picture(), "L1_Obj_1_" + n + ".png");
        EXPECT_EQ(g().target(j)->picture(), "L1_Obj_2_" + n + ".png");
        // Placing had set the tags to 1000; j + 1 marks the objects as free to be picked up again.
        EXPECT_EQ(g().object(j)->tag(), j + 1);
        EXPECT_EQ(g().object(j)->position(), g().startSlots()[j]);
        EXPECT_EQ(g().target(j)->position(), g().targetSlots()[j]);
    }
    EXPECT_FALSE(g().sceneCharacter().holder->isVisible());
    EXPECT_TRUE(g().boardCharacter().holder->isVisible());
    EXPECT_EQ(run.framesUntil([&] { return g().playEnabled(); }), 120);
    // And the new set plays to its end like the first.
    for (int j = 0; j < 3; ++j) run.place(j);
    EXPECT_FALSE(g().playEnabled());
    EXPECT_NE(g().finishBurst(), nullptr);
}

TEST(MatchingWaysOut, BackButtonCancelsTimersAndSoundsTheBackKeyDoesNot) {
    struct Case {
        const char* name;
        bool button;
    };
    for (const Case c : {Case{"button", true}, Case{"key", false}}) {
        SCOPED_TRACE(c.name);
        MatchingRun run;
        run.untilPlay();
        // The reference is taken before leaving, since game() expects Play_L1 to be the running
        // scene and the level board takes that place as soon as the fade starts. It is read only
        // while the fade still runs.
        Play_L1& g = run.game();
        run.sounds();
        if (c.button) {
            run.tapButton(g.backButton());
            EXPECT_FALSE(g.backButton()->isTouchEnabled());
        } else {
            run.h.back();
            run.h.stepFrames(1);
        }
        const auto cues = run.sounds();
        const std::vector<std::string> expected =
            c.button ? std::vector<std::string>{"stop_all", "Tap_1.mp3"}
                     : std::vector<std::string>{};
        EXPECT_EQ(cues, expected);
        // The blink and the clouds go on under the fade only when the key left.
        EXPECT_EQ(g.isScheduled("Create_Cloud"), !c.button);
        EXPECT_EQ(g.isScheduled("Eyes_Close"), !c.button);
        EXPECT_EQ(run.running(), "Level_Screen");
        EXPECT_TRUE(run.h.director().inTransition()) << "behind a fade";
        // One frame of the fade has already passed, so 29 of its 30 frames remain.
        run.h.stepSeconds(0.5 - 1.0 / 60);
        EXPECT_FALSE(run.h.director().inTransition()) << "of 0.5 s";
    }
}

TEST(MatchingWaysOut, BackButtonIsDeadDuringTheOpeningTheKeyIsNot) {
    MatchingRun run;
    run.h.stepSeconds(2);
    run.h.tap(run.onScreen(run.game().backButton()));
    run.h.stepFrames(1);
    // Checking this before the key is pressed shows that the tap did nothing, so the later change
    // of scene comes from the key.
    EXPECT_EQ(run.running(), "Play_L1");
    EXPECT_TRUE(run.sounds().empty());
    run.h.back();
    run.h.stepSeconds(0.6);
    EXPECT_EQ(run.running(), "Level_Screen");
}

}  // namespace
}  // namespace tp::test
