/*
 * Paints a scene background onto a cairo context by stacking flat shapes from back to front, so
 * later shapes cover earlier ones and the order of calls decides what is visible. drawBackdrop
 * turns the ground fraction into pixels, sets up a clip and one random generator, then runs the
 * recipe of the requested scene using the helpers above it. The helpers share the context's
 * colour, line width and cap, and mostly leave them changed on return. They also share the
 * generator, so an added or removed random draw shifts the details drawn after it in that scene.
 */
#include "scenery.h"

#include <cmath>

#include "canvas.h"
#include "palette.h"
#include "random.h"

namespace assetgen::content {

namespace {

// One full turn in radians, used for whole circles and for random wave phases and leaf angles.
constexpr double kTau = 6.283185307179586;

void rect(cairo_t* cr, double x, double y, double w, double h, Color top, Color bottom) {
    cairo_rectangle(cr, x, y, w, h);
    fillVertical(cr, y, y + h, top, bottom);
}

// A smooth wavy edge across the whole width at about `baseY`, closed down to `bottomY`.
void wavePath(cairo_t* cr, double w, double baseY, double bottomY, double amp, double waves,
              double phase) {
    // The outline starts 2 px left of the picture and ends 2 px right of it, so the soft
    // antialiased sides fall outside the clip set by drawBackdrop.
    cairo_move_to(cr, -2, bottomY);
    const int steps = 48;
    // The inclusive bound gives 49 points for 48 segments, the last one exactly at w + 2. At w =
    // 440 a segment is 444 / 48 = 9.25 px wide, short enough to look curved.
    for (int i = 0; i <= steps; ++i) {
        const double x = -2 + (w + 4) * i / steps;
        const double t = double(i) / steps;
        // The second, faster sine breaks the regular rhythm of the first. Together they move the
        // edge by at most 1.35 * amp, so amp 10 stays within 13.5 px of baseY; callers need that
        // bound when they choose how far the layer behind must reach.
        const double y = baseY + amp * std::sin(kTau * (waves * t) + phase) +
                         amp * 0.35 * std::sin(kTau * (waves * 2.3 * t) + phase * 1.7);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w + 2, bottomY);
    cairo_close_path(cr);
}

// The shape reaches below the picture and so hides whatever was painted under its edge. Layers
// therefore have to be drawn from far to near, and things standing on a hill come after it.
void hills(cairo_t* cr, double w, double h, double baseY, double amp, double waves, double phase,
           Color top, Color bottom) {
    wavePath(cr, w, baseY, h + 2, amp, waves, phase);
    fillVertical(cr, baseY - amp, h, top, bottom);
}

// Builds the cloud from five overlapping circles, given as centre x, centre y and radius in units
// of `s`. They span about 1.73 * s across and 1.05 * s down, so s = 70 gives a cloud roughly 121
// px wide around (cx, cy).
void cloud(cairo_t* cr, double cx, double cy, double s, double alpha = 0.92) {
    static const double puffs[][3] = {{-0.55, 0.1, 0.32},
                                      {-0.2, -0.12, 0.42},
                                      {0.25, -0.05, 0.38},
                                      {0.58, 0.12, 0.28},
                                      {0.0, 0.15, 0.36}};
    for (const auto& p : puffs) {
        // Without a new sub-path cairo would join the end of the previous circle to the start of
        // this one with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + p[0] * s, cy + p[1] * s, p[2] * s, 0, kTau);
    }
    // The winding rule merges overlapping puffs, where even-odd would cut holes. Filling them as
    // one path also keeps the translucency even instead of denser at the overlaps.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    fillVertical(cr, cy - 0.5 * s, cy + 0.5 * s, pal::kWhite.withAlpha(alpha),
                 rgb(0xe4f1fb, alpha));
}

void clouds(cairo_t* cr, Random& rnd, double w, double top, double bottom, int count, double size) {
    for (int i = 0; i < count; ++i) {
        // Each cloud stays in the middle 60% of its own slot of width w / count, which prevents
        // clumping. With w = 440 and 3 clouds, the first centre lies between about 29 and 117.
        const double x = w * (i + 0.2 + 0.6 * rnd.unit()) / count;
        cloud(cr, x, rnd.range(top, bottom), size * rnd.range(0.8, 1.2));
    }
}

// The glow is drawn first because the disc has to cover its bright middle. The disc's gradient is
// centred up and to the left by 0.3 * r, which makes the ball look lit from that side.
void sun(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy, r * 1.9, 0, kTau);
    fillRadial(cr, cx, cy, r * 1.9, pal::kSunGlow.withAlpha(0.8), pal::kSunGlow.withAlpha(0));
    cairo_arc(cr, cx, cy, r, 0, kTau);
    fillRadial(cr, cx - r * 0.3, cy - r * 0.3, r * 1.3, pal::kSun.shade(0.5), pal::kSun);
}

