// The splash screen: its layout, the loading bar, and the hand-over to the main menu after 5 s
// of running time, whatever the player does.
#include <gtest/gtest.h>

#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "launch.h"

namespace tp::test {
namespace {

// ASSERT cannot be used in a function that returns a value, so a missing picture is reported here
// and null is still returned. Callers that go on to use the node without a check depend on it
// being there.
Node* byPicture(Launch& launch, const char* picture) {
    Node* n = findByPicture(launch.running(), picture);
    EXPECT_NE(n, nullptr) << picture;
    return n;
}

TEST(Splash, LayoutMatchesTheDesign) {
    Launch launch;
    struct Placed {
        const char* picture;
        Vec2 position;
        int z;
    };
    // The fill's z of 0 is its order inside the clip, while the other two are ordered directly in
    // the scene. Its position can be read as a scene position because the clip itself sits at (0,
    // 0).
    for (Placed p :
         {Placed{"Splash_BG.png", {512, 384}, 1}, Placed{"Splash_Bar_1.png", {512, 200}, 1},
          Placed{"Splash_Bar_2.png", {112, 198}, 0}}) {
        Node* n = byPicture(launch, p.picture);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->position(), p.position) << p.picture;
        EXPECT_EQ(n->localZOrder(), p.z) << p.picture;
        EXPECT_EQ(n->anchorPoint(), Vec2(0.5f, 0.5f)) << p.picture;
    }
    auto* fill = byPicture(launch, "Splash_Bar_2.png");
    auto* clip = dynamic_cast<ClippingNode*>(fill->parent());
    ASSERT_NE(clip, nullptr) << "the fill shows through the bar's clip";
    EXPECT_EQ(clip->parent(), &launch.running());
    EXPECT_EQ(clip->localZOrder(), 2);
    EXPECT_EQ(clip->position(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(clip->alphaThreshold(), 0.0f);
    auto* mask = dynamic_cast<Sprite*>(clip->stencil());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->picture(), "Splash_Bar_Clip.png");
    EXPECT_EQ(mask->position(), Vec2(512, 202));
    // The stencil is held by the clip and is not one of its children, so a walk through the scene
    // tree must not come across it. If it did, the mask would be drawn as a picture.
    EXPECT_EQ(findNode(launch.running(),
                       [](Node& n) {
                           auto* sprite = dynamic_cast<Sprite*>(&n);
                           return sprite && sprite->picture() == "Splash_Bar_Clip.png";
                       }),
              nullptr)
        << "the mask is not part of the visible scene";
}

// The fill travels from x 112 to 512, 400 units in 5 s or 80 a second, so it stands at 112 + 200 =
// 312 after 2.5 s. The other half takes 150 frames at 60 a second: one frame short it is still
// under way, and the last frame lands it exactly.
TEST(Splash, TheBarFillsFromLeftToRightOverFiveSeconds) {
    Launch launch;
    Node* fill = byPicture(launch, "Splash_Bar_2.png");
    launch.h.stepSeconds(2.5);
    EXPECT_NEAR(fill->position().x, 312, 1e-3);
    launch.h.stepFrames(150 - 1);
    EXPECT_LT(fill->position().x, 512);
    launch.h.stepFrames(1);
    EXPECT_FLOAT_EQ(fill->position().x, 512);
    EXPECT_FLOAT_EQ(fill->position().y, 198);
}

// Frame 300 completes the 5 s and frame 301 applies the change. A stack of one shows that the menu
// replaced the splash and was not pushed on top of it.
TEST(Splash, HandsOverToTheMainMenuAfterFiveSecondsWithoutAFade) {
    Launch launch;
    launch.h.stepFrames(299);
    EXPECT_EQ(launch.sceneName(), "Spash_Screen");
    launch.h.stepFrames(2);  // 5 s have passed; the change applies at the next step
    EXPECT_EQ(launch.sceneName(), "HelloWorld");
    EXPECT_FALSE(launch.h.director().inTransition());
    EXPECT_EQ(launch.h.director().sceneStack().size(), 1u);
}

// The touch point keeps the end of the drag, which shows that the input arrived. The 61 frames
// used by the tap and the drag are taken off the 299, so the hand-over is still expected at the
// usual moment.
TEST(Splash, TouchesAreTakenButChangeNothing) {
    Launch launch;
    launch.h.tap({900, 700});
    launch.h.drag({100, 100}, {800, 600}, 1.0);
    launch.h.back();
    auto& splash = dynamic_cast<Spash_Screen&>(launch.running());
    EXPECT_EQ(splash.touchPoint(), Vec2(800, 600));
    launch.h.stepFrames(299 - 1 - 60);  // the tap took one frame, the drag sixty
    EXPECT_EQ(launch.sceneName(), "Spash_Screen");
    launch.h.stepFrames(2);
    EXPECT_EQ(launch.sceneName(), "HelloWorld");
}

// The 2 s before the pause are 120 of the 300 frames, which leaves 180. The 10 s stepped in the
// background must not reduce them.
TEST(Splash, TimeInTheBackgroundDoesNotCount) {
    Launch launch;
    launch.h.stepSeconds(2);
    launch.app.toBackground();
    launch.h.stepSeconds(10);
    EXPECT_EQ(launch.sceneName(), "Spash_Screen");
    launch.app.toForeground();
    launch.h.stepFrames(180 - 1);
    EXPECT_EQ(launch.sceneName(), "Spash_Screen");
    launch.h.stepFrames(2);
    EXPECT_EQ(launch.sceneName(), "HelloWorld");
}

TEST(Splash, WithoutAMainMenuTheHandOverShowsAnEmptyScene) {
    Launch launch;
    SceneRegistry::set(kMainMenuScene, nullptr);
    launch.h.stepSeconds(5.1);
    EXPECT_EQ(launch.h.director().runningScene()->childCount(), 0u);
    EXPECT_TRUE(launch.h.log().contains("HelloWorld"));
}

}  // namespace
}  // namespace tp::test
