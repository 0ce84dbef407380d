// The seven particle effects, as particle lists in the engine's format (docs/particles.md), and
// the textures they use. Textures are white so that each list's colours tint them.
//
//   LC_Part_1    a burst of stars as a set appears (screen centre)
//   Tap_Part_2   a small sparkle where a piece lands
//   LC_Part_3    a big colourful burst as a set is finished or cleared
//   LC_Part_2    the cut-out completion burst: confetti thrown upward
//   BG_Part_1    confetti falling from the top of the screen, until removed
//   Spark_Part_1 a spark on a tapped level and on a piece flying into the tray (a short trail)
//   Tap_Part_3   a pop where a celebration item is tapped
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "fileio.h"
#include "hash.h"
#include "picture_job.h"
#include "style.h"

namespace assetgen {
namespace {

// Goes into the recipe of the lists and of the textures alike, so raising it changes each recipe
// in this file even when no number or drawing code has changed.
constexpr const char* kVersion = "particles-v1";

// One list: its keys in the order written. Reals are written with enough digits and a fixed
// format, so the bytes never depend on the machine's locale or float printing.
struct Plist {
    // Holds the key and value pairs in call order; text() wraps them in the header and the closing
    // tags. Reordering the calls in a list changes its bytes and so its recipe.
    std::string body;
    // The value enters the XML as it stands, so it must not contain '<' or '&'.
    void str(const char* k, const std::string& v) {
        body += "  <key>" + std::string(k) + "</key><string>" + v + "</string>\n";
    }
    // Four decimals always: 0.05 is written as 0.0500 and -1 as -1.0000. Differences smaller than
    // that are lost.
    void real(const char* k, double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4f", v);
        body += "  <key>" + std::string(k) + "</key><real>" + buf + "</real>\n";
    }
    void integer(const char* k, int v) {
        body += "  <key>" + std::string(k) + "</key><integer>" + std::to_string(v) + "</integer>\n";
    }
    // Red, green, blue, alpha in that order, with three decimals. Components from 0 to 1 make
    // about 87 characters, well inside the buffer; a longer text would be cut off by snprintf.
    void color(const char* k, double r, double g, double b, double a) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      "<array><real>%.3f</real><real>%.3f</real><real>%.3f</real><real>%.3f</real>"
                      "</array>",
                      r, g, b, a);
        body += "  <key>" + std::string(k) + "</key>" + buf + "\n";
    }
    // Changes nothing in the object, and equal calls on two lists give equal text. The job's
    // recipe relies on that, since it contains this text.
    std::string text() const {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "  <key>format</key><string>tp-particles-1</string>\n" +
               body + "</dict>\n</plist>\n";
    }
};

// Fifty stars at once, flying in all directions: no "angle" is written, and a variance of 180
// either way covers the full circle. The green of the start colour, 0.92 with a variance of 0.08,
// just reaches 1, and blue runs from 0.1 to 0.7, so the stars range from gold to pale yellow.
Plist setAppears() {
    Plist p;
    p.str("texture", "Part_Star.png");
    p.str("blend", "additive");
    p.real("duration", 0.1);
    p.integer("burstCount", 50);
    p.integer("maxParticles", 60);
    p.real("lifetime", 1.0);
    p.real("lifetimeVariance", 0.3);
    p.real("sourceVarianceX", 20);
    p.real("sourceVarianceY", 20);
    p.real("speed", 380);
    p.real("speedVariance", 120);
    p.real("angleVariance", 180);
    p.real("gravityY", -200);
    p.real("startSize", 44);
    p.real("startSizeVariance", 12);
    p.real("endSize", 8);
    p.real("startSpinVariance", 90);
    p.real("endSpin", 180);
    p.real("endSpinVariance", 90);
    p.color("startColor", 1, 0.92, 0.4, 1);
    p.color("startColorVariance", 0, 0.08, 0.3, 0);
    p.color("endColor", 1, 0.55, 0.2, 0);
    return p;
}

