// The level board itself: the desk, the level buttons, the back button and key, and the
// routing of a level tap.
#include "scenes/levels/level_screen.h"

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

namespace {

// Bottom-centre points of the pictures in the desk's own coordinates, level 1 first.
constexpr tp::Vec2 kLevelPositions[8] = {{130, 400}, {160, 190}, {400, 115}, {340, 325},
                                         {375, 506}, {640, 520}, {553, 375}, {615, 205}};
// How long the press pulse of a level button lasts (two 0.2 s halves).
constexpr double kPulseSeconds = 0.4;

// Scheduling and cancelling both build the timer name here, so they cannot differ.
std::string unavailableKey(int level) {
    return "Level_Unavailable_" + std::to_string(level);
}

// Scales a 32-bit random number to the range 0 to 1; 2147483648 gives 0.5. The very highest values
// round up to 1 as a float.
float uniform() {
    return float(tp::arc4random() / 4294967296.0);
}

// Repeat forever: a slow breath in and out, each half with its own duration.
std::unique_ptr<tp::Action> breathing(float u1, float u2) {
    // With u1 = 0.25 and u2 = 0.5 the picture shrinks for 1.25 s and grows back for 1.5 s.
    // Separate random values per button keep the eight pictures from breathing in step.
    return tp::act::repeatForever(tp::act::sequence(
        tp::act::scaleTo(1 + u1, SCALE_X - 0.05f, 0.95f), tp::act::scaleTo(1 + u2, SCALE_X, 1.0f)));
}

}  // namespace

Level_Screen::Level_Screen() {
    setKeyListening(true);
    kit::setMusicVolume(kit::kLevelBoardMusicVolume);
    m_winSize = tp::Engine::current().director().visibleSize();

    for (int i = 0; i < 8; ++i) m_levelPositions[i] = kLevelPositions[i];
    // The height comes first because Img_Position lays its centres out for it. Kinds count from 1,
    // so p = 3 fills kind 4, the grid of level 8.
    for (int p = 0; p < kPickers; ++p) {
        int count = kit::pickerLevels()[p]->max;
        m_gridHeights[p] = SIZE_Y(count);
        Img_Position(count, m_gridHeights[p], p + 1);
    }

    buildBoard();
    buildOptionBoard();
    buildPicker();
    // Has to follow the three builders: the button and scroll view pointers it gathers are null
    // until then.
    collectTouches();
    kit::startClouds(*this, [this] { Create_Cloud(); });
}

void Level_Screen::buildBoard() {
    float w = m_winSize.width, h = m_winSize.height;
    m_background = addChild(tp::Sprite::create("Level_BG.png"), 0);
    m_background->setPosition(w / 2, h / 2);
    m_desk = addChild(tp::Sprite::create("Level_Desk.png"), 0);
    m_desk->setAnchorPoint({0.5f, 0});
    m_desk->setPosition(w / 2, -20);

    for (int n = 1; n <= 8; ++n) {
        std::string picture = "Level_" + std::to_string(n) + ".png";
        auto* button = m_desk->addChild(tp::Button::create(picture, picture));
        button->setAnchorPoint({0.5f, 0});
        button->setPosition(m_levelPositions[n - 1]);
        kit::xScaled(button);
        float u1 = uniform(), u2 = uniform();
        button->runAction(breathing(u1, u2));
        // The level number is captured by value, since the loop variable is gone when the tap
        // comes.
        button->onClick([this, n] { Level_Clicked(n); });
        m_levelButtons[n - 1] = button;
    }

    m_backButton = addChild(tp::Button::create("BTN_Back.png", "BTN_Back.png"), 9);
    m_backButton->setPosition(60, h - 100);
    kit::xScaled(m_backButton);
    m_backButton->onClick([this] { Back_Clicked(); });
}

void Level_Screen::Create_Cloud() {
    m_latestCloud = kit::Create_Cloud(*m_background, kit::kLevelBoardClouds);
}

// Handles every level tap alike and leaves the choice between game and picker to Play_Level. The
// button goes off before that, so a quick second tap cannot start the level twice.
void Level_Screen::Level_Clicked(int n) {
    tp::Button* button = m_levelButtons[n - 1];
    // Every spark goes when it has burnt out, however quickly the taps come.
    auto* spark = m_desk->addChild(tp::ParticleSystem::create("Spark_Part_1.plist"), 10);
    // Spark and button are both children of the desk, so the position carries over unchanged.
    spark->setPosition(button->position());
    spark->setAutoRemoveOnFinish(true);
    Bridge_Mp3::Effect_Method(2);
    button->setTouchEnabled(false);
    kit::Scale_ACT(button);
    // Written before Play_Level, which expects the global to hold the tapped level already.
    LEVEL_STORE = n;
    Play_Level(n);
}

// An unknown level has no row and does nothing. A row with a thumbnail pattern opens the picker on
// this scene; one without replaces the board with its game.
void Level_Screen::Play_Level(int level) {
    const kit::Level* row = kit::levelRow(level);
    if (!row) return;
    if (row->thumbnail) {
        Popup_Show_2();
        return;
    }
    AdCall_Jni::showFullScreenAd();
    // Asking first means create is reached only for a registered name; otherwise the board stays
    // and the button comes back after its pulse.
    if (!tp::SceneRegistry::has(row->scene)) {
        tp::Engine::current().log().line("Level_Screen",
                                         std::string(row->scene) + " is not in this build: level " +
                                             std::to_string(level) + " stays on the board");
        // One timer per level: a second level tapped within the pulse must not cancel the first.
        scheduleOnce([this, level] { Level_Unavailable(level); }, kPulseSeconds,
                     unavailableKey(level));
        return;
    }
    tp::Engine::current().director().replaceScene(tp::SceneRegistry::create(row->scene), 1.0);
}

void Level_Screen::Level_Unavailable(int n) {
    m_levelButtons[n - 1]->setTouchEnabled(true);
}

void Level_Screen::cancelUnavailable() {
    // Several levels may be waiting at once, so all eight names are cancelled.
    for (int n = 1; n <= 8; ++n) unschedule(unavailableKey(n));
}

void Level_Screen::Back_Clicked() {
    Bridge_Mp3::Tap_Method(1);
    // Keeps a second tap from asking for the main menu again during the change.
    m_backButton->setTouchEnabled(false);
    kit::Scale_ACT(m_backButton);
    kit::goToMainMenu(1.0);
}

void Level_Screen::onBackKey() {
    // The key skips the button's sound and pulse and passes 0.5 instead of 1.0.
    kit::goToMainMenu(0.5);
}

void Level_Screen::collectTouches() {
    m_allTouches.addAll(m_scrollViews);
    m_allTouches.add(m_backButton);
    m_allTouches.add(m_pickerClose);
    m_allTouches.addAll(m_levelButtons);
    for (auto& list : m_thumbnails) m_allTouches.addAll(list);
}

void Level_Screen::Touch_Disable() {
    m_allTouches.disable();
    // The option board keeps its buttons in a group of its own, which collectTouches does not
    // gather, so it is disabled separately.
    m_options.buttons().disable();
}

namespace tp {
void registerLevelScreen() {
    // The name must stay equal to the string callers pass to the registry to open the board.
    SceneRegistry::set("Level_Screen", [] { return Level_Screen::createScene(); });
}
}  // namespace tp
