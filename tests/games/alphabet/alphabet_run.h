// One alphabet game on the headless driver: Play_L4 run as the level board starts it (replacing
// the running scene), with a stand-in level board registered for the back button, and the moves
// a child makes.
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
#include "engine/headless.h"
#include "games/alphabet/play_l4.h"

namespace tp::test {

struct AlphabetOptions {
    bool shuffle = false;
    bool capitals = true;
    int store = 0;
    float scaleX = 1.0f;
    uint64_t seed = 1;
};

class AlphabetRun {
  public:
    explicit AlphabetRun(const AlphabetOptions& o = {}) : h(headless(o)) {
        resetGameValues();
        SCALE_X = o.scaleX;
        PLUS_X = 0;
        LEVEL_STORE = 7;
        SHUFFLE_BOOL = o.shuffle;
        ALPHA_BOOL = o.capitals;
        L7_STORE = o.store;
        SceneRegistry::set("Level_Screen",
                           [] { return std::make_unique<NamedScene>("Level_Screen"); });
        h.director().runWithScene(Play_L4::createScene());
        h.stepFrames(1);
    }

    /// The running alphabet game (fails the test when another scene runs).
    Play_L4& game() { return runningAs<Play_L4>(h, "Play_L4"); }
    bool alphabetRunning() { return isRunning<Play_L4>(h); }
    std::string runningName() { return h.director().runningScene()->sceneName(); }

    /// Steps frames until `done` holds; returns the seconds it took, or -1 after `limit`.
    double secondsUntil(const std::function<bool()>& done, double limit = 30) {
        return test::secondsUntil(h, done, limit);
    }
    /// Steps on until play is enabled (at most 15 s).
    void untilPlay() {
        ASSERT_GE(secondsUntil([&] { return game().playEnabled(); }, 15), 0) << "play never began";
    }

    // ---- where things are on the screen ----
    Vec2 onScreen(Node* n) { return test::onScreen(n); }
    Vec2 letterAt(int j) { return onScreen(game().letter(j)); }
    Vec2 outlineAt(int j) { return onScreen(game().outline(j)); }

    // ---- a child's moves ----
    /// Picks letter j up, moves it in two steps to `to` and lets it go there.
    void drag(int j, Vec2 to) { dragFrom(letterAt(j), to); }
    void dragFrom(Vec2 from, Vec2 to) { dragAlong(h, from, to); }
    /// Picks letter j up and lets it go at `to` after one move straight there.
    void dragStraight(int j, Vec2 to) {
        h.down(letterAt(j));
        h.stepFrames(1);
        h.move(to);
        h.stepFrames(1);
        h.up(to);
        h.stepFrames(1);
    }
    void place(int j) { drag(j, outlineAt(j)); }
    /// Places the three letters of the set, each once play allows it.
    void placeAll() {
        for (int j = 0; j < 3; ++j) {
            untilPlay();
            place(j);
        }
    }
    /// From play to the next set in play: the three letters, the celebration, Next.
    void playSet() {
        placeAll();
        ASSERT_GE(secondsUntil([&] { return game().nextButton()->isTouchEnabled(); }, 15), 0)
            << "Next never came";
        tapButton(game().nextButton());
        untilPlay();
    }
    void tapButton(Button* b) { test::tapButton(h, b); }
    /// The letter numbers of the set on the screen.
    std::vector<int> setLetters() {
        return {game().letterNumber(0), game().letterNumber(1), game().letterNumber(2)};
    }

    /// The sound files played since the last call.
    std::vector<std::string> sounds() { return playedSounds(h); }

    Headless h;

  private:
    static HeadlessOptions headless(const AlphabetOptions& o) {
        HeadlessOptions ho;
        ho.seed = o.seed;
        return ho;
    }
};

}  // namespace tp::test