// Smaller and shorter than setAppears: at speed 150 for 0.6 s a star travels about 90 px, so the
// sparkle stays near the piece. No gravity is written, so the list itself asks for no fall.
Plist pieceLands() {
    Plist p;
    p.str("texture", "Part_Star.png");
    p.str("blend", "additive");
    p.real("duration", 0.05);
    p.integer("burstCount", 18);
    p.integer("maxParticles", 24);
    p.real("lifetime", 0.6);
    p.real("lifetimeVariance", 0.15);
    p.real("sourceVarianceX", 10);
    p.real("sourceVarianceY", 10);
    p.real("speed", 150);
    p.real("speedVariance", 60);
    p.real("angleVariance", 180);
    p.real("startSize", 30);
    p.real("startSizeVariance", 8);
    p.real("endSize", 4);
    p.real("endSpin", 120);
    p.color("startColor", 1, 1, 0.85, 1);
    p.color("endColor", 1, 0.8, 0.3, 0);
    return p;
}

// Writes no "blend" key, unlike the two sparkles above, so the mode is left to the reader of the
// list.
Plist setFinished() {
    Plist p;
    p.str("texture", "Part_Star.png");
    p.real("duration", 0.1);
    p.integer("burstCount", 90);
    p.integer("maxParticles", 100);
    p.real("lifetime", 1.5);
    p.real("lifetimeVariance", 0.4);
    p.real("sourceVarianceX", 30);
    p.real("sourceVarianceY", 30);
    p.real("speed", 480);
    p.real("speedVariance", 160);
    p.real("angleVariance", 180);
    p.real("gravityY", -420);
    p.real("startSize", 40);
    p.real("startSizeVariance", 14);
    p.real("endSize", 14);
    p.real("startSpinVariance", 180);
    p.real("endSpin", 360);
    p.real("endSpinVariance", 180);
    // Every primary colour of the pack: a mid colour with a wide variance.
    p.color("startColor", 0.75, 0.6, 0.55, 1);
    // Each mid value plus its variance is exactly 1: red runs from 0.5 to 1, green from 0.2 to 1,
    // blue from 0.1 to 1. When changing a colour, move both numbers together to stay within 0 to
    // 1.
    p.color("startColorVariance", 0.25, 0.4, 0.45, 0);
    p.color("endColor", 0.8, 0.6, 0.6, 0);
    p.color("endColorVariance", 0.2, 0.4, 0.4, 0);
    return p;
}

// Angle 90 is straight up and the variance of 50 opens a fan from 40 to 140 degrees. A piece
// thrown straight up at 560 against gravity 700 peaks after 0.8 s, about 224 px high, and at the
// end of its 1.8 s has dropped about 126 px below its start.
Plist cutoutDone() {
    Plist p;
    p.str("texture", "Part_Confetti.png");
    p.real("duration", 0.15);
    p.integer("burstCount", 80);
    p.integer("maxParticles", 90);
    p.real("lifetime", 1.8);
    p.real("lifetimeVariance", 0.4);
    p.real("sourceVarianceX", 60);
    p.real("speed", 560);
    p.real("speedVariance", 160);
    p.real("angle", 90);
    p.real("angleVariance", 50);
    p.real("gravityY", -700);
    p.real("startSize", 26);
    p.real("startSizeVariance", 8);
    p.real("endSize", 22);
    p.real("startSpinVariance", 180);
    p.real("endSpin", 540);
    p.real("endSpinVariance", 360);
    p.color("startColor", 0.7, 0.6, 0.55, 1);
    p.color("startColorVariance", 0.3, 0.4, 0.45, 0);
    p.color("endColor", 0.7, 0.6, 0.55, 0);
    p.color("endColorVariance", 0.3, 0.4, 0.45, 0);
    return p;
}

