// Playing a picture: finds, wrong taps and stars, the completion, the game-over panel, and the
// buttons that leave or move on.
#include <gtest/gtest.h>

#include "differences_run.h"
#include "engine/inspect.h"

namespace tp::test {
namespace {

// One and a half frames at 60 frames a second, 0.025 s. Times are read at frame ends, so an event
// may show up one frame off, and the extra half absorbs rounding.
constexpr double kFrameSlack = 1.5 / 60;

class Play : public ::testing::Test {
  protected:
    // A fatal failure in here keeps the test body from running, so the tests below can rely on
    // play being enabled.
    void SetUp() override { run.untilPlay(); }
    // Looks up the running scene at each call, so after Replay has replaced the scene it gives the
    // new one. A reference kept across that change would dangle.
    Play_L5& g() { return run.game(); }
    DifferencesRun run{{.picture = 4}};
};

TEST_F(Play, AFindMarksBothHalvesAndMovesTheBarOneFifth) {
    // Reading the sounds also empties the record, so the next read holds just what the find
    // played.
    run.sounds();
    run.find(2, true);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Tap_12.mp3"});
    const Vec2 point = g().differencePoints()[2];
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        // The tag is 1 for a found spot and 0 for an open one; the edge cases below add the tags
        // up to count finds.
        EXPECT_EQ(g().spot(right, 2)->tag(), 1);
        EXPECT_FALSE(g().spot(right, 2)->isTouchEnabled());
        Sprite* c = g().circle(right, 2);
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->position(), point);
        EXPECT_GE(c->scale(), 0.7f);
        EXPECT_LE(c->scale(), 1.2f);
        EXPECT_GE(c->rotation(), 0);
        EXPECT_LE(c->rotation(), 360);
        // Converting to int drops any fraction, so the two sides are equal only for a whole
        // number.
        EXPECT_EQ(c->rotation(), float(int(c->rotation()))) << "a whole number of degrees";
        EXPECT_FALSE(g().circle(right, 1)->isVisible());
        EXPECT_EQ(g().spot(right, 1)->tag(), 0);
    }
    // Size and turn vary from find to find, but both halves must share the same values; separate
    // random draws would hardly ever agree.
    EXPECT_EQ(g().circle(false, 2)->scale(), g().circle(true, 2)->scale());
    EXPECT_EQ(g().circle(false, 2)->rotation(), g().circle(true, 2)->rotation());
    // The bar travels 339 units, from -169.5 to 169.5, so a fifth is 67.8 and the first find
    // leaves it at -101.7.
    EXPECT_FLOAT_EQ(g().barFront()->position().x, -169.5f + 67.8f);

    // A burst in each half at the difference; the handle keeps the right half's.
    int bursts = 0;
    for (bool right : {false, true})
        for (Node* n : g().half(right)->children())
            if (auto* p = dynamic_cast<ParticleSystem*>(n)) {
                EXPECT_EQ(tp::inspect::pictureName(*p), "Tap_Part_2.plist");
                EXPECT_EQ(p->position(), point);
                EXPECT_EQ(p->localZOrder(), 10);
                ++bursts;
            }
    EXPECT_EQ(bursts, 2);
    ParticleSystem* last = g().findBurst();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->parent(), g().half(true));
    EXPECT_TRUE(g().playEnabled());
}

