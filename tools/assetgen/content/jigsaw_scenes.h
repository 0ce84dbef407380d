// The jigsaw's full pictures: little composed scenes (a farm, the sea, space, a forest, a town,
// ...) of a backdrop drawn in code and a cast of pictures from the art package, laid out from
// the picture's number alone, so the same number always gives the same scene.
//
// Level 4 has 50 scenes, level 6 fifteen busier ones (more, smaller things: harder to put
// together), and level 5 fifteen pictures of one named thing, big, in a friendly scene; its name
// is spoken when the picture is finished.
//
//     const auto scene = assetgen::jigsaw::composeScene(4, 17);
//     assetgen::Canvas c(kPictureW, kPictureH);
//     if (!drawScene(c.cr(), scene, ctx.artDir)) return false;
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "scenery.h"

namespace assetgen::jigsaw {

// Number of pictures of levels 4, 5 and 6.
inline constexpr int kLevel4Pictures = 50;
inline constexpr int kLevel5Pictures = 15;
inline constexpr int kLevel6Pictures = 15;
int pictureCount(int level);

// One picture of the art package placed in the scene: the box of its visible part, in picture
// pixels (y down), and whether it is mirrored.
struct Actor {
    std::string art;
    double x = 0, y = 0, w = 0, h = 0;
    bool mirrored = false;
    bool grounded = false;  // stands on the ground: gets a soft shadow at its feet
};

struct Scene {
    content::Backdrop backdrop = content::Backdrop::Meadow;
    double ground = 0.5;        // ground line as a fraction of the height
    unsigned seed = 0;          // varies the backdrop's details
    std::vector<Actor> actors;  // in drawing order, farthest first
};

// The scene of picture `number` of `level` (4, 5 or 6); the names its cast uses are those of
// the art package. Needs `artDir` only to read the shapes of the pictures it places.
Scene composeScene(int level, int number, const std::string& artDir);

// The names of the art package's pictures the scene of picture `number` of `level` shows, known
// without reading the art (for recipes).
std::vector<std::string> castNames(int level, int number);

// The name level 5's picture `number` is about ("Cow"), spoken when it is finished.
std::string level5Name(int number);

// Draws the scene over the kPictureW x kPictureH area from the current origin of `cr`, shrunk
// or grown by `scale` (a thumbnail draws the same scene smaller, its art rendered at the size
// shown). Returns false (after one line on stderr) when a picture of the art package is missing.
bool drawScene(cairo_t* cr, const Scene& scene, const std::string& artDir, double scale = 1);

}  // namespace assetgen::jigsaw
