// Backdrops for the composed scenes of the pack (cut-out pictures, spot-the-difference
// pictures): sky, ground, walls and the small things that make a place, all drawn in code in the
// pack's palette, so a scene costs nothing but its objects.
//
//     Canvas c(440, 370);
//     drawBackdrop(c.cr(), 440, 370, Backdrop::Farm, 7);
//     // ... then objects from the art package on top
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen::content {

enum class Backdrop {
    Meadow,      // sky, far hills, grass with flowers
    Farm,        // meadow with a fence along the horizon
    Garden,      // flower beds under a blue sky
    Pond,        // meadow with a pond in front
    Forest,      // rows of soft pine trees behind a clearing
    Savanna,     // warm sky, golden grass, flat-topped trees
    Jungle,      // deep green with large leaves
    Beach,       // sky, sea and sand
    Underwater,  // blue water, light rays, sand floor, weeds
    Snow,        // pale sky, snowy hills, falling snow
    Space,       // night blue with stars
    Night,       // dark sky, stars, dark hills
    Sky,         // open sky with clouds over low hills
    Town,        // houses in the distance, a road in front
    Desert,      // orange sky and dunes
    Kitchen,     // tiled wall and a wooden table top
    Room,        // wallpaper and a wooden floor with a rug
    Bathroom,    // blue tiles and a bath mat
    Party,       // pastel wall with bunting and a floor
    Classroom,   // wall with a chalkboard and a floor
    Stage,       // curtains and a wooden stage in a spotlight
    Field,       // a striped sports field with white lines
    Candy,       // pink stripes and a pastel floor
};

// Fraction of the height, from the top, where the ground of the backdrop begins by default:
// things that stand belong below it, things that fly above.
double groundLine(Backdrop backdrop);

// Fills the whole w x h area of `cr` (from its current origin) with the backdrop, its ground
// beginning at `ground` (a fraction of the height; negative = groundLine). The same arguments
// always draw the same pixels; `seed` varies the small details (flowers, stars).
void drawBackdrop(cairo_t* cr, int w, int h, Backdrop backdrop, std::uint32_t seed,
                  double ground = -1);

}  // namespace assetgen::content
