// Play_L1: laying out a set, and dragging its objects onto their shadows.
#include "app/bridge_mp3.h"
#include "engine/actions.h"
#include "games/matching/play_l1.h"

void Play_L1::LOAD_ANIM() {
    // A fixed position suits both the first set and later ones, where the board has sunk.
    m_board->setPosition(610, 300);
    showSceneCharacter(false);
    m_startBurst =
        m_effects.start(*this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);

    for (int j = 0; j < 3; ++j) {
        const int n = m_objectNumbers[j];
        tp::Sprite* object = m_objects[j];
        object->setTexture(objectPicture(n));
        object->setPosition(m_startSlots[j]);
        object->setOpacity(255);
        // Replaces the kPlaced tag left from the previous set, so LC_Check counts the object as
        // unplaced again.
        object->setTag(j + 1);

        tp::Sprite* target = m_targets[j];
        target->setTexture(targetPicture(n));
        target->setVisible(true);
        target->setTag(j + 1);
        target->setOpacity(0);
        target->setPosition(m_targetSlots[j]);
    }
    // Relative to where the panel rests, y -320 on entry, so this must run once per set, after
    // completion has lowered it.
    m_panel->runAction(tp::act::moveBy(1, {0, 500}));
    scheduleOnce([this] { LOAD_STEP_1(); }, 1, "LOAD_STEP_1");
}

// Both the fade and the bounce last one second, and play starts when they are over. The objects
// wait at 0.8 of full size.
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

void Play_L1::takeTouch(const tp::Touch& touch) {
    // Kept for touchPoint(); the drag receives the unconverted location instead.
    m_touchPoint = convertToNodeSpace(touch.location);
}

bool Play_L1::onTouchBegan(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.began(touch.location);
    return true;
}

void Play_L1::onTouchMoved(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.moved(touch.location);
}

void Play_L1::onTouchEnded(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.ended();
}

void Play_L1::rightDrop(int j) {
    namespace act = tp::act;
    // The snap, three wobbles of 0.2 seconds and the straightening take 0.8 seconds, so even the
    // third object has settled before LC_Show moves the board a second later.
    m_objects[j]->runAction(
        act::sequence(act::moveTo(0.1, m_targetSlots[j]),
                      act::repeat(act::sequence(act::rotateTo(0.1, -5), act::rotateTo(0.1, 5)), 3),
                      act::rotateTo(0.1, 0)));
    LC_Check(0);
    Bridge_Mp3::Effect_Method(4);
    // Started on the board because the target's position is in board coordinates.
    m_findBurst = m_effects.start(*m_board, "Tap_Part_2.plist", m_targets[j]->position(), 10);
}
