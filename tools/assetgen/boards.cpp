// The shared pictures of the game scenes: boards, panels, trays, the completion frame and halo,
// the spot-the-difference bar, stars, divider, ring and game-over panel, and the invisible
// hit areas.
//
// Geometry the scenes rely on (design units, y up):
// - "Board_1.png" 632 x 630: the jigsaw is assembled centred on (316, 315), a 568 x 564 picture
//   (the size the piece tables imply); the board's face is exactly that.
// - "Board_2.png" (geom::kBoard2W x kBoard2H) at (610, 30) by its bottom centre; the picture
//   holder at (width / 2, 420), the halo at (width / 2, 350), the name at (width / 2, 550).
// - "Board_3.png" (geom::kBoard3W x kBoard3H) at (610, 300) by its bottom centre; three
//   targets 200 apart at x 142, 342, 542, y 200; "Hori_Panel_1.png" under the objects at
//   (610, 180).
// - "Side_Pnl_1.png" at (940, 345): the jigsaw tray's slots at y 570, 420, 270, 120; also the
//   alphabet's letter column at x 100 (y 570, 350, 130). "Back_Box.png" carries a tray piece.
// - "LBar_Front.png" exactly 339 wide: it is both the bar's stencil and its fill, which slides
//   in by 339 / 5 a find; "LBar_Back.png" frames it ((-2, +1) from its centre).
// - "Star_2.png" fills "Star_1.png" from (star w / 2, star h / 2 - 1).
// - "Line_Img.png" 656 tall between the two 512 x 656 halves.
// - "GO_Frame.png": home and replay stand at (w / 2 -+ 100, -50), just under its bottom edge.
#include <cmath>

#include "art.h"
#include "hash.h"
#include "picture_job.h"
#include "style.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "boards-v3";

bool jigsawBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    // The face is exactly the assembled picture: 568 x 564 centred on (316, 315), y up (the
    // piece tables put the outer edges of the border pieces there).
    constexpr double pw = 568, ph = 564;
    const double fx = 316 - pw / 2, fy = c.height() - 315 - ph / 2;
    woodBoard(c, 2, 2, c.width() - 4, c.height() - 6, 36, fx - 2, rgb(0xe8f4ff));
    roundedRect(cr, fx, fy, pw, ph, 8);
    fillVertical(cr, fy, fy + ph, rgb(0xf2f9ff), rgb(0xdcecfa));
    // A plain face: a printed grid of pieces would match only one piece count and would show
    // through a jigsaw played with the faint picture off.
    return true;
}

bool cutoutBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    woodBoard(c, 6, 4, w - 12, h - 10, 50, 26, rgb(0xfff4dc));
    // Scattered flowers printed on the face, lightly, so the loose pieces stand out on it.
    for (int i = 0; i < 14; ++i) {
        const double px = 70 + (i * 137) % int(w - 140), py = 60 + (i * 211) % int(h - 120);
        for (int k = 0; k < 5; ++k) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, px + 9 * std::cos(k * 1.2566), py + 9 * std::sin(k * 1.2566), 7, 0,
                      2 * M_PI);
        }
    }
    setColor(cr, pal::kOrange.withAlpha(0.08));
    cairo_fill(cr);
    return true;
}

bool matchingBoard(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    woodBoard(c, 6, 4, w - 12, h - 10, 46, 24, rgb(0xfff6e2));
    // A soft pad under each target (x 142, 342, 542; y 200).
    for (double tx : {142.0, 342.0, 542.0}) {
        const double ty = h - 200;
        cairo_arc(cr, tx, ty, 92, 0, 2 * M_PI);
        fillRadial(cr, tx - 20, ty - 24, 110, pal::kYellow.shade(0.85), pal::kOrange.shade(0.72));
        cairo_arc(cr, tx, ty, 92, 0, 2 * M_PI);
        const double dash[] = {10, 8};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, pal::kOrange.shade(0.2).withAlpha(0.5));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
    }
    return true;
}

bool objectShelf(Canvas& c) {
    creamPanel(c, 8, 12, c.width() - 16, c.height() - 28, 44, pal::kGreen);
    return true;
}

bool sidePanel(Canvas& c) {
    const double w = c.width(), h = c.height();
    creamPanel(c, 8, 8, w - 16, h - 20, 40, pal::kTeal);
    return true;
}

bool barPanel(Canvas& c) {
    // The scenes keep it at opacity 0 (only its children show); a soft band all the same.
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, c.width(), c.height(), c.height() / 2.0);
    setColor(cr, pal::kWhite.withAlpha(0.25));
    cairo_fill(cr);
    return true;
}

bool trayBox(Canvas& c) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 4, 4, c.width() - 8, c.height() - 8, 24);
    setColor(cr, pal::kWhite.withAlpha(0.5));
    cairo_fill(cr);
    return true;
}