TEST_F(Play, FiveFindsFillTheBarExactlyAndEndInTheNextButton) {
    // Starts at -169.5 and adds 67.8 per find: -101.7, -33.9, 33.9, 101.7, 169.5.
    const float expected[5] = {-101.7f, -33.9f, 33.9f, 101.7f, 169.5f};
    for (int i = 0; i < 5; ++i) {
        // Odd finds are tapped in the right half and even ones in the left, so progress must not
        // depend on the half.
        run.find(i, i % 2 == 1);
        EXPECT_NEAR(g().barFront()->position().x, expected[i], 1e-4) << "find " << i + 1;
    }
    // The steps on the way may be off by a rounding error, but this compares exactly: five
    // additions of 67.8 in float that miss 169.5 by a little would fail.
    EXPECT_EQ(g().barFront()->position().x, 169.5f) << "the bar ends exactly full";
    // Its left edge then lies on the stencil's: nothing of the bar is cut off.
    EXPECT_FLOAT_EQ(g().barFront()->boundingBox().minX(), -169.5f);

    // The record was not emptied at the start, so it also holds the opening and the earlier finds;
    // just the last cue matters here. The rfind from position 0 is a prefix test, as the number
    // after Vocal_S_ varies.
    const auto cues = run.sounds();
    ASSERT_FALSE(cues.empty());
    EXPECT_EQ(cues.back().rfind("Vocal_S_", 0), 0u) << "praise at the fifth find";
    EXPECT_FALSE(g().playEnabled());
    ParticleSystem* finish = g().finishBurst();
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*finish), "LC_Part_3.plist");
    EXPECT_EQ(finish->position(), Vec2(512, 384));
    EXPECT_TRUE(g().backButton()->isTouchEnabled()) << "Back stays on while celebrating";

    const double show = run.secondsUntil([&] { return g().celebration() != nullptr; });
    // The celebration comes 1 s after the fifth find, and the tap helper has already stepped one
    // frame of that second.
    EXPECT_NEAR(show, 1 - 1 / 60.0, kFrameSlack);
    EXPECT_EQ(tp::inspect::pictureName(*g().celebration()), "BG_Part_1.plist");
    EXPECT_EQ(g().celebration()->position(), Vec2(512, 768));
    EXPECT_EQ(g().celebration()->localZOrder(), 50);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"LC_S1.mp3"});
    const double next = run.secondsUntil([&] { return g().nextButton()->isVisible(); });
    EXPECT_NEAR(next, 3, kFrameSlack);
    EXPECT_TRUE(g().nextButton()->isTouchEnabled());
}

struct EdgeCase {
    const char* name;
    // Gets a run whose opening has just begun, so an action that needs play must call untilPlay
    // itself. That lets one case tap during the opening.
    std::function<void(DifferencesRun&)> act;
    int starsLeft;
    int found;
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class EdgeCases : public ::testing::TestWithParam<EdgeCase> {};

// Besides the expected cost and finds, each case must leave the two halves in agreement on every
// difference, however the taps were spread.
TEST_P(EdgeCases, CostAndFinds) {
    DifferencesRun run({.picture = 9});
    GetParam().act(run);
    Play_L5& g = run.game();
    EXPECT_EQ(run.starsLeft(), GetParam().starsLeft);
    int found = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g.spot(false, i)->tag(), g.spot(true, i)->tag()) << "difference " << i;
        EXPECT_EQ(g.circle(false, i)->isVisible(), g.circle(true, i)->isVisible());
        found += g.spot(false, i)->tag();
    }
    EXPECT_EQ(found, GetParam().found);
}

// Turns the picture's own coordinates, 1024 by 656 with the origin at the lower left, into a
// screen point. It follows the picture's present place, so it gives a shifted point while the
// picture shakes.
Vec2 pictureToScreen(DifferencesRun& run, Vec2 p) {
    return run.game().picture()->convertToWorldSpace(p);
}

