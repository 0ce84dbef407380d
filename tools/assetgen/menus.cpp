// The front scenes and the level board: splash bar, info board, the parental gate's panel and
// keypad, the level desk and its eight level pictures, the picture picker's panel and frame,
// the jigsaw option board with its piece-count buttons, the tick and the invisible hit areas.
//
// Geometry the scenes rely on (design units, y up, as the scenes give it):
// - Splash: the fill slides from x 112 to 512 under a bar centred at (512, 200); the mask at
//   (512, 202) covers the bar's inside, x 312-712, so the 400-wide fill is hidden left of it at
//   the start and fills it exactly at the end.
// - Gate: the writing panel is centred on the top edge (300, 600) of the 600 x 600 gate panel;
//   the challenge text (size 40) stands at (300, 520), the keypad's 130-unit buttons 150 apart.
// - Level desk: anchored at its bottom centre at (512, -20); level pictures stand on it at
//   (130..640, 115..520) by their bottom centres, so the desk is 770 x 700 and the pictures
//   176 x 142 at most.
// - Picker panel: 1024 x 768 at the screen centre; its 1000 x 650 view sits at (552, 334), and
//   the close button at (50, 608) in the left margin; the grid's thumbnails are 200 x 200.
// - Option board: 640 x 500; piece-count buttons (140 across) at (150|320|490, 340) and
//   (240|410, 170), switch ticks at (365, 60) and (546, 60), close button on (640, 450).
#include <cmath>
#include <string>

#include "art.h"
#include "hash.h"
#include "picture_job.h"
#include "style.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "menus-v3";

// --- Splash -------------------------------------------------------------------------------

constexpr int kBarInnerW = 400, kBarInnerH = 36;

bool splashBar(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, 4, 4, w - 8, h - 12, (h - 12) / 2); }, 3, 5, 6);
    roundedRect(cr, 4, 4, w - 8, h - 12, (h - 12) / 2);
    fillVertical(cr, 4, h - 8, pal::kWhite, pal::kCream.shade(-0.08));
    // The empty track the fill slides into: centred like the mask, 2 units lower.
    const double tx = (w - kBarInnerW) / 2, ty = (h - kBarInnerH) / 2 - 2;
    roundedRect(cr, tx, ty, kBarInnerW, kBarInnerH, kBarInnerH / 2.0);
    fillVertical(cr, ty, ty + kBarInnerH, pal::kInk.withAlpha(0.35), pal::kInk.withAlpha(0.18));
    return true;
}

bool splashMask(Canvas& c) {
    roundedRect(c.cr(), 0, 0, kBarInnerW, kBarInnerH, kBarInnerH / 2.0);
    setColor(c.cr(), pal::kWhite);
    cairo_fill(c.cr());
    return true;
}

bool splashFill(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, pal::kGreen.shade(0.35), pal::kGreen.shade(-0.1));
    // Candy stripes.
    for (double x = -h; x < w; x += 28) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + 12, h);
        cairo_line_to(cr, x + 12 + h, 0);
        cairo_line_to(cr, x + h, 0);
        cairo_close_path(cr);
    }
    setColor(cr, pal::kWhite.withAlpha(0.25));
    cairo_fill(cr);
    sheen(cr, 0, 0, w, h, 0, 0.5);
    return true;
}

// --- Info board ---------------------------------------------------------------------------

