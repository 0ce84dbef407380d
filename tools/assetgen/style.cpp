/*
 * Paints the pack's shapes in layers from back to front: a blurred shadow, the dark or coloured
 * outer form, the face, then a white highlight. Icons and button text share paintWithShadow, while
 * buttons, boards, panels and stickers cast theirs through dropShadow. Buttons finish with gloss,
 * boards and panels with sheen, and stickerWord places its letters through stickerText. Because
 * later layers cover earlier ones, the drawing order inside each function matters.
 */
#include "style.h"

#include <cmath>

#include "hash.h"

namespace assetgen {

std::string styleRecipe() {
    return "style " + hashFile(__FILE__) + " icons " + icons::sourceHash();
}

namespace {

// Only builds the path. A plain cairo fill uses the path up, so callers build it again for each
// layer. The rounded form is a square of side 2r with corners of 0.42r.
void shapePath(cairo_t* cr, double cx, double cy, double r, ButtonShape shape) {
    if (shape == ButtonShape::Circle) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    } else {
        roundedRect(cr, cx - r, cy - r, 2 * r, 2 * r, 0.42 * r);
    }
}

// Draws `draw` (which paints with the current source) into a mask, then paints the mask
// blurred and shifted as a shadow, then sharp in `color`.
template <typename F>
void paintWithShadow(Canvas& c, F draw, Color color, Color shadow, double dy, double blur) {
    // Both masks have the canvas's pixel size and start clear. The drawing gets a context of its
    // own, so its transforms never reach the canvas, and only the alpha it leaves behind counts.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, c.width(), c.height());
    cairo_t* m = cairo_create(mask);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    draw(m);
    cairo_destroy(m);
    cairo_surface_t* soft = cairo_image_surface_create(CAIRO_FORMAT_A8, c.width(), c.height());
    cairo_t* s = cairo_create(soft);
    // The shadow is a second, shifted copy, because blurring the first mask would also soften the
    // shape painted on top.
    cairo_set_source_surface(s, mask, 0, dy);
    cairo_paint(s);
    cairo_destroy(s);
    blurSurface(soft, blur);
    cairo_t* cr = c.cr();
    setColor(cr, shadow);
    cairo_mask_surface(cr, soft, 0, 0);
    setColor(cr, color);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_surface_destroy(soft);
    cairo_surface_destroy(mask);
}

}  // namespace

void gloss(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    cairo_new_sub_path(cr);
    cairo_save(cr);
    // The unit circle becomes an ellipse from 24% of the height above the box to 48% below its
    // top, just where the gradient reaches clear, so no lower edge shows. The inner restore drops
    // the scaling but keeps the path, and the clip cuts off what sticks out of the box.
    cairo_translate(cr, x + w * 0.45, y + h * 0.12);
    cairo_scale(cr, w * 0.48, h * 0.36);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillVertical(cr, y - h * 0.2, y + h * 0.48, pal::kWhite.withAlpha(alpha),
                 pal::kWhite.withAlpha(0));
    cairo_restore(cr);
}

void sheen(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, y + h * 0.5, pal::kWhite.withAlpha(alpha), pal::kWhite.withAlpha(0));
}

