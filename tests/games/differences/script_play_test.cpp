// The real program, headless, plays spot-the-difference the way a child would: through the menu,
// the level board and the level-8 picker, then taps read from the previous dump. One run finds
// all five differences and moves on to the next picture; the other loses all three stars and
// plays the picture again. A run with the same seed and the same commands is the same run, so
// each stage replays the script so far with one more step and a new dump at its end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Point {
    double x, y;
};

Point centre(const json& node) {
    const auto& b = node["box"];
    return {(b[0].get<double>() + b[2].get<double>()) / 2,
            (b[1].get<double>() + b[3].get<double>()) / 2};
}

/// The shown, touchable button with this picture, if the dump has one.
std::optional<json> touchableButton(const json& dump, const std::string& picture) {
    for (const auto& n : dump["nodes"])
        if (n["type"] == "Button" && n["picture"] == picture && n["shown"] == true &&
            n["touch"] == true)
            return n;
    return std::nullopt;
}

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

bool played(const json& dump, const std::string& prefix) {
    for (const auto& a : dump["audio"])
        if (a["op"] == "play" &&
            fs::path(a["file"].get<std::string>()).filename().string().rfind(prefix, 0) == 0)
            return true;
    return false;
}

std::string tap(Point p) {
    std::ostringstream s;
    s << "tap " << p.x << " " << p.y << "\n";
    return s.str();
}

class ScriptPlay : public ::testing::Test {
  protected:
    ScriptPlay() {
        dir = fs::temp_directory_path() / ("tp_differences_play_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScriptPlay() override { fs::remove_all(dir); }

    /// Runs the script so far plus `more` from a fresh start and returns the dump at its end.
    json stage(const std::string& more) {
        script += more;
        const std::string name = "stage" + std::to_string(++stages) + ".json";
        std::ofstream(dir / "script.txt") << script << "dump " << name << "\n";
        fs::remove_all(dir / "data");
        const std::string cmd = "cd '" + dir.string() + "' && SDL_AUDIODRIVER=dummy '" +
                                TP_GAME_EXE + "' --headless --seed 3 --data-dir data " +
                                "--script script.txt > out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read("out.txt");
        return json::parse(read(name));
    }
    std::string read(const std::string& name) {
        std::ifstream in(dir / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    /// From a fresh launch to picture 1 of level 8 in play.
    json openPictureOne() {
        json d = stage("wait 9\n");
        if (auto next = touchableButton(d, "Info_Next.png"))
            d = stage(tap(centre(*next)) + "wait 2\n");
        auto play = touchableButton(d, "Main_Play.png");
        EXPECT_TRUE(play) << "no play button on the menu";
        if (!play) return d;
        d = stage(tap(centre(*play)) + "wait 3\n");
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

    fs::path dir;
    std::string script;
    int stages = 0;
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