bool infoBoard(Canvas& c, const std::string& artDir) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    creamPanel(c, 10, 10, w - 20, h - 30, 44, pal::kOrange);
    stickerText(c, "Hello!", w / 2, 66, 52, pal::kOrange);
    // The lesson in one picture: a piece, a dotted path, its place waiting on the right.
    // (The next button stands at y 85 from the bottom, so everything stays above y 330 here.)
    const double py = 168;
    cairo_save(cr);
    cairo_translate(cr, 330, py);
    icons::piecePath(cr, 100);
    const double dash[] = {12, 9};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, pal::kInk.withAlpha(0.45));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_restore(cr);
    cairo_move_to(cr, 170, py + 30);
    cairo_curve_to(cr, 210, py + 80, 240, py + 80, 268, py + 40);
    const double dots[] = {2, 14};
    cairo_set_dash(cr, dots, 2, 0);
    setColor(cr, pal::kOrange);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    dropShadow(
        c,
        [&](cairo_t* m) {
            cairo_translate(m, 120, py);
            icons::piecePath(m, 100);
        },
        6, 10, 8);
    cairo_save(cr);
    cairo_translate(cr, 120, py);
    icons::piecePath(cr, 100);
    cairo_restore(cr);
    fillVertical(cr, py - 80, py + 60, pal::kBlue.shade(0.3), pal::kBlue.shade(-0.1));
    if (!drawArt(cr, artDir, "backhand-index-pointing-up-default", 120, py + 10, 90, 90))
        return false;
    const std::string font = packFontPath();
    textPath(cr, font, 28, "Drag each piece", w / 2, 268);
    textPath(cr, font, 28, "to its place!", w / 2, 304);
    setColor(cr, pal::kInk);
    cairo_fill(cr);
    return true;
}

// --- Parental gate --------------------------------------------------------------------------

// Canvas 680 x 420 centred on the gate panel's top edge: panel y = 810 - canvas y.
bool writePanel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double x = 10, y = 130, w = 660, h = 220;  // panel y 680 down to 460
    creamPanel(c, x, y, w, h, 40, pal::kPurple);
    // The writing strip behind the challenge (panel y 520 = canvas 290).
    roundedRect(cr, x + 30, 250, w - 60, 80, 30);
    fillVertical(cr, 250, 330, pal::kPurple.shade(0.8), pal::kPurple.shade(0.7));
    // A padlock above the strip: this is a door for grown-ups.
    const double lx = x + w / 2, ly = 196;
    cairo_new_sub_path(cr);
    cairo_arc(cr, lx, ly - 8, 20, M_PI, 2 * M_PI);
    setColor(cr, pal::kInk.withAlpha(0.7));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    roundedRect(cr, lx - 30, ly - 10, 60, 44, 10);
    fillVertical(cr, ly - 10, ly + 34, pal::kYellow.shade(0.2), pal::kOrange);
    cairo_arc(cr, lx, ly + 8, 6, 0, 2 * M_PI);
    cairo_rectangle(cr, lx - 3, ly + 8, 6, 14);
    setColor(cr, pal::kInk.withAlpha(0.8));
    cairo_fill(cr);
    const std::string font = packFontPath();
    textPath(cr, font, 26, "For grown-ups", lx - 175, 180);
    textPath(cr, font, 26, "Tap the numbers", lx + 180, 180);
    setColor(cr, pal::kPurple.shade(-0.3));
    cairo_fill(cr);
    return true;
}

bool digitButton(Canvas& c, int k) {
    const Color colors[] = {pal::kRed,    pal::kOrange, pal::kYellow.shade(-0.1),
                            pal::kGreen,  pal::kTeal,   pal::kBlue,
                            pal::kPurple, pal::kPink,   pal::kRed.shade(0.1)};
    const Color color = colors[(k - 1) % 9];
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2;
    chunkyButton(c, cx, cy, c.width() * 0.4, color, ButtonShape::Rounded);
    whiteText(c, std::to_string(k), cx, cy - 3, 66, color);
    return true;
}

// --- Level desk and level pictures --------------------------------------------------------

bool levelDesk(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    woodBoard(c, 12, 8, w - 24, h + 40, 60, 30, rgb(0xfff1d6));
    // Faint puzzle pieces printed on the desk's face.
    const Color tints[] = {pal::kOrange, pal::kBlue, pal::kGreen, pal::kPink, pal::kPurple};
    for (int i = 0; i < 18; ++i) {
        const double px = 80 + (i % 6) * 122 + (i / 6 % 2) * 60, py = 90 + (i / 6) * 230;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, 0.4 * (i % 3) - 0.3);
        icons::piecePath(cr, 46);
        setColor(cr, tints[i % 5].withAlpha(0.1));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return true;
}

