// The level table: each level's row, the pickers in their order, the wrap of a picture number
// and its storing for the stored levels only.
#include "kit/level_table.h"

#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Checks the level table as plain data first, then the helpers that find, advance and format from
// it. A row points at the global game values instead of copying them, so the picture, piece-count
// and first-visit columns are compared by address, and advancing a picture through a row changes
// the global itself. Only the advancing test needs a Stage, because it reads the settings back.
TEST(LevelTable, EachLevelNamesItsGameAndItsValues) {
    struct Row {
        int n;
        const char* scene;
        int* picture;
        int max;
        const char* key;
        const char* thumbnail;
        int* cut;
        bool* first;
    };
    // Several levels share a scene: 2 and 3 use Play_L2, and 4 to 6 use Play_L3, so the scene's
    // name does not give the level number.
    const Row rows[] = {
        {1, "Play_L1", nullptr, 0, nullptr, nullptr, nullptr, nullptr},
        {2, "Play_L2", &L2_IMG, 29, "L2_IMG_KEY", nullptr, nullptr, nullptr},
        {3, "Play_L2", &L3_IMG, 29, "L3_IMG_KEY", nullptr, nullptr, nullptr},
        {4, "Play_L3", &L4_IMG, 50, nullptr, "L4_Small_%d.png", &STORE_CUT1, &FIRST_TIME_1},
        {5, "Play_L3", &L5_IMG, 15, nullptr, "L5_Small_%d.png", &STORE_CUT2, &FIRST_TIME_2},
        {6, "Play_L3", &L6_IMG, 15, nullptr, "L6_Small_%d.png", &STORE_CUT3, &FIRST_TIME_3},
        {7, "Play_L4", nullptr, 0, nullptr, nullptr, nullptr, nullptr},
        {8, "Play_L5", &L8_STORE, 25, nullptr, "L8_Small_%d.png", nullptr, nullptr},
    };
    // Turns a null column into a visible word, since building a std::string from null is undefined
    // and comparing the raw pointers would compare addresses, not text.
    auto str = [](const char* s) { return std::string(s ? s : "(none)"); };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        const kit::Level* row = kit::levelRow(r.n);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->number, r.n);
        EXPECT_EQ(str(row->scene), str(r.scene));
        EXPECT_EQ(row->picture, r.picture);
        EXPECT_EQ(row->max, r.max);
        EXPECT_EQ(str(row->storedKey), str(r.key));
        EXPECT_EQ(str(row->thumbnail), str(r.thumbnail));
        EXPECT_EQ(row->pieceCount, r.cut);
        EXPECT_EQ(row->firstVisit, r.first);
    }
    // Numbers on either side of 1 to 8 give null and are not clamped to the nearest row.
    for (int n : {-1, 0, 9, 100}) EXPECT_EQ(kit::levelRow(n), nullptr) << n;
}

TEST(LevelTable, PickersAreLevelsFourFiveSixAndEight) {
    const auto& pickers = kit::pickerLevels();
    ASSERT_EQ(pickers.size(), 4u);
    const int order[] = {4, 5, 6, 8};
    // The index is a place in the picker list, not a level number: level 8 sits at index 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pickers[i]->number, order[i]);
        EXPECT_EQ(kit::pickerIndexOf(order[i]), i);
    }
    for (int n : {0, 1, 2, 3, 7, 9}) EXPECT_EQ(kit::pickerIndexOf(n), -1) << n;
}

TEST(LevelTable, APictureNumberGrowsAndWrapsFromItsMaximum) {
    struct Case {
        int picture, max, next;
    };
    // Results stay within 1 to the maximum: 28 of 29 still grows to 29, 29 wraps to 1, and so does
    // an out-of-range 40.
    for (const Case& c : {Case{1, 29, 2}, Case{28, 29, 29}, Case{29, 29, 1}, Case{50, 50, 1},
                          Case{15, 15, 1}, Case{25, 25, 1}, Case{40, 29, 1}, Case{0, 15, 1}})
        EXPECT_EQ(kit::wrapPicture(c.picture, c.max), c.next) << c.picture << " of " << c.max;
}

TEST(LevelTable, AdvancingStoresOnlyTheStoredLevels) {
    Stage stage;
    // Starts at the maximum, so the stored value shows that wrapping comes before storing: 1, not
    // 30.
    L2_IMG = 29;
    kit::advancePicture(*kit::levelRow(2));
    EXPECT_EQ(L2_IMG, 1);
    EXPECT_EQ(stage.h.settings().getInt("L2_IMG_KEY"), 1);
    L3_IMG = 6;
    kit::advancePicture(*kit::levelRow(3));
    EXPECT_EQ(stage.h.settings().getInt("L3_IMG_KEY"), 7);

    L4_IMG = 50;
    L8_STORE = 3;
    kit::advancePicture(*kit::levelRow(4));
    kit::advancePicture(*kit::levelRow(8));
    kit::advancePicture(*kit::levelRow(1));  // no picture number: nothing
    EXPECT_EQ(L4_IMG, 1);
    EXPECT_EQ(L8_STORE, 4);
    EXPECT_EQ(stage.h.settings().getInt("L2_IMG_KEY"), 1) << "untouched by other levels";
}

TEST(LevelTable, NumberedFillsOneOrTwoNumbers) {
    EXPECT_EQ(kit::numbered("L4_Small_%d.png", 12), "L4_Small_12.png");
    EXPECT_EQ(kit::numbered("Pzl_Cut_U%d_%d.png", 3, 9), "Pzl_Cut_U3_9.png");
}

}  // namespace
}  // namespace kit_test
