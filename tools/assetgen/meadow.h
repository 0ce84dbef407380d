// The sunny meadow the menus and games stand in: sky, sun, rolling hills, grass, flowers, the
// big friendly tree, clouds and a rainbow. Pixel coordinates, y down; sizes in pixels.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"

namespace assetgen::meadow {

// Part of the recipe of every picture drawn with these: the hash of their source.
std::string recipe();

// Sky from the top down to `horizon`, brightest near the horizon.
void sky(cairo_t* cr, double w, double horizon);

// The sun with a soft glow and gentle rays, centred at (cx, cy), disc radius r.
void sun(Canvas& c, double cx, double cy, double r);

// A rainbow arc centred at (cx, cy) with outer radius r (drawn behind everything after it).
void rainbow(cairo_t* cr, double cx, double cy, double r, double band);

// Rolling hills: a far pale row whose tops lie around `farY`, a nearer row around `nearY`, and
// the meadow from `groundY` down to the bottom. `seed` varies the curves.
void hills(Canvas& c, double w, double h, double farY, double nearY, double groundY,
           std::uint64_t seed);

// Small flowers and grass tufts scattered over the box (x, y, w, h), more of them lower down.
void flowers(cairo_t* cr, double x, double y, double w, double h, int count, std::uint64_t seed);

// A fluffy cloud path: a flat bottom and round puffs, inside the box (x, y, w, h).
void cloudPath(cairo_t* cr, double x, double y, double w, double h);

// A white cloud with a soft blue-grey underside, filling the box.
void cloud(Canvas& c, double x, double y, double w, double h);

// The big round tree: trunk foot at (x, groundY), canopy of radius r.
void tree(Canvas& c, double x, double groundY, double r);

// A round bush at (cx, bottom) of radius r.
void bush(Canvas& c, double cx, double bottom, double r, Color color);

}  // namespace assetgen::meadow
