// The game frame: copies described by the caller on one spot with one blink, the start of a
// game scene (curtain, blink, clouds), the back and next buttons, the leaving sequence by pop
// and by a new level board, and the back key following what the back button can do.
#include "kit/game_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

/// A game scene over a stand-in level board, with its frame.
struct Game {
    explicit Game(const Profile& p = k4by3) : h(optionsFor(p, 1)) {
        tp::resetGameValues();
        const tp::ScreenProfile profile = tp::screenProfileFor(p.window);
        SCALE_X = profile.scaleX;
        PLUS_X = profile.plusX;
        tp::SceneRegistry::set(kit::kLevelBoardScene,
                               [] { return std::make_unique<tp::NamedScene>("Level_Screen"); });
        h.director().runWithScene(std::make_unique<tp::NamedScene>("Level_Screen"));
        // Scene changes apply at the next frame, so one is stepped after each change.
        h.stepFrames(1);
        auto owned = std::make_unique<tp::Scene>();
        // The raw pointer is taken before ownership moves to the director; it is valid only while
        // the game scene is on the stack.
        scene = owned.get();
        frame = std::make_unique<kit::GameFrame>(*scene);
        h.director().pushScene(std::move(owned));
        h.stepFrames(1);
    }
    // Reading also empties the record of sounds, so a call whose result is ignored marks a fresh
    // start.
    std::vector<std::string> sounds() { return playedSounds(h); }
    std::string runningName() { return h.director().runningScene()->sceneName(); }

    // Declared first and so destroyed last: the frame is gone before the engine and the scene it
    // refers to.
    tp::Headless h;
    tp::Scene* scene = nullptr;
    std::unique_ptr<kit::GameFrame> frame;
};

TEST(GameFrame, CopiesStandOnOneSpotAndBlinkTogether) {
    Game g(k16by9);
    auto* board = g.scene->addChild(tp::Sprite::create("Board_1.png"), 5);
    board->setAnchorPoint({0.5f, 0});
    board->setPosition(530, 30);
    kit::xScaled(board);
    const tp::Vec2 spot{PLUS_X + 130.0f, 60};
    const kit::Character onScene =
        g.frame->addCopy(*g.scene, {.rest = {SCALE_X, 1}, .visible = false}, spot);
    // Both copies get the same spot in scene coordinates; addCopy does the conversion into the
    // board's space.
    const kit::Character onBoard = g.frame->addCopy(*board, {}, spot);
    EXPECT_EQ(onScene.holder->position(), tp::Vec2(160, 60)) << "PLUS_X 30 on 16:9";
    const tp::Rect a = onScene.holder->worldBoundingBox(), b = onBoard.holder->worldBoundingBox();
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-3);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-3);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
    EXPECT_FALSE(onScene.holder->isVisible());
    EXPECT_TRUE(onBoard.holder->isVisible());

    // Copies are numbered in the order they were added, so 0 is the one on the scene.
    g.frame->showOnlyCopy(0);
    EXPECT_TRUE(onScene.holder->isVisible());
    EXPECT_FALSE(onBoard.holder->isVisible());

    g.frame->Eyes_Open();
    // Just past the closing at 3 s; 0.2 s later the eyes are open again.
    g.h.stepSeconds(3.01);
    EXPECT_EQ(onScene.face->picture(), "Char_Face2.png");
    EXPECT_EQ(onBoard.face->picture(), "Char_Face2.png");
    g.h.stepSeconds(0.2);
    EXPECT_EQ(onBoard.face->picture(), "Char_Face1.png");
}

