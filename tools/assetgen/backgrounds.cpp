// Full-screen pictures (1024 x 768): the meadow backgrounds of the menus and games, the tree that
// stands in front of the clouds, the two dimmers, the curtains and the cloud.
//
// Where the scenes put things on these (in screen units, y down here): the main menu's title
// fills x 500-900, y 68-468 and the character stands at x 200 on y 668; the level board's desk
// hides x 127-897 below y 88, so only its top band and sides show; the spot-the-difference
// picture hides everything but the top band (y < 105); the alphabet game's outlines stand at
// x 300-790, y 268-568.
#include <cmath>

#include "art.h"
#include "hash.h"
#include "meadow.h"
#include "picture_job.h"
#include "style.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "backgrounds-v4";
constexpr int W = 1024, H = 768;

void meadowScene(Canvas& c, double sunX, double sunY, std::uint64_t seed, double groundY = 560) {
    cairo_t* cr = c.cr();
    meadow::sky(cr, W, groundY);
    meadow::sun(c, sunX, sunY, 52);
    meadow::hills(c, W, H, groundY - 150, groundY - 80, groundY, seed);
    meadow::flowers(cr, 0, groundY + 20, W, H - groundY - 30, 70, seed + 1);
}

bool mainBackground(Canvas& c) {
    meadowScene(c, 330, 96, 11);
    return true;
}

bool tree(Canvas& c) {
    meadow::bush(c, 250, 640, 48, pal::kGrass.shade(-0.05));
    meadow::tree(c, 95, 640, 150);
    meadow::bush(c, -10, 660, 60, pal::kGrass);
    return true;
}

bool playBackground(Canvas& c) {
    meadowScene(c, 250, 90, 23, 570);
    return true;
}

bool levelBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    meadow::sky(cr, W, 560);
    meadow::rainbow(cr, 512, 760, 700, 26);
    meadow::sun(c, 40, 36, 50);
    meadow::hills(c, W, H, 430, 500, 580, 37);
    meadow::flowers(cr, 0, 600, W, 160, 50, 38);
    meadow::bush(c, 60, 700, 55, pal::kGrass);
    meadow::bush(c, 975, 690, 60, pal::kGrass.shade(-0.05));
    return true;
}

bool differencesBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    fillVertical(cr, 0, H, pal::kSkyTop.shade(0.25), pal::kSkyHorizon);
    // Soft polka dots, a calm pattern that does not compete with the pictures.
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 13; ++x) {
            cairo_arc(cr, x * 84 + (y % 2) * 42, y * 90 + 30, 14, 0, 2 * M_PI);
        }
    }
    setColor(cr, pal::kWhite.withAlpha(0.18));
    cairo_fill(cr);
    // The top band where the progress bar and the stars sit.
    dropShadow(
        c, [](cairo_t* m) { cairo_rectangle(m, 0, 0, W, 104); }, 0, 4, 8);
    cairo_rectangle(cr, 0, 0, W, 104);
    fillVertical(cr, 0, 104, pal::kPurple.shade(0.15), pal::kPurple.shade(-0.1));
    sheen(cr, 0, 0, W, 104, 0, 0.3);
    cairo_rectangle(cr, 0, 98, W, 6);
    setColor(cr, pal::kWhite.withAlpha(0.6));
    cairo_fill(cr);
    return true;
}

bool alphabetBackground(Canvas& c) {
    cairo_t* cr = c.cr();
    meadowScene(c, 330, 70, 51, 600);
    // The play mat where the outlines wait.
    const double x = 200, y = 120, w = 690, h = 560;
    dropShadow(
        c, [&](cairo_t* m) { roundedRect(m, x, y, w, h, 48); }, 8, 12, 14);
    roundedRect(cr, x, y, w, h, 48);
    fillVertical(cr, y, y + h, pal::kYellow.shade(0.35), pal::kOrange.shade(0.2));
    roundedRect(cr, x + 16, y + 16, w - 32, h - 32, 36);
    fillVertical(cr, y, y + h, pal::kPaper, pal::kCream);
    // Stitching around the mat's edge.
    roundedRect(cr, x + 26, y + 26, w - 52, h - 52, 28);
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    setColor(cr, pal::kOrange.shade(0.3).withAlpha(0.6));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    sheen(cr, x, y, w, h, 48, 0.2);
    return true;
}

bool dimmer(Canvas& c, double alpha) {
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    // Darker toward the corners, so the pop-up in the middle stands out.
    fillRadial(cr, W / 2.0, H / 2.0, W * 0.7, pal::kShadow.withAlpha(alpha * 0.8),
               pal::kShadow.withAlpha(std::min(1.0, alpha * 1.25)));
    return true;
}

