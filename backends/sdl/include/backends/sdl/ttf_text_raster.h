// Labels rasterised with SDL_ttf for the shared renderer, by the layout TtfTextMeasurer uses.
#pragma once

#include "backends/gles2/text_raster.h"
#include "backends/sdl/font_cache.h"

namespace tp::sdl {

class TtfTextRaster : public gles2::ITextRaster {
  public:
    explicit TtfTextRaster(FontCache& fonts) : m_fonts(fonts) {}
    std::optional<gles2::Image> raster(const std::string& fontPath, const DrawText& t,
                                       float scale) override;

  private:
    FontCache& m_fonts;
};

}  // namespace tp::sdl
