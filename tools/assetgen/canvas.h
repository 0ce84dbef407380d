// Drawing helpers every group of the pack shares: a cairo canvas that writes deterministic PNGs,
// rounded shapes, soft gradients, soft drop shadows and text in a font loaded by file path.
//
// Pixel space is cairo's (origin top left, y down); one pixel is one design unit of the game.
//
//     assetgen::Canvas c(200, 120);
//     assetgen::dropShadow(c, [](cairo_t* cr) { assetgen::roundedRect(cr, 10, 10, 170, 90, 30); },
//                          6, 9, 8);
//     assetgen::roundedRect(c.cr(), 10, 10, 170, 90, 30);
//     assetgen::fillVertical(c.cr(), 10, 100, pal::kOrange.shade(0.3), pal::kOrange);
//     c.writePng(outPath);
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>

#include "palette.h"

namespace assetgen {

// An ARGB32 image surface and a cairo context on it; owns both. Starts fully transparent.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Reads a PNG of any colour type into a new canvas; prints one line and returns nothing when
    // the file is missing or not a PNG.
    static std::optional<Canvas> load(const std::string& path);

    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Writes the canvas as a PNG. The bytes depend only on the pixels: no time or text chunks,
    // and the smallest exact colour type (grey when every pixel is grey, no alpha channel when
    // every pixel is opaque). Prints one line naming the file and returns false on failure.
    bool writePng(const std::string& path) const;

    // The pixel at (x, y) as straight (not premultiplied) RGBA 0-255; for checks and tests.
    struct Rgba {
        unsigned char r, g, b, a;
    };
    Rgba pixel(int x, int y) const;

  private:
    Canvas(cairo_surface_t* surface);
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// Sets the source colour (with alpha).
void setColor(cairo_t* cr, Color c);

// Adds a rounded rectangle to the path; the radius is clamped to half the shorter side.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

// Fills the current path with a vertical gradient, `top` at y0 and `bottom` at y1, and clears
// the path.
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom);

// Fills the current path with a radial gradient from `inner` at (cx, cy) to `outer` at radius r,
// and clears the path.
void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer);

// Paints the soft shadow of a shape under whatever is drawn next: `shape` adds the shape's path
// (in the canvas's current coordinates); the shadow is that shape moved by (dx, dy) and blurred
// by `blur` pixels. The default colour is the pack's shadow colour.
void dropShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                double blur, Color color = pal::kShadow.withAlpha(pal::kShadowAlpha));

// Blurs an A8 or ARGB32 surface in place (three box passes, close to a Gaussian of the radius).
void blurSurface(cairo_surface_t* surface, double radius);

// The rounded bold font of the pack (the same file the game ships as "Arial Rounded Bold.ttf").
std::string packFontPath();

// A font face loaded through cairo-ft from the file, cached for the life of the program and safe
// to use from every worker thread; nullptr (after one line on stderr) when it cannot be loaded.
cairo_font_face_t* fontFace(const std::string& path);

// Ink box of `text` set in the font at `size` pixels: width and height of the drawn glyphs.
struct TextSize {
    double width = 0, height = 0;
};
TextSize measureText(const std::string& fontPath, double size, const std::string& text);

// Adds the outline of `text` to the path with its ink box centred on (cx, cy). Fill or stroke
// it as you like (a thick stroke under the fill gives the chunky outlined look of the pack).
// Returns false when the font cannot be loaded.
bool textPath(cairo_t* cr, const std::string& fontPath, double size, const std::string& text,
              double cx, double cy);

}  // namespace assetgen
