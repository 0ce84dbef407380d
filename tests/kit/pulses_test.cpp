// The two button pulses and the x-scale rule on both profiles, the hand-overs and the music
// volume.
#include <gtest/gtest.h>

#include <utility>

#include "app/scene_registry.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "kit/kit.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Steps headless time to an effect's midpoint and end, and reads the result off the node, the
// director or the sound driver. Each case builds its own Stage, so no timer or scene carries over.
// Both pulses go down in 0.2 s and back in 0.2 s: Scale_ACT starts from the x-scaled size,
// Push_Action from a plain 1.0 inside a panel that already carries the x-scale. The hand-over
// checks count frames at 60 a second.
TEST(Pulses, ScaleActGoesToTheNarrowedPressAndBackOnEachProfile) {
    for (const Profile& p : {k4by3, k16by9}) {
        Stage stage(p);
        const float sx = SCALE_X;
        auto* button = stage.scene->addChild(tp::Sprite::create("BTN.png"), 3);
        kit::xScaled(button);
        EXPECT_FLOAT_EQ(button->scaleX(), sx) << p.name;
        EXPECT_FLOAT_EQ(button->scaleY(), 1.0f) << p.name;
        kit::Scale_ACT(button);
        stage.h.stepSeconds(0.2);
        // The press takes 0.2 off each axis instead of multiplying: from 0.75 x goes to 0.55,
        // where a factor of 0.8 would give 0.6.
        EXPECT_NEAR(button->scaleX(), sx - 0.2f, 1e-5) << p.name;
        EXPECT_NEAR(button->scaleY(), 0.8f, 1e-5) << p.name;
        stage.h.stepSeconds(0.2);
        EXPECT_FLOAT_EQ(button->scaleX(), sx) << p.name;
        EXPECT_FLOAT_EQ(button->scaleY(), 1.0f) << p.name;
        EXPECT_EQ(button->numberOfRunningActions(), 0u);
    }
}

TEST(Pulses, PushActionIsUniformInsideAnXScaledPanel) {
    Stage stage(k16by9);
    auto* panel = stage.scene->addChild(tp::Sprite::create("Panel.png"), 3);
    kit::xScaled(panel);
    auto* button = panel->addChild(tp::Sprite::create("BTN.png"), 1);
    kit::Push_Action(button);
    stage.h.stepSeconds(0.2);
    // The panel carries the x-scale, so the button's own scale stays equal on both axes.
    EXPECT_NEAR(button->scaleX(), 0.9f, 1e-5);
    EXPECT_NEAR(button->scaleY(), 0.9f, 1e-5);
    stage.h.stepSeconds(0.2);
    EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->scaleY(), 1.0f);
}

TEST(HandOvers, MenuAndBoardAreReplacedBehindTheirFade) {
    struct Case {
        void (*go)(double);
        const char* target;
        double fade;
    };
    for (const Case& c : {Case{kit::goToMainMenu, "HelloWorld", 0.5},
                          Case{kit::goToLevelBoard, "Level_Screen", 1.0}}) {
        Stage stage;
        // The init capture copies the pointer, so the factory does not refer to the loop's c.
        tp::SceneRegistry::set(
            c.target, [name = c.target] { return std::make_unique<tp::NamedScene>(name); });
        c.go(c.fade);
        stage.h.stepFrames(1);  // the change is applied, and the fade runs, from this frame
        EXPECT_TRUE(stage.h.director().inTransition()) << c.target;
        EXPECT_STREQ(stage.h.director().runningScene()->sceneName(), c.target);
        // For 0.5 s this is 1 + 28 = 29 frames, one short of 30; the next step ends the fade.
        stage.h.stepFrames(static_cast<int>(c.fade * 60) - 2);
        EXPECT_TRUE(stage.h.director().inTransition()) << c.target << ": the whole fade";
        stage.h.stepFrames(1);
        EXPECT_FALSE(stage.h.director().inTransition()) << c.target;
        // One entry means the old scene was replaced, not left underneath.
        EXPECT_EQ(stage.h.director().sceneStack().size(), 1u);
    }
}

TEST(Music, EachSceneSetsItsVolumeWhateverTheSoundSwitch) {
    for (int music : {1, 0}) {
        Stage stage;
        MUSIC = music;
        const std::pair<float, float> volumes[] = {{kit::kMenuMusicVolume, 0.5f},
                                                   {kit::kLevelBoardMusicVolume, 0.3f},
                                                   {kit::kGameMusicVolume, 0.2f}};
        // The expected volumes are the same in both passes, so MUSIC at 0 must not turn them down.
        for (const auto& [constant, expected] : volumes) {
            kit::setMusicVolume(constant);
            EXPECT_FLOAT_EQ(stage.h.sound().musicVolume, expected);
        }
    }
}

}  // namespace
}  // namespace kit_test
