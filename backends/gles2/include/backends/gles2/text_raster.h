// What the renderer asks of text: a label's raster at a given number of pixels per design
// unit. The platform gives the implementation; measuring and drawing must follow one layout,
// so a label's box fits the pixels drawn in it.
#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "backends/gles2/image.h"
#include "engine/draw_list.h"

namespace tp::gles2 {

/// The font's point size for a label size (fonts are opened at whole points).
inline int pointSizeFor(float fontSize) {
    return int(std::lround(fontSize));
}

class ITextRaster {
  public:
    virtual ~ITextRaster() = default;
    /// The label drawn at `scale` pixels per design unit: text colour over outline colour,
    /// premultiplied. Nothing when the font cannot be opened or the text is empty.
    virtual std::optional<Image> raster(const std::string& fontPath, const DrawText& t,
                                        float scale) = 0;
};

}  // namespace tp::gles2