// Petal centres sit on a circle of radius r, 72 degrees apart. Neighbours overlap, but a small gap
// of about 0.34 * r remains in the middle, which the 0.6 * r centre hides. The whole flower
// reaches 1.75 * r from (x, y).
void flower(cairo_t* cr, double x, double y, double r, Color petal) {
    for (int k = 0; k < 5; ++k) {
        const double a = kTau * k / 5;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, 0, kTau);
    }
    setColor(cr, petal);
    cairo_fill(cr);
    cairo_arc(cr, x, y, r * 0.6, 0, kTau);
    setColor(cr, pal::kYellow.shade(-0.05));
    cairo_fill(cr);
}

Color petalColor(Random& rnd) {
    static const Color c[] = {pal::kRed,    pal::kPink,   pal::kWhite,
                              pal::kPurple, pal::kOrange, pal::kYellow};
    // The bound 6 has to match the length of the array above.
    return c[rnd.below(6)].shade(0.15);
}

void flowers(cairo_t* cr, Random& rnd, double w, double top, double bottom, int count,
             double size) {
    for (int i = 0; i < count; ++i) {
        // The height is drawn before the size because the size depends on it: the factor runs from
        // 0.6 at `top` to 1.4 at `bottom`, so size 4.5 gives 2.7 to 6.3. The lower limit of 1 on
        // the divisor prevents a division by zero when the band has no height.
        const double y = rnd.range(top, bottom);
        // Nearer flowers (lower down) are drawn larger.
        const double s = size * (0.6 + 0.8 * (y - top) / std::max(1.0, bottom - top));
        flower(cr, rnd.range(0, w), y, s, petalColor(rnd));
    }
}

void grassTufts(cairo_t* cr, Random& rnd, double w, double top, double bottom, int count,
                Color color) {
    setColor(cr, color);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(top, bottom);
        // Three blades fan out from feet 3 px apart to tips 8 px apart and 11 px up; the middle
        // one stays upright. These are fixed pixels, so tufts don't grow with the picture.
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, x + k * 3, y);
            cairo_curve_to(cr, x + k * 3, y - 5, x + k * 6, y - 8, x + k * 8, y - 11);
        }
        cairo_stroke(cr);
    }
}

// Collects the circles in one path and fills it once, so overlapping dots of a translucent colour
// don't become denser where they meet. A count of 0 fills an empty path and draws nothing.
void dots(cairo_t* cr, Random& rnd, double x0, double y0, double x1, double y1, int count,
          double r0, double r1, Color color) {
    setColor(cr, color);
    for (int i = 0; i < count; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, rnd.range(x0, x1), rnd.range(y0, y1), rnd.range(r0, r1), 0, kTau);
    }
    cairo_fill(cr);
}

void twinkles(cairo_t* cr, Random& rnd, double w, double h, int count) {
    for (int i = 0; i < count; ++i) {
        const double x = rnd.range(0, w), y = rnd.range(0, h), r = rnd.range(1.5, 4.0);
        cairo_move_to(cr, x, y - r * 2);
        // Both control points of each curve lie at the centre, which pulls the sides inward and
        // leaves four thin points, each 2 * r long. A star is filled on its own because its
        // opacity is random.
        cairo_curve_to(cr, x, y, x, y, x + r * 2, y);
        cairo_curve_to(cr, x, y, x, y, x, y + r * 2);
        cairo_curve_to(cr, x, y, x, y, x - r * 2, y);
        cairo_curve_to(cr, x, y, x, y, x, y - r * 2);
        setColor(cr, rgb(0xfff6c8, rnd.range(0.6, 1.0)));
        cairo_fill(cr);
    }
}

