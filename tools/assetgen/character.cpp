// The character: a cheerful child in a red star shirt and blue shorts, in the eight parts the
// scenes assemble (shadow, body, face with eyes open and closed, two sleeves, two hands).
//
// The scenes put the parts together in a 300 x 500 holder, origin bottom left, y up:
//   shadow  anchor (0.5, 1)   at (150, 0)        its top edge on the holder's floor
//   body    anchor (0.5, 1)   at (150, 300)      hangs down from y 300
//   face    anchor (0.6, 0)   at (body w / 2 - 10, body h - 22) on the body: the neck pivot
//   sleeve1 anchor (0.4, 0.9) at (188, 260), behind the body; hand1 anchor (0.3, 0.9) at
//           (sleeve w / 2 + 15, 7) on it
//   sleeve2 anchor (0.7, 0.9) at (88, 252), in front; hand2 anchor (0.3, 0.9) at
//           (sleeve w / 2 - 7, 5) on it
// Every picture below is drawn so that those anchors fall on the joints: the shoulders on the
// sleeves' pivots, the wrists on the hands' pivots, the neck on the face's pivot, the shoes on
// the middle of the shadow. The face and arms sway a few degrees about those points.
#include <cmath>

#include "hash.h"
#include "picture_job.h"
#include "style.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "character-v5";

const Color kSkin = rgb(0xf6c59c);
const Color kHair = rgb(0x8a5230);
const Color kShirt = pal::kRed;
const Color kShorts = pal::kBlue;
const Color kShoe = pal::kPurple;

// Body picture: 180 x 320; top edge at holder y 300, so canvas y = 300 - holder y, and canvas
// x = holder x - 60.
constexpr int kBodyW = 180, kBodyH = 320;
// Face picture: 310 x 225; its pivot (0.6, 0) is canvas (186, 225). The head sits 5 px right of
// the pivot, so the canvas must reach 0.4 W >= head radius + ear + outline to the right of it.
constexpr int kFaceW = 310, kFaceH = 225;
// Sleeves 80 and 92 wide, 150 tall (pivot 0.4 / 0.7 across, 15 px below the top), so each has
// room for its arm to slant out to the hand; hands 54 x 54.
constexpr int kSleeve1W = 80, kSleeve2W = 92, kSleeveH = 150, kHandW = 54, kHandH = 54;

