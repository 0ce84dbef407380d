// Renders shared by all the jobs of one run. Rendering the soft 3-D art costs 7-20 ms a picture,
// and the same object or backdrop turns up in many files (a scene, its finished copy, its
// pieces, its thumbnail), so each is drawn once and then copied.
//
//     auto cow = sharedArt(ctx.artDir, "cow", 120, 120, 4);
//     if (!cow) return false;
//     cow->paint(c.cr(), x - 60, y - 60);
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"

namespace assetgen::content {

// Premultiplied ARGB32 pixels of one render, never changed after it is made, so worker threads
// may paint it at the same time.
class ArtImage {
  public:
    ArtImage(const Canvas& from);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // The premultiplied ARGB32 value of pixel (x, y); 0 outside the picture.
    std::uint32_t argb(int x, int y) const;

    // Paints the picture with its top-left corner at (x, y) in the current transform of `cr`.
    void paint(cairo_t* cr, double x, double y, double alpha = 1.0) const;
    // A canvas of its own holding the same pixels, to recolour or cut.
    Canvas copy() const;

  private:
    cairo_surface_t* wrap() const;
    int m_width, m_height, m_stride;
    std::vector<unsigned char> m_pixels;
};

// The picture made by `make`, made on first use under `key` and kept for the run; later calls
// with the same key return the same pixels without calling `make`. Null when `make` fails.
std::shared_ptr<const ArtImage> sharedImage(const std::string& key,
                                            const std::function<std::optional<Canvas>()>& make);

// The picture `name` drawn as assetgen::renderArt would, made on first use and kept for the run.
// Null (after one line on stderr) when the picture is missing.
std::shared_ptr<const ArtImage> sharedArt(const std::string& artDir, const std::string& name, int w,
                                          int h, double pad = 0);

}  // namespace assetgen::content