INSTANTIATE_TEST_SUITE_P(
    Differences, EdgeCases,
    ::testing::Values(
        EdgeCase{"FoundPlaceTappedAgainCostsAStar",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     r.find(1);
                     // Difference 1 is already found, so this tap and the next one in the other
                     // half count as wrong: 3 stars less 2 leaves 1.
                     r.find(1);
                     r.find(1, true);
                 },
                 1, 1},
        EdgeCase{"EitherHalfFindsItInBothOnlyOnce",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     r.find(0, true);
                     r.find(3, false);
                     // The checks look at the half that was not tapped: 0 was found on the right
                     // and 3 on the left.
                     EXPECT_FALSE(r.game().spot(false, 0)->isTouchEnabled());
                     EXPECT_FALSE(r.game().spot(true, 3)->isTouchEnabled());
                 },
                 3, 2},
        EdgeCase{"TapsDuringTheOpeningAndTheSetUpCostNothing",
                 [](DifferencesRun& r) {
                     // The run has already stepped one frame since the scene was built. The first
                     // round steps 0.5 - 1/60 s to reach 0.5 s, and its two taps take a frame
                     // apiece, so the clock then stands at 0.5 + 2/60.
                     double at = 1 / 60.0;
                     for (double when : {0.5, 3.0, 4.5, 5.5}) {
                         r.h.stepSeconds(when - at);
                         r.tap(r.emptyPlace());
                         r.find(0);
                         at = when + 2 / 60.0;
                     }
                     EXPECT_FALSE(r.game().playEnabled());
                 },
                 3, 0},
        EdgeCase{"TapsDuringTheCelebrationCostNothing",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     r.findAll();
                     // The four taps fall about 0, 1, 2 and 3 s after the last find, both before
                     // and during the show that begins at 1 s.
                     for (int k = 0; k < 4; ++k) {
                         r.tap(r.emptyPlace());
                         r.h.stepSeconds(1);
                     }
                 },
                 3, 5},
        EdgeCase{"TapsAfterTheThirdWrongTapCostNothing",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     for (int k = 0; k < 3; ++k) r.tap(r.emptyPlace());
                     // The game is already lost here, so neither this wrong tap nor the find after
                     // it may change anything.
                     r.tap(r.emptyPlace());
                     r.find(2);
                     // Goes past the game-over panel's fall at 1 s and its buttons coming on at 2
                     // s, so the last tap meets the finished panel.
                     r.h.stepSeconds(2.5);
                     r.tap(r.emptyPlace());
                     // The count stays at 2 after three wrong taps: the third ends the game
                     // without being added.
                     EXPECT_EQ(r.game().wrongTaps(), 2);
                 },
                 0, 0},
        EdgeCase{"TheDividingLineIsInsideTheLeftHalf",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     // The bottom edge, the middle and the top edge of the line. Each tap costs a
                     // star, so the edges belong to the half too, and three taps leave none.
                     for (float y : {0.0f, 328.0f, 656.0f}) {
                         const Vec2 p = pictureToScreen(r, {512, y});
                         EXPECT_TRUE(r.game().half(false)->boundingBox().containsPoint(
                             r.game().picture()->convertToNodeSpace(p)));
                         r.tap(p);
                         // A shake lasts 0.4 s, so the picture is home again before the next point
                         // is worked out.
                         r.h.stepSeconds(0.5);
                     }
                 },
                 0, 0},
        EdgeCase{"OutsideBothHalvesNothingHappens",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     r.sounds();
                     // At home the picture is centred on y 335 and 656 high, so it covers y 7 to
                     // 663. Two points lie below that and two above.
                     for (Vec2 p : {Vec2(512, 3), Vec2(20, 3), Vec2(512, 700), Vec2(700, 668)})
                         r.tap(p);
                     EXPECT_TRUE(r.sounds().empty());
                     // Just inside the corners of the halves is inside.
                     r.tap(pictureToScreen(r, {0, 0}));
                     // The picture must stop shaking before its opposite corner is mapped to the
                     // screen. The two corner taps each cost a star, which leaves 1.
                     r.h.stepSeconds(0.5);
                     r.tap(pictureToScreen(r, {1024, 656}));
                 },
                 1, 0},
        EdgeCase{"TwoQuickFindsLeaveTwoBurstPairsPlaying",
                 [](DifferencesRun& r) {
                     r.untilPlay();
                     r.find(0);
                     r.find(4, true);
                     int playing = 0;
                     for (bool right : {false, true})
                         for (Node* n : r.game().half(right)->children())
                             if (auto* p = dynamic_cast<ParticleSystem*>(n))
                                 playing += !p->isFinished();
                     // Two finds with a burst in each half make four. The second find comes before
                     // the first pair has ended and must not cut it short.
                     EXPECT_EQ(playing, 4);
                     ParticleSystem* last = r.game().findBurst();
                     ASSERT_NE(last, nullptr);
                     EXPECT_EQ(last->position(), r.game().differencePoints()[4]);
                     EXPECT_EQ(last->parent(), r.game().half(true));
                 },
                 3, 2}),
    [](const ::testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

TEST_F(Play, AWrongTapTakesTheLeftmostStarAndShakesThePicture) {
    run.sounds();
    // Taken while the picture is at rest and used for all three taps, two of which come after a
    // shake has begun.
    const Vec2 place = run.emptyPlace();
    run.tap(place);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Tap_11.mp3"});
    EXPECT_FALSE(g().starFill(0)->isVisible());
    EXPECT_TRUE(g().starFill(1)->isVisible());
    EXPECT_EQ(g().wrongTaps(), 1);
    EXPECT_NE(g().picture()->position(), Vec2(512, 335)) << "shaking";
    const double still =
        run.secondsUntil([&] { return g().picture()->numberOfRunningActions() == 0; });
    // The shake takes 0.4 s and the tap has already stepped its first frame.
    EXPECT_NEAR(still, 0.4 - 1 / 60.0, kFrameSlack);
    EXPECT_EQ(g().picture()->position(), Vec2(512, 335));

    // A tap in mid-shake restarts it from home: the picture never drifts.
    run.tap(place);
    run.h.stepSeconds(0.1);
    // This is the third wrong tap, so no star is left. The 0.5 s after it outlast the shake but
    // end before the panel falls in at 1 s.
    run.tap(place);
    run.h.stepSeconds(0.5);
    EXPECT_EQ(g().picture()->position(), Vec2(512, 335));
    EXPECT_EQ(run.starsLeft(), 0);
}

TEST_F(Play, TheThirdWrongTapEndsInTheGameOverPanel) {
    for (int k = 0; k < 2; ++k) run.tap(run.emptyPlace());
    run.sounds();
    // Read before the tap, so the times measured from it include the tap's own frame and need no
    // correction.
    const double tapped = run.h.director().time();
    run.tap(run.emptyPlace());
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Tap_11.mp3"});
    EXPECT_FALSE(g().starFill(2)->isVisible());
    EXPECT_FALSE(g().backButton()->isTouchEnabled());
    EXPECT_FALSE(g().playEnabled());
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(g().spot(false, i)->isTouchEnabled());
    run.h.back();
    run.h.stepFrames(1);
    EXPECT_TRUE(run.gameRunning()) << "the back key is off with the button";

    // The dimmer beginning to show is the sign that the panel has started to fall.
    ASSERT_GE(run.secondsUntil([&] { return g().dimmer()->opacity() > 0; }), 0);
    EXPECT_NEAR(run.h.director().time() - tapped, 1, kFrameSlack) << "the panel falls in 1 s later";
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"LC_S4.mp3"});
    EXPECT_FALSE(g().homeButton()->isTouchEnabled());
    // The wait above ended one frame into the fall, so this completes a full second of it.
    run.h.stepSeconds(1 - 1 / 60.0);
    EXPECT_EQ(g().gameOverFrame()->position(), Vec2(512, 384)) << "bounced into the middle";
    EXPECT_EQ(g().dimmer()->opacity(), 255);

    ASSERT_GE(run.secondsUntil([&] { return g().homeButton()->isTouchEnabled(); }, 2), 0);
    EXPECT_NEAR(run.h.director().time() - tapped, 2, kFrameSlack)
        << "Home and Replay answer 2 s after the tap";
    EXPECT_TRUE(g().replayButton()->isTouchEnabled());
}

