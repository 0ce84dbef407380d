/*
 * Checks how actions change a node as time passes, and how they start, chain, stop and go away.
 * Most tests put a plain node into the fixture's scene, start an action on it and then advance
 * time by hand through `h`, at 60 frames a second. Nothing moves between steps, so the amount of
 * time stepped decides exactly what an expectation sees. End values are compared for equality,
 * because an action must land on its target itself, while values on the way get a tolerance. The
 * easing curves are also checked on their own, without a node.
 */
#include "engine/actions.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "fixture.h"

namespace tp::test {
namespace {

using ActionsTest = EngineTest;

// One row of the table below: `make` builds a new action on demand, `duration` is its full length
// in seconds, and `atTarget` is asked right after the last frame.
struct EndCase {
    const char* name;
    std::function<act::Ptr()> make;
    std::function<bool(const Node&)> atTarget;
    double duration;
};

// Every kind of action, eased or not, lands exactly on its target when its time is up, even
// when the duration is not a whole number of frames.
TEST_F(ActionsTest, EveryActionEndsExactlyOnTarget) {
    // Rows are written for a node at (10, 20) with scale 1, rotation 0 and full opacity. Relative
    // actions add to that: moveBy (7, 9) has to end at (17, 29).
    const EndCase cases[] = {
        {"moveTo",
         [] {
             return act::moveTo(0.35, {100.5f, -3.25f});
         },
         [](const Node& n) {
             return n.position() == Vec2{100.5f, -3.25f};
         },
         0.35},
        {"moveBy",
         [] {
             return act::moveBy(0.5, {7, 9});
         },
         [](const Node& n) {
             return n.position() == Vec2{17, 29};
         },
         0.5},
        {"scaleTo xy", [] { return act::scaleTo(0.2, 0.55f, 0.8f); },
         [](const Node& n) { return n.scaleX() == 0.55f && n.scaleY() == 0.8f; }, 0.2},
        {"fadeOut", [] { return act::fadeOut(0.3); },
         [](const Node& n) { return n.opacity() == 0; }, 0.3},
        {"fadeIn", [] { return act::fadeIn(0.3); },
         [](const Node& n) { return n.opacity() == 255; }, 0.3},
        {"rotateTo", [] { return act::rotateTo(3, -2); },
         [](const Node& n) { return n.rotation() == -2; }, 3},
        {"rotateBy", [] { return act::rotateBy(1, 370); },
         [](const Node& n) { return n.rotation() == 370; }, 1},
        {"jumpTo",
         [] {
             return act::jumpTo(0.7, {50, 60}, 80, 3);
         },
         [](const Node& n) {
             return n.position() == Vec2{50, 60};
         },
         0.7},
        {"bounceOut move",
         [] {
             return act::bounceOut(act::moveTo(0.45, {1, 2}));
         },
         [](const Node& n) {
             return n.position() == Vec2{1, 2};
         },
         0.45},
        {"bounceIn scale", [] { return act::bounceIn(act::scaleTo(0.45, 1.3f)); },
         [](const Node& n) { return n.scaleX() == 1.3f; }, 0.45},
        {"bounceInOut move",
         [] {
             return act::bounceInOut(act::moveTo(0.45, {3, 4}));
         },
         [](const Node& n) {
             return n.position() == Vec2{3, 4};
         },
         0.45},
        {"backOut scale", [] { return act::backOut(act::scaleTo(0.5, 0.75f, 1.0f)); },
         [](const Node& n) { return n.scaleX() == 0.75f && n.scaleY() == 1.0f; }, 0.5},
        {"sequence of eased",
         [] {
             // Each part has its own easing and has to land exactly before the next reads its
             // start: (10, 20) goes to (11, 20) and then to (11, 21), in 0.2 + 0.2 = 0.4 s.
             return act::sequence(act::backOut(act::moveBy(0.2, {1, 0})),
                                  act::bounceOut(act::moveBy(0.2, {0, 1})));
         },
         [](const Node& n) {
             return n.position() == Vec2{11, 21};
         },
         0.4},
        {"rotateTo from an odd angle",
         [] { return act::sequence(act::rotateBy(0.1, 0.1f), act::rotateTo(0.5, -2)); },
         [](const Node& n) { return n.rotation() == -2; }, 0.6},
        {"rotateTo past a full turn", [] { return act::rotateTo(0.5, 370); },
         [](const Node& n) { return n.rotation() == 370; }, 0.5},
        {"repeat",
         [] {
             // Three rounds of (1, 1) take (10, 20) to (13, 23) in 3 x 0.1 s, so each round has to
             // start from where the last one ended.
             return act::repeat(act::moveBy(0.1, {1, 1}), 3);
         },
         [](const Node& n) {
             return n.position() == Vec2{13, 23};
         },
         0.3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* n = scene->addChild(Node::create());
        n->setPosition(10, 20);
        // A fade-in needs a node that starts invisible, or its target would be met before it
        // began. The others start opaque, which gives the fade-out something to do.
        n->setOpacity(std::string(c.name) == "fadeIn" ? 0 : 255);
        Action* a = n->runAction(c.make());
        // Rounds up to whole frames, so 0.35 s gives 21. The small subtraction absorbs
        // floating-point error: a product a hair above 21 would otherwise round up to 22 and make
        // the test wait a frame too long.
        int frames = int(std::ceil(c.duration * 60 - 1e-9));
        h.stepFrames(frames - 1);
        // The pointer is read before the last frame only. After that frame the node no longer
        // lists the action, and nothing here keeps it alive.
        EXPECT_FALSE(a->isDone()) << "finished a frame early";
        h.stepFrames(1);
        EXPECT_TRUE(c.atTarget(*n));
        EXPECT_EQ(n->numberOfRunningActions(), 0u);
        n->removeFromParent();
    }
}

// Two scalings of 0.2 s take 12 frames each, so the call-back is due on frame 24 and must not come
// on frame 23. Time lost at the joint between the parts would push it later.
TEST_F(ActionsTest, SequencePassesLeftoverTimeOnAndEndsOnTheSum) {
    auto* n = scene->addChild(Node::create());
    int calls = 0;
    double firedAt = -1;
    n->runAction(act::sequence(act::scaleTo(0.2, 0.8f), act::scaleTo(0.2, 1.0f), act::callFunc([&] {
                                   ++calls;
                                   firedAt = h.director().time();
                               })));
    h.stepFrames(23);
    EXPECT_EQ(calls, 0);
    h.stepFrames(1);  // 24 frames = 0.4 s exactly
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(firedAt, 0.4, 1e-9);
    EXPECT_EQ(n->scaleX(), 1.0f);
    h.stepFrames(10);
    EXPECT_EQ(calls, 1) << "a call-back fires once";

    // A large step runs through several steps of a sequence at once, in order.
    std::vector<int> order;
    n->runAction(act::sequence(act::callFunc([&] { order.push_back(1); }), act::delay(0.01),
                               act::callFunc([&] { order.push_back(2); }),
                               act::moveTo(0.01, {5, 5})));
    // One step of a full second against 0.02 s of actions: each part uses what it needs and hands
    // the rest on, so both call-backs and the move finish within this step.
    h.director().step(1.0);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(n->position(), (Vec2{5, 5}));
}

TEST_F(ActionsTest, RotateToTurnsTheShortWayRound) {
    struct Case {
        float from, to, halfway;
    };
    // Halfway is where the short way passes: 350 to 10 turns through 360, not back through 180.
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0},  {-170, 170, -180}, {170, -170, 180},
        {0, 90, 45},    {720, 30, 15}, {30, 200, 115},    {0, 180, 90},
    };
    // From 30 to 200 is 170 degrees forward, so halfway is 115. From 10 to 350 is 340 forward but
    // 20 back, so halfway is 0. Exactly half a turn, 0 to 180, goes forward through 90.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto* n = scene->addChild(Node::create());
        n->setRotation(c.from);
        n->runAction(act::rotateTo(1, c.to));
        h.stepSeconds(0.5);
        // Compared as angles: the same direction whatever whole turns the start value carried.
        const double off = std::remainder(double(n->rotation()) - c.halfway, 360.0);
        // The remainder folds the difference into -180 to 180 degrees. A node that started at 720
        // may read 735 where 15 is wanted, and the difference of 720 folds to 0.
        EXPECT_NEAR(off, 0, 1e-3) << "at half time: " << n->rotation();
        h.stepSeconds(0.5);
        // The end value is the number asked for, not just the same direction: from 350 to 10 the
        // node passes 360 but must finish on 10, not 370.
        EXPECT_EQ(n->rotation(), c.to);
        n->removeFromParent();
    }
}