// A level picture: a rounded card with a frame in the game's colour, a picture of the game on
// it and the level's number on a badge.
// Level 6 stands 145 above level 7 and 87 to its right; levels 2 and 4, 5 and 7 are about 180
// apart across and 130 up: cards of 176 x 142 keep them all apart.
constexpr int kCardW = 176, kCardH = 142;

template <typename F>
bool levelCard(Canvas& c, int level, Color frame, F content) {
    cairo_t* cr = c.cr();
    const double x = 6, y = 4, w = kCardW - 14, h = kCardH - 14;
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, 26); }, 3, 6, 6);
    roundedRect(cr, x, y, w, h, 26);
    fillVertical(cr, y, y + h, frame.shade(0.25), frame.shade(-0.15));
    const double ix = x + 9, iy = y + 9, iw = w - 18, ih = h - 18;
    cairo_save(cr);
    roundedRect(cr, ix, iy, iw, ih, 18);
    cairo_clip(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    fillVertical(cr, iy, iy + ih, pal::kSkyHorizon, pal::kWhite);
    const bool ok = content(cr, ix, iy, iw, ih);
    cairo_restore(cr);
    if (!ok) return false;
    gloss(cr, x, y, w, h, 26, 0.3);
    // The number badge at the top left.
    cairo_arc(cr, x + 18, y + 18, 19, 0, 2 * M_PI);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, x + 18, y + 18, 15, 0, 2 * M_PI);
    setColor(cr, frame.shade(-0.1));
    cairo_fill(cr);
    textPath(cr, packFontPath(), 20, std::to_string(level), x + 18, y + 18);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    return true;
}

void difficultyStars(cairo_t* cr, double cx, double y, int count) {
    for (int i = 0; i < count; ++i) {
        const double sx = cx + (i - (count - 1) / 2.0) * 26;
        icons::starPath(cr, sx, y, 13, 0.5, 0.3);
        setColor(cr, pal::kWhite);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::kYellow.shade(-0.05));
        cairo_fill(cr);
    }
}