TEST(GameFrame, StartOpensTheCurtainAtOneSecondAndSendsCloudsEveryFive) {
    Game g;
    auto* background = g.scene->addChild(tp::Sprite::create("Play_BG_1.png"), 0);
    g.frame->setCloudLayer(*background, kit::kGameClouds);
    g.frame->buildCurtains();
    double openedAt = -1, stoppedAt = -1;
    int clouds = 0;
    g.frame->start(
        [&] {
            openedAt = g.h.director().time();
            // The scene decides in its own callback when to open the curtain; the frame then calls
            // back once the opening is over.
            g.frame->Curtion_Open([&] { stoppedAt = g.h.director().time(); });
        },
        [&] {
            ++clouds;
            // A failed ASSERT inside a lambda leaves only the lambda, so the test body would go
            // on.
            ASSERT_NE(g.frame->Create_Cloud(), nullptr);
        });
    EXPECT_EQ(clouds, 1) << "the first cloud comes with the build";
    ASSERT_EQ(g.frame->latestCloud()->parent(), background);
    EXPECT_EQ(g.frame->latestCloud()->localZOrder(), 0);
    const tp::Sprite* left = g.frame->curtains()[0];
    ASSERT_NE(left, nullptr);
    g.h.stepSeconds(5.5);
    // Opened at 1 s and stopped at 5 s gives 1 - 5 + 4 = 0; one frame of difference is allowed.
    EXPECT_NEAR(openedAt - stoppedAt + 4, 0, 1.0 / 60 + 1e-9) << "Curtion_Stop 4 s after opening";
    EXPECT_GT(openedAt, 0.99);
    EXPECT_LT(openedAt, 1.05);
    EXPECT_EQ(left->position(), tp::Vec2(-700, 384)) << "open";
    // One cloud at the build and one at 5 s; the next is not due until 10 s.
    EXPECT_EQ(clouds, 2);
}

TEST(GameFrame, AStartWithoutTheCharacterBlinksNothing) {
    for (bool withCopy : {false, true}) {
        SCOPED_TRACE(withCopy ? "with a copy" : "without");
        Game g;
        if (withCopy) g.frame->addCopy(*g.scene, {}, {130, 60});
        // An empty cloud callback means no cloud timer at all, which the last check of this loop
        // confirms.
        g.frame->start([] {}, nullptr);
        EXPECT_TRUE(g.scene->isScheduled("Curtion_Open"));
        // The blink timer is looked up by name, so renaming it in the kit has to be matched here.
        EXPECT_EQ(g.scene->isScheduled("Eyes_Close"), withCopy) << "a blink only with a face";
        EXPECT_FALSE(g.scene->isScheduled("Create_Cloud"));
    }
}

TEST(GameFrame, ACloudWithoutALayerIsNone) {
    Game g;
    // Asking for a cloud before a layer is set is allowed and gives null.
    EXPECT_EQ(g.frame->Create_Cloud(), nullptr);
}

TEST(GameFrame, BackAndNextButtonsWaitUntouchable) {
    for (const Profile& p : {k4by3, k16by9}) {
        SCOPED_TRACE(p.name);
        Game g(p);
        tp::Button* back = g.frame->addBackButton([] {});
        tp::Button* next = g.frame->addNextButton([] {});
        EXPECT_EQ(back->picture(), "BTN_Back.png");
        EXPECT_EQ(back->position(), tp::Vec2(60, 668));
        EXPECT_EQ(back->localZOrder(), 4);
        EXPECT_EQ(next->picture(), "BTN_Next.png");
        EXPECT_EQ(next->position(), tp::Vec2(964, 70));
        EXPECT_EQ(next->localZOrder(), 9);
        for (tp::Button* b : {back, next}) {
            // Both start untouchable, so the scene has to enable each one when its moment comes.
            EXPECT_FALSE(b->isTouchEnabled());
            EXPECT_FLOAT_EQ(b->scaleX(), SCALE_X);
            EXPECT_FLOAT_EQ(b->scaleY(), 1);
        }
        EXPECT_TRUE(back->isVisible());
        EXPECT_FALSE(next->isVisible());
        // Order and position can be given by the caller; the values above are the defaults.
        EXPECT_EQ(g.frame->addNextButton([] {}, 3, {10, 20})->position(), tp::Vec2(10, 20));
        tp::Button* moved = g.frame->addBackButton([] {}, 5, {964, 668});
        EXPECT_EQ(moved->position(), tp::Vec2(964, 668));
        EXPECT_EQ(moved->localZOrder(), 5);
        EXPECT_FALSE(moved->isTouchEnabled());
        EXPECT_FLOAT_EQ(moved->scaleX(), SCALE_X);
        // Adding a second back button replaces the remembered one, so the last one added counts.
        EXPECT_EQ(g.frame->backButton(), moved) << "the one the leaving sequence pulses";
    }
}

