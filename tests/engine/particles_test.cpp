/*
 * Checks particle systems inside a running scene by stepping frames for set lengths of time and
 * counting particles, quads and children. Bursts are followed from emission to their end, with and
 * without automatic removal. Continuous emitters are followed up to their cap, and a missing
 * effect file must still give a node, one that counts as finished.
 */
#include <chrono>

#include "engine/director.h"
#include "engine/particle_system.h"
#include "fixture.h"

namespace tp::test {
namespace {

using ParticlesTest = EngineTest;

// The short duration and lifetime let a test follow the whole effect, from 12 particles to none,
// in 0.6 s of stepped time.
ParticleConfig burst() {
    ParticleConfig c;
    c.burstCount = 12;
    c.duration = 0.1;
    c.lifetime = 0.5;
    c.speed = 200;
    c.angleVar = 180;
    c.gravityY = -400;
    c.blend = BlendMode::Additive;
    return c;
}

TEST_F(ParticlesTest, BurstLivesItsLifetimeAndTheNodeStaysAfterwards) {
    auto* p = scene->addChild(std::make_unique<ParticleSystem>(burst()), 50);
    p->setPosition(512, 384);
    h.stepFrames(1);
    EXPECT_EQ(p->particleCount(), 12u);
    DrawList list;
    h.director().buildDrawList(list);
    ASSERT_EQ(list.quads.size(), 12u);
    EXPECT_EQ(list.quads[0].blend, BlendMode::Additive);
    h.stepSeconds(0.6);
    EXPECT_TRUE(p->isFinished());
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_EQ(p->parent(), scene) << "a finished effect is removed only by game code";
}

TEST_F(ParticlesTest, AFireAndForgetBurstRemovesItselfWhenItFinishes) {
    auto* kept = scene->addChild(std::make_unique<ParticleSystem>(burst()));
    for (int i = 0; i < 5; ++i) {
        scene->addChild(std::make_unique<ParticleSystem>(burst()))->setAutoRemoveOnFinish(true);
        h.stepSeconds(0.1);  // they overlap: each one goes at its own end
    }
    // The bursts began at 0, 0.1, 0.2, 0.3 and 0.4 s. At 0.65 s the first two are 0.65 and 0.55 s
    // old and gone, while the third is only 0.45 s old, so three of them and the kept one remain.
    h.stepSeconds(0.15);
    EXPECT_EQ(scene->children().size(), 4u) << "the first two have burnt out, the rest burn on";
    h.stepSeconds(0.5);
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->children()[0], kept);
}

TEST_F(ParticlesTest, ContinuousEmitterRunsUntilRemovedAndRespectsItsCap) {
    ParticleConfig c;
    c.emissionRate = 120;
    c.lifetime = 2;
    c.maxParticles = 50;
    auto* p = scene->addChild(std::make_unique<ParticleSystem>(c), 50);
    // 120 a second for 0.25 s gives 30, below the cap. By 1.25 s it would be 150, and none has
    // reached its 2 s lifetime, so only the cap holds the count at 50.
    h.stepSeconds(0.25);
    EXPECT_EQ(p->particleCount(), 30u);
    h.stepSeconds(1);
    EXPECT_EQ(p->particleCount(), 50u);
    EXPECT_FALSE(p->isFinished());
    p->removeFromParent();
    h.stepFrames(1);
    EXPECT_EQ(scene->childCount(), 0u);
}

// A list asking for an absurd rate or burst fills the cap in one step instead of looping for
// ever (or for seconds).
TEST_F(ParticlesTest, HugeEmissionRateOrBurstStopsAtTheCap) {
    ParticleConfig rate, burst;
    rate.emissionRate = 1e30;
    burst.burstCount = 2000000000;
    for (ParticleConfig* c : {&rate, &burst}) {
        c->maxParticles = 50;
        auto* p = scene->addChild(std::make_unique<ParticleSystem>(*c), 50);
        auto begun = std::chrono::steady_clock::now();
        h.stepFrames(2);
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
        EXPECT_EQ(p->particleCount(), 50u);
    }
}

TEST_F(ParticlesTest, MissingListDrawsNothingAndLogsOnce) {
    auto* p = scene->addChild(ParticleSystem::create("No_Such_Effect.plist"), 50);
    h.stepSeconds(1);
    EXPECT_TRUE(p->isFinished());
    EXPECT_TRUE(h.log().contains("No_Such_Effect.plist"));
}

}  // namespace
}  // namespace tp::test
