// Lays out and rasterises a label with SDL_ttf. Layout is the one rule both the measurer and
// the renderer follow: lines split at '\n', each centred, the widest line sets the width, the
// font's line skip separates lines, and the outline adds its width on every side.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backends/gles2/image.h"
#include "backends/gles2/text_raster.h"
#include "backends/sdl/font_cache.h"
#include "engine/draw_list.h"

namespace tp::sdl {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths;  ///< without the outline
    int width = 0;                ///< with the outline on both sides
    int height = 0;
    int lineSkip = 0;
    int outline = 0;
};

using gles2::Image;
using gles2::pointSizeFor;

TextLayout layoutText(_TTF_Font* font, const std::string& text, int outline);

/// The label drawn at `scale` pixels per design unit: text colour over outline colour,
/// premultiplied. Nothing when the font cannot be opened or the text is empty.
std::optional<Image> rasterText(FontCache& fonts, const std::string& fontPath, const DrawText& t,
                                float scale);

}  // namespace tp::sdl
