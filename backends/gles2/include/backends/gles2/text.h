// Labels measured and rasterised with FreeType, by one layout: lines split at '\n', each
// centred, the widest line sets the width, the font's line height separates lines, and the
// outline adds its width on every side.
//
//     tp::gles2::FontCache fonts;
//     tp::gles2::TextMeasurer measurer(fonts);  // the engine's ITextMeasurer
//     tp::gles2::TextRaster raster(fonts);      // what GlRenderer draws labels with
#pragma once

#include "backends/gles2/font_cache.h"
#include "backends/gles2/text_raster.h"
#include "engine/twins.h"

namespace tp::gles2 {

/// Measures a label in design units (one pixel of the font at its size is one unit). A font
/// that cannot be opened is measured like the headless twin does, so the layout still holds
/// together while the label itself draws nothing.
class TextMeasurer : public ITextMeasurer {
  public:
    explicit TextMeasurer(FontCache& fonts) : m_fonts(fonts) {}
    Size measure(const std::string& text, const std::string& fontPath, float fontSize,
                 int outlineWidth) override;

  private:
    FontCache& m_fonts;
    FixedTextMeasurer m_fallback;
};

class TextRaster : public ITextRaster {
  public:
    explicit TextRaster(FontCache& fonts) : m_fonts(fonts) {}
    std::optional<Image> raster(const std::string& fontPath, const DrawText& t,
                                float scale) override;

  private:
    FontCache& m_fonts;
};

}  // namespace tp::gles2
