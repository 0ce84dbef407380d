/*
 * Shows a string and keeps the node's content size equal to its measured text, so the setters here
 * end in remeasure(). Measuring goes through Engine::current(), so an engine must exist before a
 * label is built. Drawing measures nothing and only copies the stored fields into a DrawText.
 */
#include "engine/label.h"

#include "engine/draw_context.h"
#include "engine/engine.h"

namespace tp {

Label::Label(const std::string& text, const std::string& font, float size)
    : m_text(text), m_font(font), m_size(size) {
    setAnchorPoint({0.5f, 0.5f});
    remeasure();
}

void Label::setString(const std::string& text) {
    m_text = text;
    remeasure();
}

void Label::setFontSize(float s) {
    m_size = s;
    remeasure();
}

void Label::enableOutline(Color3B color, int width) {
    m_outlineColor = color;
    m_outlineWidth = width < 0 ? 0 : width;
    remeasure();
}

void Label::remeasure() {
    Engine& e = Engine::current();
    std::string path = e.assets().resolve(m_font);
    // Empty text gets a zero size without asking the text service.
    setContentSize(m_text.empty() ? Size{0, 0}
                                  : e.text().measure(m_text, path, m_size, m_outlineWidth));
}

void Label::drawSelf(DrawContext& ctx, const Affine& world) {
    Size s = contentSize();
    DrawText t;
    t.text = m_text;
    // The font is passed on by name; the resolved path serves measuring only.
    t.font = m_font;
    t.fontSize = m_size;
    t.color = m_textColor;
    t.outlineColor = m_outlineColor;
    t.outlineWidth = m_outlineWidth;
    t.opacity = opacity();
    t.transform = world;
    t.width = s.width;
    t.height = s.height;
    ctx.text(std::move(t));
}

}  // namespace tp
