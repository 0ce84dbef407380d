#include "engine/button.h"

namespace tp {

Button::Button(const std::string& normal, const std::string& pressed) {
    loadTextures(normal, pressed);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed) {
    m_normal = normal;
    m_pressed = pressed.empty() ? normal : pressed;
    setTexture(m_highlighted ? m_pressed : m_normal);
}

void Button::setTouchEnabled(bool on) {
    m_touchEnabled = on;
    if (!on) setHighlighted(false);
}

void Button::setHighlighted(bool h) {
    if (m_highlighted == h) return;
    m_highlighted = h;
    setTexture(h ? m_pressed : m_normal);
}

bool Button::contains(Vec2 worldPoint) const {
    Affine world = nodeToWorldTransform();
    // Scaled to nothing here or in an ancestor (a closed pop-up): nothing to touch.
    if (world.determinant() == 0) return false;
    Vec2 local = world.inverse().apply(worldPoint);
    Size s = contentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

bool Button::isLive() const {
    return m_touchEnabled && scene() && isShown();
}

bool Button::canTake(Vec2 worldPoint) const {
    return isLive() && contains(worldPoint);
}

void Button::touchBegan(Vec2) {
    setHighlighted(true);
}

bool Button::touchMoved(Vec2 p) {
    setHighlighted(contains(p));
    return false;
}

void Button::touchEnded(Vec2 p) {
    // Switched off, hidden or removed while held: it lets go without a click.
    bool inside = isLive() && contains(p);
    setHighlighted(false);
    if (inside && m_onClick) {
        // The handler may change this button (or remove it); copy it first.
        auto fn = m_onClick;
        fn();
    }
}

void Button::touchCancelled() {
    setHighlighted(false);
}

}  // namespace tp
