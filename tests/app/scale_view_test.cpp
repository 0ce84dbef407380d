// scaleView: the host squeezes the running scene; a second call takes over from where the
// first stands; the squeeze stays with its scene; calls from other threads wait for the main
// thread.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>

#include "engine/action.h"
#include "launch.h"

namespace tp::test {
namespace {

TEST(ScaleView, ScalesTheRunningSceneInHalfASecond) {
    struct Case {
        float v;
        float scaleY;
    };
    // Window 1024 x 768: v is in window pixels.
    for (Case c : {Case{0, 1.0f}, Case{192, 0.75f}, Case{384, 0.5f}, Case{768, 0.0f}}) {
        Launch launch;
        launch.app.scaleView(c.v);
        Scene& scene = launch.running();
        EXPECT_NE(scene.actionByTag(kScaleViewTag), nullptr);
        launch.h.stepSeconds(0.25);
        if (c.scaleY != 1.0f) {
            EXPECT_NE(scene.scaleY(), c.scaleY) << "not instant";
        }
        launch.h.stepSeconds(0.25);
        EXPECT_FLOAT_EQ(scene.scaleX(), 1.0f) << c.v;
        EXPECT_FLOAT_EQ(scene.scaleY(), c.scaleY) << c.v;
        EXPECT_EQ(scene.actionByTag(kScaleViewTag), nullptr);
    }
}

// A keyboard cannot be taller than the screen nor less than nothing: such values are clamped to
// the window, and values that are no number at all leave the scene as it is. One log line each.
TEST(ScaleView, ValuesOutsideTheWindowAreClampedAndNonFiniteOnesIgnored) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float v;
        float scaleY;
        bool runs;
    };
    for (Case c : {Case{1536, 0.0f, true}, Case{1e30f, 0.0f, true}, Case{-5, 1.0f, true},
                   Case{-1e30f, 1.0f, true}, Case{inf, 1.0f, false}, Case{-inf, 1.0f, false},
                   Case{std::numeric_limits<float>::quiet_NaN(), 1.0f, false}}) {
        SCOPED_TRACE(c.v);
        Launch launch;
        launch.h.log().lines.clear();
        launch.app.scaleView(c.v);
        Scene& scene = launch.running();
        EXPECT_EQ(scene.actionByTag(kScaleViewTag) != nullptr, c.runs);
        EXPECT_EQ(launch.h.log().lines.size(), 1u);
        launch.h.stepSeconds(0.5);
        EXPECT_FLOAT_EQ(scene.scaleX(), 1.0f);
        EXPECT_FLOAT_EQ(scene.scaleY(), c.scaleY);
        for (Node* n : scene.children()) {
            EXPECT_TRUE(std::isfinite(n->worldBoundingBox().size.height)) << "no infinite box";
            EXPECT_TRUE(std::isfinite(n->worldBoundingBox().origin.y));
        }
    }
}

TEST(ScaleView, UsesTheWindowHeightInPixelsNotDesignUnits) {
    Launch launch(LaunchOptions::inWindow({2436, 1125}));
    launch.app.scaleView(225);
    launch.h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(launch.running().scaleY(), 1.0f - 225.0f / 1125.0f);
}

TEST(ScaleView, ASecondCallStopsTheFirstWhereItStandsAndScalesOnFromThere) {
    Launch launch;
    Scene& scene = launch.running();
    launch.app.scaleView(384);  // towards 0.5
    launch.h.stepSeconds(0.25);
    const float midway = scene.scaleY();
    ASSERT_LT(midway, 1.0f);
    ASSERT_GT(midway, 0.5f);

    launch.app.scaleView(0);  // back towards 1.0, from `midway`
    EXPECT_EQ(scene.actionByTag(kScaleViewTag)->tag(), kScaleViewTag);
    launch.h.stepSeconds(0.25);
    EXPECT_NEAR(scene.scaleY(), midway + (1.0f - midway) * 0.5f, 1e-4);
    launch.h.stepSeconds(0.25);
    EXPECT_FLOAT_EQ(scene.scaleY(), 1.0f);
    // Only one squeeze ever runs: the splash's own hand-over sequence is the other action.
    EXPECT_EQ(scene.numberOfRunningActions(), 1u);
}

TEST(ScaleView, TheSqueezeIsNotCarriedToTheNextScene) {
    Launch launch;
    launch.h.stepSeconds(4.5);
    launch.app.scaleView(384);
    launch.h.stepSeconds(0.4);
    EXPECT_LT(launch.running().scaleY(), 1.0f);
    launch.h.stepSeconds(0.3);  // past the splash's 5 s
    ASSERT_EQ(launch.sceneName(), "HelloWorld");
    EXPECT_FLOAT_EQ(launch.running().scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(launch.running().scaleY(), 1.0f);
}

TEST(ScaleView, ACallFromAnotherThreadRunsOnTheMainThreadBeforeTheNextStep) {
    Launch launch;
    Scene& scene = launch.running();
    std::thread host([] { tp::scaleView(192); });
    host.join();
    EXPECT_EQ(scene.actionByTag(kScaleViewTag), nullptr) << "touched the scene off the main thread";
    EXPECT_EQ(launch.app.mainThread().pending(), 1u);

    launch.app.runPosted();
    EXPECT_NE(scene.actionByTag(kScaleViewTag), nullptr);
    launch.h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(scene.scaleY(), 0.75f);
}

TEST(ScaleView, WithoutARunningSceneOrApplicationNothingHappens) {
    Launch launch(LaunchOptions::notStarted());
    launch.app.mainThread().claimCurrentThread();
    launch.app.scaleView(100);  // no scene yet: nothing to squeeze, and no division by zero
    EXPECT_EQ(launch.h.director().runningScene(), nullptr);
}

}  // namespace
}  // namespace tp::test
