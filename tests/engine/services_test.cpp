/*
 * Tests the engine's stored settings, plist parsing, particle lists, seeded random numbers, asset
 * lookup and PNG size reading, mostly on real files in a folder made for each test. Settings are
 * often checked by opening a second store on the same path, since that one can know only what
 * reached the disk. Problems are counted in a recording log, so an empty log is as much a result
 * as the values. Two tests fork writer processes to catch the settings file in the middle of a
 * write.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/director.h"
#include "engine/engine.h"
#include "engine/file_settings.h"
#include "engine/folder_assets.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine/random.h"
#include "engine/twins.h"

namespace tp::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, made before the body runs and deleted after it. The name
// joins the process id and the test name, so test programs running side by side do not share one.
// It asks for the current test, so it can be built only while a test is running.
class TempDir : public ::testing::Test {
  protected:
    TempDir() {
        dir = fs::temp_directory_path() /
              ("tp_engine_test_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so a test starts from
        // an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TempDir() override { fs::remove_all(dir); }
    void write(const fs::path& p, const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the text is in the
        // file before the caller's next line reads it. Binary mode keeps line ends exactly as
        // given.
        std::ofstream(p, std::ios::binary) << text;
    }
    fs::path dir;
};

using SettingsTest = TempDir;

TEST_F(SettingsTest, ValuesSurviveARestartAndMissingKeysReadFalseOrZero) {
    RecordingLog log;
    // The fixture does not make "sub", so a successful write also shows that the store creates the
    // missing folder.
    std::string path = (dir / "sub" / "settings.txt").string();
    {
        FileSettings s(path, log);
        EXPECT_FALSE(s.getBool("OneTimeLoad"));
        EXPECT_EQ(s.getInt("L2_IMG_KEY"), 0);
        s.setBool("OneTimeLoad", true);
        s.setInt("L2_IMG_KEY", 7);
        s.setInt("Negative", -3);
        s.endOfFrame();  // the director calls this at the end of every frame
        EXPECT_TRUE(s.lastWriteOk());
    }
    FileSettings again(path, log);
    EXPECT_TRUE(again.getBool("OneTimeLoad"));
    EXPECT_EQ(again.getInt("L2_IMG_KEY"), 7);
    EXPECT_EQ(again.getInt("Negative"), -3);
    for (const auto& e : fs::directory_iterator(fs::path(path).parent_path()))
        EXPECT_EQ(e.path().filename(), "settings.txt") << "no temporary file is left";
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, AFlushWithNothingChangedLeavesTheFileAsItIs) {
    RecordingLog log;
    const fs::path p = dir / "settings.txt";
    {
        FileSettings s(p.string(), log);
        s.setInt("L2_IMG_KEY", 7);
        s.flush();
    }
    // This store loads 7 and then sets nothing, so its copy is out of date once the file is
    // changed to 9 below. Writing on every flush would put the 7 back.
    FileSettings s(p.string(), log);
    // Another copy of the game writes meanwhile: a flush of nothing new must not undo that.
    write(p, "tinypuzzles-settings 1\nint L2_IMG_KEY 9\n");
    s.flush();
    s.endOfFrame();
    EXPECT_EQ(FileSettings(p.string(), log).getInt("L2_IMG_KEY"), 9);
    // A value set again, even to what it was, is written.
    s.setInt("L2_IMG_KEY", 7);
    s.flush();
    EXPECT_EQ(FileSettings(p.string(), log).getInt("L2_IMG_KEY"), 7);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, AFileWithoutItsHeaderIsSetAsideAndDefaultsUsed) {
    // In turn: bytes that are no header, an empty file, a blank line where the header belongs, and
    // a header with another version number. The last two hold a good value line, which must still
    // not be read.
    const char* bad[] = {"garbage\x01\x02", "", "\nbool OneTimeLoad 1\n",
                         "tinypuzzles-settings 2\nbool OneTimeLoad 1\n"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        fs::path p = dir / "settings.txt";
        // Removes the copy set aside in the previous round, so the check below can be met only by
        // this round's file.
        fs::remove(dir / "settings.txt.corrupt");
        write(p, text);
        RecordingLog log;
        FileSettings s(p.string(), log);
        EXPECT_FALSE(s.getBool("OneTimeLoad"));
        EXPECT_TRUE(fs::exists(dir / "settings.txt.corrupt"));
        EXPECT_FALSE(fs::exists(p));
        EXPECT_EQ(log.lines.size(), 1u);
        // Setting a file aside must not stop the store from working: the next flush writes a new
        // file that loads normally.
        s.setBool("OneTimeLoad", true);
        s.flush();
        FileSettings fresh(p.string(), log);
        EXPECT_TRUE(fresh.getBool("OneTimeLoad"));
    }
}

// One bad line costs only itself: the child's progress in the other lines is kept, each dropped
// line is logged once by its number, and the file is written again without it.
TEST_F(SettingsTest, AnUnreadableLineIsDroppedAndEveryOtherValueKept) {
    const std::string good = "bool OneTimeLoad 1\nint L2_IMG_KEY 12\nbool JIGSAW_BG_KEY 0\n";
    // The two large numbers are one step outside the 32-bit range, which runs from -2147483648 to
    // 2147483647. The others break the value, the type word, the number of fields or the
    // characters allowed in a line.
    const char* badLines[] = {
        "bool INFO_POPUP_KEY 2",
        "int L3_IMG_KEY 2147483648",
        "int L3_IMG_KEY -2147483649",
        "int L3_IMG_KEY nan",
        "int L3_IMG_KEY seven",
        "int L3_IMG_KEY 1.5",
        "int L3_IMG_KEY 0x10",
        "int L3_IMG_KEY",
        "int L3_IMG_KEY 1 extra",
        "float L3_IMG_KEY 1",
        "int L3\x01KEY 1",
        "\xff\xfe\x00garbage",
    };
    for (const char* bad : badLines) {
        SCOPED_TRACE(bad);
        const fs::path p = dir / "settings.txt";
        // The bad line sits between good ones.
        write(p, std::string("tinypuzzles-settings 1\nint L3_IMG_KEY 5\n") + bad + "\n" + good);
        RecordingLog log;
        {
            FileSettings s(p.string(), log);
            EXPECT_TRUE(s.getBool("OneTimeLoad"));
            EXPECT_EQ(s.getInt("L2_IMG_KEY"), 12);
            EXPECT_TRUE(s.has("JIGSAW_BG_KEY"));
            EXPECT_FALSE(s.getBool("JIGSAW_BG_KEY"));
            EXPECT_EQ(s.getInt("L3_IMG_KEY"), 5) << "the earlier good line for the key stands";
            EXPECT_FALSE(s.has("INFO_POPUP_KEY"));
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find("settings.txt:3"), std::string::npos) << log.lines[0];
            EXPECT_FALSE(fs::exists(dir / "settings.txt.corrupt"));
            // Nothing was set here, yet this must write: dropping a line counts as a change.
            // Otherwise the same bad line would be logged at every start.
            s.endOfFrame();
        }
        // Forgets the message from the first load, so the check below sees only what the second
        // load logs.
        log.lines.clear();
        FileSettings again(p.string(), log);
        EXPECT_TRUE(log.lines.empty()) << "written back without the bad line";
        EXPECT_EQ(again.getInt("L2_IMG_KEY"), 12);
    }
}

TEST_F(SettingsTest, WindowsLineEndsReadLikeUnixOnes) {
    const fs::path p = dir / "settings.txt";
    // A carriage return left on a line would make "1\r" an unreadable value, and the line holding
    // nothing else must pass as blank. The empty log shows that neither was counted as bad.
    write(p,
          "tinypuzzles-settings 1\r\nbool OneTimeLoad 1\r\nint L2_IMG_KEY 17\r\n\r\n"
          "bool JIGSAW_LINE_KEY 1");  // and no line end at all on the last line
    RecordingLog log;
    FileSettings s(p.string(), log);
    EXPECT_TRUE(s.getBool("OneTimeLoad"));
    EXPECT_EQ(s.getInt("L2_IMG_KEY"), 17);
    EXPECT_TRUE(s.getBool("JIGSAW_LINE_KEY"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, ManyBadLinesAreLoggedAsAFewAndACount) {
    std::string text = "tinypuzzles-settings 1\nint K 3\n";
    // A badly damaged file must not flood the log: 1000 bad lines may give at most 10 messages,
    // the last one being the count of the rest. The good line before them still loads.
    for (int i = 0; i < 1000; ++i) text += "junk " + std::to_string(i) + "\n";
    write(dir / "settings.txt", text);
    RecordingLog log;
    FileSettings s((dir / "settings.txt").string(), log);
    EXPECT_EQ(s.getInt("K"), 3);
    ASSERT_LE(log.lines.size(), 10u);
    EXPECT_NE(log.lines.back().find("more unreadable lines"), std::string::npos);
}

TEST_F(SettingsTest, AFolderWhereTheFileShouldBeIsLeftAlone) {
    // The inner folder is there to show that the store neither moves the folder aside, as it does
    // with a corrupt file, nor deletes it.
    fs::create_directories(dir / "settings.txt" / "inside");
    RecordingLog log;
    FileSettings s((dir / "settings.txt").string(), log);
    EXPECT_FALSE(s.getBool("OneTimeLoad"));
    EXPECT_TRUE(fs::is_directory(dir / "settings.txt" / "inside"));
    EXPECT_EQ(log.lines.size(), 1u);
}

// Two programs on one data folder: each writes through a temporary name of its own, so the file
// is whole at every moment, whoever renames last.
TEST_F(SettingsTest, TheTemporaryNameIsTheProcesssOwnAndStaleOnesGoAtTheNextStart) {
    const fs::path p = dir / "settings.txt";
    RecordingLog log;
    {
        FileSettings s(p.string(), log);
        s.setInt("K", 1);
        s.flush();
    }
    // Left by writers that were killed: the older shared name, and a process long gone (pid
    // numbers above the kernel's limit are never used). A live process's file stays.
    write(dir / "settings.txt.tmp", "half");
    write(dir / "settings.txt.tmp.99999999", "half");
    // The parent is a process that is certainly not this one and is normally still running, so its
    // temporary file must be taken as in use.
    const std::string live = "settings.txt.tmp." + std::to_string(::getppid());
    write(dir / live, "being written");
    write(dir / "other.txt.tmp", "not ours");
    // The clean-up happens while the store is being opened, so the checks follow with no flush
    // between. The file with another base name must survive it.
    FileSettings s(p.string(), log);
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp"));
    EXPECT_FALSE(fs::exists(dir / "settings.txt.tmp.99999999"));
    EXPECT_TRUE(fs::exists(dir / live));
    EXPECT_TRUE(fs::exists(dir / "other.txt.tmp"));
    EXPECT_EQ(s.getInt("K"), 1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, TwoWritersOnOneFolderNeverLeaveAnEmptyOrHalfFile) {
    const std::string path = (dir / "settings.txt").string();
    {
        // Puts a whole file in place before the writers start, so the reader below can count a
        // missing or empty file as bad from its very first read.
        RecordingLog log;
        FileSettings s(path, log);
        s.setInt("K", 0);
        s.flush();
    }
    pid_t writers[2];
    for (pid_t& w : writers) {
        w = ::fork();
        ASSERT_GE(w, 0);
        // The child must leave through _exit. Returning would run the fixture's destructor,
        // deleting the folder under the other processes, and carry on with the remaining tests in
        // a second copy of the program.
        if (w == 0) {
            RecordingLog log;
            FileSettings s(path, log);
            for (int i = 0; i < 1500; ++i) {
                s.setInt("K", i);
                s.setInt("Padding", i * 7);  // a longer file, so a short read would show
                s.flush();
            }
            ::_exit(0);
        }
    }
    int reads = 0, bad = 0, running = 2;
    for (;;) {
        for (pid_t& w : writers) {
            int status = 0;
            // WNOHANG makes this a poll, so reading goes on while the writers work. A writer that
            // has ended is set to 0 so that it is not waited for again.
            if (w > 0 && ::waitpid(w, &status, WNOHANG) == w) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
                w = 0;
                --running;
            }
        }
        // Taken before the read, so the loop makes one more full read after both writers have
        // ended and the final file is checked too.
        const bool done = running == 0;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const SettingsText read = parseSettingsText(text.str());
        ++reads;
        // A read is bad if the header is missing, a line was cut so that it cannot be parsed, or K
        // is gone. An empty file fails the header check.
        if (!read.headerOk || !read.dropped.empty() || read.values.count("K") == 0) ++bad;
        if (done) break;
    }
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
}

// A writer killed at any moment (SIGKILL: no handler runs) leaves the old file or the new one,
// never an empty or half one; the temporary file it leaves goes at the next start.
TEST_F(SettingsTest, KilledAtRandomMomentsWhileWritingTheFileIsTheOldOrTheNewNeverBroken) {
    const std::string path = (dir / "settings.txt").string();
    // The fixed seed repeats the same delays on each run, though where in a write the kill lands
    // still depends on scheduling.
    std::mt19937 rng(19);
    int lastSeen = -1, killedMidRun = 0;
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordingLog log;
            FileSettings s(path, log);
            // Counts on from what is stored, so every whole file is a pair that belongs together.
            for (int k = s.getInt("K") + 1;; ++k) {
                // With 5 stored, the child writes the pairs 6 and 12, 7 and 14, and so on until it
                // is killed. A file mixing two writes would break the doubling.
                s.setInt("K", k);
                s.setInt("Twice", 2 * k);
                s.flush();
            }
        }
        ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child's loop has no end, so each of the 200 must die by a signal. One that exited by
        // itself would leave the final count short.
        if (WIFSIGNALED(status)) ++killedMidRun;

        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!fs::exists(path)) continue;  // killed before its first write: nothing to hold yet
        const SettingsText read = parseSettingsText(text.str());
        ASSERT_TRUE(read.headerOk) << "empty or broken file: '" << text.str() << "'";
        ASSERT_TRUE(read.dropped.empty()) << text.str();
        ASSERT_EQ(read.values.count("K"), 1u) << text.str();
        const int k = read.values.at("K").value;
        ASSERT_EQ(read.values.count("Twice"), 1u) << text.str();
        EXPECT_EQ(read.values.at("Twice").value, 2 * k) << "half of one write, half of another";
        // Equal is allowed, because a writer may be killed before it replaces the file. Smaller is
        // not, because each child counts on from the stored value.
        EXPECT_GE(k, lastSeen) << "an older file came back";
        lastSeen = k;

        // The next start: the killed writer's temporary file is gone, and nothing was lost.
        RecordingLog log;
        // Opening the store is the restart: it must remove the dead writer's temporary file, load
        // the same K and log nothing.
        FileSettings next(path, log);
        EXPECT_EQ(next.getInt("K"), k);
        EXPECT_TRUE(log.lines.empty());
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename(), "settings.txt");
    }
    EXPECT_EQ(killedMidRun, 200);
    EXPECT_GT(lastSeen, 0) << "the writers got somewhere";
}

TEST_F(SettingsTest, UnwritableFolderIsReportedOnceAndRetried) {
    RecordingLog log;
    write(dir / "blocker", "a file where a folder should be");
    // The parent of this path is a plain file, so the folder cannot be made and every write fails,
    // whatever rights the test runs with.
    FileSettings s((dir / "blocker" / "settings.txt").string(), log);
    s.setInt("K", 1);
    s.endOfFrame();
    // The second frame still has the unsaved value to write and fails again, but the log must stay
    // at one line instead of growing with each frame.
    s.endOfFrame();
    EXPECT_FALSE(s.lastWriteOk());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(s.getInt("K"), 1) << "the value is kept in memory";
}

// A change made between frames (a click) reaches the disk when the loop stops for the
// background, and when the engine ends, with no frame after it.
TEST_F(SettingsTest, ChangesBetweenFramesAreWrittenWhenTheLoopStopsOrTheEngineEnds) {
    RecordingLog log;
    std::string path = (dir / "settings.txt").string();
    // The store is declared outside the engine's block, so it is still there when the engine is
    // destroyed and can take that last write.
    FileSettings store(path, log);
    PngHeaderPictureInfo pictures;
    FixedTextMeasurer text;
    RecordingSoundPlayer sound;
    FolderAssets assets(dir.string(), log);
    {
        Engine engine({&pictures, &text, &sound, &store, &assets, &log}, 1);
        engine.director().runWithScene(std::make_unique<Scene>());
        engine.director().step(1.0 / 60);
        store.setBool("JIGSAW_BG_KEY", true);
        engine.director().stopAnimation();
        EXPECT_TRUE(FileSettings(path, log).getBool("JIGSAW_BG_KEY"));
        // Set after the loop has stopped, so only the engine's end at the closing brace is left to
        // write it.
        store.setInt("L2_IMG_KEY", 4);
    }
    EXPECT_EQ(FileSettings(path, log).getInt("L2_IMG_KEY"), 4);
    EXPECT_TRUE(log.lines.empty());
}

TEST(Plist, ReadsNestedValuesWithTypedLookups) {
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>Puzzle_Name</key><array><string>Farm</string><string>Sea</string></array>
  <key>PicUP_Cut</key><array><array><string>120,200</string></array></array>
  <key>n</key><integer>-42</integer><key>r</key><real>2.5</real>
  <key>yes</key><true/><key>no</key><false/><key>huge</key><real>1e300</real>
  <key>nan</key><real>nan</real>
  <key>inner</key><dict><key>deep</key><dict><key>x</key><integer>1</integer></dict></dict>
</dict></plist>)";
    PlistError err;
    auto v = parsePlist(xml, "Data.plist", &err);
    ASSERT_TRUE(v) << err.text();
    EXPECT_EQ((*v)["Puzzle_Name"][1].asString(), "Sea");
    EXPECT_EQ((*v)["PicUP_Cut"][0][0].asString(), "120,200");
    EXPECT_EQ((*v)["n"].asInteger(), -42);
    EXPECT_DOUBLE_EQ((*v)["r"].asReal(), 2.5);
    EXPECT_DOUBLE_EQ((*v)["n"].asReal(), -42.0);
    EXPECT_TRUE((*v)["yes"].asBool());
    // The fallback is true, so a false result can come only from the file's own value.
    EXPECT_FALSE((*v)["no"].asBool(true));
    // A real no integer can hold reads as the fallback.
    EXPECT_EQ((*v)["huge"].asInteger(-1), -1);
    EXPECT_EQ((*v)["nan"].asInteger(-1), -1);
    // A real that does fit is cut to a whole number, so 2.5 reads as 2.
    EXPECT_EQ((*v)["r"].asInteger(), 2);
    EXPECT_EQ((*v)["inner"]["deep"]["x"].asInteger(), 1);
    // Look-ups that miss give null values, never a crash.
    EXPECT_TRUE((*v)["absent"][3]["x"].isNull());
    EXPECT_EQ((*v)["Puzzle_Name"][9].asString("none"), "none");
}

TEST(Plist, MalformedInputNamesTheFileAndLine) {
    struct Case {
        const char* xml;
        int line;
    };
    const Case cases[] = {
        {"<plist>\n<dict>\n<key>a</key>\n<string>x</dict>\n</plist>", 4},  // broken XML
        {"<plist>\n<dict>\n<string>x</string>\n</dict>\n</plist>", 3},     // value without key
        {"<plist>\n<dict>\n<key>a</key><integer>1.5</integer>\n</dict></plist>", 3},
        {"<plist>\n<dict>\n<key>a</key>\n<date>2020</date></dict></plist>", 4},  // unknown type
        {"<plist>\n<dict>\n<key>a</key>\n</dict></plist>", 3},  // key without value
        {"", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        PlistError err;
        EXPECT_FALSE(parsePlist(c.xml, "Broken.plist", &err));
        EXPECT_EQ(err.file, "Broken.plist");
        EXPECT_EQ(err.line, c.line) << err.message;
        EXPECT_FALSE(err.message.empty());
    }
}

TEST(ParticleConfig, ReadsTheDocumentedKeysAndRefusesBadOnes) {
    PlistError err;
    auto v = parsePlist(R"(<plist><dict><key>format</key><string>tp-particles-1</string>
      <key>blend</key><string>additive</string><key>burstCount</key><integer>60</integer>
      <key>duration</key><real>0.1</real><key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>
      </dict></plist>)",
                        "LC_Part_1.plist", &err);
    ASSERT_TRUE(v);
    std::string why;
    auto c = ParticleConfig::fromPlist(*v, "LC_Part_1.plist", &why);
    ASSERT_TRUE(c) << why;
    EXPECT_EQ(c->blend, BlendMode::Additive);
    EXPECT_EQ(c->burstCount, 60);
    EXPECT_FLOAT_EQ(c->startColor[1], 0.5f);
    // The list has no endSize, so the field keeps its default of -1.
    EXPECT_EQ(c->endSize, -1);

    // This is a well-formed plist, so parsing succeeds. It is the particle reader that refuses it,
    // as a colour with one number instead of four, and its message must name the file.
    auto bad =
        parsePlist("<plist><dict><key>startColor</key><array><real>1</real></array></dict></plist>",
                   "x", &err);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(ParticleConfig::fromPlist(*bad, "x.plist", &why));
    EXPECT_NE(why.find("x.plist"), std::string::npos);

    // The plist parser accepts these as reals, so the refusal has to come from the particle
    // reader, which must name the key at fault.
    for (const char* number : {"nan", "inf", "-inf"}) {
        SCOPED_TRACE(number);
        auto odd = parsePlist(
            std::string("<plist><dict><key>speed</key><real>") + number + "</real></dict></plist>",
            "x", &err);
        ASSERT_TRUE(odd);
        // Empties the message from the round before, so that finding "speed" proves something
        // about this number.
        why.clear();
        EXPECT_FALSE(ParticleConfig::fromPlist(*odd, "x.plist", &why));
        EXPECT_NE(why.find("speed"), std::string::npos) << why;
    }
}

TEST(Random, SameSeedSameSequenceAndShuffle) {
    Random a(42), b(42), c(43);
    std::vector<int> va{1, 2, 3, 4, 5, 6, 7, 8, 9}, vb = va;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.next(), b.next());
    // Both generators have made the same 100 draws and so stand at the same point, which is why
    // the two shuffles must agree.
    a.shuffle(va.begin(), va.end());
    b.shuffle(vb.begin(), vb.end());
    EXPECT_EQ(va, vb);
    bool differs = false;
    // Each round compares the first number of seed 42 with the next number of seed 43. One
    // difference in ten is enough, so a chance match does no harm.
    for (int i = 0; i < 10; ++i) differs |= Random(42).next() != c.next();
    EXPECT_TRUE(differs);
    for (int i = 0; i < 1000; ++i) {
        double f = a.fraction();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

TEST_F(TempDir, AssetNamesWithAPathAreRefusedEvenWhenTheFileIsThere) {
    // The pack is flat: a name that reaches into a folder, or out of the pack, finds nothing.
    fs::create_directories(dir / "pack" / "sub");
    write(dir / "pack" / "Main_BG.png", "x");
    write(dir / "pack" / "sub" / "Inner.png", "x");
    write(dir / "Outside.png", "x");
    RecordingLog log;
    FolderAssets assets((dir / "pack").string(), log);
    EXPECT_EQ(assets.resolve("Main_BG.png"), (dir / "pack" / "Main_BG.png").string());
    // The files behind the first, second, fourth and fifth names do exist, so the refusal comes
    // from the form of the name and not from a failed search. Even "./", which stays in the pack,
    // is refused.
    const std::string refused[] = {"sub/Inner.png",
                                   "../Outside.png",
                                   "sub\\Inner.png",
                                   "./Main_BG.png",
                                   (dir / "Outside.png").string(),
                                   ""};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(assets.resolve(name), "");
    }
    EXPECT_EQ(log.lines.size(), 6u) << "one line for each refused name";
}

TEST_F(TempDir, PngHeaderSizeAndRefusals) {
    // A minimal PNG signature and IHDR for 536 x 530.
    std::string png = "\x89PNG\r\n\x1a\n";
    // The lengths are passed because these pieces contain zero bytes, at which a plain C string
    // would end.
    png += std::string("\0\0\0\x0dIHDR", 8);
    // Width and height are four bytes each, highest byte first: 0x0218 is 2 * 256 + 24 = 536, and
    // 0x0212 is 2 * 256 + 18 = 530.
    png += std::string("\0\0\x02\x18\0\0\x02\x12", 8);
    png += std::string("\x08\x06\0\0\0", 5);
    write(dir / "ok.png", png);
    // The file stops before the IHDR checksum and has no pixel data, so the size must be read from
    // the header fields alone.
    auto s = readPngSize((dir / "ok.png").string());
    ASSERT_TRUE(s);
    EXPECT_EQ(*s, (Size{536, 530}));
    write(dir / "text.png", "not a picture at all, really");
    // A file with other contents and a file that is not there both give an empty result, so
    // callers have one failure case to handle.
    EXPECT_FALSE(readPngSize((dir / "text.png").string()));
    EXPECT_FALSE(readPngSize((dir / "absent.png").string()));
}

}  // namespace
}  // namespace tp::test
