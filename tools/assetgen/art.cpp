/*
 * Draws SVG pictures with librsvg and cairo, placed by the part of them that shows. artBounds
 * first renders a picture small and scans its pixels for the visible box; drawArt uses that box to
 * work out a square view port and renders the SVG again at its final place, and renderArt wraps
 * this with a new canvas. The measured boxes sit in a cache shared between threads under a mutex.
 * A file that cannot be read or drawn prints a line to stderr and comes back as false or nullopt.
 */
#include "art.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "hash.h"

namespace assetgen {

std::string artPath(const std::string& artDir, const std::string& name) {
    return artDir + "/icons/modern/" + name + ".svg";
}

bool artExists(const std::string& artDir, const std::string& name) {
    FILE* f = std::fopen(artPath(artDir, name).c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::string artRecipe(const std::string& artDir, const std::string& name) {
    return "art " + name + " " + hashFile(artPath(artDir, name));
}

namespace {

// The caller owns the returned handle and releases it with g_object_unref; null means the error
// has already been printed.
RsvgHandle* openSvg(const std::string& path) {
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!h) {
        std::fprintf(stderr, "assetgen: cannot read art %s: %s\n", path.c_str(),
                     error ? error->message : "unknown error");
        if (error) g_error_free(error);
    }
    return h;
}

bool renderInto(cairo_t* cr, RsvgHandle* h, double x, double y, double size,
                const std::string& path) {
    RsvgRectangle viewport{x, y, size, size};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(h, cr, &viewport, &error)) {
        std::fprintf(stderr, "assetgen: cannot draw art %s: %s\n", path.c_str(),
                     error ? error->message : "unknown error");
        if (error) g_error_free(error);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ArtBounds> artBounds(const std::string& artDir, const std::string& name) {
    static std::mutex lock;
    static std::map<std::string, ArtBounds> cache;
    const std::string path = artPath(artDir, name);
    {
        // The lock covers only the lookup and, later, the store, not the slow rendering. Two
        // threads that miss on the same file may both measure it, and the second store just writes
        // the same box again.
        std::lock_guard<std::mutex> guard(lock);
        if (auto it = cache.find(path); it != cache.end()) return it->second;
    }
    RsvgHandle* h = openSvg(path);
    if (!h) return std::nullopt;
    // 128 px finds the visible bounds to within a pixel or two of a 256 px probe at a quarter
    // of the cost; each file is probed once a run.
    constexpr int kProbe = 128;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kProbe, kProbe);
    cairo_t* cr = cairo_create(s);
    const bool ok = renderInto(cr, h, 0, 0, kProbe, path);
    cairo_destroy(cr);
    g_object_unref(h);
    if (!ok) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    // Pending drawing has to reach the pixel buffer before it is read directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The box starts inside out, so the first visible pixel sets all four sides, and x1 still at
    // -1 after the scan means nothing was visible.
    int x0 = kProbe, y0 = kProbe, x1 = -1, y1 = -1;
    for (int y = 0; y < kProbe; ++y) {
        for (int x = 0; x < kProbe; ++x) {
            // An ARGB32 pixel is one native-endian 32-bit value with alpha in the top byte, so the
            // shift below gives alpha on any byte order.
            std::uint32_t v;
            std::memcpy(&v, data + y * stride + x * 4, 4);
            // Ignore the faint fringe of soft shadows and blurs: it is not what the eye sees.
            if ((v >> 24) < 24) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    cairo_surface_destroy(s);
    // Stays the full square when nothing is visible, which keeps drawArt from dividing by zero.
    // Otherwise the last pixel is counted in: columns 16 to 111 give 16/128 = 0.125 and 112/128 =
    // 0.875.
    ArtBounds b;
    if (x1 >= x0)
        b = {x0 / double(kProbe), y0 / double(kProbe), (x1 + 1) / double(kProbe),
             (y1 + 1) / double(kProbe)};
    std::lock_guard<std::mutex> guard(lock);
    cache[path] = b;
    return b;
}

bool drawArt(cairo_t* cr, const std::string& artDir, const std::string& name, double x, double y,
             double w, double h) {
    const auto b = artBounds(artDir, name);
    if (!b) return false;
    const double bw = b->x1 - b->x0, bh = b->y1 - b->y0;
    // Size of the square view port that makes the visible part as large as fits in the box.
    const double size = std::min(w / bw, h / bh);
    // Moves the view port so that the middle of the visible part lands on the middle of the box.
    // For a box at x = 10, 180 wide, and bounds 0.125 to 0.875, size is 180 / 0.75 = 240 and ox is
    // 100 - 240 x 0.5 = -20; the visible part then starts at -20 + 30 = 10.
    const double ox = x + w / 2 - size * (b->x0 + bw / 2);
    const double oy = y + h / 2 - size * (b->y0 + bh / 2);
    const std::string path = artPath(artDir, name);
    RsvgHandle* handle = openSvg(path);
    if (!handle) return false;
    const bool ok = renderInto(cr, handle, ox, oy, size, path);
    g_object_unref(handle);
    return ok;
}

std::optional<Canvas> renderArt(const std::string& artDir, const std::string& name, int w, int h,
                                double pad) {
    Canvas c(w, h);
    if (!drawArt(c.cr(), artDir, name, pad, pad, w - 2 * pad, h - 2 * pad)) return std::nullopt;
    return c;
}

void silhouette(Canvas& canvas, Color color) {
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_identity_matrix(cr);
    // IN replaces the old colour and multiplies the new one's alpha by the alpha already there, so
    // clear pixels stay clear and an opaque colour keeps soft edges as they were. The save and
    // restore around it keep the operator from affecting later drawing.
    cairo_set_operator(cr, CAIRO_OPERATOR_IN);
    setColor(cr, color);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