bool curtain(Canvas& c, bool left) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // The cloth covers its whole picture (the two must hide the screen between them); its deep
    // folds and the golden hem give it its shape.
    auto cloth = [&](cairo_t* m) { cairo_rectangle(m, 0, 0, w, h); };
    cloth(cr);
    cairo_pattern_t* folds = cairo_pattern_create_linear(0, 0, w, 0);
    const Color red = rgb(0xe0394a);
    const int n = 7;
    for (int i = 0; i <= n * 8; ++i) {
        const double t = double(i) / (n * 8);
        const double s = std::cos(t * n * 2 * M_PI);
        const Color col = red.shade(s > 0 ? 0.22 * s : 0.38 * s);
        cairo_pattern_add_color_stop_rgb(folds, t, col.r, col.g, col.b);
    }
    cairo_set_source(cr, folds);
    cairo_fill(cr);
    cairo_pattern_destroy(folds);
    // Light from above: the top of the cloth brighter, the hem deeper.
    cloth(cr);
    fillVertical(cr, 0, h, pal::kWhite.withAlpha(0.12), pal::kShadow.withAlpha(0.25));
    // A golden border down the inner edge and along the hem.
    const Color gold = rgb(0xffc63d);
    cairo_move_to(cr, w - 14, 0);
    cairo_line_to(cr, w - 14, h - 60);
    cairo_curve_to(cr, w * 0.7, h - 34, w * 0.3, h - 24, 0, h - 24);
    setColor(cr, gold.shade(-0.25));
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    setColor(cr, gold);
    cairo_set_line_width(cr, 14);
    cairo_stroke_preserve(cr);
    setColor(cr, gold.shade(0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Little gold stars on the cloth.
    for (int i = 0; i < 9; ++i) {
        const double sx = 70 + (i % 3) * 170 + (i / 3 % 2) * 80, sy = 140 + (i / 3) * 220;
        icons::starPath(cr, sx, sy, 20, 0.5, 0.3);
        setColor(cr, gold.withAlpha(0.75));
        cairo_fill(cr);
    }
    // The valance across the top.
    cairo_rectangle(cr, 0, 0, w, 56);
    fillVertical(cr, 0, 56, red.shade(-0.1), red.shade(-0.35));
    for (int i = 0; i < 7; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, i * w / 6, 56, w / 12, 0, M_PI);
    }
    setColor(cr, red.shade(-0.35));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 44, w, 10);
    setColor(cr, gold);
    cairo_fill(cr);
    return true;
}

// The splash: a sunburst, the game's name in sticker letters, toys around it, and the meadow
// below, where the loading bar runs (y 568 on this picture).
bool splash(Canvas& c, const std::string& artDir) {
    cairo_t* cr = c.cr();
    meadow::sky(cr, W, 600);
    const double cx = W / 2.0, cy = 260;
    for (int i = 0; i < 24; ++i) {
        const double a0 = i * M_PI / 12, a1 = a0 + M_PI / 24;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 900, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(cx, cy, 60, cx, cy, 700);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1, 1, 1, 0.45);
    cairo_pattern_add_color_stop_rgba(rays, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    meadow::hills(c, W, H, 470, 530, 600, 71);
    meadow::flowers(cr, 0, 630, W, 130, 60, 72);
    meadow::cloud(c, 40, 40, 220, 110);
    meadow::cloud(c, 800, 70, 190, 95);
    const struct {
        const char* name;
        double x, y, s;
    } toys[] = {{"teddy-bear", 60, 470, 170}, {"puzzle-piece", 820, 430, 150},
                {"balloon", 860, 160, 120},   {"kite", 90, 170, 120},
                {"red-apple", 200, 650, 70},  {"rocket", 790, 610, 80}};
    for (const auto& t : toys)
        if (!drawArt(cr, artDir, t.name, t.x, t.y, t.s, t.s)) return false;
    stickerWord(c, "Tiny", cx, 190, 110, 0);
    stickerWord(c, "Puzzles", cx, 330, 132, 3);
    return true;
}

void addBackgroundJobs(Registry& reg, const Context& ctx) {
    const std::string v = std::string(kVersion) + " " + hashFile(__FILE__) + " " + styleRecipe() +
                          " " + meadow::recipe();
    const char* g = "backgrounds";
    addPicture(reg, "Main_BG.png", g, v, W, H, mainBackground);
    addPicture(reg, "BG_Tree.png", g, v, W, H, tree);
    addPicture(reg, "Play_BG_1.png", g, v, W, H, playBackground);
    addPicture(reg, "Play_BG_2.png", g, v, W, H, differencesBackground);
    addPicture(reg, "Play_BG_3.png", g, v, W, H, alphabetBackground);
    addPicture(reg, "Level_BG.png", g, v, W, H, levelBackground);
    addPicture(reg, "Popup_BG.png", g, v, W, H, [](Canvas& c) { return dimmer(c, 0.5); });
    // The parental gate dims harder: it is a grown-up's screen.
    addPicture(reg, "Play_BG_4.png", g, v, W, H, [](Canvas& c) { return dimmer(c, 0.7); });
    // Each curtain is 600 wide: together they overlap in the middle, and a 700-unit slide
    // takes each clear of the screen.
    addPicture(reg, "Curtion_1.png", g, v, 600, H, [](Canvas& c) { return curtain(c, true); });
    addPicture(reg, "Curtion_2.png", g, v, 600, H, [](Canvas& c) { return curtain(c, false); });
    const std::string art = ctx.artDir;
    std::string toys;
    for (const char* t : {"teddy-bear", "puzzle-piece", "balloon", "kite", "red-apple", "rocket"})
        toys += artRecipe(art, t) + " ";
    addPicture(reg, "Splash_BG.png", g, v + " " + toys, W, H,
               [art](Canvas& c) { return splash(c, art); });
    addPicture(reg, "Cloud_1.png", g, v, 300, 170, [](Canvas& c) {
        meadow::cloud(c, 14, 12, 268, 140);
        return true;
    });
}

GroupRegistrar reg("backgrounds", &addBackgroundJobs);

}  // namespace
}  // namespace assetgen
