// The one palette and the one light of the whole pack. Every picture takes its colours from
// here, so the menu, the boards and the game content look like one world: a sunny meadow under
// a blue sky, warm primary colours, soft gradients, gentle shadows.
//
// Pixel space is cairo's: origin top left, y down. The light comes from the upper left, so
// highlights sit on the upper left of a shape and shadows fall to the lower right.
#pragma once

namespace assetgen {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // Same hue, mixed toward white (t > 0) or toward black (t < 0); t in [-1, 1].
    constexpr Color shade(double t) const {
        if (t >= 0) return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
        return {r * (1 + t), g * (1 + t), b * (1 + t), a};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

// 0xRRGGBB to a colour.
constexpr Color rgb(unsigned hex, double a = 1.0) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, a};
}

namespace pal {
// Sky, from the top of the screen down to the horizon.
inline constexpr Color kSkyTop = rgb(0x4fb3f6);
inline constexpr Color kSkyHorizon = rgb(0xc9ecff);
// Meadow, the near grass and the far hills.
inline constexpr Color kGrass = rgb(0x7ccf4a);
inline constexpr Color kGrassDark = rgb(0x4fa83a);
inline constexpr Color kHillFar = rgb(0xa6e07a);
// Sun and warm light.
inline constexpr Color kSun = rgb(0xffd23f);
inline constexpr Color kSunGlow = rgb(0xfff3b0);
// The primaries of buttons and toys.
inline constexpr Color kRed = rgb(0xff5a5f);
inline constexpr Color kOrange = rgb(0xff9f1c);
inline constexpr Color kYellow = rgb(0xffd23f);
inline constexpr Color kGreen = rgb(0x5cc85a);
inline constexpr Color kBlue = rgb(0x3a9bf0);
inline constexpr Color kPurple = rgb(0x9b6bf2);
inline constexpr Color kPink = rgb(0xff7eb6);
inline constexpr Color kTeal = rgb(0x2ec4b6);
// Wood of the desk and the boards, cream of panels and cards.
inline constexpr Color kWood = rgb(0xd9914a);
inline constexpr Color kWoodDark = rgb(0xa8642c);
inline constexpr Color kCream = rgb(0xfff6e0);
inline constexpr Color kPaper = rgb(0xfffdf7);
// Outlines and text: a soft dark plum instead of black, kinder on small eyes.
inline constexpr Color kInk = rgb(0x3d2c4e);
inline constexpr Color kWhite = rgb(0xffffff);
// Shadows are this colour at kShadowAlpha, never pure black.
inline constexpr Color kShadow = rgb(0x2a1f3d);
inline constexpr double kShadowAlpha = 0.28;
}  // namespace pal

// Light direction: the offset, per unit of a shape's "height" above the ground, by which its
// drop shadow is shifted (pixels, y down). A 100 px lift gives a shadow 6 px right, 9 px down.
inline constexpr double kShadowDx = 0.06;
inline constexpr double kShadowDy = 0.09;

// Sizes that pictures of different groups must agree on (pixels = design units).
namespace geom {
// The cut-out game's board "Board_2.png": anchored at its bottom centre at (610, 30) on the
// 1024 x 768 screen; the picture holder sits at (width / 2, 420) on it.
inline constexpr int kBoard2W = 740;
inline constexpr int kBoard2H = 640;  // height / 2 + 104 is about 420, the picture holder's y
// The jigsaw board "Board_1.png"; its centre (316, 315) is where the picture is assembled.
inline constexpr int kBoard1W = 632;
inline constexpr int kBoard1H = 630;
// The matching board "Board_3.png", anchored at its bottom centre at (610, 300); targets stand
// at x = 142, 342, 542 and y = 200 on it.
inline constexpr int kBoard3W = 684;
inline constexpr int kBoard3H = 400;
// Drop area around a hole or home position ("Hide_Dot.png"), and the tap tolerance around a
// difference ("Hide_Box.png").
inline constexpr int kHideDot = 90;
inline constexpr int kHideBox = 70;
}  // namespace geom

}  // namespace assetgen
