// Dragging a piece: which piece a touch picks, which hole a drop finds, and what a right and a
// wrong drop do.
#include <gtest/gtest.h>

#include "cutout_run.h"
#include "engine/inspect.h"
#include "fixture_data.h"

namespace {

using cutout_test::contains;
using cutout_test::CutoutOptions;
using cutout_test::CutoutRun;
using cutout_test::FixturePicture;

// Far outside the 1024 by 768 screen; a drag copy is expected exactly here after a drop, whether
// right or wrong.
constexpr tp::Vec2 kParked{500000, 500000};

// Picture 1 of a fixture file: holes 0 and 1 so close that their markers overlap (x 55..145 and
// 105..195), or else tray points 0 and 1 on one spot.
CutoutOptions overlapping(bool trays = false) {
    FixturePicture p = cutout_test::rowPicture(5);
    if (trays) {
        // Piece 1 moves onto piece 0's tray spot, "90,150", while the holes keep their places in
        // the row.
        p.trays[1] = p.trays[0];
    } else {
        // With these centres x 125 lies in both markers, while x 180 is past the end of marker 0
        // at 145 and lies in marker 1 alone.
        p.holes[0] = "100,100";
        p.holes[1] = "150,100";
    }
    CutoutOptions o;
    o.data = cutout_test::fixtureData({p});
    return o;
}

// `moves` makes the whole gesture for `piece`, and `right` tells whether it must end with that
// piece in its hole.
struct DropCase {
    const char* name;
    CutoutOptions options;
    int piece;
    // Takes the run because the target points are read from the laid-out scene, which does not
    // exist yet when the table is built.
    std::function<void(CutoutRun&)> moves;
    bool right;
};

// A drag of `piece` through the given points (screen units, from its tray spot), then a release
// at the last one.
void dragThrough(CutoutRun& run, int piece, const std::vector<tp::Vec2>& points) {
    // A frame is stepped after each event, so the touch, the moves and the release fall in
    // separate frames.
    run.h.down(run.trayOnScreen(piece));
    run.h.stepFrames(1);
    for (tp::Vec2 p : points) {
        run.h.move(p);
        run.h.stepFrames(1);
    }
    // With no points the release is at the tray spot, and no move has been sent at all.
    run.h.up(points.empty() ? run.trayOnScreen(piece) : points.back());
    run.h.stepFrames(1);
}

// A point inside the overlap of markers 0 and 1 of the fixture, and one only inside marker 1.
tp::Vec2 holderPoint(CutoutRun& run, tp::Vec2 p) {
    // The result holds for the holder's scale at the time of the call. Holding a piece brings the
    // holder to scale 1, so the same point asked for during a drag can lie elsewhere on the
    // screen.
    return run.game().pictureHolder()->convertToWorldSpace(p);
}

// Each gesture gets its own game and then goes through the same checks, with `right` deciding the
// ones that differ.
TEST(CutoutDrag, AcceptsADropOnlyOnThePiecesOwnHoleUnderTheLastMove) {
    CutoutOptions picture5;
    picture5.picture = 5;
    const std::vector<DropCase> cases = {
        {"own hole", picture5, 2, [](CutoutRun& r) { dragThrough(r, 2, {r.holeOnScreen(2)}); },
         true},
        {"another piece's hole", picture5, 2,
         [](CutoutRun& r) { dragThrough(r, 2, {r.holeOnScreen(3)}); }, false},
        {"off every marker", picture5, 2,
         [](CutoutRun& r) {
             // Going over the piece's own hole first shows that having reached it once is not
             // enough; the last move decides.
             dragThrough(r, 2, {r.holeOnScreen(2), {600, 60}});
         },
         false},
        {"release without a move", picture5, 2, [](CutoutRun& r) { dragThrough(r, 2, {}); }, false},
        {"own hole passed, released on another", picture5, 0,
         [](CutoutRun& r) {
             dragThrough(r, 0, {r.holeOnScreen(0), r.holeOnScreen(1)});
         },
         false},
        {"overlap: the lower-numbered hole wins", overlapping(), 1,
         [](CutoutRun& r) {
             // Marker 1 covers this point too, but hole 0 is the one found, and piece 1 does not
             // belong there.
             dragThrough(r, 1, {holderPoint(r, {125, 100})});
         },
         false},
        {"overlap: the lower piece's own hole", overlapping(), 0,
         [](CutoutRun& r) {
             dragThrough(r, 0, {holderPoint(r, {125, 100})});
         },
         true},
        {"overlap: the higher hole outside the overlap", overlapping(), 1,
         [](CutoutRun& r) {
             // Marker 0 does not reach this far, so the drop finds hole 1 although it has the
             // higher number.
             dragThrough(r, 1, {holderPoint(r, {180, 100})});
         },
         true},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        CutoutRun run(c.options);
        run.untilPlay();
        Play_L2& g = run.game();
        const auto i = std::size_t(c.piece);
        // Throws away the sounds of the opening, so the list read after the moves belongs to the
        // gesture alone.
        run.sounds();
        c.moves(run);
        const std::vector<std::string> sounds = run.sounds();
        EXPECT_TRUE(contains(sounds, "Tap_1.mp3")) << "the pick";
        EXPECT_EQ(contains(sounds, "Sparkle_S_4.mp3"), c.right);
        EXPECT_EQ(contains(sounds, "Tap_7.mp3"), !c.right);
        // Both numbers are back at 100 after a drop, the value selectedPiece() also has when a
        // touch picks nothing.
        EXPECT_EQ(g.selectedPiece(), 100);
        EXPECT_EQ(g.targetHole(), 100);
        EXPECT_EQ(g.dragCopies()[i]->position(), kParked);
        // A right drop changes which node shows the piece: the tray one is hidden and the in-place
        // one appears. Neither travels, as the drag copy does the moving.
        EXPECT_EQ(g.trayPieces()[i]->tag(), c.right ? 1 : 0);
        EXPECT_EQ(g.trayPieces()[i]->isVisible(), !c.right);
        EXPECT_EQ(g.trayPieces()[i]->position(), g.trayPoints()[i]) << "it never left the tray";
        EXPECT_EQ(g.inPlacePieces()[i]->isVisible(), c.right);
        // Picture, place and z-order must all match on one node, so a burst over another hole does
        // not count.
        bool burst = false;
        for (tp::Node* n : g.pictureHolder()->children())
            burst |= tp::inspect::pictureName(*n) == "Tap_Part_2.plist" &&
                     n->position() == g.holeMarkers()[i]->position() && n->localZOrder() == 10;
        EXPECT_EQ(burst, c.right);
        // The scales are read only after this wait, when the picture and the tray piece have
        // settled back from the lift.
        run.h.stepSeconds(1.1);
        EXPECT_FLOAT_EQ(g.pictureHolder()->scale(), 0.9f);
        EXPECT_FLOAT_EQ(g.trayPieces()[i]->scale(), 0.8f);
        if (c.right) {
            EXPECT_EQ(g.inPlacePieces()[i]->localZOrder(), 2);
            EXPECT_FLOAT_EQ(g.inPlacePieces()[i]->scale(), 1);
        }
        // A case places one piece at most, so the picture is unfinished and play must go on.
        EXPECT_TRUE(g.playEnabled());
    }
}

// Looks at the gesture halfway: first with the piece held still, then after one move.
TEST(CutoutDrag, HoldingAPieceLiftsItAndThePictureAndTheCopyFollowsTheFinger) {
    CutoutOptions o;
    o.picture = 5;
    CutoutRun run(o);
    run.untilPlay();
    Play_L2& g = run.game();
    run.h.down(run.trayOnScreen(4));
    // Long enough for both scales to reach 1; at rest the picture is at 0.9 and a tray piece at
    // 0.8.
    run.h.stepSeconds(0.25);
    EXPECT_EQ(g.selectedPiece(), 4);
    EXPECT_FLOAT_EQ(g.pictureHolder()->scale(), 1);
    EXPECT_FLOAT_EQ(g.trayPieces()[4]->scale(), 1);
    EXPECT_EQ(g.dragCopies()[4]->localZOrder(), 5);
    EXPECT_TRUE(g.trayPieces()[4]->isVisible()) << "until the finger moves";

    const tp::Vec2 to{500, 300};
    run.h.move(to);
    run.h.stepFrames(1);
    EXPECT_FALSE(g.trayPieces()[4]->isVisible());
    // Compared in screen units, the ones the finger's point is given in, with a small tolerance
    // for rounding in the conversion.
    const tp::Vec2 copy = run.onScreen(g.dragCopies()[4]);
    EXPECT_NEAR(copy.x, to.x, 1e-3);
    EXPECT_NEAR(copy.y, to.y, 1e-3);
    run.h.up(to);
    run.h.stepFrames(1);
}

TEST(CutoutDrag, APlacedPieceCannotBePickedAgainAndTheNextLoosePieceUnderTheFingerIs) {
    CutoutRun run(overlapping(true));
    run.untilPlay();
    Play_L2& g = run.game();
    const tp::Vec2 spot = run.trayOnScreen(0);  // tray pieces 0 and 1 lie on it
    run.h.down(spot);
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedPiece(), 0) << "the lowest-numbered loose piece";
    // Released without a move, so piece 0 stays loose and can be placed next.
    run.h.up(spot);
    run.h.stepFrames(1);

    run.place(0);
    run.h.stepSeconds(1);
    run.sounds();
    run.h.down(spot);
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedPiece(), 1);
    run.h.up(spot);
    run.h.stepFrames(1);

    // This drag starts on the shared spot as well and gets piece 1 only because piece 0 is already
    // placed.
    run.place(1);
    run.h.stepSeconds(1);
    // Emptied here so that the check for silence below covers just the touch on the bare spot.
    run.sounds();
    run.h.down(spot);
    run.h.stepFrames(1);
    EXPECT_EQ(g.selectedPiece(), 100) << "both pieces there are placed";
    // A full drag to hole 1 with nothing picked: it must not even make the sound of a wrong drop.
    run.h.move(run.holeOnScreen(1));
    run.h.up(run.holeOnScreen(1));
    run.h.stepFrames(1);
    EXPECT_TRUE(run.sounds().empty());
    EXPECT_FALSE(g.trayPieces()[0]->isVisible());
    EXPECT_FALSE(g.trayPieces()[1]->isVisible());
}

}  // namespace
