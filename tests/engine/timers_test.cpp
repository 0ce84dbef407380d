/*
 * Checks when node timers fire, by stepping the director's clock a known number of frames and
 * comparing what the callbacks wrote down. The tests schedule lambdas on the scene or its child
 * nodes; these record into locals captured by reference, so the locals must live until the last
 * step that can fire them. The cases go from single and repeating timers to changes made inside
 * callbacks, nodes dropped in mid-frame, stacked scenes and a stopped loop.
 */
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "fixture.h"

namespace tp::test {
namespace {

using TimersTest = EngineTest;

TEST_F(TimersTest, OneShotFiresInTheFirstStepWhoseTimeHasCome) {
    std::vector<uint64_t> firedAtFrame;
    scene->scheduleOnce([&] { firedAtFrame.push_back(h.director().frames()); }, 5.0);
    h.stepFrames(299);
    EXPECT_TRUE(firedAtFrame.empty());
    h.stepFrames(1);
    ASSERT_EQ(firedAtFrame.size(), 1u);
    EXPECT_EQ(firedAtFrame[0], 300u) << "5 s = 300 frames at 1/60 s, despite rounding";
    // Long enough for a second 5 s period to end at frame 600, so a one-shot that stayed
    // registered would show up here.
    h.stepFrames(400);
    EXPECT_EQ(firedAtFrame.size(), 1u);
}

TEST_F(TimersTest, DueOrderAcrossNodesWithTiesInSchedulingOrder) {
    std::vector<std::string> order;
    auto* a = scene->addChild(Node::create());
    auto* b = scene->addChild(Node::create());
    // The latest timer is scheduled first, so plain scheduling order would fail. In the tie at 0.1
    // the child goes before its parent scene because it was scheduled first.
    b->scheduleOnce([&] { order.push_back("b 0.2"); }, 0.2);
    a->scheduleOnce([&] { order.push_back("a 0.1"); }, 0.1);
    scene->scheduleOnce([&] { order.push_back("scene 0.1"); }, 0.1);
    a->scheduleOnce([&] { order.push_back("a 0.15"); }, 0.15);
    // One long step makes them all due at once: they still fire in due order.
    h.director().step(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"a 0.1", "scene 0.1", "a 0.15", "b 0.2"}));
}

TEST_F(TimersTest, RepeatingTimerAndEveryFrameUpdate) {
    int ticks = 0, frames = 0;
    double total = 0;
    scene->schedule([&] { ++ticks; }, 5.0, "cloud");
    scene->scheduleUpdate([&](double dt) {
        ++frames;
        total += dt;
    });
    // Ticks fall at 5, 10, 15 and 20 s, so the fourth depends on the very last of the 1200 frames.
    h.stepSeconds(20);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(frames, 1200);
    EXPECT_NEAR(total, 20.0, 1e-9);
    scene->unschedule("cloud");
    h.stepSeconds(10);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimersTest, ScheduleAndCancelFromInsideACallbackActAsBetweenFrames) {
    std::vector<std::string> log;
    TimerId victim = 0;
    scene->scheduleOnce(
        [&] {
            log.push_back("first");
            scene->unschedule(victim);  // due in this same step: must not fire
            scene->scheduleOnce([&] { log.push_back("zero-delay"); }, 0.0);
            scene->scheduleOnce([&] { log.push_back("again"); }, 0.0, "chain");
        },
        0.1);
    // The first callback reads this id through its reference when it runs, long after the 0 was
    // replaced. Scheduling the victim second matters: the tie then runs "first" before it.
    victim = scene->scheduleOnce([&] { log.push_back("victim"); }, 0.1);
    h.stepSeconds(0.1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "zero-delay", "again"}));

    // Re-scheduling a key from its own callback replaces it and keeps the chain going.
    int blinks = 0;
    // A named std::function is needed because the callback has to refer to itself to schedule the
    // next round. Runs at 3, 6 and 9 s give three blinks.
    std::function<void()> blink = [&] {
        ++blinks;
        scene->scheduleOnce(blink, 3.0, "Eyes_Close");
    };
    scene->scheduleOnce(blink, 3.0, "Eyes_Close");
    h.stepSeconds(9);
    EXPECT_EQ(blinks, 3);
}

TEST_F(TimersTest, ANodeDetachedAndDroppedDuringAFrameIsNeverTouchedAgain) {
    // The frame has already listed b, its timer and its child's action when a's timer lets go
    // of b for good; and c lets go of itself from inside its own sequence.
    auto* a = scene->addChild(Node::create());
    auto* b = scene->addChild(Node::create());
    auto* bChild = b->addChild(Node::create());
    std::vector<std::string> log;
    a->scheduleOnce(
        [&] {
            log.push_back("a");
            scene->detachChild(b);  // the returned owner is dropped at once
        },
        0.1);
    b->scheduleOnce([&] { log.push_back("b"); }, 0.1);
    bChild->runAction(
        act::sequence(act::delay(0.1), act::callFunc([&] { log.push_back("bChild"); })));
    auto* c = scene->addChild(Node::create());
    c->runAction(act::sequence(act::delay(0.2), act::callFunc([&] {
                                   log.push_back("c");
                                   scene->detachChild(c);
                               }),
                               act::moveBy(0.5, {10, 0}),
                               act::callFunc([&] { log.push_back("after c"); })));
    h.stepSeconds(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    // From here on b and c may only be thought of as gone; the check compares addresses and
    // follows neither pointer.
    EXPECT_EQ(scene->children(), (std::vector<Node*>{a}));
}

TEST_F(TimersTest, PushedSceneIsPausedAndItsTimersDieWithIt) {
    int lower = 0, upper = 0;
    scene->schedule([&] { ++lower; }, 1.0);
    auto top = std::make_unique<Scene>();
    Scene* topRaw = top.get();
    topRaw->schedule([&] { ++upper; }, 1.0);
    h.director().pushScene(std::move(top));
    h.stepSeconds(3);
    EXPECT_EQ(lower, 0) << "a scene under another is paused";
    EXPECT_EQ(upper, 3);
    h.director().popScene();
    // The lower scene's timer goes on from where it was paused: 2 ticks for these 2 s, not 5 for
    // the whole time.
    h.stepSeconds(2);
    EXPECT_EQ(upper, 3) << "a popped scene's timers end with it";
    EXPECT_EQ(lower, 2);
}

TEST_F(TimersTest, StoppedFrameLoopLetsNoTimePass) {
    int fired = 0;
    scene->scheduleOnce([&] { ++fired; }, 1.0);
    h.stepSeconds(0.5);
    h.director().stopAnimation();
    h.stepSeconds(10);
    EXPECT_EQ(fired, 0);
    h.director().startAnimation();
    // 0.5 s before the stop and 0.5 s after it make up the full second; the 10 s between add
    // nothing.
    h.stepSeconds(0.5);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace tp::test
