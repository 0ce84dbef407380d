// ScrollView: a vertical window onto a taller inner container. It draws and takes touches
// only inside its own bounds, opens showing the top of the container, scrolls when dragged and
// stops with an eased, bounded glide. A touch that moves more than kDragThreshold is a scroll:
// the buttons inside do not fire for it. Children added to it go into the inner container.
//
//     auto* view = panel->addChild(tp::ScrollView::create({1000, 650}), 1);
//     view->setInnerSize({1000, 1840});
//     view->addChild(tp::Button::create("L4_Small_1.png"));  // in inner-container coordinates
#pragma once

#include <memory>

#include "engine/node.h"
#include "engine/touch_target.h"

namespace tp {

class ScrollView : public Node, public TouchTarget {
  public:
    explicit ScrollView(Size viewSize);
    static std::unique_ptr<ScrollView> create(Size viewSize) {
        return std::make_unique<ScrollView>(viewSize);
    }
    const char* typeName() const override { return "ScrollView"; }

    /// The visible window's size (the node's content size).
    Size viewSize() const { return contentSize(); }
    void setContentSize(Size s) override;
    /// Size of the scrolled content; the view then shows its top.
    void setInnerSize(Size s);
    Size innerSize() const;
    Node* innerContainer() const { return m_inner; }
    void setTouchEnabled(bool on) { m_touchEnabled = on; }
    bool isTouchEnabled() const { return m_touchEnabled; }
    /// y of the inner container: from viewHeight - innerHeight (top shown) up to 0 (bottom shown).
    float scrollOffset() const;
    void setScrollOffset(float y);
    void scrollToTop();
    /// 0 at the top, 1 at the bottom.
    float scrollPercent() const;

    /// Design units a touch may move before it counts as a drag.
    static constexpr float kDragThreshold = 12.0f;

    // Touch phases, called by the director's dispatcher.
    bool containsWorldPoint(Vec2 p) const;
    bool takesTouch(Vec2 p) const override { return m_touchEnabled && containsWorldPoint(p); }
    void touchBegan(Vec2 worldPoint) override;
    /// Returns true once the touch has become a drag (buttons under it must let go).
    bool touchMoved(Vec2 worldPoint) override;
    void touchEnded(Vec2 worldPoint) override;
    bool admitsInnerTouch(Vec2 p) const override { return containsWorldPoint(p); }
    bool followsInnerTouches() const override { return m_touchEnabled; }
    bool isDragging() const { return m_dragging; }

    void visit(DrawContext& ctx, const Affine& parentWorld) override;
    void simulate(double dt) override;
    bool needsSimulate() const override { return m_gliding; }

  protected:
    int touchState() const override { return m_touchEnabled ? 1 : 0; }

  protected:
    Node* childHost() override { return m_inner; }
    TouchTarget* touchTarget() override { return this; }

  private:
    float minOffset() const;
    Node* m_inner = nullptr;
    bool m_touchEnabled = true;
    bool m_tracking = false;
    bool m_dragging = false;
    bool m_gliding = false;
    Vec2 m_touchStart;
    float m_lastY = 0;
    float m_velocity = 0;  // units per second, smoothed over the drag
    double m_sinceMove = 0;
};

}  // namespace tp
