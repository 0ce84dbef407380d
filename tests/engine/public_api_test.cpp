// What a scene may reach of the engine: the running machinery (timer and action lists, scene
// activation and the graveyard, start frames) is the director's alone, and what the state dump
// reads of a node goes through engine/inspect.h, which scenes do not see. Each line fails to
// compile when one of them is public again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/action.h"
#include "engine/button.h"
#include "engine/clipping_node.h"
#include "engine/inspect.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "fixture.h"

namespace tp::test {
namespace {

template <class N>
concept ReachesTimerList = requires(N& n) {
    n.timers();
};
template <class N>
concept ReachesActionList = requires(N& n) {
    n.actions();
};
template <class N>
concept CompactsWork = requires(N& n) {
    n.compactWork();
};
template <class S>
concept ActivatesScene = requires(S& s) {
    s.setActive(true);
};
template <class S>
concept BuriesNodes = requires(S& s, std::unique_ptr<Node> n) {
    s.bury(std::move(n));
};
template <class S>
concept EmptiesGraveyard = requires(S& s) {
    s.emptyGraveyard();
};
template <class A>
concept SetsStartFrame = requires(A& a) {
    a.setStartFrame(1);
};
template <class A>
concept ReadsStartFrame = requires(const A& a) {
    a.startFrame();
};

template <class N>
concept DumpsPicture = requires(const N& n) {
    n.pictureName();
};
template <class N>
concept DumpsText = requires(const N& n) {
    n.textValue();
};
template <class N>
concept DumpsTouchState = requires(const N& n) {
    n.touchState();
};

static_assert(!DumpsPicture<Node> && !DumpsPicture<Sprite> && !DumpsPicture<Button> &&
              !DumpsPicture<ClippingNode> && !DumpsPicture<ParticleSystem>);
static_assert(!DumpsText<Node> && !DumpsText<Label>);
static_assert(!DumpsTouchState<Node> && !DumpsTouchState<Button> && !DumpsTouchState<ScrollView>);
static_assert(!ReachesTimerList<Node> && !ReachesTimerList<Scene>);
static_assert(!ReachesActionList<Node> && !ReachesActionList<Scene>);
static_assert(!CompactsWork<Node>);
static_assert(!ActivatesScene<Scene> && !BuriesNodes<Scene> && !EmptiesGraveyard<Scene>);
static_assert(!SetsStartFrame<Action> && !ReadsStartFrame<Action>);

using PublicApi = EngineTest;

TEST_F(PublicApi, ScenesStillReadWhetherTheyAreActiveAndTestsInspectNodes) {
    EXPECT_TRUE(scene->isActive()) << "the running scene";
    Scene idle;
    EXPECT_FALSE(idle.isActive()) << "a scene no director runs";
    auto* sprite = scene->addChild(Sprite::create("Cloud_1.png"));
    EXPECT_EQ(inspect::pictureName(*sprite), "Cloud_1.png");
    EXPECT_EQ(inspect::touchState(*sprite), -1);
}

}  // namespace
}  // namespace tp::test