// `h` is the y of the lower edge here, not a height: the boards cover top to h. `boardH` must be
// positive while top is above h, otherwise the seam loop never ends.
void planks(cairo_t* cr, double w, double top, double h, Color wood, double boardH) {
    rect(cr, 0, top, w, h - top, wood.shade(0.1), wood.shade(-0.1));
    setColor(cr, wood.shade(-0.3).withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    for (double y = top + boardH; y < h; y += boardH) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    setColor(cr, wood.shade(0.4).withAlpha(0.35));
    cairo_set_line_width(cr, 3);
    // A 3 px line centred 1.5 px below the edge covers exactly the first 3 px of the wood, giving
    // a light front edge.
    cairo_move_to(cr, 0, top + 1.5);
    cairo_line_to(cr, w, top + 1.5);
    cairo_stroke(cr);
}

// Starts a row whenever its top is above `bottom`, so the last row may run past it. With tiles of
// 36 and a bottom of 203.5, the sixth row ends at 216; the surface below must be painted
// afterwards to cut it off.
void tiles(cairo_t* cr, double w, double top, double bottom, double size, Color a, Color b) {
    for (double y = top; y < bottom; y += size)
        for (double x = 0; x < w; x += size) {
            // Column plus row decides the colour, which gives a chequerboard: column 2 in row 1
            // sums to 3, is odd and takes `a`.
            const bool odd = (int(x / size) + int((y - top) / size)) % 2;
            // Insetting each tile by 1.5 px per side leaves a 3 px joint between neighbours, which
            // this function doesn't paint.
            roundedRect(cr, x + 1.5, y + 1.5, size - 3, size - 3, size * 0.12);
            setColor(cr, odd ? a : b);
            cairo_fill(cr);
        }
}

// The ellipse is a unit circle built under a scaled matrix. Both radii must be non-zero, because
// cairo puts the context into an error state on a zero scale.
void rug(cairo_t* cr, double cx, double cy, double rx, double ry, Color color) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    // The path survives the restore, since cairo doesn't keep it in the saved state. Stroking
    // after the scale is gone keeps the border 4 px wide all round instead of stretching it with
    // the ellipse.
    cairo_restore(cr);
    setColor(cr, color);
    cairo_fill_preserve(cr);
    setColor(cr, pal::kWhite.withAlpha(0.45));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Stacks three tiers, each 0.25 * hgt lower and wider than the one above, and overlapping because
// a tier is 0.42 * hgt tall. With baseY 200 and hgt 100 they span 100-142, 125-167 and 150-192:
// there is no trunk, and the lowest edge ends 8 px above baseY.
void pine(cairo_t* cr, double x, double baseY, double hgt, Color color) {
    for (int k = 0; k < 3; ++k) {
        const double top = baseY - hgt + k * hgt * 0.25, wide = hgt * (0.22 + 0.1 * k);
        cairo_move_to(cr, x, top);
        cairo_curve_to(cr, x + wide * 0.3, top + hgt * 0.2, x + wide, top + hgt * 0.38, x + wide,
                       top + hgt * 0.42);
        cairo_line_to(cr, x - wide, top + hgt * 0.42);
        cairo_curve_to(cr, x - wide, top + hgt * 0.38, x - wide * 0.3, top + hgt * 0.2, x, top);
        cairo_close_path(cr);
    }
    setColor(cr, color);
    cairo_fill(cr);
}

// The trunk ends 0.75 * s above the ground, while the flat crown covers 0.66 to 0.94 * s, so the
// crown has to be drawn second to hide the trunk's end.
void acacia(cairo_t* cr, double x, double baseY, double s) {
    setColor(cr, rgb(0x8a5a3c));
    cairo_set_line_width(cr, s * 0.07);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x, baseY - s * 0.4, x + s * 0.1, baseY - s * 0.6, x + s * 0.05,
                   baseY - s * 0.75);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x + s * 0.05, baseY - s * 0.8);
    cairo_scale(cr, s * 0.55, s * 0.14);
    cairo_arc(cr, 0, 0, 1, 0, kTau);
    cairo_restore(cr);
    setColor(cr, rgb(0x6f9e3a));
    cairo_fill(cr);
}

// The leaf is laid out along the positive x axis and then turned about its stem at (x, y). Since y
// grows downward, angle 0 points right, positive angles turn clockwise and negative ones point the
// leaf upward.
void leaf(cairo_t* cr, double x, double y, double len, double angle, Color color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.28, len * 0.75, -len * 0.22, len, 0);
    cairo_curve_to(cr, len * 0.75, len * 0.22, len * 0.3, len * 0.28, 0, 0);
    cairo_restore(cr);
    setColor(cr, color);
    cairo_fill(cr);
}

// The two control points pull 14 px to opposite sides and give an S bend. The curve itself sways
// only about 4 px, whatever the height.
void seaweed(cairo_t* cr, double x, double baseY, double hgt, Color color) {
    setColor(cr, color);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x, baseY);
    cairo_curve_to(cr, x - 14, baseY - hgt * 0.33, x + 14, baseY - hgt * 0.66, x, baseY - hgt);
    cairo_stroke(cr);
}

void fence(cairo_t* cr, double w, double baseY, double hgt) {
    const Color wood = rgb(0xf3e2c4);
    setColor(cr, wood.shade(-0.15));
    cairo_rectangle(cr, 0, baseY - hgt * 0.75, w, hgt * 0.12);
    cairo_rectangle(cr, 0, baseY - hgt * 0.4, w, hgt * 0.12);
    cairo_fill(cr);
    for (double x = 8; x < w; x += hgt * 0.55) {
        cairo_move_to(cr, x, baseY);
        cairo_line_to(cr, x, baseY - hgt * 0.85);
        cairo_line_to(cr, x + hgt * 0.12, baseY - hgt);
        cairo_line_to(cr, x + hgt * 0.24, baseY - hgt * 0.85);
        cairo_line_to(cr, x + hgt * 0.24, baseY);
        cairo_close_path(cr);
    }
    setColor(cr, wood);
    cairo_fill(cr);
}

