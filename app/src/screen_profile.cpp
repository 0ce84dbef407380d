#include "app/screen_profile.h"

#include <array>

namespace tp {
namespace {
struct Row {
    std::array<Size, 9> sizes;
    int count;
    ScreenProfile profile;
};

// 4:3 tablets (both orientations of a few), then the three ~19.5:9 phones; everything else is
// treated as 16:9.
constexpr std::array<Row, 2> kRows{{
    {{{{1024, 768},
       {2048, 1536},
       {1536, 2048},
       {2160, 1620},
       {2224, 1668},
       {1668, 2224},
       {1668, 2388},
       {2388, 1668},
       {2732, 2048}}},
     9,
     {1.0f, 0}},
    {{{{2436, 1125}, {2688, 1242}, {1792, 828}}}, 3, {0.65f, 50}},
}};
constexpr ScreenProfile kOtherSizes{0.75f, 30};
}  // namespace

ScreenProfile screenProfileFor(Size pixels) {
    for (const Row& row : kRows) {
        for (int i = 0; i < row.count; ++i) {
            if (row.sizes[static_cast<size_t>(i)] == pixels) return row.profile;
        }
    }
    return kOtherSizes;
}

}  // namespace tp
