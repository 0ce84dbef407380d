// Named steps: each fires once at its time, a step named again replaces the waiting one, and
// cancelling them all leaves the owner's other timers running.
#include "kit/steps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_fixture.h"

namespace kit_test {
namespace {

// Schedules named one-shot steps on a scene through kit::Steps, moves headless time past their
// moments and looks at what ran. A name identifies one waiting step, so it serves to replace,
// query or cancel it. The callbacks capture locals by reference, which must outlive the stepping.
TEST(Steps, FireOnceAtTheirTimeAndARepeatedNameReplacesTheWaitingStep) {
    Stage stage;
    kit::Steps steps(*stage.scene);
    std::vector<std::string> fired;
    steps.after("LC_ACT_1", 2, [&] { fired.push_back("first"); });
    steps.after("LC_ACT_1", 1, [&] { fired.push_back("again"); });
    steps.after("LC_ACT_2", 1.5, [&] { fired.push_back("LC_ACT_2"); });
    EXPECT_TRUE(steps.pending("LC_ACT_1"));
    stage.h.stepSeconds(0.95);
    EXPECT_TRUE(fired.empty());
    // Now at 2.45 s, beyond the 2 s of the replaced step, so a surviving "first" would show in the
    // list.
    stage.h.stepSeconds(1.5);
    EXPECT_EQ(fired, (std::vector<std::string>{"again", "LC_ACT_2"}));
    EXPECT_FALSE(steps.pending("LC_ACT_1"));
    stage.h.stepSeconds(3);
    EXPECT_EQ(fired.size(), 2u) << "one-shot";
}

TEST(Steps, CancelAllDropsOnlyTheSteps) {
    Stage stage;
    kit::Steps steps(*stage.scene);
    int stepRuns = 0, blinks = 0;
    // Scheduled on the scene itself, so cancelAll must leave it alone.
    stage.scene->scheduleOnce([&] { ++blinks; }, 1, "Eyes_Close");
    steps.after("LC_ACT_3", 1, [&] { ++stepRuns; });
    steps.after("LC_ACT_4", 2, [&] { ++stepRuns; });
    steps.cancel("LC_ACT_4");
    EXPECT_FALSE(steps.pending("LC_ACT_4"));
    // A cancelled name can be used again at once.
    steps.after("LC_ACT_4", 2, [&] { ++stepRuns; });
    steps.cancelAll();
    EXPECT_FALSE(steps.pending("LC_ACT_3"));
    stage.h.stepSeconds(3);
    EXPECT_EQ(stepRuns, 0);
    EXPECT_EQ(blinks, 1) << "the owner's own timer is not a step";
}

TEST(Steps, AStepMayScheduleTheNextOneFromInsideItself) {
    Stage stage;
    kit::Steps steps(*stage.scene);
    std::vector<double> at;
    steps.after("A", 1, [&] {
        at.push_back(stage.h.director().time());
        steps.after("B", 1, [&] { at.push_back(stage.h.director().time()); });
    });
    stage.h.stepSeconds(2.5);
    ASSERT_EQ(at.size(), 2u);
    // Timers fire on frame boundaries, so the gap may be off by one frame of 1/60 s.
    EXPECT_NEAR(at[1] - at[0], 1.0, 1.0 / 60 + 1e-9);
}

}  // namespace
}  // namespace kit_test
