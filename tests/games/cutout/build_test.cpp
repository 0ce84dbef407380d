// Building Play_L2 and loading a picture: the node table, the points of a picture, the start
// timeline to the frame, and the stored picture number the scene starts from.
#include <gtest/gtest.h>

#include <cstdio>

#include "cutout_run.h"
#include "engine/inspect.h"
#include "engine/plist.h"
#include "fixture_data.h"

namespace {

using cutout_test::CutoutOptions;
using cutout_test::CutoutRun;

// Checks how Play_L2 lays out its nodes, reads a picture's points, and runs its opening up to the
// moment play begins. The hole and tray points are ready as soon as the scene is built, but the
// piece sprites appear only when LOAD_ANIM runs at 5 s, so tests that look at sprites step past
// that first. From there the pieces show in their holes, glide to the tray and are then open to
// touches. The level and picture passed in choose the picture names and the stored number that is
// used, and frames count at 60 a second.
CutoutOptions level(int level, int picture) {
    CutoutOptions o;
    o.level = level;
    o.picture = picture;
    return o;
}

TEST(CutoutBuild, LaysOutTheNodeTableOnBothProfiles) {
    for (float scaleX : {1.0f, 0.75f}) {
        CutoutOptions o;
        o.scaleX = scaleX;
        o.plusX = scaleX == 1.0f ? 0 : 30;
        CutoutRun run(o);
        Play_L2& g = run.game();
        SCOPED_TRACE(scaleX);

        tp::Sprite* board = g.board();
        EXPECT_EQ(tp::inspect::pictureName(*board), "Board_2.png");
        EXPECT_EQ(board->position(), tp::Vec2(610, 30));
        EXPECT_EQ(board->anchorPoint(), tp::Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(board->scaleX(), scaleX);
        // Children of the board are placed in its own unscaled coordinates, so the middle is half
        // the content width on both profiles.
        const float mid = board->contentSize().width / 2;
        EXPECT_EQ(g.halo()->position(), tp::Vec2(mid, 350));
        EXPECT_FALSE(g.halo()->isVisible());
        EXPECT_EQ(g.nameLabel()->position(), tp::Vec2(mid, 550));
        EXPECT_EQ(g.nameLabel()->font(), "Arial Rounded Bold.ttf");
        EXPECT_EQ(g.nameLabel()->fontSize(), 80);
        EXPECT_EQ(g.nameLabel()->outlineWidth(), 5);
        EXPECT_EQ(g.nameLabel()->opacity(), 0);
        EXPECT_EQ(g.pictureHolder()->position(), tp::Vec2(mid, 420));
        EXPECT_FALSE(g.pictureHolder()->isVisible());
        // As a child of the picture holder, the overlay moves, scales and hides together with the
        // picture.
        EXPECT_EQ(g.finishedOverlay()->parent(), g.pictureHolder());
        EXPECT_EQ(g.finishedOverlay()->localZOrder(), 10);
        EXPECT_FALSE(g.finishedOverlay()->isVisible());

        EXPECT_EQ(g.backButton()->position(), tp::Vec2(60, 768 - 100));
        EXPECT_EQ(g.nextButton()->position(), tp::Vec2(1024 - 60, 70));
        for (tp::Button* b : {g.backButton(), g.nextButton()}) {
            EXPECT_FLOAT_EQ(b->scaleX(), scaleX);
            EXPECT_FALSE(b->isTouchEnabled());
        }
        EXPECT_FALSE(g.nextButton()->isVisible());
        EXPECT_EQ(g.backButton()->localZOrder(), 4);
        EXPECT_EQ(g.nextButton()->localZOrder(), 9);

        // Both character copies on one spot of the screen; the board copy is the one shown.
        const kit::Character& sc = g.sceneCharacter();
        const kit::Character& bc = g.boardCharacter();
        EXPECT_EQ(sc.holder->parent(), &g);
        EXPECT_EQ(bc.holder->parent(), board);
        // The side offset shifts the character: x is 130 on the first profile and 30 + 130 = 160
        // on the second.
        const tp::Vec2 spot(o.plusX + 130, 60);
        // The board copy sits inside a scaled parent, so its position must be converted before it
        // can be compared; the tolerance absorbs the rounding of that conversion.
        const tp::Vec2 boardSpot = board->convertToWorldSpace(bc.holder->position());
        EXPECT_NEAR(boardSpot.x, spot.x, 1e-3);
        EXPECT_NEAR(boardSpot.y, spot.y, 1e-3);
        EXPECT_EQ(sc.holder->position(), spot);
        EXPECT_FALSE(sc.holder->isVisible());
        EXPECT_TRUE(bc.holder->isVisible());
        EXPECT_EQ(g.curtains()[0]->localZOrder(), 20);
        EXPECT_TRUE(g.trayPieces().empty()) << "no piece before LOAD_ANIM";
    }
}

// The first n points of entry p - 1 of `key`, read straight from the packaged file.
std::vector<tp::Vec2> packagedPoints(const char* key, int p, int n) {
    tp::PlistError error;
    // The variable may point to another assets folder; without it the path is relative to the
    // working directory.
    const char* env = std::getenv("TP_ASSETS_DIR");
    auto data = tp::readPlistFile(std::string(env ? env : "assets") + "/Data.plist", &error);
    EXPECT_TRUE(data) << error.text();
    std::vector<tp::Vec2> out;
    // An unreadable file has already failed the check above, and the empty list keeps the code
    // below from reading a missing document.
    if (!data) return out;
    for (int i = 0; i < n; ++i) {
        int x = 0, y = 0;
        // Picture numbers count from 1 and the file's entries from 0, so picture 4 is read from
        // entry 3.
        const std::string s = (*data)[key][std::size_t(p - 1)][std::size_t(i)].asString();
        EXPECT_EQ(std::sscanf(s.c_str(), "%d,%d", &x, &y), 2) << s;
        out.emplace_back(float(x), float(y));
    }
    return out;
}

TEST(CutoutBuild, PictureFourHasFivePiecesAndPictureFiveSix) {
    for (auto [picture, pieces] : {std::pair{4, 5}, std::pair{5, 6}}) {
        CutoutRun run(level(2, picture));
        Play_L2& g = run.game();
        EXPECT_EQ(g.pieceCount(), pieces);
        // The expected points are parsed here independently of the scene's own loader, so an error
        // in that loader cannot hide itself.
        EXPECT_EQ(g.holePoints(), packagedPoints("PicUP_Cut", picture, pieces));
        EXPECT_EQ(g.trayPoints(), packagedPoints("Unset_Cut", picture, pieces));
        // Passes the 5 s mark where the sprites are made; earlier the four lists below would still
        // be empty.
        run.h.stepSeconds(5.5);
        ASSERT_EQ(g.trayPieces().size(), std::size_t(pieces));
        EXPECT_EQ(g.holeMarkers().size(), std::size_t(pieces));
        EXPECT_EQ(g.dragCopies().size(), std::size_t(pieces));
        EXPECT_EQ(g.inPlacePieces().size(), std::size_t(pieces));
        EXPECT_EQ(tp::inspect::pictureName(*g.pictureHolder()),
                  "L2_Full_" + std::to_string(picture) + ".png");
        EXPECT_EQ(tp::inspect::pictureName(*g.trayPieces()[0]),
                  "L2_Cut_" + std::to_string(picture) + "_1.png");
    }
}

TEST(CutoutBuild, ReadsOnlyThePiecesAPictureHasAndSpacedOrLongerPoints) {
    using cutout_test::FixturePicture;
    // Seven points are given to each picture, more than the five or six pieces it has, to show
    // that the count comes from the picture and not from the length of the data.
    FixturePicture four = cutout_test::rowPicture(7);  // longer than five
    four.holes[1] = "124, 100,9";                      // a space and a third field
    FixturePicture five = cutout_test::rowPicture(7);
    five.holes[5] = "380,  100";
    CutoutOptions o = level(3, 4);
    // List position decides the picture number: the fourth and fifth entries serve pictures 4 and
    // 5, and the first three are fillers.
    o.data = cutout_test::fixtureData(
        {FixturePicture(), FixturePicture(), FixturePicture(), four, five});
    {
        // The inner scope ends this run before the second is built, so two scenes never exist side
        // by side.
        CutoutRun run(o);
        EXPECT_TRUE(run.game().pictureReady());
        ASSERT_EQ(run.game().holePoints().size(), 5u);
        EXPECT_EQ(run.game().holePoints()[1], tp::Vec2(124, 100));
        run.h.stepSeconds(5.5);
        EXPECT_EQ(run.game().trayPieces().size(), 5u);
        EXPECT_EQ(tp::inspect::pictureName(*run.game().trayPieces()[1]), "L2_Cut_4_C2.png")
            << "level 3";
    }
    o.picture = 5;
    CutoutRun run(o);
    ASSERT_EQ(run.game().holePoints().size(), 6u);
    EXPECT_EQ(run.game().holePoints()[5], tp::Vec2(380, 100));
}

TEST(CutoutBuild, AStoredPictureOutsideTheLevelStartsPictureOne) {
    for (int lv : {2, 3}) {
        // Valid numbers run from 1 to 29, so 0 and 30 sit directly outside both ends, and the
        // others lie further off.
        for (int stored : {0, -3, 30, 1000000}) {
            CutoutRun run(level(lv, stored));
            SCOPED_TRACE(std::to_string(lv) + ": " + std::to_string(stored));
            EXPECT_EQ(run.game().pictureNumber(), 1);
            // The global is corrected along with the scene's own number, so the bad value does not
            // linger for a later visit.
            EXPECT_EQ(lv == 2 ? L2_IMG : L3_IMG, 1);
            EXPECT_TRUE(run.game().pictureReady());
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty log.
            EXPECT_EQ(run.h.log().lines.size(), 0u) << run.h.log().lines.front();
        }
        CutoutRun last(level(lv, 29));
        EXPECT_EQ(last.game().pictureNumber(), 29) << "the last picture is kept";
    }
}

// The frame (counted from the build) at which `done` first holds.
int firstFrame(CutoutRun& run, const std::function<bool()>& done, int from, int limit) {
    // The condition is tested before stepping, so `from` must be the frame the run is on now. On
    // success the run stays on the returned frame and the next search can start there; -1 means
    // the limit passed first.
    for (int f = from; f <= limit; ++f) {
        if (done()) return f;
        run.h.stepFrames(1);
    }
    return -1;
}

TEST(CutoutBuild, StartsToTheFrame) {
    CutoutRun run(level(2, 5));  // one frame stepped: frame 1
    Play_L2& g = run.game();
    // Taken while the curtain is still shut, as the reference for its first movement to the left.
    const float closed = g.curtains()[0]->position().x;
    const int opening = firstFrame(
        run, [&] { return g.curtains()[0]->position().x < closed; }, 1, 600);
    // Sixty frames make up the 1 s wait, so the first visible change falls on frame 61.
    EXPECT_EQ(opening, 61) << "the curtain moves in the first frame after 1 s";
    const int back = firstFrame(
        run, [&] { return g.backButton()->isTouchEnabled(); }, 61, 600);
    EXPECT_EQ(back, 300);
    EXPECT_TRUE(g.pictureHolder()->isVisible()) << "LOAD_ANIM with Curtion_Stop";
    EXPECT_FALSE(g.sceneCharacter().holder->isVisible());
    // Both sets of sprites exist by now; the copies in the holes are shown while the tray pieces
    // stay hidden until the glide.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_TRUE(g.inPlacePieces()[i]->isVisible());
        EXPECT_FALSE(g.trayPieces()[i]->isVisible());
        EXPECT_EQ(g.inPlacePieces()[i]->position(), g.holePoints()[i]) << "pieces in their holes";
    }
    const int glide = firstFrame(
        run, [&] { return g.trayPieces()[0]->isVisible(); }, 300, 900);
    // Two seconds after loading: 300 + 120 = 420. The copies in the holes hide on the same frame,
    // so a piece is not seen twice.
    EXPECT_EQ(glide, 420);
    EXPECT_FALSE(g.inPlacePieces()[0]->isVisible());
    EXPECT_FALSE(g.playEnabled());
    const int play = firstFrame(
        run, [&] { return g.playEnabled(); }, 420, 900);
    // The glide lasts one second, 420 + 60 = 480, and touches open only when the pieces have
    // reached their tray points.
    EXPECT_EQ(play, 480);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(g.trayPieces()[i]->position(), g.trayPoints()[i]);
        EXPECT_FLOAT_EQ(g.trayPieces()[i]->scale(), 0.8f);
        EXPECT_EQ(g.trayPieces()[i]->localZOrder(), 4);
    }
    EXPECT_EQ(g.pictureHolder()->localZOrder(), 5) << "the picture covers the tray pieces";
    EXPECT_FLOAT_EQ(g.pictureHolder()->scale(), 0.9f);
    EXPECT_FLOAT_EQ(g.pictureHolder()->rotation(), 0);
}

