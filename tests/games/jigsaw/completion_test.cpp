// The finished picture, the next button and its two alternating shows, and the picture number
// that advances and wraps.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/clipping_node.h"
#include "engine/inspect.h"
#include "jigsaw_run.h"

namespace tp::test {
namespace {

// Plays pictures to the end and follows the timed chain after the last drop: the reveal, the next
// button, the show and the load of the following picture. The fixture places every piece through
// the run, and the tests then step the clock and compare nodes, sounds and the level's picture
// number at set moments. Reading the sounds empties the log, so a test clears it just before the
// part it wants to compare. The constant is the tolerance for measured times, one and a half
// frames, since waits are counted in whole frames.
constexpr double kFrameSlack = 1.5 / 60;

// Picture 49 of level 4 is one short of the maximum of 50, so a few shows in a row cross the wrap.
class Completion : public ::testing::Test {
  protected:
    Play_L3& g() { return run.game(); }
    /// Plays the picture to its end and waits for the next button.
    void finishPicture() {
        run.placeAll();
        // A negative result means the wait ran out. The assert leaves just this helper, so the
        // calling test goes on and its own checks fail as well.
        ASSERT_GE(run.secondsUntil([&] { return g().nextButton()->isTouchEnabled(); }, 10), 0);
    }
    JigsawRun run{{.level = 4, .choice = 1, .picture = 49}};
};

TEST_F(Completion, TheLastPieceRevealsThePulsingPictureAndThenTheNextButton) {
    run.placeAll();
    // Read right after the last drop, so the last entry is the praise and not a sound of the
    // reveal.
    const auto cues = run.sounds();
    ASSERT_FALSE(cues.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The number after the prefix is left open.
    EXPECT_EQ(cues.back().rfind("Vocal_S_", 0), 0u) << "praise at the last drop";
    EXPECT_FALSE(g().playEnabled());
    EXPECT_FALSE(g().optionsButton()->isTouchEnabled());
    // The swap to the scene's copy comes with the last drop, before the board gives way to the
    // show.
    EXPECT_TRUE(g().sceneCharacter().holder->isVisible());
    EXPECT_FALSE(g().boardCharacter().holder->isVisible());
    run.h.stepSeconds(1);
    EXPECT_EQ(g().sidePanel()->position(), Vec2(1440, 345)) << "the empty tray slides away";

    // The wait starts 1 second after the last drop, so the full picture appears about 2 seconds
    // after it.
    const double reveal = run.secondsUntil([&] { return g().guidePicture()->opacity() == 255; });
    EXPECT_NEAR(reveal, 1.0, kFrameSlack);
    for (int i = 0; i < 4; ++i) {
        // The pieces go back to their parking spot when the single full picture takes their place.
        EXPECT_EQ(g().piece(i).boardPiece->position(), Vec2(500000, 500000));
        EXPECT_FALSE(g().piece(i).outlineGuide->isVisible());
    }
    EXPECT_TRUE(g().guidePicture()->isVisible());
    EXPECT_FALSE(g().optionsButton()->isVisible());
    // The lines below dereference the effect, so a null has to stop the test here.
    ASSERT_NE(g().completionEffect(), nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*g().completionEffect()), "BG_Part_1.plist");
    // The middle of the screen's top edge, given a screen of 1024 by 768.
    EXPECT_EQ(g().completionEffect()->position(), Vec2(512, 768));
    EXPECT_EQ(g().completionEffect()->localZOrder(), 50);
    run.h.stepSeconds(0.5);
    EXPECT_NEAR(g().guidePicture()->scale(), 0.95f, 1e-4) << "pulsing";
    EXPECT_FALSE(contains(run.sounds(), "L5_Obj_S49.mp3")) << "level 4 names no picture";

    // 2 seconds to the reveal, 0.5 for the pulse check and 1.5 here put the next button about 4
    // seconds after the last drop.
    const double next = run.secondsUntil([&] { return g().nextButton()->isVisible(); });
    EXPECT_NEAR(next, 1.5, kFrameSlack);
    EXPECT_TRUE(g().nextButton()->isTouchEnabled());
    EXPECT_TRUE(g().backButton()->isTouchEnabled());
}

TEST_F(Completion, ShowsAlternateABAAndEachEndsInTheNextPicture) {
    // What one show should do: its own sound, the time from the tap to open play, and the picture
    // number it leaves.
    struct Show {
        const char* sound;
        double untilPlay;
        int pictureAfter;
    };
    // Starting from 49, the numbers run 50, then 1 past the maximum, then 2. The long show and the
    // short one take turns, so the third is the first again.
    const Show shows[] = {{"LC_S3.mp3", 10.1, 50}, {"LC_S1.mp3", 4.1, 1}, {"LC_S3.mp3", 10.1, 2}};
    for (const Show& s : shows) {
        SCOPED_TRACE(s.sound);
        finishPicture();
        // Throws away the sounds of placing the pieces, so that the list after the tap can be
        // compared exactly.
        run.sounds();
        run.tapButton(g().nextButton());
        EXPECT_FALSE(g().nextButton()->isVisible());
        EXPECT_FALSE(g().playingBoard()->isVisible());
        EXPECT_EQ(run.sounds(), (std::vector<std::string>{"Sparkle_S_3.mp3", s.sound}));
        const double t = run.secondsUntil([&] { return g().playEnabled(); }, 15);
        // The tap has already used one frame of the show, so 10.1 seconds is measured as about
        // 10.083.
        EXPECT_NEAR(t, s.untilPlay - 1.0 / 60, kFrameSlack);
        EXPECT_EQ(L4_IMG, s.pictureAfter);
        EXPECT_EQ(g().guidePicture()->picture(),
                  "L4_Full_" + std::to_string(s.pictureAfter) + ".png");
        // Board and frame must be back at their starting places, or the next show would begin from
        // where this one ended.
        EXPECT_EQ(g().nextBoard()->position(), Vec2(1554, 30)) << "the next board waits again";
        EXPECT_EQ(g().completionFrame()->position(), Vec2(600, -384));
        EXPECT_TRUE(g().playingBoard()->isVisible());
        EXPECT_TRUE(g().optionsButton()->isVisible());
        EXPECT_EQ(g().completionEffect(), nullptr);
        EXPECT_EQ(run.inTray().size(), 4u);
    }
}

TEST_F(Completion, ShowAFramesRiseInAndOutWhileTheNextBoardSlidesIn) {
    finishPicture();
    run.tapButton(g().nextButton());
    run.h.stepSeconds(4);
    EXPECT_EQ(g().completionFrame()->position(), Vec2(600, 384));
    // Clears the tap's sounds, so the next second holds just the cue that falls at about 5
    // seconds.
    run.sounds();
    run.h.stepSeconds(1);
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"LC_S2.mp3"});
    run.h.stepSeconds(1.5);
    // 6.5 seconds after the tap the board has covered half of its 1024 units: 1554 - 512 = 1042.
    // The wide tolerance absorbs the extra frame from the tap.
    EXPECT_NEAR(g().nextBoard()->position().x, 1554 - 512, 10) << "half way in";
    EXPECT_GT(g().completionFrame()->position().y, 384);
}

