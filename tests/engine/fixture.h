// A headless engine with an empty asset folder, and a scene to put nodes in.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/headless.h"
#include "engine/scene.h"

namespace tp::test {

class EngineTest : public ::testing::Test {
  protected:
    EngineTest() : h(options()) {
        auto s = std::make_unique<Scene>();
        scene = s.get();
        h.director().runWithScene(std::move(s));
    }
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.assetsDir = std::filesystem::temp_directory_path().string();
        return o;
    }
    Headless h;
    Scene* scene = nullptr;
};

}  // namespace tp::test
