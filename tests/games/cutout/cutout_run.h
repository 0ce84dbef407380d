// One cut-out game on the headless driver: a stand-in level board registered for the way out,
// Play_L2 running, and the moves a child makes. A run can use its own "Data.plist" over the
// packaged pictures, to show what the scene does with data that breaks the file's rules.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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
#include "games/cutout/play_l2.h"

namespace cutout_test {

namespace fs = std::filesystem;

struct CutoutOptions {
    int level = 2;
    int picture = 1;
    float scaleX = 1.0f;
    float plusX = 0;
    uint64_t seed = 1;
    /// The text of a "Data.plist" used instead of the packaged one; "" = the packaged one.
    std::string data;
    /// No "Data.plist" at all (with an empty `data`).
    bool noData = false;
};

/// The packaged pictures with a "Data.plist" of the test's own (or none), in a folder of links.
class PackWithData {
  public:
    PackWithData(const std::string& data, bool noData) {
        if (data.empty() && !noData) return;
        const char* env = std::getenv("TP_ASSETS_DIR");
        const fs::path pack = env ? env : "assets";
        m_dir = fs::temp_directory_path() /
                ("tp_cutout_pack_" + std::to_string(::getpid()) + "_" + std::to_string(s_count++));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        for (const auto& entry : fs::directory_iterator(pack))
            if (entry.path().filename() != "Data.plist")
                fs::create_symlink(fs::absolute(entry.path()), m_dir / entry.path().filename());
        if (!noData) std::ofstream(m_dir / "Data.plist") << data;
    }
    ~PackWithData() {
        if (!m_dir.empty()) fs::remove_all(m_dir);
    }
    std::string dir() const { return m_dir.string(); }

  private:
    fs::path m_dir;
    static inline int s_count = 0;
};

class CutoutRun {
  public:
    explicit CutoutRun(const CutoutOptions& o = {})
        : pack(o.data, o.noData), h(headless(o, pack.dir())) {
        tp::resetGameValues();
        SCALE_X = o.scaleX;
        PLUS_X = o.plusX;
        LEVEL_STORE = o.level;
        (o.level == 3 ? L3_IMG : L2_IMG) = o.picture;
        tp::SceneRegistry::set("Level_Screen",
                               [] { return std::make_unique<tp::NamedScene>("Level_Screen"); });
        h.director().runWithScene(Play_L2::createScene());
        h.stepFrames(1);
    }

    /// The running game (fails the test when another scene runs).
    Play_L2& game() { return tp::test::runningAs<Play_L2>(h, "Play_L2"); }
    bool running() { return tp::test::isRunning<Play_L2>(h); }

    /// Steps frames until `done` holds; returns the seconds it took, or -1 after `limit`.
    double secondsUntil(const std::function<bool()>& done, double limit = 30) {
        return tp::test::secondsUntil(h, done, limit);
    }
    /// Steps on until play is enabled (at most 15 s).
    void untilPlay() {
        ASSERT_GE(secondsUntil([&] { return game().playEnabled(); }, 15), 0) << "play never began";
    }

    // ---- where things are on the screen ----
    tp::Vec2 onScreen(tp::Node* n) { return tp::test::onScreen(n); }
    tp::Vec2 trayOnScreen(int i) { return onScreen(game().trayPieces()[std::size_t(i)]); }
    tp::Vec2 holeOnScreen(int i) {
        return game().pictureHolder()->convertToWorldSpace(game().holePoints()[std::size_t(i)]);
    }

    // ---- a child's moves ----
    /// Picks tray piece i, moves it in two steps to `to` and lets it go there.
    void drag(int i, tp::Vec2 to) {
        const tp::Vec2 from = trayOnScreen(i);
        tp::test::dragAlong(h, from, to);
    }
    void place(int i) { drag(i, holeOnScreen(i)); }
    void placeAll() {
        for (int i = 0; i < game().pieceCount(); ++i) place(i);
    }
    void tapButton(tp::Button* b) { tp::test::tapButton(h, b); }

    /// The sound files played (and "stop_all") since the last call.
    std::vector<std::string> sounds() { return tp::test::playedSounds(h); }

    PackWithData pack;
    tp::Headless h;

  private:
    static tp::HeadlessOptions headless(const CutoutOptions& o, const std::string& assets) {
        tp::HeadlessOptions ho;
        ho.seed = o.seed;
        ho.assetsDir = assets;
        return ho;
    }
};

using tp::test::contains;

}  // namespace cutout_test
