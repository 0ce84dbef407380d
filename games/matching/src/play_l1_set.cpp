// Play_L1: laying out a set, and dragging its objects onto their shadows.
#include <cstdio>
#include <string>

#include "app/bridge_mp3.h"
#include "engine/actions.h"
#include "games/matching/play_l1.h"

namespace {

constexpr tp::Vec2 kParked{500000, 500000};
// The pick-up and the drops each set the object's scale and run a scale-to; they share one tag so
// that a quick release replaces the pick-up's growth instead of racing it.
constexpr int kScaleTag = 7101;

std::string picture(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

void runScale(tp::Node* node, float from, float to, double seconds) {
    node->stopActionByTag(kScaleTag);
    node->setScale(from);
    node->runAction(tp::act::withTag(tp::act::scaleTo(seconds, to), kScaleTag));
}

}  // namespace

void Play_L1::LOAD_ANIM() {
    m_board->setPosition(610, 300);
    showSceneCharacter(false);
    m_startBurst =
        startEffect(this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);

    for (int j = 0; j < 3; ++j) {
        const int n = m_objectNumbers[j];
        tp::Sprite* object = m_objects[j];
        object->setTexture(picture("L1_Obj_1_%d.png", n));
        object->setPosition(m_startSlots[j]);
        object->setOpacity(255);
        object->setTag(j + 1);

        tp::Sprite* target = m_targets[j];
        target->setTexture(picture("L1_Obj_2_%d.png", n));
        target->setVisible(true);
        target->setTag(j + 1);
        target->setOpacity(0);
        target->setPosition(m_targetSlots[j]);
    }
    m_panel->runAction(tp::act::moveBy(1, {0, 500}));
    scheduleOnce([this] { LOAD_STEP_1(); }, 1, "LOAD_STEP_1");
}

void Play_L1::LOAD_STEP_1() {
    for (tp::Sprite* target : m_targets) target->runAction(tp::act::fadeIn(1));
    for (tp::Sprite* object : m_objects)
        object->runAction(tp::act::bounceOut(tp::act::scaleTo(1, 0.8f)));
    scheduleOnce([this] { LOAD_STEP_2(); }, 1, "LOAD_STEP_2");
}

void Play_L1::LOAD_STEP_2() {
    m_playEnabled = true;
}

// ---- touches ----

tp::Vec2 Play_L1::takeTouch(const tp::Touch& touch) {
    // Both conversions go through the scene's own transform, which the host may squeeze.
    m_touchPoint = convertToNodeSpace(touch.location);
    return m_board->convertToNodeSpace(touch.location);
}

bool Play_L1::onTouchBegan(const tp::Touch& touch) {
    const tp::Vec2 p = takeTouch(touch);
    if (!m_playEnabled) return true;
    for (int j = 0; j < 3; ++j) {
        tp::Sprite* object = m_objects[j];
        if (object->tag() == kPlaced || !object->boundingBox().containsPoint(p)) continue;
        m_selected = j;
        Bridge_Mp3::L1_Sound(m_objectNumbers[j]);
        object->setLocalZOrder(5);
        runScale(object, 1, 1.2f, 0.2);
        break;
    }
    return true;
}

void Play_L1::onTouchMoved(const tp::Touch& touch) {
    const tp::Vec2 p = takeTouch(touch);
    if (!m_playEnabled || m_selected == kNone) return;
    m_objects[m_selected]->setPosition(p);
    m_probes[m_selected]->setPosition(p);
    const tp::Rect probe = m_probes[m_selected]->boundingBox();
    for (int i = 0; i < 3; ++i) {
        if (m_objects[i]->tag() == kPlaced) continue;
        m_targets[i]->setScale(probe.intersectsRect(m_targets[i]->boundingBox()) ? 1.2f : 1.0f);
    }
}

void Play_L1::onTouchEnded(const tp::Touch& touch) {
    takeTouch(touch);
    if (!m_playEnabled || m_selected == kNone) return;
    const int j = m_selected;
    const bool right = m_probes[j]->boundingBox().intersectsRect(m_targets[j]->boundingBox()) &&
                       m_objects[j]->tag() == m_targets[j]->tag();
    if (right)
        rightDrop(j);
    else
        wrongDrop(j);
    for (tp::Sprite* target : m_targets) target->setScale(1);
    m_probes[j]->setPosition(kParked);
    m_selected = kNone;
}

void Play_L1::rightDrop(int j) {
    namespace act = tp::act;
    tp::Sprite* object = m_objects[j];
    object->setTag(kPlaced);
    object->runAction(
        act::sequence(act::moveTo(0.1, m_targetSlots[j]),
                      act::repeat(act::sequence(act::rotateTo(0.1, -5), act::rotateTo(0.1, 5)), 3),
                      act::rotateTo(0.1, 0)));
    runScale(object, 1.2f, 1, 0.2);
    LC_Check(0);
    Bridge_Mp3::Effect_Method(4);
    m_findBurst = startEffect(m_board, "Tap_Part_2.plist", m_targets[j]->position(), 10);
}

void Play_L1::wrongDrop(int j) {
    Bridge_Mp3::Tap_Method(7);
    tp::Sprite* object = m_objects[j];
    object->runAction(tp::act::moveTo(0.1, m_startSlots[j]));
    runScale(object, 1.2f, 0.8f, 0.2);
    m_playEnabled = false;
    scheduleOnce([this] { LOAD_STEP_2(); }, 0.2, "LOAD_STEP_2");
}
