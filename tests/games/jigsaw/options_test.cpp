// The in-scene option board (switches stored at once, applied on close; the piece-count buttons
// that rebuild the scene), the back button and the back key.
#include <gtest/gtest.h>

#include "jigsaw_run.h"

namespace tp::test {
namespace {

// Plays the jigsaw scene through its option board and its ways out, checking the stored switches,
// the rebuilt scene and the scene stack after each move. The Options tests share a fixture that
// starts each one with play enabled; they tap the board's buttons and then read the globals the
// scene writes, such as JIGSAW_BG and STORE_CUT1. The Back tests build their own runs, because
// they need other moments: before play, during the next show or with the board open. A choice of
// piece count replaces the running scene, so the fixture looks the scene up again at every use.
class Options : public ::testing::Test {
  protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a scene that never
    // reached play.
    void SetUp() override { run.untilPlay(); }
    // Fetched anew on each call: after a piece-count button the running scene is another object,
    // and a kept reference would still mean the old one.
    Play_L3& g() { return run.game(); }
    // Taps the options button and returns once the close button takes touches, so callers can tap
    // the board at once. The ASSERT inside ends only this helper; the calling test is marked
    // failed but carries on.
    void open() {
        run.tapButton(g().optionsButton());
        EXPECT_FALSE(g().playEnabled());
        EXPECT_FALSE(g().backButton()->isTouchEnabled());
        EXPECT_FALSE(g().bgSwitch()->isTouchEnabled()) << "touches come a second later";
        ASSERT_GE(run.secondsUntil([&] { return g().closeButton()->isTouchEnabled(); }, 2), 0);
        EXPECT_FLOAT_EQ(g().optionBoard()->scaleX(), 1.0f);
        EXPECT_EQ(g().dimmer()->opacity(), 255);
    }
    // Built anew for each test. At level 4 the choice goes to STORE_CUT1 and the picture to
    // L4_IMG; choice 3 cuts 9 pieces.
    JigsawRun run{{.level = 4, .choice = 3, .picture = 7}};
};

// The two flags read in opposite senses: JIGSAW_BG true shows the guide picture, while JIGSAW_LINE
// true hides the outlines. That is why the outlines vanish at the close although the line tick is
// visible.
TEST_F(Options, SwitchesAreStoredAtOnceAndAppliedWhenTheBoardCloses) {
    ASSERT_TRUE(JIGSAW_BG);
    ASSERT_FALSE(JIGSAW_LINE);
    open();
    run.tapButton(g().bgSwitch());
    run.tapButton(g().lineSwitch());
    EXPECT_FALSE(JIGSAW_BG);
    EXPECT_TRUE(JIGSAW_LINE);
    EXPECT_FALSE(g().bgTick()->isVisible());
    EXPECT_TRUE(g().lineTick()->isVisible());
    EXPECT_FALSE(run.h.settings().getBool("JIGSAW_BG_KEY"));
    EXPECT_TRUE(run.h.settings().getBool("JIGSAW_LINE_KEY"));
    EXPECT_TRUE(g().guidePicture()->isVisible()) << "the board waits for the close";
    EXPECT_TRUE(g().piece(0).outlineGuide->isVisible());

    run.tapButton(g().closeButton());
    EXPECT_FALSE(g().guidePicture()->isVisible());
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(g().piece(i).outlineGuide->isVisible());
    EXPECT_FALSE(g().playEnabled());
    // Play returns one second after the close, within a frame and a half at 60 frames a second.
    const double back = run.secondsUntil([&] { return g().playEnabled(); }, 2);
    EXPECT_NEAR(back, 1.0, 1.5 / 60);
    EXPECT_TRUE(g().backButton()->isTouchEnabled());
    EXPECT_TRUE(g().optionsButton()->isTouchEnabled());
    EXPECT_FALSE(g().nextButton()->isTouchEnabled());
    EXPECT_EQ(g().optionBoard()->scaleX(), 0);
}

// Sets JIGSAW_LINE directly so that one tap on its switch turns outlines back on. The background
// switch is tapped twice and must end where it began. One piece is placed first, so the loop over
// all 9 covers a placed piece as well as loose ones.
TEST_F(Options, TurningOutlinesBackOnShowsThemUnderPlacedPiecesToo) {
    JIGSAW_LINE = true;
    const int i = run.inTray().front();
    run.place(i);
    run.h.stepSeconds(1);
    open();
    run.tapButton(g().lineSwitch());
    run.tapButton(g().bgSwitch());
    run.tapButton(g().bgSwitch());
    run.tapButton(g().closeButton());
    EXPECT_FALSE(JIGSAW_LINE);
    EXPECT_TRUE(JIGSAW_BG);
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(g().piece(k).outlineGuide->isVisible()) << k;
    EXPECT_TRUE(g().guidePicture()->isVisible());
    EXPECT_EQ(g().guidePicture()->opacity(), 50);
}

TEST_F(Options, APieceCountButtonRebuildsTheSceneWithTheSamePicture) {
    open();
    // Only the address is kept, to compare with the new scene; nothing is read through it after
    // the tap.
    Scene* old = &g();
    // Empties the sound log, so the check after the tap sees that tap's cue alone.
    run.sounds();
    run.tapButton(g().pieceCountButton(5));
    EXPECT_EQ(STORE_CUT1, 5);
    EXPECT_EQ(STORE_CUT, 5);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Sparkle_S_3.mp3"});
    // 0.9 s falls inside the one-second fade, and the further 0.2 s brings the total to 1.1 s,
    // just past it.
    run.h.stepSeconds(0.9);
    EXPECT_TRUE(run.h.director().inTransition()) << "a 1-second fade";
    run.h.stepSeconds(0.2);
    EXPECT_FALSE(run.h.director().inTransition());
    ASSERT_TRUE(run.jigsawRunning());
    EXPECT_NE(&g(), old);
    EXPECT_EQ(g().pieceCount(), 25);
    ASSERT_EQ(run.h.director().sceneStack().size(), 2u) << "the level board stays underneath";
    EXPECT_STREQ(run.h.director().sceneStack()[0]->sceneName(), "Level_Screen");
    run.untilPlay();
    EXPECT_EQ(L4_IMG, 7);
    EXPECT_EQ(g().guidePicture()->picture(), "L4_Full_7.png");
    EXPECT_EQ(g().pieceCountButton(5)->opacity(), 100);
}

// The run already uses choice 3, so this tap changes no count and must still build a new scene.
// The level is 4, so only STORE_CUT1 may follow the button.
TEST_F(Options, TheCurrentCountRebuildsTooAndOtherLevelsKeepTheirChoice) {
    open();
    Scene* old = &g();
    run.tapButton(g().pieceCountButton(3));
    run.h.stepSeconds(1.1);
    EXPECT_NE(&g(), old);
    EXPECT_EQ(g().pieceCount(), 9);
    EXPECT_EQ(STORE_CUT2, 1);
    EXPECT_EQ(STORE_CUT3, 1);
}

TEST_F(Options, TwoTapsBeforeTheSceneChangesBuildOneNewScene) {
    open();
    // Both points are read before the first tap, so the second tap needs nothing from a scene that
    // may already be on its way out.
    const Vec2 five = run.onScreen(g().pieceCountButton(5));
    const Vec2 two = run.onScreen(g().pieceCountButton(2));
    run.h.down(five);
    run.h.up(five);
    run.h.down(two);
    run.h.up(two);
    EXPECT_EQ(STORE_CUT1, 5) << "the second tap came too late";
    run.h.stepSeconds(1.1);
    EXPECT_EQ(run.h.director().sceneStack().size(), 2u);
    EXPECT_EQ(g().pieceCount(), 25);
}

TEST(Back, DoesNothingUntilTheCurtainHasOpened) {
    JigsawRun run({.level = 4, .choice = 1});
    // Stops short of the opening's end, then tries both the button and the key; the two frames
    // after them give a wrongly accepted pop time to show.
    run.h.stepSeconds(4.9);
    run.h.tap(run.onScreen(run.game().backButton()));
    run.h.back();
    run.h.stepFrames(2);
    EXPECT_TRUE(run.jigsawRunning());
}

TEST(Back, TheButtonPopsBackToTheLevelBoard) {
    JigsawRun run({.level = 4, .choice = 1});
    run.untilPlay();
    run.sounds();
    run.tapButton(run.game().backButton());
    // The order matters: stop_all comes before the tap cue, so the cue is not cut off with the
    // other sounds.
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"stop_all", "Tap_1.mp3"}));
    run.h.stepFrames(1);
    EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
    EXPECT_EQ(run.h.director().sceneStack().size(), 1u);
}

