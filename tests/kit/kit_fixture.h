// A bare scene on the headless driver under a chosen screen profile, for kit's behaviours.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/screen_profile.h"
#include "engine/headless.h"
#include "engine/scene.h"

namespace kit_test {

/// The two profiles the kit is checked on.
struct Profile {
    const char* name;
    tp::Size window;
};
inline constexpr Profile k4by3{"4:3", {1024, 768}};
inline constexpr Profile k16by9{"16:9", {1920, 1080}};

inline tp::HeadlessOptions optionsFor(const Profile& p, uint64_t seed) {
    tp::HeadlessOptions o;
    o.window = p.window;
    o.seed = seed;
    return o;
}

/// The sound files played (and "stop_all") since the last call, without their folder.
inline std::vector<std::string> playedSounds(tp::Headless& h) {
    std::vector<std::string> out;
    for (const auto& c : h.sound().take()) {
        if (c.op == "play") out.push_back(std::filesystem::path(c.file).filename().string());
        if (c.op == "stop_all") out.push_back("stop_all");
    }
    return out;
}

class Stage {
  public:
    explicit Stage(const Profile& p = k4by3, uint64_t seed = 1) : h(optionsFor(p, seed)) {
        tp::resetGameValues();
        const tp::ScreenProfile profile = tp::screenProfileFor(p.window);
        SCALE_X = profile.scaleX;
        PLUS_X = profile.plusX;
        auto owned = std::make_unique<tp::Scene>();
        scene = owned.get();
        h.director().runWithScene(std::move(owned));
        h.stepFrames(1);
    }

    tp::Headless h;
    tp::Scene* scene = nullptr;
};

}  // namespace kit_test
