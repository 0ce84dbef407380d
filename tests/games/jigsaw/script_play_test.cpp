// The real program, headless, plays a whole 4-piece jigsaw the way a child would: through the
// menu and the level-4 picker, then each tray piece dragged onto its outline, then the next
// button, until the next picture is in play. Every move is read from the previous dump: a run
// with the same seed and the same commands is the same run, so each stage replays the script so
// far with one more step and a new dump at its end.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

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
double width(const json& node) {
    return node["box"][2].get<double>() - node["box"][0].get<double>();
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

std::string tap(Point p) {
    std::ostringstream s;
    s << "tap " << p.x << " " << p.y << "\n";
    return s.str();
}

class ScriptPlay : public ::testing::Test {
  protected:
    ScriptPlay() {
        dir = fs::temp_directory_path() / ("tp_jigsaw_play_" + std::to_string(::getpid()));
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
                                TP_GAME_EXE + "' --headless --seed 5 --data-dir data " +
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

    fs::path dir;
    std::string script;
    int stages = 0;
};

TEST_F(ScriptPlay, AChildPlaysAFourPieceJigsawToTheNextPicture) {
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
