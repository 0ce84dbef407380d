// Drag-to-target: the drag of the games in which a child moves an item onto its place. On the
// touch's start the first pickable item whose grip is under the finger is picked; while the
// finger moves, the item's moved node and its probe follow it; when the finger lifts, the
// target under the probe's point decides a right or a wrong drop. Every point goes through the
// nodes' own transforms, so a squeeze of the whole scene by the host moves the touch areas with
// what is shown.
//
// A target is "under" a point when the point lies in the target's bounding box, edges included;
// where boxes overlap the lowest index wins. The same test serves taps (targetAt).
//
//     m_drag.addItem({box, boardPiece, probe});          // for every piece, in order
//     m_drag.addTarget(marker);
//     m_drag.pickable = [this](int i) { return m_pieces[i].trayBox->tag() == 0; };
//     m_drag.onPick = [this](int i) { Box_Up(m_pieces[i].trayBox); };
//     m_drag.onRight = [this](int i, int target) { ... };
//     m_drag.onWrong = [this](int i, int target) { ... };   // target is kNone off every target
//     bool Play_L3::onTouchBegan(const tp::Touch& t) { if (m_playEnabled) m_drag.began(t.location);
//     return true; }
#pragma once

#include <functional>
#include <vector>

#include "engine/node.h"

namespace kit {

/// The index that means none (of items, targets, pieces).
inline constexpr int kNone = 100;
/// Where nodes not in use wait, far off the design area.
inline constexpr tp::Vec2 kParked{500000, 500000};

/// The index of the first target whose bounding box holds the screen point `world` (each box in
/// its own parent's coordinates, edges included), or kNone. Null targets are skipped.
int targetAt(const std::vector<tp::Node*>& targets, tp::Vec2 world);
/// The index of the first target whose box holds the probe's point (its position, or for a
/// probe with a size its box meeting the target's), or kNone. Targets with the probe's parent
/// are tested in that parent's coordinates exactly; others through the screen.
int targetUnder(const std::vector<tp::Node*>& targets, const tp::Node& probe);

class DragToTarget {
  public:
    struct Item {
        tp::Node* grip = nullptr;   ///< where the finger picks the item up (its bounding box)
        tp::Node* moved = nullptr;  ///< what follows the finger (may be the grip itself)
        tp::Node* probe =
            nullptr;  ///< a zero-size node that follows too; null: `moved` is the probe
    };

    /// Adds item number size(); returns its index.
    int addItem(const Item& item);
    /// Adds target number targetCount(); returns its index.
    int addTarget(tp::Node* target);
    int itemCount() const { return int(m_items.size()); }
    int targetCount() const { return int(m_targets.size()); }
    const Item& item(int i) const { return m_items[i]; }
    const std::vector<tp::Node*>& targets() const { return m_targets; }

    /// Which items can be picked now (default: all).
    std::function<bool(int item)> pickable;
    /// Whether a drop of the item on the target is right (default: the probe's tag equals the
    /// target's tag).
    std::function<bool(int item, int target)> matches;
    /// An item was picked (the finger went down on it); nothing has moved yet.
    std::function<void(int item)> onPick;
    /// The picked item and its probe have just followed the finger; hovered() is up to date.
    std::function<void(int item)> onMove;
    /// The finger lifted over a target that matches. picked() and hovered() still hold.
    std::function<void(int item, int target)> onRight;
    /// The finger lifted elsewhere (target is kNone) or over a target that does not match.
    std::function<void(int item, int target)> onWrong;

    /// The touch began at screen point `world`: picks the first pickable item under it. Returns
    /// whether one was picked.
    bool began(tp::Vec2 world);
    /// The finger moved: the picked item's moved node and probe go to the finger, and the
    /// hovered target is found again. Nothing without a picked item.
    void moved(tp::Vec2 world);
    /// The finger lifted: right or wrong by the last hovered target, then the probe is parked
    /// and the pick ends. Nothing without a picked item.
    void ended();
    /// Ends a pick without a drop (no callback); the probe is parked.
    void cancel();

    /// The picked item, or kNone.
    int picked() const { return m_picked; }
    /// The target under the picked item's probe at the last move, or kNone.
    int hovered() const { return m_hovered; }

  private:
    tp::Node* probeOf(int i) const;
    std::vector<Item> m_items;
    std::vector<tp::Node*> m_targets;
    int m_picked = kNone;
    int m_hovered = kNone;
};

}  // namespace kit
