// Play_L2: dragging a piece into its hole, the celebration of a finished picture, the next
// picture and the ways out.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "games/cutout/play_l2.h"
#include "kit/level_table.h"

namespace {

// Tags of a tray piece.
constexpr int kLoose = 0;
constexpr int kPlaced = 1;
// The lift and the drop of a tray piece share one action tag, so a quick tap's drop replaces
// its lift instead of both scaling the piece at once.
constexpr int kLiftTag = 7201;

}  // namespace

// ---- touches ----

void Play_L2::buildDrag() {
    m_drag = kit::DragToTarget();
    for (std::size_t i = 0; i < m_trayPieces.size(); ++i)
        m_drag.addItem({m_trayPieces[i], m_dragCopies[i], m_probe});
    for (tp::Sprite* marker : m_holeMarkers) m_drag.addTarget(marker);
    m_drag.pickable = [this](int i) { return m_trayPieces[std::size_t(i)]->tag() == kLoose; };
    m_drag.matches = [](int i, int hole) { return hole == i; };
    m_drag.onPick = [this](int i) { pick(i); };
    m_drag.onMove = [this](int i) { m_trayPieces[std::size_t(i)]->setVisible(false); };
    m_drag.onRight = [this](int i, int hole) {
        rightDrop(i, hole);
        dropped(i);
    };
    m_drag.onWrong = [this](int i, int) {
        wrongDrop(i);
        dropped(i);
    };
}

tp::Vec2 Play_L2::takeTouch(const tp::Touch& touch) {
    // The scene itself may be squeezed by the host (scaleView): go through its transform.
    m_touchPoint = convertToNodeSpace(touch.location);
    return m_touchPoint;
}

bool Play_L2::onTouchBegan(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.began(touch.location);
    return true;
}

void Play_L2::onTouchMoved(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.moved(touch.location);
}

void Play_L2::onTouchEnded(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.ended();
}

void Play_L2::pick(int i) {
    Bridge_Mp3::Tap_Method(1);
    m_pictureHolder->stopAllActions();
    m_pictureHolder->runAction(tp::act::scaleTo(0.2, 1));
    m_dragCopies[std::size_t(i)]->setLocalZOrder(5);
    tp::Sprite* tray = m_trayPieces[std::size_t(i)];
    tray->stopActionByTag(kLiftTag);
    tray->runAction(tp::act::withTag(tp::act::scaleTo(0.2, 1), kLiftTag));
}

void Play_L2::wrongDrop(int i) {
    m_trayPieces[std::size_t(i)]->setVisible(true);
    Bridge_Mp3::Tap_Method(7);
    m_pictureHolder->stopAllActions();
    m_pictureHolder->runAction(tp::act::scaleTo(0.2, 0.9f));
}

void Play_L2::rightDrop(int i, int hole) {
    namespace act = tp::act;
    m_trayPieces[std::size_t(i)]->setTag(kPlaced);
    tp::Sprite* inPlace = m_inPlacePieces[std::size_t(i)];
    inPlace->setVisible(true);
    inPlace->setLocalZOrder(2);
    inPlace->runAction(act::sequence(act::bounceIn(act::scaleTo(0.8, 1.3f)),
                                     act::bounceOut(act::scaleTo(0.2, 1))));
    m_pictureHolder->stopAllActions();
    m_pictureHolder->runAction(act::scaleTo(0.4, 0.9f));
    Bridge_Mp3::Effect_Method(4);
    m_effects.start(*m_pictureHolder, "Tap_Part_2.plist",
                    m_holeMarkers[std::size_t(hole)]->position(), 10);
    LC_Check(0);
}

// The end of every drop, right or wrong.
void Play_L2::dropped(int i) {
    tp::Sprite* tray = m_trayPieces[std::size_t(i)];
    tray->stopActionByTag(kLiftTag);
    tray->runAction(tp::act::withTag(tp::act::scaleTo(0.2, 0.8f), kLiftTag));
    m_dragCopies[std::size_t(i)]->setPosition(kit::kParked);
}

// ---- the finished picture ----

void Play_L2::LC_Check(int start) {
    int placed = start;
    for (tp::Sprite* tray : m_trayPieces) {
        if (tray->tag() != kPlaced) continue;
        if (++placed != m_pieceCount) continue;
        m_playEnabled = false;
        Bridge_Mp3::Vocal_Sound();
        m_frame.showOnlyCopy(kSceneCopy);
        m_effects.start(*this, "LC_Part_2.plist", {m_window.width / 2, m_window.height / 2}, 50);
        scheduleOnce([this] { LC_ACT_1(); }, 2, "LC_ACT_1");
    }
}

