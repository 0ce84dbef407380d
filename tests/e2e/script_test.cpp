// Runs the real program headless with scripts and checks what it leaves behind: the JSON dump
// contract, pictures, exit codes and messages, stored settings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/globals.h"
#include "engine/twins.h"

namespace fs = std::filesystem;

namespace {

// The exit code is what the shell passes on from the program, or -1 when the shell itself did not
// exit normally, so any value but 0 means failure.
struct Outcome {
    int exitCode;
    std::string output;  // standard output and error
};

// Each test gets a folder of its own, and the fixture keeps it until the test is over. Runs in one
// test therefore share the data folder: a second run() is a second launch with the stored
// settings, unless the test removes `data` first.
class ScriptRun : public ::testing::Test {
  protected:
    ScriptRun() {
        // The process id and the test name together keep test processes running side by side
        // apart. The folder is emptied before use because process ids are reused and a killed test
        // leaves its files behind.
        dir = fs::temp_directory_path() /
              ("tp_e2e_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScriptRun() override { fs::remove_all(dir); }

    // The name may hold a subfolder, as in "data/settings.txt", but that folder must exist
    // already: the stream does not create it, and a failed open goes unreported here.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string, so a caller that must tell missing
    // from empty has to check for the file itself.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // A missing dump gives the parser empty text, which makes it throw and fails the test. Check
    // the exit code first to get the program's own message instead.
    nlohmann::json json(const std::string& name) { return nlohmann::json::parse(read(dir / name)); }

    // The shell changes into the test's folder first, so relative names in the script, the data
    // folder and out.txt all land there. `extra` goes in unquoted after the fixed options and may
    // hold several of them, separated by spaces. The script and out.txt are overwritten by the
    // next run.
    Outcome run(const std::string& script, const std::string& extra = "") {
        write("script.txt", script);
        const std::string cmd = "cd '" + dir.string() +
                                "' && '" TP_GAME_EXE "' --headless --seed 11 " +
                                "--data-dir data --script script.txt " + extra + " > out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(dir / "out.txt")};
    }

    fs::path dir;
};

// Returns the first match as a pointer into `dump`, so the dump must outlive it; null when there
// is none. The type is checked as well because a button can carry a picture too.
const nlohmann::json* nodeWithPicture(const nlohmann::json& dump, const std::string& picture) {
    for (const auto& n : dump["nodes"])
        if (n["picture"] == picture && n["type"] == "Sprite") return &n;
    return nullptr;
}

TEST_F(ScriptRun, DumpHoldsTheWholeContract) {
    Outcome r = run("wait 1\ndump a.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto d = json("a.json");

    // The key sets are compared whole, so an added key fails as surely as a missing one. Whoever
    // extends the dump has to extend this list.
    std::set<std::string> keys;
    for (auto it = d.begin(); it != d.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, (std::set<std::string>{"time", "scene", "stack", "transition", "globals",
                                           "settings", "nodes", "audio", "host"}));
    EXPECT_EQ(d["transition"], false);
    EXPECT_NEAR(d["time"].get<double>(), 1.0, 1e-9);
    EXPECT_EQ(d["scene"], "Spash_Screen");
    EXPECT_EQ(d["stack"], nlohmann::json::array({"Spash_Screen"}));

    // Goes through the program's own table of values, so a newly registered one is checked for
    // presence without a change here. The lines below pin a few start values.
    for (const tp::GameValue& v : tp::gameValues())
        EXPECT_TRUE(d["globals"].contains(v.name)) << v.name;
    EXPECT_EQ(d["globals"]["MUSIC"], 1);
    EXPECT_EQ(d["globals"]["SCALE_X"], 1.0);
    EXPECT_EQ(d["globals"]["JIGSAW_LINE"], false);
    EXPECT_EQ(d["globals"]["L4_MAX"], 50);

    // The data folder did not exist before this run, so these are the first-run defaults, compared
    // as a whole object.
    EXPECT_EQ(d["settings"], (nlohmann::json{{"OneTimeLoad", true},
                                             {"INFO_POPUP_KEY", true},
                                             {"L2_IMG_KEY", 1},
                                             {"L3_IMG_KEY", 1},
                                             {"JIGSAW_BG_KEY", true},
                                             {"JIGSAW_LINE_KEY", false}}));

    ASSERT_FALSE(d["nodes"].empty());
    const std::set<std::string> nodeFields{"type",  "picture",  "text",    "tag",   "box",
                                           "x",     "y",        "visible", "shown", "opacity",
                                           "scale", "rotation", "z",       "touch", "actions"};
    // Checked on every node whatever its type: a field that does not apply to a node must still be
    // there, so that readers of a dump can index it without asking first.
    for (const auto& n : d["nodes"]) {
        std::set<std::string> fields;
        for (auto it = n.begin(); it != n.end(); ++it) fields.insert(it.key());
        EXPECT_EQ(fields, nodeFields) << n.dump();
        EXPECT_EQ(n["box"].size(), 4u);
        EXPECT_EQ(n["scale"].size(), 2u);
    }
    const auto* fill = nodeWithPicture(d, "Splash_Bar_2.png");
    ASSERT_NE(fill, nullptr);
    // The bar covers 400 units in 5 s from x = 112, so after 1 s it stands at 112 + 80 = 192.
    EXPECT_NEAR((*fill)["x"].get<double>(), 112 + 400 * 1.0 / 5, 1e-3)
        << "the bar fills as time passes";
    EXPECT_EQ((*fill)["actions"], 1);

    EXPECT_EQ(d["audio"],
              nlohmann::json::parse(R"([{"op":"music_play","file":"BG_S.mp3","loop":true}])"));
    EXPECT_EQ(d["host"], nlohmann::json::array());
}

TEST_F(ScriptRun, AudioAndSceneChangesAreReportedSinceThePreviousDump) {
    // Running time adds up to 0.5 + 0.5 = 1.0 s at the second dump, as the 3 s between background
    // and foreground do not count, and to 5.1 s at the third, just past the splash's 5 s.
    Outcome r =
        run("wait 0.5\ndump a.json\n"
            "background\nwait 3\nforeground\n"
            "scaleview 192\nwait 0.5\ndump b.json\n"
            "wait 4.1\ndump c.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const auto b = json("b.json");
    // The whole list is compared, order included. The music start reported in the first dump must
    // not show up again, since a dump lists only what happened after the one before it.
    EXPECT_EQ(
        b["audio"],
        nlohmann::json::parse(
            R"([{"op":"music_pause"},{"op":"pause_all"},{"op":"music_resume"},{"op":"resume_all"}])"));
    EXPECT_NEAR(b["time"].get<double>(), 1.0, 1e-9) << "no time passes in the background";
    EXPECT_EQ(b["nodes"][0]["type"], "Scene");
    // The view gives up 192 of its 768 units of height, which leaves 576 / 768 = 0.75 on the
    // vertical axis.
    EXPECT_NEAR(b["nodes"][0]["scale"][1].get<double>(), 0.75, 1e-6);

    const auto c = json("c.json");
    EXPECT_NE(c["scene"], "Spash_Screen") << "the splash hands over after 5 s of running time";
    // The main menu sets its music volume as it is built; nothing else sounds meanwhile.
    ASSERT_EQ(c["audio"].size(), 1u) << c["audio"].dump();
    EXPECT_EQ(c["audio"][0]["op"], "music_volume");
    EXPECT_NEAR(c["audio"][0]["value"].get<double>(), 0.5, 1e-6);
    EXPECT_NEAR(c["nodes"][0]["scale"][1].get<double>(), 1.0, 1e-6) << "the squeeze stays behind";
}

TEST_F(ScriptRun, BackAndTouchPhasesReachTheGame) {
    // First launch: the info board's next button closes it; then the main menu's play button
    // sits about (692, 234) and its exit-dialog request answers the back key.
    Outcome r =
        run("wait 7\ntap 612 239\nwait 4\ndump a.json\n"
            "back\nback\ndump b.json\n"
            "down 692 234\nmove 100 700\nup 100 700\ndump c.json\n"
            "down 692 234\nmove 700 240\nup 700 240\ndump d.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_EQ(json("a.json")["scene"], "HelloWorld");
    EXPECT_EQ(json("a.json")["host"], nlohmann::json::array());
    const auto b = json("b.json");
    // Both back presses came before this dump, so both requests are listed: the first one neither
    // closes the scene nor swallows the second.
    EXPECT_EQ(b["host"], nlohmann::json::array({"showExitDialog", "showExitDialog"}));
    EXPECT_EQ(b["scene"], "HelloWorld");

    // Keeps the sound effects only. The audio list also holds music operations, which say nothing
    // about whether the button was pressed.
    auto effects = [](const nlohmann::json& dump) {
        nlohmann::json plays = nlohmann::json::array();
        for (const auto& a : dump["audio"])
            if (a["op"] == "play") plays.push_back(a);
        return plays;
    };
    // The touch began on the button but ended at (100, 700), far from it, and so must not count as
    // a press. The next sequence moves just 8 by 6 units and is released at (700, 240), still on
    // the button, so it does.
    EXPECT_EQ(effects(json("c.json")), nlohmann::json::array()) << "released away from the button";
    const auto d = effects(json("d.json"));
    ASSERT_EQ(d.size(), 1u) << json("d.json")["audio"].dump();
    EXPECT_EQ(d[0]["file"], "Sparkle_S_1.mp3");
    EXPECT_EQ(d[0]["loop"], false);
    EXPECT_TRUE(d[0]["id"].is_number_unsigned());
}

TEST_F(ScriptRun, TheSameSeedAndScriptGiveTheSameRun) {
    const std::string script = "tap 500 300\ndrag 10 10 900 700 0.7\nwait 2\ndump a.json\n";
    ASSERT_EQ(run(script).exitCode, 0);
    const std::string first = read(dir / "a.json");
    // The first run stored its settings. Without this the second would be a later launch instead
    // of the same fresh start, and the two dumps could differ for that reason alone.
    fs::remove_all(dir / "data");
    ASSERT_EQ(run(script).exitCode, 0);
    // Compared as raw text, so even the last digit of a number or the order of the nodes may not
    // change between the runs.
    EXPECT_EQ(read(dir / "a.json"), first);
}

TEST_F(ScriptRun, ShotWritesTheFrameAtTheWindowSize) {
    Outcome r = run("wait 0.2\nshot frame.png\ndump a.json\n", "--window 1920x1080");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    auto size = tp::readPngSize((dir / "frame.png").string());
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, tp::Size(1920, 1080));
    const auto d = json("a.json");
    // The window is 1920 / 1024 = 1.875 times the design width but 1080 / 768 = 1.40625 times its
    // height, and 1.40625 / 1.875 = 0.75.
    EXPECT_NEAR(d["globals"]["SCALE_X"].get<double>(), 0.75, 1e-6);
    EXPECT_EQ(d["globals"]["PLUS_X"], 30);
    EXPECT_EQ(d["globals"]["eDeviceScreenHeight"], 1080.0);
}

TEST_F(ScriptRun, ABadLineStopsTheRunNamingIt) {
    struct Case {
        const char* script;
        const char* message;
    };
    for (Case c :
         {Case{"wait 1\n# fine\njump 3 4\ndump a.json\n", "script.txt:3: unknown command 'jump'"},
          Case{"tap 100\n", "script.txt:1: tap takes 2 numbers"},
          Case{"wait soon\n", "script.txt:1: 'soon' is not a number"},
          Case{"\n\ndrag 1 2 3 4 -1\n", "script.txt:3: a time cannot be negative"},
          Case{"dump\n", "script.txt:1: dump takes one file name"}}) {
        Outcome r = run(c.script);
        EXPECT_NE(r.exitCode, 0) << c.script;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir / "a.json")) << "nothing of a bad script runs";
    }
}

TEST_F(ScriptRun, QuitEndsTheRunAndACommandThatCannotBeDoneFailsIt) {
    // The dump before quit is written and the one after it is not, yet the exit code is 0:
    // stopping early on request is a success.
    Outcome quit = run("dump a.json\nquit\ndump b.json\n");
    EXPECT_EQ(quit.exitCode, 0) << quit.output;
    EXPECT_TRUE(fs::exists(dir / "a.json"));
    EXPECT_FALSE(fs::exists(dir / "b.json"));

    // This line is well formed, so it passes the reading of the script and fails only when carried
    // out. The message must still name the script and its line.
    Outcome bad = run("dump no/such/folder/a.json\n");
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.output.find("script.txt:1: cannot write the dump"), std::string::npos)
        << bad.output;
}

TEST_F(ScriptRun, AScriptThatIsAFolderIsRefusedLikeAMissingOne) {
    fs::create_directories(dir / "folder");
    // The command is built here because run() is tied to script.txt. A folder is worth its own
    // case: on Linux opening one for reading can succeed and only the read fails, so a check of
    // the open alone would let it pass as an empty script.
    for (const char* script : {"folder", "absent.txt"}) {
        const std::string cmd = "cd '" + dir.string() +
                                "' && '" TP_GAME_EXE
                                "' --headless --seed 1 --data-dir data --script " +
                                std::string(script) + " > out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << script;
        EXPECT_NE(read(dir / "out.txt").find("cannot read the script"), std::string::npos)
            << read(dir / "out.txt");
    }
}

// The picture is renamed over its path: over a pipe, a device or a folder it would replace them.
TEST_F(ScriptRun, AShotOverSomethingThatIsNotARegularFileIsRefusedAndLeavesItAlone) {
    // Nobody reads from this pipe, so a program that opened it for writing would block and hang
    // the test. The target has to be looked at before it is opened.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_directories(dir / "folder.png");
    for (const char* target : {"pipe", "folder.png"}) {
        Outcome r = run(std::string("shot ") + target + "\n");
        EXPECT_NE(r.exitCode, 0) << target;
        EXPECT_NE(r.output.find("script.txt:1: cannot write the picture"), std::string::npos)
            << r.output;
        EXPECT_FALSE(fs::is_regular_file(dir / target));
        // A refused shot must not leave a half-made picture beside its target either.
        EXPECT_FALSE(fs::exists(dir / (std::string(target) + ".part")));
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
    EXPECT_TRUE(fs::is_directory(dir / "folder.png"));
}

// A script run told to stop ends at once (not after its hour-long wait), with its settings
// whole on disk and the signal in its exit code.
TEST_F(ScriptRun, SigtermOrSigintEndsARunAtOnceWithTheSettingsWrittenAndAFailingExit) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        // The file settings.txt serves as the sign that start-up is through. One left over from
        // the previous signal would give that sign too early.
        fs::remove_all(dir / "data");
        std::string hours;
        for (int i = 0; i < 50; ++i) hours += "wait 3600\n";  // far longer than the test waits
        write("long.txt", hours);
        // Forked directly rather than through std::system, so that `pid` is the program itself and
        // the signal does not go to a shell in between.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child sends its error output to out.txt by a full path, moves into the test's folder
        // and becomes the program. If that fails it leaves through _exit with 127, so that it
        // never returns into the test framework or removes the folder the parent is using.
        if (pid == 0) {
            const std::string out = (dir / "out.txt").string();
            std::freopen(out.c_str(), "w", stderr);
            ::chdir(dir.c_str());
            ::execl(TP_GAME_EXE, TP_GAME_EXE, "--headless", "--seed", "3", "--data-dir", "data",
                    "--script", "long.txt", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Started once start-up has stored the first-run settings.
        for (int i = 0; i < 300 && !fs::exists(dir / "data" / "settings.txt"); ++i) ::usleep(20000);
        ::usleep(300000);
        // Sent after at most 300 polls of 20 ms, which is 6 s, plus 0.3 s more to let start-up
        // move on past the settings file and into the long waits.
        ASSERT_EQ(::kill(pid, sig), 0);
        int status = 0;
        pid_t done = 0;
        // With WNOHANG waitpid returns 0 while the child still runs, so 250 rounds of 20 ms make
        // the 5 s limit, and a stuck program cannot hang the test.
        for (int i = 0; i < 250 && done == 0; ++i) {  // up to 5 s
            done = ::waitpid(pid, &status, WNOHANG);
            if (done == 0) ::usleep(20000);
        }
        // FAIL returns from the test, so the child is killed and reaped first. Otherwise it would
        // run on in a folder that the fixture is about to delete.
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "still running 5 s after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal instead of stopping";
        // For SIGTERM, which is 15, this is 143, and for SIGINT, which is 2, it is 130: the values
        // a shell reports for a process ended by these signals.
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        const std::string out = read(dir / "out.txt");
        EXPECT_NE(out.find("stopped by signal " + std::to_string(sig)), std::string::npos) << out;
        const std::string stored = read(dir / "data" / "settings.txt");
        EXPECT_EQ(stored.rfind("tinypuzzles-settings 1\n", 0), 0u) << stored;
        EXPECT_NE(stored.find("bool OneTimeLoad 1\n"), std::string::npos) << stored;
        // Settings.txt must be alone in the folder: no temporary file from an interrupted write
        // and no copy set aside as corrupt.
        for (const auto& e : fs::directory_iterator(dir / "data"))
            EXPECT_EQ(e.path().filename(), "settings.txt");
    }
}

// Two taps on a scene-changing button inside one frame (a slow frame delivers queued touches
// together) end exactly where one tap does: the second never reaches the scene being left. Each
// button is reached the way a child would, by the pictures of live buttons found in dumps.
class SceneButtons : public ScriptRun {
  protected:
    // Replays the lines from a fresh launch with fixed settings and returns the dump at the end.
    // Nothing carries over from one call to the next, so two calls can differ only through their
    // lines. Gives a null value when no dump was written.
    nlohmann::json dumpAfter(const std::vector<std::string>& lines) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data");
        // A second launch: the info board does not come first.
        write("data/settings.txt",
              "tinypuzzles-settings 1\nbool OneTimeLoad 1\nbool INFO_POPUP_KEY 0\n"
              "int L2_IMG_KEY 1\nint L3_IMG_KEY 1\nbool JIGSAW_BG_KEY 1\nbool JIGSAW_LINE_KEY 0\n");
        std::string script;
        for (const auto& l : lines) script += l + "\n";
        // A dump from an earlier call would otherwise be taken for this one's result if the run
        // failed.
        fs::remove(dir / "b.json");
        const Outcome r = run(script + "dump b.json\n");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        return fs::exists(dir / "b.json") ? json("b.json") : nlohmann::json();
    }
    // The centre of a shown, touch-enabled button with this picture, as "X Y".
    static std::string centreOf(const nlohmann::json& d, const std::string& picture) {
        // Takes the first node that passes all the tests. A hidden or disabled button with the
        // same picture is skipped, because a tap at its place would not reach it.
        for (const auto& n : d["nodes"]) {
            if (n["type"] != "Button" || n["picture"] != picture || !n["shown"].get<bool>() ||
                n["touch"] != true)
                continue;
            const auto& b = n["box"];
            char at[64];
            // The box holds two opposite corners as x, y, x, y. A box of 10, 20, 31, 40 gives
            // "20.5 30.0", ready to follow a tap or down command.
            std::snprintf(at, sizeof at, "%.1f %.1f", (b[0].get<double>() + b[2].get<double>()) / 2,
                          (b[1].get<double>() + b[3].get<double>()) / 2);
            return at;
        }
        return "";
    }
    // Script lines that reach the state: a step is a script line, or the picture of a live
    // button to tap. Empty when a picture is not there.
    std::vector<std::string> reach(const std::vector<std::string>& steps) {
        // Six seconds take the run past the 5 s splash to the main menu, so the result is never
        // empty unless a button was not found.
        std::vector<std::string> lines{"wait 6"};
        for (const auto& s : steps) {
            // The space tells the two kinds of step apart: "wait 1.5" is copied as it is, while
            // "Level_4.png" is looked up. A command without arguments, such as back, would be
            // mistaken for a picture.
            if (s.find(' ') != std::string::npos) {
                lines.push_back(s);
                continue;
            }
            // The button's place is read from a run of everything gathered so far, so each picture
            // step costs one full launch. Lines must be in their final order, because each lookup
            // depends on all those before it.
            const std::string at = centreOf(dumpAfter(lines), s);
            if (at.empty()) {
                ADD_FAILURE() << "no live " << s << " on the way";
                return {};
            }
            lines.push_back("tap " + at);
        }
        return lines;
    }
};

TEST_F(SceneButtons, TwoTapsInOneFrameOnAnyButtonThatChangesTheSceneEndWhereOneTapDoes) {
    const std::vector<std::string> board{"Main_Play.png", "wait 1.5"};
    // Takes the first list by value and returns the extended copy, so `board` and the other paths
    // stay as they are and can be built upon again.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const auto picker4 = with(board, {"Level_4.png", "wait 3.5", "BTN_Close.png", "wait 1.5"});
    const auto jigsaw = with(picker4, {"L4_Small_1.png", "wait 7"});
    const auto picker8 = with(board, {"Level_8.png", "wait 3"});
    const auto differences = with(picker8, {"L8_Small_1.png", "wait 7"});
    // Three wrong taps: the game is over and offers home and replay.
    const auto gameOver = with(differences, {"tap 20 300", "wait 0.5", "tap 20 300", "wait 0.5",
                                             "tap 20 300", "wait 2.5"});
    // A case taps `button` once the steps have been played. Steps lead up to the scene and must
    // include enough waiting for the button to be live.
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        const char* button;
    };
    const Case cases[] = {
        {"menu play", {}, "Main_Play.png"},
        {"level 1", board, "Level_1.png"},
        {"level 2", board, "Level_2.png"},
        {"level 3", board, "Level_3.png"},
        {"level 7", board, "Level_7.png"},
        {"board back", board, "BTN_Back.png"},
        {"jigsaw thumbnail", picker4, "L4_Small_1.png"},
        {"differences thumbnail", picker8, "L8_Small_1.png"},
        {"jigsaw back", jigsaw, "BTN_Back.png"},
        {"jigsaw piece count", with(jigsaw, {"BTN_Piece.png", "wait 1.5"}), "Part_BTN_2.png"},
        {"matching back", with(board, {"Level_1.png", "wait 7"}), "BTN_Back.png"},
        {"cut-out back", with(board, {"Level_2.png", "wait 7"}), "BTN_Back.png"},
        {"alphabet back", with(board, {"Level_7.png", "wait 7"}), "BTN_Back.png"},
        {"alphabet shuffle", with(board, {"Level_7.png", "wait 7"}), "BTN_Shuffle_1.png"},
        {"alphabet letter style", with(board, {"Level_7.png", "wait 7"}), "BTN_Alpha_2.png"},
        {"differences back", differences, "BTN_Back.png"},
        {"differences home", gameOver, "BTN_Home.png"},
        {"differences replay", gameOver, "BTN_Replay.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = reach(c.steps);
        // The missing button has been reported by reach() already, so the remaining cases still
        // get their turn.
        if (lines.empty()) continue;
        const nlohmann::json before = dumpAfter(lines);
        const std::string at = centreOf(before, c.button);
        ASSERT_FALSE(at.empty()) << "no live " << c.button;
        // No wait stands between down and up, nor between the two taps of the second run, so no
        // time passes and they fall into one frame. Both runs then wait the same 1.5 s, which
        // keeps their clocks equal and their dumps comparable.
        const nlohmann::json once = dumpAfter(with(lines, {"down " + at, "up " + at, "wait 1.5"}));
        const nlohmann::json twice = dumpAfter(
            with(lines, {"down " + at, "up " + at, "down " + at, "up " + at, "wait 1.5"}));
        // Guards the comparisons below: if the tap hit nothing, one tap and two would agree
        // without proving anything.
        EXPECT_NE(once["nodes"], before["nodes"]) << "the tap did something";
        // The stack and the host calls are compared first to give a readable failure. The last
        // check covers the whole dump, including time, sounds and nodes.
        EXPECT_EQ(twice["stack"], once["stack"]);
        EXPECT_EQ(twice["host"], once["host"]) << "one advertisement, not two";
        EXPECT_TRUE(twice == once) << "the second tap changed the run";
    }
}

TEST_F(ScriptRun, StoredSettingsSurviveAndACorruptFileIsSetAside) {
    ASSERT_EQ(run("dump a.json\n").exitCode, 0);
    const std::string stored = read(dir / "data" / "settings.txt");
    EXPECT_FALSE(stored.empty());

    // The run above has created the data folder, and run() leaves it in place, so the next launch
    // finds this text where its settings should be.
    write("data/settings.txt", "\x01\x02 not settings at all\n");
    Outcome r = run("dump b.json\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.txt.corrupt"));
    EXPECT_EQ(json("b.json")["settings"].size(), 6u) << "first-run defaults again";
    // Both files hold first-run defaults, so they must match byte for byte. The damaged text lives
    // on only under the .corrupt name.
    EXPECT_EQ(read(dir / "data" / "settings.txt"), stored);
}

TEST_F(ScriptRun, BadCommandLinesAreRefusedWithTheirReason) {
    struct Case {
        const char* args;
        const char* message;
    };
    // The script is a plain "wait 0", so a failure can come only from the options. They follow the
    // fixture's own, which means that the second --seed is checked although a good one came before
    // it.
    for (Case c : {Case{"--window 1024", "--window wants WIDTHxHEIGHT"},
                   Case{"--window 0x768", "--window wants WIDTHxHEIGHT"},
                   Case{"--seed -4", "--seed wants a whole number"},
                   Case{"--fullscreen", "unknown option '--fullscreen'"},
                   Case{"--assets /no/such/pack", "no asset pack at /no/such/pack"}}) {
        Outcome r = run("wait 0\n", c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}

}  // namespace
