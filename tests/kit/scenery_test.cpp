// The meadow and the boards of the game scenes, on both screen profiles.
#include "kit/scenery.h"

#include <gtest/gtest.h>

#include "engine/inspect.h"
#include "kit_fixture.h"

namespace {

// Builds the shared scenery on a fresh stage for each profile and checks parents, positions,
// z-orders and scales. The background fills the design area unscaled and carries the tree as its
// child, while a board hangs on the scene and is narrowed by SCALE_X.
TEST(Scenery, TheTreeStandsOnTheBackgroundAndBoardsAreXScaledOnTheirFoot) {
    for (const kit_test::Profile& p : {kit_test::k4by3, kit_test::k16by9}) {
        SCOPED_TRACE(p.name);
        kit_test::Stage stage(p);
        const kit::Meadow m = kit::buildMeadow(*stage.scene, {1024, 768});
        EXPECT_EQ(m.background->parent(), stage.scene);
        EXPECT_EQ(tp::inspect::pictureName(*m.background), "Play_BG_1.png");
        EXPECT_EQ(m.background->position(), tp::Vec2(512, 384));
        EXPECT_EQ(m.background->localZOrder(), 0);
        EXPECT_FLOAT_EQ(m.background->scaleX(), 1) << "a full-screen picture is not x-scaled";
        EXPECT_EQ(m.tree->parent(), m.background);
        EXPECT_EQ(tp::inspect::pictureName(*m.tree), "BG_Tree.png");
        // This point is in the background's own space, since the tree is its child.
        EXPECT_EQ(m.tree->position(), tp::Vec2(512, 384));
        EXPECT_EQ(m.tree->localZOrder(), 1);

        tp::Sprite* board = kit::addBoard(*stage.scene, "Board_2.png", {610, 30}, 3);
        EXPECT_EQ(board->parent(), stage.scene);
        EXPECT_EQ(board->anchorPoint(), tp::Vec2(0.5f, 0));
        EXPECT_EQ(board->position(), tp::Vec2(610, 30));
        EXPECT_EQ(board->localZOrder(), 3);
        EXPECT_FLOAT_EQ(board->scaleX(), SCALE_X);
        EXPECT_FLOAT_EQ(board->scaleY(), 1);
        // Its foot stays on the given point whatever the profile.
        const tp::Rect box = board->boundingBox();
        // With the anchor at (0.5, 0), narrowing pulls both sides towards x = 610 and leaves the
        // bottom edge at 30.
        EXPECT_FLOAT_EQ(box.minY(), 30);
        EXPECT_FLOAT_EQ(box.midX(), 610);
    }
}

}  // namespace
