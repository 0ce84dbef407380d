// The real program, headless, plays a whole 4-piece jigsaw the way a child would: through the
// menu and the level-4 picker, then each tray piece dragged onto its outline, then the next
// button, until the next picture is in play. Every move is read from the previous dump: a run
// with the same seed and the same commands is the same run, so each stage replays the script so
// far with one more step and a new dump at its end.
#include "script_play.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace {

using e2e::centre;
using e2e::json;
using e2e::onScreen;
using e2e::played;
using e2e::Point;
using e2e::tap;
using e2e::touchableButton;
using e2e::width;

TEST(ScriptPlay, AChildPlaysAFourPieceJigsawToTheNextPicture) {
    e2e::ScriptPlay runner("jigsaw_play", "--seed 5");
    auto stage = [&](const std::string& more) { return runner.stage(more); };
    // The menu: the first launch's info board, then play.
    json d = stage("wait 9\n");
    if (auto next = touchableButton(d, "Info_Next.png")) d = stage(tap(centre(*next)) + "wait 2\n");
    auto play = touchableButton(d, "Main_Play.png");
    ASSERT_TRUE(play) << "no play button on the menu";

    // The level board, level 4, its option board on the first visit, then thumbnail 1.
    d = stage(tap(centre(*play)) + "wait 3\n");
    ASSERT_EQ(d["scene"], "Level_Screen");
    auto level = touchableButton(d, "Level_4.png");
    ASSERT_TRUE(level);
    d = stage(tap(centre(*level)) + "wait 4\n");
    if (auto close = touchableButton(d, "BTN_Close.png"))
        d = stage(tap(centre(*close)) + "wait 1\n");
    auto thumbnail = touchableButton(d, "L4_Small_1.png");
    ASSERT_TRUE(thumbnail) << "the level-4 picker did not open";
    d = stage(tap(centre(*thumbnail)) + "wait 6.5\n");
    ASSERT_EQ(d["scene"], "Play_L3");
    ASSERT_EQ(d["stack"], json::array({"Level_Screen", "Play_L3"}));
    EXPECT_EQ(d["globals"]["STORE_CUT"], 1);

    // Each tray piece (a clipping node showing its mask) onto its outline on the board.
    std::string drags;
    for (int k = 1; k <= 4; ++k) {
        const std::string mask = "Pzl_Cut_1_" + std::to_string(k) + ".png";
        const std::string outline = "Pzl_Cut_U1_" + std::to_string(k) + ".png";
        std::optional<Point> from, to;
        for (const auto& n : d["nodes"]) {
            if (n["shown"] != true || !onScreen(centre(n))) continue;
            if (n["type"] == "ClippingNode" && n["picture"] == mask) from = centre(n);
            // The guide on the board, full size; the tray's own outline is a third as wide.
            if (n["type"] == "Sprite" && n["picture"] == outline && centre(n).x < 860 &&
                width(n) > 150)
                to = centre(n);
        }
        ASSERT_TRUE(from && to) << "piece " << k << " not in the tray or without its outline";
        std::ostringstream s;
        s << "drag " << from->x << " " << from->y << " " << to->x << " " << to->y << " 0.5\n";
        drags += s.str();
    }
    d = stage(drags + "wait 4.5\n");
    EXPECT_TRUE(played(d, "Vocal_S_")) << "praise for the finished picture";
    auto next = touchableButton(d, "BTN_Next.png");
    ASSERT_TRUE(next) << "the picture was not finished";
    EXPECT_EQ(d["globals"]["L4_IMG"], 1);

    d = stage(tap(centre(*next)) + "wait 11\n");
    EXPECT_TRUE(played(d, "LC_S3"));
    EXPECT_EQ(d["scene"], "Play_L3");
    EXPECT_EQ(d["globals"]["L4_IMG"], 2);
    bool nextPicture = false;
    for (const auto& n : d["nodes"]) nextPicture |= n["picture"] == "L4_Full_2.png";
    EXPECT_TRUE(nextPicture);
    int inTray = 0;
    for (const auto& n : d["nodes"])
        if (n["type"] == "ClippingNode" && n["shown"] == true && onScreen(centre(n))) ++inTray;
    EXPECT_EQ(inTray, 4) << "the next picture's pieces are in the tray";
    EXPECT_TRUE(touchableButton(d, "BTN_Piece.png")) << "play has begun again";
}

}  // namespace
