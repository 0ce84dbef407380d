// The generator itself: it makes only what changed, makes the same bytes every time, deletes
// what it no longer makes, and stops with a clear message when a tool is missing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pack_files.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

struct ToolRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

ToolRun runGenerator(const std::vector<std::string>& args, const std::string& path = "") {
    const fs::path log =
        fs::temp_directory_path() / ("assetgen_test_" + std::to_string(getpid()) + ".log");
    std::vector<std::string> argv = {ASSETGEN_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargs;
    for (auto& a : argv) cargs.push_back(a.data());
    cargs.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (path.empty() || std::string(*e).rfind("PATH=", 0) != 0) env.push_back(*e);
    if (!path.empty()) env.push_back("PATH=" + path);
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    pid_t pid = 0;
    ToolRun r;
    if (posix_spawn(&pid, cargs[0], &fa, nullptr, cargs.data(), cenv.data()) == 0) {
        int st = 0;
        waitpid(pid, &st, 0);
        r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    posix_spawn_file_actions_destroy(&fa);
    r.output = packtest::readFile(log.string()).value_or("");
    fs::remove(log);
    return r;
}

std::string sourceDir() {
    const char* s = std::getenv("TP_SOURCE_DIR");
    return s ? s : ASSETGEN_SRC;
}

class Generator : public ::testing::Test {
  protected:
    void SetUp() override {
        out = fs::temp_directory_path() / ("assetgen_out_" + std::to_string(getpid()));
        fs::remove_all(out);
    }
    void TearDown() override { fs::remove_all(out); }
    ToolRun make(const std::string& groups) {
        return runGenerator(
            {"--src", sourceDir(), "--out", out.string(), "-j", "2", "--only", groups});
    }
    fs::path out;
};

TEST_F(Generator, MakesOnlyWhatIsMissingAndTheSameBytesAgain) {
    const ToolRun first = make("particles,font");
    ASSERT_EQ(first.status, 0) << first.output;
    const fs::path star = out / "Part_Star.png", list = out / "BG_Part_1.plist";
    ASSERT_TRUE(fs::exists(star));
    ASSERT_TRUE(fs::exists(list));
    const auto bytes = packtest::readFile(star.string());
    const auto when = fs::last_write_time(list);

    const ToolRun second = make("particles,font");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("(0 to make)"), std::string::npos) << second.output;
    EXPECT_EQ(fs::last_write_time(list), when) << "an up-to-date file was written again";

    fs::remove(star);
    const ToolRun third = make("particles,font");
    ASSERT_EQ(third.status, 0) << third.output;
    EXPECT_NE(third.output.find("(1 to make)"), std::string::npos) << third.output;
    EXPECT_TRUE(packtest::readFile(star.string()) == bytes) << "the remade picture differs";
    // Progress is reported in the form the build log shows.
    EXPECT_NE(first.output.find("assets "), std::string::npos);
}

// A copy of the generator's sources, so that a test can edit them. The art package stays where
// it is installed.
fs::path copySources(const fs::path& to) {
    const fs::path from = fs::path(sourceDir()) / "tools/assetgen";
    for (const char* sub : {"", "content"}) {
        fs::create_directories(to / "tools/assetgen" / sub);
        for (const auto& e : fs::directory_iterator(from / sub))
            if (e.is_regular_file())
                fs::copy_file(e.path(), to / "tools/assetgen" / sub / e.path().filename());
    }
    fs::copy_file(fs::path(sourceDir()) / "CREDITS.md", to / "CREDITS.md");
    return to;
}

void appendLine(const fs::path& file, const std::string& line) {
    std::ofstream(file, std::ios::app) << line << "\n";
}

// An edit of one group's own code makes that group's files again and no others; an edit of code
// every group draws or writes with (a header, the canvas) can change any file, so it makes them
// all again.
TEST_F(Generator, AnEditMakesAgainWhatItCanChange) {
    const fs::path src = copySources(out / "src");
    const std::string art = sourceDir() + "/tools/assetgen/node_modules/fluentui-emoji";
    auto run = [&] {
        const ToolRun r =
            runGenerator({"--src", src.string(), "--art", art, "--out", (out / "pack").string(),
                          "-j", "2", "--only", "particles,font,jigsaw-masks"});
        EXPECT_EQ(r.status, 0) << r.output;
        return r.output;
    };
    run();

    appendLine(src / "tools/assetgen/content/letters.cpp", "// an edit of a group not made here");
    EXPECT_NE(run().find("(0 to make)"), std::string::npos);
    // The 96 masks and 96 outlines of the jigsaw.
    appendLine(src / "tools/assetgen/content/jigsaw_pieces.cpp", "// an edit");
    EXPECT_NE(run().find("(192 to make)"), std::string::npos);

    for (const char* shared : {"palette.h", "canvas.cpp", "content/jigsaw_layout.h"}) {
        appendLine(src / "tools/assetgen" / shared, "// an edit");
        const std::string again = run();
        EXPECT_NE(again.find("assets 0/"), std::string::npos)
            << "an edit of " << shared << " did not make everything again:\n"
            << again;
    }
}

// One thread or many, one group or the whole pack: the same bytes. The letters share rendered
// art between worker threads, so their order of work is the most likely to leak into a file.
TEST_F(Generator, TheSameBytesWhateverTheThreadsAndTheGroupsMade) {
    auto makeInto = [&](const fs::path& dir, const char* threads) {
        const ToolRun r = runGenerator({"--src", sourceDir(), "--out", dir.string(), "-j", threads,
                                        "--only", "letters,particles"});
        EXPECT_EQ(r.status, 0) << r.output;
    };
    makeInto(out / "one", "1");
    makeInto(out / "many", "8");
    const std::string pack = packtest::assetsDir();
    int compared = 0;
    for (const auto& e : fs::directory_iterator(out / "one")) {
        if (!e.is_regular_file()) continue;
        const std::string name = e.path().filename().string();
        const auto one = packtest::readFile(e.path().string());
        EXPECT_TRUE(one == packtest::readFile((out / "many" / name).string())) << name;
        if (!pack.empty()) {
            EXPECT_TRUE(one == packtest::readFile(pack + "/" + name))
                << name << " differs from the build's pack";
        }
        ++compared;
    }
    EXPECT_GT(compared, 150);
}

TEST_F(Generator, DeletesFilesOfJobsThatNoLongerExist) {
    ASSERT_EQ(make("font").status, 0);
    // A file the generator made in an earlier build, of a job that is gone now.
    std::ofstream(out / "Gone_Picture.png") << "old";
    std::ofstream(out / ".assetgen" / "stamps.txt", std::ios::app) << "Gone_Picture.png\t0123\t5\n";
    std::ofstream(out / "Not_Ours.txt") << "a file the generator never made";
    const ToolRun r = make("font");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(fs::exists(out / "Gone_Picture.png"));
    EXPECT_TRUE(fs::exists(out / "Not_Ours.txt")) << "only files it made itself may go";
    EXPECT_TRUE(fs::exists(out / "Arial Rounded Bold.ttf"));
}

TEST_F(Generator, WritesTheManifestCreditsAndContactSheets) {
    ASSERT_EQ(make("particles").status, 0);
    const auto manifest = packtest::readFile((out / "manifest.txt").string());
    ASSERT_TRUE(manifest);
    // The manifest lists the whole pack, whatever part of it this run made.
    for (const char* n : {"BG_Part_1.plist", "BTN_Back.png", "BG_S.mp3", "Arial Rounded Bold.ttf"})
        EXPECT_NE(manifest->find(std::string(n) + "\n"), std::string::npos) << n;
    EXPECT_TRUE(fs::exists(out / "CREDITS.md"));
    EXPECT_TRUE(packtest::readPng((out / "_sheets" / "particles.png").string()));
}

// One clip through the speech pipeline: the same bytes again, words with a quote or a backslash
// are spoken rather than read as the synthesiser's script, and the pitch, the pause, the
// spectrum's warp and longer consonants really change the sound (once neither of the first two
// did: the engine ignored the pitch, the phrasing the comma).
TEST_F(Generator, SpeaksTheSameBytesAndEverySettingCounts) {
    fs::create_directories(out);
    auto say = [&](const std::string& words, const char* pause, const char* pitch,
                   const char* alpha = "0.52", const char* consonants = "1",
                   const char* onset = "1") {
        const std::string mp3 =
            (out / (std::string("say") + pause + pitch + alpha + consonants + onset + ".mp3"))
                .string();
        const ToolRun r = runGenerator({"--say", words, "0.92", "0.01", "0.35", pause, pitch, "0",
                                        alpha, consonants, onset, mp3});
        EXPECT_EQ(r.status, 0) << words << ": " << r.output;
        return packtest::readFile(mp3).value_or("");
    };
    const std::string plain = say("B for ball", "0", "1.5");
    ASSERT_GT(plain.size(), 2000u);
    EXPECT_EQ(say("B for ball", "0", "1.5"), plain);
    EXPECT_NE(say("B for ball", "1", "1.5"), plain) << "the comma made no pause";
    EXPECT_NE(say("B for ball", "0", "0"), plain) << "the pitch changed nothing";
    EXPECT_NE(say("B for ball", "0", "1.5", "0.45"), plain) << "the warp changed nothing";
    // The speech is at a constant bit rate (6 kB a second): a longer file is a longer sound.
    // Five consonants twice as long, or only the first "b" three times as long (its ~20 ms to
    // ~60 ms), make the clip longer.
    EXPECT_GT(say("B for ball", "0", "1.5", "0.52", "2").size(), plain.size() * 11 / 10)
        << "the consonants are no longer";
    EXPECT_GT(say("B for ball", "0", "1.5", "0.52", "1", "3").size(), plain.size() + 150)
        << "the first consonant is no longer";
    // Quotes are punctuation, not the end of the words; a backslash is no escape.
    EXPECT_EQ(say("B \"for\" ball", "0", "1.5"), plain) << "the words ended at the quote";
    EXPECT_GT(say("B for ball\\", "0", "1.5").size(), plain.size() / 2);
    EXPECT_EQ(runGenerator({"--say", "B for ball", "0.92", (out / "x.mp3").string()}).status, 2);
}

TEST_F(Generator, MissingToolsAndBadArgumentsFailClearly) {
    const fs::path empty = out / "no-tools";
    fs::create_directories(empty);
    const ToolRun noTools = runGenerator(
        {"--src", sourceDir(), "--out", out.string(), "--only", "font"}, empty.string());
    EXPECT_NE(noTools.status, 0);
    for (const char* tool : {"festival", "hts_engine", "sox", "lame"})
        EXPECT_NE(noTools.output.find(std::string("'") + tool + "'"), std::string::npos)
            << "the message does not name " << tool << ":\n"
            << noTools.output;
    EXPECT_NE(noTools.output.find("install"), std::string::npos);

    const ToolRun noArt = runGenerator(
        {"--src", sourceDir(), "--out", out.string(), "--art", (out / "nowhere").string()});
    EXPECT_NE(noArt.status, 0);
    EXPECT_NE(noArt.output.find("art package"), std::string::npos) << noArt.output;

    EXPECT_EQ(make("no-such-group").status, 2);
    EXPECT_EQ(runGenerator({"--out"}).status, 2);
}

}  // namespace
