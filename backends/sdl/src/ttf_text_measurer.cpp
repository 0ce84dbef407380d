/*
 * Sizes a label from the layout of its opened font, outline included, and hands the whole request
 * to a fallback measurer when the font does not open.
 */
#include "backends/sdl/ttf_text_measurer.h"

#include "text_raster.h"

namespace tp::sdl {

Size TtfTextMeasurer::measure(const std::string& text, const std::string& fontPath, float fontSize,
                              int outlineWidth) {
    _TTF_Font* font = m_fonts.font(fontPath, pointSizeFor(fontSize));
    if (!font) return m_fallback.measure(text, fontPath, fontSize, outlineWidth);
    TextLayout l = layoutText(font, text, outlineWidth);
    return {float(l.width), float(l.height)};
}

}  // namespace tp::sdl