void houseShape(cairo_t* cr, double x, double baseY, double wide, double high, Color wall,
                Color roof) {
    cairo_rectangle(cr, x, baseY - high, wide, high);
    setColor(cr, wall);
    cairo_fill(cr);
    cairo_move_to(cr, x - wide * 0.1, baseY - high);
    cairo_line_to(cr, x + wide / 2, baseY - high - wide * 0.45);
    cairo_line_to(cr, x + wide * 1.1, baseY - high);
    cairo_close_path(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    setColor(cr, pal::kWhite.withAlpha(0.75));
    // Windows start at 0.18 and 0.60 of the width and are 0.22 wide, which leaves equal margins of
    // 0.18 at both walls.
    for (int k = 0; k < 2; ++k) {
        roundedRect(cr, x + wide * (0.18 + 0.42 * k), baseY - high * 0.75, wide * 0.22, high * 0.25,
                    3);
        cairo_fill(cr);
    }
}

void bunting(cairo_t* cr, double w, double y, double sag) {
    static const Color flags[] = {pal::kRed,   pal::kYellow, pal::kBlue,
                                  pal::kGreen, pal::kPink,   pal::kOrange};
    setColor(cr, pal::kInk.withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, w * 0.3, y + sag, w * 0.7, y + sag, w, y);
    cairo_stroke(cr);
    // Widths below 34 give n = 0, and the loop with its division by n is skipped. At w = 440 there
    // are 12 flags, about 37 px apart and 24 px wide.
    const int n = int(w / 34);
    for (int i = 0; i < n; ++i) {
        const double t = (i + 0.5) / n, x = t * w;
        // This equals 3 * sag * t * (1 - t), the height of the string's Bezier curve at the same
        // t, so the flags hang on the string. Its deepest point is 0.75 * sag; changing the
        // control points above means changing this too.
        const double yy = y + sag * 4 * t * (1 - t) * 0.75;
        cairo_move_to(cr, x - 12, yy);
        cairo_line_to(cr, x + 12, yy);
        cairo_line_to(cr, x, yy + 26);
        cairo_close_path(cr);
        setColor(cr, flags[i % 6]);
        cairo_fill(cr);
    }
}

void blueSky(cairo_t* cr, double w, double h) {
    rect(cr, 0, 0, w, h, pal::kSkyTop, pal::kSkyHorizon);
}

// The sky runs 10 px below the ground line so that no gap opens under the dips of the far hills.
// At h = 370 and ground 185 those dips reach at most about 188, while the sky ends at 195. The
// nearer grass then covers the foot of the far hills.
void meadowBase(cairo_t* cr, Random& rnd, double w, double h, double ground) {
    blueSky(cr, w, ground + 10);
    clouds(cr, rnd, w, h * 0.08, ground * 0.55, 3, w * 0.16);
    hills(cr, w, h, ground - h * 0.04, h * 0.035, 1.3, rnd.range(0, kTau), pal::kHillFar,
          pal::kHillFar.shade(-0.1));
    hills(cr, w, h, ground + h * 0.02, h * 0.02, 0.8, rnd.range(0, kTau), pal::kGrass.shade(0.1),
          pal::kGrassDark);
    grassTufts(cr, rnd, w, ground + h * 0.08, h, int(w / 22), pal::kGrassDark.shade(-0.15));
}

// The floor gets four boards whatever its height. The skirting comes last and occupies the 8 px of
// wall just above the floor line.
void wallAndFloor(cairo_t* cr, double w, double h, double floorY, Color wall, Color floor) {
    rect(cr, 0, 0, w, floorY, wall.shade(0.2), wall);
    planks(cr, w, floorY, h, floor, (h - floorY) / 4);
    // Skirting board.
    rect(cr, 0, floorY - 8, w, 8, pal::kWhite, pal::kCream.shade(-0.08));
}

}  // namespace

// Values nearer 1 leave less ground: at h = 370 the open sky scene starts its ground at 296, a
// meadow at 185. A scene without its own case, including a newly added one, gets 0.5.
double groundLine(Backdrop b) {
    switch (b) {
        case Backdrop::Space:
        case Backdrop::Underwater:
        case Backdrop::Sky:
            return 0.8;
        case Backdrop::Kitchen:
            return 0.55;
        case Backdrop::Stage:
            return 0.6;
        default:
            return 0.5;
    }
}