TEST(CompletionLevelFive, NamesThePictureAndWrapsFromFifteen) {
    JigsawRun run({.level = 5, .choice = 1, .picture = 15});
    run.placeAll();
    // Just past the reveal at 2 seconds, when the name of the picture is spoken.
    run.h.stepSeconds(2.05);
    EXPECT_TRUE(contains(run.sounds(), "L5_Obj_S15.mp3"));
    ASSERT_GE(run.secondsUntil([&] { return run.game().nextButton()->isTouchEnabled(); }), 0);
    run.tapButton(run.game().nextButton());
    ASSERT_GE(run.secondsUntil([&] { return run.game().playEnabled(); }, 15), 0);
    EXPECT_EQ(L5_IMG, 1);
    EXPECT_EQ(run.game().piece(0).boardPicture->picture(), "L5_Full_1.png");
}

// A level, the picture it starts on and the picture that must follow.
struct WrapCase {
    int level, from, to;
};

TEST(CompletionWrap, EachLevelWrapsAtItsOwnMaximum) {
    // Level 4 wraps after 50 and level 6 after 15. The other cases step by one just below or far
    // from the limit, so a wrap that comes too early fails too.
    for (WrapCase c : {WrapCase{4, 50, 1}, WrapCase{4, 49, 50}, WrapCase{6, 15, 1},
                       WrapCase{6, 3, 4}, WrapCase{5, 14, 15}}) {
        SCOPED_TRACE(std::to_string(c.level) + ":" + std::to_string(c.from));
        JigsawRun run({.level = c.level, .choice = 1, .picture = c.from});
        run.placeAll();
        // The naming comes about 2 seconds later, so clearing here does not lose it.
        run.sounds();
        ASSERT_GE(run.secondsUntil([&] { return run.game().nextButton()->isTouchEnabled(); }), 0);
        run.tapButton(run.game().nextButton());
        ASSERT_GE(run.secondsUntil([&] { return run.game().playEnabled(); }, 15), 0);
        // Each level counts in its own global, so the one to read depends on the case.
        const int now = c.level == 4 ? L4_IMG : c.level == 5 ? L5_IMG : L6_IMG;
        EXPECT_EQ(now, c.to);
        const auto cues = run.sounds();
        const bool named = std::any_of(cues.begin(), cues.end(), [](const std::string& f) {
            return f.rfind("L5_Obj_S", 0) == 0;
        });
        EXPECT_EQ(named, c.level == 5) << "only level 5 names its pictures";
        EXPECT_FALSE(run.h.settings().has("L4_IMG_KEY")) << "the jigsaw's numbers are not stored";
    }
}

