/*
 * Paints the parts of an outdoor scene, from sky and hills to trees and bushes, straight over
 * whatever is already there, so the caller's order of calls decides what stands in front. Hills
 * and flowers take their variation from a Random built on the caller's seed; the other parts
 * follow from their arguments alone. Where a shape casts a shadow, its path is built twice: once
 * on the context dropShadow hands to the callback, then again on the canvas for the visible fill.
 */
#include "meadow.h"

#include <cmath>
#include <vector>

#include "content/random.h"
#include "hash.h"

namespace assetgen::meadow {

using content::Random;

// main.cpp does not seed every recipe with meadow.cpp, so a job that paints with these functions
// must include this string in its recipe, or an edit here would leave its old output in place.
std::string recipe() {
    return "meadow " + hashFile(__FILE__);
}

void sky(cairo_t* cr, double w, double horizon) {
    cairo_rectangle(cr, 0, 0, w, horizon);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon);
    const Color top = pal::kSkyTop, mid = pal::kSkyTop.shade(0.35), low = pal::kSkyHorizon;
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, low.r, low.g, low.b);
    // The context takes its own reference to the pattern, so the destroy below releases only ours.
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void sun(Canvas& c, double cx, double cy, double r) {
    cairo_t* cr = c.cr();
    // The glow fades to zero alpha exactly at its edge, so no outline shows against the sky.
    cairo_arc(cr, cx, cy, r * 3.2, 0, 2 * M_PI);
    fillRadial(cr, cx, cy, r * 3.2, pal::kSunGlow.withAlpha(0.75), pal::kSunGlow.withAlpha(0));
    // Rays: soft rounded wedges, every other one shorter.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6 + 0.12;
        // Ray bases come as near as 1.2 r * cos 0.15 = 1.19 r; less half the 0.16 r pen that is
        // 1.11 r, still clear of the disc's rim at 1.03 r.
        const double r0 = r * 1.2, r1 = r * (i % 2 ? 1.5 : 1.75), half = 0.15;
        cairo_move_to(cr, cx + r0 * std::cos(a - half), cy + r0 * std::sin(a - half));
        cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * std::sin(a));
        cairo_line_to(cr, cx + r0 * std::cos(a + half), cy + r0 * std::sin(a + half));
        cairo_close_path(cr);
    }
    setColor(cr, pal::kSun.withAlpha(0.5));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The highlight sits 0.35 r left and up, so the farthest point of the disc is 0.495 r + r =
    // 1.495 r away, just inside the gradient's 1.5 r.
    fillRadial(cr, cx - r * 0.35, cy - r * 0.35, r * 1.5, rgb(0xfff7c2), pal::kSun.shade(-0.04));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, pal::kOrange.withAlpha(0.35));
    cairo_set_line_width(cr, r * 0.06);
    cairo_stroke(cr);
}

void rainbow(cairo_t* cr, double cx, double cy, double r, double band) {
    const Color colors[] = {pal::kRed,   pal::kOrange, pal::kYellow,
                            pal::kGreen, pal::kBlue,   pal::kPurple};
    // One unit wider than the spacing, so neighbouring bands overlap and no sky shows between
    // them.
    cairo_set_line_width(cr, band + 1);
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r - band * (i + 0.5), M_PI, 2 * M_PI);
        setColor(cr, colors[i].shade(0.25).withAlpha(0.75));
        cairo_stroke(cr);
    }
}

