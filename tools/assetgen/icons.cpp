/*
 * Draws small pictures with cairo, their coordinates given as fractions of a size around the
 * origin. Open lines end in roundStroke, while several solid shapes are stroked and then filled
 * along the same path, so the round pen softens their corners. The icons paint and use up their
 * path; starPath and piecePath only build one and leave the painting to the caller. Line settings
 * stay changed on the context after an icon, except where save and restore wrap it.
 */
#include "icons.h"

#include <cmath>

#include "canvas.h"
#include "hash.h"

namespace assetgen::icons {
namespace {

// Round caps and joins add half the width around ends and corners, so an icon must leave that
// margin: arrowLeft's tip at -0.28 s with a 0.17 s pen reaches -0.365 s.
void roundStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void speaker(cairo_t* cr, double s, double dx) {
    cairo_save(cr);
    cairo_translate(cr, dx, 0);
    cairo_move_to(cr, -0.36 * s, -0.13 * s);
    cairo_line_to(cr, -0.2 * s, -0.13 * s);
    cairo_line_to(cr, 0.02 * s, -0.33 * s);
    cairo_line_to(cr, 0.02 * s, 0.33 * s);
    cairo_line_to(cr, -0.2 * s, 0.13 * s);
    cairo_line_to(cr, -0.36 * s, 0.13 * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.08 * s);
    // Preserve keeps the path for the fill; a plain stroke would clear it and leave only the
    // outline.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

// main.cpp does not list icons.cpp among the sources that seed every recipe, so a job that draws
// an icon needs this hash in its own recipe to be remade after an edit here.
std::string sourceHash() {
    return hashFile(__FILE__);
}

void arrowLeft(cairo_t* cr, double s) {
    cairo_move_to(cr, 0.3 * s, 0);
    cairo_line_to(cr, -0.26 * s, 0);
    cairo_move_to(cr, 0.0, -0.27 * s);
    cairo_line_to(cr, -0.28 * s, 0);
    cairo_line_to(cr, 0.0, 0.27 * s);
    roundStroke(cr, 0.17 * s);
}

void arrowRight(cairo_t* cr, double s) {
    cairo_save(cr);
    // Flipping x about the origin reuses arrowLeft's points; the restore keeps the mirror away
    // from what the caller draws next.
    cairo_scale(cr, -1, 1);
    arrowLeft(cr, s);
    cairo_restore(cr);
}

void play(cairo_t* cr, double s) {
    // A triangle with soft corners, nudged right so it looks centred to the eye.
    cairo_move_to(cr, -0.22 * s, -0.3 * s);
    cairo_line_to(cr, 0.32 * s, 0);
    cairo_line_to(cr, -0.22 * s, 0.3 * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.12 * s);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void home(cairo_t* cr, double s) {
    // Even-odd leaves the area shared by the house outline and the door unpainted, whichever way
    // each is wound. The rule outlives the fill, hence the reset to winding, cairo's default.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_move_to(cr, 0, -0.36 * s);
    cairo_line_to(cr, 0.36 * s, -0.02 * s);
    cairo_line_to(cr, 0.25 * s, -0.02 * s);
    cairo_line_to(cr, 0.25 * s, 0.32 * s);
    cairo_line_to(cr, -0.25 * s, 0.32 * s);
    cairo_line_to(cr, -0.25 * s, -0.02 * s);
    cairo_line_to(cr, -0.36 * s, -0.02 * s);
    cairo_close_path(cr);
    roundedRect(cr, -0.08 * s, 0.08 * s, 0.16 * s, 0.26 * s, 0.05 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Soften the roof's corners with a thin stroke of the outline only.
    cairo_move_to(cr, -0.36 * s, -0.02 * s);
    cairo_line_to(cr, 0, -0.36 * s);
    cairo_line_to(cr, 0.36 * s, -0.02 * s);
    roundStroke(cr, 0.07 * s);
}

void replay(cairo_t* cr, double s) {
    const double r = 0.26 * s;
    cairo_new_sub_path(cr);
    // The sweep is 1.8 pi, or 324 degrees, which leaves 36 degrees open near the top because y
    // points down.
    cairo_arc(cr, 0, 0.02 * s, r, -M_PI * 0.35, M_PI * 1.45);
    roundStroke(cr, 0.13 * s);
    // Arrow head at the open end, pointing along the circle.
    const double a = -M_PI * 0.35;
    const double hx = r * std::cos(a), hy = 0.02 * s + r * std::sin(a);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, a + M_PI / 2);
    cairo_move_to(cr, 0.17 * s, 0);
    cairo_line_to(cr, -0.05 * s, -0.15 * s);
    cairo_line_to(cr, -0.05 * s, 0.15 * s);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.06 * s);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void cross(cairo_t* cr, double s) {
    const double d = 0.24 * s;
    cairo_move_to(cr, -d, -d);
    cairo_line_to(cr, d, d);
    cairo_move_to(cr, d, -d);
    cairo_line_to(cr, -d, d);
    roundStroke(cr, 0.17 * s);
}

void soundOn(cairo_t* cr, double s) {
    speaker(cr, s, -0.04 * s);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0, 0.2 * s, -0.9, 0.9);
    roundStroke(cr, 0.08 * s);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.0, 0, 0.34 * s, -0.85, 0.85);
    roundStroke(cr, 0.08 * s);
}

void soundOff(cairo_t* cr, double s) {
    speaker(cr, s, -0.06 * s);
    // The cross starts at 0.15 s, or 0.11 s with its pen, clear of the speaker, whose right edge
    // is at 0.02 + 0.04 - 0.06 = 0.
    const double cx = 0.25 * s, d = 0.1 * s;
    cairo_move_to(cr, cx - d, -d);
    cairo_line_to(cr, cx + d, d);
    cairo_move_to(cr, cx + d, -d);
    cairo_line_to(cr, cx - d, d);
    roundStroke(cr, 0.08 * s);
}

// Each corner, inner ones too, gives up round / 2 of both its edges to a curve. With 0.3 that is
// 15% at either end, leaving 70% straight; at 1 the curves meet in the middle of the edges, and at
// 0 the corners stay sharp.
void starPath(cairo_t* cr, double cx, double cy, double r, double innerRatio, double round) {
    // Ten points, alternating outer and inner, joined by quadratic-like curves through the
    // points so the tips come out rounded instead of sharp.
    double px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * innerRatio : r;
        px[i] = cx + rr * std::cos(a);
        py[i] = cy + rr * std::sin(a);
    }
    auto mid = [&](int i, int j, double t, double& x, double& y) {
        x = px[i] + (px[j] - px[i]) * t;
        y = py[i] + (py[j] - py[i]) * t;
    };
    double sx, sy;
    mid(0, 1, round / 2, sx, sy);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, sx, sy);
    // The path starts just after point 0, so the loop visits 1 to 9 and then 0, whose curve ends
    // exactly at the start.
    for (int k = 1; k <= 10; ++k) {
        const int i = k % 10, prev = (k + 9) % 10, next = (k + 1) % 10;
        double ax, ay, bx, by;
        mid(i, prev, round / 2, ax, ay);
        mid(i, next, round / 2, bx, by);
        cairo_line_to(cr, ax, ay);
        // With both control points on the corner, the curve is tangent to both edges but stops
        // short of the corner itself.
        cairo_curve_to(cr, px[i], py[i], px[i], py[i], bx, by);
    }
    cairo_close_path(cr);
}

