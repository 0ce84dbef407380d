#include "engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/draw_context.h"

namespace tp {

namespace {
constexpr float kOverscroll = 80.0f;  // how far past an end a drag may pull, at most
constexpr double kFriction = 4.0;     // per second: the glide slows by e^-4 a second
constexpr float kStopSpeed = 8.0f;    // units per second below which a glide stops
constexpr double kSpringRate = 12.0;  // per second: how fast an overscroll springs back
}  // namespace

ScrollView::ScrollView(Size viewSize) {
    auto inner = Node::create();
    m_inner = inner.get();
    Node::adopt(std::move(inner), 0, true);  // into this node itself, not through childHost()
    Node::setContentSize(viewSize);
    setInnerSize(viewSize);
}

void ScrollView::setContentSize(Size s) {
    Node::setContentSize(s);
    if (m_inner) setInnerSize(m_inner->contentSize());
}

void ScrollView::setInnerSize(Size s) {
    m_inner->setContentSize(s);
    scrollToTop();
}

Size ScrollView::innerSize() const {
    return m_inner->contentSize();
}

float ScrollView::minOffset() const {
    return viewSize().height - innerSize().height;
}

float ScrollView::scrollOffset() const {
    return m_inner->position().y;
}

void ScrollView::setScrollOffset(float y) {
    float lo = std::min(minOffset(), 0.0f), hi = std::max(minOffset(), 0.0f);
    if (minOffset() >= 0) lo = hi = minOffset();
    m_inner->setPosition(0, std::clamp(y, lo, hi));
}

void ScrollView::scrollToTop() {
    m_gliding = false;
    m_velocity = 0;
    m_inner->setPosition(0, minOffset());
}

float ScrollView::scrollPercent() const {
    float range = -minOffset();
    if (range <= 0) return 0;
    return (scrollOffset() - minOffset()) / range;
}

bool ScrollView::containsWorldPoint(Vec2 p) const {
    if (!isShown() || !scene()) return false;
    Affine world = nodeToWorldTransform();
    if (world.determinant() == 0) return false;  // scaled to nothing: nothing to touch
    Vec2 local = world.inverse().apply(p);
    Size s = viewSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

void ScrollView::touchBegan(Vec2 p) {
    m_tracking = true;
    m_dragging = false;
    m_gliding = false;
    m_velocity = 0;
    m_touchStart = p;
    m_lastY = convertToNodeSpace(p).y;
    m_sinceMove = 0;
}

bool ScrollView::touchMoved(Vec2 p) {
    if (!m_tracking) return false;
    if (!m_dragging && (p - m_touchStart).length() > kDragThreshold) m_dragging = true;
    float y = convertToNodeSpace(p).y;
    if (m_dragging && m_touchEnabled) {
        float dy = y - m_lastY;
        float lo = std::min(minOffset(), 0.0f), hi = std::max(minOffset(), 0.0f);
        if (minOffset() >= 0) lo = hi = minOffset();  // content shorter than the view: no scroll
        float next = scrollOffset() + dy;
        // Past an end the content follows the finger at half speed, up to a limit.
        if (next > hi) next = scrollOffset() > hi ? scrollOffset() + dy * 0.5f : next;
        if (next < lo) next = scrollOffset() < lo ? scrollOffset() + dy * 0.5f : next;
        next = std::clamp(next, lo - kOverscroll, hi + kOverscroll);
        m_inner->setPosition(0, next);
        // Velocity from the latest movement, smoothed; the director steps at 1/60 s.
        float inst = dy * 60.0f;
        m_velocity = m_velocity * 0.5f + inst * 0.5f;
    }
    m_lastY = y;
    return m_dragging;
}

void ScrollView::touchEnded(Vec2 p) {
    touchMoved(p);
    m_tracking = false;
    if (m_dragging && m_touchEnabled) m_gliding = true;
    m_dragging = false;
}

void ScrollView::simulate(double dt) {
    if (!m_gliding || m_tracking) return;
    float lo = std::min(minOffset(), 0.0f), hi = std::max(minOffset(), 0.0f);
    if (minOffset() >= 0) lo = hi = minOffset();
    float y = scrollOffset();
    if (y > hi || y < lo) {
        // Spring back to the nearest end, easing out.
        float target = y > hi ? hi : lo;
        float k = float(1.0 - std::exp(-kSpringRate * dt));
        y += (target - y) * k;
        if (std::fabs(target - y) < 0.5f) y = target;
        m_velocity = 0;
        m_inner->setPosition(0, y);
        if (y == target) m_gliding = false;
        return;
    }
    y += float(m_velocity * dt);
    m_velocity *= float(std::exp(-kFriction * dt));
    // Gliding stops at the ends: bounded.
    if (y > hi) {
        y = hi;
        m_velocity = 0;
    }
    if (y < lo) {
        y = lo;
        m_velocity = 0;
    }
    m_inner->setPosition(0, y);
    if (std::fabs(m_velocity) < kStopSpeed) m_gliding = false;
}

void ScrollView::visit(DrawContext& ctx, const Affine& parentWorld) {
    if (!isVisible() || scaleX() == 0 || scaleY() == 0) return;
    Affine world = parentWorld * nodeToParentTransform();
    Size s = viewSize();
    Rect box = world.applyRect({0, 0, s.width, s.height});
    ctx.scissorPush(box);
    visitChildren(ctx, world, true);
    if (opacity() > 0) drawSelf(ctx, world);
    visitChildren(ctx, world, false);
    ctx.scissorPop();
}

}  // namespace tp
