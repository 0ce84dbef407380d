// The spot-the-difference pictures of level 8: "L8_Img_%d.png", two 512 x 656 halves of one
// scene side by side, the right one changed in five places (something missing, recoloured,
// swapped for another thing, grown, added), and the picker's thumbnails "L8_Small_%d.png".
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "content/art_cache.h"
#include "content/differences_layout.h"
#include "content/recipe.h"
#include "registry.h"

namespace assetgen::content::differences {
namespace {

constexpr int kThumbSize = 200;
constexpr double kThumbCorner = 14;

// Turns the colours half way round the colour wheel (red to teal, yellow to blue), keeping
// lightness and alpha: the same thing, plainly another colour. Linear in the colour, so it
// works on cairo's premultiplied pixels directly.
void turnColours(Canvas& c) {
    static const double m[3][3] = {
        {-0.574, 1.430, 0.144}, {0.426, 0.430, 0.144}, {0.426, 1.430, -0.856}};
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < c.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < c.width(); ++x) {
            const std::uint32_t v = row[x];
            const double a = v >> 24;
            if (a == 0) continue;
            const double in[3] = {double((v >> 16) & 0xff), double((v >> 8) & 0xff),
                                  double(v & 0xff)};
            std::uint32_t out[3];
            for (int k = 0; k < 3; ++k) {
                const double o = m[k][0] * in[0] + m[k][1] * in[1] + m[k][2] * in[2];
                out[k] = std::uint32_t(std::lround(std::clamp(o, 0.0, a)));
            }
            row[x] = (v & 0xff000000u) | (out[0] << 16) | (out[1] << 8) | out[2];
        }
    }
    cairo_surface_mark_dirty(s);
}

bool drawThing(cairo_t* cr, const Context& ctx, const Thing& t) {
    if (t.name.empty()) return true;
    auto art = sharedArt(ctx.artDir, t.name, t.size, t.size, 2);
    if (!art) return false;
    const double x = t.x - t.size / 2.0, y = t.y - t.size / 2.0;
    if (!t.recoloured) {
        art->paint(cr, x, y);
        return true;
    }
    Canvas turned = art->copy();
    turnColours(turned);
    cairo_set_source_surface(cr, turned.surface(), x, y);
    cairo_paint(cr);
    return true;
}

std::optional<Canvas> drawHalf(const Context& ctx, int n, bool right) {
    const Scene s = scene(n);
    Canvas c(kHalfW, kHalfH);
    cairo_t* cr = c.cr();
    drawBackdrop(cr, kHalfW, kHalfH, s.backdrop, std::uint32_t(n) + 100u, s.ground);
    for (const Thing& t : s.statics)
        if (!drawThing(cr, ctx, t)) return std::nullopt;
    for (const Thing& t : s.items)
        if (!drawThing(cr, ctx, t)) return std::nullopt;
    for (const Difference& d : s.differences)
        if (!drawThing(cr, ctx, right ? d.right : d.left)) return std::nullopt;
    return c;
}

std::shared_ptr<const ArtImage> half(const Context& ctx, int n, bool right) {
    return sharedImage("differences half " + std::to_string(n) + (right ? " right" : " left"),
                       [&] { return drawHalf(ctx, n, right); });
}

bool makePicture(const Context& ctx, int n, const std::string& out) {
    auto left = half(ctx, n, false), right = half(ctx, n, true);
    if (!left || !right) return false;
    Canvas c(2 * kHalfW, kHalfH);
    left->paint(c.cr(), 0, 0);
    right->paint(c.cr(), kHalfW, 0);
    return c.writePng(out);
}

bool makeThumbnail(const Context& ctx, int n, const std::string& out) {
    auto left = half(ctx, n, false);
    if (!left) return false;
    // The middle square of the left half, where most of the scene is, with the rounded corners
    // of every picker thumbnail ("Front_Img.png" frames them).
    Canvas c(kThumbSize, kThumbSize);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, kThumbSize, kThumbSize, kThumbCorner);
    cairo_clip(cr);
    const double scale = double(kThumbSize) / kHalfW;
    cairo_scale(cr, scale, scale);
    left->paint(cr, 0, -(kHalfH - kHalfW) / 2.0);
    return c.writePng(out);
}

void addDifferenceJobs(Registry& reg, const Context& ctx) {
    const std::string base =
        "differences-v1 " +
        sourcesRecipe(ctx, {"differences.cpp", "differences_layout.cpp", "differences_layout.h",
                            "scenery.cpp", "scenery.h", "art_cache.cpp", "random.h"});
    for (int n = 1; n <= kPictures; ++n) {
        const Scene s = scene(n);
        std::string arts;
        auto addArt = [&](const Thing& t) {
            if (!t.name.empty()) arts += artRecipe(ctx.artDir, t.name) + " ";
        };
        for (const Thing& t : s.statics) addArt(t);
        for (const Thing& t : s.items) addArt(t);
        for (const Difference& d : s.differences) {
            addArt(d.left);
            addArt(d.right);
        }
        const std::string recipe = base + "picture " + std::to_string(n) + " " + arts;
        const std::string k = std::to_string(n);
        reg.add({"L8_Img_" + k + ".png", "differences", recipe,
                 [ctx, n](const std::string& out) { return makePicture(ctx, n, out); }});
        reg.add({"L8_Small_" + k + ".png", "thumbnails-l8", recipe,
                 [ctx, n](const std::string& out) { return makeThumbnail(ctx, n, out); }});
    }
}

GroupRegistrar reg("differences", &addDifferenceJobs);

}  // namespace
}  // namespace assetgen::content::differences
