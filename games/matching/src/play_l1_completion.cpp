// Play_L1: the finished set, its celebration and pulse cycle, the next set, and the two ways out.
#include "app/bridge_mp3.h"
#include "app/game_random.h"
#include "engine/actions.h"
#include "games/matching/play_l1.h"

// Recounts every object on each right drop. With start 0, two placed objects stop at 2 and only
// the third reaches completion. rightDrop sets no tag itself, so the drag must have set kPlaced
// before calling it.
void Play_L1::LC_Check(int start) {
    int placed = start;
    for (tp::Sprite* object : m_objects) {
        if (object->tag() != kPlaced) continue;
        if (++placed == 3) completion();
    }
}

void Play_L1::completion() {
    m_playEnabled = false;
    Bridge_Mp3::Vocal_Sound();
    // The character stays where it stands while the board sinks.
    showSceneCharacter(true);
    m_finishBurst =
        m_effects.start(*this, "LC_Part_3.plist", {m_window.width / 2, m_window.height / 2}, 50);
    // Takes the panel from y 180 back to -320 within the second before LC_Show.
    m_panel->runAction(tp::act::moveBy(1, {0, -500}));
    scheduleOnce([this] { LC_Show(); }, 1, "LC_Show");
}

void Play_L1::LC_Show() {
    // Sinks the board from y 300 to 200; LOAD_ANIM puts it back with a fixed position.
    m_board->runAction(tp::act::moveBy(1, {0, -100}));
    for (tp::Sprite* target : m_targets) target->runAction(tp::act::fadeOut(1));
    m_celebration = addChild(tp::ParticleSystem::create("BG_Part_1.plist"), 50);
    m_celebration->setPosition(m_window.width / 2, m_window.height);
    Bridge_Mp3::LC_Sound(1);
    scheduleOnce([this] { LC_Vocal_1(); }, 1, "LC_Vocal_1");
    // Next appears about when the third object starts its first pulse, and the pulsing goes on
    // behind it.
    scheduleOnce([this] { LC_Hide(); }, 3, "LC_Hide");
}

// Half a second up and half back down fill the one-second gap between the timers, so one pulse
// ends as the next object's begins.
void Play_L1::pulse(int j) {
    m_objects[j]->runAction(
        tp::act::sequence(tp::act::scaleTo(0.5, 1.2f), tp::act::scaleTo(0.5, 1)));
}

void Play_L1::LC_Vocal_1() {
    pulse(0);
    scheduleOnce([this] { LC_Vocal_2(); }, 1, "LC_Vocal_2");
}

void Play_L1::LC_Vocal_2() {
    pulse(1);
    scheduleOnce([this] { LC_Vocal_3(); }, 1, "LC_Vocal_3");
}

void Play_L1::LC_Vocal_3() {
    pulse(2);
    // Closes the loop: each object pulses every three seconds until NEXT_Method cancels the
    // timers.
    scheduleOnce([this] { LC_Vocal_1(); }, 1, "LC_Vocal_1");
}

void Play_L1::LC_Hide() {
    m_next->setVisible(true);
    m_back->setTouchEnabled(true);
    m_next->setTouchEnabled(true);
}

// ---- the next set ----

void Play_L1::Next_Method() {
    Bridge_Mp3::Effect_Method(3);
    m_next->setTouchEnabled(false);
    m_next->setVisible(false);
    NEXT_Method();
}

void Play_L1::NEXT_Method() {
    if (m_celebration) {
        m_celebration->removeFromParent();
        m_celebration = nullptr;
    }
    // Whichever step of the loop is pending must go, or a late pulse would enlarge an object that
    // is shrinking away.
    for (const char* key : {"LC_Vocal_1", "LC_Vocal_2", "LC_Vocal_3"}) unschedule(key);
    for (tp::Sprite* object : m_objects) {
        // Stopping a running pulse first keeps two scale actions from competing, and the shrink
        // starts from full size.
        object->stopAllActions();
        object->setScale(1);
        object->runAction(tp::act::bounceIn(tp::act::scaleTo(1, 0)));
    }
    // The reshuffle waits for the one-second shrink and must come before LOAD_ANIM, which reads
    // the new numbers at 1.1 seconds.
    scheduleOnce([this] { SET_VALUE(); }, 1, "SET_VALUE");
    scheduleOnce([this] { LOAD_ANIM(); }, 1.1, "LOAD_ANIM");
}

void Play_L1::SET_VALUE() {
    tp::shuffle(m_objectNumbers.begin(), m_objectNumbers.end());
    tp::shuffle(m_startSlots.begin(), m_startSlots.end());
}

// ---- the ways out ----

void Play_L1::Back_Method() {
    m_frame.leave(kit::LeaveBy::NewLevelBoard);
}

// Unlike the back button, the key leaves the timers and sounds alone.
void Play_L1::onBackKey() {
    kit::goToLevelBoard(0.5);
}
