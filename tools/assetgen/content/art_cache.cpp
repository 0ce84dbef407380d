/*
 * Keeps one render per key for the life of the process and hands it out as shared, read-only
 * pixels. A request for art becomes a text key; the first caller with that key draws while later
 * ones wait on its future. The mutex guards only the map, so different keys can render in
 * parallel.
 */
#include "art_cache.h"

#include <cstring>
#include <future>
#include <map>
#include <mutex>

#include "art.h"

namespace assetgen::content {

ArtImage::ArtImage(const Canvas& from)
    : m_width(from.width()),
      m_height(from.height()),
      m_stride(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, from.width())) {
    cairo_surface_t* s = from.surface();
    // Pending drawing must reach memory before the pixel pointer is read.
    cairo_surface_flush(s);
    const int srcStride = cairo_image_surface_get_stride(s);
    const unsigned char* src = cairo_image_surface_get_data(s);
    m_pixels.resize(std::size_t(m_stride) * std::size_t(m_height));
    // Row by row, because the two strides may differ; padding bytes stay zero from the resize.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&m_pixels[std::size_t(y) * std::size_t(m_stride)],
                    src + std::size_t(y) * std::size_t(srcStride), std::size_t(m_width) * 4);
}

std::uint32_t ArtImage::argb(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    std::uint32_t v;
    std::memcpy(&v, &m_pixels[std::size_t(y) * std::size_t(m_stride) + std::size_t(x) * 4], 4);
    return v;
}

// The surface borrows m_pixels, so it must be destroyed before this image is.
cairo_surface_t* ArtImage::wrap() const {
    // cairo only reads a source surface; the cast lets it borrow the shared pixels.
    return cairo_image_surface_create_for_data(const_cast<unsigned char*>(m_pixels.data()),
                                               CAIRO_FORMAT_ARGB32, m_width, m_height, m_stride);
}

void ArtImage::paint(cairo_t* cr, double x, double y, double alpha) const {
    cairo_surface_t* s = wrap();
    cairo_save(cr);
    cairo_set_source_surface(cr, s, x, y);
    if (alpha >= 1.0)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    // Restoring first makes cr drop its reference to s as source.
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

Canvas ArtImage::copy() const {
    Canvas c(m_width, m_height);
    paint(c.cr(), 0, 0);
    return c;
}

std::shared_ptr<const ArtImage> sharedImage(const std::string& key,
                                            const std::function<std::optional<Canvas>()>& make) {
    using Value = std::shared_future<std::shared_ptr<const ArtImage>>;
    static std::mutex mutex;
    static std::map<std::string, Value> cache;

    std::promise<std::shared_ptr<const ArtImage>> promise;
    Value entry;
    bool mine = false;
    {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end()) {
            entry = it->second;
        } else {
            // Published under the same lock as the lookup, so just one thread becomes the maker.
            // Its make must not request this key again, or it would wait on itself.
            entry = promise.get_future().share();
            cache.emplace(key, entry);
            mine = true;
        }
    }
    // Another thread may be making it right now: wait for its result, outside the lock.
    if (!mine) return entry.get();
    std::shared_ptr<const ArtImage> made;
    if (auto c = make()) made = std::make_shared<const ArtImage>(*c);
    // A null result is stored too, so a failed picture is not retried.
    promise.set_value(made);
    return made;
}

std::shared_ptr<const ArtImage> sharedArt(const std::string& artDir, const std::string& name, int w,
                                          int h, double pad) {
    // For example "art <artDir> cow 120x120 4.000000"; the prefix separates these from other
    // sharedImage keys.
    const std::string key = "art " + artDir + " " + name + " " + std::to_string(w) + "x" +
                            std::to_string(h) + " " + std::to_string(pad);
    return sharedImage(key, [&] { return renderArt(artDir, name, w, h, pad); });
}

}  // namespace assetgen::content
