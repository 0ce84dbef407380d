// The level board: a desk with eight breathing level pictures between the main menu and the
// games. Levels 1, 2, 3 and 7 start their game at once; levels 4, 5, 6 and 8 open a picture
// picker on this same scene (a scrolling grid of thumbnails), and the jigsaw levels 4 to 6 show
// their option board over the picker the first time in a run. A game started from a picker is
// pushed over the board, so popping it brings the child back to the same picker.
//
//     director.replaceScene(tp::SceneRegistry::create("Level_Screen"), 1.0);
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/button.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "kit/jigsaw_options.h"
#include "kit/touch_group.h"

class Level_Screen : public tp::Scene {
  public:
    Level_Screen();
    /// A fresh board, ready to run.
    static std::unique_ptr<tp::Scene> createScene() { return std::make_unique<Level_Screen>(); }
    const char* sceneName() const override { return "Level_Screen"; }
    void onBackKey() override;

    /// Starts level 1, 2, 3 or 7, or opens the picker of 4, 5, 6 or 8; any other number is
    /// ignored. LEVEL_STORE must already hold the level.
    void Play_Level(int level);
    void Create_Cloud();

    /// Inner height of a picker grid of `count` pictures.
    static int SIZE_Y(int count);
    /// Appends `count` grid centres, for a grid `height` tall, to the list of `kind` (1 = level
    /// 4, 2 = level 5, 3 = level 6, 4 = level 8; anything else appends nothing).
    void Img_Position(int count, int height, int kind);

    void Popup_Show_2();
    void Popup_Act_1();
    void Popup_Show_1();
    void Popup_Hide_1();
    void Popup_Hide_2();
    void Popup_Act_2();
    void Touch_Disable();

    /// The grid centres of a picker kind (1 to 4), empty for any other kind.
    const std::vector<tp::Vec2>& gridPositions(int kind) const;
    /// The grid height of a picker kind (1 to 4), 0 for any other kind.
    int gridHeight(int kind) const;

  private:
    static constexpr int kPickers = 4;

    void Level_Clicked(int n);
    void Back_Clicked();
    void Board_Close_Clicked();
    void Thumb_Clicked(int picker, int k);
    void Picker_Close_Clicked();
    /// A level whose game is not in this build: the tapped button takes touches again.
    void Level_Unavailable(int n);
    /// Drops the pending re-enables of such levels: once a picker takes the board, the board's
    /// buttons wait for Popup_Act_2.
    void cancelUnavailable();

    void buildBoard();
    void buildOptionBoard();
    void buildPicker();
    void buildThumbnails(int picker);
    /// Fills the touch group of Touch_Disable once everything is built.
    void collectTouches();
    void enablePicker(int picker);

    tp::Size m_winSize;
    std::array<tp::Button*, 8> m_levelButtons{};
    std::array<std::vector<tp::Button*>, kPickers> m_thumbnails;
    std::array<tp::Vec2, 8> m_levelPositions{};
    std::array<std::vector<tp::Vec2>, kPickers> m_gridPositions;
    std::array<tp::ScrollView*, kPickers> m_scrollViews{};
    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_desk = nullptr;
    tp::Sprite* m_pickerPanel = nullptr;
    tp::Button* m_backButton = nullptr;
    tp::Button* m_pickerClose = nullptr;
    tp::Sprite* m_latestCloud = nullptr;
    std::array<int, kPickers> m_gridHeights{};
    kit::JigsawOptionBoard m_options;
    /// Every button and scroll view of the board, for Touch_Disable.
    kit::TouchGroup m_allTouches;
};

namespace tp {
/// Registers Level_Screen with the scene registry.
void registerLevelScreen();
}  // namespace tp
