// Dragging a piece: picking it in the tray, the drop rule (the finger over the piece's own home
// marker, edges included, the lowest index winning an overlap), and what each drop leaves.
#include <gtest/gtest.h>

#include "engine/inspect.h"
#include "jigsaw_run.h"

namespace tp::test {
namespace {

// Drives touches at a scene that is ready for play and checks what each stage leaves behind. A
// drag goes down on a tray box, moves the board copy of the piece under the finger, and on lifting
// either places the piece or sends it back to its slot. The box's tag tells the outcome: 0 while
// it is in the tray, 1 once placed, and 2 for a box that waits to be called. The fixture waits for
// play in SetUp, because touches begun earlier are ignored; tests that need another scene or an
// earlier moment build their own run.
class Drag : public ::testing::Test {
  protected:
    void SetUp() override { run.untilPlay(); }
    Play_L3& g() { return run.game(); }
    JigsawRun run{{.level = 4, .choice = 1}};
};

TEST_F(Drag, ThePieceIsUnderTheFingerFromTheFirstMoveAndAboveEveryPlacedPiece) {
    std::vector<int> tray = run.inTray();
    ASSERT_EQ(tray.size(), 4u);
    run.place(tray[0]);
    // Lets the placement finish, so the piece already on the board is at rest when the next one is
    // picked.
    run.h.stepSeconds(1);

    const int i = tray[1];
    run.h.down(run.boxOnScreen(i));
    run.h.stepFrames(1);
    EXPECT_EQ(g().pickedPiece(), i);
    EXPECT_TRUE(g().piece(i).trayBox->isVisible()) << "nothing moves before the finger does";

    const Vec2 finger{300, 400};
    // No frame is stepped after the move, so the checks below show that the touch itself moves the
    // piece.
    run.h.move(finger);
    const Vec2 shown = run.onScreen(g().piece(i).boardPiece);
    EXPECT_NEAR(shown.x, finger.x, 1e-3);
    EXPECT_NEAR(shown.y, finger.y, 1e-3);
    EXPECT_FALSE(g().piece(i).trayBox->isVisible());

    // Drawn last among the board's pieces, so above the one already placed.
    const auto& order = g().playingBoard()->children();
    // Both pieces have the same order value on the board, so the place in the child list decides
    // which is drawn on top: later is higher.
    auto at = [&](Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(at(g().piece(i).boardPiece), at(g().piece(tray[0]).boardPiece));

    const Vec2 next{320, 380};
    run.h.move(next);
    // The probe travels with the piece, which keeps the tested point equal to the shown one.
    EXPECT_EQ(run.onScreen(g().piece(i).boardPiece), run.onScreen(g().piece(i).probe));
    EXPECT_NEAR(run.onScreen(g().piece(i).boardPiece).x, next.x, 1e-3);
    run.h.up(next);
}

TEST_F(Drag, ARightDropSnapsHomeWigglesAndFreesTheSlot) {
    const int i = run.inTray()[0];
    // Kept before the drop, so the freed slot can be compared with where the box stood.
    const Vec2 slot = g().piece(i).trayBox->position();
    run.sounds();
    // A little off the marker's middle, so that ending exactly at home proves the snap.
    run.drag(i, run.homeOnScreen(i) + Vec2(3, -2));
    Play_L3::Piece p = g().piece(i);
    EXPECT_EQ(p.trayBox->tag(), 1);
    EXPECT_FALSE(p.trayBox->isVisible());
    int freed = -1;
    for (int j = 0; j < 4; ++j)
        if (g().slotFree()[j]) freed = j;
    // Guards the index below: -1 would read outside the slots.
    ASSERT_NE(freed, -1);
    EXPECT_EQ(g().traySlots()[freed], slot);
    // The probe is parked away after the drop, so it cannot rest over a marker.
    EXPECT_EQ(p.probe->position(), Vec2(500000, 500000));
    EXPECT_EQ(g().pickedPiece(), 100);
    // The hovered marker uses the same 100 for none as the picked piece, and both must be cleared
    // for the next touch.
    EXPECT_EQ(g().hoveredMarker(), 100);
    const auto cues = run.sounds();
    EXPECT_TRUE(contains(cues, "Tap_1.mp3"));
    EXPECT_TRUE(contains(cues, "Sparkle_S_4.mp3"));
    EXPECT_FALSE(contains(cues, "Tap_7.mp3"));

    run.h.stepSeconds(0.1);
    // The position is already exact at 0.1 seconds while the rotation still moves. The wiggle
    // turns the piece in place and ends at 0 by 0.8 seconds.
    EXPECT_EQ(p.boardPiece->position(), g().homePositions()[i]);
    EXPECT_NE(p.boardPiece->rotation(), 0) << "wiggling";
    run.h.stepSeconds(0.7);
    EXPECT_EQ(p.boardPiece->rotation(), 0);
    EXPECT_EQ(p.boardPiece->position(), g().homePositions()[i]);
    EXPECT_NE(findNode(*g().playingBoard(),
                       [&](Node& n) {
                           return tp::inspect::pictureName(n) == "Tap_Part_2.plist" &&
                                  n.position() == p.homeMarker->position();
                       }),
              nullptr);
}

// The three drops run on one scene, one after the other. That works because a wrong drop leaves
// the piece in the tray and the others untouched.
TEST_F(Drag, AWrongDropSendsThePieceAwayAndLeavesTheBoxInItsSlot) {
    const std::vector<int> tray = run.inTray();
    struct Case {
        const char* what;
        int piece;
        Vec2 to;
    };
    const Case cases[] = {
        {"empty board", tray[0], run.homeOnScreen(tray[0]) + Vec2(150, 150)},
        {"another piece's marker, that piece still in the tray", tray[1],
         run.homeOnScreen(tray[2])},
        {"over the tray", tray[2], run.boxOnScreen(tray[3])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play_L3::Piece p = g().piece(c.piece);
        const Vec2 slot = p.trayBox->position();
        run.sounds();
        run.drag(c.piece, c.to);
        // After a failed drop the parking spot is 50000, not the 500000 of a piece that was not
        // picked up, so the two states can be told apart.
        EXPECT_EQ(p.boardPiece->position(), Vec2(50000, 50000));
        EXPECT_TRUE(p.trayBox->isVisible());
        EXPECT_EQ(p.trayBox->position(), slot);
        EXPECT_EQ(p.trayBox->tag(), 0);
        const auto cues = run.sounds();
        EXPECT_TRUE(contains(cues, "Tap_7.mp3"));
        EXPECT_FALSE(contains(cues, "Sparkle_S_4.mp3"));
        // The box needs this short time to return to its rest scale, so it is checked after the
        // tag and the position.
        run.h.stepSeconds(0.3);
        EXPECT_EQ(p.trayBox->scaleX(), 1.0f);
        EXPECT_EQ(p.trayBox->scaleY(), 1.0f);
    }
    // A wrong drop must not free a slot, since its box still stands there.
    for (bool free : g().slotFree()) EXPECT_FALSE(free);
}

TEST_F(Drag, TheMarkersEdgeCountsAndOneUnitPastItDoesNot) {
    const int i = run.inTray()[0];
    const Rect marker = run.markerOnScreen(i);
    ASSERT_GT(marker.size.width, 0);
    // y is on the edge and x is one unit past it, so x alone decides. The failed drop leaves the
    // piece in the tray for the second try.
    run.drag(i, {marker.maxX() + 1, marker.maxY()});
    EXPECT_EQ(g().piece(i).trayBox->tag(), 0) << "just outside";
    // The corner is the limit on both axes at once, which shows that the bounds include their
    // ends.
    run.drag(i, {marker.maxX(), marker.maxY()});
    EXPECT_EQ(g().piece(i).trayBox->tag(), 1) << "exactly on the corner";
}

TEST_F(Drag, WhereTwoMarkersOverlapTheLowerIndexWins) {
    // Grow the markers of pieces 1 and 2 until they overlap around the point between them.
    Sprite* m0 = g().piece(0).homeMarker;
    Sprite* m1 = g().piece(1).homeMarker;
    const Vec2 a = g().homePositions()[0], b = g().homePositions()[1];
    // The larger of the two axis distances. A marker made 2 * gap wide reaches gap to each side of
    // its centre: with a gap of 200 it is 400 wide, while the point between is at most 100 away on
    // either axis.
    const float gap = std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
    m0->setScale(2 * gap / m0->contentSize().width);
    m1->setScale(2 * gap / m1->contentSize().width);
    const Vec2 between = g().playingBoard()->convertToWorldSpace((a + b) * 0.5f);

    // Piece 2 is over its own marker as well, yet marker 0 is found first, so the drop counts as
    // wrong.
    run.drag(1, between);
    EXPECT_EQ(g().piece(1).trayBox->tag(), 0) << "piece 2 is not the hovered one in the overlap";
    // The same point is right for piece 1, which shows that it was the index and not the place
    // that failed the drop before.
    run.drag(0, between);
    EXPECT_EQ(g().piece(0).trayBox->tag(), 1);
}

TEST_F(Drag, ATapWithoutAMoveLiftsTheBoxAndDropsItBack) {
    const int i = run.inTray()[0];
    Sprite* box = g().piece(i).trayBox;
    const Vec2 slot = box->position();
    run.sounds();
    run.h.down(run.boxOnScreen(i));
    // Long enough for the box to grow to 1.1 of its rest scale.
    run.h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(box->scaleX(), 1.1f);
    EXPECT_FLOAT_EQ(box->scaleY(), 1.1f);
    // Lifting without a move takes the wrong-drop path, which is why Tap_7.mp3 follows Tap_1.mp3.
    run.h.up(run.boxOnScreen(i));
    run.h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(box->scaleX(), 1.0f);
    EXPECT_EQ(box->position(), slot);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->tag(), 0);
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{"Tap_1.mp3", "Tap_7.mp3"}));
}

TEST(DragWide, AQuickTapEndsAtRestScaleOnAWideScreen) {
    JigsawRun wide({.level = 4, .choice = 1, .scaleX = 0.75f});
    wide.untilPlay();
    const int i = wide.inTray()[0];
    Sprite* box = wide.game().piece(i).trayBox;
    EXPECT_FLOAT_EQ(box->scaleX(), 0.75f);
    wide.h.down(wide.boxOnScreen(i));
    // Three frames are 0.05 seconds, so the release comes much sooner than in the test above. The
    // box must still end at its rest scale and not at one caught on the way.
    wide.h.stepFrames(3);
    wide.h.up(wide.boxOnScreen(i));
    wide.h.stepSeconds(0.5);
    // At rest the width is the profile's 0.75 and the height is 1. Going back to 1 on both axes
    // would leave the box too wide.
    EXPECT_FLOAT_EQ(box->scaleX(), 0.75f);
    EXPECT_FLOAT_EQ(box->scaleY(), 1.0f);
}

TEST(DragBeforePlay, ATouchBegunWhilePlayIsOffIsIgnoredToTheEnd) {
    JigsawRun run({.level = 4, .choice = 1});
    Play_L3& g = run.game();
    ASSERT_GE(run.secondsUntil([&] { return g.backButton()->isTouchEnabled(); }), 0);
    run.h.stepSeconds(0.95);  // the pieces have almost landed; play is still off
    ASSERT_FALSE(g.playEnabled());
    const int i = g.showOrder()[0];
    run.h.down(run.boxOnScreen(i));
    // Play opens during this wait, at about 1 second after the load, while the finger is still
    // down.
    run.h.stepSeconds(0.2);
    ASSERT_TRUE(g.playEnabled());
    // The piece's own home is the one place where a drop would count, so an accepted touch would
    // show in the tag.
    run.h.move(run.homeOnScreen(i));
    run.h.up(run.homeOnScreen(i));
    run.h.stepFrames(1);
    EXPECT_EQ(g.pickedPiece(), 100);
    EXPECT_EQ(g.piece(i).trayBox->tag(), 0);
    // Still the spot from the build, so the piece was not even picked up.
    EXPECT_EQ(g.piece(i).boardPiece->position(), Vec2(500000, 500000));
}

TEST(DragBeforePlay, BoxesNotYetCalledCannotBeReached) {
    JigsawRun run({.level = 4, .choice = 4});
    run.untilPlay();
    Play_L3& g = run.game();
    // Boxes 5 to 16 wait with tag 2; boxes 1 to 4 not called yet wait at scale 0 with tag 0.
    for (int j = 4; j < 16; ++j) {
        // Positions 4 to 15 of the show order are the boxes outside the four slots.
        const int i = g.showOrder()[j];
        Sprite* box = g.piece(i).trayBox;
        EXPECT_EQ(box->tag(), i >= 4 ? 2 : 0) << i;
        EXPECT_EQ(box->scaleX(), 0);
    }
    // This is where the waiting boxes stand. A touch there must pick nothing, whatever the box's
    // tag.
    run.h.down({-200, -100});
    run.h.up({-200, -100});
    EXPECT_EQ(g.pickedPiece(), 100);
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

TEST(DragSqueezed, TheHostsSqueezeOfTheSceneMovesTheTouchAreasWithIt) {
    JigsawRun run({.level = 4, .choice = 1});
    run.untilPlay();
    Play_L3& g = run.game();
    // What scaleView leaves behind: the whole scene shorter, about the screen's centre.
    g.setScale(1.0f, 0.75f);
    // The box and the marker are looked up after the scene is squeezed, so the drag uses the
    // places where they now show.
    const int i = run.inTray().front();
    run.drag(i, run.homeOnScreen(i));
    EXPECT_EQ(g.piece(i).trayBox->tag(), 1) << "picked where it shows and dropped on its marker";
    // The last touch is kept in the scene's own units, so the screen point has to go through the
    // squeezed transform before it can be compared.
    EXPECT_EQ(g.lastTouch(), g.convertToNodeSpace(run.homeOnScreen(i)));
}

}  // namespace
}  // namespace tp::test
