// The buttons of every scene: chunky rounded shapes with a clear white icon and no words.
// Sizes follow where the scenes put them: the corner buttons (back at (60, H - 100), next at
// (W - 60, 70)) are about 104 units across, so they sit clear of the screen edge.
#include <string>

#include "hash.h"
#include "registry.h"
#include "style.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "buttons-v3";

struct ButtonSpec {
    const char* name;
    int size;  // canvas side, pixels
    Color color;
    icons::Icon icon;
    double iconScale;  // icon side as a share of the face
    ButtonShape shape;
    const char* glyph = nullptr;  // a letter in place of the icon
};

bool drawButton(const ButtonSpec& b, const std::string& out) {
    Canvas c(b.size, b.size);
    const double r = b.size * 0.4;
    const double cx = b.size / 2.0, cy = b.size / 2.0 - b.size * 0.02;
    chunkyButton(c, cx, cy, r, b.color, b.shape);
    if (b.glyph)
        whiteText(c, b.glyph, cx, cy - r * 0.06, r * 1.2 * b.iconScale, b.color);
    else
        whiteIcon(c, b.icon, cx, cy - r * 0.03, 2 * r * 0.88 * b.iconScale, b.color);
    return c.writePng(out);
}

void addButtonJobs(Registry& reg, const Context&) {
    using namespace icons;
    const ButtonSpec kinds[] = {
        {"BTN_Back.png", 104, pal::kOrange, arrowLeft, 0.9, ButtonShape::Circle},
        {"BTN_Next.png", 104, pal::kGreen, arrowRight, 0.9, ButtonShape::Circle},
        {"BTN_Home.png", 104, pal::kBlue, home, 0.85, ButtonShape::Circle},
        {"BTN_Replay.png", 104, pal::kGreen, replay, 0.9, ButtonShape::Circle},
        {"BTN_Close.png", 84, pal::kRed, cross, 0.85, ButtonShape::Circle},
        {"BTN_Sound_1.png", 104, pal::kPurple, soundOn, 0.85, ButtonShape::Circle},
        {"BTN_Sound_2.png", 104, pal::kPurple.shade(-0.1), soundOff, 0.85, ButtonShape::Circle},
        {"BTN_Star.png", 104, pal::kYellow.shade(-0.05), star, 0.85, ButtonShape::Circle},
        {"BTN_More.png", 104, pal::kTeal, moreGrid, 0.85, ButtonShape::Circle},
        {"BTN_Piece.png", 104, pal::kPink, puzzlePiece, 0.9, ButtonShape::Circle},
        // The two switches of the alphabet game show the mode the game is in.
        {"BTN_Shuffle_1.png", 104, pal::kBlue, inOrder, 0.85, ButtonShape::Rounded},
        {"BTN_Shuffle_2.png", 104, pal::kPink, shuffle, 0.85, ButtonShape::Rounded},
        // The letter-style switch shows the style in use: capitals or small letters.
        {"BTN_Alpha_1.png", 104, pal::kOrange, nullptr, 1.0, ButtonShape::Rounded, "a"},
        {"BTN_Alpha_2.png", 104, pal::kGreen, nullptr, 1.0, ButtonShape::Rounded, "A"},
        {"Info_Next.png", 104, pal::kGreen, arrowRight, 0.9, ButtonShape::Circle},
        {"Main_Play.png", 210, pal::kGreen, play, 0.95, ButtonShape::Circle},
    };
    for (const auto& s : kinds) {
        const std::string recipe = std::string(kVersion) + " " + hashFile(__FILE__) + " " +
                                   styleRecipe() + " " + s.name + " " + std::to_string(s.size) +
                                   " " + std::to_string(s.color.r) + std::to_string(s.color.g) +
                                   std::to_string(s.color.b) + " " + std::to_string(s.iconScale) +
                                   (s.glyph ? s.glyph : "");
        reg.add({s.name, "buttons", recipe,
                 [s](const std::string& out) { return drawButton(s, out); }});
    }
}

GroupRegistrar reg("buttons", &addButtonJobs);

}  // namespace
}  // namespace assetgen