void chunkyButton(Canvas& c, double cx, double cy, double r, Color color, ButtonShape shape) {
    cairo_t* cr = c.cr();
    // With r = 100 the side is drawn 9 lower and the rim 2.7 higher, so 11.7 of the darker side
    // shows at the bottom.
    const double lip = 0.09 * r;
    dropShadow(
        c, [&](cairo_t* m) { shapePath(m, cx, cy + lip, r, shape); }, kShadowDx * r * 1.2,
        kShadowDy * r * 1.2, 0.12 * r);
    // The lip: the button's side, seen below its face.
    shapePath(cr, cx, cy + lip, r, shape);
    setColor(cr, color.shade(-0.32));
    cairo_fill(cr);
    // The white rim, then the face inside it.
    shapePath(cr, cx, cy - lip * 0.3, r, shape);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    const double fr = r * 0.88;
    shapePath(cr, cx, cy - lip * 0.3, fr, shape);
    fillVertical(cr, cy - fr, cy + fr, color.shade(0.28), color.shade(-0.08));
    // A soft inner shade at the bottom of the face gives it a rounded, pillowy feel.
    shapePath(cr, cx, cy - lip * 0.3, fr, shape);
    // The clear centre of this gradient lies up and to the left, so the shade is strongest at the
    // lower right.
    fillRadial(cr, cx - 0.2 * fr, cy - 0.35 * fr, 1.5 * fr, color.withAlpha(0),
               color.shade(-0.25).withAlpha(0.35));
    // Corner radius for the gloss: nearly a full circle on round buttons, and the same 0.42 ratio
    // as shapePath on rounded ones.
    const double g = shape == ButtonShape::Circle ? 0.95 * fr : 0.42 * fr;
    gloss(cr, cx - fr, cy - lip * 0.3 - fr, 2 * fr, 2 * fr, g, 0.45);
}

void whiteIcon(Canvas& c, icons::Icon icon, double cx, double cy, double s, Color under) {
    paintWithShadow(
        c,
        [&](cairo_t* m) {
            cairo_translate(m, cx, cy);
            icon(m, s);
        },
        pal::kWhite, under.shade(-0.55).withAlpha(0.55), 0.035 * s, 0.03 * s);
}

void whiteText(Canvas& c, const std::string& text, double cx, double cy, double size, Color under) {
    paintWithShadow(
        c,
        [&](cairo_t* m) {
            // The font's strokes, a little fattened: button glyphs must read at a glance.
            textPath(m, packFontPath(), size, text, cx, cy);
            // Half of the stroke falls outside the outline, so each edge grows by 3.5% of the
            // size. The path is preserved because the fill still needs it.
            cairo_set_line_width(m, size * 0.07);
            cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(m);
            cairo_fill(m);
        },
        pal::kWhite, under.shade(-0.55).withAlpha(0.55), 0.04 * size, 0.03 * size);
}

void woodBoard(Canvas& c, double x, double y, double w, double h, double radius, double border,
               Color face) {
    cairo_t* cr = c.cr();
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, radius); }, 6, 10, 12);
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, y + h, pal::kWood.shade(0.18), pal::kWood.shade(-0.12));
    // Soft grain: a few long pale streaks along the wood.
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, radius);
    cairo_clip(cr);
    for (int i = 0; i < 9; ++i) {
        const double yy = y + h * (0.06 + 0.11 * i);
        cairo_move_to(cr, x, yy);
        cairo_curve_to(cr, x + w * 0.3, yy - 6, x + w * 0.6, yy + 6, x + w, yy - 2);
        setColor(cr, pal::kWoodDark.withAlpha(0.12));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    sheen(cr, x, y, w, h, radius, 0.18);
    // The face sits a little into the wood: a dark rim above it, a light one below.
    const double fx = x + border, fy = y + border, fw = w - 2 * border, fh = h - 2 * border;
    // The inner corner tightens as the border grows: radius 40 with border 20 gives 26. Radius 20
    // with border 30 would give -1, so 4 is the floor.
    const double fr = std::max(4.0, radius - border * 0.7);
    // The dark box reaches 2 pixels past the face's box at top and bottom, and the face is then
    // drawn 1 lower, so 3 pixels of dark show above it and 1 below.
    roundedRect(cr, fx, fy - 2, fw, fh + 4, fr);
    setColor(cr, pal::kWoodDark.shade(-0.2).withAlpha(0.6));
    cairo_fill(cr);
    roundedRect(cr, fx, fy + 1, fw, fh, fr);
    fillVertical(cr, fy, fy + fh, face.shade(-0.06), face);
}