// The duration of -1 stands for endless emission, so this effect needs somebody to remove it. At
// 45 pieces a second living 6 s there are about 270 at a time, and 315 if each lived the longest 7
// s, which the limit of 320 still holds. Raise the limit along with the rate or the lifetime.
Plist confettiRain() {
    Plist p;
    p.str("texture", "Part_Confetti.png");
    p.real("duration", -1);
    p.real("emissionRate", 45);
    p.integer("maxParticles", 320);
    p.real("lifetime", 6);
    p.real("lifetimeVariance", 1);
    // Started at the top centre of the screen: spread across its whole width.
    p.real("sourceVarianceX", 540);
    // Angle 270 points down, and gravity adds to it: in 6 s a typical piece falls about 540 + 720
    // = 1260 px, more than the 768 px height of the screen. That is why the end colour can keep an
    // alpha of 0.6; the piece is out of sight before its life ends.
    p.real("speed", 90);
    p.real("speedVariance", 40);
    p.real("angle", 270);
    p.real("angleVariance", 20);
    p.real("gravityY", -40);
    p.real("startSize", 24);
    p.real("startSizeVariance", 8);
    p.real("endSize", 22);
    p.real("endSizeVariance", 6);
    p.real("startSpinVariance", 180);
    p.real("endSpin", 360);
    p.real("endSpinVariance", 540);
    p.color("startColor", 0.7, 0.6, 0.55, 1);
    p.color("startColorVariance", 0.3, 0.4, 0.45, 0);
    p.color("endColor", 0.7, 0.6, 0.55, 0.6);
    p.color("endColorVariance", 0.3, 0.4, 0.45, 0);
    return p;
}

// Joins a burst with a steady stream: 20 at the start plus 50 a second over 0.6 s gives 50 sparks
// in total, so the limit of 60 is not reached. The stream is what leaves a trail when the source
// moves.
Plist spark() {
    Plist p;
    p.str("texture", "Part_Spark.png");
    p.str("blend", "additive");
    p.real("duration", 0.6);
    p.real("emissionRate", 50);
    p.integer("burstCount", 20);
    p.integer("maxParticles", 60);
    p.real("lifetime", 0.7);
    p.real("lifetimeVariance", 0.2);
    p.real("sourceVarianceX", 16);
    p.real("sourceVarianceY", 16);
    p.real("speed", 170);
    p.real("speedVariance", 80);
    p.real("angleVariance", 180);
    p.real("startSize", 34);
    p.real("startSizeVariance", 10);
    p.real("endSize", 6);
    p.real("startSpinVariance", 45);
    p.color("startColor", 1, 0.95, 0.6, 1);
    p.color("startColorVariance", 0, 0.05, 0.3, 0);
    p.color("endColor", 1, 0.7, 0.25, 0);
    return p;
}

// Starts in pinks, with green from 0.25 to 0.85 and blue from 0.5 to 1, and fades to transparent
// white while shrinking from about 26 to 4.
Plist pop() {
    Plist p;
    p.str("texture", "Part_Dot.png");
    p.real("duration", 0.05);
    p.integer("burstCount", 26);
    p.integer("maxParticles", 30);
    p.real("lifetime", 0.55);
    p.real("lifetimeVariance", 0.15);
    p.real("speed", 280);
    p.real("speedVariance", 80);
    p.real("angleVariance", 180);
    p.real("gravityY", -250);
    p.real("startSize", 26);
    p.real("startSizeVariance", 8);
    p.real("endSize", 4);
    p.color("startColor", 1, 0.55, 0.75, 1);
    p.color("startColorVariance", 0, 0.3, 0.25, 0);
    p.color("endColor", 1, 1, 1, 0);
    return p;
}

// Textures, 64 x 64, white.
bool starTexture(Canvas& c) {
    // The soft halo comes first so that the solid star lies on top of it. Its radius of 30 around
    // the centre leaves 2 px free at each edge, and its alpha falls to 0 at the rim, so no hard
    // edge shows when the star is enlarged.
    cairo_t* cr = c.cr();
    cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
    fillRadial(cr, 32, 32, 30, pal::kWhite.withAlpha(0.5), pal::kWhite.withAlpha(0));
    icons::starPath(cr, 32, 33, 24, 0.45, 0.3);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    return true;
}

