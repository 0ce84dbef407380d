// The jigsaw's pictures: the full pictures "L4_Full_%d.png" (50), "L5_Full_%d.png" (15) and
// "L6_Full_%d.png" (15), their thumbnails "L4_Small_%d.png" etc. for the picture pickers, and
// the names of level 5's pictures "L5_Obj_S%d.mp3".
#include <string>

#include "../art.h"
#include "../audio.h"
#include "../canvas.h"
#include "../registry.h"
#include "jigsaw_layout.h"
#include "jigsaw_scenes.h"
#include "recipe.h"

namespace assetgen::jigsaw {
namespace {

constexpr const char* kVersion = "jigsaw-pictures-v1";

// Thumbnails sit in the pickers' grid, 230 units apart, under the frame "Front_Img.png".
constexpr int kThumb = 200;
constexpr double kThumbCorner = 14;

bool writeFull(int level, int number, const std::string& artDir, const std::string& out) {
    const Scene scene = composeScene(level, number, artDir);
    Canvas c(kPictureW, kPictureH);
    if (!drawScene(c.cr(), scene, artDir)) return false;
    return c.writePng(out);
}

// The whole picture, shrunk to cover the square (the picture is a little wider than high, so a
// sliver of each side is cut) with rounded corners.
bool writeThumb(int level, int number, const std::string& artDir, const std::string& out) {
    const Scene scene = composeScene(level, number, artDir);
    Canvas c(kThumb, kThumb);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, kThumb, kThumb, kThumbCorner);
    cairo_clip(cr);
    const double s = double(kThumb) / std::min(kPictureW, kPictureH);
    cairo_translate(cr, (kThumb - kPictureW * s) / 2, (kThumb - kPictureH * s) / 2);
    if (!drawScene(cr, scene, artDir, s)) return false;
    return c.writePng(out);
}

void addJigsawPictureJobs(Registry& reg, const Context& ctx) {
    const std::string code =
        std::string(kVersion) + " " +
        content::sourcesRecipe(
            ctx, {"jigsaw_pictures.cpp", "jigsaw_scenes.cpp", "scenery.cpp", "art_cache.cpp"});
    for (int level = 4; level <= 6; ++level) {
        for (int k = 1; k <= pictureCount(level); ++k) {
            std::string recipe = code + " L" + std::to_string(level) + "/" + std::to_string(k);
            for (const std::string& name : castNames(level, k))
                recipe += " " + artRecipe(ctx.artDir, name);
            const std::string prefix = "L" + std::to_string(level);
            const std::string art = ctx.artDir;
            reg.add({prefix + "_Full_" + std::to_string(k) + ".png", "jigsaw-pictures",
                     recipe + " full", [level, k, art](const std::string& out) {
                         return writeFull(level, k, art, out);
                     }});
            reg.add({prefix + "_Small_" + std::to_string(k) + ".png", "jigsaw-thumbnails",
                     recipe + " thumb " + std::to_string(kThumb),
                     [level, k, art](const std::string& out) {
                         return writeThumb(level, k, art, out);
                     }});
        }
    }
    for (int k = 1; k <= kLevel5Pictures; ++k)
        reg.add(speechJob("L5_Obj_S" + std::to_string(k) + ".mp3", level5Name(k)));
}

GroupRegistrar reg("jigsaw-pictures", &addJigsawPictureJobs);

}  // namespace
}  // namespace assetgen::jigsaw
