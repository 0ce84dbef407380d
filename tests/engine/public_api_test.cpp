// What a scene may reach of the engine: the running machinery (timer and action lists, scene
// activation and the graveyard, start frames) is the director's alone. Each line fails to
// compile when one of them is public again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/action.h"
#include "engine/node.h"
#include "engine/scene.h"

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

static_assert(!ReachesTimerList<Node> && !ReachesTimerList<Scene>);
static_assert(!ReachesActionList<Node> && !ReachesActionList<Scene>);
static_assert(!CompactsWork<Node>);
static_assert(!ActivatesScene<Scene> && !BuriesNodes<Scene> && !EmptiesGraveyard<Scene>);
static_assert(!SetsStartFrame<Action> && !ReadsStartFrame<Action>);

TEST(PublicApi, ScenesStillReadWhetherTheyAreActive) {
    Scene s;
    EXPECT_FALSE(s.isActive()) << "a scene no director runs";
}

}  // namespace
}  // namespace tp::test
