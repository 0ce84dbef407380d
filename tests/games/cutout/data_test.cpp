// Data that breaks the picture data file's rules: the scene refuses the picture (one line naming
// "Data.plist", the key and the entry), lays out none of its pieces, and still leads back to the
// level board.
#include <gtest/gtest.h>

#include "cutout_run.h"
#include "fixture_data.h"

namespace {

using cutout_test::CutoutOptions;
using cutout_test::CutoutRun;
using cutout_test::fixtureData;
using cutout_test::FixturePicture;
using cutout_test::rowPicture;

// One case of the table: `data` becomes the run's own file, `picture` selects the entry the scene
// reads, and `logged` must turn up in the same log line as "Data.plist".
struct BadData {
    const char* name;
    std::string data;  // "" = no file at all
    // Counted from 1, like the entry numbers in the log.
    int picture;
    const char* logged;
};

// Most cases start from a well-formed six-piece row and break one thing, so the expected line
// points at that break.
std::vector<BadData> badData() {
    const FixturePicture good = rowPicture(6);
    FixturePicture shortList = rowPicture(6);
    // Leaves five holes where the expected line asks for six; the tray list keeps its six points.
    shortList.holes.pop_back();
    FixturePicture shortTrays = rowPicture(6);
    shortTrays.trays.resize(2);
    FixturePicture oneNumber = rowPicture(6);
    // Index 3 is logged as point 4, because the log counts points from 1.
    oneNumber.trays[3] = "120";
    FixturePicture words = rowPicture(6);
    // The comma is there but neither side is a number, while "120" above is a number without a
    // second one.
    words.holes[0] = "left,top";
    return {
        {"file missing", "", 1, "Data.plist"},
        {"hole key absent", fixtureData({good}, "PicUP_Cut"), 1, "\"PicUP_Cut\" entry 1: key"},
        {"tray key absent", fixtureData({good}, "Unset_Cut"), 1, "\"Unset_Cut\" entry 1: key"},
        {"name key absent", fixtureData({good}, "Puzzle_Name"), 1, "\"Puzzle_Name\" entry 1"},
        {"no entry for the picture", fixtureData({good, good}), 7, "\"PicUP_Cut\" entry 7"},
        {"hole list too short", fixtureData({good, good, good, good, shortList}), 5,
         "\"PicUP_Cut\" entry 5: 5 points, 6 needed"},
        {"tray list too short", fixtureData({shortTrays}), 1, "\"Unset_Cut\" entry 1: 2 points"},
        {"a point with one number", fixtureData({good, good, good, good, good, oneNumber}), 6,
         "\"Unset_Cut\" entry 6: point 4 \"120\""},
        {"a point without numbers", fixtureData({words}), 1,
         "\"PicUP_Cut\" entry 1: point 1 \"left,top\""},
        {"not a property list", "<plist><dict><key>PicUP_Cut", 1, "Data.plist"},
    };
}

// Ten broken files, each left once by the back button and once by the back key, make twenty runs,
// each with a fresh game.
TEST(CutoutData, RefusesABrokenPictureAndStillLeadsBack) {
    for (const BadData& c : badData()) {
        for (bool useKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (useKey ? ", back key" : ", back button"));
            CutoutOptions o;
            o.picture = c.picture;
            o.data = c.data;
            // An empty text alone would make PackWithData use the packaged file, so the
            // missing-file case has to ask for no file as well.
            o.noData = c.data.empty();
            CutoutRun run(o);
            Play_L2& g = run.game();
            EXPECT_FALSE(g.pictureReady());
            bool named = false;
            // Both texts must stand in one line; finding them in two separate lines does not
            // count.
            for (const std::string& line : run.h.log().lines)
                named |= line.find("Data.plist") != std::string::npos &&
                         line.find(c.logged) != std::string::npos;
            EXPECT_TRUE(named) << "no line names " << c.logged;

            // The checks wait nine seconds so that pieces or play turning up late would be caught
            // too.
            run.h.stepSeconds(9);
            EXPECT_TRUE(g.trayPieces().empty());
            EXPECT_TRUE(g.holeMarkers().empty());
            EXPECT_FALSE(g.pictureHolder()->isVisible());
            EXPECT_FALSE(g.playEnabled());
            run.h.tap({512, 384});  // a touch anywhere is taken and ignored
            ASSERT_TRUE(g.backButton()->isTouchEnabled());
            if (useKey)
                run.h.back();
            else
                run.tapButton(g.backButton());
            // `g` is not read after this step, because it refers to the scene being left.
            run.h.stepSeconds(0.6);
            ASSERT_NE(run.h.director().runningScene(), nullptr);
            EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
        }
    }
}

// Finishes a good picture first, so the broken entry is met on the way through Next and not when
// the scene starts.
TEST(CutoutData, ANextPictureWithBrokenDataIsRefusedAfterAGoodOne) {
    FixturePicture broken = rowPicture(5);
    // A lone comma at index 2 of the second picture, logged as entry 2, point 3.
    broken.holes[2] = ",";
    CutoutOptions o;
    o.data = fixtureData({rowPicture(5), broken});
    CutoutRun run(o);
    run.untilPlay();
    run.placeAll();
    // secondsUntil gives -1 when the limit passes, so a result of 0 or more means the button came
    // on in time.
    ASSERT_GE(run.secondsUntil([&] { return run.game().nextButton()->isTouchEnabled(); }, 10), 0);
    run.tapButton(run.game().nextButton());
    run.h.stepSeconds(5);
    // Fetched again after Next, since a reference taken during the first picture might not be the
    // running game any more.
    Play_L2& g = run.game();
    EXPECT_EQ(g.pictureNumber(), 2);
    EXPECT_EQ(run.h.settings().getInt(tp::kL2ImgKey), 2) << "the number still advances";
    EXPECT_FALSE(g.pictureReady());
    EXPECT_TRUE(run.h.log().contains("Data.plist: \"PicUP_Cut\" entry 2: point 3"));
    EXPECT_TRUE(g.trayPieces().empty());
    EXPECT_FALSE(g.pictureHolder()->isVisible());
    EXPECT_FALSE(g.nextButton()->isVisible());
    run.tapButton(g.backButton());
    run.h.stepSeconds(0.6);
    EXPECT_STREQ(run.h.director().runningScene()->sceneName(), "Level_Screen");
}

}  // namespace
