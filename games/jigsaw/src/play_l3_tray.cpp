// Play_L3: the tray of four slots, its refills, and dragging a piece onto the board.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "games/jigsaw/play_l3.h"

namespace {

// A piece dropped in the wrong place goes here at once; its tray box never left the tray.
constexpr tp::Vec2 kDroppedAway{50000, 50000};
// Tags of a tray box.
constexpr int kInTray = 0;
constexpr int kPlaced = 1;
// The lift and drop of a picked box share one tag, so a quick tap's drop replaces its lift.
constexpr int kLiftTag = 7301;

}  // namespace

void Play_L3::BOX_IN_ACT(int index, int slot) {
    m_optionsButton->setTouchEnabled(false);
    m_slotFree[slot] = false;
    tp::Sprite* box = m_pieces[index].trayBox;
    box->setLocalZOrder(50);
    box->setTag(kInTray);
    box->runAction(
        tp::act::spawn(tp::act::scaleTo(1, SCALE_X, 1), tp::act::jumpTo(1, m_slots[slot], 400, 1)));
    m_effects.start(*box, "Spark_Part_1.plist",
                    {box->contentSize().width / 2, box->contentSize().height / 2}, 0);
}

void Play_L3::Box_Bool(int index) {
    const tp::Vec2 at = m_pieces[index].trayBox->position();
    for (int j = 0; j < 4; ++j) {
        if (m_slots[j].x == at.x && m_slots[j].y == at.y) {
            m_slotFree[j] = true;
            return;
        }
    }
}

void Play_L3::TOUCH_ENABLE() {
    m_playEnabled = true;
    m_optionsButton->setVisible(true);
    m_optionsButton->setTouchEnabled(true);
    m_slotFree.fill(false);
    for (const Piece& p : m_pieces) p.trayBox->setLocalZOrder(1);
}

void Play_L3::TOUCH_DISABLE() {
    m_playEnabled = false;
    m_allButtons.disable();
}

void Play_L3::Box_Up(tp::Node* node) {
    node->stopActionByTag(kLiftTag);
    node->runAction(tp::act::withTag(kit::xScaleTo(0.2, 0.1f), kLiftTag));
}

void Play_L3::Box_Down(tp::Node* node) {
    node->stopActionByTag(kLiftTag);
    node->runAction(tp::act::withTag(kit::xScaleTo(0.2, 0), kLiftTag));
}

void Play_L3::LC_Check(int start) {
    int placed = start;
    for (int j = 0; j < m_count; ++j) {
        if (m_pieces[j].trayBox->tag() != kPlaced) continue;
        ++placed;
        if (placed == m_count)
            LC_Start();
        else
            Check_Step(placed);
    }
}

void Play_L3::Check_Step(int placed) {
    if (placed < 3 || placed > 33 || placed % 3 != 0) return;
    if (m_refillStage != placed / 3) return;
    m_playEnabled = false;
    // BOX_IN_ACT turns the options button off too, but a step with no piece left calls none:
    // opened during the pause, the option board would get play turned back on beneath it.
    m_optionsButton->setTouchEnabled(false);
    Bridge_Mp3::Effect_Method(5);
    int next = 3 * m_refillStage + 1;
    for (int j = 0; j < 4; ++j) {
        if (m_slotFree[j] && next < m_count) {
            BOX_IN_ACT(m_showOrder[next], j);
            ++next;
        }
    }
    ++m_refillStage;
    m_steps.after("TOUCH_ENABLE", 1, [this] { TOUCH_ENABLE(); });
}

// ---- touches ----

void Play_L3::buildDrag() {
    for (const Piece& p : m_pieces) {
        m_drag.addItem({p.trayBox, p.boardPiece, p.probe});
        m_drag.addTarget(p.homeMarker);
    }
    m_drag.pickable = [this](int i) { return m_pieces[i].trayBox->tag() == kInTray; };
    m_drag.onPick = [this](int i) { pickDrop(i); };
    m_drag.onMove = [this](int i) { m_pieces[i].trayBox->setVisible(false); };
    m_drag.onRight = [this](int i, int marker) { rightDrop(i, marker); };
    m_drag.onWrong = [this](int i, int) { wrongDrop(i); };
}

tp::Vec2 Play_L3::takeTouch(const tp::Touch& touch) {
    // The scene itself may be squeezed by the host (scaleView): go through its transform.
    m_touchPoint = convertToNodeSpace(touch.location);
    return m_touchPoint;
}

bool Play_L3::onTouchBegan(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.began(touch.location);
    return true;
}

void Play_L3::onTouchMoved(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.moved(touch.location);
}

void Play_L3::onTouchEnded(const tp::Touch& touch) {
    takeTouch(touch);
    if (m_playEnabled) m_drag.ended();
}

void Play_L3::pickDrop(int i) {
    Bridge_Mp3::Tap_Method(1);
    // Re-set, even at the same z: the piece now counts as the last arrival and draws above
    // every piece already on the board.
    m_pieces[i].boardPiece->setLocalZOrder(5);
    Box_Up(m_pieces[i].trayBox);
}

void Play_L3::wrongDrop(int i) {
    m_pieces[i].boardPiece->setPosition(kDroppedAway);
    m_pieces[i].trayBox->setVisible(true);
    Bridge_Mp3::Tap_Method(7);
    Box_Down(m_pieces[i].trayBox);
}

void Play_L3::rightDrop(int i, int marker) {
    const Piece& p = m_pieces[i];
    p.trayBox->setTag(kPlaced);
    Box_Bool(i);

    namespace act = tp::act;
    p.boardPiece->runAction(
        act::sequence(act::moveTo(0.1, m_pieces[marker].home),
                      act::repeat(act::sequence(act::rotateTo(0.1, -5), act::rotateTo(0.1, 5)), 3),
                      act::rotateTo(0.1, 0)));
    Bridge_Mp3::Effect_Method(4);
    m_effects.start(*m_board, "Tap_Part_2.plist", m_pieces[marker].homeMarker->position(), 10);
    LC_Check(0);
    Box_Down(p.trayBox);
}
