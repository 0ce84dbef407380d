// The jigsaw option board: the piece-count choice of the level and the two stored switches,
// shown over the picker the first time in a run that a jigsaw level's picker opens.
#include <string>

#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "kit/kit.h"
#include "level_routes.h"
#include "scenes/levels/level_screen.h"

namespace {
constexpr tp::Vec2 kBgSwitch{365, 60};
constexpr tp::Vec2 kLineSwitch{546, 60};
constexpr uint8_t kChosenOpacity = 100;

// The piece-count choice of the level in LEVEL_STORE, or nullptr for a level without one.
int* currentChoice() {
    int p = levels::pickerIndexOf(LEVEL_STORE);
    return p < 0 ? nullptr : levels::picker(p).storeCut;
}
}  // namespace

void Level_Screen::buildOptionBoard() {
    tp::Vec2 centre{m_winSize.width / 2, m_winSize.height / 2};
    m_dimmer = addChild(tp::Sprite::create("Popup_BG.png"), 12);
    m_dimmer->setPosition(centre);
    m_dimmer->setOpacity(0);
    m_optionBoard = addChild(tp::Sprite::create("Stage_Board_1.png"), 12);
    m_optionBoard->setPosition(centre);
    m_optionBoard->setScale(0);

    const tp::Vec2 switches[2] = {kBgSwitch, kLineSwitch};
    const bool values[2] = {JIGSAW_BG, JIGSAW_LINE};
    for (int i = 0; i < 2; ++i) {
        m_ticks[i] = m_optionBoard->addChild(tp::Sprite::create("Tick_Mark.png"));
        m_ticks[i]->setPosition(switches[i]);
        m_ticks[i]->setVisible(values[i]);
    }
    for (int i = 0; i < 2; ++i) {
        auto* area = m_optionBoard->addChild(tp::Button::create("Hide_Dot.png", "Hide_Dot.png"));
        area->setPosition(switches[i]);
        area->setOpacity(0);
        area->setTouchEnabled(false);
        bool line = i == 1;
        area->onClick([this, line] { Switch_Clicked(line); });
        m_switchAreas[i] = area;
    }

    tp::Size board = m_optionBoard->contentSize();
    m_boardClose = m_optionBoard->addChild(tp::Button::create("BTN_Close.png", "BTN_Close.png"), 2);
    m_boardClose->setPosition(board.width, board.height - 50);
    m_boardClose->setTouchEnabled(false);
    m_boardClose->onClick([this] { Board_Close_Clicked(); });

    for (int j = 1; j <= 6; ++j) {
        std::string picture = "Part_BTN_" + std::to_string(j) + ".png";
        auto* button = m_optionBoard->addChild(tp::Button::create(picture, picture));
        button->setPosition(m_partPositions[j - 1]);
        button->setOpacity(255);
        button->setTouchEnabled(false);
        button->onClick([this, j] { Part_Clicked(j); });
        m_partButtons[j - 1] = button;
    }
}

void Level_Screen::showChoice(int j) {
    for (auto* button : m_partButtons) button->setOpacity(255);
    if (j >= 1 && j <= 6) m_partButtons[j - 1]->setOpacity(kChosenOpacity);
}

void Level_Screen::Popup_Show_1() {
    Touch_Disable();
    int* choice = currentChoice();
    showChoice(choice ? *choice : 0);
    // The jigsaw game toggles the same two options: show what they hold now, not at build.
    m_ticks[0]->setVisible(JIGSAW_BG);
    m_ticks[1]->setVisible(JIGSAW_LINE);
    m_boardClose->setTouchEnabled(true);
    for (auto* area : m_switchAreas) area->setTouchEnabled(true);
    for (auto* button : m_partButtons) button->setTouchEnabled(true);
    // A board closed a moment after it opened must not be fought over by two animations.
    m_dimmer->stopAllActions();
    m_optionBoard->stopAllActions();
    m_dimmer->runAction(tp::act::fadeIn(1));
    m_optionBoard->runAction(tp::act::bounceOut(kit::xScaleTo(1, 0)));
}

void Level_Screen::Part_Clicked(int j) {
    Bridge_Mp3::Effect_Method(3);
    kit::Push_Action(m_partButtons[j - 1]);
    if (int* choice = currentChoice()) {
        *choice = j;
        STORE_CUT = j;
    }
    showChoice(j);
}

void Level_Screen::Switch_Clicked(bool line) {
    Bridge_Mp3::Tap_Method(2);
    bool& value = line ? JIGSAW_LINE : JIGSAW_BG;
    value = !value;
    m_ticks[line ? 1 : 0]->setVisible(value);
    tp::Engine::current().settings().setBool(line ? tp::kJigsawLineKey : tp::kJigsawBgKey, value);
}

void Level_Screen::Board_Close_Clicked() {
    Bridge_Mp3::Tap_Method(2);
    m_boardClose->runAction(
        tp::act::sequence(tp::act::scaleTo(0.2, 0.8f), tp::act::scaleTo(0.2, 1.0f)));
    Popup_Hide_1();
}

void Level_Screen::Popup_Hide_1() {
    m_dimmer->stopAllActions();
    m_optionBoard->stopAllActions();
    m_dimmer->runAction(tp::act::fadeOut(1));
    m_optionBoard->runAction(tp::act::bounceOut(tp::act::scaleTo(1, 0)));
    Touch_Disable();
    int p = levels::pickerIndexOf(LEVEL_STORE);
    if (p < 0) return;
    const levels::Picker& info = levels::picker(p);
    if (!info.firstTime || !*info.firstTime) return;
    *info.firstTime = false;
    enablePicker(p);
}
