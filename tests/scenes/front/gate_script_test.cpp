// The real program, run headless from scripts, solving the parental gate the way a parent does:
// it reads the challenge's words off the screen (the dump's label text), taps those numbers,
// and the host request shows up in the next dump. Each step is a fresh run with the same seed
// and the same taps so far, which replays the same game up to the new taps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Point {
    double x, y;
};

class GateScript : public ::testing::Test {
  protected:
    GateScript() {
        m_dir = fs::temp_directory_path() /
                ("tp_gate_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~GateScript() override { fs::remove_all(m_dir); }

    /// Runs the taps so far plus `more`, from a first launch, and hands back the named dumps.
    std::vector<nlohmann::json> run(const std::string& more, std::vector<std::string> dumps) {
        fs::remove_all(m_dir / "data");
        std::ofstream(m_dir / "script.txt") << m_script << more;
        const std::string cmd = "cd '" + m_dir.string() +
                                "' && SDL_AUDIODRIVER=dummy '" TP_GAME_EXE "' --headless --seed " +
                                std::to_string(m_seed) +
                                " --data-dir data --script script.txt > out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(m_dir / "out.txt");
        std::vector<nlohmann::json> out;
        for (const auto& name : dumps) {
            const std::string text = slurp(m_dir / name);
            out.push_back(text.empty() ? nlohmann::json() : nlohmann::json::parse(text));
        }
        return out;
    }
    void keep(const std::string& commands) { m_script += commands; }
    /// A new game: no taps yet, this seed.
    void startOver(uint64_t seed) {
        m_script.clear();
        m_seed = seed;
    }

    static std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

  private:
    fs::path m_dir;
    std::string m_script;
    uint64_t m_seed = 1;
};

const nlohmann::json* shownNode(const nlohmann::json& dump, const std::string& picture) {
    for (const auto& n : dump["nodes"])
        if (n["picture"] == picture && n["shown"] == true) return &n;
    return nullptr;
}

std::string tapOn(const nlohmann::json& node) {
    const auto& b = node["box"];
    const double x = (b[0].get<double>() + b[2].get<double>()) / 2;
    const double y = (b[1].get<double>() + b[3].get<double>()) / 2;
    return "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

/// The numbers the gate's label asks for, from its words.
std::vector<int> askedNumbers(const nlohmann::json& dump) {
    static const char* words[] = {"One", "Two",   "Three", "Four", "Five",
                                  "Six", "Seven", "Eight", "Nine"};
    const std::string prefix = "Enter :- ";
    for (const auto& n : dump["nodes"]) {
        if (n["type"] != "Label") continue;
        const std::string text = n["text"];
        if (text.rfind(prefix, 0) != 0) continue;
        std::vector<int> out;
        std::stringstream list(text.substr(prefix.size()));
        for (std::string word; std::getline(list, word, ',');)
            for (int k = 1; k <= 9; ++k)
                if (word == words[k - 1]) out.push_back(k);
        return out;
    }
    return {};
}

struct Case {
    uint64_t seed;
    const char* button;
    const char* page;
};

TEST_F(GateScript, SolvesTheGateFromTheDumpAndTheHostIsAskedForThePage) {
    for (Case c :
         {Case{5, "BTN_Star.png", "openRateGame"}, Case{23, "BTN_More.png", "OpenMoreGame"}}) {
        SCOPED_TRACE(c.button);
        startOver(c.seed);
        keep("wait 7.5\n");  // splash, then the info board of a first launch
        auto d = run("dump menu.json\n", {"menu.json"});
        ASSERT_EQ(d[0]["scene"], "HelloWorld");
        const auto* next = shownNode(d[0], "Info_Next.png");
        ASSERT_NE(next, nullptr);
        ASSERT_EQ((*next)["touch"], true);
        const auto* button = shownNode(d[0], c.button);
        ASSERT_NE(button, nullptr);
        keep(tapOn(*next) + "wait 1.5\n" + tapOn(*button) + "wait 1.2\n");

        d = run("dump gate.json\n", {"gate.json"});
        const std::vector<int> asked = askedNumbers(d[0]);
        ASSERT_EQ(asked.size(), 3u);
        std::string taps;
        for (int k : asked) {
            const auto* key = shownNode(d[0], "Pwd_Btn_" + std::to_string(k) + ".png");
            ASSERT_NE(key, nullptr) << k;
            taps += tapOn(*key);
        }
        EXPECT_TRUE(d[0]["host"].empty());

        d = run(taps + "dump solved.json\nwait 1.1\ndump closed.json\n",
                {"solved.json", "closed.json"});
        EXPECT_EQ(d[0]["host"], nlohmann::json::array({c.page}));
        EXPECT_NE(shownNode(d[0], "Pwd_Btn_1.png"), nullptr) << "open until 1 s later";
        EXPECT_EQ(d[1]["host"], nlohmann::json::array());
        EXPECT_EQ(shownNode(d[1], "Pwd_Btn_1.png"), nullptr) << "closed";
        EXPECT_EQ(d[1]["scene"], "HelloWorld");
    }
}

}  // namespace
