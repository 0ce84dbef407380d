// Picking up, dragging and dropping the objects: the drop cases, the targets that grow under the
// finger, and the pause after a wrong drop.
#include <gtest/gtest.h>

#include "matching_run.h"

namespace tp::test {
namespace {

// Drives single drags in a game that is already in play and checks each stage: picking up,
// following the finger, growing targets, the verdict on release and the pause after a wrong one.
// SetUp waits for play and drops the opening's sounds, so a test sees only the cues it causes. The
// state is read from two markers: selectedObject is 100 while nothing is held, and an object's tag
// is its index plus 1 until it is placed, then 1000.
class MatchingDragging : public ::testing::Test {
  protected:
    void SetUp() override {
        run.untilPlay();
        run.sounds();
    }
    Play_L1& g() { return run.game(); }
    // The cue follows the picture number, which the shuffle deals to slot j, and not j itself.
    std::string nameCue(int j) { return "L1_Obj_S" + std::to_string(g().objectNumber(j)) + ".mp3"; }
    MatchingRun run;
};

TEST_F(MatchingDragging, PickingUpNamesTheObjectAndGrowsItAboveTheOthers) {
    const Vec2 at = run.objectAt(1);
    run.h.down(at);
    run.h.stepFrames(1);
    EXPECT_EQ(g().selectedObject(), 1);
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{nameCue(1)}));
    EXPECT_EQ(g().board()->children().back(), g().object(1)) << "drawn above the other objects";
    // The object waits on the panel at 0.8 and has reached 1.2 by the end of this time.
    run.h.stepSeconds(0.3);
    EXPECT_FLOAT_EQ(g().object(1)->scale(), 1.2f);
    // The finger went down on the object's own position, so after the move that position has to
    // equal the finger's.
    const Vec2 to = at + Vec2(30, 40);
    run.h.move(to);
    EXPECT_NEAR(run.objectAt(1).x, to.x, 1e-3);
    EXPECT_NEAR(run.objectAt(1).y, to.y, 1e-3);
    EXPECT_NEAR(run.onScreen(g().probe(1)).x, to.x, 1e-3) << "the probe follows the finger";
    EXPECT_EQ(g().touchPoint(), to);
}

