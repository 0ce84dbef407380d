// Text measurement with the real glyphs, by the same layout the renderer draws.
#pragma once

#include "backends/sdl/font_cache.h"
#include "engine/twins.h"

namespace tp::sdl {

/// Measures a label in design units (one pixel of the font at its size is one unit). A font
/// that cannot be opened is measured like the headless twin does, so the layout still holds
/// together while the label itself draws nothing.
class TtfTextMeasurer : public ITextMeasurer {
  public:
    explicit TtfTextMeasurer(FontCache& fonts) : m_fonts(fonts) {}
    Size measure(const std::string& text, const std::string& fontPath, float fontSize,
                 int outlineWidth) override;

  private:
    FontCache& m_fonts;
    FixedTextMeasurer m_fallback;
};

}  // namespace tp::sdl