void Play_L2::LC_ACT_1() {
    Bridge_Mp3::LC_Sound(1);
    for (tp::Sprite* copy : m_dragCopies) copy->setPosition(kit::kParked);
    m_pictureHolder->stopAllActions();
    m_finishedOverlay->setVisible(true);
    m_pictureHolder->runAction(tp::act::moveBy(2, {0, -150}));
    m_nameLabel->runAction(tp::act::fadeIn(2));
    m_celebrationEffect = addChild(tp::ParticleSystem::create("BG_Part_1.plist"), 50);
    m_celebrationEffect->setPosition(m_window.width / 2, m_window.height);
    scheduleOnce([this] { LC_ACT_2(); }, 3, "LC_ACT_2");
}

void Play_L2::LC_ACT_2() {
    namespace act = tp::act;
    Bridge_Mp3::L2_Sound(m_picture);
    m_halo->setVisible(true);
    m_pictureHolder->stopAllActions();
    m_nameLabel->stopAllActions();
    m_halo->runAction(act::repeatForever(act::rotateBy(5, 360)));
    m_pictureHolder->runAction(
        act::repeatForever(act::sequence(act::scaleTo(0.5, 1.1f), act::scaleTo(0.5, 1))));
    m_nameLabel->runAction(
        act::repeatForever(act::sequence(act::scaleTo(0.5, 1), act::scaleTo(0.5, 1.1f))));
    scheduleOnce([this] { LC_ACT_3(); }, 2, "LC_ACT_3");
}

void Play_L2::LC_ACT_3() {
    nextButton()->setVisible(true);
    nextButton()->setTouchEnabled(true);
    backButton()->setTouchEnabled(true);
}

// ---- the next picture ----

void Play_L2::Next_Tapped() {
    tp::Button* next = nextButton();
    Bridge_Mp3::Effect_Method(3);
    kit::Scale_ACT(next);
    next->setTouchEnabled(false);
    next->setVisible(false);
    NEXT_Method();
}

void Play_L2::NEXT_Method() {
    if (m_celebrationEffect) {
        m_celebrationEffect->removeFromParent();
        m_celebrationEffect = nullptr;
    }
    m_halo->setVisible(false);
    m_halo->stopAllActions();
    m_pictureHolder->stopAllActions();
    m_pictureHolder->setVisible(false);
    m_pictureHolder->setScale(0.9f);
    m_finishedOverlay->setVisible(false);
    m_nameLabel->stopAllActions();
    m_nameLabel->setScale(1);
    m_nameLabel->setOpacity(0);
    for (tp::Sprite* inPlace : m_inPlacePieces) inPlace->setVisible(false);
    m_effects.start(*this, "LC_Part_3.plist", {m_window.width / 2, m_window.height / 2}, 50);
    scheduleOnce([this] { SET_VALUE(); }, 1, "SET_VALUE");
    scheduleOnce([this] { LOAD_ANIM(); }, 1.1, "LOAD_ANIM");
}

void Play_L2::clearPictureLists() {
    // The finished picture's nodes are never used again: take them out of the scene so that a
    // long visit does not pile up hidden pieces.
    for (auto* list : {&m_trayPieces, &m_holeMarkers, &m_dragCopies, &m_inPlacePieces}) {
        for (tp::Sprite* node : *list) node->removeFromParent();
        list->clear();
    }
    if (m_probe) m_probe->removeFromParent();
    m_probe = nullptr;
    m_drag = kit::DragToTarget();
    m_trayPoints.clear();
    m_holePoints.clear();
}

void Play_L2::SET_VALUE() {
    clearPictureLists();
    const kit::Level& row = level();
    kit::advancePicture(row);  // stored under the level's key at once
    m_picture = *row.picture;
    m_pieceCount = piecesOf(m_picture);
    readPoints();
}

// ---- the ways out ----

void Play_L2::Back_Method() {
    m_frame.leave(kit::LeaveBy::NewLevelBoard);
}

void Play_L2::onBackKey() {
    // Whenever the back button can be tapped, the key does what the tap would.
    m_frame.backKey();
}
