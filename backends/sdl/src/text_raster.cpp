/*
 * Turns a label into a premultiplied RGBA image. layoutText splits and measures the lines,
 * rasterText has SDL_ttf draw each one, outline first and fill over it, and composite blends those
 * surfaces into the image. The fonts come from the shared FontCache, so their outline setting must
 * be back at 0 whenever drawing or measuring the plain text.
 */
#include "text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/ttf_text_raster.h"

namespace tp::sdl {

namespace {

// Premultiplied "over" of a straight-alpha RGBA32 surface onto the image at (x, y), where the
// surface's colour is replaced by `color` (SDL_ttf's blended output is the colour we asked
// for with coverage in alpha).
void composite(Image& dst, SDL_Surface* src, int x, int y, Color3B color) {
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int sy = 0; sy < s->h; ++sy) {
        int dy = y + sy;
        // Glyph surfaces may reach past the measured image, so pixels outside it are skipped.
        if (dy < 0 || dy >= dst.height) continue;
        for (int sx = 0; sx < s->w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width) continue;
            unsigned a = px[size_t(sy) * size_t(s->pitch) + size_t(sx) * 4 + 3];
            if (a == 0) continue;
            uint8_t* d = &dst.rgba[(size_t(dy) * size_t(dst.width) + size_t(dx)) * 4];
            unsigned inv = 255 - a;
            const uint8_t c[3] = {color.r, color.g, color.b};
            // The image is already premultiplied, so only the new colour is multiplied by
            // coverage. A colour of 200 at coverage 128 on an empty pixel gives 100, with alpha
            // 128.
            for (int k = 0; k < 3; ++k) d[k] = uint8_t((c[k] * a + d[k] * inv + 127) / 255);
            d[3] = uint8_t(a + (d[3] * inv + 127) / 255);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

// Widths are measured without the outline, which is added once around the whole block. Two lines
// at font height 20, line skip 22 and outline 2 are 20 + 22 + 4 = 46 high. Empty lines, even after
// a final newline, keep their height.
TextLayout layoutText(TTF_Font* font, const std::string& text, int outline) {
    TextLayout l;
    l.outline = std::max(0, outline);
    l.lineSkip = TTF_FontLineSkip(font);
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        l.lines.push_back(
            text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    int widest = 0;
    for (const auto& line : l.lines) {
        int w = 0, h = 0;
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, &h);
        l.lineWidths.push_back(w);
        widest = std::max(widest, w);
    }
    int lines = int(l.lines.size());
    l.width = widest + 2 * l.outline;
    l.height = TTF_FontHeight(font) + (lines - 1) * l.lineSkip + 2 * l.outline;
    return l;
}

std::optional<Image> rasterText(FontCache& fonts, const std::string& fontPath, const DrawText& t,
                                float scale) {
    if (t.text.empty()) return std::nullopt;
    // The font is opened at the scaled size, so glyphs are drawn at the target resolution and not
    // stretched.
    TTF_Font* font = fonts.font(fontPath, pointSizeFor(t.fontSize * scale));
    if (!font) return std::nullopt;
    int outline = int(std::lround(float(t.outlineWidth) * scale));
    TextLayout l = layoutText(font, t.text, outline);
    if (l.width <= 0 || l.height <= 0) return std::nullopt;

    Image img;
    img.width = l.width;
    img.height = l.height;
    img.rgba.assign(size_t(img.width) * size_t(img.height) * 4, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty()) continue;
        // Centres the line within the widest: an image 104 wide with outline 2 and a line of 60
        // gives x = 20, and the fill starts at 22.
        int x = (l.width - 2 * l.outline - l.lineWidths[i]) / 2;
        int y = int(i) * l.lineSkip;
        if (l.outline > 0) {
            TTF_SetFontOutline(font, l.outline);
            SDL_Surface* o = TTF_RenderUTF8_Blended(font, l.lines[i].c_str(), white);
            TTF_SetFontOutline(font, 0);
            if (o) {
                composite(img, o, x, y, t.outlineColor);
                SDL_FreeSurface(o);
            }
        }
        SDL_Surface* f = TTF_RenderUTF8_Blended(font, l.lines[i].c_str(), white);
        if (f) {
            // The outlined surface extends by the outline on each side, so the fill moves in by
            // that much to sit in its middle.
            composite(img, f, x + l.outline, y + l.outline, t.color);
            SDL_FreeSurface(f);
        }
    }
    return img;
}

std::optional<Image> TtfTextRaster::raster(const std::string& fontPath, const DrawText& t,
                                           float scale) {
    return rasterText(m_fonts, fontPath, t, scale);
}

}  // namespace tp::sdl
