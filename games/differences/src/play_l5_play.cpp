// Play_L5: finds, wrong taps and their stars, the completion, the game-over panel, the next
// picture and the four buttons.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "games/differences/play_l5.h"
#include "kit/level_table.h"
#include "play_l5_layout.h"

namespace {

using differences::kBarEmpty;
using differences::kBarStep;
using differences::kPictureHome;

}  // namespace

// ---- touches ----

bool Play_L5::onTouchBegan(const tp::Touch& touch) {
    m_touchPoint = convertToNodeSpace(touch.location);
    // While play is off, as in the second before the game-over panel or after the fifth find, a
    // touch is only recorded and costs no star.
    if (m_playEnabled && insideHalves(touch.location)) STAR_METHOD();
    return true;
}

void Play_L5::onTouchMoved(const tp::Touch& touch) {
    m_touchPoint = convertToNodeSpace(touch.location);
}

void Play_L5::onTouchEnded(const tp::Touch& touch) {
    m_touchPoint = convertToNodeSpace(touch.location);
}

// Converting through m_picture keeps the test true in the middle of a shake, because the halves
// move with it.
bool Play_L5::insideHalves(tp::Vec2 screenPoint) const {
    // Both boxes in the picture's own coordinates, edges included; they meet at its centre, so
    // a tap on the dividing line is inside the left one.
    const tp::Vec2 p = m_picture->convertToNodeSpace(screenPoint);
    return m_leftHalf->boundingBox().containsPoint(p) ||
           m_rightHalf->boundingBox().containsPoint(p);
}

void Play_L5::onBackKey() {
    // What the back button does, whenever it can be tapped.
    m_frame.backKey();
}

// ---- a find ----

void Play_L5::RIGHT_ACT_1(int i) {
    if (i < 0 || i >= 5) return;
    Bridge_Mp3::Tap_Method(12);
    // Tag 1 marks a found point. The count below and LC_Check both read it, so it has to be set
    // before either of them runs.
    for (tp::Button* s : {m_leftSpots[i], m_rightSpots[i]}) {
        s->setTouchEnabled(false);
        s->setTag(1);
    }
    // The bar stands at its found count's fifth: five finds end exactly on the full bar.
    int found = 0;
    // Counting the tags afresh gives an absolute position, so nothing adds up from find to find.
    // Three finds put the bar at -169.5 + 67.8 * 3 = 33.9, five at 169.5.
    for (tp::Button* s : m_leftSpots) found += s->tag() == 1;
    m_barFront->setPosition(float(double(kBarEmpty) + kBarStep * found), 0);

    // One draw serves both circles so that they match: a whole angle from 0 to 360 degrees and a
    // scale from 0.7 to 1.2.
    const float angle = float(tp::arc4random() % 361);
    const float scale = float(0.7 + 0.5 * double(tp::arc4random()) / 4294967295.0);
    for (tp::Sprite* c : {m_leftCircles[i], m_rightCircles[i]}) {
        c->setScale(scale);
        c->setRotation(angle);
        c->setVisible(true);
    }
    m_effects.start(*m_leftHalf, "Tap_Part_2.plist", m_leftSpots[i]->position(), 10);
    m_findBurst =
        m_effects.start(*m_rightHalf, "Tap_Part_2.plist", m_rightSpots[i]->position(), 10);
    LC_Check(0);
}

// Adds the found points to start, which RIGHT_ACT_1 passes as 0, and begins the completion at
// five. LC_Show follows 1 second later and LC_Hide 3 seconds after that.
void Play_L5::LC_Check(int start) {
    int count = start;
    for (tp::Button* s : m_leftSpots) count += s->tag() == 1;
    // Play is cleared by the completion itself, so it runs once per picture.
    if (count < 5 || !m_playEnabled) return;
    m_playEnabled = false;
    Bridge_Mp3::Vocal_Sound();
    setSpotsTouchable(false);
    m_finishBurst =
        m_effects.start(*this, "LC_Part_3.plist", {m_window.width / 2, m_window.height / 2}, 50);
    m_steps.after("LC_Show", 1, [this] { LC_Show(); });
}

void Play_L5::LC_Show() {
    m_celebration = addChild(tp::ParticleSystem::create("BG_Part_1.plist"), 50);
    m_celebration->setPosition(m_window.width / 2, m_window.height);
    Bridge_Mp3::LC_Sound(1);
    m_steps.after("LC_Hide", 3, [this] { LC_Hide(); });
}

