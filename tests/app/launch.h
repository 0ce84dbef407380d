// One launch of the game on the headless driver: process-start values, the scenes registered
// (with a stand-in main menu, which is another area's), a recording host, and start-up run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/globals.h"
#include "app/host_requests.h"
#include "app/scene_registry.h"
#include "engine/headless.h"
#include "scenes/front/splash_screen.h"

namespace tp::test {

struct LaunchOptions {
    Size window{1024, 768};
    uint64_t seed = 1;
    /// Settings on disk before this launch (from an earlier one).
    std::vector<ISettings::Entry> stored;
    bool start = true;

    static LaunchOptions inWindow(Size w) {
        LaunchOptions o;
        o.window = w;
        return o;
    }
    static LaunchOptions afterEarlierLaunch(std::vector<ISettings::Entry> settings) {
        LaunchOptions o;
        o.stored = std::move(settings);
        return o;
    }
    static LaunchOptions notStarted() {
        LaunchOptions o;
        o.start = false;
        return o;
    }
};

class Launch {
  public:
    explicit Launch(const LaunchOptions& o = {}) : h(headlessOptions(o)) {
        resetGameValues();
        registerSplashScreen();
        SceneRegistry::set(kMainMenuScene,
                           [] { return std::make_unique<NamedScene>("HelloWorld"); });
        for (const auto& e : o.stored) {
            if (e.isBool)
                h.settings().setBool(e.key, e.value != 0);
            else
                h.settings().setInt(e.key, e.value);
        }
        h.settings().writes.clear();
        app.setHostRequests(&host);
        if (o.start) app.startUp();
    }

    Scene& running() { return *h.director().runningScene(); }
    std::string sceneName() { return h.director().runningScene()->sceneName(); }
    /// The sound calls since the last take, as "op file" with the file's directory dropped.
    std::vector<std::string> soundCalls() {
        std::vector<std::string> out;
        for (const auto& c : h.sound().take()) {
            std::string line = c.op;
            if (!c.file.empty()) line += " " + std::filesystem::path(c.file).filename().string();
            if (c.op == "stop") line += " " + std::to_string(c.id);
            out.push_back(line);
        }
        return out;
    }

    Headless h;
    RecordingHostRequests host;
    GameApp app;

  private:
    static HeadlessOptions headlessOptions(const LaunchOptions& o) {
        HeadlessOptions ho;
        ho.window = o.window;
        ho.seed = o.seed;
        return ho;
    }
};

}  // namespace tp::test
