// The renderer's fill saving (pictures drawn only where they are not fully transparent, quads
// under a later opaque picture left out or cut to the strips that show) must not change a single
// pixel. The real program plays each scene of tools/perf twice, with the saving and without it
// (TP_FILL_SAVING=0, every picture drawn whole), and the two shots are compared pixel by pixel.
// The blended pixels each run counts on the GPU are read from its log.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "backends/gles2/image.h"

namespace {

namespace fs = std::filesystem;

struct Shot {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    double screens = -1;  ///< blended pixels / screen pixels, from the overdraw line
};

Shot play(const std::string& scene, bool saving) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("tp_fill_" + scene + (saving ? "_on_" : "_off_") + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string cmd = "cd '" + dir.string() + "' && TP_FILL_SAVING=" + (saving ? "1" : "0") +
                            " '" TP_GAME_EXE
                            "' --headless --window 1024x768 --seed 1 --data-dir data"
                            " --script '" TP_PERF_DIR "/" +
                            scene + ".txt' > out.txt 2>&1";
    Shot r;
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream log(dir / "out.txt");
    std::stringstream text;
    text << log.rdbuf();
    std::smatch m;
    const std::string s = text.str();
    if (std::regex_search(s, m, std::regex("overdraw: \\S+ ([0-9.]+) screens")))
        r.screens = std::stod(m[1]);
    std::string error;
    if (auto img = tp::gles2::loadPicture((dir / (scene + ".png")).string(), &error)) {
        r.pixels = std::move(img->rgba);
        r.width = img->width;
        r.height = img->height;
    } else {
        ADD_FAILURE() << scene << ": no shot: " << error << "\n" << s;
    }
    fs::remove_all(dir);
    return r;
}

TEST(FillSaving, EveryPixelOfTheMenuPickerJigsawAndCelebrationIsTheSame) {
    for (const char* scene : {"menu", "picker", "jigsaw25_drag", "celebration"}) {
        SCOPED_TRACE(scene);
        const Shot plain = play(scene, false);
        const Shot saved = play(scene, true);
        ASSERT_EQ(plain.width, 1024);
        ASSERT_EQ(plain.height, 768);
        ASSERT_EQ(saved.pixels.size(), plain.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < plain.pixels.size(); i += 4)
            if (!std::equal(&plain.pixels[i], &plain.pixels[i] + 4, &saved.pixels[i])) ++differing;
        EXPECT_EQ(differing, 0u);
        // The shot shows the scene, not a blank or a count frame.
        size_t dark = 0;
        for (size_t i = 0; i < saved.pixels.size(); i += 4)
            if (saved.pixels[i] < 8 && saved.pixels[i + 1] < 8 && saved.pixels[i + 2] < 8) ++dark;
        EXPECT_LT(dark, saved.pixels.size() / 4 / 10);
        ASSERT_GT(plain.screens, 0);
        ASSERT_GT(saved.screens, 0);
        EXPECT_LT(saved.screens, plain.screens);
        EXPECT_LE(saved.screens, 3.0);
    }
}

}  // namespace