void star(cairo_t* cr, double s) {
    // The lower tips reach only cos 36 = 0.81 of the radius, so the centre sits a little low: the
    // points span -0.38 s to 0.34 s.
    starPath(cr, 0, 0.02 * s, 0.4 * s, 0.48, 0.3);
    cairo_fill(cr);
}

void moreGrid(cairo_t* cr, double s) {
    // Cells start at -0.285 s and 0.035 s, so the grid ends at 0.285 s and is centred.
    const double g = 0.25 * s, gap = 0.07 * s;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            roundedRect(cr, -g - gap / 2 + x * (g + gap), -g - gap / 2 + y * (g + gap), g, g,
                        0.07 * s);
    cairo_fill(cr);
}

void piecePath(cairo_t* cr, double s) {
    // A square body with a round tab on top and on the right and round blanks on the other two
    // sides, the classic jigsaw silhouette.
    const double h = s / 2, t = 0.2 * s;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -h, -h);
    cairo_line_to(cr, -t * 0.6, -h);
    // The centre lies 0.55 t outside the edge, so the tab reaches 1.55 t, or 0.31 s, beyond the
    // body: for s = 100 the edge is at -50 and the tab's top at -81.
    cairo_arc(cr, 0, -h - t * 0.55, t, M_PI * 0.8, M_PI * 2.2);
    cairo_line_to(cr, h, -h);
    cairo_line_to(cr, h, -t * 0.6);
    cairo_arc(cr, h + t * 0.55, 0, t, -M_PI * 0.7, M_PI * 0.7);
    cairo_line_to(cr, h, h);
    cairo_line_to(cr, t * 0.6, h);
    // The negative direction takes the long way round, up into the body. cairo_arc between the
    // same angles would bulge out of the bottom edge instead.
    cairo_arc_negative(cr, 0, h - t * 0.55, t, M_PI * 0.2, M_PI * 0.8);
    cairo_line_to(cr, -h, h);
    cairo_line_to(cr, -h, t * 0.6);
    cairo_arc_negative(cr, -h + t * 0.55, 0, t, M_PI * 0.3, -M_PI * 0.3);
    cairo_close_path(cr);
}

