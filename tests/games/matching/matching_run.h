// One matching game on the headless driver: Play_L1 running under a chosen window, a stand-in
// level board registered for the ways out, and the moves a child makes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../game_rig.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "app/screen_profile.h"
#include "engine/headless.h"
#include "engine/inspect.h"
#include "games/matching/play_l1.h"

namespace tp::test {

class MatchingRun {
  public:
    explicit MatchingRun(Size window = {1024, 768}, uint64_t seed = 1) : h(options(window, seed)) {
        resetGameValues();
        const ScreenProfile profile = screenProfileFor(window);
        SCALE_X = profile.scaleX;
        PLUS_X = profile.plusX;
        SceneRegistry::set("Level_Screen",
                           [] { return std::make_unique<NamedScene>("Level_Screen"); });
        h.director().runWithScene(Play_L1::createScene());
        h.stepFrames(1);
    }

    /// The running game (fails the test when another scene runs).
    Play_L1& game() { return runningAs<Play_L1>(h, "Play_L1"); }
    std::string running() { return h.director().runningScene()->sceneName(); }

    /// Steps frames until `done` holds; returns the frames it took, or -1 after `limit` seconds.
    int framesUntil(const std::function<bool()>& done, double limit = 15) {
        return test::framesUntil(h, done, limit);
    }
    void untilPlay() {
        ASSERT_GE(framesUntil([&] { return game().playEnabled(); }), 0) << "play never began";
    }

    // ---- where things are on the screen ----
    Vec2 onScreen(Node* n) { return test::onScreen(n); }
    Vec2 objectAt(int j) { return onScreen(game().object(j)); }
    Vec2 targetAt(int j) { return onScreen(game().target(j)); }

    // ---- a child's moves ----
    /// Picks object j up, moves it in two steps to `to` and lets it go there.
    void drag(int j, Vec2 to) { dragAlong(h, objectAt(j), to); }
    void place(int j) { drag(j, targetAt(j)); }
    /// Places all three objects, from a fresh set, and steps on until Next can be tapped.
    void finishSet() {
        untilPlay();
        for (int j = 0; j < 3; ++j) place(j);
        ASSERT_GE(framesUntil([&] { return game().nextButton()->isTouchEnabled(); }), 0);
    }
    void tapButton(Button* b) { test::tapButton(h, b); }

    /// The sound files played (and "stop_all") since the last call, without their folder.
    std::vector<std::string> sounds() { return playedSounds(h); }

    Headless h;

  private:
    static HeadlessOptions options(Size window, uint64_t seed) {
        HeadlessOptions o;
        o.window = window;
        o.seed = seed;
        return o;
    }
};

/// A burst of `file` on `parent` at `at` and z `z`.
inline void expectBurst(const ParticleSystem* burst, const std::string& file, const Node* parent,
                        Vec2 at, int z) {
    ASSERT_NE(burst, nullptr) << file;
    EXPECT_EQ(tp::inspect::pictureName(*burst), file);
    EXPECT_EQ(burst->parent(), parent) << file;
    EXPECT_EQ(burst->position(), at) << file;
    EXPECT_EQ(burst->localZOrder(), z) << file;
}

inline long indexOf(const std::vector<std::string>& v, const std::string& s) {
    auto it = std::find(v.begin(), v.end(), s);
    return it == v.end() ? -1 : it - v.begin();
}

}  // namespace tp::test
