// The recurring shapes of the pack's look, drawn the same way everywhere: the chunky button,
// the white icon on it, the wooden board and the soft cream panel. Pixel coordinates, y down.
#pragma once

#include <string>

#include "canvas.h"
#include "icons.h"
#include "palette.h"

namespace assetgen {

// Part of the recipe of every picture drawn with these shapes or the icons: the hashes of their
// source files, so editing either makes those pictures again.
std::string styleRecipe();

enum class ButtonShape { Circle, Rounded };

// A chunky 3-D button of the given colour: soft shadow, a darker lip below, a face with a soft
// gradient, a white rim and a gloss at the top. `r` is the half-size of the face; the button
// needs about 0.2 r of free canvas around it for its shadow.
void chunkyButton(Canvas& c, double cx, double cy, double r, Color color,
                  ButtonShape shape = ButtonShape::Circle);

// A white icon of side `s` centred at (cx, cy) with a soft shadow in a dark shade of `under`
// (the colour of what it sits on).
void whiteIcon(Canvas& c, icons::Icon icon, double cx, double cy, double s, Color under);

// White text with the same soft shadow, centred at (cx, cy), in the pack's font.
void whiteText(Canvas& c, const std::string& text, double cx, double cy, double size, Color under);

// Text as chunky stickers: the font's strokes fattened in `color`, a thick white border, a dark
// rim, a soft shadow and a gloss; its ink centred on (cx, cy).
void stickerText(Canvas& c, const std::string& text, double cx, double cy, double size,
                 Color color);

// A word of sticker letters, each its own colour from the pack's primaries (starting at
// `firstColor`), centred on (cx, cy).
void stickerWord(Canvas& c, const std::string& word, double cx, double cy, double size,
                 int firstColor);

// A rounded board of warm wood with a lighter inset face: the frame of game boards and panels.
// (x, y, w, h) is the outer box, `border` the wood's width around the face.
void woodBoard(Canvas& c, double x, double y, double w, double h, double radius, double border,
               Color face = pal::kCream);

// A soft cream panel with a coloured rim: pop-ups and option boards.
void creamPanel(Canvas& c, double x, double y, double w, double h, double radius, Color rim);

// A curved gloss over the upper part of a rounded box (buttons): white fading to clear.
void gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha);

// A soft sheen over the upper half of a rounded box (boards, panels): no edge of its own.
void sheen(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha);

}  // namespace assetgen
