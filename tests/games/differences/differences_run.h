// One spot-the-difference scene on the headless driver: a stand-in level board at the bottom of
// the stack, Play_L5 pushed over it as the level-8 picker does, and the taps a child makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../game_rig.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/headless.h"
#include "games/differences/play_l5.h"

namespace tp::test {

struct DifferencesOptions {
    int picture = 1;
    float scaleX = 1.0f;
    uint64_t seed = 1;
};

class DifferencesRun {
  public:
    /// `assetsDir` "" is the real asset pack.
    explicit DifferencesRun(const DifferencesOptions& o = {}, const std::string& assetsDir = "")
        : h(headless(o, assetsDir)) {
        resetGameValues();
        SCALE_X = o.scaleX;
        PLUS_X = 0;
        LEVEL_STORE = 8;
        L8_STORE = o.picture;
        // Home builds a new level board; the stand-in shows that it came.
        SceneRegistry::set("Level_Screen",
                           [] { return std::make_unique<NamedScene>("Level_Screen"); });
        h.director().runWithScene(std::make_unique<NamedScene>("Level_Screen"));
        h.stepFrames(1);
        h.director().pushScene(Play_L5::createScene());
        m_builtAt = h.director().time();
        h.stepFrames(1);
    }
    /// Game seconds since the scene was built.
    double sinceBuild() { return h.director().time() - m_builtAt; }

    /// The running game (fails the test when another scene runs).
    Play_L5& game() { return runningAs<Play_L5>(h, "Play_L5"); }
    bool gameRunning() { return isRunning<Play_L5>(h); }
    std::string runningName() { return h.director().runningScene()->sceneName(); }

    /// Steps frames until `done` holds; returns the seconds it took, or -1 after `limit`.
    double secondsUntil(const std::function<bool()>& done, double limit = 30) {
        return test::secondsUntil(h, done, limit);
    }
    /// Steps on until play is enabled (at most 15 s).
    void untilPlay() {
        ASSERT_GE(secondsUntil([&] { return game().playEnabled(); }, 15), 0) << "play never began";
    }

    Vec2 onScreen(Node* n) { return test::onScreen(n); }
    /// Difference i's place on the screen, in the left or the right half.
    Vec2 differenceOnScreen(int i, bool right) {
        return game().half(right)->convertToWorldSpace(game().differencePoints()[size_t(i)]);
    }
    /// A screen point inside the picture's halves away from every difference.
    Vec2 emptyPlace() {
        Node* left = game().half(false);
        for (float y = 40; y < 640; y += 37)
            for (float x = 40; x < 500; x += 37) {
                bool clear = true;
                for (Vec2 p : game().differencePoints())
                    clear &= std::abs(p.x - x) > 60 || std::abs(p.y - y) > 60;
                if (clear) return left->convertToWorldSpace({x, y});
            }
        ADD_FAILURE() << "no empty place in the picture";
        return {};
    }

    void tap(Vec2 p) {
        h.tap(p);
        h.stepFrames(1);
    }
    void find(int i, bool right = false) { tap(differenceOnScreen(i, right)); }
    void findAll() {
        for (int i = 0; i < 5; ++i) find(i);
    }
    void tapButton(Button* b) { test::tapButton(h, b); }
    int starsLeft() {
        int n = 0;
        for (int i = 0; i < 3; ++i) n += game().starFill(i)->isVisible();
        return n;
    }

    /// The sound files played since the last call.
    std::vector<std::string> sounds() { return playedSounds(h, StopAll::left_out); }

    Headless h;

  private:
    double m_builtAt = 0;
    static HeadlessOptions headless(const DifferencesOptions& o, const std::string& assetsDir) {
        HeadlessOptions ho;
        ho.seed = o.seed;
        ho.assetsDir = assetsDir;
        return ho;
    }
};

}  // namespace tp::test
