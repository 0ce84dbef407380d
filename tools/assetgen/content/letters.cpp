// The alphabet game of level 7:
//   "L7_Alpha_A1_%d.png" capital letters and "L7_Alpha_A2_%d.png" small letters, bright, thick
//       and rounded, drawn with the pack's font;
//   "L7_Alpha_B1_%d.png" / "L7_Alpha_B2_%d.png" the place each letter is dropped on: a pale
//       glyph with a dashed rim, on the same canvas at the same spot, so a placed letter covers
//       its outline exactly;
//   "L7_Alpha_3_%d.png" a picture card of a word that starts with the letter;
//   "L7_Obj_S%d.mp3" the letter and its word ("A for apple");
//   "Effect_Item_1_1..4.png" balloons that pop when tapped, "Effect_Item_2_1..4.png" soap
//       bubbles and "Effect_Item_2_5.png" the butterfly a tapped bubble turns into.
// Letters wait in a column 220 units apart at 0.8 scale and outlines stand 240 apart, so both
// are drawn on a 180 unit canvas; a card lands over its letter and is a little larger.
#include <algorithm>
#include <cmath>
#include <string>

#include "art.h"
#include "audio.h"
#include "content/art_cache.h"
#include "content/recipe.h"
#include "registry.h"

namespace assetgen::content {
namespace {

constexpr int kLetterSize = 180;
constexpr double kGlyphMax = 134;  // the glyph's ink fits this square
// Width of the dark rim stroked round a letter (half of it lies outside the glyph), and of the
// stroke that makes the face bolder.
constexpr double kRimWidth = 19;
constexpr double kBolder = 5;
constexpr int kCardW = 190, kCardH = 220;

struct Word {
    const char* art;  // "" = drawn here (no picture of it in the art package)
    const char* word;
};

constexpr Word kWords[26] = {
    {"red-apple", "apple"},
    {"soccer-ball", "ball"},
    {"cat", "cat"},
    {"dog", "dog"},
    {"elephant", "elephant"},
    {"tropical-fish", "fish"},
    {"grapes", "grapes"},
    {"house", "house"},
    {"soft-ice-cream", "ice cream"},
    {"jellyfish", "jellyfish"},
    {"kite", "kite"},
    {"lion", "lion"},
    {"monkey", "monkey"},
    {"nest-with-eggs", "nest"},
    {"tangerine", "orange"},
    {"pig", "pig"},
    {"princess-default", "queen"},
    {"rabbit", "rabbit"},
    {"sun", "sun"},
    {"turtle", "turtle"},
    {"umbrella", "umbrella"},
    {"violin", "violin"},
    {"watermelon", "watermelon"},
    {"", "xylophone"},
    {"yo-yo", "yo-yo"},
    {"zebra", "zebra"},
};

Color letterColor(int i) {
    static const Color c[] = {pal::kRed,    pal::kOrange, pal::kGreen, pal::kBlue,
                              pal::kPurple, pal::kPink,   pal::kTeal};
    return c[i % 7];
}

std::string glyph(int i, bool capital) {
    return std::string(1, char((capital ? 'A' : 'a') + i));
}

// Font size that gives the style's tall letters the same height, shrunk further for a glyph
// too wide for its square.
double glyphSize(const std::string& g, bool capital) {
    const std::string font = packFontPath();
    const TextSize ref = measureText(font, 100, capital ? "H" : "b");
    double size = ref.height > 0 ? 100 * kGlyphMax / ref.height : 150;
    const TextSize t = measureText(font, size, g);
    if (t.width > kGlyphMax) size *= kGlyphMax / t.width;
    if (t.height > kGlyphMax) size *= kGlyphMax / t.height;
    return size;
}

bool glyphPath(cairo_t* cr, int i, bool capital) {
    const std::string g = glyph(i, capital);
    return textPath(cr, packFontPath(), glyphSize(g, capital), g, kLetterSize / 2.0,
                    kLetterSize / 2.0 - 3);
}

bool makeLetter(int i, bool capital, const std::string& out) {
    Canvas c(kLetterSize, kLetterSize);
    cairo_t* cr = c.cr();
    const Color color = letterColor(i);
    bool ok = true;
    dropShadow(
        c, [&](cairo_t* m) { ok = glyphPath(m, i, capital); }, 3, 5, 4);
    if (!ok) return false;
    glyphPath(cr, i, capital);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, color.shade(-0.4));
    cairo_set_line_width(cr, kRimWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::kWhite);
    cairo_set_line_width(cr, kRimWidth - 7);
    cairo_stroke_preserve(cr);
    // The face is the glyph made a little bolder, for small hands and eyes.
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 20, 0, kLetterSize - 20);
    const Color top = color.shade(0.35), bottom = color.shade(-0.05);
    cairo_pattern_add_color_stop_rgb(face, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(face, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, face);
    cairo_set_line_width(cr, kBolder);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // A gloss over the upper part of the glyph.
    cairo_save(cr);
    glyphPath(cr, i, capital);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, kLetterSize, kLetterSize * 0.42);
    fillVertical(cr, 0, kLetterSize * 0.42, pal::kWhite.withAlpha(0.35),
                 pal::kWhite.withAlpha(0.05));
    cairo_restore(cr);
    return c.writePng(out);
}