TEST(Back, DuringTheNextShowCancelsItsTimers) {
    JigsawRun run({.level = 4, .choice = 1, .picture = 9});
    run.placeAll();
    ASSERT_GE(run.secondsUntil([&] { return run.game().nextButton()->isTouchEnabled(); }), 0);
    run.tapButton(run.game().nextButton());
    // Goes far enough into the next show for LC_ACT_4 to be waiting, which the check below
    // confirms before leaving.
    run.h.stepSeconds(6);
    Play_L3& g = run.game();
    EXPECT_TRUE(g.isScheduled("LC_ACT_4"));
    run.h.tap(run.onScreen(g.backButton()));
    EXPECT_FALSE(g.isScheduled("LC_ACT_4"));
    // Long enough for a surviving timer to fire and move L4_IMG on from 9.
    run.h.stepSeconds(10);
    EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
    EXPECT_EQ(L4_IMG, 9) << "SET_VALUE never ran";
}

TEST(Back, TheBackKeyLeavesLikeTheButtonAndClosesAnOpenBoard) {
    JigsawRun run({.level = 4, .choice = 1});
    run.untilPlay();
    Play_L3& g = run.game();
    run.tapButton(g.optionsButton());
    // Pressed while the board is still opening, when the key must neither close it nor leave the
    // scene.
    run.h.back();
    EXPECT_TRUE(run.jigsawRunning()) << "while the board opens nothing can be tapped";
    run.h.stepSeconds(1);
    run.h.back();
    run.h.stepSeconds(1);
    EXPECT_TRUE(run.jigsawRunning());
    EXPECT_EQ(g.optionBoard()->scaleX(), 0) << "the back key closed the board";
    EXPECT_TRUE(g.playEnabled());
    run.h.back();
    run.h.stepFrames(1);
    EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
    // One key press pops one scene: a second one right after does not pop the level board.
    EXPECT_EQ(run.h.director().sceneStack().size(), 1u);
}

// Releases the key twice before stepping any frames. One scene left means only the first release
// popped; a second pop would have taken the level board too.
TEST(Back, ATwiceReleasedKeyPopsOnlyTheJigsaw) {
    JigsawRun run({.level = 4, .choice = 1});
    run.untilPlay();
    run.h.back();
    run.h.back();
    run.h.stepFrames(2);
    EXPECT_EQ(run.h.director().sceneStack().size(), 1u);
}

}  // namespace
}  // namespace tp::test
