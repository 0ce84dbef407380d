// OwnTargetDrag: the drag of the games in which every item has a target of its own (item j and
// target j, both tagged j + 1), as in the object-matching and alphabet games. Built on
// DragToTarget, it adds their common rule:
//
// - an item is picked when the finger goes down in its box and it is not placed (tag 1000); it
//   grows from its rest scale to rest + 0.2 over 0.2 s;
// - while it is dragged, every target whose item is not placed grows to rest + 0.2 while the
//   finger (the probe's point) is in its box, and is back at rest otherwise: not only the
//   dragged item's own target;
// - the drop is right when the probe's point lies in the item's own target's box (edges
//   included) and the item's tag equals that target's; the item is tagged 1000 and shrinks from
//   rest + 0.2 back to rest over 0.2 s;
// - any other drop (another target, nowhere, a release without a move, whose probe is still
//   parked) is wrong: the miss cue Tap_Method(7), the item moves home over 0.1 s and shrinks
//   from rest + 0.2 to rest - 0.2 over 0.2 s;
// - after either drop every target is back at rest, the probe is parked and nothing is picked.
//
// "rest" is (1, 1) for items inside an x-scaled board and (SCALE_X, 1) for items placed on the
// scene itself. What else a drop does (the scene's cues, bursts, pauses) is the scene's, in the
// callbacks.
//
//     kit::OwnTargetDrag m_drag;                                // a member of the scene
//     for (int j = 0; j < 3; ++j) m_drag.add(m_objects[j], m_probes[j], m_targets[j]);
//     m_drag.home = [this](int j) { return m_startSlots[j]; };
//     m_drag.onPick = [this](int j) { Bridge_Mp3::L1_Sound(m_objectNumbers[j]); };
//     m_drag.onRight = [this](int j) { LC_Check(0); };
//     m_drag.onWrong = [this](int) { m_playEnabled = false; /* and LOAD_STEP_2 in 0.2 s */ };
//     if (m_playEnabled) m_drag.began(touch.location);          // and moved(), ended()
#pragma once

#include <functional>
#include <vector>

#include "kit/drag_to_target.h"

namespace kit {

class OwnTargetDrag {
  public:
    /// The tag of a placed item.
    static constexpr int kPlaced = 1000;
    /// The tag of the scale actions the drag runs on its items: a drop replaces a pick-up's
    /// growth that is still running instead of racing it.
    static constexpr int kLiftTag = 7100;

    /// Items and targets rest at `rest`.
    explicit OwnTargetDrag(tp::Vec2 rest = {1, 1});

    /// Adds pair number size(): the item (picked by its box, moved by the finger), its probe (a
    /// zero-size node beside the item that follows the finger and is parked otherwise) and its
    /// own target. Returns the pair's index.
    int add(tp::Node* item, tp::Node* probe, tp::Node* target);
    int size() const { return m_drag.itemCount(); }

    /// Where item j goes back to after a wrong drop, in its parent's coordinates.
    std::function<tp::Vec2(int item)> home;
    /// Item j was picked; the scene's cue. Called before the item grows.
    std::function<void(int item)> onPick;
    /// Item j was dropped on its own target: it is tagged placed and shrinks back to rest; the
    /// scene moves it and does the rest. selected() still holds j.
    std::function<void(int item)> onRight;
    /// Item j was dropped anywhere else: the miss cue has played and it is on its way home; the
    /// scene pauses touches if it wants. selected() still holds j.
    std::function<void(int item)> onWrong;

    /// The touch began at screen point `world`: picks the first unplaced item under it. Returns
    /// whether one was picked.
    bool began(tp::Vec2 world);
    /// The finger moved: the picked item and its probe follow, the targets under it grow.
    void moved(tp::Vec2 world);
    /// The finger lifted: the right or wrong drop, then every target at rest.
    void ended();

    /// The picked item, or kNone.
    int selected() const { return m_drag.picked(); }
    bool isPlaced(int item) const;
    /// Sets `node`'s scale to rest + `from` and runs a scale-to rest + `to` over 0.2 s, replacing
    /// the drag's earlier scale action on it.
    void lift(tp::Node* node, float from, float to) const;

  private:
    /// The probe's point lies in the item's own target's box.
    bool onOwnTarget(int item) const;
    void growTargetsUnder(int item);
    void restTargets();
    void wrongDrop(int item);

    tp::Vec2 m_rest;
    DragToTarget m_drag;
    std::vector<tp::Node*> m_items;
    std::vector<tp::Node*> m_probes;
};

}  // namespace kit