bool makeOutline(int i, bool capital, const std::string& out) {
    Canvas c(kLetterSize, kLetterSize);
    cairo_t* cr = c.cr();
    if (!glyphPath(cr, i, capital)) return false;
    // The pale shape has the whole letter's footprint, rim included, so a letter dropped on it
    // covers it exactly; the dashed line follows the glyph inside it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::kWhite.withAlpha(0.6));
    cairo_set_line_width(cr, kRimWidth);
    cairo_stroke_preserve(cr);
    cairo_fill_preserve(cr);
    const double dash[] = {11, 8};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, pal::kInk.withAlpha(0.55));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    return c.writePng(out);
}

// A xylophone: six bright bars on two wooden rails, and two mallets.
void drawXylophone(cairo_t* cr, double x, double y, double w, double h) {
    static const Color bars[] = {pal::kRed,   pal::kOrange, pal::kYellow,
                                 pal::kGreen, pal::kBlue,   pal::kPurple};
    const double railTop = y + h * 0.3, railBottom = y + h * 0.85;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::kWoodDark);
    cairo_set_line_width(cr, h * 0.07);
    cairo_move_to(cr, x + w * 0.08, railTop);
    cairo_line_to(cr, x + w * 0.92, railTop + h * 0.12);
    cairo_move_to(cr, x + w * 0.08, railBottom);
    cairo_line_to(cr, x + w * 0.92, railBottom - h * 0.12);
    cairo_stroke(cr);
    for (int k = 0; k < 6; ++k) {
        const double bx = x + w * (0.12 + 0.135 * k), bw = w * 0.1;
        const double shrink = h * 0.045 * k;
        const double top = railTop - h * 0.08 + shrink, bottom = railBottom + h * 0.08 - shrink;
        roundedRect(cr, bx, top, bw, bottom - top, bw * 0.35);
        fillVertical(cr, top, bottom, bars[k].shade(0.3), bars[k].shade(-0.1));
        setColor(cr, pal::kWhite.withAlpha(0.85));
        for (double yy : {top + bw * 0.5, bottom - bw * 0.5}) {
            cairo_arc(cr, bx + bw / 2, yy, bw * 0.14, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    for (int side = 0; side < 2; ++side) {
        const double sx = x + w * (side ? 0.78 : 0.52), sy = y + h * 0.02;
        const double ex = x + w * (side ? 0.95 : 0.7), ey = y + h * 0.28;
        setColor(cr, pal::kWood.shade(0.2));
        cairo_set_line_width(cr, h * 0.035);
        cairo_move_to(cr, ex, ey);
        cairo_line_to(cr, sx, sy);
        cairo_stroke(cr);
        cairo_arc(cr, sx, sy, h * 0.06, 0, 2 * M_PI);
        setColor(cr, side ? pal::kPink : pal::kTeal);
        cairo_fill(cr);
    }
}

bool makeCard(const Context& ctx, int i, const std::string& out) {
    const Word& w = kWords[i];
    const Color color = letterColor(i);
    Canvas c(kCardW, kCardH);
    cairo_t* cr = c.cr();
    const double x = 8, y = 6, cw = kCardW - 16, ch = kCardH - 16;
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, x, y, cw, ch, 28); }, 3, 6, 6);
    roundedRect(cr, x, y, cw, ch, 28);
    setColor(cr, color);
    cairo_fill(cr);
    roundedRect(cr, x + 6, y + 6, cw - 12, ch - 12, 23);
    fillVertical(cr, y, y + ch, pal::kPaper, pal::kCream);
    const double px = x + 22, py = y + 14, ps = cw - 44;
    if (*w.art) {
        auto art = sharedArt(ctx.artDir, w.art, int(ps), int(ps), 2);
        if (!art) return false;
        art->paint(cr, px, py);
    } else {
        drawXylophone(cr, px, py + ps * 0.1, ps, ps * 0.8);
    }
    const std::string font = packFontPath();
    double size = 34;
    const TextSize t = measureText(font, size, w.word);
    if (t.width > cw - 30) size *= (cw - 30) / t.width;
    if (!textPath(cr, font, size, w.word, kCardW / 2.0, y + ch - 30)) return false;
    setColor(cr, color.shade(-0.25));
    cairo_fill(cr);
    return c.writePng(out);
}

