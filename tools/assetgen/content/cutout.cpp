// The cut-out pictures of levels 2 and 3. For each of the 29 scenes:
//   "L2_Full_%d.png"   the scene with a soft shadow where each piece goes,
//   "L2_Full_U%d.png"  the finished scene, every object in place (same size),
//   "L2_Cut_%d_%d.png" level 2's pieces: the objects themselves,
//   "L2_Cut_%d_C%d.png" level 3's pieces: a round patch of the finished scene around the
//                      object, so the child must find where a piece of the picture belongs,
//   "L2_Obj_S%d.mp3"   the scene's name, spoken.
// The pieces are drawn with exactly the pixels of the finished scene, so a placed piece and the
// finished picture that follows it look the same.
#include <cmath>
#include <string>

#include "art.h"
#include "audio.h"
#include "content/art_cache.h"
#include "content/cutout_layout.h"
#include "content/recipe.h"
#include "registry.h"

namespace assetgen::content::cutout {
namespace {

constexpr double kArtPad = 3;

// A piece's place shows as a soft dark shadow; where the scene under it is dark (a night
// sky, a chalkboard) a dark shadow would vanish, so there it shows as a pale ghost instead.
Color placeColor(const ArtImage& scene, const ArtImage& art, double ox, double oy) {
    double sum = 0, weight = 0;
    for (int y = 0; y < art.height(); y += 2)
        for (int x = 0; x < art.width(); x += 2) {
            const double a = (art.argb(x, y) >> 24) / 255.0;
            if (a == 0) continue;
            const std::uint32_t v = scene.argb(int(ox) + x, int(oy) + y);
            sum += a *
                   (0.2126 * ((v >> 16) & 0xff) + 0.7152 * ((v >> 8) & 0xff) + 0.0722 * (v & 0xff));
            weight += a;
        }
    const bool dark = weight > 0 && sum / weight < 110;
    return dark ? pal::kWhite.withAlpha(0.45) : pal::kShadow.withAlpha(0.46);
}

std::shared_ptr<const ArtImage> object(const Context& ctx, int p, int i) {
    return sharedArt(ctx.artDir, picture(p).objects[std::size_t(i)], kPieceSize, kPieceSize,
                     kArtPad);
}

// The picture's backdrop, drawn once for the picture and its pieces.
std::shared_ptr<const ArtImage> backdrop(int p) {
    return sharedImage("cutout backdrop " + std::to_string(p), [p]() -> std::optional<Canvas> {
        const Picture& pic = picture(p);
        Canvas c(kPictureW, kPictureH);
        drawBackdrop(c.cr(), kPictureW, kPictureH, pic.backdrop, std::uint32_t(p), pic.ground);
        return c;
    });
}

// Top-left corner of piece i's canvas in the picture.
Point pieceOrigin(int p, int i) {
    const Point c = pieceCentre(p, i);
    return {c.x - kPieceSize / 2.0, c.y - kPieceSize / 2.0};
}

bool makeFull(const Context& ctx, int p, bool finished, const std::string& out) {
    auto scene = backdrop(p);
    if (!scene) return false;
    Canvas c(kPictureW, kPictureH);
    scene->paint(c.cr(), 0, 0);
    for (int i = 0; i < pieceCount(p); ++i) {
        auto art = object(ctx, p, i);
        if (!art) return false;
        const Point o = pieceOrigin(p, i);
        if (finished) {
            art->paint(c.cr(), o.x, o.y);
            continue;
        }
        // Softened inside its edge only: the shadow never reaches past the piece, so a placed
        // piece leaves no trace of it.
        Canvas place = art->copy();
        silhouette(place, placeColor(*scene, *art, o.x, o.y));
        blurSurface(place.surface(), 1.5);
        cairo_t* pc = place.cr();
        cairo_set_operator(pc, CAIRO_OPERATOR_DEST_IN);
        art->paint(pc, 0, 0);
        cairo_set_source_surface(c.cr(), place.surface(), o.x, o.y);
        cairo_paint(c.cr());
    }
    return c.writePng(out);
}

bool makePiece(const Context& ctx, int p, int i, const std::string& out) {
    auto art = object(ctx, p, i);
    if (!art) return false;
    return art->copy().writePng(out);
}

bool makePatch(const Context& ctx, int p, int i, const std::string& out) {
    auto art = object(ctx, p, i);
    if (!art) return false;
    const Point centre = pieceCentre(p, i);
    const double r = kPatchSize / 2.0;
    Canvas c(kPatchSize, kPatchSize);
    cairo_t* cr = c.cr();
    cairo_arc(cr, r, r, r - 0.5, 0, 2 * M_PI);
    cairo_clip(cr);
    // The patch is the finished scene seen through a round window centred on the piece.
    cairo_save(cr);
    cairo_translate(cr, r - centre.x, r - centre.y);
    backdrop(p)->paint(cr, 0, 0);
    const Point o = pieceOrigin(p, i);
    art->paint(cr, o.x, o.y);
    cairo_restore(cr);
    cairo_reset_clip(cr);
    // A thin white rim makes the patch read as a piece lifted out of the picture.
    cairo_arc(cr, r, r, r - 2, 0, 2 * M_PI);
    setColor(cr, pal::kWhite.withAlpha(0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return c.writePng(out);
}

void addCutoutJobs(Registry& reg, const Context& ctx) {
    const std::string base =
        "cutout-v1 " +
        sourcesRecipe(ctx, {"cutout.cpp", "cutout_layout.cpp", "cutout_layout.h", "scenery.cpp",
                            "scenery.h", "art_cache.cpp", "random.h"});
    for (int p = 1; p <= kPictures; ++p) {
        const Picture& pic = picture(p);
        std::string arts;
        for (int i = 0; i < pieceCount(p); ++i)
            arts += artRecipe(ctx.artDir, pic.objects[std::size_t(i)]) + " ";
        const std::string recipe = base + "picture " + std::to_string(p) + " " + arts;
        const std::string n = std::to_string(p);
        reg.add({"L2_Full_" + n + ".png", "cutout-pictures", recipe,
                 [ctx, p](const std::string& out) { return makeFull(ctx, p, false, out); }});
        reg.add({"L2_Full_U" + n + ".png", "cutout-pictures", recipe,
                 [ctx, p](const std::string& out) { return makeFull(ctx, p, true, out); }});
        for (int i = 0; i < pieceCount(p); ++i) {
            const std::string k = std::to_string(i + 1);
            reg.add({"L2_Cut_" + n + "_" + k + ".png", "cutout-pieces", recipe,
                     [ctx, p, i](const std::string& out) { return makePiece(ctx, p, i, out); }});
            reg.add({"L2_Cut_" + n + "_C" + k + ".png", "cutout-patches", recipe,
                     [ctx, p, i](const std::string& out) { return makePatch(ctx, p, i, out); }});
        }
        reg.add(speechJob("L2_Obj_S" + n + ".mp3", std::string(pic.name) + "!"));
    }
}

GroupRegistrar reg("cutout", &addCutoutJobs);

}  // namespace
}  // namespace assetgen::content::cutout