TEST_F(Completion, TheNextPictureUsesTheSameNodesAndStartsANewOrder) {
    finishPicture();
    // Counts clipping nodes alone, as effects come and go. Four pieces with a tray and a board
    // copy each give 8.
    auto pieces = [&] {
        std::vector<Node*> all;
        g().collectSubtree(all);
        return std::count_if(all.begin(), all.end(),
                             [](Node* n) { return dynamic_cast<ClippingNode*>(n) != nullptr; });
    };
    const auto before = pieces();
    // The count before must be taken ahead of this tap, which starts the show and the load.
    run.tapButton(g().nextButton());
    ASSERT_GE(run.secondsUntil([&] { return g().playEnabled(); }, 15), 0);
    EXPECT_EQ(pieces(), before);
    EXPECT_EQ(before, 8);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g().piece(i).trayBox->tag(), 0);
        EXPECT_EQ(g().piece(i).boardPiece->position(), Vec2(500000, 500000));
        EXPECT_TRUE(g().piece(i).outlineGuide->isVisible());
    }
    // Four pieces fill the four slots again, so none may be marked free.
    for (bool free : g().slotFree()) EXPECT_FALSE(free);
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

TEST(Effects, FinishedBurstsDoNotPileUpOverAPicture) {
    JigsawRun run({.level = 4, .choice = 4});
    run.placeAll();
    int effects = 0;
    std::vector<Node*> all;
    run.game().collectSubtree(all);
    // The comparison gives 0 or 1, which adds up to the number of effects still in the tree.
    for (Node* n : all) effects += dynamic_cast<ParticleSystem*>(n) != nullptr;
    // 16 placement bursts, 16 tray sparkles and the load burst were started; only those still
    // running remain.
    EXPECT_GT(effects, 0);
    // If finished bursts stayed, 16 + 16 + 1 = 33 would be found here.
    EXPECT_LE(effects, 6);
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

TEST(CompletionFrame, RisesSwayingOntoItsTargetAndAnyOtherKindOnlyStopsIt) {
    JigsawRun run({.level = 4, .choice = 1});
    Play_L3& g = run.game();
    Sprite* frame = g.completionFrame();
    // Kind 1 starts from the waiting place (600, -384), and its first half second moves the frame
    // 10 to the right and 100 up.
    g.Wrong_Act(1);
    run.h.stepSeconds(0.5);
    EXPECT_EQ(frame->position(), Vec2(610, -284)) << "the first half-second step";
    run.h.stepSeconds(1);
    // Three half-second steps have raised it by 300, from -384 to -84. The sideways moves cancel
    // in pairs, so x is 610 again.
    EXPECT_EQ(frame->position(), Vec2(610, -84)) << "swayed left and back";
    g.Wrong_Act(3);
    // Waits so that a motion still running would show as a changed position.
    run.h.stepSeconds(1);
    EXPECT_EQ(frame->position(), Vec2(610, -84));
    EXPECT_EQ(frame->numberOfRunningActions(), 0u);
    g.Wrong_Act(2);
    EXPECT_EQ(frame->position(), Vec2(600, 384)) << "kind 2 starts from the shown place";
    // Leaves upwards by a full screen height, 384 + 768 = 1152, and back at x 600 once the sway
    // has ended.
    run.h.stepSeconds(4);
    EXPECT_EQ(frame->position(), Vec2(600, 1152));
}

}  // namespace
}  // namespace tp::test