TEST(GameFrame, LeavingCancelsEveryTimerAndSoundCuesPulsesThenPops) {
    Game g;
    tp::Button* back = g.frame->addBackButton([&] { g.frame->leave(kit::LeaveBy::Pop); });
    int late = 0;
    // Both timers belong to the game scene, one single and one repeating, so leaving has to cancel
    // each kind.
    g.scene->scheduleOnce([&] { ++late; }, 0.5, "LC_ACT_1");
    g.scene->schedule([&] { ++late; }, 0.1, "Create_Cloud");
    back->setTouchEnabled(true);
    // Empties the record, so the list compared below holds only the sounds of leaving.
    g.sounds();
    g.h.tap(back->position());
    // The pop applies at the next frame, which destroys the button: look at it before.
    EXPECT_FALSE(back->isTouchEnabled());
    g.h.stepFrames(1);
    // The order matters: everything is stopped first, otherwise the tap sound would be cut off as
    // well.
    EXPECT_EQ(g.sounds(), (std::vector<std::string>{"stop_all", "Tap_1.mp3"}));
    EXPECT_EQ(late, 0);
    EXPECT_EQ(g.runningName(), "Level_Screen") << "popped at once";
    // Only the board is left on the stack, so the game was removed and not covered by another
    // scene.
    EXPECT_EQ(g.h.director().sceneStack().size(), 1u);
}

TEST(GameFrame, LeavingForANewLevelBoardFadesHalfASecond) {
    Game g;
    tp::Button* back = g.frame->addBackButton([&] { g.frame->leave(kit::LeaveBy::NewLevelBoard); });
    back->setTouchEnabled(true);
    // Kept to compare addresses later: a plain pop would bring back exactly this scene.
    tp::Scene* under = g.h.director().sceneStack().front();
    g.h.tap(back->position());
    g.h.stepFrames(2);
    EXPECT_NE(back->scaleX(), 1.0f) << "the pulse runs while the fade starts";
    // Longer than the half-second fade, so the change of scene is complete.
    g.h.stepSeconds(0.6);
    ASSERT_EQ(g.runningName(), "Level_Screen");
    // The name alone would not tell a new board from the old one, as both are called Level_Screen.
    EXPECT_NE(g.h.director().runningScene(), under) << "a new board replaced the game";
}

TEST(GameFrame, TheBackKeyDoesWhatTheBackButtonCanDoElseTheFirstFallback) {
    Game g;
    std::vector<std::string> done;
    tp::Button* back = g.frame->addBackButton([&] { done.push_back("back"); });
    auto* close = g.scene->addChild(tp::Button::create("BTN_Close.png"), 10);
    close->setTouchEnabled(false);
    // The fallback ties an action to a button and is used only while that button can be touched.
    g.frame->addBackKeyFallback(close, [&] { done.push_back("close"); });
    // With both buttons disabled nothing runs, and the result tells the caller that the key was
    // not used.
    const bool idle = g.frame->backKey();  // the curtain: neither can be tapped
    back->setTouchEnabled(true);
    g.frame->backKey();
    back->setTouchEnabled(false);
    close->setTouchEnabled(true);
    g.frame->backKey();
    back->setTouchEnabled(true);
    // Both buttons can be touched here, and the back button goes first.
    g.frame->backKey();
    EXPECT_FALSE(idle);
    // Three entries for four presses: the first press did nothing, and no press ran two actions.
    EXPECT_EQ(done, (std::vector<std::string>{"back", "close", "back"}));
}

}  // namespace
}  // namespace kit_test
