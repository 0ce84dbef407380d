// Label: a line of text in a packaged font, with an optional outline. Anchored at its centre;
// its content size is measured by the engine's text measurer (real glyphs in the backend).
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace tp {

class Label : public Node {
  public:
    Label(const std::string& text, const std::string& font, float size);
    static std::unique_ptr<Label> create(const std::string& text, const std::string& font,
                                         float size) {
        return std::make_unique<Label>(text, font, size);
    }
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& string() const { return m_text; }
    const std::string& font() const { return m_font; }
    float fontSize() const { return m_size; }
    void setFontSize(float s);
    Color3B textColor() const { return m_textColor; }
    void setTextColor(Color3B c) { m_textColor = c; }
    void enableOutline(Color3B color, int width);
    Color3B outlineColor() const { return m_outlineColor; }
    int outlineWidth() const { return m_outlineWidth; }

    void drawSelf(DrawContext& ctx, const Affine& world) override;

  protected:
    std::string textValue() const override { return m_text; }

  private:
    void remeasure();
    std::string m_text, m_font;
    float m_size;
    Color3B m_textColor{255, 255, 255};
    Color3B m_outlineColor{0, 0, 0};
    int m_outlineWidth = 0;
};

}  // namespace tp