void drawBackdrop(cairo_t* cr, int iw, int ih, Backdrop b, std::uint32_t seed,
                  double groundFraction) {
    // Mixing in the scene's value gives different scenes different details for the same seed; the
    // unsigned arithmetic may wrap harmlessly. That value is the enumerator's position, so
    // inserting one in the middle of Backdrop changes the random details of the scenes after it.
    Random rnd(seed * 7919u + std::uint32_t(b) * 104729u + 17u);
    const double w = iw, h = ih;
    // Only negative fractions select the default; 0 is taken literally and puts the ground at the
    // top edge.
    const double ground = h * (groundFraction < 0 ? groundLine(b) : groundFraction);
    // Many shapes deliberately run over the picture's edges and rely on this clip. The matching
    // restore at the end removes it and gives the caller back its colour and line settings.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // There is no default case, so a new Backdrop value draws nothing until it gets a case here.
    switch (b) {
        case Backdrop::Meadow:
            meadowBase(cr, rnd, w, h, ground);
            flowers(cr, rnd, w, ground + h * 0.08, h - 6, int(w / 30), 4.5);
            break;
        case Backdrop::Farm:
            meadowBase(cr, rnd, w, h, ground);
            // The fence stands on the finished meadow, and the flowers begin 0.06 * h below its
            // foot, which leaves the pickets uncovered.
            fence(cr, w, ground + h * 0.06, h * 0.1);
            flowers(cr, rnd, w, ground + h * 0.12, h - 6, int(w / 60), 4);
            break;
        case Backdrop::Garden:
            meadowBase(cr, rnd, w, h, ground);
            // Three translucent beds lie 0.12, 0.26 and 0.40 of the height below the ground line.
            // They are 1.1 * w wide, so both ends run out of the picture and they read as rows.
            for (int row = 0; row < 3; ++row) {
                const double y = ground + h * (0.12 + 0.14 * row);
                cairo_save(cr);
                cairo_translate(cr, w / 2, y);
                cairo_scale(cr, w * 0.55, h * 0.05);
                cairo_arc(cr, 0, 0, 1, 0, kTau);
                cairo_restore(cr);
                setColor(cr, rgb(0x8d6e4f).withAlpha(0.35));
                cairo_fill(cr);
            }
            flowers(cr, rnd, w, ground + h * 0.06, h - 6, int(w / 14), 5);
            break;
        case Backdrop::Pond: {
            meadowBase(cr, rnd, w, h, ground);
            cairo_save(cr);
            // The water covers 0.19 to 0.91 of the ground's depth. The ripples, at 0.35 to 0.71,
            // stay inside it; moving or shrinking the pond means moving them as well.
            cairo_translate(cr, w * 0.5, ground + (h - ground) * 0.55);
            cairo_scale(cr, w * 0.46, (h - ground) * 0.36);
            cairo_arc(cr, 0, 0, 1, 0, kTau);
            cairo_restore(cr);
            fillVertical(cr, ground, h, rgb(0x7fd3f7), rgb(0x3a9bd6));
            setColor(cr, pal::kWhite.withAlpha(0.5));
            cairo_set_line_width(cr, 3);
            for (int k = 0; k < 4; ++k) {
                const double y = ground + (h - ground) * (0.35 + 0.12 * k);
                const double x = w * (0.3 + 0.12 * (k % 2));
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 15, y - 4, x + 30, y + 4, x + 45, y);
            }
            cairo_stroke(cr);
            // These flowers keep to a narrow band at the far bank, which by default meets the
            // grass 0.095 * h below the ground line.
            flowers(cr, rnd, w, ground + h * 0.04, ground + h * 0.1, int(w / 40), 3.5);
            break;
        }
        case Backdrop::Forest:
            // The sky goes 0.1 * h below the ground line because it shows between the trees down
            // to the clearing, whose edge can dip to about 0.06 * h below that line.
            blueSky(cr, w, ground + h * 0.1);
            clouds(cr, rnd, w, h * 0.06, ground * 0.4, 2, w * 0.14);
            for (int k = 0; k < int(w / 28); ++k)
                pine(cr, rnd.range(-10, w + 10), ground + 8, rnd.range(h * 0.18, h * 0.3),
                     rgb(0x5e9e6e).shade(rnd.range(-0.1, 0.15)));
            // The nearer row is darker, a little taller and set lower, and is drawn after the pale
            // row to give depth. The clearing follows and covers what reaches below its edge.
            for (int k = 0; k < int(w / 40); ++k)
                pine(cr, rnd.range(-10, w + 10), ground + h * 0.05, rnd.range(h * 0.2, h * 0.32),
                     rgb(0x3f8a55).shade(rnd.range(-0.1, 0.1)));
            hills(cr, w, h, ground + h * 0.04, h * 0.015, 1, 0, rgb(0x86c95a), rgb(0x4e9a3c));
            grassTufts(cr, rnd, w, ground + h * 0.1, h, int(w / 20), rgb(0x3d7f2e));
            dots(cr, rnd, 0, ground + h * 0.1, w, h, int(w / 35), 2, 4, rgb(0xfff2a8, 0.8));
            break;
        // Sun, hill outline and trees are fixed here; the seed moves only the grass tufts.
        case Backdrop::Savanna:
            rect(cr, 0, 0, w, ground + 10, rgb(0xffc46b), rgb(0xffeab8));
            sun(cr, w * 0.8, h * 0.16, h * 0.06);
            hills(cr, w, h, ground, h * 0.02, 0.7, 1.0, rgb(0xe9c46a), rgb(0xc9963f));
            acacia(cr, w * 0.15, ground + h * 0.03, h * 0.35);
            acacia(cr, w * 0.82, ground + h * 0.01, h * 0.25);
            grassTufts(cr, rnd, w, ground + h * 0.06, h, int(w / 18), rgb(0xa8782e));
            break;
        case Backdrop::Jungle:
            rect(cr, 0, 0, w, h, rgb(0x9be08a), rgb(0x3f9a4d));
            for (int k = 0; k < int(w / 12); ++k)
                leaf(cr, rnd.range(-20, w + 20), rnd.range(-20, h * 0.45), rnd.range(40, 90),
                     rnd.range(0, kTau),
                     rgb(0x2f8f4a).shade(rnd.range(-0.2, 0.25)).withAlpha(0.85));
            hills(cr, w, h, ground + h * 0.05, h * 0.02, 1.2, 0.4, rgb(0x78c45a), rgb(0x3b8a3a));
            // Foreground leaves are rooted 5 px below the picture. The negated angles, about 34 to
            // 143 degrees, point them up and to either side.
            for (int k = 0; k < int(w / 30); ++k)
                leaf(cr, rnd.range(0, w), h + 5, rnd.range(40, 80), -rnd.range(0.6, 2.5),
                     rgb(0x2e7d3a).shade(rnd.range(-0.1, 0.2)));
            break;
        case Backdrop::Beach: {
            // The horizon lies above the ground line, since ground marks roughly where the sand
            // begins.
            const double sea = ground - h * 0.1;
            blueSky(cr, w, sea + 4);
            sun(cr, w * 0.85, h * 0.14, h * 0.055);
            clouds(cr, rnd, w, h * 0.06, sea * 0.5, 2, w * 0.14);
            // The water continues to 0.08 * h below the ground line, because the wavy sand edge
            // can dip to about 0.07 * h below it. At h = 370 that is 29.6 px against 26, so no gap
            // shows.
            rect(cr, 0, sea, w, ground - sea + h * 0.08, rgb(0x4cc3e8), rgb(0x1f8fc9));
            setColor(cr, pal::kWhite.withAlpha(0.55));
            cairo_set_line_width(cr, 2.5);
            for (int k = 0; k < int(w / 50); ++k) {
                const double x = rnd.range(0, w), y = rnd.range(sea + 6, ground + h * 0.03);
                cairo_move_to(cr, x, y);
                cairo_curve_to(cr, x + 8, y - 4, x + 16, y - 4, x + 24, y);
            }
            cairo_stroke(cr);
            hills(cr, w, h, ground + h * 0.05, h * 0.015, 1.1, 2.0, rgb(0xffe7b0), rgb(0xf1c77e));
            dots(cr, rnd, 0, ground + h * 0.1, w, h, int(w / 8), 0.8, 1.6, rgb(0xc99a55, 0.6));
            break;
        }
        case Backdrop::Underwater:
            rect(cr, 0, 0, w, h, rgb(0x6fd6f2), rgb(0x1d6fb8));
            // Four slanted light shafts widen from 0.08 * w to 0.1 * w on the way down. They don't
            // overlap, and the last one is cut off by the right edge.
            for (int k = 0; k < 4; ++k) {
                const double x = w * (0.1 + 0.25 * k);
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + w * 0.08, 0);
                cairo_line_to(cr, x + w * 0.2, h * 0.8);
                cairo_line_to(cr, x + w * 0.1, h * 0.8);
                cairo_close_path(cr);
            }
            setColor(cr, pal::kWhite.withAlpha(0.08));
            cairo_fill(cr);
            hills(cr, w, h, ground + h * 0.06, h * 0.02, 1.4, 0.5, rgb(0xf7dca0), rgb(0xd9b26a));
            // Weeds are rooted 4 px below the picture so that their round lower ends are clipped
            // away.
            for (int k = 0; k < int(w / 45); ++k)
                seaweed(cr, rnd.range(0, w), h + 4, rnd.range(h * 0.15, h * 0.3),
                        rgb(0x2fae6b).shade(rnd.range(-0.15, 0.2)));
            setColor(cr, pal::kWhite.withAlpha(0.45));
            cairo_set_line_width(cr, 1.5);
            for (int k = 0; k < int(w / 18); ++k) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, rnd.range(0, w), rnd.range(0, h * 0.85), rnd.range(2, 6), 0, kTau);
            }
            cairo_stroke(cr);
            break;
        case Backdrop::Snow:
            rect(cr, 0, 0, w, ground + 10, rgb(0x9fd4f5), rgb(0xe6f6ff));
            hills(cr, w, h, ground - h * 0.05, h * 0.04, 1.2, rnd.range(0, kTau), rgb(0xe9f3fb),
                  rgb(0xc9dff0));
            // The pines go between the two snow layers: in front of the far hills, behind the near
            // drift. The flakes come last and so fall in front of everything.
            for (int k = 0; k < int(w / 60); ++k)
                pine(cr, rnd.range(0, w), ground, rnd.range(h * 0.12, h * 0.2), rgb(0x4f9a78));
            hills(cr, w, h, ground + h * 0.04, h * 0.02, 0.8, rnd.range(0, kTau), pal::kWhite,
                  rgb(0xdcecf8));
            dots(cr, rnd, 0, 0, w, h, int(w / 6), 1.2, 3.2, pal::kWhite.withAlpha(0.9));
            break;
        // This scene has no ground, so the ground fraction has no effect on it. The violet glow is
        // laid over the stars and fades to nothing at its rim.
        case Backdrop::Space:
            rect(cr, 0, 0, w, h, rgb(0x1b1f4f), rgb(0x4b2f7a));
            dots(cr, rnd, 0, 0, w, h, int(w / 3), 0.6, 1.5, pal::kWhite.withAlpha(0.7));
            twinkles(cr, rnd, w, h, int(w / 40));
            cairo_arc(cr, w * 0.2, h * 0.25, h * 0.25, 0, kTau);
            fillRadial(cr, w * 0.2, h * 0.25, h * 0.25, rgb(0x9b6bf2, 0.35), rgb(0x9b6bf2, 0));
            break;
        case Backdrop::Night:
            rect(cr, 0, 0, w, ground + 10, rgb(0x1e2a5e), rgb(0x4a5fa3));
            // Stars are scattered down to the ground line, and the hills painted afterwards hide
            // the low ones.
            dots(cr, rnd, 0, 0, w, ground, int(w / 5), 0.6, 1.6, pal::kWhite.withAlpha(0.75));
            twinkles(cr, rnd, w, ground, int(w / 45));
            hills(cr, w, h, ground - h * 0.02, h * 0.04, 1.1, rnd.range(0, kTau), rgb(0x3e6a5c),
                  rgb(0x2c4f45));
            hills(cr, w, h, ground + h * 0.06, h * 0.02, 0.7, rnd.range(0, kTau), rgb(0x4d8a5a),
                  rgb(0x2f5e3c));
            break;
        case Backdrop::Sky:
            rect(cr, 0, 0, w, h, pal::kSkyTop.shade(-0.05), pal::kSkyHorizon);
            clouds(cr, rnd, w, h * 0.1, h * 0.7, 5, w * 0.13);
            hills(cr, w, h, ground + h * 0.04, h * 0.03, 1.5, rnd.range(0, kTau), pal::kHillFar,
                  pal::kGrass);
            break;
        case Backdrop::Town: {
            blueSky(cr, w, ground + 10);
            clouds(cr, rnd, w, h * 0.06, ground * 0.35, 2, w * 0.13);
            static const Color walls[] = {rgb(0xffd6a5), rgb(0xcde7ff), rgb(0xffc8dd),
                                          rgb(0xd8f3dc), rgb(0xfff1a8)};
            static const Color roofs[] = {pal::kRed, pal::kBlue, pal::kPurple, pal::kOrange,
                                          pal::kTeal};
            // Houses advance by 70 to 100 px and are 50 to 70 px wide, so their walls don't
            // overlap. Starting at -10 lets the left edge cut the first house, as if the street
            // went on.
            for (double x = -10; x < w; x += rnd.range(70, 100)) {
                const double wide = rnd.range(50, 70);
                // One index picks both wall and roof, so colours come in fixed pairs. The bound 5
                // has to match both arrays.
                const int c = rnd.below(5);
                houseShape(cr, x, ground + 4, wide, rnd.range(h * 0.1, h * 0.18), walls[c],
                           roofs[c].shade(0.2));
            }
            // The pavement covers the lowest 4 px of the houses, which gives them a straight foot.
            rect(cr, 0, ground, w, h * 0.06, rgb(0xe8e2d6), rgb(0xd6cfc0));
            // The height h overshoots the picture and is clipped, but the gradient still spans all
            // of it. At h = 370 the visible 163 px show only the upper 44% of the colour change.
            rect(cr, 0, ground + h * 0.06, w, h, rgb(0x8d97a5), rgb(0x6c7686));
            setColor(cr, pal::kWhite.withAlpha(0.85));
            for (double x = 10; x < w; x += 60) {
                roundedRect(cr, x, ground + h * 0.27, 32, 6, 3);
                cairo_fill(cr);
            }
            break;
        }
        // Nothing random is used here, so the seed makes no difference to the dunes.
        case Backdrop::Desert:
            rect(cr, 0, 0, w, ground + 10, rgb(0xff9f6b), rgb(0xffe0a3));
            sun(cr, w * 0.25, h * 0.18, h * 0.07);
            hills(cr, w, h, ground - h * 0.03, h * 0.05, 0.9, 0.3, rgb(0xf4c27a), rgb(0xe3a65a));
            hills(cr, w, h, ground + h * 0.08, h * 0.04, 0.6, 2.1, rgb(0xfad59a), rgb(0xeab56d));
            break;
        case Backdrop::Kitchen:
            tiles(cr, w, 0, ground, 36, rgb(0xfff3e0), rgb(0xffe9c9));
            planks(cr, w, ground, h, pal::kWood, (h - ground) / 3);
            break;
        case Backdrop::Room:
            wallAndFloor(cr, w, h, ground, rgb(0xcfe8ff), pal::kWood.shade(0.15));
            dots(cr, rnd, 0, 0, w, ground - 10, int(w / 9), 3, 5, pal::kWhite.withAlpha(0.55));
            rug(cr, w / 2, ground + (h - ground) * 0.55, w * 0.42, (h - ground) * 0.32,
                pal::kPink.shade(0.25));
            break;
        case Backdrop::Bathroom:
            tiles(cr, w, 0, ground, 40, rgb(0xd4f1fb), rgb(0xbfe8f7));
            tiles(cr, w, ground, h + 40, 50, rgb(0xf3f6fa), rgb(0xe1e7ef));
            rug(cr, w / 2, ground + (h - ground) * 0.6, w * 0.3, (h - ground) * 0.25,
                pal::kTeal.shade(0.35));
            break;
        case Backdrop::Party:
            wallAndFloor(cr, w, h, ground, rgb(0xffe1ef), pal::kWood.shade(0.2));
            // The string dips to 0.14 * h at its middle (0.05 plus 0.75 * 0.12), and the flags
            // hang 26 px further. The dots begin at 0.15 * h and can therefore lie over the flag
            // tips.
            bunting(cr, w, h * 0.05, h * 0.12);
            dots(cr, rnd, 0, h * 0.15, w, ground - 10, int(w / 12), 2, 4,
                 pal::kYellow.withAlpha(0.6));
            break;
        case Backdrop::Classroom: {
            wallAndFloor(cr, w, h, ground, rgb(0xfff1c9), pal::kWood);
            // The board runs from 0.08 * h down to 0.1 * h above the floor, so a custom ground
            // fraction must be well above 0.18 to leave it any height. The green panel is inset by
            // 8 px, which leaves the frame.
            roundedRect(cr, w * 0.12, h * 0.08, w * 0.76, ground - h * 0.18, 8);
            setColor(cr, pal::kWoodDark);
            cairo_fill(cr);
            roundedRect(cr, w * 0.12 + 8, h * 0.08 + 8, w * 0.76 - 16, ground - h * 0.18 - 16, 4);
            setColor(cr, rgb(0x3f7d5c));
            cairo_fill(cr);
            setColor(cr, pal::kWhite.withAlpha(0.6));
            cairo_set_line_width(cr, 3);
            cairo_move_to(cr, w * 0.2, h * 0.2);
            cairo_curve_to(cr, w * 0.3, h * 0.12, w * 0.4, h * 0.28, w * 0.5, h * 0.18);
            cairo_stroke(cr);
            break;
        }
        case Backdrop::Stage: {
            rect(cr, 0, 0, w, ground, rgb(0x4a2c6e), rgb(0x2b1a45));
            // The light cone widens from 0.3 * w at the top to 0.8 * w at the floor. The boards
            // are painted after it and stay untinted.
            cairo_move_to(cr, w * 0.35, 0);
            cairo_line_to(cr, w * 0.65, 0);
            cairo_line_to(cr, w * 0.9, ground);
            cairo_line_to(cr, w * 0.1, ground);
            cairo_close_path(cr);
            setColor(cr, rgb(0xfff3b0, 0.18));
            cairo_fill(cr);
            planks(cr, w, ground, h, pal::kWood.shade(0.05), (h - ground) / 3);
            // One outline serves both curtains: `dir` mirrors it at the right edge. They hang 20
            // px over the boards, so they must follow the planks.
            for (int side = 0; side < 2; ++side) {
                const double x = side ? w : 0, dir = side ? -1 : 1;
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + dir * w * 0.2, 0);
                cairo_curve_to(cr, x + dir * w * 0.12, h * 0.3, x + dir * w * 0.16, h * 0.6,
                               x + dir * w * 0.08, ground + 20);
                cairo_line_to(cr, x, ground + 20);
                cairo_close_path(cr);
                fillVertical(cr, 0, ground, rgb(0xe63946), rgb(0xa4161a));
            }
            break;
        }
        case Backdrop::Field: {
            blueSky(cr, w, ground + 10);
            clouds(cr, rnd, w, h * 0.06, ground * 0.45, 3, w * 0.13);
            for (int k = 0; k < 8; ++k) {
                const double y0 = ground + (h - ground) * k / 8.0;
                // The extra pixel of height lets neighbouring stripes overlap, which hides
                // antialiased seams at fractional positions.
                rect(cr, 0, y0, w, (h - ground) / 8.0 + 1, k % 2 ? rgb(0x6cc24a) : rgb(0x7fd35a),
                     k % 2 ? rgb(0x62b842) : rgb(0x74c952));
            }
            setColor(cr, pal::kWhite.withAlpha(0.85));
            cairo_set_line_width(cr, 4);
            cairo_move_to(cr, w / 2, ground);
            cairo_line_to(cr, w / 2, h);
            cairo_stroke(cr);
            cairo_save(cr);
            cairo_translate(cr, w / 2, ground + (h - ground) * 0.5);
            cairo_scale(cr, w * 0.18, (h - ground) * 0.22);
            cairo_arc(cr, 0, 0, 1, 0, kTau);
            // As in rug, the scale is dropped before stroking so that the flattened circle keeps
            // an even 4 px line.
            cairo_restore(cr);
            cairo_stroke(cr);
            break;
        }
        case Backdrop::Candy: {
            rect(cr, 0, 0, w, ground, rgb(0xffd6e8), rgb(0xffc2dc));
            setColor(cr, pal::kWhite.withAlpha(0.5));
            // Stripes shift right by `ground` over a height of `ground`, a 45 degree slant.
            // Starting at -h covers the lower left corner as long as ground is at most h: with 370
            // and 185 the first stripe reaches the floor at x = -185.
            for (double x = -h; x < w; x += 44) {
                cairo_move_to(cr, x, 0);
                cairo_line_to(cr, x + 22, 0);
                cairo_line_to(cr, x + 22 + ground, ground);
                cairo_line_to(cr, x + ground, ground);
                cairo_close_path(cr);
            }
            cairo_fill(cr);
            tiles(cr, w, ground, h + 50, 46, rgb(0xe9d7ff), rgb(0xfbe7ff));
            break;
        }
    }
    cairo_restore(cr);
}

}  // namespace assetgen::content
