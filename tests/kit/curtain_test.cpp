// The curtain of the game scenes: closed at the build, opening from 1 s to 4 s, Curtion_Stop at
// 5 s, and the level-8 scene pulse between 4 s and 5 s.
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Follows a scene's two curtain halves from closed to open. A helper builds them and sets the
// opening timer as a game does, and the callback at the end of the opening records how often and
// when it ran. The tests then step the clock to chosen moments and compare positions, the stop
// count and the scene's scale. The record and the stage are captured by reference, so both must
// outlive the timers.
struct Opening {
    kit::Curtains curtains{};
    int stops = 0;
    double stoppedAt = -1;
};

/// Builds the curtains and the 1-s opening timer as a game scene does while it is built.
void buildGameCurtain(Stage& stage, Opening& o, bool scenePulse) {
    // Stored before the timer is set, because the timer's callback reads the curtains from the
    // record when it fires.
    o.curtains = kit::buildCurtains(*stage.scene);
    kit::scheduleCurtainOpening(*stage.scene, [&stage, &o, scenePulse] {
        kit::Curtion_Open(*stage.scene, o.curtains, scenePulse, [&stage, &o] {
            // Counted rather than flagged, so that a second call would show up.
            ++o.stops;
            o.stoppedAt = stage.h.director().time();
        });
    });
}

TEST(Curtain, ClosedAtTheBuildOverTheWholeScreen) {
    for (const Profile& p : {k4by3, k16by9}) {
        Stage stage(p);
        Opening o;
        buildGameCurtain(stage, o, false);
        auto [left, right] = o.curtains;
        EXPECT_EQ(left->picture(), "Curtion_1.png");
        EXPECT_EQ(right->picture(), "Curtion_2.png");
        EXPECT_EQ(left->anchorPoint(), tp::Vec2(0, 0.5f));
        EXPECT_EQ(right->anchorPoint(), tp::Vec2(1, 0.5f));
        EXPECT_EQ(left->position(), tp::Vec2(0, 384));
        EXPECT_EQ(right->position(), tp::Vec2(1024, 384));
        EXPECT_EQ(left->localZOrder(), 20);
        EXPECT_EQ(right->localZOrder(), 20);
        EXPECT_EQ(left->scaleX(), 1.0f) << p.name << ": curtains are not x-scaled";
        EXPECT_EQ(right->scaleX(), 1.0f) << p.name;
    }
}

TEST(Curtain, OpensFromOneToFourSecondsAndStopsAtFive) {
    for (const Profile& p : {k4by3, k16by9}) {
        SCOPED_TRACE(p.name);
        Stage stage(p);
        Opening o;
        // The clock need not stand at 0 when the stage is ready, so the 5 s are measured from
        // here.
        const double built = stage.h.director().time();
        buildGameCurtain(stage, o, false);
        auto [left, right] = o.curtains;

        stage.h.stepSeconds(1);  // Curtion_Open fires in this frame; the slide starts in the next
        EXPECT_EQ(left->position().x, 0);
        stage.h.stepSeconds(1.5);
        // 2.5 s after the build is halfway through the 3-s slide of 700 units, so each half has
        // moved 350.
        EXPECT_NEAR(left->position().x, -350, 1e-3);
        EXPECT_NEAR(right->position().x, 1024 + 350, 1e-3);
        stage.h.stepSeconds(1.5);
        EXPECT_FLOAT_EQ(left->position().x, -700);
        EXPECT_FLOAT_EQ(right->position().x, 1724);
        // The curtains are fully open at 4 s, but the stop comes a second later; the two moments
        // must not be merged.
        EXPECT_EQ(o.stops, 0);

        stage.h.stepSeconds(1);
        EXPECT_EQ(o.stops, 1);
        EXPECT_NEAR(o.stoppedAt - built, 5.0, 1e-9);
        // 10 more seconds show that the stop does not repeat and nothing moves the curtains back.
        stage.h.stepSeconds(10);
        EXPECT_EQ(o.stops, 1);
        EXPECT_FLOAT_EQ(left->position().x, -700) << "the curtains stay where they end";
        EXPECT_EQ(stage.scene->childCount(), 2u) << "and are never removed";
        EXPECT_EQ(stage.scene->scale(), 1.0f) << "no pulse outside the level 8 game";
    }
}

TEST(Curtain, TheLevelEightSceneGrowsAndShrinksBetweenFourAndFiveSeconds) {
    Stage stage;
    Opening o;
    // The pulse is the only difference from the other openings; the timer and the stop stay the
    // same.
    buildGameCurtain(stage, o, true);
    stage.h.stepSeconds(4);
    EXPECT_FLOAT_EQ(stage.scene->scaleX(), 1.0f);
    // 4.5 s is the peak, 1.1 times the normal size; by 5 s the scene is back at exactly 1.
    stage.h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(stage.scene->scaleX(), 1.1f);
    EXPECT_FLOAT_EQ(stage.scene->scaleY(), 1.1f);
    stage.h.stepSeconds(0.5);
    EXPECT_FLOAT_EQ(stage.scene->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(stage.scene->scaleY(), 1.0f);
    // The pulse does not delay the stop, which still comes at 5 s.
    EXPECT_EQ(o.stops, 1);
}

}  // namespace
}  // namespace kit_test
