// What every game's test rig does on the headless driver, whatever the game: finding the running
// scene, stepping until something holds, a child's drag and tap, and the sounds that played.
// Each game's `*_run.h` builds its own scene and keeps its own names for these.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/headless.h"
#include "engine/node.h"

namespace tp::test {

/// The running scene as `S` (fails the test, naming `name`, when another scene runs).
template <class S>
S& runningAs(Headless& h, const char* name) {
    auto* s = dynamic_cast<S*>(h.director().runningScene());
    if (!s) {
        ADD_FAILURE() << "the running scene is not " << name;
        std::abort();
    }
    return *s;
}
template <class S>
bool isRunning(Headless& h) {
    return dynamic_cast<S*>(h.director().runningScene()) != nullptr;
}

/// Steps frames until `done` holds; returns the frames it took, or -1 after `limit` seconds.
inline int framesUntil(Headless& h, const std::function<bool()>& done, double limit) {
    for (int f = 0; f <= int(limit * 60); ++f) {
        if (done()) return f;
        h.stepFrames(1);
    }
    return -1;
}
/// framesUntil in seconds (-1 after `limit`).
inline double secondsUntil(Headless& h, const std::function<bool()>& done, double limit) {
    const int f = framesUntil(h, done, limit);
    return f < 0 ? -1 : f / 60.0;
}

/// Where `n` is on the screen.
inline Vec2 onScreen(Node* n) {
    return n->parent()->convertToWorldSpace(n->position());
}

/// A finger down at `from`, moved in two steps to `to` and lifted there, a frame after each.
inline void dragAlong(Headless& h, Vec2 from, Vec2 to) {
    h.down(from);
    h.stepFrames(1);
    h.move((from + to) * 0.5f);
    h.stepFrames(1);
    h.move(to);
    h.stepFrames(1);
    h.up(to);
    h.stepFrames(1);
}

/// A tap on `b`, which must be taking touches, and a frame after it.
inline void tapButton(Headless& h, Button* b) {
    ASSERT_TRUE(b->isTouchEnabled());
    h.tap(onScreen(b));
    h.stepFrames(1);
}

enum class StopAll { listed, left_out };
/// The sound files played since the last call, without their folder; with `listed`, each
/// "stop_all" in its place too.
inline std::vector<std::string> playedSounds(Headless& h, StopAll stops = StopAll::listed) {
    std::vector<std::string> out;
    for (const auto& c : h.sound().take()) {
        if (c.op == "play") out.push_back(std::filesystem::path(c.file).filename().string());
        if (c.op == "stop_all" && stops == StopAll::listed) out.push_back("stop_all");
    }
    return out;
}

inline bool contains(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace tp::test
