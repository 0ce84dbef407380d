// TouchTarget: a node that takes touches before the scene does (a button, a scroll view). The
// director hands a touch to the topmost node, in draw order, whose touchTarget() takes it, so a
// new kind of touchable widget implements this and needs no change to the director.
//
//     class Knob : public tp::Sprite, public tp::TouchTarget {
//         bool takesTouch(tp::Vec2 p) const override { return isShown() && hit(p); }
//         ...
//       protected:
//         tp::TouchTarget* touchTarget() override { return this; }
//     };
#pragma once

#include "engine/types.h"

namespace tp {

class TouchTarget {
  public:
    virtual ~TouchTarget() = default;
    /// Whether a touch beginning at this screen point (design units) is taken now.
    virtual bool takesTouch(Vec2 worldPoint) const = 0;
    virtual void touchBegan(Vec2 worldPoint) = 0;
    /// Returns true once the touch has become this target's own (a scroll view's drag): a
    /// target inside it that took the same touch then lets go without acting.
    virtual bool touchMoved(Vec2 worldPoint) = 0;
    virtual void touchEnded(Vec2 worldPoint) = 0;
    /// The touch is taken away (a scene change, a new touch, a drag of the target around it).
    virtual void touchCancelled() {}
    /// For a target that frames others: whether targets inside it may take a touch at this
    /// point (a scroll view: only inside its window).
    virtual bool admitsInnerTouch(Vec2 /*worldPoint*/) const { return true; }
    /// Whether this target also follows a touch taken by a target inside it, and may claim it
    /// with touchMoved (a scroll view under its buttons).
    virtual bool followsInnerTouches() const { return false; }
};

}  // namespace tp
