// Pictures whose data breaks the rules of "Find_V2": the scene refuses the picture with one log
// line naming the file, the key and the entry, shows no spot, never starts play, and Back (and
// the back key) still return to the picker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "differences_run.h"

namespace tp::test {
namespace {

namespace fs = std::filesystem;

std::string points(int n) {
    std::ostringstream s;
    s << "<array>";
    for (int i = 0; i < n; ++i)
        s << "<string>" << 60 + 80 * i << ", " << 100 + 90 * i << "</string>";
    s << "</array>";
    return s.str();
}

/// A "Find_V2" table of `entries` good entries, with `replaced` standing in for entry
/// `at` (1-based) when given.
std::string table(int entries, int at = 0, const std::string& replaced = "") {
    // With at left at 0 no entry is replaced, since n starts at 1. table(3, 2, points(4)) gives a
    // good entry, one of four points and another good one, so a log line naming entry 2 also
    // proves that the scene counts entries from 1.
    std::string s = "<key>Find_V2</key><array>";
    for (int n = 1; n <= entries; ++n) s += n == at ? replaced : points(5);
    return s + "</array>";
}

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body +
           "</dict></plist>\n";
}

/// The real asset pack with a Data.plist of our own: every other file linked in.
class FixturePack {
  public:
    // An empty data string leaves the directory with no Data.plist at all: the real one is not
    // linked and none is written in its place.
    explicit FixturePack(const std::string& data) {
        const char* pack = std::getenv("TP_ASSETS_DIR");
        EXPECT_TRUE(pack) << "TP_ASSETS_DIR is not set";
        // The process id keeps test programs running side by side apart, and the counter keeps
        // apart the packs made within one process.
        dir = fs::temp_directory_path() /
              ("tp_differences_data_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        // A directory left by an earlier process with the same id would make create_symlink throw
        // on the names it already holds.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // EXPECT_TRUE does not stop the constructor, so an unset variable falls back to the
        // current directory instead of handing a null pointer to the iterator. Data.plist is
        // skipped because writing to a linked one would go through the link and overwrite the real
        // asset.
        for (const auto& f : fs::directory_iterator(pack ? pack : "."))
            if (f.path().filename() != "Data.plist")
                fs::create_symlink(f.path(), dir / f.path().filename());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a scene can read it.
        if (!data.empty()) std::ofstream(dir / "Data.plist") << data;
    }
    // remove_all deletes the links and not the files they point to, so the real pack stays whole.
    ~FixturePack() { fs::remove_all(dir); }
    fs::path dir;

  private:
    static inline int made = 0;
};

// One refused picture. The picture number goes into L8_STORE as it stands and may lie outside the
// table.
struct BadData {
    const char* name;
    std::string data;  // "" = no Data.plist at all
    int picture;
    std::vector<std::string> logged;  // every piece must be in one line
};

// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// dump the raw bytes of the struct.
void PrintTo(const BadData& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public ::testing::TestWithParam<BadData> {};

TEST_P(Refused, NoSpotNoPlayAndBackStillLeaves) {
    const BadData& c = GetParam();
    // The pack is declared before the run, so it is destroyed after it and the files outlast the
    // scene that reads them.
    FixturePack pack(c.data);
    DifferencesRun run({.picture = c.picture}, pack.dir.string());
    ASSERT_TRUE(run.gameRunning()) << "the scene is built";
    Play_L5& g = run.game();
    EXPECT_FALSE(g.pictureUsable());
    EXPECT_TRUE(g.differencePoints().empty());

    // A line counts when it holds every piece. Pieces spread over two lines give 0 and a message
    // logged twice gives 2, and both fail.
    int lines = 0;
    for (const std::string& line : run.h.log().lines) {
        bool all = true;
        for (const std::string& piece : c.logged) all &= line.find(piece) != std::string::npos;
        lines += all;
    }
    EXPECT_EQ(lines, 1) << "one line naming the file, the key and the entry";

    // A good picture is in play by then: the script test finds five touchable spots 6.5 s after
    // tapping the thumbnail. Play being off here is therefore a refusal and not an opening still
    // under way.
    run.h.stepSeconds(7);
    EXPECT_FALSE(g.playEnabled());
    for (bool right : {false, true})
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(g.spot(right, i)->isTouchEnabled());
            EXPECT_FALSE(g.circle(right, i)->isVisible());
            EXPECT_FALSE(
                g.picture()->boundingBox().intersectsRect(g.spot(right, i)->worldBoundingBox()))
                << "no spot on the picture";
        }
    // This is the middle of the left half, where a picture in play would answer with either a find
    // or a lost star.
    run.tap({256, 335});
    EXPECT_EQ(run.starsLeft(), 3) << "nothing to lose on a refused picture";

    // The back key works only while the button is touchable, so this must hold before the key is
    // tried.
    ASSERT_TRUE(g.backButton()->isTouchEnabled());
    run.h.back();
    run.h.stepFrames(1);
    EXPECT_EQ(run.runningName(), "Level_Screen");
}

// The two PictureNumber cases use a table of 26 good entries. Entry 26 is there, so its refusal
// has to come from the range of L8_STORE and not from a missing entry, which is why the log must
// name L8_STORE. The names become part of the test names, so they may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Differences, Refused,
    ::testing::Values(
        BadData{"NoDataFile", "", 1, {"Data.plist"}},
        BadData{"UnreadableDataFile", "<plist><dict><key>Find_V2", 1, {"Data.plist"}},
        BadData{"NoFindKey",
                plist("<key>Puzzle_Name</key><array/>"),
                1,
                {"Data.plist", "\"Find_V2\" entry 1", "missing"}},
        BadData{"NoEntryForThePicture",
                plist(table(2)),
                3,
                {"Data.plist", "\"Find_V2\" entry 3", "no such entry"}},
        BadData{"EntryOfFourPoints",
                plist(table(3, 2, points(4))),
                2,
                {"Data.plist", "\"Find_V2\" entry 2", "4 points"}},
        BadData{"EntryNotAList",
                plist(table(3, 2, "<string>60,100</string>")),
                2,
                {"Data.plist", "\"Find_V2\" entry 2"}},
        BadData{"PointWithOneNumber",
                plist(table(3, 1,
                            "<array><string>1,2</string><string>3,4</string><string>150</string>"
                            "<string>5,6</string><string>7,8</string></array>")),
                1,
                {"Data.plist", "\"Find_V2\" entry 1", "point 3 \"150\""}},
        BadData{"PointWithoutDigits",
                plist(table(3, 3,
                            "<array><string>1,2</string><string>3,4</string><string>5,6</string>"
                            "<string>7,8</string><string>x, 12</string></array>")),
                3,
                {"Data.plist", "\"Find_V2\" entry 3", "point 5"}},
        BadData{"PictureNumberZero",
                plist(table(26)),
                0,
                {"Data.plist", "\"Find_V2\" entry 0", "L8_STORE"}},
        BadData{"PictureNumberPastTheLast",
                plist(table(26)),
                26,
                {"Data.plist", "\"Find_V2\" entry 26", "L8_STORE"}}),
    [](const ::testing::TestParamInfo<BadData>& param) { return std::string(param.param.name); });

TEST(DifferencesData, ABadNextPictureIsRefusedAfterNext) {
    // Picture 1 is good and can be finished; entry 2 has two points, so the fault first matters
    // when Next moves on.
    FixturePack pack(plist(table(3, 2, points(2))));
    DifferencesRun run({.picture = 1}, pack.dir.string());
    run.untilPlay();
    ASSERT_TRUE(run.game().pictureUsable());
    run.findAll();
    // secondsUntil returns -1 when the limit runs out, so a result of 0 or more means that the
    // button came on.
    ASSERT_GE(run.secondsUntil([&] { return run.game().nextButton()->isTouchEnabled(); }, 6), 0);
    run.tapButton(run.game().nextButton());
    run.h.stepSeconds(3);
    Play_L5& g = run.game();
    EXPECT_EQ(L8_STORE, 2);
    EXPECT_FALSE(g.pictureUsable());
    EXPECT_TRUE(run.h.log().contains("\"Find_V2\" entry 2"));
    EXPECT_FALSE(g.playEnabled());
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(g.spot(false, i)->isTouchEnabled());
        EXPECT_FALSE(g.circle(false, i)->isVisible()) << "the last picture's circles are gone";
    }
    // The five finds had moved the bar to 169.5. Being back at -169.5, its empty place, shows that
    // a refused picture still clears the progress of the last one.
    EXPECT_EQ(g.barFront()->position(), Vec2(-169.5f, 0));
    run.tapButton(g.backButton());
    run.h.stepFrames(1);
    EXPECT_EQ(run.runningName(), "Level_Screen");
}

}  // namespace
}  // namespace tp::test