TEST_F(ActionsTest, ByAndToActionsReadStartValuesWhenTheyStart) {
    auto* n = scene->addChild(Node::create());
    n->setPosition(0, 0);
    // The second move starts from where the first one ended, not from where the node was when
    // the sequence was made.
    n->runAction(act::sequence(act::moveBy(0.1, {10, 0}), act::moveTo(0.1, {10, 10}),
                               act::moveBy(0.1, {5, 0})));
    // Goes (0, 0), (10, 0), (10, 10), (15, 10). Had the last move read its start when the sequence
    // was made, it would have ended at (5, 0).
    h.stepSeconds(0.3);
    EXPECT_EQ(n->position(), (Vec2{15, 10}));
}

// An action without length has no fraction of time done to work from, so it has to go straight to
// its end value on the first step.
TEST_F(ActionsTest, ZeroSecondActionTakesEffectWhenStepped) {
    auto* n = scene->addChild(Node::create());
    n->runAction(act::scaleTo(0, 0.5f));
    EXPECT_EQ(n->scaleX(), 1.0f) << "nothing happens before the step";
    h.stepFrames(1);
    EXPECT_EQ(n->scaleX(), 0.5f);
}

// Back-out overshoots its target on the way (the point of the curve) and still settles exactly
// on it; the same through a spawn.
TEST_F(ActionsTest, BackOutOvershootsOnTheWayAndSettlesOnTheTarget) {
    // `value` turns each property into a number that rises towards `target`, so a single "greater
    // than" finds the overshoot. For the downward moves it is -y, which rises from -768 to 0.
    struct Case {
        const char* name;
        std::function<act::Ptr()> make;
        std::function<float(const Node&)> value;  // grows toward the target
        float target;
    };
    const Case cases[] = {
        {"moveBy",
         [] {
             return act::backOut(act::moveBy(1, {0, -768}));
         },
         [](const Node& n) { return -n.position().y; }, 0},
        {"scaleTo", [] { return act::backOut(act::scaleTo(0.5, 1.0f)); },
         [](const Node& n) { return n.scaleX(); }, 1},
        {"rotateTo", [] { return act::backOut(act::rotateTo(0.5, 90)); },
         [](const Node& n) { return n.rotation(); }, 90},
        {"spawn",
         [] {
             // The curve is applied to the spawn as a whole, so its values above 1 have to reach
             // the move inside without being cut off.
             return act::backOut(act::spawn(act::moveBy(1, {0, -768}), act::delay(1)));
         },
         [](const Node& n) { return -n.position().y; }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* n = scene->addChild(Node::create());
        // With these start values the moves end at y = 0, and the scaling has half its size still
        // to grow.
        n->setPosition(0, 768);
        n->setScale(0.5f);
        float most = -1e9f;
        n->runAction(c.make());
        // Goes frame by frame because the peak lies somewhere in the middle and the end value does
        // not show it. The loop relies on the action finishing.
        while (n->numberOfRunningActions() > 0) {
            h.stepFrames(1);
            most = std::max(most, c.value(*n));
        }
        // The margin of 0.01 keeps a rounding error at the target from passing as an overshoot.
        EXPECT_GT(most, c.target + 0.01f) << "no overshoot";
        EXPECT_EQ(c.value(*n), c.target);
        n->removeFromParent();
    }
}

// A part of a spawn that has ended leaves the node alone while the longer part runs on.
TEST_F(ActionsTest, SpawnLetsGoOfAFinishedPart) {
    auto* n = scene->addChild(Node::create());
    // The move is over after 0.1 s and the scaling after 1 s, which leaves 0.9 s in which the
    // spawn still runs but no longer owns the position.
    n->runAction(act::spawn(act::moveBy(0.1, {10, 0}), act::scaleTo(1, 2.0f)));
    h.stepSeconds(0.2);
    EXPECT_EQ(n->position(), (Vec2{10, 0}));
    n->setPosition(500, 500);  // game code moves it while the scale still runs
    h.stepSeconds(0.2);
    // If the finished move went on writing its end value each frame, the node would be back at
    // (10, 0).
    EXPECT_EQ(n->position(), (Vec2{500, 500}));
    h.stepSeconds(1);
    EXPECT_EQ(n->scaleX(), 2.0f);
}

TEST_F(ActionsTest, ActionsStartedTogetherRunTogetherAndStopByTag) {
    auto* n = scene->addChild(Node::create());
    n->runAction(act::moveTo(1, {100, 0}));
    n->runAction(act::withTag(act::scaleTo(1, 2.0f), 72243));
    h.stepSeconds(0.5);
    EXPECT_NEAR(n->position().x, 50, 0.01);
    EXPECT_NEAR(n->scaleX(), 1.5, 0.01);
    EXPECT_NE(n->actionByTag(72243), nullptr);
    // Stopping halfway neither finishes the scaling nor undoes it: the node keeps 1.5, and the
    // move started beside it runs on to 100.
    n->stopActionByTag(72243);
    h.stepSeconds(0.5);
    EXPECT_EQ(n->position().x, 100);
    EXPECT_NEAR(n->scaleX(), 1.5, 0.01) << "the stopped action stays where it was";
    n->runAction(act::repeatForever(act::sequence(act::rotateTo(1, 10), act::rotateTo(1, -10))));
    n->runAction(act::moveBy(5, {1, 1}));
    // The first move has finished and the scaling was stopped, so only the two actions just
    // started count.
    EXPECT_EQ(n->numberOfRunningActions(), 2u);
    n->stopAllActions();
    // Another frame shows that the endless rotation does not come back after being stopped.
    h.stepFrames(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, RepeatForeverKeepsCyclingExactly) {
    auto* n = scene->addChild(Node::create());
    n->runAction(
        act::repeatForever(act::sequence(act::scaleTo(1.5, 0.99f), act::scaleTo(1.5, 1.0f))));
    h.stepSeconds(1.5);
    EXPECT_EQ(n->scaleX(), 0.99f);
    h.stepSeconds(1.5);
    EXPECT_EQ(n->scaleX(), 1.0f);
    // One cycle is 2 x 1.5 = 3 s, so 30 s are ten cycles. The equality afterwards holds only if no
    // cycle passes a rounding error on to the next.
    h.stepSeconds(30);  // ten more cycles without drift
    EXPECT_EQ(n->scaleX(), 1.0f);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, RemovingANodeMidActionStopsItSafely) {
    auto* n = scene->addChild(Node::create());
    auto* child = n->addChild(Node::create());
    int after = 0;
    // The child would call back at 0.5 s, but its parent is gone after 0.2 s, and its actions have
    // to end with it.
    child->runAction(act::sequence(act::delay(0.5), act::callFunc([&] { ++after; })));
    // The call-back after removeSelf must not fire although it is part of the same sequence.
    // Neither `n` nor `child` is touched after the step, since removal may have destroyed them.
    n->runAction(act::sequence(act::moveBy(0.2, {1, 0}), act::removeSelf(),
                               act::callFunc([&] { ++after; })));
    h.stepSeconds(1);
    EXPECT_EQ(after, 0) << "nothing runs on a removed node or its children";
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(ActionsTest, ActionStartedFromACompletionCallbackRuns) {
    auto* n = scene->addChild(Node::create());
    n->runAction(act::sequence(act::moveTo(0.1, {10, 0}), act::callFunc([&] {
                                   // The sequence is stopped from inside its own call-back, so it
                                   // has to stay valid until the call returns, and the node's list
                                   // of actions changes while it is being stepped.
                                   n->stopAllActions();  // the running sequence itself
                                   n->runAction(act::moveTo(0.1, {10, 10}));
                               })));
    h.stepSeconds(0.1);
    // The new move was started during this step but must not advance in it. It gets its full 0.1 s
    // from the next step on.
    EXPECT_EQ(n->position(), (Vec2{10, 0}));
    h.stepSeconds(0.1);
    EXPECT_EQ(n->position(), (Vec2{10, 10}));
}

TEST(Easing, CurvesMatchKnownValues) {
    struct Case {
        Easing e;
        double t, want;
    };
    // The rows hang together. Bounce-in mirrors bounce-out: at 0.5 it is 1 - 0.765625 = 0.234375.
    // Bounce-in-out uses half of each: at 0.25 it is 0.234375 / 2 = 0.1171875, and at 0.75 it is
    // 0.5 + 0.765625 / 2 = 0.8828125. Back-out exceeds 1 at half time, which is its overshoot.
    const Case cases[] = {
        {Easing::BounceOut, 0.0, 0.0},          {Easing::BounceOut, 0.25, 0.47265625},
        {Easing::BounceOut, 0.5, 0.765625},     {Easing::BounceOut, 1.0, 1.0},
        {Easing::BounceIn, 0.5, 0.234375},      {Easing::BounceIn, 0.75, 0.52734375},
        {Easing::BounceInOut, 0.25, 0.1171875}, {Easing::BounceInOut, 0.5, 0.5},
        {Easing::BounceInOut, 0.75, 0.8828125}, {Easing::BackOut, 0.5, 1.0876975},
        {Easing::BackOut, 0.25, 0.8174097},     {Easing::BackOut, 1.0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ease(c.e, c.t), c.want, 1e-6) << int(c.e) << " at " << c.t;
}

}  // namespace
}  // namespace tp::test