TEST(CutoutBuild, NothingAnswersBeforePlayBegins) {
    CutoutRun run(level(2, 1));
    Play_L2& g = run.game();
    run.h.stepSeconds(4.8);
    run.h.tap(run.onScreen(g.backButton()));
    run.h.back();
    // Together with the 4.8 s before it, this is longer than a fade, so an early press that had
    // been accepted would show as a changed scene.
    run.h.stepSeconds(1);
    ASSERT_TRUE(run.running()) << "back before Curtion_Stop";

    // Brings the clock to 7.6 s, between the start of the glide at 7 s and the start of play at 8
    // s.
    run.h.stepSeconds(7.6 - 5.8);  // the pieces are on their way to the tray
    run.drag(0, run.holeOnScreen(0));
    EXPECT_EQ(g.selectedPiece(), 100);
    run.h.stepSeconds(0.2);
    EXPECT_EQ(g.trayPieces()[0]->tag(), 0);
    EXPECT_TRUE(g.trayPieces()[0]->isVisible());
    // The copy still being parked shows that no drag began, not just that the piece was returned
    // afterwards.
    EXPECT_EQ(g.dragCopies()[0]->position(), tp::Vec2(500000, 500000));
    EXPECT_FALSE(run.game().playEnabled());
}

}  // namespace
