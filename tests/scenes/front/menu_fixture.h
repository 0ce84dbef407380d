// The main menu on the headless driver: process-start values, a chosen screen profile, a
// recording host, a stand-in level board, and helpers that tap nodes and read the gate.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/globals.h"
#include "app/host_requests.h"
#include "app/scene_registry.h"
#include "app/screen_profile.h"
#include "engine/button.h"
#include "engine/headless.h"
#include "engine/label.h"
#include "scenes/front/hello_world.h"
#include "scenes/front/register.h"

namespace front_test {

inline constexpr tp::Size k4by3{1024, 768};
inline constexpr tp::Size k16by9{1920, 1080};

struct MenuOptions {
    tp::Size window = k4by3;
    /// INFO_POPUP as start-up would have read it: true on a first launch.
    bool infoPopup = false;
    uint64_t seed = 1;
    /// MUSIC when the menu is built (a return to the menu with sound off).
    int music = 1;
};

class Menu {
  public:
    explicit Menu(const MenuOptions& o = {}) : h(headless(o)) {
        tp::resetGameValues();
        const tp::ScreenProfile profile = tp::screenProfileFor(o.window);
        SCALE_X = profile.scaleX;
        PLUS_X = profile.plusX;
        INFO_POPUP = o.infoPopup;
        MUSIC = o.music;
        tp::registerFrontScenes();
        tp::SceneRegistry::set("Level_Screen",
                               [] { return std::make_unique<tp::NamedScene>("Level_Screen"); });
        app.setHostRequests(&host);
        h.director().runWithScene(tp::SceneRegistry::create("HelloWorld"));
    }

    HelloWorld& menu() {
        auto* m = dynamic_cast<HelloWorld*>(h.director().runningScene());
        if (!m) ADD_FAILURE() << "the main menu is not running";
        return *m;
    }
    std::string running() { return h.director().runningScene()->sceneName(); }

    /// Taps the middle of a node's box on the screen.
    void tap(const tp::Node* node) {
        ASSERT_NE(node, nullptr);
        const tp::Rect box = node->worldBoundingBox();
        h.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
    }

    /// The sound effects started since the last call, by file name.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& c : h.sound().take())
            if (c.op == "play") out.push_back(std::filesystem::path(c.file).filename().string());
        return out;
    }
    /// The music calls since the last call ("music_pause", ...).
    std::vector<std::string> soundOps() {
        std::vector<std::string> out;
        for (const auto& c : h.sound().take()) out.push_back(c.op);
        return out;
    }

    // ---- the gate ----

    tp::Label* gateLabel() {
        return dynamic_cast<tp::Label*>(tp::findNode(
            *menu().gatePanel(), [](tp::Node& n) { return dynamic_cast<tp::Label*>(&n); }));
    }
    tp::Button* numberButton(int k) {
        for (tp::Node* n : menu().gatePanel()->children())
            if (auto* b = dynamic_cast<tp::Button*>(n);
                b && b->normalPicture() == "Pwd_Btn_" + std::to_string(k) + ".png")
                return b;
        return nullptr;
    }
    tp::Button* closeButton() {
        return dynamic_cast<tp::Button*>(tp::findByPicture(*menu().gatePanel(), "BTN_Close.png"));
    }
    /// The three numbers the label asks for, read from its words as a parent would.
    std::vector<int> askedNumbers() {
        std::vector<int> out;
        tp::Label* label = gateLabel();
        if (!label) return out;
        static const char* words[] = {"One", "Two",   "Three", "Four", "Five",
                                      "Six", "Seven", "Eight", "Nine"};
        const std::string prefix = "Enter :- ";
        const std::string text = label->string();
        if (text.rfind(prefix, 0) != 0) return out;
        std::stringstream list(text.substr(prefix.size()));
        for (std::string word; std::getline(list, word, ',');)
            for (int k = 1; k <= 9; ++k)
                if (word == words[k - 1]) out.push_back(k);
        return out;
    }
    /// A number that is not asked for next.
    int wrongNumber() {
        const int expected = menu().expectedNumber();
        return expected == 1 ? 2 : 1;
    }
    void tapNumber(int k) { tap(numberButton(k)); }
    /// Opens the gate from the star (2) or more (1) button and waits for its opening scale.
    void openGate(tp::Button* from, double wait = 1.0) {
        tap(from);
        h.stepSeconds(wait);
        played();
    }

    tp::Headless h;
    tp::RecordingHostRequests host;
    tp::GameApp app;

  private:
    static tp::HeadlessOptions headless(const MenuOptions& o) {
        tp::HeadlessOptions ho;
        ho.window = o.window;
        ho.seed = o.seed;
        return ho;
    }
};

}  // namespace front_test
