/*
 * Keeps a constant row for each level and answers questions about it by level number. The rows
 * point at global counters, so advancing a picture changes the global while the table stays as it
 * is.
 */
#include "kit/level_table.h"

#include <cstdio>

#include "app/globals.h"
#include "engine/engine.h"

namespace kit {
namespace {

// clang-format off
const Level kLevels[8] = {
    {1, "Play_L1"},
    {2, "Play_L2", &L2_IMG, L2_MAX, tp::kL2ImgKey},
    {3, "Play_L2", &L3_IMG, L3_MAX, tp::kL3ImgKey},
    {4, "Play_L3", &L4_IMG, L4_MAX, nullptr, "L4_Small_%d.png", &STORE_CUT1, &FIRST_TIME_1},
    {5, "Play_L3", &L5_IMG, L5_MAX, nullptr, "L5_Small_%d.png", &STORE_CUT2, &FIRST_TIME_2},
    {6, "Play_L3", &L6_IMG, L6_MAX, nullptr, "L6_Small_%d.png", &STORE_CUT3, &FIRST_TIME_3},
    {7, "Play_L4"},
    {8, "Play_L5", &L8_STORE, L8_MAX, nullptr, "L8_Small_%d.png"},
};
// clang-format on

}  // namespace

// Row n sits at index n - 1, so the table must stay in number order without gaps.
const Level* levelRow(int n) {
    if (n < 1 || n > 8) return nullptr;
    return &kLevels[n - 1];
}

const std::vector<const Level*>& pickerLevels() {
    // Built once, at the first call; the pointers stay valid because the table is static.
    static const std::vector<const Level*> pickers = [] {
        std::vector<const Level*> out;
        for (const Level& row : kLevels)
            if (row.thumbnail) out.push_back(&row);
        return out;
    }();
    return pickers;
}

// The rows with a thumbnail are 4, 5, 6 and 8, so level 8 gives 3 and level 7 gives -1.
int pickerIndexOf(int n) {
    const auto& pickers = pickerLevels();
    for (int i = 0; i < int(pickers.size()); ++i)
        if (pickers[i]->number == n) return i;
    return -1;
}

// With a max of 5, picture 4 leads to 5 and 5 back to 1; a value above max also returns to 1.
int wrapPicture(int picture, int max) {
    return picture < max ? picture + 1 : 1;
}

void advancePicture(const Level& level) {
    if (!level.picture) return;
    *level.picture = wrapPicture(*level.picture, level.max);
    if (level.storedKey) tp::Engine::current().settings().setInt(level.storedKey, *level.picture);
}

std::string numbered(const char* pattern, int a, int b) {
    char name[96];
    // Longer names are cut at 95 characters, and a pattern with one number simply leaves b unused.
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

}  // namespace kit