TEST_F(Play, ReplayStartsTheSamePictureWithThreeStarsAndHomeANewBoard) {
    for (int k = 0; k < 3; ++k) run.tap(run.emptyPlace());
    // Home and Replay come on 2 s after the third wrong tap, so 2.1 s is just past that.
    run.h.stepSeconds(2.1);
    run.sounds();
    run.tapButton(g().replayButton());
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Tap_1.mp3"});
    run.h.stepSeconds(0.6);
    ASSERT_TRUE(run.gameRunning());
    EXPECT_EQ(L8_STORE, 4);
    EXPECT_EQ(g().picture()->picture(), "L8_Img_4.png");
    EXPECT_EQ(run.starsLeft(), 3);
    EXPECT_EQ(g().wrongTaps(), 0);
    // The level board and one game. Had Replay pushed a scene, the lost game would still be
    // underneath and the stack would hold three.
    EXPECT_EQ(run.h.director().sceneStack().size(), 2u) << "replaced over the same board";

    run.untilPlay();
    for (int k = 0; k < 3; ++k) run.tap(run.emptyPlace());
    run.h.stepSeconds(2.1);
    run.tapButton(g().homeButton());
    run.h.stepSeconds(0.6);
    EXPECT_EQ(run.runningName(), "Level_Screen");
    EXPECT_EQ(run.h.director().sceneStack().size(), 1u)
        << "a new board, and the picker's board gone: each round home would leave one more";
}

