// The main menu's title and its first-launch info board.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "scenes/front/hello_world.h"

namespace {
// Seconds between the starts of neighbouring letters, in the drop and in the later hops.
constexpr float kLetterStagger = 0.2f;
}

// ---- the title ----

void HelloWorld::Title_Act_Start() {
    // Letter i starts after 1 + 0.2 * i seconds, so the one at index 8 starts at 2.6 s and lands
    // at 3.6 s. The whole title then swells from 4 s to 5 s, just before the repeating part
    // begins.
    m_titleDelay = 1;
    for (tp::Sprite* letter : m_titleLetters) {
        // A relative move: it ends at the resting place only from the raised start position, so
        // this may run just once per scene.
        letter->runAction(tp::act::sequence(tp::act::delay(m_titleDelay),
                                            tp::act::backOut(tp::act::moveBy(1, {0, -768}))));
        m_titleDelay += kLetterStagger;
    }
    m_titleHolder->runAction(tp::act::sequence(
        tp::act::delay(4),
        tp::act::bounceInOut(tp::act::sequence(kit::xScaleTo(0.5, 0.1f), kit::xScaleTo(0.5, 0)))));
    scheduleOnce([this] { Title_Act_Schedule(); }, 5.0, "Title_Act_Schedule");
}

// Runs the first round directly and the following ones every 5 s.
void HelloWorld::Title_Act_Schedule() {
    Title_Act_1();
    schedule([this] { Title_Act_1(); }, 5.0, "Title_Act_1");
}

void HelloWorld::Title_Act_1() {
    m_titleDelay = 1;
    for (size_t i = 0; i < 7; ++i) {
        // The target is the absolute resting place, so repeated hops cannot drift.
        m_titleLetters[i]->runAction(tp::act::sequence(
            tp::act::delay(m_titleDelay), tp::act::jumpTo(0.5, m_titleRest[i], 20, 1)));
        m_titleDelay += kLetterStagger;
    }
    // The last hop, index 6, ends at 1 + 1.2 + 0.5 = 2.7 s, before the next letter takes over at 3
    // s.
    scheduleOnce([this] { Title_Act_2(); }, 3.0, "Title_Act_2");
}

void HelloWorld::Title_Act_2() {
    m_titleLetters[7]->runAction(tp::act::bounceInOut(
        tp::act::sequence(tp::act::scaleTo(0.5, 1.1f), tp::act::scaleTo(0.5, 1.0f))));
    scheduleOnce([this] { Title_Act_3(); }, 1.0, "Title_Act_3");
}

void HelloWorld::Title_Act_3() {
    // Five swings of 0.2 s end tilted at 5 degrees, so a last turn brings the letter upright.
    m_titleLetters[8]->runAction(tp::act::sequence(
        tp::act::repeat(tp::act::sequence(tp::act::rotateTo(0.1, -5), tp::act::rotateTo(0.1, 5)),
                        5),
        tp::act::rotateTo(0.1, 0)));
}

// ---- the info board ----

void HelloWorld::infoNextTapped() {
    Bridge_Mp3::Tap_Method(2);
    m_infoNext->runAction(
        tp::act::sequence(tp::act::scaleTo(0.2, 0.8f), tp::act::scaleTo(0.2, 1.0f)));
    // Keeps a second tap from starting Hide_Info again while the board shrinks.
    Touch_Disable();
    Hide_Info();
}

void HelloWorld::Show_Info() {
    m_infoDimmer->runAction(tp::act::fadeIn(1));
    m_infoBoard->runAction(tp::act::bounceOut(kit::xScaleTo(1, 0)));
    scheduleOnce([this] { Show_Stop(); }, 1.0, "Show_Stop");
}

void HelloWorld::Show_Stop() {
    m_infoNext->setTouchEnabled(true);
}

void HelloWorld::Hide_Info() {
    m_infoDimmer->runAction(tp::act::fadeOut(1));
    m_infoBoard->runAction(tp::act::bounceIn(tp::act::scaleTo(1, 0)));
    // Matches the 1 s shrink, so the menu buttons return when the board is gone.
    scheduleOnce([this] { Hide_Stop(); }, 1.0, "Hide_Stop");
}

void HelloWorld::Hide_Stop() {
    setMenuButtonsTouchable(true);
    // Cleared and stored only after the board has closed, not when it appears.
    INFO_POPUP = false;
    tp::Engine::current().settings().setBool(tp::kInfoPopupKey, INFO_POPUP);
    Title_Act_Start();
}