bool levelPicture(Canvas& c, int level, const std::string& artDir) {
    switch (level) {
        case 1:  // matching: an apple and its shadow
            return levelCard(
                c, 1, pal::kOrange, [&](cairo_t* cr, double x, double y, double w, double h) {
                    auto apple = renderArt(artDir, "red-apple", 62, 62);
                    if (!apple) return false;
                    Canvas shadow(62, 62);
                    cairo_set_source_surface(shadow.cr(), apple->surface(), 0, 0);
                    cairo_paint(shadow.cr());
                    silhouette(shadow, pal::kInk.withAlpha(0.55));
                    cairo_set_source_surface(cr, shadow.surface(), x + w - 72, y + h / 2 - 30);
                    cairo_paint(cr);
                    cairo_set_source_surface(cr, apple->surface(), x + 10, y + h / 2 - 38);
                    cairo_paint(cr);
                    cairo_move_to(cr, x + w / 2 - 6, y + h - 18);
                    cairo_line_to(cr, x + w / 2 + 12, y + h - 18);
                    setColor(cr, pal::kOrange);
                    cairo_set_line_width(cr, 6);
                    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                    cairo_stroke(cr);
                    return true;
                });
        case 2:
        case 3:  // cut-out: a picture with a piece lifted out of its place
            return levelCard(
                c, level, pal::kGreen, [&](cairo_t* cr, double x, double y, double w, double h) {
                    cairo_rectangle(cr, x, y + h * 0.62, w, h * 0.38);
                    setColor(cr, pal::kGrass);
                    cairo_fill(cr);
                    auto pic = renderArt(artDir, "house-with-garden", int(w * 0.8), int(h * 0.85));
                    if (!pic) return false;
                    const double px = x + w * 0.1, py = y + h * 0.1;
                    cairo_set_source_surface(cr, pic->surface(), px, py);
                    cairo_paint(cr);
                    // The hole and the piece: a circle of the picture (level 2), a square patch
                    // with the ground around it (level 3, the harder cut).
                    const double hx = x + w * 0.46, hy = y + h * 0.55, hr = h * 0.2;
                    auto shape = [&](cairo_t* m, double ox, double oy) {
                        if (level == 2) {
                            cairo_new_sub_path(m);
                            cairo_arc(m, hx + ox, hy + oy, hr, 0, 2 * M_PI);
                        } else {
                            roundedRect(m, hx + ox - hr, hy + oy - hr, 2 * hr, 2 * hr, 8);
                        }
                    };
                    shape(cr, 0, 0);
                    setColor(cr, pal::kInk.withAlpha(0.5));
                    cairo_fill(cr);
                    const double ox = w * 0.24, oy = -h * 0.28;
                    cairo_save(cr);
                    shape(cr, ox + 4, oy + 6);
                    setColor(cr, pal::kShadow.withAlpha(0.3));
                    cairo_fill(cr);
                    shape(cr, ox, oy);
                    cairo_clip(cr);
                    if (level == 3) {
                        cairo_rectangle(cr, hx + ox - hr, hy + oy - hr, 2 * hr, 2 * hr);
                        setColor(cr, pal::kSkyHorizon);
                        cairo_fill(cr);
                    }
                    cairo_set_source_surface(cr, pic->surface(), px + ox, py + oy);
                    cairo_paint(cr);
                    cairo_restore(cr);
                    shape(cr, ox, oy);
                    setColor(cr, pal::kWhite);
                    cairo_set_line_width(cr, 4);
                    cairo_stroke(cr);
                    return true;
                });
        case 4:
        case 5:
        case 6: {  // jigsaw: finer cuts and more stars as it gets harder
            const int grid = level - 2;
            const char* art = level == 4 ? "sun-with-face" : level == 5 ? "lion" : "tractor";
            const Color frame = pal::kBlue.shade(0.1 * (5 - level));
            return levelCard(
                c, level, frame, [&](cairo_t* cr, double x, double y, double w, double h) {
                    cairo_rectangle(cr, x, y + h * 0.7, w, h * 0.3);
                    setColor(cr, pal::kGrass);
                    cairo_fill(cr);
                    if (!drawArt(cr, artDir, art, x + w * 0.16, y + h * 0.06, w * 0.68, h * 0.78))
                        return false;
                    for (int i = 1; i < grid; ++i) {
                        cairo_move_to(cr, x + w * i / grid, y);
                        cairo_line_to(cr, x + w * i / grid, y + h);
                        cairo_move_to(cr, x, y + h * i / grid);
                        cairo_line_to(cr, x + w, y + h * i / grid);
                    }
                    setColor(cr, pal::kWhite.withAlpha(0.85));
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                    // The last piece, lifted.
                    const double cw = w / grid, ch = h / grid;
                    cairo_rectangle(cr, x + w - cw, y + h - ch, cw, ch);
                    setColor(cr, pal::kInk.withAlpha(0.35));
                    cairo_fill(cr);
                    difficultyStars(cr, x + w / 2, y + h - 14, level - 3);
                    return true;
                });
        }
        case 7:  // alphabet
            return levelCard(
                c, 7, pal::kPurple, [&](cairo_t* cr, double x, double y, double w, double h) {
                    const char* letters[] = {"A", "B", "C"};
                    const Color colors[] = {pal::kRed, pal::kGreen, pal::kBlue};
                    for (int i = 0; i < 3; ++i) {
                        const double bx = x + 12 + i * (w - 24) / 3,
                                     by = y + h / 2 - 30 + (i % 2 ? 14 : -6);
                        const double bs = (w - 24) / 3 - 4;
                        roundedRect(cr, bx, by, bs, bs, 10);
                        fillVertical(cr, by, by + bs, colors[i].shade(0.3), colors[i].shade(-0.1));
                        textPath(cr, packFontPath(), 34, letters[i], bx + bs / 2, by + bs / 2);
                        setColor(cr, pal::kWhite);
                        cairo_fill(cr);
                    }
                    return true;
                });
        default:  // differences: two frogs, one of them different, and a magnifier
            return levelCard(
                c, 8, pal::kPink, [&](cairo_t* cr, double x, double y, double w, double h) {
                    if (!drawArt(cr, artDir, "frog", x + 6, y + h * 0.25, w / 2 - 12, h * 0.55))
                        return false;
                    auto frog = renderArt(artDir, "frog", int(w / 2 - 12), int(h * 0.55));
                    if (!frog) return false;
                    // The right frog wears a star the left one lacks.
                    cairo_set_source_surface(cr, frog->surface(), x + w / 2 + 6, y + h * 0.25);
                    cairo_paint(cr);
                    icons::starPath(cr, x + w * 0.75, y + h * 0.26, 13, 0.5, 0.3);
                    setColor(cr, pal::kWhite);
                    cairo_set_line_width(cr, 4);
                    cairo_stroke_preserve(cr);
                    setColor(cr, pal::kYellow);
                    cairo_fill(cr);
                    cairo_move_to(cr, x + w / 2, y + 6);
                    cairo_line_to(cr, x + w / 2, y + h - 6);
                    setColor(cr, pal::kWhite);
                    cairo_set_line_width(cr, 3);
                    cairo_stroke(cr);
                    return drawArt(cr, artDir, "magnifying-glass-tilted-left", x + w * 0.02,
                                   y + h * 0.5, w * 0.34, h * 0.45);
                });
    }
}

