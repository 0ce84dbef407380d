// The layout both the measurer and the rasteriser follow, with each glyph's place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace tp::gles2 {

struct TextLine {
    std::vector<uint32_t> codes;  ///< code points
    std::vector<int> penX;        ///< each glyph's origin, from the line's left edge
    int width = 0;                ///< from the leftmost ink or origin to the rightmost
};

struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;  ///< with the outline on both sides
    int height = 0;
    int lineSkip = 0;
    int ascent = 0;
    int outline = 0;
};

/// Lays `text` (UTF-8; a malformed byte counts as U+FFFD) out in `face` at its current size.
TextLayout layoutText(FT_FaceRec_* face, const std::string& text, int outline);

}  // namespace tp::gles2