void outline(cairo_t* cr, Color base, double width) {
    setColor(cr, base.shade(-0.45).withAlpha(0.55));
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the current path (kept) lit from the upper left, then outlines it.
void shapeFill(cairo_t* cr, double x0, double y0, double x1, double y1, Color base) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const Color a = base.shade(0.22), b = base.shade(-0.12);
    cairo_pattern_add_color_stop_rgb(p, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, b.r, b.g, b.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, base, 3);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

bool shadow(Canvas& c) {
    cairo_t* cr = c.cr();
    ellipse(cr, c.width() / 2.0, 18, 98, 15);
    fillRadial(cr, c.width() / 2.0, 18, 98, pal::kShadow.withAlpha(0.38),
               pal::kShadow.withAlpha(0.0));
    return true;
}

bool body(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = kBodyW / 2.0;
    // Legs (behind the shorts) and socks.
    for (double lx : {cx - 24, cx + 24}) {
        roundedRect(cr, lx - 15, 200, 30, 80, 12);
        shapeFill(cr, lx - 15, 200, lx + 15, 280, kSkin);
        cairo_new_path(cr);
        roundedRect(cr, lx - 16, 258, 32, 22, 6);
        shapeFill(cr, lx - 16, 258, lx + 16, 280, pal::kWhite.shade(-0.05));
        cairo_new_path(cr);
    }
    // Shoes, pointing a little outward, with white soles.
    for (int side : {-1, 1}) {
        const double sx = cx + side * 30;
        ellipse(cr, sx, 300, 34, 17);
        shapeFill(cr, sx - 34, 283, sx + 34, 317, pal::kWhite.shade(-0.08));
        cairo_new_path(cr);
        ellipse(cr, sx + side * 2, 293, 30, 16);
        shapeFill(cr, sx - 30, 277, sx + 30, 309, kShoe);
        cairo_new_path(cr);
        ellipse(cr, sx - 8, 287, 9, 5);
        setColor(cr, pal::kWhite.withAlpha(0.45));
        cairo_fill(cr);
    }
    // Shorts.
    cairo_move_to(cr, cx - 58, 150);
    cairo_line_to(cr, cx + 58, 150);
    cairo_curve_to(cr, cx + 62, 180, cx + 60, 205, cx + 56, 218);
    cairo_line_to(cr, cx + 6, 218);
    cairo_line_to(cr, cx, 196);
    cairo_line_to(cr, cx - 6, 218);
    cairo_line_to(cr, cx - 56, 218);
    cairo_curve_to(cr, cx - 60, 205, cx - 62, 180, cx - 58, 150);
    cairo_close_path(cr);
    shapeFill(cr, cx - 60, 150, cx + 60, 218, kShorts);
    cairo_new_path(cr);
    // Neck, under the face's chin.
    roundedRect(cr, cx - 20, 0, 40, 36, 12);
    shapeFill(cr, cx - 20, 0, cx + 20, 36, kSkin.shade(-0.08));
    cairo_new_path(cr);
    // Shirt: rounded shoulders at the sleeves' pivots (canvas x 28 and 128), a round collar.
    cairo_move_to(cr, cx - 28, 22);
    cairo_curve_to(cr, cx - 44, 22, cx - 54, 30, cx - 54, 52);
    cairo_curve_to(cr, cx - 56, 90, cx - 58, 140, cx - 56, 166);
    cairo_line_to(cr, cx + 56, 166);
    cairo_curve_to(cr, cx + 58, 140, cx + 56, 90, cx + 54, 52);
    cairo_curve_to(cr, cx + 54, 30, cx + 44, 22, cx + 28, 22);
    cairo_curve_to(cr, cx + 22, 38, cx - 22, 38, cx - 30, 22);
    cairo_close_path(cr);
    shapeFill(cr, cx - 56, 22, cx + 56, 166, kShirt);
    cairo_new_path(cr);
    // Collar trim and the big star on the chest.
    cairo_move_to(cr, cx - 30, 23);
    cairo_curve_to(cr, cx - 22, 40, cx + 22, 40, cx + 30, 23);
    setColor(cr, pal::kWhite.withAlpha(0.9));
    cairo_set_line_width(cr, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    icons::starPath(cr, cx, 96, 30, 0.5, 0.3);
    fillVertical(cr, 66, 126, pal::kYellow.shade(0.4), pal::kYellow.shade(-0.05));
    // Straps of the shorts over the shirt.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 34, 40);
        cairo_line_to(cr, cx + side * 32, 152);
        setColor(cr, kShorts.shade(-0.05));
        cairo_set_line_width(cr, 12);
        cairo_stroke(cr);
        cairo_arc(cr, cx + side * 32, 138, 6, 0, 2 * M_PI);
        setColor(cr, pal::kYellow);
        cairo_fill(cr);
    }
    gloss(cr, cx - 56, 22, 112, 140, 40, 0.18);
    return true;
}

bool face(Canvas& c, bool eyesOpen) {
    cairo_t* cr = c.cr();
    // Head centre: 5 px right of the pivot column, so it stands over the body.
    const double cx = kFaceW * 0.6 + 5, cy = 122, r = 92;
    // Ears.
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * (r - 4), cy + 8, 20, 24);
        shapeFill(cr, cx - r - 20, cy - 16, cx + r + 20, cy + 32, kSkin);
        cairo_new_path(cr);
        ellipse(cr, cx + side * (r - 2), cy + 9, 9, 12);
        setColor(cr, kSkin.shade(-0.2));
        cairo_fill(cr);
    }
    // Head, a little wider than tall.
    ellipse(cr, cx, cy, r, r * 0.96);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - 30, cy - 40, 10, cx, cy, r * 1.1);
    const Color hi = kSkin.shade(0.25), lo = kSkin.shade(-0.1);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outline(cr, kSkin, 3);
    cairo_new_path(cr);
    // Hair: a round cap over the top with a soft fringe.
    cairo_move_to(cr, cx - r - 4, cy + 6);
    cairo_curve_to(cr, cx - r - 10, cy - r * 0.9, cx - 40, cy - r - 22, cx + 10, cy - r - 16);
    cairo_curve_to(cr, cx + 60, cy - r - 12, cx + r + 12, cy - r * 0.7, cx + r + 4, cy + 6);
    cairo_curve_to(cr, cx + r - 8, cy - 30, cx + 60, cy - 46, cx + 34, cy - 44);
    cairo_curve_to(cr, cx + 20, cy - 30, cx - 2, cy - 32, cx - 10, cy - 46);
    cairo_curve_to(cr, cx - 24, cy - 30, cx - 50, cy - 30, cx - 62, cy - 44);
    cairo_curve_to(cr, cx - 76, cy - 30, cx - r + 4, cy - 20, cx - r - 4, cy + 6);
    cairo_close_path(cr);
    shapeFill(cr, cx - r, cy - r - 20, cx + r, cy, kHair);
    cairo_new_path(cr);
    // A sheen on the hair.
    cairo_move_to(cr, cx - 50, cy - r + 2);
    cairo_curve_to(cr, cx - 30, cy - r - 10, cx + 10, cy - r - 12, cx + 30, cy - r - 6);
    setColor(cr, pal::kWhite.withAlpha(0.25));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Rosy cheeks.
    for (int side : {-1, 1}) {
        ellipse(cr, cx + side * 54, cy + 34, 17, 11);
        fillRadial(cr, cx + side * 54, cy + 34, 18, pal::kPink.withAlpha(0.65),
                   pal::kPink.withAlpha(0));
    }
    // Eyes: big shiny ovals, or happy closed arcs in the blink.
    const Color ink = pal::kInk;
    for (int side : {-1, 1}) {
        const double ex = cx + side * 34, ey = cy + 4;
        if (eyesOpen) {
            ellipse(cr, ex, ey, 13, 17);
            setColor(cr, ink);
            cairo_fill(cr);
            cairo_arc(cr, ex - 4, ey - 7, 5.5, 0, 2 * M_PI);
            setColor(cr, pal::kWhite);
            cairo_fill(cr);
            cairo_arc(cr, ex + 5, ey + 6, 2.5, 0, 2 * M_PI);
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, ex - 14, ey + 2);
            cairo_curve_to(cr, ex - 8, ey - 9, ex + 8, ey - 9, ex + 14, ey + 2);
            setColor(cr, ink);
            cairo_set_line_width(cr, 5.5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // Eyebrows.
        cairo_move_to(cr, ex - 12, ey - 30);
        cairo_curve_to(cr, ex - 5, ey - 36, ex + 5, ey - 36, ex + 12, ey - 31);
        setColor(cr, kHair.shade(-0.2));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Nose and a big open smile with a tongue.
    ellipse(cr, cx, cy + 24, 7, 5);
    setColor(cr, kSkin.shade(-0.22));
    cairo_fill(cr);
    cairo_move_to(cr, cx - 30, cy + 40);
    cairo_curve_to(cr, cx - 20, cy + 76, cx + 20, cy + 76, cx + 30, cy + 40);
    cairo_curve_to(cr, cx + 10, cy + 46, cx - 10, cy + 46, cx - 30, cy + 40);
    cairo_close_path(cr);
    setColor(cr, rgb(0x8c2f3c));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    ellipse(cr, cx, cy + 68, 17, 11);
    setColor(cr, pal::kPink.shade(0.1));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 30, cy + 38, 60, 8);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, cx - 30, cy + 40);
    cairo_curve_to(cr, cx - 20, cy + 76, cx + 20, cy + 76, cx + 30, cy + 40);
    setColor(cr, ink.withAlpha(0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    return true;
}

// A sleeve: the short shirt sleeve at the shoulder, the bare arm below it. `pivotX` is the
// shoulder's x on the canvas (15 px below the top); `wristX` where the hand hangs.
bool sleeve(Canvas& c, double pivotX, double wristX) {
    cairo_t* cr = c.cr();
    const double top = 15, bottom = kSleeveH - 16;
    // The arm, tapering gently from shoulder to wrist.
    cairo_move_to(cr, pivotX - 15, top + 20);
    cairo_curve_to(cr, pivotX - 15, top + 70, wristX - 12, bottom - 40, wristX - 11, bottom);
    cairo_arc_negative(cr, wristX, bottom, 11, M_PI, 0);
    cairo_curve_to(cr, wristX + 12, bottom - 40, pivotX + 15, top + 70, pivotX + 15, top + 20);
    cairo_close_path(cr);
    shapeFill(cr, wristX - 16, top, wristX + 16, bottom, kSkin);
    cairo_new_path(cr);
    // The sleeve over the shoulder.
    cairo_move_to(cr, pivotX - 22, top - 8);
    cairo_curve_to(cr, pivotX - 10, top - 16, pivotX + 10, top - 16, pivotX + 22, top - 8);
    cairo_curve_to(cr, pivotX + 27, top + 20, pivotX + 25, top + 48, pivotX + 22, top + 58);
    cairo_curve_to(cr, pivotX + 8, top + 64, pivotX - 8, top + 64, pivotX - 22, top + 58);
    cairo_curve_to(cr, pivotX - 25, top + 48, pivotX - 27, top + 20, pivotX - 22, top - 8);
    cairo_close_path(cr);
    shapeFill(cr, pivotX - 27, top - 16, pivotX + 27, top + 64, kShirt);
    cairo_new_path(cr);
    cairo_move_to(cr, pivotX - 21, top + 54);
    cairo_curve_to(cr, pivotX - 8, top + 60, pivotX + 8, top + 60, pivotX + 21, top + 54);
    setColor(cr, pal::kWhite.withAlpha(0.85));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return true;
}

// A mitten-round hand hanging from its wrist at canvas (0.3 w, 0.1 h); `thumbRight` puts the
// thumb on the side that faces the body.
bool hand(Canvas& c, bool thumbRight) {
    cairo_t* cr = c.cr();
    const double wx = kHandW * 0.3, wy = kHandH * 0.1;
    // The palm reaches a little above the wrist, under the end of the arm.
    const double cx = wx + 8, cy = wy + 17;
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, 18, 0, 2 * M_PI);
    const double tx = cx + (thumbRight ? 15 : -15);
    ellipse(cr, tx, cy - 6, 8, 11);
    shapeFill(cr, cx - 18, cy - 18, cx + 18, cy + 18, kSkin);
    cairo_new_path(cr);
    // Finger creases.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * 7, cy + 10);
        cairo_line_to(cr, cx + i * 7, cy + 16);
    }
    setColor(cr, kSkin.shade(-0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return true;
}

void addCharacterJobs(Registry& reg, const Context&) {
    const std::string v = std::string(kVersion) + " " + hashFile(__FILE__) + " " + styleRecipe();
    const char* g = "character";
    addPicture(reg, "Char_Shadow.png", g, v, 220, 40, shadow);
    addPicture(reg, "Char_Body.png", g, v, kBodyW, kBodyH, body);
    addPicture(reg, "Char_Face1.png", g, v, kFaceW, kFaceH,
               [](Canvas& c) { return face(c, true); });
    addPicture(reg, "Char_Face2.png", g, v, kFaceW, kFaceH,
               [](Canvas& c) { return face(c, false); });
    // Sleeve 1 (the child's left arm, on the viewer's right, behind the body): pivot 0.4 across;
    // its hand hangs 15 px right of the sleeve's middle, so the arm slants outward.
    addPicture(reg, "Char_Sold1.png", g, v, kSleeve1W, kSleeveH,
               [](Canvas& c) { return sleeve(c, kSleeve1W * 0.4, kSleeve1W / 2.0 + 15 + 8); });
    addPicture(reg, "Char_Hand1.png", g, v, kHandW, kHandH,
               [](Canvas& c) { return hand(c, false); });
    // Sleeve 2 (the right arm, in front): pivot 0.7 across; hand 7 px left of the middle.
    addPicture(reg, "Char_Sold2.png", g, v, kSleeve2W, kSleeveH,
               [](Canvas& c) { return sleeve(c, kSleeve2W * 0.7, kSleeve2W / 2.0 - 7 + 8); });
    addPicture(reg, "Char_Hand2.png", g, v, kHandW, kHandH,
               [](Canvas& c) { return hand(c, true); });
}

GroupRegistrar reg("character", &addCharacterJobs);

}  // namespace
}  // namespace assetgen