// --- Picker ---------------------------------------------------------------------------------

bool pickerPanel(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    woodBoard(c, 4, 4, w - 8, h - 8, 50, 24, rgb(0xeaf6ff));
    // The view's area (x 52-1052, y 109-759 on the canvas) gets a soft inset.
    roundedRect(cr, 92, 100, w - 110, h - 126, 30);
    setColor(cr, pal::kBlue.shade(0.75).withAlpha(0.55));
    cairo_fill(cr);
    // Bunting across the top band.
    const Color flags[] = {pal::kRed,    pal::kYellow, pal::kGreen, pal::kBlue,
                           pal::kPurple, pal::kOrange, pal::kPink};
    cairo_move_to(cr, 40, 40);
    cairo_curve_to(cr, w * 0.35, 70, w * 0.65, 70, w - 40, 40);
    setColor(cr, pal::kWoodDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 16; ++i) {
        const double t = (i + 0.5) / 16;
        const double fx = 40 + t * (w - 80);
        const double fy = 40 + 30 * 4 * t * (1 - t) * 0.75 + 2;
        cairo_move_to(cr, fx - 20, fy);
        cairo_line_to(cr, fx + 20, fy);
        cairo_line_to(cr, fx, fy + 36);
        cairo_close_path(cr);
        fillVertical(cr, fy, fy + 36, flags[i % 7].shade(0.2), flags[i % 7].shade(-0.1));
    }
    return true;
}

