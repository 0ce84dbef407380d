/*
 * Measures UTF-8 text and draws it into premultiplied RGBA images with FreeType. layoutText()
 * splits the text into lines and places each glyph on whole pixels; measure() returns the size of
 * that layout, and raster() draws the glyphs at its positions, so the two agree for the same font
 * size and outline. raster() gathers the outline and the text as separate coverage layers and
 * blends them in that order. The layout reads the face at its current size, which must not change
 * before the glyphs are drawn.
 */
#include "backends/gles2/text.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>

#include "text_layout.h"

namespace tp::gles2 {

namespace {

std::vector<uint32_t> decodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = uint8_t(s[i]);
        // The lead byte's top bits give the number of bytes that follow; -1 marks a byte that
        // cannot start a character.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + size_t(extra) >= s.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three more
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        uint32_t code = extra == 0 ? c : uint32_t(c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto cc = uint8_t(s[i + size_t(k)]);
            if ((cc >> 6) != 2) {
                ok = false;
                break;
            }
            code = (code << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? code : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so the next byte gets its own
        // try: C3 41 gives U+FFFD and then "A".
        i += ok ? size_t(extra) + 1 : 1;
    }
    return out;
}

// FreeType counts 64 units to a pixel: 64 gives 1 and 65 gives 2.
int ceil26(FT_Pos v) {
    return int((v + 63) >> 6);
}
// The shift rounds down for negative values too, so -1 gives -1 where a division would give 0.
int floor26(FT_Pos v) {
    return int(v >> 6);
}

// One layer's coverage (outline or text), the maximum where glyphs overlap.
struct Coverage {
    int width = 0, height = 0;
    std::vector<uint8_t> a;
    void add(const FT_Bitmap& bm, int x0, int y0) {
        for (unsigned r = 0; r < bm.rows; ++r) {
            int y = y0 + int(r);
            if (y < 0 || y >= height) continue;
            // Rows are `pitch` bytes apart, which can be more than the bitmap's width.
            const uint8_t* src = bm.buffer + ptrdiff_t(r) * bm.pitch;
            for (unsigned c = 0; c < bm.width; ++c) {
                int x = x0 + int(c);
                if (x < 0 || x >= width || src[c] == 0) continue;
                uint8_t& d = a[size_t(y) * size_t(width) + size_t(x)];
                d = std::max(d, src[c]);
            }
        }
    }
};

// Premultiplied "over" of one colour at the layer's coverage onto the image.
void composite(Image& dst, const Coverage& layer, Color3B color) {
    const uint8_t c[3] = {color.r, color.g, color.b};
    for (size_t i = 0, n = layer.a.size(); i < n; ++i) {
        unsigned a = layer.a[i];
        if (a == 0) continue;
        uint8_t* d = &dst.rgba[i * 4];
        unsigned inv = 255 - a;
        // Adding 127 rounds to the nearest: colour 200 at coverage 128 over 50 gives (25600 + 6350
        // + 127) / 255 = 125. The alpha below cannot pass 255, as its second term is at most 255 -
        // a.
        for (int k = 0; k < 3; ++k) d[k] = uint8_t((c[k] * a + d[k] * inv + 127) / 255);
        d[3] = uint8_t(a + (d[3] * inv + 127) / 255);
    }
}

}  // namespace

TextLayout layoutText(FT_FaceRec_* face, const std::string& text, int outline) {
    TextLayout l;
    l.outline = std::max(0, outline);
    const FT_Fixed scale = face->size->metrics.y_scale;
    l.ascent = ceil26(FT_MulFix(face->ascender, scale));
    const int descent = floor26(FT_MulFix(face->descender, scale));
    l.lineSkip = ceil26(FT_MulFix(face->height, scale));
    const bool kerning = FT_HAS_KERNING(face);

    size_t start = 0;
    // Runs at least once, so empty text still has one line of zero width, and "a\n" has two lines.
    while (true) {
        size_t nl = text.find('\n', start);
        TextLine line;
        line.codes = decodeUtf8(
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        int pen = 0, minX = 0, maxX = 0;
        FT_UInt previous = 0;
        for (uint32_t code : line.codes) {
            FT_UInt index = FT_Get_Char_Index(face, code);
            // Index 0 is the font's missing glyph, which takes no part in kerning.
            if (kerning && previous && index) {
                FT_Vector k;
                if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &k) == 0)
                    pen += int(k.x >> 6);
            }
            previous = index;
            // Stored before the load can fail, so penX stays as long as codes; raster() reads both
            // with one index.
            line.penX.push_back(pen);
            if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            minX = std::min(minX, pen + floor26(g->metrics.horiBearingX));
            maxX = std::max(maxX, pen + ceil26(g->metrics.horiBearingX + g->metrics.width));
            // Rounds the advance to the nearest pixel, keeping every origin on a whole one.
            pen += int((g->advance.x + 32) >> 6);
            maxX = std::max(maxX, pen);
        }
        // Ink left of the first origin shifts the line so nothing is cut.
        for (int& x : line.penX) x -= minX;
        line.width = line.codes.empty() ? 0 : maxX - minX;
        l.width = std::max(l.width, line.width);
        l.lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    const int lines = int(l.lines.size());
    l.width += 2 * l.outline;
    // The descent is negative below the baseline. With ascent 20, descent -5, line skip 26,
    // outline 2 and two lines this is 25 + 26 + 4 = 55.
    l.height = (l.ascent - descent) + (lines - 1) * l.lineSkip + 2 * l.outline;
    return l;
}

Size TextMeasurer::measure(const std::string& text, const std::string& fontPath, float fontSize,
                           int outlineWidth) {
    FT_Face face = m_fonts.font(fontPath, pointSizeFor(fontSize));
    // A font that cannot be had still gets a size, from the fallback measurer.
    if (!face) return m_fallback.measure(text, fontPath, fontSize, outlineWidth);
    TextLayout l = layoutText(face, text, outlineWidth);
    return {float(l.width), float(l.height)};
}

std::optional<Image> TextRaster::raster(const std::string& fontPath, const DrawText& t,
                                        float scale) {
    if (t.text.empty()) return std::nullopt;
    // The scale goes into the font size and the outline, so the glyphs are laid out afresh at
    // their final size rather than stretched.
    FT_Face face = m_fonts.font(fontPath, pointSizeFor(t.fontSize * scale));
    if (!face) return std::nullopt;
    const int outline = int(std::lround(float(t.outlineWidth) * scale));
    TextLayout l = layoutText(face, t.text, outline);
    // True when no line has any width, as for a text of newlines only.
    if (l.width <= 2 * l.outline || l.height <= 0) return std::nullopt;

    Coverage fill{l.width, l.height, std::vector<uint8_t>(size_t(l.width) * size_t(l.height))};
    Coverage border = fill;
    FT_Stroker stroker = nullptr;
    // The radius is in 64ths of a pixel. If no stroker can be made, the border layer stays blank
    // and the text is drawn without its outline.
    if (l.outline > 0 && FT_Stroker_New(m_fonts.library(), &stroker) == 0)
        FT_Stroker_Set(stroker, FT_Fixed(l.outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        const TextLine& line = l.lines[i];
        // Centres the line between the outline margins: width 104, outline 2 and a line of 60 give
        // 2 + (100 - 60) / 2 = 22.
        const int left = l.outline + (l.width - 2 * l.outline - line.width) / 2;
        const int baseline = l.outline + int(i) * l.lineSkip + l.ascent;
        for (size_t k = 0; k < line.codes.size(); ++k) {
            FT_UInt index = FT_Get_Char_Index(face, line.codes[k]);
            if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
            FT_Glyph glyph = nullptr;
            // Takes the glyph out of the face's slot, which the next load overwrites.
            if (FT_Get_Glyph(face->glyph, &glyph) != 0) continue;
            const int x = left + line.penX[k];
            if (stroker) {
                FT_Glyph stroked = nullptr;
                // Stroking replaces the shape, so it works on a copy and the plain glyph remains
                // for the fill.
                if (FT_Glyph_Copy(glyph, &stroked) == 0) {
                    if (FT_Glyph_Stroke(&stroked, stroker, 1) == 0 &&
                        FT_Glyph_To_Bitmap(&stroked, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                        auto* bm = reinterpret_cast<FT_BitmapGlyph>(stroked);
                        // `top` counts upwards from the baseline while image rows count downwards,
                        // hence the subtraction.
                        border.add(bm->bitmap, x + bm->left, baseline - bm->top);
                    }
                    FT_Done_Glyph(stroked);
                }
            }
            if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
                auto* bm = reinterpret_cast<FT_BitmapGlyph>(glyph);
                fill.add(bm->bitmap, x + bm->left, baseline - bm->top);
            }
            FT_Done_Glyph(glyph);
        }
    }
    if (stroker) FT_Stroker_Done(stroker);

    Image img{l.width, l.height, std::vector<uint8_t>(size_t(l.width) * size_t(l.height) * 4)};
    // The border goes first: the stroke also runs inside the letter shapes, and the fill has to
    // cover that part.
    if (l.outline > 0) composite(img, border, t.outlineColor);
    composite(img, fill, t.color);
    return img;
}

}  // namespace tp::gles2
