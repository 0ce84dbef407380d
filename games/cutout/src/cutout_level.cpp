/*
 * Picks the shared, once-built record for a level number: 3 gives level 3, any other number level
 * 2.
 */
#include "games/cutout/cutout_level.h"

#include "app/globals.h"

namespace cutout {

const Level& level(int levelStore) {
    static const Level kLevel2{2, &L2_IMG, L2_MAX, tp::kL2ImgKey, "L2_Cut_%d_%d.png"};
    static const Level kLevel3{3, &L3_IMG, L3_MAX, tp::kL3ImgKey, "L2_Cut_%d_C%d.png"};
    return levelStore == 3 ? kLevel3 : kLevel2;
}

}  // namespace cutout
