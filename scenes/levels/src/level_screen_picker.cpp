// The picture pickers: one scrolling grid of thumbnails per picker level, shown on one panel
// that drops in over the board, and the thumbnail tap that starts the game over the board.
#include <string>

#include "app/ad_call_jni.h"
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "kit/kit.h"
#include "kit/level_table.h"
#include "scenes/levels/level_screen.h"

namespace {

// Far outside the 1024 x 768 design area. A closed panel and the scroll views not in use are moved
// here rather than removed, so they keep their children for the next opening.
constexpr tp::Vec2 kParked{500000, 500000};
constexpr tp::Size kViewSize{1000, 650};
constexpr float kCellSize = 230;
constexpr float kFirstColumn = 160;
constexpr int kColumns = 4;

// The division by 2^32 is done in double, but narrowing to float can round the highest draws up to
// exactly 1, so do not rely on the result staying below 1.
float uniform() {
    return float(tp::arc4random() / 4294967296.0);
}

}  // namespace

// Up to 8 pictures fill at most two rows, 460 high, which fits the 650 view, so there is nothing
// to scroll. Above that the height is whole rows of 230: 29 pictures give (29 + 3) / 4 = 8 rows,
// so 1840.
int Level_Screen::SIZE_Y(int count) {
    if (count > 8) return int(kCellSize) * ((count + kColumns - 1) / kColumns);
    return int(kViewSize.height);
}

// Appends the cell centres row by row from the top, because y grows upwards. kind counts from 1
// and other values are ignored. With height 1840 the first point is (160, 1725) and the fifth is
// (160, 1495). The list must be empty beforehand, or entry k - 1 no longer belongs to picture k.
void Level_Screen::Img_Position(int count, int height, int kind) {
    if (kind < 1 || kind > kPickers) return;
    auto& list = m_gridPositions[kind - 1];
    tp::Vec2 point{kFirstColumn, float(height) - kCellSize / 2};
    for (int placed = 1; placed <= count; ++placed) {
        list.push_back(point);
        if (placed % kColumns == 0) {
            point.x = kFirstColumn;
            point.y -= kCellSize;
        } else {
            point.x += kCellSize;
        }
    }
}

// The static empty list gives an out-of-range kind something to refer to after the call returns.
const std::vector<tp::Vec2>& Level_Screen::gridPositions(int kind) const {
    static const std::vector<tp::Vec2> none;
    if (kind < 1 || kind > kPickers) return none;
    return m_gridPositions[kind - 1];
}

int Level_Screen::gridHeight(int kind) const {
    if (kind < 1 || kind > kPickers) return 0;
    return m_gridHeights[kind - 1];
}

// The grid positions and heights must be filled before this runs, since the inner sizes and
// thumbnails are made from them. The panel starts one design height above the centre, with touch
// off throughout.
void Level_Screen::buildPicker() {
    m_pickerPanel = addChild(tp::Sprite::create("Img_BG.png"), 11);
    m_pickerPanel->setPosition(m_winSize.width / 2, m_winSize.height / 2 + 768);
    for (int p = 0; p < kPickers; ++p) {
        auto* view = m_pickerPanel->addChild(tp::ScrollView::create(kViewSize));
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(kParked);
        view->setTouchEnabled(false);
        view->setInnerSize({kViewSize.width, float(m_gridHeights[p])});
        m_scrollViews[p] = view;
        buildThumbnails(p);
    }
    tp::Size panel = m_pickerPanel->contentSize();
    m_pickerClose =
        m_pickerPanel->addChild(tp::Button::create("BTN_Close.png", "BTN_Close.png"), 2);
    m_pickerClose->setPosition(50, panel.height - 160);
    kit::xScaled(m_pickerClose);
    m_pickerClose->setTouchEnabled(false);
    m_pickerClose->onClick([this] { Picker_Close_Clicked(); });
}

