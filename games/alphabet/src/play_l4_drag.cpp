// Play_L4: picking a letter up, dragging it with its probe over the outlines, and the drop with
// the chain that follows a letter placed on its outline.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "games/alphabet/play_l4.h"

namespace {

constexpr int kPlaced = 1000;
// The lift and the drop of a letter share one tag, so that a drop replaces a lift still
// running instead of the two fighting over its scale.
constexpr int kLiftTag = 7401;

void lift(tp::Node* letter, float from, float to) {
    letter->stopActionByTag(kLiftTag);
    letter->setScale(SCALE_X + from, 1 + from);
    letter->runAction(tp::act::withTag(kit::xScaleTo(0.2, to), kLiftTag));
}

}  // namespace

void Play_L4::setUpDrag() {
    for (int j = 0; j < 3; ++j) {
        m_drag.addItem({m_letters[j], m_letters[j], m_probes[j]});
        m_drag.addTarget(m_outlines[j]);
    }
    m_drag.pickable = [this](int j) { return m_letters[j]->tag() != kPlaced; };
    m_drag.matches = [this](int j, int outline) {
        return outline == j && m_letters[j]->tag() == m_outlines[j]->tag();
    };
    m_drag.onPick = [this](int j) { Pick_Letter(j); };
    m_drag.onMove = [this](int) { growOutlinesUnder(); };
    m_drag.onRight = [this](int j, int) {
        rightDrop(j);
        restOutlines();
    };
    m_drag.onWrong = [this](int j, int) {
        wrongDrop(j);
        restOutlines();
    };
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

void Play_L4::Pick_Letter(int j) {
    m_selected = j;
    Bridge_Mp3::Alphabet_Sound(letterNumber(j));
    m_letters[j]->setLocalZOrder(5);
    lift(m_letters[j], 0, 0.2f);
}

void Play_L4::growOutlinesUnder() {
    // Outlines never overlap, so the one under the finger is the only one that can grow.
    for (int i = 0; i < 3; ++i) {
        if (m_letters[i]->tag() == kPlaced) continue;
        const float d = m_drag.hovered() == i ? 0.2f : 0;
        m_outlines[i]->setScale(SCALE_X + d, 1 + d);
    }
}

void Play_L4::restOutlines() {
    for (tp::Sprite* outline : m_outlines) kit::xScaled(outline);
}

void Play_L4::wrongDrop(int j) {
    Bridge_Mp3::Tap_Method(7);
    m_letters[j]->runAction(tp::act::moveTo(0.1, m_homes[j]));
    lift(m_letters[j], 0.2f, -0.2f);
    m_playEnabled = false;
    scheduleOnce([this] { LOAD_STEP_2(); }, 0.2, "LOAD_STEP_2");
    m_selected = 100;
}

void Play_L4::rightDrop(int j) {
    m_playEnabled = false;
    Bridge_Mp3::Effect_Method(4);
    m_letters[j]->setTag(kPlaced);
    m_letters[j]->setLocalZOrder(3);
    m_letters[j]->setPosition(m_slots[j]);
    lift(m_letters[j], 0.2f, 0);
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