// Full white in the middle down to nothing at radius 31, one pixel inside the picture's edge.
bool dotTexture(Canvas& c) {
    cairo_arc(c.cr(), 32, 32, 31, 0, 2 * M_PI);
    fillRadial(c.cr(), 32, 32, 31, pal::kWhite, pal::kWhite.withAlpha(0));
    return true;
}

bool confettiTexture(Canvas& c) {
    // Spans 14 to 50 across and 4 to 60 down, so its middle is the picture's centre (32, 32) and a
    // spinning piece does not wobble. Being taller than wide, it also lets the spin be seen.
    roundedRect(c.cr(), 14, 4, 36, 56, 8);
    setColor(c.cr(), pal::kWhite);
    cairo_fill(c.cr());
    return true;
}

bool sparkTexture(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_arc(cr, 32, 32, 31, 0, 2 * M_PI);
    fillRadial(cr, 32, 32, 31, pal::kWhite.withAlpha(0.7), pal::kWhite.withAlpha(0));
    // A four-pointed twinkle.
    cairo_move_to(cr, 32, 2);
    // Both control points of a curve are the same point, 3 px off the centre on each axis, which
    // pulls the side deep inward and leaves thin points at 2 and 62. The four curves must run in
    // order round the shape, as each starts where the last one ended.
    cairo_curve_to(cr, 35, 29, 35, 29, 62, 32);
    cairo_curve_to(cr, 35, 35, 35, 35, 32, 62);
    cairo_curve_to(cr, 29, 35, 29, 35, 2, 32);
    cairo_curve_to(cr, 29, 29, 29, 29, 32, 2);
    cairo_close_path(cr);
    setColor(cr, pal::kWhite);
    cairo_fill(cr);
    return true;
}

// Registers seven list jobs and four texture jobs. The lists name the textures by file name, so a
// renamed texture must be changed in both places.
void addParticleJobs(Registry& reg, const Context&) {
    const struct {
        const char* name;
        Plist (*make)();
    } lists[] = {{"LC_Part_1.plist", setAppears},   {"Tap_Part_2.plist", pieceLands},
                 {"LC_Part_3.plist", setFinished},  {"LC_Part_2.plist", cutoutDone},
                 {"BG_Part_1.plist", confettiRain}, {"Spark_Part_1.plist", spark},
                 {"Tap_Part_3.plist", pop}};
    for (const auto& l : lists) {
        // Built while registering, not when the job runs, because the recipe needs the finished
        // text. The lambda keeps its own copy, as this string is gone after the loop turn.
        const std::string text = l.make().text();
        reg.add({l.name, "", std::string(kVersion) + "\n" + text,
                 [text](const std::string& out) { return writeFileIfChanged(out, text); }});
    }
    // Drawing code has no text to compare, so its recipe carries a hash of this source file
    // instead: any edit here, even to a list, changes the recipe of the four textures. The path
    // comes from compile time but is read when the program runs.
    const std::string v = std::string(kVersion) + " " + hashFile(__FILE__) + " " + styleRecipe();
    addPicture(reg, "Part_Star.png", "particles", v, 64, 64, starTexture);
    addPicture(reg, "Part_Dot.png", "particles", v, 64, 64, dotTexture);
    addPicture(reg, "Part_Confetti.png", "particles", v, 64, 64, confettiTexture);
    addPicture(reg, "Part_Spark.png", "particles", v, 64, 64, sparkTexture);
}

// Its constructor hands addParticleJobs over during static initialisation; nothing here calls that
// function directly, so this object must be linked in for the jobs to exist.
GroupRegistrar reg("particles", &addParticleJobs);

}  // namespace
}  // namespace assetgen