// Stops at the shorter of the level's picture count and its grid, so no thumbnail is made without
// a place.
void Level_Screen::buildThumbnails(int p) {
    const kit::Level& info = *kit::pickerLevels()[p];
    const auto& grid = m_gridPositions[p];
    for (int k = 1; k <= info.max && k <= int(grid.size()); ++k) {
        std::string picture = kit::numbered(info.thumbnail, k);
        auto* thumb = m_scrollViews[p]->addChild(tp::Button::create(picture, picture));
        thumb->setPosition(grid[k - 1]);
        kit::xScaled(thumb);
        tp::Size size = thumb->contentSize();
        auto* frame = thumb->addChild(tp::Sprite::create("Front_Img.png"));
        frame->setPosition(size.width / 2, size.height / 2);
        // Each half of the swing lasts between 1 and 2 seconds, drawn per thumbnail, so neighbours
        // do not rock in step.
        float u1 = uniform(), u2 = uniform();
        thumb->runAction(tp::act::repeatForever(
            tp::act::sequence(tp::act::rotateTo(1 + u1, 3), tp::act::rotateTo(1 + u2, -3))));
        thumb->setTouchEnabled(false);
        thumb->onClick([this, p, k] { Thumb_Clicked(p, k); });
        // Pushed in picture order, which is what lets Thumb_Clicked find picture k at index k - 1.
        m_thumbnails[p].push_back(thumb);
    }
}

void Level_Screen::Popup_Show_2() {
    Touch_Disable();
    cancelUnavailable();
    int shown = kit::pickerIndexOf(LEVEL_STORE);
    if (shown >= 0) {
        tp::Size panel = m_pickerPanel->contentSize();
        // Parking all views first clears away the one left in place by an earlier opening.
        for (int p = 0; p < kPickers; ++p) m_scrollViews[p]->setPosition(kParked);
        m_scrollViews[shown]->setPosition(panel.width / 2 + 40, panel.height / 2 - 50);
    }
    scheduleOnce([this] { Popup_Act_1(); }, 2.0, "Popup_Act_1");
}

// On a first visit the picker stays untouchable: the option board opens a second later, and
// closing it clears the flag and calls enablePicker. A level without a firstVisit flag is enabled
// at once.
void Level_Screen::Popup_Act_1() {
    m_pickerPanel->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    int p = kit::pickerIndexOf(LEVEL_STORE);
    if (p < 0) return;
    const kit::Level& info = *kit::pickerLevels()[p];
    if (info.firstVisit && *info.firstVisit) {
        scheduleOnce([this] { Popup_Show_1(); }, 1.0, "Popup_Show_1");
        return;
    }
    enablePicker(p);
}

void Level_Screen::enablePicker(int p) {
    m_scrollViews[p]->setTouchEnabled(true);
    m_pickerClose->setTouchEnabled(true);
    for (auto* thumb : m_thumbnails[p]) thumb->setTouchEnabled(true);
}

// The picture number is stored before the scene is created, so the game can read the choice from
// its first moment. The scene is pushed, which keeps this board on the stack below it.
void Level_Screen::Thumb_Clicked(int p, int k) {
    const kit::Level& info = *kit::pickerLevels()[p];
    Bridge_Mp3::Effect_Method(3);
    kit::Scale_ACT(m_thumbnails[p][k - 1]);
    *info.picture = k;
    AdCall_Jni::showFullScreenAd();
    if (!tp::SceneRegistry::has(info.scene)) {
        tp::Engine::current().log().line(
            "Level_Screen",
            std::string(info.scene) + " is not in this build: the picker stays open");
        return;
    }
    tp::Engine::current().director().pushScene(tp::SceneRegistry::create(info.scene));
}

void Level_Screen::Picker_Close_Clicked() {
    Bridge_Mp3::Tap_Method(2);
    kit::Scale_ACT(m_pickerClose);
    Popup_Hide_2();
}

void Level_Screen::Popup_Hide_2() {
    Touch_Disable();
    scheduleOnce([this] { Popup_Act_2(); }, 1.0, "Popup_Act_2");
}

void Level_Screen::Popup_Act_2() {
    m_pickerPanel->setPosition(kParked);
    m_backButton->setTouchEnabled(true);
    for (auto* button : m_levelButtons) button->setTouchEnabled(true);
}
