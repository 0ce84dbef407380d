/*
 * Plays a matching game where item i belongs on target i, by hanging its rules on the hooks of a
 * general drag helper. Touches go to that helper, which calls back to lift the item, grow the
 * targets under its probe and judge the drop. Items, probes and targets share one index, which
 * holds because add appends to all the lists together.
 */
#include "kit/own_target_drag.h"

#include "app/bridge_mp3.h"
#include "engine/actions.h"

namespace kit {
namespace {

// A picked item is raised to this z in its parent, above the other items.
constexpr int kPickedZ = 5;
constexpr float kLift = 0.2f;

}  // namespace

OwnTargetDrag::OwnTargetDrag(tp::Vec2 rest) : m_rest(rest) {
    m_drag.pickable = [this](int i) { return !isPlaced(i); };
    // The hovered target is ignored, as it is only the first one hit: where two overlap, the
    // item's own may be the second.
    m_drag.matches = [this](int i, int) { return onOwnTarget(i); };
    m_drag.onPick = [this](int i) {
        if (onPick) onPick(i);
        m_items[i]->setLocalZOrder(kPickedZ);
        lift(m_items[i], 0, kLift);
    };
    m_drag.onMove = [this](int i) { growTargetsUnder(i); };
    m_drag.onRight = [this](int i, int) {
        // The new tag takes the item out of play: it can't be picked again, and its target stops
        // growing.
        m_items[i]->setTag(kPlaced);
        lift(m_items[i], kLift, 0);
        if (onRight) onRight(i);
    };
    m_drag.onWrong = [this](int i, int) { wrongDrop(i); };
}

int OwnTargetDrag::add(tp::Node* item, tp::Node* probe, tp::Node* target) {
    m_items.push_back(item);
    m_probes.push_back(probe);
    m_drag.addTarget(target);
    return m_drag.addItem({item, item, probe});
}

bool OwnTargetDrag::isPlaced(int item) const {
    return m_items[item]->tag() == kPlaced;
}

void OwnTargetDrag::lift(tp::Node* node, float from, float to) const {
    // Ends only an earlier lift, by its tag, so a move home goes on while the scale starts afresh.
    node->stopActionByTag(kLiftTag);
    node->setScale(m_rest.x + from, m_rest.y + from);
    node->runAction(
        tp::act::withTag(tp::act::scaleTo(0.2, m_rest.x + to, m_rest.y + to), kLiftTag));
}

bool OwnTargetDrag::began(tp::Vec2 world) {
    return m_drag.began(world);
}

void OwnTargetDrag::moved(tp::Vec2 world) {
    m_drag.moved(world);
}

void OwnTargetDrag::ended() {
    // Checked beforehand because ending the drag clears the pick; a touch that held nothing leaves
    // the targets alone.
    if (m_drag.picked() == kNone) return;
    m_drag.ended();
    restTargets();
}

bool OwnTargetDrag::onOwnTarget(int item) const {
    tp::Node* target = m_drag.targets()[item];
    // The list holds one target, so index 0 means the probe touches it. The tags must agree too.
    return targetUnder({target}, *m_probes[item]) == 0 && m_items[item]->tag() == target->tag();
}

void OwnTargetDrag::growTargetsUnder(int item) {
    const tp::Node& probe = *m_probes[item];
    for (int i = 0; i < size(); ++i) {
        if (isPlaced(i)) continue;
        tp::Node* target = m_drag.targets()[i];
        // At a rest scale of 1, a target under the probe stands at 1.2 and the others at 1.
        const float d = targetUnder({target}, probe) == 0 ? kLift : 0;
        target->setScale(m_rest.x + d, m_rest.y + d);
    }
}

void OwnTargetDrag::restTargets() {
    for (tp::Node* target : m_drag.targets()) target->setScale(m_rest.x, m_rest.y);
}

void OwnTargetDrag::wrongDrop(int item) {
    Bridge_Mp3::Tap_Method(7);
    tp::Node* node = m_items[item];
    if (home) node->runAction(tp::act::moveTo(0.1, home(item)));
    lift(node, kLift, -kLift);
    if (onWrong) onWrong(item);
}

}  // namespace kit
