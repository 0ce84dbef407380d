// Effects: a start clears the bursts that have finished and keeps the ones still running.
#include "kit/effects.h"

#include <gtest/gtest.h>

#include "engine/headless.h"
#include "engine/sprite.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Checks how finished particle bursts are cleared away, comparing what the effects object still
// holds with what is left in the scene graph. This helper counts the particle systems below a node
// by their type name, which gives a count independent of the object's own. The tests stop a burst,
// let its particles die, then trigger the clearing through a new start or directly.
int effectsOn(tp::Node& root) {
    return int(tp::findNodes(root, [](tp::Node& n) {
                   return std::string(n.typeName()) == "ParticleSystem";
               }).size());
}

TEST(Effects, AStartRemovesFinishedBurstsOnlyAndPlacesTheNewOne) {
    Stage stage;
    auto* board = stage.scene->addChild(tp::Sprite::create("Board_1.png"), 5);
    kit::Effects effects;
    tp::ParticleSystem* first = effects.start(*board, "Tap_Part_2.plist", {10, 20}, 10);
    EXPECT_EQ(first->parent(), board);
    EXPECT_EQ(first->position(), tp::Vec2(10, 20));
    EXPECT_EQ(first->localZOrder(), 10);

    stage.h.stepFrames(1);
    first->stopSystem();
    stage.h.stepSeconds(10);  // every particle of the first burst has died
    // The check below means nothing unless the first burst really is finished, so this ends the
    // test early.
    ASSERT_TRUE(first->isFinished());
    tp::ParticleSystem* running = effects.start(*stage.scene, "LC_Part_1.plist", {512, 384}, 50);
    // The burst has been removed by now, so its pointer is only compared. It hung on the board
    // while the new one is on the scene: clearing is not limited to one parent.
    EXPECT_FALSE(effects.holds(first));
    EXPECT_TRUE(effects.holds(running));
    EXPECT_EQ(effectsOn(*stage.scene), 1) << "the finished one left the graph";

    effects.start(*board, "Spark_Part_1.plist", {0, 0}, 0);
    EXPECT_TRUE(effects.holds(running)) << "a burst still running stays";
    // The two are the running burst and the one just started.
    EXPECT_EQ(effects.size(), 2u);
}

TEST(Effects, ClearFinishedAloneEmptiesALongVisit) {
    Stage stage;
    kit::Effects effects;
    for (int i = 0; i < 30; ++i) {
        tp::ParticleSystem* burst = effects.start(*stage.scene, "Tap_Part_2.plist", {100, 100}, 1);
        stage.h.stepSeconds(0.5);
        burst->stopSystem();
    }
    // Long enough for the particles of the last burst to die as well, as no later start will clear
    // it.
    stage.h.stepSeconds(10);
    effects.clearFinished();
    EXPECT_EQ(effects.size(), 0u);
    EXPECT_EQ(effectsOn(*stage.scene), 0);
}

}  // namespace
}  // namespace kit_test