bool makeBalloon(Color color, const std::string& out) {
    Canvas c(110, 160);
    cairo_t* cr = c.cr();
    const double cx = 55, cy = 60, rx = 42, ry = 52;
    setColor(cr, pal::kInk.withAlpha(0.5));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, cx, cy + ry + 8);
    cairo_curve_to(cr, cx - 12, cy + ry + 30, cx + 12, cy + ry + 55, cx - 2, 158);
    cairo_stroke(cr);
    dropShadow(
        c,
        [&](cairo_t* m) {
            cairo_save(m);
            cairo_translate(m, cx, cy);
            cairo_scale(m, rx, ry);
            cairo_arc(m, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(m);
        },
        3, 5, 5);
    cairo_move_to(cr, cx - 7, cy + ry + 9);
    cairo_line_to(cr, cx + 7, cy + ry + 9);
    cairo_line_to(cr, cx, cy + ry - 3);
    cairo_close_path(cr);
    setColor(cr, color.shade(-0.2));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fillRadial(cr, cx - 14, cy - 20, 70, color.shade(0.35), color.shade(-0.15));
    cairo_save(cr);
    cairo_translate(cr, cx - 17, cy - 22);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, 9, 16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    setColor(cr, pal::kWhite.withAlpha(0.55));
    cairo_fill(cr);
    return c.writePng(out);
}

bool makeBubble(Color tint, const std::string& out) {
    Canvas c(120, 120);
    cairo_t* cr = c.cr();
    const double r = 54;
    cairo_arc(cr, 60, 60, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(60, 60, 0, 60, 60, r);
    cairo_pattern_add_color_stop_rgba(p, 0, tint.r, tint.g, tint.b, 0.08);
    cairo_pattern_add_color_stop_rgba(p, 0.75, tint.r, tint.g, tint.b, 0.22);
    cairo_pattern_add_color_stop_rgba(p, 1, tint.r, tint.g, tint.b, 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_arc(cr, 60, 60, r - 1.5, 0, 2 * M_PI);
    setColor(cr, pal::kWhite.withAlpha(0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, 60, 60, r - 12, M_PI * 1.1, M_PI * 1.45);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, pal::kWhite.withAlpha(0.85));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_arc(cr, 84, 84, 5, 0, 2 * M_PI);
    setColor(cr, pal::kWhite.withAlpha(0.6));
    cairo_fill(cr);
    return c.writePng(out);
}

void addLetterJobs(Registry& reg, const Context& ctx) {
    const std::string base = "letters-v1 " + sourcesRecipe(ctx, {"letters.cpp", "art_cache.cpp"}) +
                             hashFile(packFontPath()) + " ";
    for (int i = 0; i < 26; ++i) {
        const std::string k = std::to_string(i + 1);
        const std::string r = base + "letter " + k;
        reg.add({"L7_Alpha_A1_" + k + ".png", "letters", r,
                 [i](const std::string& out) { return makeLetter(i, true, out); }});
        reg.add({"L7_Alpha_A2_" + k + ".png", "letters", r,
                 [i](const std::string& out) { return makeLetter(i, false, out); }});
        reg.add({"L7_Alpha_B1_" + k + ".png", "letters", r,
                 [i](const std::string& out) { return makeOutline(i, true, out); }});
        reg.add({"L7_Alpha_B2_" + k + ".png", "letters", r,
                 [i](const std::string& out) { return makeOutline(i, false, out); }});
        const Word& w = kWords[i];
        reg.add({"L7_Alpha_3_" + k + ".png", "letter-cards",
                 r + " " + (*w.art ? artRecipe(ctx.artDir, w.art) : std::string("drawn")),
                 [ctx, i](const std::string& out) { return makeCard(ctx, i, out); }});
        reg.add(speechJob("L7_Obj_S" + k + ".mp3", glyph(i, true) + " for " + w.word));
    }
    const Color balloons[] = {pal::kRed, pal::kBlue, pal::kGreen, pal::kPurple};
    const Color bubbles[] = {pal::kPink, pal::kBlue, pal::kGreen, pal::kYellow};
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        reg.add({"Effect_Item_1_" + n + ".png", "celebration", base + "balloon " + n,
                 [c = balloons[k]](const std::string& out) { return makeBalloon(c, out); }});
        reg.add({"Effect_Item_2_" + n + ".png", "celebration", base + "bubble " + n,
                 [c = bubbles[k]](const std::string& out) { return makeBubble(c, out); }});
    }
    reg.add({"Effect_Item_2_5.png", "celebration", base + artRecipe(ctx.artDir, "butterfly"),
             [ctx](const std::string& out) {
                 auto art = renderArt(ctx.artDir, "butterfly", 120, 120, 4);
                 return art && art->writePng(out);
             }});
}

GroupRegistrar reg("letters", &addLetterJobs);

}  // namespace
}  // namespace assetgen::content
