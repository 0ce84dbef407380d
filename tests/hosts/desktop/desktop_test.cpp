// The desktop program's parts that the end-to-end runs do not reach: option defaults, every
// script command's accepted forms, the per-operation fields of the audio dump, the host's
// answers in a script run.
#include <gtest/gtest.h>

#include <map>

#include "desktop_host.h"
#include "engine/headless.h"
#include "options.h"
#include "script.h"
#include "state_dump.h"

namespace tp::desktop {
namespace {

// Checks the desktop program's option and script parsers, the JSON written for sound calls and the
// host's handling of requests, all by direct calls without starting the program. The environment
// is passed in as a lookup function, and the one built here answers from a map and gives an empty
// string for a name it lacks, so the real environment plays no part. Both parsers return a result
// that may be empty and put the reason in an error string. The host tests create a Headless first,
// because its log collects the host's lines.
EnvLookup envOf(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) {
        auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

TEST(Options, DefaultsAndTheDataFolderFallbacks) {
    std::string error;
    auto o =
        parseOptions({}, "/pack", envOf({{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}), &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 1024);
    EXPECT_EQ(o->height, 768);
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->seed.has_value()) << "no seed: the operating system's";
    EXPECT_EQ(o->assetsDir, "/pack");
    // The data folder is looked for in order: XDG_DATA_HOME wins even though HOME is set, HOME
    // alone leads to .local/share below it, and with neither a folder relative to the working
    // directory is used.
    EXPECT_EQ(o->dataDir, "/xdg/tinypuzzles");
    EXPECT_EQ(defaultDataDir(envOf({{"HOME", "/home/p"}})), "/home/p/.local/share/tinypuzzles");
    EXPECT_EQ(defaultDataDir(envOf({})), "tinypuzzles-data");
}

TEST(Options, EveryOptionIsRead) {
    std::string error;
    auto o = parseOptions({"--window", "2436x1125", "--headless", "--script", "s.txt", "--seed",
                           "18446744073709551615", "--data-dir", "d", "--assets", "a"},
                          "/pack", envOf({}), &error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 2436);
    EXPECT_EQ(o->height, 1125);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->script, "s.txt");
    // This is 2^64 - 1, the largest 64-bit seed. Reading it through a signed integer or a double
    // would not keep the value.
    EXPECT_EQ(o->seed, 18446744073709551615ull);
    EXPECT_EQ(o->dataDir, "d");
    EXPECT_EQ(o->assetsDir, "a");
}

TEST(Options, MalformedValuesAreRefused) {
    // The cases are a size lacking one half, a negative size, one that is too large, letters after
    // a number, an option at the end without its value, an empty value, and a word that is no
    // option.
    for (auto args : std::vector<std::vector<std::string>>{{"--window", "1024x"},
                                                           {"--window", "x768"},
                                                           {"--window", "-5x10"},
                                                           {"--window", "100000x100"},
                                                           {"--seed", "12abc"},
                                                           {"--seed"},
                                                           {"--script", ""},
                                                           {"extra"}}) {
        // Made anew for each case, so a message left by an earlier one cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(parseOptions(args, "/pack", envOf({}), &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(Script, EveryCommandInItsWrittenForm) {
    std::string error;
    auto s = parseScript(
        "# a comment line\n"
        "  wait 1.5   # and one after a command\n"
        "tap 512 384\ndown 1 2\nmove -3 4e1\nup 5 6\n"
        "drag 10 20 30 40 0.25\n\n"
        "back\nbackground\nforeground\nscaleview 120\n"
        "shot out/frame.png\ndump state.json\nquit\n",
        "s.txt", &error);
    ASSERT_TRUE(s) << error;
    std::vector<ScriptOp> ops;
    for (const auto& c : *s) ops.push_back(c.op);
    // Comment lines and blank lines yield no command, so the indexes used below count commands
    // only: 3 is the move, 5 the drag and 10 the shot.
    EXPECT_EQ(ops, (std::vector<ScriptOp>{
                       ScriptOp::Wait, ScriptOp::Tap, ScriptOp::Down, ScriptOp::Move, ScriptOp::Up,
                       ScriptOp::Drag, ScriptOp::Back, ScriptOp::Background, ScriptOp::Foreground,
                       ScriptOp::ScaleView, ScriptOp::Shot, ScriptOp::Dump, ScriptOp::Quit}));
    EXPECT_EQ((*s)[0].numbers, std::vector<double>{1.5});
    EXPECT_EQ((*s)[0].line, 2);
    // Signs and exponents are accepted: 4e1 is read as 40.
    EXPECT_EQ((*s)[3].numbers, (std::vector<double>{-3, 40}));
    EXPECT_EQ((*s)[5].numbers, (std::vector<double>{10, 20, 30, 40, 0.25}));
    EXPECT_EQ((*s)[10].path, "out/frame.png");
}

TEST(Script, MalformedLinesNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The C library's strtod accepts both nan and 0x10, so the parser has to refuse them itself.
    // In the two-line case the first line is valid, which shows that the number names the failing
    // line and not the first one. Command names are case-sensitive, hence the refusal of Tap.
    for (Case c : {Case{"wait 1 2\n", "f:1: wait takes 1 number"},
                   Case{"back now\n", "f:1: back takes 0 numbers"},
                   Case{"wait nan\n", "f:1: 'nan' is not a number"},
                   Case{"wait 0x10\n", "f:1: '0x10' is not a number"},
                   Case{"wait 1\nwait 99999\n", "f:2: a time longer than an hour"},
                   Case{"shot a.png b.png\n", "f:1: shot takes one file name"},
                   Case{"Tap 1 2\n", "f:1: unknown command 'Tap'"}}) {
        std::string error;
        EXPECT_FALSE(parseScript(c.text, "f", &error)) << c.text;
        // Only the start has to match, so a message may go on after the part given here.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
}

TEST(StateDump, EachSoundOperationCarriesItsOwnFields) {
    using Call = RecordingSoundPlayer::Call;
    // The values stand for the operation, the path, the sound's id, the loop flag and the volume.
    // Every call holds all five, whether its operation uses them or not.
    const auto j =
        audioJson({Call{"music_play", "/pack/BG_S.mp3", 0, true, 0},
                   Call{"play", "/pack/Tap_7.mp3", 3, false, 0}, Call{"stop", "", 3, false, 0},
                   Call{"music_volume", "", 0, false, 0.5f}, Call{"pause_all", "", 0, false, 0}});
    // Fields an operation does not use are left out, even though the call holds a 0 or false for
    // them, while the loop flag of a play is written even when false. Paths lose their folder.
    // Comparing parsed JSON makes the order of keys irrelevant, and 0.5 is exact both as a float
    // and as a double.
    EXPECT_EQ(j, nlohmann::json::parse(R"([
        {"op": "music_play", "file": "BG_S.mp3", "loop": true},
        {"op": "play", "file": "Tap_7.mp3", "id": 3, "loop": false},
        {"op": "stop", "id": 3},
        {"op": "music_volume", "value": 0.5},
        {"op": "pause_all"}])"));
}

TEST(DesktopHost, InAScriptRunEveryRequestIsLoggedAndRecordedWithoutAsking) {
    Headless h;  // its log records the lines
    DesktopHostRequests host(false);
    for (HostRequest r : {HostRequest::ShowFullAd, HostRequest::OpenMoreGame,
                          HostRequest::OpenRateGame, HostRequest::ShowExitDialog})
        host.request(r);
    // The names are compared letter by letter, including the capital that only OpenMoreGame has.
    // Taking them empties the list, as the next check shows.
    EXPECT_EQ(host.take(), (std::vector<std::string>{"showFullAd", "OpenMoreGame", "openRateGame",
                                                     "showExitDialog"}));
    EXPECT_TRUE(host.take().empty()) << "only since the previous dump";
    // The exit dialog's question goes to the log only; with nobody to answer it, the request does
    // not count as a wish to quit.
    EXPECT_FALSE(host.quitRequested());
    EXPECT_EQ(h.log().lines.size(), 4u);
    EXPECT_TRUE(h.log().contains("Quit Tiny Puzzles?"));
}

}  // namespace
}  // namespace tp::desktop

namespace tp::desktop {
namespace {

TEST(DesktopHost, PlayByHandLogsEveryRequestAndKeepsNone) {
    Headless h;
    DesktopHostRequests host(false, /*record=*/false);
    // Nothing calls take() during play by hand, so a kept list would grow with every request. The
    // log still gets one line for each.
    for (int i = 0; i < 1000; ++i) host.request(HostRequest::ShowFullAd);
    EXPECT_TRUE(host.take().empty()) << "nothing to dump by hand, so nothing kept";
    EXPECT_EQ(h.log().lines.size(), 1000u);
}

}  // namespace
}  // namespace tp::desktop
