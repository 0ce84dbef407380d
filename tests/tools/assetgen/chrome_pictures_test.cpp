// The pictures of the pack's first part: each one the scenes load exists and decodes, and the
// sizes satisfy the layouts the scenes put them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pack_files.h"

using namespace packtest;

namespace {

std::vector<std::string> chromePictures() {
    std::vector<std::string> names = {
        "Splash_BG.png",     "Splash_Bar_1.png", "Splash_Bar_Clip.png", "Splash_Bar_2.png",
        "Main_BG.png",       "BG_Tree.png",      "Main_Play.png",       "BTN_Sound_1.png",
        "BTN_Sound_2.png",   "BTN_Star.png",     "BTN_More.png",        "Popup_BG.png",
        "Info_Board.png",    "Info_Next.png",    "Play_BG_4.png",       "Write_Panel.png",
        "BTN_Close.png",     "Level_BG.png",     "Level_Desk.png",      "BTN_Back.png",
        "Stage_Board_1.png", "Img_BG.png",       "Tick_Mark.png",       "Hide_Dot.png",
        "Front_Img.png",     "Play_BG_1.png",    "Play_BG_2.png",       "Play_BG_3.png",
        "Board_1.png",       "Board_2.png",      "Board_3.png",         "Hori_Panel_1.png",
        "Side_Pnl_1.png",    "Side_Pnl_2.png",   "Back_Box.png",        "BTN_Next.png",
        "BTN_Piece.png",     "BTN_Home.png",     "BTN_Replay.png",      "BTN_Shuffle_1.png",
        "BTN_Shuffle_2.png", "BTN_Alpha_1.png",  "BTN_Alpha_2.png",     "LC_Frame.png",
        "Effect_Circle.png", "LBar_Back.png",    "LBar_Front.png",      "Star_1.png",
        "Star_2.png",        "Line_Img.png",     "Hide_Box.png",        "Find_Circle.png",
        "GO_Frame.png",      "Cloud_1.png",      "Curtion_1.png",       "Curtion_2.png",
        "Char_Shadow.png",   "Char_Body.png",    "Char_Face1.png",      "Char_Face2.png",
        "Char_Sold1.png",    "Char_Sold2.png",   "Char_Hand1.png",      "Char_Hand2.png"};
    for (int i = 1; i <= 9; ++i) names.push_back("Main_Title_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 9; ++i) names.push_back("Pwd_Btn_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 8; ++i) names.push_back("Level_" + std::to_string(i) + ".png");
    for (int i = 1; i <= 6; ++i) names.push_back("Part_BTN_" + std::to_string(i) + ".png");
    return names;
}

struct Size {
    int w = 0, h = 0;
};

Size sizeOf(const std::string& name) {
    auto s = pngSize(packPath(name));
    EXPECT_TRUE(s) << name << " is missing or not a PNG";
    return s ? Size{s->first, s->second} : Size{};
}

// A box in a node's parent space (y up), from the node's position, anchor and picture size.
struct Box {
    double x0, y0, x1, y1;
    bool inside(const Box& o, double slack = 0) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box placed(Size s, double x, double y, double ax = 0.5, double ay = 0.5) {
    return {x - ax * s.w, y - ay * s.h, x + (1 - ax) * s.w, y + (1 - ay) * s.h};
}

TEST(ChromePictures, EveryPictureExistsDecodesAndIsListed) {
    const auto listed = manifest();
    for (const auto& n : chromePictures()) {
        auto img = readPng(packPath(n));
        ASSERT_TRUE(img) << n << " is missing or does not decode";
        EXPECT_GT(img->width * img->height, 0) << n;
        EXPECT_NE(std::find(listed.begin(), listed.end(), n), listed.end())
            << n << " is not in manifest.txt";
        // A picture that is transparent everywhere would show nothing.
        bool anyVisible = false;
        for (size_t i = 3; i < img->rgba.size() && !anyVisible; i += 4)
            anyVisible = img->rgba[i] > 0;
        EXPECT_TRUE(anyVisible) << n << " is fully transparent";
    }
}

TEST(ChromePictures, FullScreenPicturesAreTheScreenSize) {
    for (const char* n :
         {"Splash_BG.png", "Main_BG.png", "BG_Tree.png", "Level_BG.png", "Play_BG_1.png",
          "Play_BG_2.png", "Play_BG_3.png", "Popup_BG.png", "Play_BG_4.png"}) {
        const Size s = sizeOf(n);
        EXPECT_EQ(s.w, 1024) << n;
        EXPECT_EQ(s.h, 768) << n;
    }
    // The dimmers dim: see-through, but clearly darker than nothing.
    for (const char* n : {"Popup_BG.png", "Play_BG_4.png"}) {
        auto img = readPng(packPath(n));
        ASSERT_TRUE(img);
        const unsigned char* mid = img->at(512, 384);
        EXPECT_GT(mid[3], 60) << n;
        EXPECT_LT(mid[3], 235) << n;
    }
}

TEST(ChromePictures, CurtainsCoverTheScreenAndClearItWithA700UnitSlide) {
    for (const char* n : {"Curtion_1.png", "Curtion_2.png"}) {
        const Size s = sizeOf(n);
        EXPECT_GE(s.w, 512) << n;
        EXPECT_LE(s.w, 700) << n;
        EXPECT_GE(s.h, 768) << n;
        auto img = readPng(packPath(n));
        ASSERT_TRUE(img);
        // Opaque to every edge, so no gap shows between or under the two.
        for (auto [x, y] : {std::pair{0, 0}, {s.w - 1, 0}, {0, s.h - 1}, {s.w - 1, s.h - 1}})
            EXPECT_EQ(img->at(x, y)[3], 255) << n << " at " << x << "," << y;
    }
}

TEST(ChromePictures, SplashFillIsHiddenAtTheStartAndFillsTheBarAtTheEnd) {
    const Size frame = sizeOf("Splash_Bar_1.png"), mask = sizeOf("Splash_Bar_Clip.png"),
               fill = sizeOf("Splash_Bar_2.png");
    const Box maskBox = placed(mask, 512, 202);
    EXPECT_TRUE(maskBox.inside(placed(frame, 512, 200))) << "the mask reaches outside the bar";
    EXPECT_NEAR(fill.w, 400, 12);
    const Box start = placed(fill, 112, 198), end = placed(fill, 512, 198);
    EXPECT_LE(start.x1, maskBox.x0) << "the fill shows before loading starts";
    EXPECT_LE(end.x0, maskBox.x0 + 1);
    EXPECT_GE(end.x1, maskBox.x1 - 1);
    EXPECT_LE(end.y0, maskBox.y0 + 1);
    EXPECT_GE(end.y1, maskBox.y1 - 1);
}

TEST(ChromePictures, TitleFormsThreeLinesInsideItsBox) {
    const double rest[9][2] = {{50, 300},  {100, 300}, {160, 300}, {215, 300}, {265, 300},
                               {305, 300}, {352, 300}, {200, 200}, {200, 100}};
    const Box holder{0, 0, 400, 400};
    for (int i = 0; i < 9; ++i) {
        const std::string n = "Main_Title_" + std::to_string(i + 1) + ".png";
        const Box b = placed(sizeOf(n), rest[i][0], rest[i][1]);
        EXPECT_TRUE(b.inside(holder, 30)) << n << " leaves the 400 x 400 title box";
    }
    // The two lower lines do not run into the top line or each other.
    const Box line2 = placed(sizeOf("Main_Title_8.png"), 200, 200);
    const Box line3 = placed(sizeOf("Main_Title_9.png"), 200, 100);
    EXPECT_LE(line3.y1, line2.y0 + 20);
    EXPECT_LE(line2.y1, placed(sizeOf("Main_Title_1.png"), 50, 300).y0 + 30);
}

TEST(ChromePictures, GateKeypadAndWritingPanelFit) {
    for (int k = 1; k <= 9; ++k) {
        const Size s = sizeOf("Pwd_Btn_" + std::to_string(k) + ".png");
        EXPECT_NEAR(s.w, 130, 15) << k;
        EXPECT_LE(s.w, 150) << k << ": neighbouring keys (150 apart) would overlap";
    }
    // The challenge text at (300, 520) of the 600 x 600 panel sits on the writing panel,
    // which is centred on the panel's top edge (300, 600).
    auto panel = readPng(packPath("Write_Panel.png"));
    ASSERT_TRUE(panel);
    const int px = panel->width / 2, py = panel->height / 2 + (600 - 520);
    EXPECT_EQ(panel->at(px, py)[3], 255) << "nothing behind the challenge text";
    EXPECT_GE(panel->width, 560) << "the challenge text (up to ~540 wide) needs the room";
}

TEST(ChromePictures, LevelDeskHoldsTheEightLevelPicturesApart) {
    const Size desk = sizeOf("Level_Desk.png");
    const double pos[8][2] = {{130, 400}, {160, 190}, {400, 115}, {340, 325},
                              {375, 506}, {640, 520}, {553, 375}, {615, 205}};
    std::vector<Box> boxes;
    for (int i = 0; i < 8; ++i) {
        const std::string n = "Level_" + std::to_string(i + 1) + ".png";
        boxes.push_back(placed(sizeOf(n), pos[i][0], pos[i][1], 0.5, 0));
        EXPECT_TRUE(boxes.back().inside({0, 0, double(desk.w), double(desk.h)})) << n;
    }
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            EXPECT_FALSE(boxes[i].overlaps(boxes[j])) << "levels " << i + 1 << " and " << j + 1;
    // The desk stands on the screen (bottom centre at (512, -20)) and leaves its top band free.
    EXPECT_LE(desk.w, 1024);
    EXPECT_LE(desk.h - 20, 740);
}

TEST(ChromePictures, PickerPanelHoldsItsViewCloseButtonAndGrid) {
    const Size panel = sizeOf("Img_BG.png"), close = sizeOf("BTN_Close.png");
    const Box view = placed({1000, 650}, panel.w / 2.0 + 40, panel.h / 2.0 - 50);
    EXPECT_GE(view.y0, 0);
    EXPECT_LE(view.y1, panel.h);
    // The thumbnails (grid x 160-850 +- 100 in the view) stand on the panel.
    EXPECT_GE(view.x0 + 60, 0);
    EXPECT_LE(view.x0 + 950, panel.w);
    const Box closeBox = placed(close, 50, panel.h - 160);
    EXPECT_TRUE(closeBox.inside({0, 0, double(panel.w), double(panel.h)}));
    EXPECT_LE(closeBox.x1, view.x0 + 60) << "the close button covers the first column";
    // The frame over a 200 x 200 thumbnail fits the 230-unit grid.
    const Size frame = sizeOf("Front_Img.png");
    EXPECT_GE(frame.w, 200);
    EXPECT_LE(frame.w, 230);
}

TEST(ChromePictures, OptionBoardHoldsItsButtonsTicksAndCloseButton) {
    const Size board = sizeOf("Stage_Board_1.png");
    const Box boardBox{0, 0, double(board.w), double(board.h)};
    const double pos[5][2] = {{150, 340}, {320, 340}, {490, 340}, {240, 170}, {410, 170}};
    std::vector<Box> buttons;
    for (int j = 0; j < 5; ++j) {
        const std::string n = "Part_BTN_" + std::to_string(j + 1) + ".png";
        buttons.push_back(placed(sizeOf(n), pos[j][0], pos[j][1]));
        EXPECT_TRUE(buttons.back().inside(boardBox)) << n;
    }
    EXPECT_EQ(sizeOf("Part_BTN_6.png").w, sizeOf("Part_BTN_1.png").w);
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) EXPECT_FALSE(buttons[i].overlaps(buttons[j])) << i << j;
    const Size tick = sizeOf("Tick_Mark.png"), dot = sizeOf("Hide_Dot.png");
    const Box t1 = placed(tick, 365, 60), t2 = placed(tick, 546, 60);
    EXPECT_TRUE(t1.inside(boardBox));
    EXPECT_TRUE(t2.inside(boardBox));
    EXPECT_FALSE(placed(dot, 365, 60).overlaps(placed(dot, 546, 60)));
    for (const auto& b : buttons) EXPECT_FALSE(t1.overlaps(b) || t2.overlaps(b));
    // The invisible hit areas over the ticks lie under the piece-count buttons (added later, so
    // on top): where they met, a tap at the edge of a switch would choose a piece count instead.
    for (const auto& b : buttons) {
        EXPECT_FALSE(placed(dot, 365, 60).overlaps(b)) << "the picture switch's hit area";
        EXPECT_FALSE(placed(dot, 546, 60).overlaps(b)) << "the outline switch's hit area";
    }
    // The close button at the top-right corner overlaps the board's corner, not the buttons.
    const Box closeBox = placed(sizeOf("BTN_Close.png"), board.w, board.h - 50);
    for (const auto& b : buttons) EXPECT_FALSE(closeBox.overlaps(b));
}

TEST(ChromePictures, DropAreasAreGenerous) {
    const Size dot = sizeOf("Hide_Dot.png"), box = sizeOf("Hide_Box.png");
    EXPECT_NEAR(dot.w, 90, 10);
    EXPECT_EQ(dot.w, dot.h);
    EXPECT_NEAR(box.w, 70, 8);
    EXPECT_EQ(box.w, box.h);
}

TEST(ChromePictures, GameBoardsFitTheirScenes) {
    const Size b1 = sizeOf("Board_1.png");
    EXPECT_NEAR(b1.w, 632, 8);
    EXPECT_NEAR(b1.h, 630, 8);
    // Matching: centred on x 342 of the board, room for three targets 200 apart.
    const Size b3 = sizeOf("Board_3.png");
    EXPECT_NEAR(b3.w / 2.0, 342, 4);
    EXPECT_GE(b3.h, 200 + 100);
    EXPECT_LE(300 + b3.h, 768) << "the matching board leaves the screen";
    EXPECT_GE(sizeOf("Hori_Panel_1.png").w, 400 + 180);
    // Cut-out: bottom centre at (610, 30), on the screen.
    const Size b2 = sizeOf("Board_2.png");
    EXPECT_LE(610 + b2.w / 2.0, 1024);
    EXPECT_LE(30 + b2.h, 768);
    EXPECT_GT(b2.h, 550) << "the name label stands at y 550 on it";
    // The scene lays a tray piece out at (board height / 2 - picture height / 2 + 104 + hole y),
    // the picture's own piece at (420 - picture height / 2 + hole y): with this height the
    // piece that glides out starts (nearly) where it showed in its hole, instead of jumping up
    // first; and the picture held at full size stays under the board's top frame (30 px).
    EXPECT_NEAR(b2.h / 2 + 104, 420, 5);
    EXPECT_LE(420 + sizeOf("L2_Full_1.png").h / 2, b2.h - 30);
    // Jigsaw tray: the column at x 940 holds slots at y 570 ... 120 on screen.
    const Size side = sizeOf("Side_Pnl_1.png"), tray = sizeOf("Back_Box.png");
    const Box sideBox = placed(side, 940, 345);
    EXPECT_LE(sideBox.x1, 1024);
    for (double y : {570.0, 420.0, 270.0, 120.0})
        EXPECT_TRUE(placed(tray, 940, y).inside(sideBox, 4)) << "slot " << y;
    EXPECT_LE(tray.h, 150) << "tray slots are 150 apart";
    // The alphabet's letters at x 100, y 570 .. 130 on the same panel moved to (100, 350).
    const Box column = placed(side, 100, 350);
    EXPECT_GE(column.y1, 570 + 40);
    EXPECT_LE(column.y0, 130 - 40);
}

TEST(ChromePictures, TrayBoxHoldsEveryScaledPiece) {
    const int counts[] = {4, 6, 9, 16, 25, 36};
    const double scales[] = {0.32, 0.32, 0.45, 0.55, 0.65, 0.85};
    const Size box = sizeOf("Back_Box.png");
    int checked = 0;
    for (int c = 1; c <= 6; ++c) {
        for (int k = 1; k <= counts[c - 1]; ++k) {
            auto mask = pngSize(
                packPath("Pzl_Cut_" + std::to_string(c) + "_" + std::to_string(k) + ".png"));
            if (!mask) continue;  // the jigsaw masks are in the pack's content
            ++checked;
            EXPECT_LE(mask->first * scales[c - 1], box.w + 2) << c << "/" << k;
            EXPECT_LE(mask->second * scales[c - 1], box.h + 2) << c << "/" << k;
        }
    }
    if (checked == 0) GTEST_SKIP() << "no jigsaw masks in the pack yet";
}

TEST(ChromePictures, SpotTheDifferenceBarStarsAndDivider) {
    EXPECT_EQ(sizeOf("LBar_Front.png").w, 339);
    const Size back = sizeOf("LBar_Back.png"), front = sizeOf("LBar_Front.png");
    EXPECT_TRUE(placed(front, back.w / 2.0 - 2, back.h / 2.0 + 1)
                    .inside({0, 0, double(back.w), double(back.h)}));
    const Size star = sizeOf("Star_1.png"), fill = sizeOf("Star_2.png");
    EXPECT_LE(fill.w, star.w);
    EXPECT_LE(star.w, 70) << "stars stand 70 apart";
    EXPECT_EQ(sizeOf("Line_Img.png").h, 656);
    // Home and replay, 200 apart under the game-over panel, do not overlap.
    EXPECT_LE(sizeOf("BTN_Home.png").w, 200);
    // The bar's panel sits on the top band (its bottom at y 668).
    EXPECT_LE(668 + sizeOf("Side_Pnl_2.png").h, 768 + 2);
}

TEST(ChromePictures, FramesAndBoardsFitWhereTheScenesShowThem) {
    // The jigsaw's completion frame rises from (600, -384) to the middle, then out at the top:
    // wholly off the screen at both ends, wholly on it in between.
    const Size frame = sizeOf("LC_Frame.png");
    EXPECT_LE(frame.h, 768);
    EXPECT_TRUE(placed(frame, 600, 384).inside({0, 0, 1024, 768}));
    // The info board's next button at (board width / 2, 85) stands on the board.
    const Size info = sizeOf("Info_Board.png");
    EXPECT_TRUE(placed(sizeOf("Info_Next.png"), info.w / 2.0, 85)
                    .inside({0, 0, double(info.w), double(info.h)}));
    EXPECT_LE(info.h, 768);
    // The halo shows around a finished cut-out picture as it pulses to 1.1, on its board.
    const Size halo = sizeOf("Effect_Circle.png"), board = sizeOf("Board_2.png");
    const Size picture = sizeOf("L2_Full_1.png");
    EXPECT_GT(halo.w, picture.w * 1.1);
    EXPECT_GT(halo.h, picture.h * 1.1);
    EXPECT_LE(halo.w, board.w);
}

// The character as the scenes assemble it (table of the shared behaviours), without its sway.
struct Part {
    std::string name;
    Image img;
    double x0, y0;  // bottom-left corner in the holder (y up)
    bool opaque(double hx, double hy) const {
        const int px = int(std::floor(hx - x0)), py = img.height - 1 - int(std::floor(hy - y0));
        return px >= 0 && py >= 0 && px < img.width && py < img.height && img.at(px, py)[3] > 128;
    }
};

TEST(ChromePictures, CharacterPartsMeetAtTheirJoints) {
    auto load = [](const std::string& n) {
        auto i = readPng(packPath(n));
        EXPECT_TRUE(i) << n;
        return i ? *i : Image{};
    };
    const Image shadow = load("Char_Shadow.png"), body = load("Char_Body.png"),
                face = load("Char_Face1.png"), s1 = load("Char_Sold1.png"),
                s2 = load("Char_Sold2.png"), h1 = load("Char_Hand1.png"),
                h2 = load("Char_Hand2.png");
    ASSERT_GT(body.width, 0);
    std::vector<Part> parts;
    auto add = [&](const std::string& n, const Image& img, double x, double y, double ax,
                   double ay) {
        parts.push_back({n, img, x - ax * img.width, y - ay * img.height});
        return parts.back();
    };
    add("shadow", shadow, 150, 0, 0.5, 1);
    const Part sleeve1 = add("sleeve1", s1, 188, 260, 0.4, 0.9);
    add("hand1", h1, sleeve1.x0 + s1.width / 2.0 + 15, sleeve1.y0 + 7, 0.3, 0.9);
    const Part bodyPart = add("body", body, 150, 300, 0.5, 1);
    add("face", face, bodyPart.x0 + body.width / 2.0 - 10, bodyPart.y0 + body.height - 22, 0.6, 0);
    const Part sleeve2 = add("sleeve2", s2, 88, 252, 0.7, 0.9);
    add("hand2", h2, sleeve2.x0 + s2.width / 2.0 - 7, sleeve2.y0 + 5, 0.3, 0.9);

    auto anyOpaque = [&](double x, double y) {
        for (const auto& p : parts)
            if (p.opaque(x, y)) return true;
        return false;
    };
    // Visible extent: about 300 x 500, standing on the holder's floor.
    double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
    for (double y = -80; y < 600; y += 2)
        for (double x = -100; x < 400; x += 2)
            if (anyOpaque(x, y)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    EXPECT_GE(x1 - x0, 180);
    EXPECT_LE(x1 - x0, 330);
    EXPECT_GE(y1 - y0, 440);
    EXPECT_LE(y1 - y0, 560);
    EXPECT_NEAR(y0, -20, 25) << "feet and shadow should sit at the holder's floor";
    // Every pivot lies on the drawing, so the parts turn about a joint, not about thin air.
    const double pivots[][2] = {
        {188, 260},
        {88, 252},  // shoulders
        {bodyPart.x0 + body.width / 2.0 - 10, bodyPart.y0 + body.height - 22}};
    for (const auto& p : pivots) EXPECT_TRUE(anyOpaque(p[0], p[1])) << p[0] << "," << p[1];
    // Each hand touches its arm and the face touches the body: no gaps at the joints.
    auto touches = [](const Part& a, const Part& b) {
        for (int y = 0; y < a.img.height; y += 2)
            for (int x = 0; x < a.img.width; x += 2) {
                if (a.img.at(x, y)[3] <= 128) continue;
                const double hx = a.x0 + x, hy = a.y0 + (a.img.height - 1 - y);
                for (double dx : {-2.0, 0.0, 2.0})
                    for (double dy : {-2.0, 0.0, 2.0})
                        if (b.opaque(hx + dx, hy + dy)) return true;
            }
        return false;
    };
    EXPECT_TRUE(touches(parts[2], parts[1])) << "hand 1 floats off its arm";
    EXPECT_TRUE(touches(parts[6], parts[5])) << "hand 2 floats off its arm";
    EXPECT_TRUE(touches(parts[4], parts[3])) << "the face floats off the body";
    EXPECT_TRUE(touches(parts[1], parts[3])) << "arm 1 floats off the body";
    EXPECT_TRUE(touches(parts[5], parts[3])) << "arm 2 floats off the body";
    // The blink only closes the eyes: both faces are the same size.
    const Image closed = load("Char_Face2.png");
    EXPECT_EQ(closed.width, face.width);
    EXPECT_EQ(closed.height, face.height);
    EXPECT_NE(closed.rgba, face.rgba);
}

}  // namespace
