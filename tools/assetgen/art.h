// Pictures from the pinned art package (an npm emoji set with a soft 3-D look). Each set frames
// its art differently inside its view box, so pictures are always placed by the bounding box of
// their visible (non-transparent) pixels, never by the view box.
//
//     // A 200 x 200 apple, its visible part filling the box less 10 px on each side:
//     auto apple = assetgen::renderArt(ctx.artDir, "red-apple", 200, 200, 10);
//     if (!apple) return false;
//     apple->writePng(outPath);
#pragma once

#include <cairo.h>

#include <optional>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace assetgen {

// The SVG file of picture `name` ("red-apple", "teddy-bear") in the package installed at
// `artDir` (Context::artDir).
std::string artPath(const std::string& artDir, const std::string& name);

// Whether the package holds a picture of that name.
bool artExists(const std::string& artDir, const std::string& name);

// Text for Job::recipe: the picture's name and the hash of its SVG bytes.
std::string artRecipe(const std::string& artDir, const std::string& name);

// Draws the picture into the box (x, y, w, h) of `cr` (current transform applies): its visible
// part scaled, aspect kept, as large as fits and centred in the box. Prints one line and returns
// false when the picture is missing or cannot be read.
bool drawArt(cairo_t* cr, const std::string& artDir, const std::string& name, double x, double y,
             double w, double h);

// Like drawArt into a new transparent canvas of w x h, leaving `pad` pixels free on each side.
std::optional<Canvas> renderArt(const std::string& artDir, const std::string& name, int w, int h,
                                double pad = 0);

// The visible part of the picture as fractions of a square view port the picture is fitted into:
// x0, y0, x1, y1 in [0, 1]. Measured once per file and cached.
struct ArtBounds {
    double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};
std::optional<ArtBounds> artBounds(const std::string& artDir, const std::string& name);

// Turns every pixel of the canvas to `color`, keeping its coverage: the picture's silhouette.
void silhouette(Canvas& canvas, Color color);

}  // namespace assetgen