void puzzlePiece(cairo_t* cr, double s) {
    cairo_save(cr);
    // Tabs stick out only at the top and right, so the piece moves left and down to balance: its
    // path spans -0.30 s to 0.355 s across.
    cairo_translate(cr, -0.05 * s, 0.05 * s);
    piecePath(cr, 0.5 * s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.05 * s);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void shuffle(cairo_t* cr, double s) {
    const double x0 = -0.32 * s, x1 = 0.22 * s, y = 0.2 * s;
    cairo_move_to(cr, x0, y);
    // Each control point has the height of its nearer end, so the curves leave and arrive level
    // and run straight into the heads.
    cairo_curve_to(cr, -0.05 * s, y, 0.0, -y, x1, -y);
    cairo_move_to(cr, x0, -y);
    cairo_curve_to(cr, -0.05 * s, -y, 0.0, y, x1, y);
    roundStroke(cr, 0.1 * s);
    for (double yy : {-y, y}) {
        cairo_move_to(cr, x1 + 0.13 * s, yy);
        cairo_line_to(cr, x1 - 0.02 * s, yy - 0.12 * s);
        cairo_line_to(cr, x1 - 0.02 * s, yy + 0.12 * s);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 0.05 * s);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
}

void inOrder(cairo_t* cr, double s) {
    // Three blocks rising like steps, then an arrow: one after the other.
    const double w = 0.17 * s, gap = 0.05 * s;
    for (int i = 0; i < 3; ++i) {
        // Heights are 0.2, 0.35 and 0.5 s; subtracting each from 0.3 s puts all three blocks on
        // one floor.
        const double h = (0.2 + 0.15 * i) * s;
        roundedRect(cr, -0.36 * s + i * (w + gap), 0.3 * s - h, w, h, 0.05 * s);
    }
    cairo_fill(cr);
    cairo_move_to(cr, -0.3 * s, -0.28 * s);
    cairo_line_to(cr, 0.26 * s, -0.28 * s);
    roundStroke(cr, 0.07 * s);
    cairo_move_to(cr, 0.36 * s, -0.28 * s);
    cairo_line_to(cr, 0.22 * s, -0.37 * s);
    cairo_line_to(cr, 0.22 * s, -0.19 * s);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void tick(cairo_t* cr, double s) {
    cairo_move_to(cr, -0.3 * s, 0.02 * s);
    cairo_line_to(cr, -0.08 * s, 0.24 * s);
    cairo_line_to(cr, 0.32 * s, -0.22 * s);
    roundStroke(cr, 0.16 * s);
}

}  // namespace assetgen::icons
