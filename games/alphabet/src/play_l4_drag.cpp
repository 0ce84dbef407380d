// Play_L4: the letters dragged onto their own outlines (the kit's own-target drag: pick-up, the
// outlines under the finger, the drop rule, the miss sent home), and the chain that follows a
// letter placed on its outline.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "games/alphabet/play_l4.h"

void Play_L4::setUpDrag() {
    for (int j = 0; j < 3; ++j) m_drag.add(m_letters[j], m_probes[j], m_outlines[j]);
    m_drag.home = [this](int j) { return m_homes[j]; };
    m_drag.onPick = [this](int j) {
        m_selected = j;
        Bridge_Mp3::Alphabet_Sound(letterNumber(j));
    };
    m_drag.onRight = [this](int j) { rightDrop(j); };
    m_drag.onWrong = [this](int) { wrongDrop(); };
}

bool Play_L4::onTouchBegan(const tp::Touch& touch) {
    // The host may squeeze the scene (scaleView): go through its transform.
    m_touchPoint = convertToNodeSpace(touch.location);
    if (m_playEnabled) m_drag.began(touch.location);
    return true;
}

void Play_L4::onTouchMoved(const tp::Touch& touch) {
    m_touchPoint = convertToNodeSpace(touch.location);
    if (m_playEnabled) m_drag.moved(touch.location);
}

void Play_L4::onTouchEnded(const tp::Touch& touch) {
    m_touchPoint = convertToNodeSpace(touch.location);
    if (m_playEnabled) m_drag.ended();
}

void Play_L4::wrongDrop() {
    m_playEnabled = false;
    scheduleOnce([this] { LOAD_STEP_2(); }, 0.2, "LOAD_STEP_2");
    m_selected = 100;
}

void Play_L4::rightDrop(int j) {
    m_playEnabled = false;
    Bridge_Mp3::Effect_Method(4);
    // Onto its outline's place at once, under the card that is about to fall onto it.
    m_letters[j]->setLocalZOrder(3);
    m_letters[j]->setPosition(m_slots[j]);
    RIGHT_ACT_1();
}

void Play_L4::RIGHT_ACT_1() {
    namespace act = tp::act;
    tp::Sprite* card = m_cards[m_selected];
    card->setLocalZOrder(4);
    card->runAction(
        act::sequence(act::moveTo(0.5, m_slots[m_selected]),
                      act::repeat(act::sequence(act::rotateTo(0.1, -5), act::rotateTo(0.1, 5)), 3),
                      act::rotateTo(0.1, 0)));
    scheduleOnce([this] { RIGHT_ACT_2(); }, 0.5, "RIGHT_ACT_2");
}

void Play_L4::RIGHT_ACT_2() {
    Bridge_Mp3::L7_Sound(letterNumber(m_selected));
    m_findBurst =
        m_effects.start(*this, "Tap_Part_2.plist", m_outlines[m_selected]->position(), 10);
    kit::xScaled(m_findBurst);
    scheduleOnce([this] { RIGHT_ACT_3(); }, 1, "RIGHT_ACT_3");
}

void Play_L4::RIGHT_ACT_3() {
    m_selected = 100;
    m_playEnabled = true;
    LC_Check(0);
}