TEST(MatchingDrag, DropCases) {
    struct Case {
        const char* name;
        std::function<void(MatchingRun&)> play;  // ends with object 0 released
        bool right;
    };
    // Drops at the lower right corner of the target's box, read before the drag while the target
    // has its normal size. With dx 0 the point lies on the edge and still counts as a hit; with dx
    // 1 it is one unit outside and misses.
    auto edge = [](MatchingRun& r, float dx) {
        const Rect box = r.game().target(0)->worldBoundingBox();
        r.drag(0, {box.maxX() + dx, box.minY()});
    };
    const Case cases[] = {
        {"onto its own target", [](MatchingRun& r) { r.place(0); }, true},
        {"onto its own target's corner", [&](MatchingRun& r) { edge(r, 0); }, true},
        {"just outside its own target", [&](MatchingRun& r) { edge(r, 1); }, false},
        {"onto another object's target", [](MatchingRun& r) { r.drag(0, r.targetAt(2)); }, false},
        {"released without a move",
         [](MatchingRun& r) {
             // Letting go without moving still ends in a verdict: the name cue is followed by the
             // wrong-drop cue, and play pauses.
             r.h.tap(r.objectAt(0));
             r.h.stepFrames(1);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh game, because a right drop leaves object 0 placed for good.
        MatchingRun run;
        run.untilPlay();
        run.sounds();
        c.play(run);
        Play_L1& g = run.game();
        const auto cues = run.sounds();
        // One cue names the object at pick-up and one gives the verdict. This has to be an assert,
        // as the next lines index both.
        ASSERT_EQ(cues.size(), 2u);
        EXPECT_EQ(cues[0], "L1_Obj_S" + std::to_string(g.objectNumber(0)) + ".mp3");
        EXPECT_EQ(cues[1], c.right ? "Sparkle_S_4.mp3" : "Tap_7.mp3");
        EXPECT_EQ(g.object(0)->tag(), c.right ? 1000 : 1);
        EXPECT_EQ(g.selectedObject(), 100);
        // With nothing held, the probe is parked far away from every target.
        EXPECT_EQ(g.probe(0)->position(), Vec2(500000, 500000));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(g.target(i)->scale(), 1);
        EXPECT_EQ(g.playEnabled(), c.right) << "a wrong drop pauses play";
        if (c.right) {
            expectBurst(g.findBurst(), "Tap_Part_2.plist", g.board(), g.targetSlots()[0], 10);
        } else {
            EXPECT_EQ(g.findBurst(), nullptr);
        }
        // Long enough for the longest ending: a right drop moves for 0.1 s and then swings for 0.6
        // s.
        run.h.stepSeconds(1);
        // Right: on its target, upright, at full size; wrong: back in its start slot, small.
        EXPECT_EQ(g.object(0)->position(), c.right ? g.targetSlots()[0] : g.startSlots()[0]);
        EXPECT_FLOAT_EQ(g.object(0)->scale(), c.right ? 1.0f : 0.8f);
        EXPECT_EQ(g.object(0)->rotation(), 0);
    }
}

TEST_F(MatchingDragging, RightDropWobblesOnItsTarget) {
    run.place(0);
    // Move 0.1 s, then three swings of -5 and 5 degrees, 0.1 s each, then upright.
    run.h.stepSeconds(0.1 + 0.1 - 1.0 / 60);
    EXPECT_NEAR(g().object(0)->rotation(), -5, 0.6);
    run.h.stepSeconds(0.1);
    EXPECT_NEAR(g().object(0)->rotation(), 5, 0.6);
    // Four of the six half swings are left, 0.4 s in all, and the rest is for coming upright.
    run.h.stepSeconds(0.5);
    EXPECT_EQ(g().object(0)->rotation(), 0);
}

TEST_F(MatchingDragging, APlacedObjectCannotBePickedUpAgain) {
    run.place(0);
    // Lets the wobble end, so that a change of position afterwards could come only from the touch.
    run.h.stepSeconds(1);
    run.sounds();
    const Vec2 at = run.objectAt(0);
    run.h.down(at);
    run.h.move(at + Vec2(0, -200));
    run.h.up(at + Vec2(0, -200));
    run.h.stepFrames(1);
    EXPECT_EQ(g().selectedObject(), 100);
    EXPECT_TRUE(run.sounds().empty());
    EXPECT_EQ(g().object(0)->position(), g().targetSlots()[0]);
    EXPECT_EQ(g().object(0)->tag(), 1000);
}

TEST_F(MatchingDragging, EveryUnplacedTargetUnderTheFingerGrows) {
    // A right drop brings no pause, so object 0 can be picked up straight after it.
    run.place(2);
    const Vec2 from = run.objectAt(0);
    run.h.down(from);
    run.h.move(run.targetAt(1));
    // No frame is stepped in between: the move itself sets the scale.
    EXPECT_FLOAT_EQ(g().target(1)->scale(), 1.2f) << "another object's target grows too";
    EXPECT_EQ(g().target(0)->scale(), 1);
    run.h.move(run.targetAt(0));
    EXPECT_EQ(g().target(1)->scale(), 1) << "and shrinks once the finger leaves it";
    EXPECT_FLOAT_EQ(g().target(0)->scale(), 1.2f);
    // Object 2 is placed: its target stays as it is under the finger.
    const Vec2 placedTarget = run.targetAt(2) + Vec2(0, 30);
    run.h.move(placedTarget);
    EXPECT_EQ(g().target(2)->scale(), 1);
    EXPECT_EQ(g().target(0)->scale(), 1);
    run.h.up(placedTarget);
    run.h.stepFrames(1);
    EXPECT_EQ(g().object(0)->tag(), 1) << "dropped onto another target: wrong";
}

TEST_F(MatchingDragging, TouchesWaitForAFifthOfASecondAfterAWrongDropOnly) {
    run.drag(0, run.targetAt(1));
    EXPECT_FALSE(g().playEnabled());
    // Inside the pause nothing can be picked up.
    run.h.down(run.objectAt(1));
    run.h.up(run.objectAt(1));
    run.h.stepFrames(1);
    EXPECT_EQ(g().selectedObject(), 100);
    const int frames = run.framesUntil([&] { return g().playEnabled(); });
    // 0.2 s is 12 frames; the drag stepped one of them and the touch inside the pause the other.
    EXPECT_EQ(frames, 12 - 2) << "0.2 s after the drop (two frames have passed)";

    // After a right drop the next object can be picked up at once.
    run.place(1);
    run.sounds();
    run.h.down(run.objectAt(2));
    // Checked without stepping a frame, since the touch selects the object at once.
    EXPECT_EQ(g().selectedObject(), 2);
    EXPECT_EQ(run.sounds(), (std::vector<std::string>{nameCue(2)}));
}

}  // namespace
}  // namespace tp::test
