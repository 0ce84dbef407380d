// The real program, headless, plays spot-the-difference the way a child would: through the menu,
// the level board and the level-8 picker, then taps read from the previous dump. One run finds
// all five differences, moves on to the next picture and goes back to the picker; the other
// loses all three stars and plays the picture again. A run with the same seed and the same
// commands is the same run, so each stage replays the script so far with one more step and a
// new dump at its end.
#include "script_play.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace {

using e2e::centre;
using e2e::json;
using e2e::played;
using e2e::Point;
using e2e::tap;
using e2e::touchableButton;

/// The touchable difference spots of the left half (the picture's left 512 units).
std::vector<json> leftSpots(const json& dump) {
    std::vector<json> out;
    for (const auto& n : dump["nodes"])
        if (n["type"] == "Button" && n["picture"] == "Hide_Box.png" && n["touch"] == true &&
            centre(n).x < 512)
            out.push_back(n);
    return out;
}

int shown(const json& dump, const std::string& picture) {
    int count = 0;
    for (const auto& n : dump["nodes"]) count += n["picture"] == picture && n["shown"] == true;
    return count;
}

class ScriptPlay : public ::testing::Test {
  protected:
    json stage(const std::string& more) { return play.stage(more); }

    /// From a fresh launch to picture 1 of level 8 in play.
    json openPictureOne() {
        json d = stage("wait 9\n");
        if (auto next = touchableButton(d, "Info_Next.png"))
            d = stage(tap(centre(*next)) + "wait 2\n");
        auto start = touchableButton(d, "Main_Play.png");
        EXPECT_TRUE(start) << "no play button on the menu";
        if (!start) return d;
        d = stage(tap(centre(*start)) + "wait 3\n");
        auto level = touchableButton(d, "Level_8.png");
        EXPECT_TRUE(level) << "no level 8 on the board";
        if (!level) return d;
        d = stage(tap(centre(*level)) + "wait 3\n");
        auto thumbnail = touchableButton(d, "L8_Small_1.png");
        EXPECT_TRUE(thumbnail) << "the level-8 picker did not open";
        if (!thumbnail) return d;
        return stage(tap(centre(*thumbnail)) + "wait 6.5\n");
    }

    /// A point inside the left half, clear of every difference spot in the dump.
    static std::optional<Point> emptyPlace(const json& dump, int skip) {
        const std::vector<json> spots = leftSpots(dump);
        for (double y = 60; y < 640; y += 41)
            for (double x = 40; x < 480; x += 41) {
                bool clear = true;
                for (const json& s : spots) {
                    const Point c = centre(s);
                    clear &= std::abs(c.x - x) > 70 || std::abs(c.y - y) > 70;
                }
                if (clear && skip-- == 0) return Point{x, y};
            }
        return std::nullopt;
    }

    e2e::ScriptPlay play{"differences_play", "--seed 3"};
};

TEST_F(ScriptPlay, AChildFindsAllFiveDifferencesAndMovesOn) {
    json d = openPictureOne();
    ASSERT_EQ(d["stack"], json::array({"Level_Screen", "Play_L5"}));
    EXPECT_EQ(d["globals"]["L8_STORE"], 1);
    EXPECT_EQ(shown(d, "L8_Img_1.png"), 1);
    const std::vector<json> spots = leftSpots(d);
    ASSERT_EQ(spots.size(), 5u) << "five differences to find";

    std::string taps;
    for (const json& s : spots) taps += tap(centre(s)) + "wait 0.3\n";
    d = stage(taps + "wait 4.5\n");
    EXPECT_EQ(shown(d, "Find_Circle.png"), 10) << "a circle on each difference in both halves";
    EXPECT_EQ(shown(d, "Star_2.png"), 3) << "no star lost";
    EXPECT_TRUE(played(d, "Tap_12")) << "the find cue";
    EXPECT_TRUE(played(d, "Vocal_S_")) << "praise for the finished picture";
    auto next = touchableButton(d, "BTN_Next.png");
    ASSERT_TRUE(next) << "the picture was not finished";

    d = stage(tap(centre(*next)) + "wait 2.5\n");
    EXPECT_EQ(d["scene"], "Play_L5");
    EXPECT_EQ(d["globals"]["L8_STORE"], 2);
    EXPECT_EQ(shown(d, "L8_Img_2.png"), 1);
    EXPECT_EQ(shown(d, "Find_Circle.png"), 0);
    EXPECT_EQ(leftSpots(d).size(), 5u) << "the next picture is in play";

    // Back pops to the level board with the level-8 picker open as it was left.
    auto back = touchableButton(d, "BTN_Back.png");
    ASSERT_TRUE(back);
    d = stage(tap(centre(*back)) + "wait 0.5\n");
    EXPECT_EQ(d["stack"], json::array({"Level_Screen"}));
    EXPECT_TRUE(touchableButton(d, "L8_Small_2.png")) << "the picker takes taps at once";
}

TEST_F(ScriptPlay, AChildLosesThreeStarsAndPlaysThePictureAgain) {
    json d = openPictureOne();
    ASSERT_EQ(d["scene"], "Play_L5");
    ASSERT_EQ(leftSpots(d).size(), 5u);
    std::string taps;
    for (int k = 0; k < 3; ++k) {
        auto place = emptyPlace(d, k);
        ASSERT_TRUE(place) << "no empty place in the picture";
        taps += tap(*place) + "wait 0.5\n";
    }
    d = stage(taps + "wait 2.5\n");
    EXPECT_EQ(shown(d, "Star_2.png"), 0) << "all three stars lost";
    EXPECT_TRUE(played(d, "Tap_11")) << "the wrong-tap cue";
    EXPECT_TRUE(played(d, "LC_S4")) << "the game-over cue";
    EXPECT_TRUE(leftSpots(d).empty()) << "no more finds after the third wrong tap";
    auto replay = touchableButton(d, "BTN_Replay.png");
    ASSERT_TRUE(replay) << "no Replay on the game-over panel";
    EXPECT_TRUE(touchableButton(d, "BTN_Home.png"));
    const Point panel = centre(*replay);
    EXPECT_GT(panel.y, 0);
    EXPECT_LT(panel.y, 768) << "the panel is on the screen";

    d = stage(tap(panel) + "wait 7\n");
    EXPECT_EQ(d["scene"], "Play_L5");
    EXPECT_EQ(d["stack"], json::array({"Level_Screen", "Play_L5"}));
    EXPECT_EQ(d["globals"]["L8_STORE"], 1) << "the same picture again";
    EXPECT_EQ(shown(d, "L8_Img_1.png"), 1);
    EXPECT_EQ(shown(d, "Star_2.png"), 3) << "three stars again";
    EXPECT_EQ(leftSpots(d).size(), 5u) << "in play again";
}

}  // namespace
