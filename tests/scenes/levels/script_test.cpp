// The real program, headless, from the main menu into the level board, the level 4 picker with
// its option board, a jigsaw and back, and out to the menu again. Each step is found in the
// previous step's dump, so the script holds no coordinates of its own; with one seed every run
// of the growing script replays the same game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class Program {
  public:
    Program()
        : m_dir(fs::temp_directory_path() / ("tp_levels_script_" + std::to_string(::getpid()))) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~Program() { fs::remove_all(m_dir); }

    /// Adds commands to the script.
    void add(const std::string& lines) { m_script += lines + "\n"; }
    /// Adds a tap at the centre of a box.
    void tapCentre(const json& node) {
        const auto& b = node["box"];
        add("tap " + std::to_string((b[0].get<double>() + b[2].get<double>()) / 2) + " " +
            std::to_string((b[1].get<double>() + b[3].get<double>()) / 2));
    }
    /// Runs the whole script so far from a fresh install, ending with a dump, and reads it (its
    /// audio and host lists hold everything since the start).
    json runAndDump() {
        fs::remove_all(m_dir / "data");
        std::ofstream(m_dir / "script.txt") << m_script << "dump now.json\n";
        const std::string cmd = "cd '" + m_dir.string() +
                                "' && '" TP_GAME_EXE
                                "' --headless --seed 5 --data-dir data --assets '" TP_ASSETS
                                "' --script script.txt > out.txt 2>&1";
        int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read("out.txt");
        return json::parse(read("now.json"));
    }

  private:
    std::string read(const std::string& name) {
        std::ifstream in(m_dir / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path m_dir;
    std::string m_script;
};

/// The first node showing `picture` (and, if asked, taking touches now); null json if none.
json node(const json& dump, const std::string& picture, bool touchable = false) {
    for (const auto& n : dump["nodes"])
        if (n["picture"] == picture && n["shown"] == true && (!touchable || n["touch"] == true))
            return n;
    return nullptr;
}

int touchableCount(const json& dump, const std::string& prefix) {
    int count = 0;
    for (const auto& n : dump["nodes"])
        if (n["touch"] == true && n["picture"].get<std::string>().rfind(prefix, 0) == 0) ++count;
    return count;
}

bool played(const json& dump, const std::string& file) {
    for (const auto& a : dump["audio"])
        if (a["op"] == "play" && a["file"] == file) return true;
    return false;
}

TEST(LevelsScript, MenuToPickerAndBack) {
    Program p;
    p.add("wait 9");
    json d = p.runAndDump();
    ASSERT_EQ(d["scene"], "HelloWorld");
    if (json info = node(d, "Info_Next.png", true); !info.is_null()) {
        p.tapCentre(info);  // the first launch's info board
        p.add("wait 2");
        d = p.runAndDump();
    }
    json play = node(d, "Main_Play.png", true);
    ASSERT_FALSE(play.is_null());
    p.tapCentre(play);
    p.add("wait 1.5");
    d = p.runAndDump();
    ASSERT_EQ(d["scene"], "Level_Screen");
    EXPECT_EQ(touchableCount(d, "Level_"), 8);
    EXPECT_FALSE(node(d, "BTN_Back.png", true).is_null());

    // Level 4, first visit: the option board is open 4 s after the tap; no advertisement yet.
    p.tapCentre(node(d, "Level_4.png", true));
    p.add("wait 4.2");
    d = p.runAndDump();
    EXPECT_EQ(d["globals"]["LEVEL_STORE"], 4);
    EXPECT_TRUE(played(d, "Sparkle_S_2.mp3"));
    EXPECT_EQ(d["host"], json::array());
    EXPECT_EQ(touchableCount(d, "Level_"), 0);
    EXPECT_EQ(touchableCount(d, "Part_BTN_"), 6);
    EXPECT_EQ(node(d, "Part_BTN_1.png")["opacity"], 100);

    // Nine pieces, the background picture off, close.
    p.tapCentre(node(d, "Part_BTN_3.png", true));
    p.tapCentre(node(d, "Hide_Dot.png", true));
    p.tapCentre(node(d, "BTN_Close.png", true));
    p.add("wait 1.2");
    d = p.runAndDump();
    EXPECT_EQ(d["globals"]["STORE_CUT1"], 3);
    EXPECT_EQ(d["globals"]["STORE_CUT"], 3);
    EXPECT_EQ(d["globals"]["JIGSAW_BG"], false);
    EXPECT_EQ(d["globals"]["FIRST_TIME_1"], false);
    EXPECT_EQ(d["settings"]["JIGSAW_BG_KEY"], false);
    EXPECT_EQ(touchableCount(d, "L4_Small_"), 50);
    EXPECT_EQ(touchableCount(d, "Part_BTN_"), 0);

    // A drag scrolls the grid and starts nothing.
    json fifth = node(d, "L4_Small_5.png", true);
    const double before = node(d, "L4_Small_1.png")["box"][1].get<double>();
    const auto& b5 = fifth["box"];
    const double x = (b5[0].get<double>() + b5[2].get<double>()) / 2;
    const double y = (b5[1].get<double>() + b5[3].get<double>()) / 2;
    p.add("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
          std::to_string(y + 300) + " 0.5");
    p.add("wait 1");
    d = p.runAndDump();
    EXPECT_GT(node(d, "L4_Small_1.png")["box"][1].get<double>(), before + 250);
    EXPECT_EQ(d["globals"]["L4_IMG"], 1);
    EXPECT_EQ(d["host"], json::array());
    EXPECT_EQ(d["stack"], json::array({"Level_Screen"}));

    // A thumbnail in view: its number, the advertisement, and the jigsaw pushed over the board.
    std::string chosen;
    int k = 0;
    for (int i = 5; i <= 12 && chosen.empty(); ++i) {
        json t = node(d, "L4_Small_" + std::to_string(i) + ".png", true);
        if (!t.is_null() && t["box"][1].get<double>() > 60 && t["box"][3].get<double>() < 640) {
            chosen = t.dump();
            k = i;
            p.tapCentre(t);
        }
    }
    ASSERT_GT(k, 0) << "no thumbnail fully in view after the drag";
    p.add("wait 6");
    d = p.runAndDump();
    EXPECT_EQ(d["globals"]["L4_IMG"], k);
    EXPECT_EQ(d["host"], json::array({"showFullAd"}));
    EXPECT_EQ(d["stack"], json::array({"Level_Screen", "Play_L3"}));

    // The jigsaw's back button pops it: the same picker, usable at once, no option board.
    json back = node(d, "BTN_Back.png", true);
    ASSERT_FALSE(back.is_null()) << "the jigsaw's back button";
    p.tapCentre(back);
    p.add("wait 0.1");
    d = p.runAndDump();
    EXPECT_EQ(d["stack"], json::array({"Level_Screen"}));
    EXPECT_EQ(touchableCount(d, "L4_Small_"), 50);
    EXPECT_EQ(touchableCount(d, "Part_BTN_"), 0);

    // Close the picker; the board takes taps again; level 8, then the back key to the menu.
    p.tapCentre(node(d, "BTN_Close.png", true));
    p.add("wait 1.2");
    d = p.runAndDump();
    EXPECT_EQ(touchableCount(d, "Level_"), 8);
    EXPECT_EQ(touchableCount(d, "L4_Small_"), 0);
    p.tapCentre(node(d, "Level_8.png", true));
    p.add("wait 2.2");
    d = p.runAndDump();
    EXPECT_EQ(touchableCount(d, "L8_Small_"), 25);
    EXPECT_EQ(d["host"], json::array({"showFullAd"}))
        << "only the thumbnail's; level 8 asks for none";
    p.add("back");
    p.add("wait 0.6");
    d = p.runAndDump();
    EXPECT_EQ(d["scene"], "HelloWorld");
    EXPECT_EQ(d["stack"], json::array({"HelloWorld"}));
}

}  // namespace
