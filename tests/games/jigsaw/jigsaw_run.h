// One jigsaw on the headless driver: a stand-in level board at the bottom of the stack, Play_L3
// pushed over it as the picture picker does, and the moves a child makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../game_rig.h"
#include "app/globals.h"
#include "engine/headless.h"
#include "games/jigsaw/play_l3.h"

namespace tp::test {

struct JigsawOptions {
    int level = 4;
    int choice = 1;
    int picture = 1;
    float scaleX = 1.0f;
    int plusX = 0;
    uint64_t seed = 1;
};

class JigsawRun {
  public:
    explicit JigsawRun(const JigsawOptions& o = {}) : h(headless(o)) {
        resetGameValues();
        SCALE_X = o.scaleX;
        PLUS_X = o.plusX;
        LEVEL_STORE = o.level;
        if (o.level == 4) STORE_CUT1 = o.choice, L4_IMG = o.picture;
        if (o.level == 5) STORE_CUT2 = o.choice, L5_IMG = o.picture;
        if (o.level == 6) STORE_CUT3 = o.choice, L6_IMG = o.picture;
        h.director().runWithScene(std::make_unique<NamedScene>("Level_Screen"));
        h.stepFrames(1);
        h.director().pushScene(Play_L3::createScene());
        h.stepFrames(1);
    }

    /// The running jigsaw (fails the test when another scene runs).
    Play_L3& game() { return runningAs<Play_L3>(h, "Play_L3"); }
    bool jigsawRunning() { return isRunning<Play_L3>(h); }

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
    Vec2 boxOnScreen(int i) { return onScreen(game().piece(i).trayBox); }
    Vec2 homeOnScreen(int i) {
        return game().playingBoard()->convertToWorldSpace(game().homePositions()[i]);
    }
    /// A marker's box in screen units.
    Rect markerOnScreen(int i) { return game().piece(i).homeMarker->worldBoundingBox(); }

    /// The pieces whose tray box sits in a tray slot, ready to be picked, in slot order.
    std::vector<int> inTray() {
        std::vector<int> out;
        for (Vec2 slot : game().traySlots())
            for (int i = 0; i < game().pieceCount(); ++i) {
                Sprite* box = game().piece(i).trayBox;
                if (box->tag() == 0 && box->isVisible() && box->position() == slot)
                    out.push_back(i);
            }
        return out;
    }

    // ---- a child's moves ----
    /// Picks piece i in the tray, moves it in two steps to `to` and lets it go there.
    void drag(int i, Vec2 to) {
        Vec2 from = boxOnScreen(i);
        dragAlong(h, from, to);
    }
    void place(int i) { drag(i, homeOnScreen(i)); }
    /// Places every piece, waiting out each refill, until the last one is down.
    void placeAll() {
        for (int placed = 0; placed < game().pieceCount(); ++placed) {
            untilPlay();
            std::vector<int> tray = inTray();
            ASSERT_FALSE(tray.empty()) << "no piece in the tray after " << placed;
            place(tray.front());
        }
    }
    void tapButton(Button* b) { test::tapButton(h, b); }

    /// The sound files played (or stopped: "stop_all") since the last call.
    std::vector<std::string> sounds() { return playedSounds(h); }

    Headless h;

  private:
    static HeadlessOptions headless(const JigsawOptions& o) {
        HeadlessOptions ho;
        ho.seed = o.seed;
        return ho;
    }
};

}  // namespace tp::test
