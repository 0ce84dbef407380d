// The parental gate on the main menu: three numbers asked for in words, a fixed keypad, three
// wrong taps or the close button to leave.
#include <algorithm>

#include "app/ad_call_jni.h"
#include "app/bridge_mp3.h"
#include "app/game_random.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "scenes/front/hello_world.h"

namespace {
constexpr const char* kNumberWords[9] = {"One", "Two",   "Three", "Four", "Five",
                                         "Six", "Seven", "Eight", "Nine"};
constexpr tp::Vec2 kKeypad[9] = {{150, 400}, {300, 400}, {450, 400}, {150, 250}, {300, 250},
                                 {450, 250}, {150, 100}, {300, 100}, {450, 100}};
// Tags the gate panel's opening and closing scale, so that closing can stop a still running
// opening without cutting a shake short.
constexpr int kGateScaleTag = 3301;

tp::Button* addPictureButton(tp::Node& parent, const std::string& picture, tp::Vec2 at, int z) {
    auto* button = parent.addChild(tp::Button::create(picture, picture), z);
    button->setPosition(at);
    return button;
}
}  // namespace

void HelloWorld::setMenuButtonsTouchable(bool on) {
    for (tp::Button* b : {m_play, m_star, m_more}) b->setTouchEnabled(on);
    m_sound->setTouchEnabled(on && !m_soundSwitching);
}

int HelloWorld::expectedNumber() const {
    if (m_rightTaps < 0 || m_rightTaps >= static_cast<int>(m_challenge.size())) return 0;
    return m_challenge[static_cast<size_t>(m_rightTaps)] + 1;
}

void HelloWorld::drawChallenge() {
    std::sort(m_challenge.begin(), m_challenge.end());
    tp::shuffle(m_challenge.begin(), m_challenge.end());
}

void HelloWorld::Show_Popup() {
    setMenuButtonsTouchable(false);
    m_gatePanel->removeAllChildren();
    m_rightTaps = 0;
    m_wrongTaps = 0;
    // A closing timer left from the previous opening must not close this one.
    unschedule("Hide_Popup");
    m_gateOpen = true;

    drawChallenge();
    buildGate();

    m_gateDimmer->stopAllActions();
    m_gateDimmer->runAction(tp::act::fadeIn(1));
    m_gatePanel->stopActionByTag(kGateScaleTag);
    m_gatePanel->runAction(
        tp::act::withTag(tp::act::bounceOut(kit::xScaleTo(1, 0)), kGateScaleTag));
}

void HelloWorld::buildGate() {
    m_gatePanel->addChild(tp::Sprite::create("Write_Panel.png"), 0)->setPosition(300, 600);

    const std::string text = std::string("Enter :- ") + kNumberWords[m_challenge[0]] + "," +
                             kNumberWords[m_challenge[1]] + "," + kNumberWords[m_challenge[2]];
    auto* label = m_gatePanel->addChild(tp::Label::create(text, "Arial Rounded Bold.ttf", 40), 0);
    label->setTextColor({0, 0, 0});
    label->setPosition(300, 520);

    for (int k = 1; k <= 9; ++k) {
        auto* button = addPictureButton(*m_gatePanel, "Pwd_Btn_" + std::to_string(k) + ".png",
                                        kKeypad[k - 1], 0);
        button->setTag(k);
        button->onClick([this, button, k] { numberTapped(button, k); });
        button->setTouchEnabled(true);
    }
    auto* close = addPictureButton(*m_gatePanel, "BTN_Close.png", {700, 580}, 10);
    close->onClick([this] { closeTapped(); });
    close->setTouchEnabled(true);
}

void HelloWorld::numberTapped(tp::Button* button, int k) {
    Bridge_Mp3::Tap_Method(2);
    // After nine right taps (only possible in the second before the gate closes) nothing is
    // asked for any more: the tap only sounds and pulses.
    const int expected = expectedNumber();
    if (expected != 0 && k == expected) {
        ++m_rightTaps;
        Right_Method();
    } else if (expected != 0) {
        ++m_wrongTaps;
        Wrong_Action(m_gatePanel);
        Wrong_Method();
    }
    // A third wrong tap has just taken the keypad away.
    if (button->parent() == m_gatePanel) Push_Action(button);
}

void HelloWorld::Right_Method() {
    if (m_rightTaps != 3) return;
    if (m_gatePanel->tag() == 1)
        AdCall_Jni::MoreGame();
    else if (m_gatePanel->tag() == 2)
        AdCall_Jni::RateGame();
    scheduleOnce([this] { Hide_Popup(); }, 1.0, "Hide_Popup");
}

void HelloWorld::Wrong_Action(tp::Node* node) {
    const tp::Vec2 home{m_window.width / 2 + 100, m_window.height / 2};
    node->stopAllActions();
    node->setPosition(home);
    node->runAction(tp::act::sequence(tp::act::moveBy(0.1, {-2, 0}), tp::act::moveBy(0.1, {4, 0}),
                                      tp::act::moveBy(0.1, {-2, 0}), tp::act::moveBy(0.1, {4, 0}),
                                      tp::act::moveBy(0.1, {-2, 0}), tp::act::moveBy(0.1, {4, 0}),
                                      tp::act::moveTo(0.1, home)));
}

void HelloWorld::Wrong_Method() {
    if (m_wrongTaps == 3) closeGate();
}

void HelloWorld::Hide_Popup() {
    closeGate();
}

void HelloWorld::closeTapped() {
    Bridge_Mp3::Tap_Method(2);
    closeGate();
}

void HelloWorld::closeGate() {
    unschedule("Hide_Popup");
    m_gateOpen = false;
    setMenuButtonsTouchable(true);
    m_gatePanel->stopActionByTag(kGateScaleTag);
    m_gatePanel->runAction(
        tp::act::withTag(tp::act::bounceOut(tp::act::scaleTo(1, 0.0f, 0.0f)), kGateScaleTag));
    // Cleared at once, and a fade-in still running from the opening is stopped: it would
    // bring the dimmer back over a closed gate.
    m_gateDimmer->stopAllActions();
    m_gateDimmer->setOpacity(0);
    m_gatePanel->removeAllChildren();
}
