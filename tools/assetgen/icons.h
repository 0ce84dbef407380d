// The white icons of the pack's buttons. Each icon draws itself in a box of side `s` centred at
// the origin (y down), with the current source of `cr`, so it can be drawn once as a shadow and
// once in white. No icon holds a word: a child who cannot read understands every button.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen::icons {

using Icon = void (*)(cairo_t* cr, double s);

void arrowLeft(cairo_t* cr, double s);   // back
void arrowRight(cairo_t* cr, double s);  // next
void play(cairo_t* cr, double s);        // the big play triangle
void home(cairo_t* cr, double s);
void replay(cairo_t* cr, double s);  // a circular arrow
void cross(cairo_t* cr, double s);   // close
void soundOn(cairo_t* cr, double s);
void soundOff(cairo_t* cr, double s);
void star(cairo_t* cr, double s);
void moreGrid(cairo_t* cr, double s);     // four rounded squares
void puzzlePiece(cairo_t* cr, double s);  // one jigsaw piece
void shuffle(cairo_t* cr, double s);      // two crossing arrows
void inOrder(cairo_t* cr, double s);      // three steps in a row: letters in order
void tick(cairo_t* cr, double s);         // a check mark

// Hash of this file's drawing code, for recipes.
std::string sourceHash();

// A five-pointed star path (not filled) centred at (cx, cy) with outer radius r; `round` in
// [0, 1] softens the points.
void starPath(cairo_t* cr, double cx, double cy, double r, double innerRatio = 0.5,
              double round = 0.35);

// A jigsaw piece path centred at the origin, body side `s` (tabs reach beyond it).
void piecePath(cairo_t* cr, double s);

}  // namespace assetgen::icons