bool halo(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0;
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, r, pal::kSunGlow.withAlpha(0.95), pal::kSunGlow.withAlpha(0));
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 16;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r * 0.98, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r * 0.2, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.85, 0.3, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.85, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    return true;
}

void balloon(Canvas& c, double cx, double cy, double r, Color color, double knotX, double knotY) {
    cairo_t* cr = c.cr();
    cairo_move_to(cr, cx, cy + r * 1.2);
    cairo_curve_to(cr, cx - 10, cy + r * 1.8, knotX + 12, knotY - 60, knotX, knotY);
    setColor(cr, pal::kInk.withAlpha(0.5));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    auto shape = [&](cairo_t* m) {
        cairo_save(m);
        cairo_translate(m, cx, cy);
        cairo_scale(m, r, r * 1.2);
        cairo_new_sub_path(m);
        cairo_arc(m, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(m);
    };
    dropShadow(c, shape, 5, 8, 8);
    shape(cr);
    fillRadial(cr, cx - r * 0.35, cy - r * 0.45, r * 1.6, color.shade(0.45), color.shade(-0.2));
    cairo_move_to(cr, cx - 9, cy + r * 1.2 + 10);
    cairo_line_to(cr, cx, cy + r * 1.2 - 2);
    cairo_line_to(cr, cx + 9, cy + r * 1.2 + 10);
    cairo_close_path(cr);
    setColor(cr, color.shade(-0.2));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.4, cy - r * 0.55);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, r * 0.18, r * 0.32);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, pal::kWhite.withAlpha(0.55));
    cairo_fill(cr);
}

// The jigsaw's completion frame: a star board carried up by three balloons (it rises into view
// swaying, then floats away).
bool completionFrame(Canvas& c, const std::string& artDir) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    const double bx = 60, by = 300, bw = w - 120, bh = 330;
    balloon(c, 150, 110, 62, pal::kRed, bx + 60, by + 10);
    balloon(c, w - 150, 120, 62, pal::kBlue, bx + bw - 60, by + 10);
    balloon(c, w / 2, 98, 66, pal::kYellow.shade(-0.05), w / 2, by + 4);
    creamPanel(c, bx, by, bw, bh, 50, pal::kOrange);
    if (!drawArt(cr, artDir, "trophy", w / 2 - 90, by + 40, 180, 180)) return false;
    const Color colors[] = {pal::kRed, pal::kGreen, pal::kBlue, pal::kPurple, pal::kPink};
    for (int i = 0; i < 14; ++i) {
        const double px = bx + 40 + (i * 97) % int(bw - 80), py = by + 30 + (i * 53) % 260;
        if (std::fabs(px - w / 2) < 110 && py < by + 230) continue;
        icons::starPath(cr, px, py, 10 + (i % 3) * 3, 0.5, 0.3);
        setColor(cr, colors[i % 5]);
        cairo_fill(cr);
    }
    for (int i = 0; i < 3; ++i) {
        icons::starPath(cr, w / 2 + (i - 1) * 80, by + bh - 60, 30, 0.5, 0.3);
        setColor(cr, pal::kWhite);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        fillVertical(cr, by + bh - 90, by + bh - 30, pal::kYellow.shade(0.3), pal::kOrange);
    }
    return true;
}

constexpr int kBarW = 339, kBarH = 28;

bool barBack(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, 3, 3, w - 6, h - 8, (h - 8) / 2); }, 2, 4, 4);
    roundedRect(cr, 3, 3, w - 6, h - 8, (h - 8) / 2);
    fillVertical(cr, 3, h - 5, pal::kWhite, pal::kCream.shade(-0.1));
    // The empty track, where the stencil (centred 2 left and 1 up) lets the fill show.
    const double tx = (w - kBarW) / 2 - 2, ty = (h - kBarH) / 2 - 1;
    roundedRect(cr, tx, ty, kBarW, kBarH, kBarH / 2.0);
    fillVertical(cr, ty, ty + kBarH, pal::kInk.withAlpha(0.4), pal::kInk.withAlpha(0.2));
    return true;
}

bool barFront(Canvas& c) {
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, kBarW, kBarH, kBarH / 2.0);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, kBarW, 0);
    const Color a = pal::kYellow, b = pal::kGreen;
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    gloss(cr, 0, 0, kBarW, kBarH, kBarH / 2.0, 0.6);
    return true;
}

bool starFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    dropShadow(
        c, [&](cairo_t* m) { icons::starPath(m, cx, cy, 29, 0.5, 0.3); }, 2, 4, 4);
    icons::starPath(cr, cx, cy, 29, 0.5, 0.3);
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::kInk.withAlpha(0.3));
    cairo_fill(cr);
    return true;
}

bool starFill(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    icons::starPath(cr, cx, cy, 26, 0.5, 0.3);
    fillVertical(cr, cy - 26, cy + 22, pal::kYellow.shade(0.35), pal::kOrange);
    icons::starPath(cr, cx - 3, cy - 4, 12, 0.5, 0.3);
    setColor(cr, pal::kWhite.withAlpha(0.45));
    cairo_fill(cr);
    return true;
}

