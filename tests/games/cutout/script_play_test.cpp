// The real program, headless, plays a level-2 picture and then a level-3 picture to the next
// button the way a child would: through the menu and the level board, each tray piece dragged
// into its hole, then Next, and checks the stored picture numbers. Every move is read from the
// previous dump: a run with the same seed and the same commands is the same run, so each stage
// replays the script so far with one more step and a new dump at its end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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
bool onScreen(Point p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}

/// The shown, touchable button with this picture, if the dump has one.
std::optional<json> touchableButton(const json& dump, const std::string& picture) {
    for (const auto& n : dump["nodes"])
        if (n["type"] == "Button" && n["picture"] == picture && n["shown"] == true &&
            n["touch"] == true)
            return n;
    return std::nullopt;
}

bool played(const json& dump, const std::string& prefix) {
    for (const auto& a : dump["audio"])
        if (a["op"] == "play" &&
            fs::path(a["file"].get<std::string>()).filename().string().rfind(prefix, 0) == 0)
            return true;
    return false;
}

bool hasPicture(const json& dump, const std::string& picture) {
    for (const auto& n : dump["nodes"])
        if (n["picture"] == picture && n["shown"] == true) return true;
    return false;
}

std::string tap(Point p) {
    std::ostringstream s;
    s << "tap " << p.x << " " << p.y << "\n";
    return s.str();
}

class CutoutScript : public ::testing::Test {
  protected:
    CutoutScript() {
        dir = fs::temp_directory_path() / ("tp_cutout_play_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~CutoutScript() override { fs::remove_all(dir); }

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

    /// From the level board: level n, its picture 1 played to Next, Next tapped; returns the dump
    /// once the next picture's data is read and stored.
    json playLevel(json d, int level, const std::string& piecePattern) {
        auto button = touchableButton(d, "Level_" + std::to_string(level) + ".png");
        EXPECT_TRUE(button) << "level " << level << " on the board";
        if (!button) return d;
        d = stage(tap(centre(*button)) + "wait 12\n");
        EXPECT_EQ(d["scene"], "Play_L2");

        // The hole markers are the hidden "Hide_Dot.png" nodes, in piece order; each tray piece
        // is the shown, on-screen node of its piece picture.
        std::vector<Point> holes;
        for (const auto& n : d["nodes"])
            if (n["picture"] == "Hide_Dot.png") holes.push_back(centre(n));
        EXPECT_EQ(holes.size(), 5u) << "picture 1 has five pieces";
        std::string drags;
        for (std::size_t k = 1; k <= holes.size(); ++k) {
            char picture[64];
            std::snprintf(picture, sizeof picture, piecePattern.c_str(), 1, int(k));
            std::optional<Point> from;
            for (const auto& n : d["nodes"])
                if (n["picture"] == picture && n["shown"] == true && onScreen(centre(n)))
                    from = centre(n);
            EXPECT_TRUE(from) << picture << " is not in the tray";
            if (!from) return d;
            std::ostringstream s;
            s << "drag " << from->x << " " << from->y << " " << holes[k - 1].x << " "
              << holes[k - 1].y << " 0.5\n";
            drags += s.str();
        }
        d = stage(drags + "wait 7.5\n");
        EXPECT_TRUE(played(d, "Vocal_S_")) << "praise for the finished picture";
        EXPECT_TRUE(played(d, "L2_Obj_S1.mp3")) << "the picture's own sound";
        EXPECT_TRUE(hasPicture(d, "L2_Full_U1.png")) << "the finished overlay";
        EXPECT_TRUE(hasPicture(d, "Effect_Circle.png")) << "the halo";
        auto next = touchableButton(d, "BTN_Next.png");
        EXPECT_TRUE(next) << "the picture was not finished";
        if (!next) return d;
        return stage(tap(centre(*next)) + "wait 5\n");
    }

    fs::path dir;
    std::string script;
    int stages = 0;
};

TEST_F(CutoutScript, AChildPlaysALevelTwoAndALevelThreePictureToTheNext) {
    json d = stage("wait 9\n");
    if (auto next = touchableButton(d, "Info_Next.png")) d = stage(tap(centre(*next)) + "wait 2\n");
    auto play = touchableButton(d, "Main_Play.png");
    ASSERT_TRUE(play) << "no play button on the menu";
    d = stage(tap(centre(*play)) + "wait 3\n");
    ASSERT_EQ(d["scene"], "Level_Screen");

    d = playLevel(d, 2, "L2_Cut_%d_%d.png");
    EXPECT_EQ(d["globals"]["L2_IMG"], 2);
    EXPECT_EQ(d["settings"]["L2_IMG_KEY"], 2);
    EXPECT_TRUE(hasPicture(d, "L2_Full_2.png")) << "the next picture is shown";
    EXPECT_TRUE(hasPicture(d, "L2_Cut_2_1.png"));

    auto back = touchableButton(d, "BTN_Back.png");
    ASSERT_TRUE(back);
    d = stage(tap(centre(*back)) + "wait 3\n");
    ASSERT_EQ(d["scene"], "Level_Screen");

    d = playLevel(d, 3, "L2_Cut_%d_C%d.png");
    EXPECT_EQ(d["globals"]["L3_IMG"], 2);
    EXPECT_EQ(d["settings"]["L3_IMG_KEY"], 2);
    EXPECT_EQ(d["settings"]["L2_IMG_KEY"], 2) << "level 2's progress is kept";
    EXPECT_TRUE(hasPicture(d, "L2_Cut_2_C1.png"));
}

}  // namespace
