// The finished picture: the celebration's timeline, the next button and the stored picture
// number, and the ways out (back button and back key).
#include <gtest/gtest.h>

#include "cutout_run.h"
#include "engine/inspect.h"

namespace {

using cutout_test::contains;
using cutout_test::CutoutOptions;
using cutout_test::CutoutRun;

// Plays pictures to their last piece and checks the celebration, the move to the following
// picture, and both ways out. The last drop starts a chain of timed steps at 2 s, 5 s and 7 s, the
// last of which shows Next. Tapping Next clears the celebration, stores the new number about a
// second later and loads its pieces shortly after that. Going back cancels the pending steps and
// leaves the stored number alone. Checks of exact moments stop one frame short, confirm that
// nothing has happened, and then step one more.
constexpr tp::Vec2 kParked{500000, 500000};

CutoutOptions picture(int level, int p) {
    CutoutOptions o;
    o.level = level;
    o.picture = p;
    return o;
}

// Looks at direct children only, so an effect attached deeper in the tree would not be found.
bool hasEffect(tp::Node& parent, const std::string& file) {
    for (tp::Node* n : parent.children())
        if (tp::inspect::pictureName(*n) == file) return true;
    return false;
}

// A match must begin at the first character, which lets a caller test for a group of cues without
// knowing which one was played.
bool startsWith(const std::vector<std::string>& sounds, const std::string& prefix) {
    for (const std::string& s : sounds)
        if (s.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST(CutoutCompletion, CelebratesOnTheLastDropOnlyThenShowsNext) {
    CutoutRun run(picture(2, 6));
    run.untilPlay();
    Play_L2& g = run.game();
    // Stops one short of the count, leaving the last piece for the hand-driven drop below.
    for (int i = 0; i + 1 < g.pieceCount(); ++i) {
        run.place(i);
        EXPECT_TRUE(g.playEnabled()) << "not before the last piece";
        EXPECT_FALSE(startsWith(run.sounds(), "Vocal_S_"));
    }
    // The last piece, released without a frame after it: times below count from the release.
    const int last = g.pieceCount() - 1;
    run.h.down(run.trayOnScreen(last));
    run.h.stepFrames(1);
    run.h.move(run.holeOnScreen(last));
    run.h.stepFrames(1);
    run.h.up(run.holeOnScreen(last));
    // The drop's own frame: praise, the character in front, the burst; play is over.
    std::vector<std::string> s = run.sounds();
    EXPECT_TRUE(startsWith(s, "Vocal_S_"));
    EXPECT_FALSE(g.playEnabled());
    EXPECT_TRUE(g.sceneCharacter().holder->isVisible());
    EXPECT_FALSE(g.boardCharacter().holder->isVisible());
    EXPECT_TRUE(hasEffect(g, "LC_Part_2.plist"));

    // Touches during the celebration do nothing.
    run.h.down(run.trayOnScreen(0));
    run.h.move({500, 300});
    run.h.up({500, 300});
    EXPECT_EQ(g.selectedPiece(), 100);

    // 119 frames end one short of the 2 s step, so the checks here and after the next frame fix
    // its exact moment.
    run.h.stepFrames(2 * 60 - 1);
    EXPECT_FALSE(contains(run.sounds(), "LC_S1.mp3"));
    EXPECT_FALSE(g.finishedOverlay()->isVisible());
    run.h.stepFrames(1);  // 2 s
    EXPECT_TRUE(contains(run.sounds(), "LC_S1.mp3"));
    EXPECT_TRUE(g.finishedOverlay()->isVisible());
    EXPECT_EQ(tp::inspect::pictureName(*g.finishedOverlay()), "L2_Full_U6.png");
    // The overlay is placed in the holder's own coordinates, so half the holder's content size
    // centres it on the picture.
    EXPECT_EQ(g.finishedOverlay()->position(),
              tp::Vec2(g.pictureHolder()->contentSize().width / 2,
                       g.pictureHolder()->contentSize().height / 2));
    EXPECT_TRUE(hasEffect(g, "BG_Part_1.plist"));
    ASSERT_NE(g.celebrationEffect(), nullptr);
    EXPECT_EQ(g.celebrationEffect()->position(), tp::Vec2(512, 768));
    for (tp::Sprite* copy : g.dragCopies()) EXPECT_EQ(copy->position(), kParked);

    run.h.stepFrames(2 * 60);  // 4 s: the slide and the fade are done
    // The picture slides down from 420 to 270, and by then the name has faded in fully.
    EXPECT_NEAR(g.pictureHolder()->position().y, 420 - 150, 1e-3);
    EXPECT_EQ(g.nameLabel()->opacity(), 255);
    EXPECT_FALSE(g.nameLabel()->string().empty());
    run.h.stepFrames(60 - 1);
    EXPECT_FALSE(g.halo()->isVisible());
    // Drains the record so that the picture's sound has to come from the single frame stepped
    // next.
    run.sounds();
    run.h.stepFrames(1);  // 5 s: the picture's own sound, the halo and the pulses
    EXPECT_TRUE(contains(run.sounds(), "L2_Obj_S6.mp3"));
    EXPECT_TRUE(g.halo()->isVisible());
    // Counting from 5 s: 1.25 s is 75 frames, then 44 and 1 more make 120, which puts Next at
    // exactly 7 s.
    run.h.stepSeconds(1.25);
    EXPECT_GT(g.halo()->rotation(), 0);
    EXPECT_GT(g.pictureHolder()->scale(), 1.0f);
    EXPECT_FALSE(g.nextButton()->isVisible());
    run.h.stepFrames(45 - 1);
    EXPECT_FALSE(g.nextButton()->isVisible());
    run.h.stepFrames(1);  // 7 s
    EXPECT_TRUE(g.nextButton()->isVisible());
    EXPECT_TRUE(g.nextButton()->isTouchEnabled());
    EXPECT_TRUE(g.backButton()->isTouchEnabled());
    EXPECT_EQ(L2_IMG, 6) << "nothing is stored before Next";
    EXPECT_FALSE(run.h.settings().has(tp::kL2ImgKey));
}

// Plays the picture to the next button and taps it.
void finishAndTapNext(CutoutRun& run) {
    run.untilPlay();
    run.placeAll();
    // A negative result means the button never opened within 10 s. ASSERT leaves only this helper,
    // so the tap is skipped but the calling test carries on.
    ASSERT_GE(run.secondsUntil([&] { return run.game().nextButton()->isTouchEnabled(); }, 10), 0);
    run.tapButton(run.game().nextButton());
}

TEST(CutoutCompletion, NextStoresTheFollowingPictureAndLoadsIt) {
    struct Case {
        int level, from, to, pieces;
        const char* key;
        const char* piece;
    };
    // The rows cover both levels, each with its own settings key and piece names, an ordinary step
    // such as 4 to 5, and the return from 29 to 1. The number of pieces belongs to the new
    // picture.
    const Case cases[] = {
        {2, 4, 5, 6, tp::kL2ImgKey, "L2_Cut_5_1.png"},
        {2, 29, 1, 5, tp::kL2ImgKey, "L2_Cut_1_1.png"},  // the wrap
        {3, 29, 1, 5, tp::kL3ImgKey, "L2_Cut_1_C1.png"},
        {3, 12, 13, 6, tp::kL3ImgKey, "L2_Cut_13_C1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.from));
        CutoutRun run(picture(c.level, c.from));
        Play_L2& g = run.game();
        finishAndTapNext(run);
        std::vector<std::string> s = run.sounds();
        EXPECT_TRUE(contains(s, "Sparkle_S_3.mp3"));
        EXPECT_FALSE(g.nextButton()->isVisible());
        EXPECT_FALSE(g.halo()->isVisible());
        EXPECT_FALSE(g.pictureHolder()->isVisible());
        EXPECT_EQ(g.nameLabel()->opacity(), 0);
        EXPECT_EQ(g.celebrationEffect(), nullptr);
        EXPECT_FALSE(hasEffect(g, "BG_Part_1.plist"));
        EXPECT_TRUE(hasEffect(g, "LC_Part_3.plist"));

        // The tap has used one frame itself: 1 + 58 is just short of the 60 at which the number
        // changes, and the next step reaches it.
        run.h.stepFrames(60 - 2);  // just before SET_VALUE
        EXPECT_EQ(g.pictureNumber(), c.from);
        EXPECT_FALSE(run.h.settings().has(c.key));
        run.h.stepFrames(1);
        EXPECT_EQ(g.pictureNumber(), c.to);
        EXPECT_EQ(c.level == 2 ? L2_IMG : L3_IMG, c.to);
        EXPECT_EQ(run.h.settings().getInt(c.key), c.to) << "stored at once";
        EXPECT_EQ(g.pieceCount(), c.pieces);
        // The lists must be empty between the change of number and the load six frames later, or
        // pieces of the old picture would mix with the new ones.
        EXPECT_TRUE(g.trayPieces().empty()) << "the finished picture's lists are emptied";

        run.h.stepFrames(6);  // LOAD_ANIM at 1.1 s
        ASSERT_EQ(g.trayPieces().size(), std::size_t(c.pieces));
        EXPECT_EQ(tp::inspect::pictureName(*g.trayPieces()[0]), c.piece);
        EXPECT_TRUE(g.pictureHolder()->isVisible());
        EXPECT_FALSE(g.sceneCharacter().holder->isVisible());
        EXPECT_TRUE(g.boardCharacter().holder->isVisible());
        EXPECT_FALSE(g.finishedOverlay()->isVisible());
        // Play opens about 3 s after loading, as at the first start. The lower bound also catches
        // a timeout, which gives a negative result.
        EXPECT_GE(run.secondsUntil([&] { return g.playEnabled(); }, 3.1), 2.9);
    }
}

TEST(CutoutCompletion, BackDuringTheCelebrationStopsItsRemainingSteps) {
    CutoutRun run(picture(2, 3));
    run.untilPlay();
    run.placeAll();
    // Half a second before the 2 s step, so that LC_ACT_1 is still pending when the button is
    // tapped.
    run.h.stepSeconds(1.5);
    run.sounds();
    Play_L2& g = run.game();  // alive until the fade ends
    run.tapButton(g.backButton());
    std::vector<std::string> s = run.sounds();
    EXPECT_TRUE(contains(s, "stop_all"));
    EXPECT_TRUE(contains(s, "Tap_1.mp3"));
    EXPECT_FALSE(g.backButton()->isTouchEnabled());
    EXPECT_FALSE(g.isScheduled("LC_ACT_1"));
    EXPECT_FALSE(g.isScheduled("Create_Cloud")) << "every timer of the scene";
    // The fade takes 0.5 s; LC_ACT_1 would have come 0.5 s after the tap.
    run.h.stepSeconds(0.45);
    EXPECT_FALSE(g.finishedOverlay()->isVisible());
    // This brings the time to about 2.15 s after the last drop, past the moment of LC_S1, so its
    // absence shows that the step was cancelled and not merely late.
    run.h.stepSeconds(0.2);
    EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
    EXPECT_FALSE(contains(run.sounds(), "LC_S1.mp3"));
    EXPECT_EQ(L2_IMG, 3) << "an unfinished visit replays the same picture";
}

TEST(CutoutCompletion, TheBackKeyDoesWhatTheBackButtonDoesWhenItCanBeTapped) {
    CutoutRun run(picture(3, 2));
    run.h.stepSeconds(4.9);
    run.h.back();
    // Twice the length of a fade, so a press that had been accepted would have left the scene by
    // now.
    run.h.stepSeconds(1);
    ASSERT_TRUE(run.running()) << "ignored while the back button cannot be tapped";

    run.untilPlay();
    run.sounds();
    Play_L2& g = run.game();  // alive until the fade ends
    run.h.back();
    run.h.stepFrames(1);
    std::vector<std::string> s = run.sounds();
    EXPECT_TRUE(contains(s, "Tap_1.mp3"));
    EXPECT_FALSE(g.backButton()->isTouchEnabled());
    run.h.back();  // a second press during the fade starts nothing more
    run.h.stepFrames(1);
    // The first press's cue was drained above, so a tap sound found here could only come from the
    // second press.
    EXPECT_FALSE(contains(run.sounds(), "Tap_1.mp3"));
    run.h.stepSeconds(0.6);
    EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
}

}  // namespace