bool divider(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, w / 2 - 5, 0, 10, h);
    fillVertical(cr, 0, h, pal::kWhite, pal::kCream);
    cairo_rectangle(cr, w / 2 - 5, 0, 2, h);
    setColor(cr, pal::kInk.withAlpha(0.15));
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2 + 3, 0, 2, h);
    cairo_fill(cr);
    return true;
}

// The ring that marks a find, as if drawn with a thick marker: not quite closed, not quite
// round, so that the random turn the scene gives it shows.
bool findCircle(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 10;
    cairo_new_path(cr);
    for (int i = 0; i <= 64; ++i) {
        const double a = -0.4 + i * (2 * M_PI + 0.5) / 64;
        const double rr = r * (1 + 0.04 * std::sin(a * 3)) * (1 - 0.05 * i / 64.0);
        const double x = cx + rr * std::cos(a), y = cy + rr * 0.9 * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, 15);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::kRed.shade(-0.05));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    return true;
}

bool gameOverFrame(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    creamPanel(c, 10, 10, w - 20, h - 24, 50, pal::kPurple);
    // Three empty stars: the lives are used up. A kind face says "let's try again".
    for (int i = 0; i < 3; ++i) {
        icons::starPath(cr, w / 2 + (i - 1) * 96, 92, 38, 0.5, 0.3);
        setColor(cr, pal::kWhite);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        setColor(cr, pal::kInk.withAlpha(0.2));
        cairo_fill(cr);
    }
    const double fx = w / 2, fy = 215;
    cairo_arc(cr, fx, fy, 62, 0, 2 * M_PI);
    fillRadial(cr, fx - 20, fy - 24, 90, pal::kYellow.shade(0.4), pal::kOrange.shade(0.1));
    for (int side : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, fx + side * 22, fy - 10);
        cairo_scale(cr, 7, 10);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColor(cr, pal::kInk);
        cairo_fill(cr);
    }
    cairo_move_to(cr, fx - 22, fy + 22);
    cairo_curve_to(cr, fx - 10, fy + 34, fx + 10, fy + 34, fx + 22, fy + 22);
    setColor(cr, pal::kInk);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    textPath(cr, packFontPath(), 44, "Try again!", w / 2, h - 68);
    setColor(cr, pal::kPurple.shade(-0.2));
    cairo_fill(cr);
    return true;
}

bool tolerance(Canvas& c) {
    roundedRect(c.cr(), 1, 1, c.width() - 2, c.height() - 2, 14);
    setColor(c.cr(), pal::kWhite.withAlpha(0.35));
    cairo_fill(c.cr());
    return true;
}

void addBoardJobs(Registry& reg, const Context& ctx) {
    const std::string v = std::string(kVersion) + " " + hashFile(__FILE__) + " " + styleRecipe();
    const std::string art = ctx.artDir;
    const char* g = "boards";
    addPicture(reg, "Board_1.png", g, v, geom::kBoard1W, geom::kBoard1H, jigsawBoard);
    addPicture(reg, "Board_2.png", g, v, geom::kBoard2W, geom::kBoard2H, cutoutBoard);
    addPicture(reg, "Board_3.png", g, v, geom::kBoard3W, geom::kBoard3H, matchingBoard);
    addPicture(reg, "Hori_Panel_1.png", g, v, 680, 190, objectShelf);
    addPicture(reg, "Side_Pnl_1.png", g, v, 168, 650, sidePanel);
    addPicture(reg, "Side_Pnl_2.png", g, v, 700, 100, barPanel);
    // The largest tray piece (6 pieces at scale 0.32) is about 143 across; slots are 150 apart.
    addPicture(reg, "Back_Box.png", g, v, 148, 148, trayBox);
    addPicture(reg, "Effect_Circle.png", g, v, 640, 640, halo);
    addPicture(reg, "LC_Frame.png", g, v + " " + artRecipe(art, "trophy"), 560, 660,
               [art](Canvas& c) { return completionFrame(c, art); });
    addPicture(reg, "LBar_Back.png", g, v, kBarW + 28, kBarH + 22, barBack);
    addPicture(reg, "LBar_Front.png", g, v, kBarW, kBarH, barFront);
    addPicture(reg, "Star_1.png", g, v, 70, 70, starFrame);
    addPicture(reg, "Star_2.png", g, v, 70, 70, starFill);
    addPicture(reg, "Line_Img.png", g, v, 16, 656, divider);
    addPicture(reg, "Find_Circle.png", g, v, 110, 110, findCircle);
    addPicture(reg, "GO_Frame.png", g, v, 480, 380, gameOverFrame);
    addPicture(reg, "Hide_Box.png", g, v, geom::kHideBox, geom::kHideBox, tolerance);
}

GroupRegistrar reg("boards", &addBoardJobs);

}  // namespace
}  // namespace assetgen