void Play_L5::LC_Hide() {
    m_next->setVisible(true);
    m_next->setTouchEnabled(true);
    m_back->setTouchEnabled(true);
}

// ---- the next picture ----

void Play_L5::NEXT_Method() {
    if (m_celebration) {
        m_celebration->removeFromParent();
        m_celebration = nullptr;
    }
    // SET_VALUE has to come first: it changes L8_STORE and reads the new points half a second
    // before LOAD_ANIM runs.
    m_steps.after("SET_VALUE", 0.5, [this] { SET_VALUE(); });
    m_steps.after("LOAD_ANIM", 1, [this] { LOAD_ANIM(); });
}

void Play_L5::SET_VALUE() {
    m_wrongTaps = 0;
    m_points.clear();
    // The number must change before readCurrentEntry, which looks up the entry of L8_STORE. If
    // that read fails, the points stay empty and m_usable is false.
    L8_STORE = kit::wrapPicture(L8_STORE, L8_MAX);
    readCurrentEntry();
}

// ---- a wrong tap ----

void Play_L5::STAR_METHOD() {
    // The first, second and third wrong taps find the count at 0, 1 and 2 and hide the star of
    // that index. The third ends the game and leaves the count at 2.
    if (m_wrongTaps >= 0 && m_wrongTaps < 3) m_starFills[size_t(m_wrongTaps)]->setVisible(false);
    Wrong_Act(m_picture, kPictureHome);
    if (m_wrongTaps == 2) {
        TOUCH_DISABLE(true);
        m_steps.after("Popup_Show", 1, [this] { Popup_Show(); });
    } else {
        ++m_wrongTaps;
    }
}

void Play_L5::Wrong_Act(tp::Node* node, tp::Vec2 home) {
    namespace act = tp::act;
    Bridge_Mp3::Tap_Method(11);
    node->stopAllActions();
    // A new wrong tap can cut a running shake short. Without this reset the relative moves would
    // start from wherever the picture had stopped.
    node->setPosition(home);
    node->runAction(act::sequence(
        act::moveBy(0.05, {5, 0}),
        act::repeat(act::sequence(act::moveBy(0.05, {-10, 0}), act::moveBy(0.05, {10, 0})), 3),
        act::moveTo(0.05, home)));
}

void Play_L5::TOUCH_DISABLE(bool withBack) {
    if (withBack) m_back->setTouchEnabled(false);
    m_playEnabled = false;
    setSpotsTouchable(false);
}

// ---- game over ----

void Play_L5::Popup_Show() {
    Bridge_Mp3::LC_Sound(4);
    m_dimmer->runAction(tp::act::fadeIn(1));
    m_goFrame->runAction(tp::act::bounceOut(tp::act::moveBy(1, {0, -768})));
    // The two buttons answer only once the panel has finished its one-second drop.
    m_steps.after("Popup_Enable", 1, [this] { Popup_Enable(); });
}

void Play_L5::Popup_Enable() {
    m_home->setTouchEnabled(true);
    m_replay->setTouchEnabled(true);
}

// ---- the buttons ----

void Play_L5::Back_Method() {
    m_frame.leave(kit::LeaveBy::Pop);
}

void Play_L5::Next_Method() {
    Bridge_Mp3::Effect_Method(3);
    m_next->setTouchEnabled(false);
    m_next->setVisible(false);
    NEXT_Method();
}

void Play_L5::Home_Method() {
    Bridge_Mp3::Tap_Method(1);
    m_home->runAction(tp::act::sequence(tp::act::scaleTo(0.2, 0.8f), tp::act::scaleTo(0.2, 1)));
    m_home->setTouchEnabled(false);
    kit::goToLevelBoard(0.5);
}

void Play_L5::Replay_Method() {
    Bridge_Mp3::Tap_Method(1);
    m_replay->runAction(tp::act::sequence(tp::act::scaleTo(0.2, 0.8f), tp::act::scaleTo(0.2, 1)));
    m_replay->setTouchEnabled(false);
    // The replay runs in a newly created scene, and L8_STORE is left alone here, so the same
    // picture comes up again.
    tp::Engine::current().director().replaceScene(createScene(), 0.5);
}