namespace {

// A smooth rolling line: a sum of a few sines with seeded phases.
struct Rolling {
    // `base` is the mean height and `amp` the largest departure from it: the weights in at() add
    // up to 1, so the line stays within base - amp and base + amp. hills relies on that for its
    // gradients.
    double base, amp;
    double f[3], ph[3];
    Rolling(double b, double a, Random& rnd) : base(b), amp(a) {
        for (int i = 0; i < 3; ++i) {
            // Before the random factor, the three waves are about 1570, 630 and 390 units long;
            // the longest has the most weight, which keeps the line gentle.
            f[i] = (0.004 + 0.006 * i) * rnd.range(0.7, 1.3);
            ph[i] = rnd.range(0, 2 * M_PI);
        }
    }
    double at(double x) const {
        return base - amp * (0.6 * std::sin(x * f[0] + ph[0]) + 0.3 * std::sin(x * f[1] + ph[1]) +
                             0.1 * std::sin(x * f[2] + ph[2]));
    }
};

void rollingPath(cairo_t* cr, const Rolling& line, double w, double h) {
    cairo_move_to(cr, 0, h);
    // Running past w makes sure the line reaches the right edge when w is no multiple of 8: for w
    // = 100 the last sample is at 104.
    for (double x = 0; x <= w + 8; x += 8) cairo_line_to(cr, x, line.at(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

}  // namespace

void hills(Canvas& c, double w, double h, double farY, double nearY, double groundY,
           std::uint64_t seed) {
    cairo_t* cr = c.cr();
    Random rnd(seed);
    // The lines are built from left to right out of one generator, six draws each. Reordering them
    // or adding a draw changes the landscape a seed gives.
    const Rolling far(farY, 38, rnd), near(nearY, 30, rnd), ground(groundY, 14, rnd);
    rollingPath(cr, far, w, h);
    // Each gradient starts at or just above the highest crest its line can reach: 38 units of
    // swing here, 30 for the near hills and 14 for the ground. Change an amplitude and its
    // gradient together.
    fillVertical(cr, farY - 40, nearY + 40, pal::kHillFar.shade(0.25), pal::kHillFar);
    rollingPath(cr, near, w, h);
    fillVertical(cr, nearY - 30, groundY + 20, pal::kGrass.shade(0.18), pal::kGrass.shade(-0.05));
    // The lit rim of the near hills, from the sun on the upper left.
    cairo_move_to(cr, 0, near.at(0) + 2);
    for (double x = 0; x <= w + 8; x += 8) cairo_line_to(cr, x, near.at(x) + 2);
    setColor(cr, pal::kWhite.withAlpha(0.25));
    // Centred 2 units below the crest, a 4 unit line has its upper edge on the crest and stays off
    // the layer behind.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The upward offset throws the shade onto the hills behind; the ground is painted afterwards
    // and covers the rest.
    dropShadow(
        c, [&](cairo_t* m) { rollingPath(m, ground, w, h); }, 0, -4, 10,
        pal::kGrassDark.withAlpha(0.35));
    rollingPath(cr, ground, w, h);
    fillVertical(cr, groundY - 14, h, pal::kGrass.shade(0.1), pal::kGrassDark);
    cairo_move_to(cr, 0, ground.at(0) + 2);
    for (double x = 0; x <= w + 8; x += 8) cairo_line_to(cr, x, ground.at(x) + 2);
    setColor(cr, pal::kWhite.withAlpha(0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void flowers(cairo_t* cr, double x, double y, double w, double h, int count, std::uint64_t seed) {
    Random rnd(seed);
    const Color petals[] = {pal::kWhite,
                            pal::kPink,
                            pal::kYellow,
                            pal::kRed.shade(0.2),
                            pal::kPurple.shade(0.3),
                            pal::kOrange.shade(0.2)};
    for (int i = 0; i < count; ++i) {
        // The root favours large values: a draw of 0.25 already gives 0.5, so about three quarters
        // of the plants land in the lower half, where they are also drawn larger.
        const double t = std::sqrt(rnd.unit());  // more toward the bottom (nearer)
        const double fx = x + rnd.unit() * w, fy = y + t * h;
        const double s = 4 + 7 * t;
        if (rnd.unit() < 0.4) {
            // A grass tuft.
            for (int k = -1; k <= 1; ++k) {
                cairo_move_to(cr, fx + k * s * 0.3, fy);
                cairo_curve_to(cr, fx + k * s * 0.4, fy - s, fx + k * s * 0.9, fy - s * 1.4,
                               fx + k * s * 1.1, fy - s * 1.8);
            }
            setColor(cr, pal::kGrassDark.shade(-0.1).withAlpha(0.7));
            cairo_set_line_width(cr, 0.35 * s);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // A tuft uses fewer random draws than a flower, so changing the 0.4 share or the draws
            // of either kind moves all later plants.
            continue;
        }
        const Color petal = petals[rnd.below(6)];
        for (int k = 0; k < 5; ++k) {
            // Each petal gets its own turn of up to 1 radian, less than the 1.26 between petals,
            // so they sit unevenly but keep their order.
            const double a = k * 2 * M_PI / 5 + rnd.unit();
            cairo_new_sub_path(cr);
            cairo_arc(cr, fx + std::cos(a) * s * 0.55, fy + std::sin(a) * s * 0.45, s * 0.42, 0,
                      2 * M_PI);
        }
        setColor(cr, petal);
        cairo_fill(cr);
        cairo_arc(cr, fx, fy, s * 0.3, 0, 2 * M_PI);
        // Petals high in both red and green, such as white, get an orange centre, since yellow
        // would hardly show on them.
        setColor(cr, petal.r > 0.9 && petal.g > 0.75 ? pal::kOrange : pal::kYellow);
        cairo_fill(cr);
    }
}

// Adds the outline without painting it. Puffs are spaced by w but sized by h, and the rounded bar
// behind them joins them up in a wide cloud. The third puff tops out at 0.36 h - 0.36 h = 0,
// exactly at y, and the flat underside lies at 0.96 h.
void cloudPath(cairo_t* cr, double x, double y, double w, double h) {
    const double base = y + h * 0.78;
    roundedRect(cr, x + w * 0.04, y + h * 0.5, w * 0.92, h * 0.46, h * 0.23);
    const double puffs[][3] = {
        {0.2, 0.62, 0.2}, {0.38, 0.42, 0.27}, {0.6, 0.36, 0.3}, {0.8, 0.58, 0.2}};
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w * p[0], std::min(base, y + h * p[1]), h * p[2] * 1.2, 0, 2 * M_PI);
    }
}

void cloud(Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    dropShadow(
        c, [&](cairo_t* m) { cloudPath(m, x, y, w, h); }, w * 0.01, h * 0.05, h * 0.08,
        rgb(0x5a8fc0).withAlpha(0.25));
    cloudPath(cr, x, y, w, h);
    fillVertical(cr, y, y + h, pal::kWhite, rgb(0xe4f2ff));
    // The underside falls in the cloud's own shade.
    cairo_save(cr);
    cloudPath(cr, x, y, w, h);
    // The clip keeps the shading rectangle inside the puffs. A clip can only shrink, so the
    // restore is what frees later drawing from it.
    cairo_clip(cr);
    cairo_rectangle(cr, x, y + h * 0.6, w, h * 0.4);
    fillVertical(cr, y + h * 0.6, y + h, rgb(0xc4def5).withAlpha(0), rgb(0xb3d2ef).withAlpha(0.8));
    cairo_restore(cr);
}

// `r` scales the whole tree: the canopy is centred 2 r above the ground, reaches 1.14 r to either
// side, and its top is at 3.17 r.
void tree(Canvas& c, double x, double groundY, double r) {
    cairo_t* cr = c.cr();
    // Shadow on the grass, toward the lower right.
    cairo_save(cr);
    cairo_translate(cr, x + r * 0.25, groundY + r * 0.04);
    // Scaling turns the unit circle into a flat ellipse. The path survives the restore, so the
    // gradient below is laid out in unscaled units.
    cairo_scale(cr, r * 1.1, r * 0.16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillRadial(cr, x + r * 0.25, groundY, r * 1.1, pal::kShadow.withAlpha(0.22),
               pal::kShadow.withAlpha(0));
    // Trunk: wide foot, a gentle bend, two short branches into the canopy.
    const double top = groundY - r * 1.7, tw = r * 0.2;
    cairo_move_to(cr, x - tw * 1.6, groundY);
    cairo_curve_to(cr, x - tw * 0.7, groundY - r * 0.2, x - tw, top + r * 0.4, x - tw * 0.6, top);
    cairo_line_to(cr, x + tw * 0.6, top);
    cairo_curve_to(cr, x + tw * 0.9, top + r * 0.4, x + tw * 0.7, groundY - r * 0.2, x + tw * 1.6,
                   groundY);
    cairo_close_path(cr);
    fillVertical(cr, top, groundY, pal::kWoodDark.shade(0.1), pal::kWoodDark.shade(-0.2));
    cairo_move_to(cr, x - tw * 0.2, groundY);
    cairo_curve_to(cr, x - tw * 0.1, groundY - r * 0.5, x, top + r * 0.5, x + tw * 0.1, top);
    setColor(cr, pal::kWood.shade(0.15).withAlpha(0.5));
    cairo_set_line_width(cr, tw * 0.35);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Canopy: overlapping puffs, lit from the upper left.
    const double cy = groundY - r * 2.0;
    const double puffs[][3] = {{-0.62, 0.22, 0.52}, {0.62, 0.22, 0.52}, {-0.35, -0.38, 0.58},
                               {0.38, -0.38, 0.58}, {0.0, -0.62, 0.55}, {0.0, 0.05, 0.72},
                               {-0.05, 0.45, 0.45}};
    dropShadow(
        c,
        [&](cairo_t* m) {
            for (const auto& p : puffs) {
                cairo_new_sub_path(m);
                cairo_arc(m, x + p[0] * r, cy + p[1] * r, p[2] * r, 0, 2 * M_PI);
            }
        },
        r * 0.06, r * 0.09, r * 0.1);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * r, cy + p[1] * r, p[2] * r, 0, 2 * M_PI);
    }
    // All puffs share one path, so a single gradient runs across the canopy and it reads as one
    // mass. Its farthest edge is about 1.87 r from the highlight, within the 1.9 r radius.
    fillRadial(cr, x - r * 0.45, cy - r * 0.6, r * 1.9, pal::kGrass.shade(0.3),
               pal::kGrassDark.shade(-0.15));
    // Highlights on the upper left puffs.
    for (const auto& p : puffs) {
        // Leaves out the two side puffs and the lowest one, which face away from the light.
        if (p[1] > 0.1) continue;
        const double px = x + p[0] * r - p[2] * r * 0.3, py = cy + p[1] * r - p[2] * r * 0.35;
        cairo_arc(cr, px, py, p[2] * r * 0.45, 0, 2 * M_PI);
        fillRadial(cr, px, py, p[2] * r * 0.45, pal::kWhite.withAlpha(0.22),
                   pal::kWhite.withAlpha(0));
    }
    // A few shiny red apples.
    const double apples[][2] = {
        {-0.55, 0.05}, {0.3, -0.2}, {0.6, 0.35}, {-0.2, 0.45}, {0.05, -0.7}};
    for (const auto& a : apples) {
        // Each apple's offset falls inside one of the puffs above; move the puffs and the apples
        // may hang in the air.
        const double ax = x + a[0] * r, ay = cy + a[1] * r, ar = r * 0.085;
        cairo_arc(cr, ax, ay, ar, 0, 2 * M_PI);
        fillRadial(cr, ax - ar * 0.4, ay - ar * 0.4, ar * 1.4, pal::kRed.shade(0.35),
                   pal::kRed.shade(-0.2));
        cairo_arc(cr, ax - ar * 0.35, ay - ar * 0.35, ar * 0.25, 0, 2 * M_PI);
        setColor(cr, pal::kWhite.withAlpha(0.7));
        cairo_fill(cr);
    }
}

void bush(Canvas& c, double cx, double bottom, double r, Color color) {
    cairo_t* cr = c.cr();
    const double puffs[][3] = {{-0.6, -0.45, 0.5}, {0.6, -0.45, 0.5}, {0, -0.7, 0.62}};
    auto path = [&](cairo_t* m) {
        for (const auto& p : puffs) {
            cairo_new_sub_path(m);
            cairo_arc(m, cx + p[0] * r, bottom + p[1] * r, p[2] * r, 0, 2 * M_PI);
        }
        // The box fills the gaps between the puffs and gives the bush a flat foot. Rectangle and
        // arcs wind the same way, so under the winding rule overlaps stay filled.
        cairo_rectangle(m, cx - r * 1.05, bottom - r * 0.5, r * 2.1, r * 0.5);
    };
    dropShadow(c, path, r * 0.08, r * 0.08, r * 0.12);
    path(cr);
    fillRadial(cr, cx - r * 0.4, bottom - r * 1.1, r * 1.8, color.shade(0.3), color.shade(-0.2));
}

}  // namespace assetgen::meadow