void creamPanel(Canvas& c, double x, double y, double w, double h, double radius, Color rim) {
    cairo_t* cr = c.cr();
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, radius); }, 6, 12, 14);
    roundedRect(cr, x, y, w, h, radius);
    fillVertical(cr, y, y + h, rim.shade(0.2), rim.shade(-0.1));
    // The rim is 3.5% of the shorter side but at least 8 pixels: a 600x400 panel gets 14, a
    // 200x150 one gets 8.
    const double b = std::max(8.0, std::min(w, h) * 0.035);
    roundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, radius - b * 0.6);
    fillVertical(cr, y + b, y + h - b, pal::kPaper, pal::kCream);
    sheen(cr, x, y, w, h, radius, 0.2);
}

// Sticker-style glyphs: the font's strokes fattened in the letter's colour, a thick white
// border, a dark rim, a soft shadow and a gloss over the top half.
void stickerText(Canvas& c, const std::string& text, double cx, double cy, double size,
                 Color color) {
    cairo_t* cr = c.cr();
    const std::string font = packFontPath();
    const double fat = size * 0.11, border = size * 0.1;
    const auto ink = measureText(font, size, text);
    const double top = cy - ink.height / 2 - fat, bottom = cy + ink.height / 2 + fat;
    auto glyphs = [&](cairo_t* m, double width) {
        textPath(m, font, size, text, cx, cy);
        cairo_set_line_width(m, width);
        cairo_set_line_join(m, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(m, CAIRO_LINE_CAP_ROUND);
    };
    dropShadow(
        c,
        [&](cairo_t* m) {
            glyphs(m, fat + 2 * border + 4);
            cairo_stroke_preserve(m);
        },
        size * kShadowDx, size * kShadowDy, size * 0.06);
    // Strokes are centred on the outline, so half of each width lies outside it. At size 100 the
    // widths 35, 31 and 11 reach out 17.5, 15.5 and 5.5, which leaves 2 of dark rim and 10 of
    // white visible. The widest must come first, or it would cover the others.
    glyphs(cr, fat + 2 * border + 4);
    setColor(cr, color.shade(-0.45));
    cairo_stroke(cr);
    glyphs(cr, fat + 2 * border);
    setColor(cr, pal::kWhite);
    cairo_stroke(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, top, 0, bottom);
    const Color hi = color.shade(0.3), lo = color.shade(-0.15);
    cairo_pattern_add_color_stop_rgb(body, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(body, 1, lo.r, lo.g, lo.b);
    glyphs(cr, fat);
    cairo_set_source(cr, body);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    cairo_pattern_t* shine = cairo_pattern_create_linear(0, top, 0, cy + fat);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    // Half the body's stroke width keeps the shine inside the coloured edge.
    glyphs(cr, fat * 0.5);
    cairo_set_source(cr, shine);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(shine);
}

void stickerWord(Canvas& c, const std::string& word, double cx, double cy, double size,
                 int firstColor) {
    static const Color colors[] = {pal::kRed,  pal::kOrange, pal::kYellow, pal::kGreen,
                                   pal::kBlue, pal::kPurple, pal::kPink,   pal::kTeal};
    const std::string font = packFontPath();
    const double gap = size * 0.2;
    // Starts one gap below zero, since n letters have n - 1 gaps between them: three letters 50
    // wide at size 100 make -20 + 3 * 70 = 190. Each byte is taken as one letter, so the word must
    // consist of single-byte characters.
    double total = -gap;
    for (char ch : word) total += measureText(font, size, std::string(1, ch)).width + gap;
    double x = cx - total / 2;
    for (size_t i = 0; i < word.size(); ++i) {
        const std::string letter(1, word[i]);
        const double w = measureText(font, size, letter).width;
        // The colours repeat after eight: starting at 6 gives pink, teal, then red.
        stickerText(c, letter, x + w / 2, cy, size, colors[(firstColor + i) % 8]);
        x += w + gap;
    }
}

}  // namespace assetgen