TEST_F(Play, NextAfterTheLastPictureWrapsToTheFirstWithFullStars) {
    // Picture 4 stays on the screen; Next goes by L8_STORE, so the wrap can be tested without
    // playing the last picture.
    L8_STORE = L8_MAX;
    // Two stars are lost first, so that three stars on the next picture prove a reset.
    run.tap(run.emptyPlace());
    run.tap(run.emptyPlace());
    run.findAll();
    ASSERT_GE(run.secondsUntil([&] { return g().nextButton()->isTouchEnabled(); }, 6), 0);
    run.sounds();
    run.tapButton(g().nextButton());
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Sparkle_S_3.mp3"});
    EXPECT_FALSE(g().nextButton()->isVisible());
    EXPECT_EQ(g().celebration(), nullptr);

    // The change comes in steps: the picture number and the wrong-tap count are checked at 0.55 s,
    // the new picture, stars, bar and spots half a second later.
    run.h.stepSeconds(0.55);
    EXPECT_EQ(L8_STORE, 1);
    EXPECT_EQ(g().wrongTaps(), 0);
    run.h.stepSeconds(0.5);
    EXPECT_EQ(g().picture()->picture(), "L8_Img_1.png");
    EXPECT_EQ(run.starsLeft(), 3);
    EXPECT_EQ(g().barFront()->position(), Vec2(-169.5f, 0));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g().spot(false, i)->tag(), 0);
        // The same spot buttons serve the new picture, so they must have moved to its points as
        // well as being open again.
        EXPECT_EQ(g().spot(true, i)->position(), g().differencePoints()[size_t(i)]);
        EXPECT_FALSE(g().circle(false, i)->isVisible());
    }
    run.untilPlay();
    run.find(0);
    EXPECT_EQ(g().spot(true, 0)->tag(), 1) << "the new picture plays";
}

TEST_F(Play, BackPopsToThePickerFromTheCelebrationAndStopsItsSounds) {
    run.findAll();
    // Empties the raw sound record. It is used here because run.sounds() leaves out the stop_all
    // entries that this test is about.
    run.h.sound().take();
    run.tapButton(g().backButton());
    std::vector<std::string> ops;
    for (const auto& c : run.h.sound().take())
        ops.push_back(c.op == "play" ? std::filesystem::path(c.file).filename().string() : c.op);
    // The order matters: a stop_all after the click would cut off the click itself.
    EXPECT_EQ(ops, (std::vector<std::string>{"stop_all", "Tap_1.mp3"}));
    run.h.stepFrames(1);
    EXPECT_EQ(run.runningName(), "Level_Screen");
    EXPECT_EQ(run.h.director().sceneStack().size(), 1u);
    // Left running, the celebration would sound LC_S1.mp3 1 s after the last find; 5 s is long
    // enough to hear it.
    run.h.stepSeconds(5);
    EXPECT_TRUE(run.sounds().empty()) << "nothing of the game is left running";
}

TEST(DifferencesBackKey, DoesWhatBackDoesWhenBackIsTouchable) {
    DifferencesRun run;
    run.h.stepSeconds(4);
    run.h.back();
    run.h.stepFrames(1);
    EXPECT_TRUE(run.gameRunning()) << "Back is off while the curtain opens";
    // About 5.1 s after the scene was built, when the curtain is open and Back has come on.
    run.h.stepSeconds(1.1);
    ASSERT_TRUE(run.game().backButton()->isTouchEnabled());
    run.sounds();
    run.h.back();
    run.h.stepFrames(1);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"Tap_1.mp3"});
    EXPECT_EQ(run.runningName(), "Level_Screen");
}

}  // namespace
}  // namespace tp::test
