/*
 * Drags items by touch and judges where they are dropped. A touch picks the first item whose grip
 * holds the point, each move carries it along and notes the target beneath it, and the end of the
 * touch reports a right or wrong drop and resets the state. Items and targets are known by their
 * index in the order added, with kNone for no item or target.
 */
#include "kit/drag_to_target.h"

namespace kit {
namespace {

tp::Vec2 inParentOf(const tp::Node& node, tp::Vec2 world) {
    return node.parent() ? node.parent()->convertToNodeSpace(world) : world;
}

}  // namespace

// Where targets overlap, the one added first wins.
int targetAt(const std::vector<tp::Node*>& targets, tp::Vec2 world) {
    for (int j = 0; j < int(targets.size()); ++j) {
        const tp::Node* t = targets[j];
        if (t && t->boundingBox().containsPoint(inParentOf(*t, world))) return j;
    }
    return kNone;
}

int targetUnder(const std::vector<tp::Node*>& targets, const tp::Node& probe) {
    const tp::Rect own = probe.boundingBox();
    const tp::Rect onScreen = probe.worldBoundingBox();
    for (int j = 0; j < int(targets.size()); ++j) {
        const tp::Node* t = targets[j];
        if (!t) continue;
        // Boxes under the same parent share one space and compare directly. Under different
        // parents both are compared in world space, since their own numbers do not relate.
        const bool met = t->parent() == probe.parent()
                             ? own.intersectsRect(t->boundingBox())
                             : onScreen.intersectsRect(t->worldBoundingBox());
        if (met) return j;
    }
    return kNone;
}

int DragToTarget::addItem(const Item& item) {
    m_items.push_back(item);
    return int(m_items.size()) - 1;
}

int DragToTarget::addTarget(tp::Node* target) {
    m_targets.push_back(target);
    return int(m_targets.size()) - 1;
}

tp::Node* DragToTarget::probeOf(int i) const {
    return m_items[i].probe ? m_items[i].probe : m_items[i].moved;
}

bool DragToTarget::began(tp::Vec2 world) {
    for (int i = 0; i < itemCount(); ++i) {
        const tp::Node* grip = m_items[i].grip;
        if (!grip || (pickable && !pickable(i))) continue;
        if (!grip->boundingBox().containsPoint(inParentOf(*grip, world))) continue;
        m_picked = i;
        m_hovered = kNone;
        if (onPick) onPick(i);
        return true;
    }
    return false;
}

void DragToTarget::moved(tp::Vec2 world) {
    if (m_picked == kNone) return;
    const Item& it = m_items[m_picked];
    if (it.moved) it.moved->setPosition(inParentOf(*it.moved, world));
    if (it.probe) it.probe->setPosition(inParentOf(*it.probe, world));
    const tp::Node* probe = probeOf(m_picked);
    // The hovered target is worked out only on a move, so a touch that ends without one has kNone
    // and counts as a wrong drop.
    m_hovered = probe ? targetUnder(m_targets, *probe) : kNone;
    if (onMove) onMove(m_picked);
}

void DragToTarget::ended() {
    if (m_picked == kNone) return;
    // Local copies keep the reported pair fixed even if a callback cancels the drag.
    const int i = m_picked, target = m_hovered;
    const tp::Node* probe = probeOf(i);
    const bool right =
        target != kNone &&
        (matches ? matches(i, target) : probe && probe->tag() == m_targets[target]->tag());
    if (right) {
        if (onRight) onRight(i, target);
    } else if (onWrong) {
        onWrong(i, target);
    }
    // Reset comes after the callbacks, so they can still ask which item is picked.
    cancel();
}

void DragToTarget::cancel() {
    if (m_picked != kNone && m_items[m_picked].probe) m_items[m_picked].probe->setPosition(kParked);
    m_picked = kNone;
    m_hovered = kNone;
}

}  // namespace kit
