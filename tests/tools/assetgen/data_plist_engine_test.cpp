// "Data.plist" read by the engine's own property-list reader, as the cut-out and
// spot-the-difference scenes read it: every entry they can reach is there and every point
// string gives its two numbers.
#include <gtest/gtest.h>

#include "content_other_support.h"
#include "engine/plist.h"

namespace {

// Checks `list` (an array of point strings) holds at least `count` readable points.
void expectPoints(const tp::PlistValue& list, std::size_t count, const std::string& what) {
    ASSERT_TRUE(list.isArray()) << what << " is not an array";
    ASSERT_GE(list.size(), count) << what;
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_TRUE(list[i].isString()) << what << " entry " << i << " is not a string";
        EXPECT_TRUE(packtest::readPoint(list[i].asString()))
            << what << " entry " << i << ": \"" << list[i].asString() << "\"";
    }
}

TEST(DataPlistEngine, TheEngineReadsEveryEntryTheScenesReach) {
    tp::PlistError error;
    auto root = tp::readPlistFile(packtest::packPath("Data.plist"), &error);
    ASSERT_TRUE(root) << error.text();
    ASSERT_TRUE(root->isDict());

    const tp::PlistValue& names = (*root)["Puzzle_Name"];
    ASSERT_TRUE(names.isArray());
    ASSERT_GE(names.size(), 29u);
    for (std::size_t p = 0; p < 29; ++p)
        EXPECT_FALSE(names[p].asString().empty()) << "name of picture " << p + 1;

    for (const char* key : {"PicUP_Cut", "Unset_Cut"}) {
        const tp::PlistValue& table = (*root)[key];
        ASSERT_TRUE(table.isArray()) << key;
        ASSERT_GE(table.size(), 29u) << key;
        for (int p = 1; p <= 29; ++p)
            expectPoints(table[std::size_t(p - 1)], std::size_t(packtest::cutoutPieces(p)),
                         std::string(key) + " of picture " + std::to_string(p));
    }

    const tp::PlistValue& find = (*root)["Find_V2"];
    ASSERT_TRUE(find.isArray());
    ASSERT_GE(find.size(), 25u);
    for (std::size_t n = 0; n < 25; ++n)
        expectPoints(find[n], 5, "Find_V2 of picture " + std::to_string(n + 1));
}

}  // namespace
