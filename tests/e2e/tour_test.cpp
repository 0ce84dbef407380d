// The tour of the real program, headless: it must finish every level and leave its pictures and
// page; and on a pack whose cut-out picture has a hole off the screen (a piece that can never be
// placed) it must stop in that level, saying so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/twins.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Outcome {
    int exitCode;
    std::string out, err;
};

class Tour : public ::testing::Test {
  protected:
    Tour()
        : dir(fs::temp_directory_path() /
              ("tp_tour_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Tour() override { fs::remove_all(dir); }

    Outcome run(const std::string& extra) {
        const std::string cmd = "cd '" + dir.string() +
                                "' && SDL_AUDIODRIVER=dummy '" TP_GAME_EXE
                                "' --headless --seed 4 --tour shots " +
                                extra + " > out.txt 2> err.txt";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out.txt"),
                read(dir / "err.txt")};
    }

    fs::path dir;
};

TEST_F(Tour, PlaysEveryLevelToTheEndAndLeavesItsPicturesAndPage) {
    const Outcome r = run("");
    ASSERT_EQ(r.exitCode, 0) << r.out
                             << r.err.substr(r.err.size() > 4000 ? r.err.size() - 4000 : 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.out, m,
                                  std::regex(R"(tour: 8/8 levels finished, (\d+) pictures played, )"
                                             R"((\d+) screenshots, ([\d.]+) s of game time\n)")))
        << r.out;
    // Level 1 two sets, levels 2 and 3 one each, level 4 at five counts, 5 and 6 one each, level
    // 7 two sets, level 8 two pictures.
    EXPECT_EQ(std::stoi(m[1]), 15);
    const int shots = std::stoi(m[2]);
    EXPECT_GE(std::stod(m[3]), 300.0);

    // Named by order and state, each a different picture at the window's size.
    std::set<std::string> contents;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir / "shots"))
        if (e.path().extension() == ".png") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(int(names.size()), shots);
    for (size_t i = 0; i < names.size(); ++i) {
        char order[32];
        std::snprintf(order, sizeof order, "%03zu-", i + 1);
        EXPECT_EQ(names[i].rfind(order, 0), 0u) << names[i];
        contents.insert(read(dir / "shots" / names[i]));
    }
    EXPECT_GE(contents.size(), 40u) << "different pictures";
    auto size = tp::readPngSize((dir / "shots" / names.front()).string());
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, tp::Size(1024, 768));
    for (const char* state : {"info-board", "parental-gate", "level-board", "option-board",
                              "celebrating", "mid-play", "the-show", "game-over", "picker"}) {
        EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                                [&](const std::string& n) { return n.find(state) != n.npos; }))
            << "no picture of " << state;
    }

    // The page shows every picture in order, each with its caption.
    const std::string page = read(dir / "shots" / "index.html");
    size_t at = 0;
    for (const std::string& n : names) {
        const size_t found = page.find("<img src=\"" + n + "\"", at);
        ASSERT_NE(found, std::string::npos) << n << " missing or out of order";
        at = found;
        EXPECT_NE(page.find("</figcaption>", at), std::string::npos);
    }
    EXPECT_NE(page.find("Play_L3: jigsaw count 2, the show ("), std::string::npos);
}

TEST_F(Tour, APieceThatCanNeverBePlacedStopsTheTourNamingItsLevelAndState) {
    // The pack as built, but the first level-2 picture's last hole lies far below the screen.
    const fs::path pack = dir / "pack";
    fs::create_directories(pack);
    for (const auto& e : fs::directory_iterator(TP_ASSETS_DIR))
        if (e.path().filename() != "Data.plist")
            fs::create_symlink(e.path(), pack / e.path().filename());
    std::string data = read(fs::path(TP_ASSETS_DIR) / "Data.plist");
    const size_t holes = data.find("<key>PicUP_Cut</key>");
    ASSERT_NE(holes, std::string::npos);
    const size_t row = data.find("</array>", data.find("<array><string>", holes));
    const size_t last = data.rfind("<string>", row);
    data.replace(last, data.find("</string>", last) - last, "<string>367,-4000");
    std::ofstream(pack / "Data.plist", std::ios::binary) << data;

    const Outcome r = run("--window 2436x1125 --assets pack");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("tour: level 2 (Play_L2, one picture) not finished: cut-out level 2: 4 "
                         "placed, 1 to place"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("tour: 1/8 levels finished, 2 pictures played"), std::string::npos)
        << r.out;
    EXPECT_TRUE(fs::exists(dir / "shots" / "index.html"));
}

}  // namespace
