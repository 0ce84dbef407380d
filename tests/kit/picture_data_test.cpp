// The splitter and the checked reads of "Data.plist" shared by the cut-out and
// spot-the-difference games.
#include "kit/picture_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/headless.h"

namespace {

namespace fs = std::filesystem;
using Fields = std::vector<std::string>;

// Follows picture data from the bottom up: splitting a text into fields, reading a point from two
// of them, picking a picture's points or string out of a parsed plist, and finally loading the
// file from the assets folder. Bad input is refused with an empty result, and the plist reads and
// the loader also log a line saying what was wrong. The two fixtures differ in their source: one
// parses a text in memory and keeps a single driver whose log it counts, the other writes real
// files and starts a new driver for each case.
TEST(CheckString, SplitsAsEverySeparatorEndsAField) {
    struct Case {
        const char* text;
        char separator;
        Fields fields;
    };
    // A field is added at every separator, and what is left at the end is added only if it is not
    // empty. So ",," gives two empty fields, while "12,34" gets its second field from the
    // leftover.
    const Case cases[] = {
        {"", ',', {}},
        {"12", ',', {"12"}},
        {"12,34", ',', {"12", "34"}},
        {"12,34,", ',', {"12", "34"}},      // a trailing separator gives no empty last field
        {",12", ',', {"", "12"}},           // a leading one gives an empty first field
        {"12,,34", ',', {"12", "", "34"}},  // two adjacent ones an empty field between
        {",", ',', {""}},
        {",,", ',', {"", ""}},
        {"12, 34 ", ',', {"12", " 34 "}},  // fields are not trimmed
        {"1,2,3", ',', {"1", "2", "3"}},
        {"a;b,c", ';', {"a", "b,c"}},  // only the given separator splits
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::Check_String(c.text, c.separator), c.fields) << '"' << c.text << '"';
}

TEST(ReadPoint, ReadsTwoIntegersTheStandardWay) {
    struct Case {
        const char* text;
        std::optional<tp::Vec2> point;
    };
    // The text is split first, so "120," has only one field and is refused. Each number needs at
    // least one digit, but whatever follows the digits is dropped: "45.9" reads as 45, not 46.
    const Case cases[] = {
        {"120,45", tp::Vec2(120, 45)},
        {"120, 45", tp::Vec2(120, 45)},       // spaces after the comma
        {" +120,\t-45", tp::Vec2(120, -45)},  // leading white space and signs
        {"120,45,9", tp::Vec2(120, 45)},      // a third field is ignored
        {"120px,45.9", tp::Vec2(120, 45)},    // reading stops at the first non-digit
        {"120", std::nullopt},
        {"120,", std::nullopt},
        {",45", std::nullopt},
        {"x,45", std::nullopt},
        {"120,-", std::nullopt},
        {"", std::nullopt},
        {"99999999999,1", std::nullopt},  // does not fit an int
    };
    for (const Case& c : cases) {
        const std::optional<tp::Vec2> got = kit::readPoint(c.text);
        // Stops on a mismatch, because the comparison below unwraps both optionals.
        ASSERT_EQ(got.has_value(), c.point.has_value()) << '"' << c.text << '"';
        if (got) {
            EXPECT_EQ(*got, *c.point) << c.text;
        }
    }
}

// A small data file: picture 1 is well formed, the others each break one rule.
constexpr const char* kFixture = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>Puzzle_Name</key>
  <array><string>Farm</string><integer>7</integer></array>
  <key>PicUP_Cut</key>
  <array>
    <array><string>1,2</string><string>3, 4</string><string>5,6,7</string><string>bad</string></array>
    <array><string>1,2</string></array>
    <array><string>1,2</string><string>3</string></array>
    <string>1,2</string>
    <array><string>1,2</string><integer>3</integer></array>
  </array>
  <key>Unset_Cut</key>
  <string>not a list</string>
</dict>
</plist>
)";

// Keeps one driver alive for the whole test, so the lines logged by refused reads can be counted
// and read back.
class PictureData : public ::testing::Test {
  protected:
    PictureData() : h(options()) {
        tp::PlistError error;
        auto parsed = tp::parsePlist(kFixture, "Data.plist", &error);
        // A fatal assertion cannot be used in a constructor, so a parse failure is recorded here
        // and `data` keeps its default value.
        EXPECT_TRUE(parsed) << error.text();
        if (parsed) data = *parsed;
    }
    // Static because it is called while the first member is being initialised, before the fixture
    // is complete.
    static tp::HeadlessOptions options() {
        tp::HeadlessOptions o;
        o.assetsDir = fs::temp_directory_path().string();
        return o;
    }
    // Counts every line since the driver started, so tests compare it with an earlier count unless
    // they expect no lines at all.
    std::size_t logged() { return h.log().lines.size(); }

    tp::Headless h;
    tp::PlistValue data;
};

TEST_F(PictureData, ReadsThePointsAPictureNeedsAndIgnoresTheRest) {
    // Pictures count from 1, so this is the first inner array. Three of its four points are asked
    // for, and "5,6,7" gives (5, 6).
    auto three = kit::readPicturePoints(data, "PicUP_Cut", 1, 3);
    ASSERT_TRUE(three);
    EXPECT_EQ(*three, (std::vector<tp::Vec2>{{1, 2}, {3, 4}, {5, 6}}));
    EXPECT_EQ(logged(), 0u);  // the malformed fourth entry lies past the count
    EXPECT_EQ(kit::readPictureString(data, "Puzzle_Name", 1), "Farm");
}

