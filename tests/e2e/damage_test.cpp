// Drawing only what changed since the last frame (the renderer keeps its frame and draws again
// only around the quads that differ) must not change a single pixel of any frame. The real
// program plays short sequences twice, as it draws by default and with TP_DAMAGE=0 (every frame
// drawn whole), with a shot of every frame; the two runs' frames are compared pixel by pixel.
// Headless, each shot is the one frame drawn at that step, so the damage is always measured
// against the frame shot before.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "backends/gles2/image.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kStep = "wait 0.0166\n";  // one frame of game time

std::string steps(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += kStep;
    return s;
}

// From a fresh data folder through the splash and the first launch's info board to the menu.
const std::string kToMenu = "wait 9\ntap 612 239\nwait 2\n";
// From the menu to the level-4 picker with 25 pieces, then into the jigsaw with its tray full.
const std::string kToJigsaw25 = kToMenu +
                                "tap 692 234\nwait 3\ntap 467 376\nwait 4\ntap 602 304\nwait 1\n"
                                "tap 832 584\nwait 1\ntap 212 544\nwait 6.5\n";

struct Sequence {
    const char* name;
    std::string setup;                ///< played before the first shot
    std::vector<std::string> frames;  ///< per shot: the commands that lead to it
    long minDamaged;                  ///< frames at least drawn only where they changed
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

std::vector<std::string> repeat(const std::string& commands, int n) {
    return std::vector<std::string>(size_t(n), commands);
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Sequence> sequences() {
    std::vector<Sequence> out;

    // A piece picked up from the tray (lifted above every other), dragged over the board in
    // steps of different lengths and let go; the scene's own animations go on meanwhile.
    std::vector<std::string> drag = repeat(kStep, 3);
    drag.push_back(std::string("down 940 420\n") + kStep);
    const float path[][2] = {{900, 420}, {850, 418}, {780, 415}, {700, 420}, {640, 430},
                             {600, 410}, {560, 400}, {540, 400}, {530, 395}, {520, 390},
                             {500, 400}, {480, 380}, {470, 380}, {470, 380}, {430, 300}};
    for (const auto& p : path)
        drag.push_back("move " + std::to_string(p[0]) + " " + std::to_string(p[1]) + "\n" + kStep);
    drag.push_back(std::string("up 430 300\n") + kStep);
    out.push_back({"jigsaw_drag", kToJigsaw25, drag + repeat(kStep, 20), 30});

    // The menu fading through black into the level board (1 s). The fade goes over the screen
    // after the kept frame's copy: under it only what moves is drawn again, and only the frame
    // where the level board comes in under the black is drawn whole.
    out.push_back(
        {"fade", kToMenu, std::vector<std::string>{"tap 692 234\n"} + repeat(kStep, 66), 60});

    // The jigsaw's own option board (its full-screen dimmer over the game) fading through black
    // (0.5 s) to the game at another piece count.
    out.push_back({"option_board_fade", kToJigsaw25 + "tap 100 60\nwait 1.2\n",
                   std::vector<std::string>{kStep, "tap 512 474\n"} + repeat(kStep, 60), 55});

    // A 4-piece jigsaw finished: its celebration's bursts, sparks and moving pictures.
    out.push_back({"celebration",
                   kToMenu + "tap 692 234\nwait 3\ntap 467 376\nwait 4\ntap 342 474\nwait 1\n"
                             "tap 832 584\nwait 1\ntap 212 544\nwait 6.5\n"
                             "drag 940.0 120.0 433.0 487.0 0.5\ndrag 940.0 420.0 673.0 444.0 0.5\n"
                             "drag 940.0 570.0 389.0 248.0 0.5\n",
                   std::vector<std::string>{"drag 940.0 270.0 629.0 205.0 0.5\n"} +
                       repeat(kStep, 40) + repeat(steps(4), 15),
                   40});

    // The parental gate: its panel and label bounce in, it closes, and it opens again with
    // another challenge written on the label.
    out.push_back({"gate_label", kToMenu,
                   std::vector<std::string>{"tap 580 70\n"} + repeat(kStep, 20) +
                       std::vector<std::string>{"tap 1012 664\n"} + repeat(steps(2), 15) +
                       std::vector<std::string>{"tap 580 70\n"} + repeat(kStep, 20),
                   8});

    // The level board: its idle animations, a level picture tapped (sparks and pulse) and the
    // picker opening over the board with its option board.
    out.push_back({"level_board", kToMenu + "tap 692 234\nwait 2\n",
                   repeat(kStep, 5) + std::vector<std::string>{"tap 467 376\n"} +
                       repeat(kStep, 30) + repeat(steps(6), 25),
                   40});
    return out;
}

struct Frames {
    std::vector<std::vector<uint8_t>> pixels;
    int width = 0, height = 0;
    long damaged = -1;  ///< frames drawn again only where they changed, from the fps line
    long drawn = -1;
};

Frames play(const Sequence& seq, bool damage) {
    const fs::path dir =
        fs::temp_directory_path() / ("tp_damage_" + std::string(seq.name) +
                                     (damage ? "_on_" : "_off_") + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ostringstream script;
    script << seq.setup << "fps\n";
    for (size_t i = 0; i < seq.frames.size(); ++i)
        script << seq.frames[i] << "shot f" << i << ".png\n";
    script << "fps\n";
    std::ofstream(dir / "script.txt") << script.str();
    const std::string cmd = "cd '" + dir.string() +
                            "' && SDL_AUDIODRIVER=dummy TP_DAMAGE=" + (damage ? "1" : "0") +
                            " '" TP_GAME_EXE
                            "' --headless --window 1024x768 --seed 1 --data-dir data"
                            " --script script.txt > out.txt 2>&1";
    Frames r;
    const int status = std::system(cmd.c_str());
    std::ifstream log(dir / "out.txt");
    std::stringstream text;
    text << log.rdbuf();
    const std::string s = text.str();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << s;
    // The last fps line counts the frames shot.
    const std::regex counts("of (\\d+) drawn, (\\d+) only");
    for (std::sregex_iterator it(s.begin(), s.end(), counts), end; it != end; ++it) {
        r.drawn = std::stol((*it)[1]);
        r.damaged = std::stol((*it)[2]);
    }
    for (size_t i = 0; i < seq.frames.size(); ++i) {
        std::string error;
        auto img =
            tp::gles2::loadPicture((dir / ("f" + std::to_string(i) + ".png")).string(), &error);
        if (!img) {
            ADD_FAILURE() << seq.name << ": no shot of frame " << i << ": " << error << "\n" << s;
            break;
        }
        r.width = img->width;
        r.height = img->height;
        r.pixels.push_back(std::move(img->rgba));
    }
    // TP_DAMAGE_TEST_KEEP=1 keeps the shots and the script for a look at a failing frame.
    if (std::getenv("TP_DAMAGE_TEST_KEEP"))
        std::fprintf(stderr, "%s: kept in %s\n", seq.name, dir.c_str());
    else
        fs::remove_all(dir);
    return r;
}

size_t differingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
    size_t n = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        if (!std::equal(&a[i], &a[i] + 4, &b[i])) ++n;
    return n;
}

class Damage : public testing::TestWithParam<Sequence> {};

TEST_P(Damage, EveryFrameDrawnOnlyWhereItChangedIsTheFrameDrawnWhole) {
    const Sequence& seq = GetParam();
    const Frames whole = play(seq, false);
    const Frames damaged = play(seq, true);
    ASSERT_EQ(whole.pixels.size(), seq.frames.size());
    ASSERT_EQ(damaged.pixels.size(), seq.frames.size());
    EXPECT_EQ(whole.width, 1024);
    EXPECT_EQ(whole.height, 768);
    size_t moving = 0;
    for (size_t i = 0; i < seq.frames.size(); ++i) {
        EXPECT_EQ(differingPixels(whole.pixels[i], damaged.pixels[i]), 0u) << "frame " << i;
        if (i > 0 && differingPixels(whole.pixels[i - 1], whole.pixels[i]) > 0) ++moving;
    }
    // The sequence shows something changing, and the damage run drew frames only where they
    // changed (the other run none; a new scene or a dimmer coming over the whole screen is drawn
    // whole).
    EXPECT_GT(moving, seq.frames.size() / 2);
    EXPECT_EQ(whole.damaged, 0);
    EXPECT_EQ(damaged.drawn, long(seq.frames.size()));
    EXPECT_GE(damaged.damaged, seq.minDamaged);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Damage, testing::ValuesIn(sequences()),
                         [](const testing::TestParamInfo<Sequence>& p) {
                             return std::string(p.param.name);
                         });

}  // namespace
