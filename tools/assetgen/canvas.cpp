/*
 * Pictures are drawn into memory through a cairo context, and libpng then writes the finished
 * pixels to a file. A Canvas owns one surface and one context, and the free functions work on that
 * context: a shape function adds to the current path, and a fill function paints the path and
 * clears it. Shadows are drawn on a separate alpha mask, blurred there, then painted through onto
 * the canvas. Cairo stores premultiplied colour, so reading pixels back and saving both divide by
 * alpha first. Loaded fonts sit in one shared, locked cache that measuring and drawing text both
 * go through.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : Canvas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}

// Takes ownership of the surface passed in. The size is read back from the surface, so it
// describes what cairo really created.
Canvas::Canvas(cairo_surface_t* surface)
    : m_surface(surface),
      m_cr(cairo_create(surface)),
      m_width(cairo_image_surface_get_width(surface)),
      m_height(cairo_image_surface_get_height(surface)) {}

Canvas::~Canvas() {
    // Both handles are null in a canvas that has been moved from.
    if (m_cr) cairo_destroy(m_cr);
    if (m_surface) cairo_surface_destroy(m_surface);
}

// The source keeps its width and height but loses both handles, so it may only be destroyed or
// assigned to.
Canvas::Canvas(Canvas&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr)),
      m_width(other.m_width),
      m_height(other.m_height) {}

// Swapping hands this canvas's old surface and context to `other`, whose destructor frees them.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    if (this != &other) {
        std::swap(m_surface, other.m_surface);
        std::swap(m_cr, other.m_cr);
        std::swap(m_width, other.m_width);
        std::swap(m_height, other.m_height);
    }
    return *this;
}

std::optional<Canvas> Canvas::load(const std::string& path) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer, and that surface still has to be destroyed.
    if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot read picture %s: %s\n", path.c_str(),
                     cairo_status_to_string(cairo_surface_status(png)));
        cairo_surface_destroy(png);
        return std::nullopt;
    }
    // Always hand out ARGB32, whatever the file held, so pixel code has one layout to read.
    Canvas c(cairo_image_surface_get_width(png), cairo_image_surface_get_height(png));
    cairo_set_source_surface(c.cr(), png, 0, 0);
    cairo_paint(c.cr());
    // The canvas's context still refers to this surface as its source, so only the local reference
    // is dropped here.
    cairo_surface_destroy(png);
    return c;
}

// The caller must keep x and y inside the canvas, as they go straight into the memory offset.
Canvas::Rgba Canvas::pixel(int x, int y) const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::uint32_t v;
    std::memcpy(&v, data + y * stride + x * 4, 4);
    // Cairo defines an ARGB32 pixel as a native-endian 32-bit value with alpha on top, so reading
    // it whole and shifting works on either byte order.
    unsigned a = v >> 24, r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
    if (a == 0) return {0, 0, 0, 0};
    // Divides by alpha, rounding to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128.
    auto un = [a](unsigned c) {
        return static_cast<unsigned char>(std::min(255u, (c * 255 + a / 2) / a));
    };
    return {un(r), un(g), un(b), static_cast<unsigned char>(a)};
}

namespace {

// Cleans up on every way out of writePng, and destroys the libpng state before closing the file it
// writes to.
struct PngFile {
    FILE* f = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngFile() {
        if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
        if (f) std::fclose(f);
    }
};

// Libpng requires its error handler not to return, so this jumps back to the setjmp in writePng.
void pngError(png_structp png, png_const_charp msg) {
    std::fprintf(stderr, "assetgen: png: %s\n", msg);
    png_longjmp(png, 1);
}

}  // namespace

bool Canvas::writePng(const std::string& path) const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const int w = m_width, h = m_height;

    // Un-premultiply into straight RGBA, noting whether any pixel needs colour or alpha.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    bool grey = true, opaque = true;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t v;
            std::memcpy(&v, data + y * stride + x * 4, 4);
            unsigned a = v >> 24, r = (v >> 16) & 0xff, g = (v >> 8) & 0xff, b = v & 0xff;
            // Alpha 255 needs no division, and alpha 0 would divide by zero. Fully transparent
            // pixels are stored as black, so they count as grey and do not force a colour file.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<unsigned char>(r);
            p[1] = static_cast<unsigned char>(g);
            p[2] = static_cast<unsigned char>(b);
            p[3] = static_cast<unsigned char>(a);
            grey = grey && r == g && g == b;
            opaque = opaque && a == 255;
        }
    }
    // Grey takes 1 channel, grey with alpha 2, RGB 3 and RGBA 4; the colour type below must agree
    // with this count.
    const int channels = (grey ? 1 : 3) + (opaque ? 0 : 1);
    const int colorType = grey ? (opaque ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_GRAY_ALPHA)
                               : (opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA);
    std::vector<unsigned char> packed(static_cast<size_t>(w) * h * channels);
    for (size_t i = 0, n = static_cast<size_t>(w) * h; i < n; ++i) {
        const unsigned char* s = &rgba[i * 4];
        unsigned char* d = &packed[i * channels];
        int k = 0;
        if (grey) {
            d[k++] = s[0];
        } else {
            d[k++] = s[0];
            d[k++] = s[1];
            d[k++] = s[2];
        }
        if (!opaque) d[k] = s[3];
    }

    PngFile out;
    out.f = std::fopen(path.c_str(), "wb");
    if (!out.f) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, nullptr);
    out.info = out.png ? png_create_info_struct(out.png) : nullptr;
    if (!out.info) return false;
    // The row pointers lead into `packed`, which must stay unchanged until the image is written.
    // They are built before setjmp so that an error jump does not skip a C++ destructor.
    std::vector<png_bytep> rows(h);
    for (int y = 0; y < h; ++y) rows[y] = &packed[static_cast<size_t>(y) * w * channels];
    // Returns 0 when first called; a libpng error in the calls below comes back here with a
    // nonzero value, and the return lets `out` clean up.
    if (setjmp(png_jmpbuf(out.png))) {
        std::fprintf(stderr, "assetgen: failed writing %s\n", path.c_str());
        return false;
    }
    png_init_io(out.png, out.f);
    // Level 6 with adaptive filtering: close to the smallest files at a fraction of level 9's
    // time, which matters for a pack of over a thousand pictures.
    png_set_compression_level(out.png, 6);
    png_set_IHDR(out.png, out.info, w, h, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    png_write_image(out.png, rows.data());
    png_write_end(out.png, nullptr);
    // Pushes out what stdio still buffers, so a failed write of the last bytes is reported before
    // the file is closed.
    if (std::fflush(out.f) != 0) {
        std::fprintf(stderr, "assetgen: failed writing %s\n", path.c_str());
        return false;
    }
    return true;
}

void setColor(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A radius of 40 on a 60 x 40 box becomes 20, which turns the short sides into half circles; a
    // negative radius becomes 0.
    const double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    // Without a new sub-path, cairo would draw a line from the previous current point to the first
    // arc. Between the arcs that same joining line is wanted, as it forms the straight edges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Takes over the caller's reference to the pattern; the context holds its own for as long as the
// pattern is its source.
static void fillWith(cairo_t* cr, cairo_pattern_t* p) {
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The y values are in the current user space. Beyond y0 and y1 the end colours simply continue,
// which is cairo's default for gradients.
void fillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    fillWith(cr, p);
}

void fillRadial(cairo_t* cr, double cx, double cy, double r, Color inner, Color outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    fillWith(cr, p);
}

namespace {

// One horizontal or vertical box pass over one channel; `step` walks along the line.
void boxLine(unsigned char* base, int count, int step, int radius, std::vector<int>& tmp) {
    // The line is copied first because the results overwrite the samples that later windows still
    // need.
    tmp.resize(count);
    for (int i = 0; i < count; ++i) tmp[i] = base[i * step];
    const int window = 2 * radius + 1;
    long sum = 0;
    // Positions past either end repeat the edge sample, so the window always holds the same number
    // of values.
    for (int i = -radius; i <= radius; ++i) sum += tmp[std::clamp(i, 0, count - 1)];
    for (int i = 0; i < count; ++i) {
        base[i * step] = static_cast<unsigned char>((sum + window / 2) / window);
        sum += tmp[std::min(i + radius + 1, count - 1)] - tmp[std::max(i - radius, 0)];
    }
}

}  // namespace

// A radius below 0.5 leaves the surface untouched. A radius of 8 gives passes of box radius 5,
// each averaging 11 samples.
void blurSurface(cairo_surface_t* surface, double radius) {
    if (radius < 0.5) return;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int bpp = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Three box passes of about radius / sqrt(3) each approach a Gaussian of that radius.
    const int r = std::max(1, static_cast<int>(std::lround(radius / 1.7)));
    std::vector<int> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int ch = 0; ch < bpp; ++ch) {
            // Rows step by one pixel and columns by one stride. Averaging premultiplied channels
            // keeps transparent neighbours from tinting the edges.
            for (int y = 0; y < h; ++y) boxLine(data + y * stride + ch, w, bpp, r, tmp);
            for (int x = 0; x < w; ++x) boxLine(data + x * bpp + ch, h, stride, r, tmp);
        }
    }
    cairo_surface_mark_dirty(surface);
}

void dropShadow(Canvas& canvas, const std::function<void(cairo_t*)>& shape, double dx, double dy,
                double blur, Color color) {
    cairo_surface_t* mask =
        cairo_image_surface_create(CAIRO_FORMAT_A8, canvas.width(), canvas.height());
    cairo_t* m = cairo_create(mask);
    cairo_matrix_t ctm;
    cairo_get_matrix(canvas.cr(), &ctm);
    cairo_set_matrix(m, &ctm);
    // The offset is in pixels, whatever transform the caller drew the shape with.
    cairo_matrix_t shift;
    cairo_matrix_init_translate(&shift, dx, dy);
    cairo_matrix_t full;
    // Cairo applies the first matrix first, so the shift comes after the caller's transform: at a
    // scale of 2, a dx of 6 still moves the shadow 6 pixels, not 12.
    cairo_matrix_multiply(&full, &ctm, &shift);
    cairo_set_matrix(m, &full);
    shape(m);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    blurSurface(mask, blur);

    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The mask is already in canvas pixels, so the caller's transform must not be applied a second
    // time; the restore brings it back along with the caller's source.
    cairo_identity_matrix(cr);
    setColor(cr, color);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

std::string packFontPath() {
    return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
}

cairo_font_face_t* fontFace(const std::string& path) {
    // FreeType's library object is not thread-safe, so faces are created under one lock and
    // kept for the life of the program; cairo serialises its own use of each face.
    static std::mutex lock;
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    std::lock_guard<std::mutex> guard(lock);
    // The cache keeps ownership, so callers must not destroy the face they get.
    if (auto it = faces.find(path); it != faces.end()) return it->second;
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "assetgen: cannot start FreeType\n");
        return nullptr;
    }
    FT_Face face = nullptr;
    // Failures are not cached: a later call with the same path tries again and prints again.
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "assetgen: cannot load font %s\n", path.c_str());
        return nullptr;
    }
    // Cairo does not take ownership of the FreeType face, which must outlive the cairo face;
    // neither is released while the program runs.
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[path] = cf;
    return cf;
}

static bool setFont(cairo_t* cr, const std::string& fontPath, double size) {
    cairo_font_face_t* face = fontFace(fontPath);
    if (!face) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    return true;
}

// The one-pixel surface exists only to give cairo a context to measure with. The size stays 0 x 0
// when the font cannot be loaded.
TextSize measureText(const std::string& fontPath, double size, const std::string& text) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    TextSize out;
    if (setFont(cr, fontPath, size)) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        out = {e.width, e.height};
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return out;
}

bool textPath(cairo_t* cr, const std::string& fontPath, double size, const std::string& text,
              double cx, double cy) {
    cairo_save(cr);
    if (!setFont(cr, fontPath, size)) {
        cairo_restore(cr);
        return false;
    }
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Text is placed by its baseline origin, so the bearings, the offset from there to the ink
    // box, are taken off. With cx 100, width 40 and x_bearing 2 the origin is 78 and the ink runs
    // from 80 to 120. With cy 50, height 30 and y_bearing -30 the baseline is 65 and the ink runs
    // from 35 to 65.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    // The path survives the restore; only the font settings are dropped.
    cairo_restore(cr);
    return true;
}

}  // namespace assetgen