bool thumbnailFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 3, 3, w - 6, h - 6, 26);
    roundedRect(cr, 15, 15, w - 30, h - 30, 16);
    fillVertical(cr, 0, h, pal::kWhite, pal::kCream.shade(-0.06));
    roundedRect(cr, 3, 3, w - 6, h - 6, 26);
    setColor(cr, pal::kWoodDark.withAlpha(0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A strip of tape at the top, as if stuck on the board.
    cairo_save(cr);
    cairo_translate(cr, w / 2, 8);
    cairo_rotate(cr, -0.08);
    cairo_rectangle(cr, -34, -10, 68, 22);
    setColor(cr, pal::kYellow.shade(0.4).withAlpha(0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

// --- Jigsaw options -----------------------------------------------------------------------

constexpr int kBoardW = 640, kBoardH = 500;

// The two switch labels: a faint picture (the guide picture under the pieces) and a piece
// outline (the outlines on the board).
void faintPictureIcon(cairo_t* cr, double cx, double cy) {
    roundedRect(cr, cx - 30, cy - 24, 60, 48, 8);
    setColor(cr, pal::kBlue.shade(0.6));
    cairo_fill(cr);
    cairo_arc(cr, cx - 12, cy - 8, 7, 0, 2 * M_PI);
    setColor(cr, pal::kYellow.shade(0.3));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 30, cy + 20);
    cairo_line_to(cr, cx - 8, cy - 2);
    cairo_line_to(cr, cx + 6, cy + 10);
    cairo_line_to(cr, cx + 16, cy + 2);
    cairo_line_to(cr, cx + 30, cy + 18);
    cairo_line_to(cr, cx + 30, cy + 24);
    cairo_line_to(cr, cx - 30, cy + 24);
    cairo_close_path(cr);
    setColor(cr, pal::kGreen.shade(0.45));
    cairo_fill(cr);
    roundedRect(cr, cx - 30, cy - 24, 60, 48, 8);
    setColor(cr, pal::kInk.withAlpha(0.35));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void outlineIcon(cairo_t* cr, double cx, double cy) {
    cairo_save(cr);
    cairo_translate(cr, cx - 3, cy + 3);
    icons::piecePath(cr, 36);
    cairo_restore(cr);
    const double dash[] = {7, 5};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, pal::kInk.withAlpha(0.7));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

bool optionBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    creamPanel(c, 8, 8, kBoardW - 16, kBoardH - 20, 44, pal::kBlue);
    // Header: a puzzle piece between two stars, no words.
    dropShadow(
        c,
        [&](cairo_t* m) {
            cairo_translate(m, kBoardW / 2.0, 46);
            icons::piecePath(m, 44);
        },
        3, 5, 5);
    cairo_save(cr);
    cairo_translate(cr, kBoardW / 2.0, 46);
    icons::piecePath(cr, 44);
    cairo_restore(cr);
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    fillVertical(cr, 16, 76, pal::kPink.shade(0.3), pal::kPink.shade(-0.1));
    for (int side : {-1, 1}) {
        icons::starPath(cr, kBoardW / 2.0 + side * 70, 44, 16, 0.5, 0.3);
        setColor(cr, pal::kYellow);
        cairo_fill(cr);
    }
    // The switch row: label icon, then the box the tick appears in (board y 60 = canvas 440).
    const double rowY = kBoardH - 60;
    roundedRect(cr, 220, rowY - 42, 370, 84, 30);
    setColor(cr, pal::kBlue.shade(0.8));
    cairo_fill(cr);
    faintPictureIcon(cr, 292, rowY);
    outlineIcon(cr, 473, rowY);
    for (double bx : {365.0, 546.0}) {
        roundedRect(cr, bx - 26, rowY - 26, 52, 52, 12);
        setColor(cr, pal::kWhite);
        cairo_fill_preserve(cr);
        setColor(cr, pal::kBlue.shade(-0.1));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    return true;
}

bool pieceCountButton(Canvas& c, int choice) {
    cairo_t* cr = c.cr();
    const int cols[] = {2, 3, 3, 4, 5, 6}, rows[] = {2, 2, 3, 4, 5, 6};
    const int counts[] = {4, 6, 9, 16, 25, 36};
    const Color colors[] = {pal::kGreen,  pal::kTeal,   pal::kBlue,
                            pal::kPurple, pal::kOrange, pal::kRed};
    const int i = choice - 1;
    const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2, r = c.width() * 0.4;
    chunkyButton(c, cx, cy, r, colors[i], ButtonShape::Rounded);
    // The grid of pieces, in alternating light tints, filling most of the face.
    const double gw = r * 1.25, gh = r * 1.25 * (rows[i] == cols[i] ? 1 : 0.72);
    const double gx = cx - gw / 2, gy = cy - gh / 2 - r * 0.02;
    const double cw = gw / cols[i], ch = gh / rows[i];
    for (int y = 0; y < rows[i]; ++y) {
        for (int x = 0; x < cols[i]; ++x) {
            roundedRect(cr, gx + x * cw + 1.5, gy + y * ch + 1.5, cw - 3, ch - 3,
                        std::min(cw, ch) * 0.25);
            setColor(cr, (x + y) % 2 ? pal::kWhite : pal::kWhite.withAlpha(0.7));
            cairo_fill(cr);
        }
    }
    // The count on a badge at the lower right, for the grown-up choosing.
    const double bx = cx + r * 0.72, by = cy + r * 0.72;
    cairo_arc(cr, bx, by, 23, 0, 2 * M_PI);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    cairo_arc(cr, bx, by, 19, 0, 2 * M_PI);
    setColor(cr, colors[i].shade(-0.2));
    cairo_fill(cr);
    textPath(cr, packFontPath(), 22, std::to_string(counts[i]), bx, by);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    return true;
}

bool tickMark(Canvas& c) {
    const double s = c.width();
    cairo_t* cr = c.cr();
    cairo_move_to(cr, s * 0.18, s * 0.52);
    cairo_line_to(cr, s * 0.4, s * 0.74);
    cairo_line_to(cr, s * 0.84, s * 0.24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, s * 0.26);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::kGreen.shade(-0.15));
    cairo_set_line_width(cr, s * 0.15);
    cairo_stroke(cr);
    return true;
}

// The invisible touch areas: the scenes keep them hidden or at opacity 0 and only their size
// matters, but they get a soft visible disc so that a debug view shows where they are.
bool hitArea(Canvas& c) {
    const double s = c.width();
    cairo_arc(c.cr(), s / 2, s / 2, s / 2 - 1, 0, 2 * M_PI);
    setColor(c.cr(), pal::kWhite.withAlpha(0.35));
    cairo_fill(c.cr());
    return true;
}

void addMenuJobs(Registry& reg, const Context& ctx) {
    const std::string v = std::string(kVersion) + " " + hashFile(__FILE__) + " " + styleRecipe();
    const std::string art = ctx.artDir;
    const char* g = "menus";
    addPicture(reg, "Splash_Bar_1.png", g, v, kBarInnerW + 44, kBarInnerH + 44, splashBar);
    addPicture(reg, "Splash_Bar_Clip.png", g, v, kBarInnerW, kBarInnerH, splashMask);
    addPicture(reg, "Splash_Bar_2.png", g, v, kBarInnerW, kBarInnerH + 12, splashFill);
    addPicture(reg, "Info_Board.png", g,
               v + " " + artRecipe(art, "backhand-index-pointing-up-default"), 560, 460,
               [art](Canvas& c) { return infoBoard(c, art); });
    addPicture(reg, "Write_Panel.png", g, v, 680, 420, writePanel);
    for (int k = 1; k <= 9; ++k)
        addPicture(reg, "Pwd_Btn_" + std::to_string(k) + ".png", g, v, 132, 132,
                   [k](Canvas& c) { return digitButton(c, k); });
    addPicture(reg, "Level_Desk.png", g, v, 770, 700, levelDesk);
    const std::string levelArt = artRecipe(art, "red-apple") + artRecipe(art, "house-with-garden") +
                                 artRecipe(art, "sun-with-face") + artRecipe(art, "lion") +
                                 artRecipe(art, "tractor") + artRecipe(art, "frog") +
                                 artRecipe(art, "magnifying-glass-tilted-left");
    for (int n = 1; n <= 8; ++n)
        addPicture(reg, "Level_" + std::to_string(n) + ".png", g, v + " " + levelArt, kCardW,
                   kCardH, [n, art](Canvas& c) { return levelPicture(c, n, art); });
    addPicture(reg, "Img_BG.png", g, v, 1024, 768, pickerPanel);
    addPicture(reg, "Front_Img.png", g, v, 220, 220, thumbnailFrame);
    addPicture(reg, "Stage_Board_1.png", g, v, kBoardW, kBoardH, optionBoard);
    // 128 keeps the two lower buttons clear of the hit areas over the ticks below them.
    for (int j = 1; j <= 6; ++j)
        addPicture(reg, "Part_BTN_" + std::to_string(j) + ".png", g, v, 128, 128,
                   [j](Canvas& c) { return pieceCountButton(c, j); });
    addPicture(reg, "Tick_Mark.png", g, v, 64, 64, tickMark);
    addPicture(reg, "Hide_Dot.png", g, v, geom::kHideDot, geom::kHideDot, hitArea);
}

GroupRegistrar reg("menus", &addMenuJobs);

}  // namespace
}  // namespace assetgen