TEST_F(PictureData, RefusesEachMalformedEntryWithOneLineNamingIt) {
    struct Case {
        const char* key;
        int picture;
        int count;
        const char* says;
    };
    // The list has five entries, so 0 and 6 fall just outside it. Points are numbered from 1 in
    // the messages too: in entry 3 the second point, "3", is the one named.
    const Case cases[] = {
        {"Missing_Key", 1, 1, "\"Missing_Key\" entry 1: key missing"},
        {"Unset_Cut", 1, 1, "\"Unset_Cut\" entry 1: not an array"},
        {"PicUP_Cut", 6, 1, "\"PicUP_Cut\" entry 6: no such entry"},
        {"PicUP_Cut", 0, 1, "\"PicUP_Cut\" entry 0: no such entry"},
        {"PicUP_Cut", 2, 2, "\"PicUP_Cut\" entry 2: 1 points, 2 needed"},
        {"PicUP_Cut", 3, 2, "\"PicUP_Cut\" entry 3: point 2 \"3\" does not hold two numbers"},
        {"PicUP_Cut", 4, 1, "\"PicUP_Cut\" entry 4: not an array of points"},
        {"PicUP_Cut", 5, 2, "\"PicUP_Cut\" entry 5: point 2"},
        {"PicUP_Cut", 1, 4, "\"PicUP_Cut\" entry 1: point 4 \"bad\""},
    };
    for (const Case& c : cases) {
        const std::size_t before = logged();
        EXPECT_FALSE(kit::readPicturePoints(data, c.key, c.picture, c.count)) << c.says;
        // One refusal logs exactly one line; a second one would fail here even if its text were
        // right.
        ASSERT_EQ(logged(), before + 1) << c.says;
        // Looks for the expected text inside the line, so a case may give only the start of a
        // message, as the ones for entries 4, 5 and 1 can.
        EXPECT_NE(h.log().lines.back().find(std::string("Data.plist: ") + c.says),
                  std::string::npos)
            << h.log().lines.back();
    }
    const std::size_t before = logged();
    // The entry exists but holds the integer 7, which is refused and not turned into text.
    EXPECT_FALSE(kit::readPictureString(data, "Puzzle_Name", 2));  // not a string
    EXPECT_FALSE(kit::readPictureString(data, "Puzzle_Name", 3));  // no such entry
    EXPECT_FALSE(kit::readPictureString(data, "Other", 1));
    EXPECT_EQ(logged(), before + 3);
}

// loadPictureData against a folder of its own, holding whatever Data.plist a case writes.
class PictureDataFile : public ::testing::Test {
  protected:
    // The process id in the name gives test processes running at the same time separate folders.
    PictureDataFile()
        : dir(fs::temp_directory_path() / ("tp_picture_data_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    // Deletes everything below `dir`, which must therefore stay a folder that belongs to this
    // fixture alone.
    ~PictureDataFile() override { fs::remove_all(dir); }
    tp::HeadlessOptions options() const {
        tp::HeadlessOptions o;
        o.assetsDir = dir.string();
        return o;
    }
    // The stream is a temporary, so the file is flushed and closed when the statement ends and a
    // later load sees the whole text. Opening it this way also replaces what the previous case
    // wrote.
    void write(const std::string& text) const { std::ofstream(dir / "Data.plist") << text; }

    fs::path dir;
};

TEST_F(PictureDataFile, LoadsADictionaryAndRefusesAnythingElse) {
    {
        // A driver per block starts with an empty log, so a line from an earlier case cannot
        // satisfy this one. The block ends its life before the next driver is made.
        tp::Headless h(options());
        EXPECT_FALSE(kit::loadPictureData());
        EXPECT_TRUE(h.log().contains("Data.plist")) << "a missing file is named";
    }
    // A readable plist whose root is an array, so the parse succeeds and it is the check of the
    // root that refuses it.
    write("<plist version=\"1.0\"><array><string>1,2</string></array></plist>");
    {
        tp::Headless h(options());
        EXPECT_FALSE(kit::loadPictureData());
        EXPECT_TRUE(h.log().contains("Data.plist: root is not a dictionary"));
    }
    // Cut off with the array, the dictionary and the plist still open, so the parse itself fails.
    write("<plist version=\"1.0\"><dict><key>A</key><array><string>1,2</string>");
    {
        tp::Headless h(options());
        EXPECT_FALSE(kit::loadPictureData());
        EXPECT_TRUE(h.log().contains("Data.plist")) << "an unreadable file is named";
    }
    write(kFixture);
    {
        tp::Headless h(options());
        auto data = kit::loadPictureData();
        ASSERT_TRUE(data);
        // Reads a point list from the loaded result, so the test covers the contents and not just
        // that loading succeeded.
        EXPECT_TRUE(kit::readPicturePoints(*data, "PicUP_Cut", 1, 3));
    }
}

}  // namespace
