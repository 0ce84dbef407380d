// The level board on the headless driver: process-start values, a chosen screen profile, a
// recording host, stand-ins for the scenes the board hands over to, and finders for its nodes.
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
#include "engine/button.h"
#include "engine/headless.h"
#include "engine/inspect.h"
#include "engine/scroll_view.h"
#include "scenes/levels/level_screen.h"
#include "scenes/levels/register.h"

namespace levels_test {

// The scenes present in these tests. "Play_L1", "Play_L4" and "Play_L5" are never registered,
// so those levels show what a build without their game does.
inline void registerStandIns() {
    tp::registerLevelScenes();
    for (const char* name : {"HelloWorld", "Play_L2", "Play_L3"})
        tp::SceneRegistry::set(name, [name] { return std::make_unique<tp::NamedScene>(name); });
}

struct BoardOptions {
    float scaleX = 1.0f;
    uint64_t seed = 1;
    /// Run the app's start-up first (reading the settings store) instead of a bare board.
    bool launch = false;
    /// Settings already on disk from an earlier launch (implies launch).
    std::vector<tp::ISettings::Entry> stored;

    static BoardOptions scaled(float sx) {
        BoardOptions o;
        o.scaleX = sx;
        return o;
    }
    static BoardOptions seeded(uint64_t seed) {
        BoardOptions o;
        o.seed = seed;
        return o;
    }
    /// A fresh install: start-up writes the first-run defaults.
    static BoardOptions freshInstall() {
        BoardOptions o;
        o.launch = true;
        return o;
    }
    static BoardOptions restartWith(std::vector<tp::ISettings::Entry> entries) {
        BoardOptions o;
        o.stored = std::move(entries);
        return o;
    }
};

class Board {
  public:
    explicit Board(const BoardOptions& o = {}) : h(headless(o)) {
        tp::resetGameValues();
        registerStandIns();
        app.setHostRequests(&host);
        for (const auto& e : o.stored) {
            if (e.isBool)
                h.settings().setBool(e.key, e.value != 0);
            else
                h.settings().setInt(e.key, e.value);
        }
        h.settings().writes.clear();
        if (o.launch || !o.stored.empty()) app.startUp();
        SCALE_X = o.scaleX;
        h.director().runWithScene(tp::SceneRegistry::create("Level_Screen"));
        h.stepFrames(1);
        m_board = dynamic_cast<Level_Screen*>(h.director().runningScene());
        EXPECT_NE(m_board, nullptr);
        h.sound().take();
        host.take();
    }

    /// The level board built for the test (valid until it is destroyed: a fade away from it
    /// keeps it alive until the fade ends).
    Level_Screen& board() { return *m_board; }
    std::string running() { return h.director().runningScene()->sceneName(); }

    tp::Button* button(const std::string& picture) {
        auto* b = dynamic_cast<tp::Button*>(tp::findByPicture(board(), picture));
        EXPECT_NE(b, nullptr) << picture;
        return b;
    }
    tp::Button* level(int n) { return button("Level_" + std::to_string(n) + ".png"); }
    tp::Button* back() { return button("BTN_Back.png"); }
    tp::Button* part(int j) { return button("Part_BTN_" + std::to_string(j) + ".png"); }
    tp::Button* thumb(int level, int k) {
        return button("L" + std::to_string(level) + "_Small_" + std::to_string(k) + ".png");
    }
    tp::Node* sprite(const std::string& picture) { return tp::findByPicture(board(), picture); }
    tp::Node* optionBoard() { return sprite("Stage_Board_1.png"); }
    tp::Node* panel() { return sprite("Img_BG.png"); }
    tp::Node* dimmer() { return sprite("Popup_BG.png"); }
    /// The close button on the option board, or the one on the picker panel.
    tp::Button* close(bool onBoard) {
        return childButton(onBoard ? optionBoard() : panel(), "BTN_Close.png");
    }
    /// The switch hit areas and the ticks: 0 = JIGSAW_BG, 1 = JIGSAW_LINE.
    tp::Button* switchArea(int i) { return nth<tp::Button>("Hide_Dot.png", i); }
    tp::Node* tick(int i) { return nth<tp::Node>("Tick_Mark.png", i); }
    /// The scroll views in build order: levels 4, 5, 6, 8.
    tp::ScrollView* view(int i) {
        auto all = tp::findNodes(
            board(), [](tp::Node& n) { return dynamic_cast<tp::ScrollView*>(&n) != nullptr; });
        return i < int(all.size()) ? dynamic_cast<tp::ScrollView*>(all[i]) : nullptr;
    }

    /// Taps a node at the centre of its box on the screen.
    void tapNode(tp::Node* n) {
        ASSERT_NE(n, nullptr);
        tp::Rect b = n->worldBoundingBox();
        h.tap({b.midX(), b.midY()});
    }
    /// The files played since the last take, names only.
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& c : h.sound().take())
            if (c.op == "play") out.push_back(std::filesystem::path(c.file).filename().string());
        return out;
    }
    /// Every button and scroll view of the board that takes touches now, by picture (scroll
    /// views as "ScrollView").
    std::vector<std::string> touchable() {
        std::vector<std::string> out;
        for (auto* n :
             tp::findNodes(board(), [](tp::Node& x) { return tp::inspect::touchState(x) == 1; }))
            out.push_back(dynamic_cast<tp::ScrollView*>(n) ? "ScrollView"
                                                           : tp::inspect::pictureName(*n));
        return out;
    }

    /// Taps level n and runs until its picker is open (option board closed if it came).
    void openPicker(int n) {
        tapNode(level(n));
        h.stepSeconds(2.0);
        if (optionBoardComing(n)) {
            h.stepSeconds(2.0);  // 1 s until it comes, 1 s to bounce in
            tapNode(close(true));
            h.stepSeconds(1.0);
        }
    }

    tp::Headless h;
    tp::RecordingHostRequests host;
    tp::GameApp app;

  private:
    Level_Screen* m_board = nullptr;
    static bool optionBoardComing(int n) {
        return (n == 4 && FIRST_TIME_1) || (n == 5 && FIRST_TIME_2) || (n == 6 && FIRST_TIME_3);
    }
    static tp::HeadlessOptions headless(const BoardOptions& o) {
        tp::HeadlessOptions ho;
        ho.seed = o.seed;
        return ho;
    }
    tp::Button* childButton(tp::Node* parent, const std::string& picture) {
        if (!parent) return nullptr;
        for (tp::Node* c : parent->children())
            if (tp::inspect::pictureName(*c) == picture) return dynamic_cast<tp::Button*>(c);
        ADD_FAILURE() << "no " << picture;
        return nullptr;
    }
    template <class T>
    T* nth(const std::string& picture, int i) {
        auto all = tp::findNodes(
            board(), [&](tp::Node& n) { return tp::inspect::pictureName(n) == picture; });
        return i < int(all.size()) ? dynamic_cast<T*>(all[i]) : nullptr;
    }
};

inline tp::Vec2 worldCentre(tp::Node* n) {
    tp::Rect b = n->worldBoundingBox();
    return {b.midX(), b.midY()};
}

}  // namespace levels_test
