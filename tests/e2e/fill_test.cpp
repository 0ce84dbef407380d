// The renderer's fill saving (pictures drawn only where they are not fully transparent, quads
// under a later opaque picture left out or cut to the strips that show) must not change a single
// pixel, and must keep every scene within 3 screens of blended pixels (a fade adds its own). The
// real program plays the tour twice, with the saving and without it (TP_FILL_SAVING=0, every
// picture drawn whole): every picture it takes (the splash, the info board, the menu, the gate, the
// level board, each picker and option board, each game waiting, mid-play with a piece held and
// celebrating, the game over, scene changes under their fade) is compared pixel by pixel, and the
// pixels blended into it, counted on the GPU before each picture (the whole list, and as the GPU
// draws it through the kept frame after the frame before), are read from the log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <sstream>

#include "backends/gles2/image.h"

namespace {

namespace fs = std::filesystem;

struct Tour {
    fs::path dir;
    std::map<std::string, double> screens;  ///< by picture file
    /// Blended as the GPU draws the frame through the kept frame after the one before it (only
    /// what changed, the fade over the copy), by picture file, where the log gives it.
    std::map<std::string, double> asDrawn;
    std::string log;
};

Tour play(bool saving) {
    Tour t;
    t.dir = fs::temp_directory_path() /
            ("tp_fill_" + std::string(saving ? "on_" : "off_") + std::to_string(::getpid()));
    fs::remove_all(t.dir);
    fs::create_directories(t.dir);
    const std::string cmd = "cd '" + t.dir.string() +
                            "' && TP_FILL_SAVING=" + (saving ? "1" : "0") +
                            " SDL_AUDIODRIVER=dummy '" TP_GAME_EXE
                            "' --headless --window 1024x768 --seed 1 --tour shots > out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(t.dir / "out.txt");
    std::stringstream text;
    text << in.rdbuf();
    t.log = text.str();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << cmd << "\n"
        << t.log.substr(t.log.size() > 3000 ? t.log.size() - 3000 : 0);
    static const std::regex line("overdraw: (\\S+\\.png) ([0-9.]+) screens");
    for (std::sregex_iterator m(t.log.begin(), t.log.end(), line), end; m != end; ++m)
        t.screens[(*m)[1]] = std::stod((*m)[2]);
    static const std::regex drawn(
        "overdraw: (\\S+\\.png) [0-9.]+ screens[^\n]*; as drawn: ([0-9.]+) screens blended");
    for (std::sregex_iterator m(t.log.begin(), t.log.end(), drawn), end; m != end; ++m)
        t.asDrawn[(*m)[1]] = std::stod((*m)[2]);
    return t;
}

std::vector<uint8_t> pixels(const fs::path& file) {
    std::string error;
    auto img = tp::gles2::loadPicture(file.string(), &error);
    if (!img) {
        ADD_FAILURE() << file << ": " << error;
        return {};
    }
    EXPECT_EQ(img->width, 1024);
    EXPECT_EQ(img->height, 768);
    return std::move(img->rgba);
}

TEST(FillSaving, EveryPictureOfTheTourIsTheSameAndWithinThreeScreens) {
    // The two runs at once: each is a process of its own, with its own folder.
    auto plainRun = std::async(std::launch::async, play, false);
    const Tour saved = play(true);
    const Tour plain = plainRun.get();
    ASSERT_EQ(plain.screens.size(), saved.screens.size());
    // Every scene and state a child or a parent sees.
    for (const char* state : {"spash-screen-loading",
                              "info-board",
                              "helloworld-main-menu",
                              "parental-gate",
                              "fading-to-the-level-board",
                              "level-board",
                              "level-4-picker",
                              "level-5-picker",
                              "level-6-picker",
                              "level-8-picker",
                              "option-board",
                              "play-l1-matching-set-1-mid-play",
                              "play-l2-cut-out-level-2-mid-play",
                              "play-l3-jigsaw-count-5-mid-play",
                              "play-l4-alphabet-capitals-mid-play",
                              "play-l5-differences-picture-1-three-found",
                              "celebrating",
                              "the-show",
                              "game-over",
                              "fading-to-count-5"}) {
        EXPECT_TRUE(std::any_of(saved.screens.begin(), saved.screens.end(),
                                [&](const auto& s) { return s.first.find(state) != s.first.npos; }))
            << "no picture of " << state;
    }
    for (const auto& [file, screens] : saved.screens) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(plain.screens.count(file));
        const auto a = pixels(plain.dir / "shots" / file), b = pixels(saved.dir / "shots" / file);
        ASSERT_EQ(a.size(), b.size());
        size_t differing = 0, dark = 0;
        for (size_t i = 0; i < a.size(); i += 4) {
            differing += !std::equal(&a[i], &a[i] + 4, &b[i]);
            dark += b[i] < 8 && b[i + 1] < 8 && b[i + 2] < 8;
        }
        EXPECT_EQ(differing, 0u);
        // The picture shows the scene, not a count frame (a fade may darken it, not blank it).
        EXPECT_LT(dark, b.size() / 4 / 2);
        EXPECT_GT(screens, 0.5);
        // A scene change darkens the scene under a fade: one more screen, blended over all.
        const bool fading = file.find("-fading-") != file.npos;
        EXPECT_LE(screens, fading ? 4.0 : 3.0);
        EXPECT_LE(screens, plain.screens.at(file));
        // As the GPU draws it after the frame before, a fade too is within 3: the scene under
        // it is kept and drawn again only where it changes, the fade blended over the copy.
        if (fading) {
            EXPECT_TRUE(saved.asDrawn.count(file)) << "not counted as drawn";
        }
        if (saved.asDrawn.count(file)) {
            EXPECT_LE(saved.asDrawn.at(file), 3.0);
            if (fading) {
                EXPECT_LT(saved.asDrawn.at(file), screens);
            }
        }
    }
    // Every picture but the first (nothing drawn before it) is counted as drawn.
    EXPECT_GE(saved.asDrawn.size() + 1, saved.screens.size());
    fs::remove_all(plain.dir);
    fs::remove_all(saved.dir);
}

}  // namespace
