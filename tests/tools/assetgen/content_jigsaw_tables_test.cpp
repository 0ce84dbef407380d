// The generator fits its masks to its own copy of the jigsaw's layout tables; the game places
// the pieces by its copy. Every row of the two must agree, or a piece sits beside its hole.
#include <gtest/gtest.h>

#include "games/jigsaw/jigsaw_layout.h"
#include "jigsaw_layout.h"

namespace {

TEST(JigsawTables, TheGeneratorsTablesAreTheGamesRowForRow) {
    for (int c = jigsaw::kFirstChoice; c <= jigsaw::kLastChoice; ++c) {
        const auto& game = jigsaw::layout(c);
        const auto& pack = assetgen::jigsaw::choiceTable(c);
        ASSERT_EQ(pack.pieces.size(), game.size()) << "choice " << c;
        EXPECT_EQ(pack.cols, jigsaw::choice(c).columns) << "choice " << c;
        EXPECT_EQ(pack.rows, jigsaw::choice(c).rows) << "choice " << c;
        for (std::size_t k = 0; k < game.size(); ++k) {
            const auto& r = pack.pieces[k];
            // The game keeps floats: agree to well under a pixel.
            EXPECT_NEAR(r.homeX, game[k].home.x, 1e-3) << c << "/" << k + 1;
            EXPECT_NEAR(r.homeY, game[k].home.y, 1e-3) << c << "/" << k + 1;
            EXPECT_NEAR(r.offsetX, game[k].offset.x, 1e-3) << c << "/" << k + 1;
            EXPECT_NEAR(r.offsetY, game[k].offset.y, 1e-3) << c << "/" << k + 1;
        }
    }
}

}  // namespace
