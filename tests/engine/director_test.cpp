#include "engine/director.h"

#include "engine/actions.h"
#include "engine/sprite.h"
#include "engine/twins.h"
#include "fixture.h"

namespace tp::test {
namespace {

// Counts instances, so a test sees when a scene is destroyed.
class CountedScene : public Scene {
  public:
    explicit CountedScene(int* alive) : m_alive(alive) {
        ++*m_alive;
        setTouchListening(true);
    }
    ~CountedScene() override { --*m_alive; }
    bool onTouchBegan(const Touch&) override {
        ++touches;
        return true;
    }
    int touches = 0;

  private:
    int* m_alive;
};

class DirectorTest : public ::testing::Test {
  protected:
    DirectorTest() {
        HeadlessOptions o;
        o.assetsDir = std::filesystem::temp_directory_path().string();
        h = std::make_unique<Headless>(o);
    }
    int alive = 0;  // before h: the scenes outlive the test body, never this counter
    std::unique_ptr<Headless> h;
};

TEST_F(DirectorTest, ReplaceWithFadeKeepsTheOldSceneUntilTheFadeEnds) {
    auto first = std::make_unique<CountedScene>(&alive);
    CountedScene* a = first.get();
    h->director().runWithScene(std::move(first));
    auto second = std::make_unique<CountedScene>(&alive);
    CountedScene* b = second.get();
    int bTimer = 0;
    b->scheduleOnce([&] { ++bTimer; }, 0.5);  // set while built: counts from the fade's start
    h->director().replaceScene(std::move(second), 1.0);
    EXPECT_EQ(h->director().runningScene(), a) << "changes wait for the next step";
    auto* old = a->addChild(Sprite::create("Old.png"));
    old->setPosition(512, 384);
    b->addChild(Sprite::create("New.png"))->setPosition(512, 384);
    // The outgoing scene keeps running under the fade: its timers fire, its actions move.
    int aTimer = 0;
    a->scheduleOnce([&] { ++aTimer; }, 0.25);
    old->runAction(act::moveBy(0.5, {100, 0}));
    // The picture under the fade: the old scene darkens, then the new one lightens.
    auto shownUnderFade = [&] {
        DrawList list;
        h->director().buildDrawList(list);
        EXPECT_EQ(list.commands.back().op, DrawOp::Fade);
        return list.quads.empty() ? "" : h->engine().textures().name(list.quads[0].texture);
    };
    h->stepFrames(1);
    EXPECT_EQ(h->director().runningScene(), b);
    EXPECT_TRUE(h->director().inTransition());
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(shownUnderFade(), "Old.png");
    h->tap({10, 10});
    h->back();
    EXPECT_EQ(a->touches + b->touches, 0) << "no input during a fade";
    h->stepSeconds(0.5);
    EXPECT_EQ(bTimer, 1);
    EXPECT_EQ(aTimer, 1) << "the outgoing scene's timers run during the fade";
    EXPECT_EQ(old->position(), (Vec2{612, 384})) << "and so do its actions";
    EXPECT_EQ(shownUnderFade(), "New.png");
    h->stepFrames(27);  // 59 frames into a 60-frame fade (the tap stepped one)
    EXPECT_EQ(alive, 2);
    h->stepFrames(1);
    EXPECT_EQ(alive, 1) << "the old scene is destroyed when the fade ends";
    EXPECT_FALSE(h->director().inTransition());
    h->tap({10, 10});
    EXPECT_EQ(b->touches, 1);
}

TEST_F(DirectorTest, PushPausesAndPopResumesTheSceneUnderneath) {
    auto base = std::make_unique<CountedScene>(&alive);
    CountedScene* board = base.get();
    h->director().runWithScene(std::move(base));
    auto* spr = board->addChild(Sprite::create());
    spr->runAction(act::moveBy(1, {100, 0}));
    h->stepSeconds(0.5);
    h->director().pushScene(std::make_unique<CountedScene>(&alive));
    h->stepSeconds(2);
    EXPECT_NEAR(spr->position().x, 50, 0.01) << "the lower scene's actions wait";
    EXPECT_EQ(h->director().sceneStack().size(), 2u);
    h->director().popScene();
    h->stepFrames(1);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(h->director().runningScene(), board);
    h->stepSeconds(0.5);
    EXPECT_NEAR(spr->position().x, 100, 0.01);
    // Popping the last scene is refused, not a crash.
    h->director().popScene();
    h->stepFrames(1);
    EXPECT_EQ(h->director().runningScene(), board);
}

// Home from a game pushed over a board: the new scene is all that is left, so going round
// board, game, home again and again keeps one scene alive, not one more each time.
TEST_F(DirectorTest, ReplaceAllFadesTheRunningSceneAndDropsThePausedOnesUnderIt) {
    Director& d = h->director();
    d.runWithScene(std::make_unique<CountedScene>(&alive));
    for (int round = 0; round < 5; ++round) {
        d.pushScene(std::make_unique<CountedScene>(&alive));
        h->stepFrames(1);
        ASSERT_EQ(d.sceneStack().size(), 2u);
        Scene* game = d.runningScene();
        d.replaceAllScenes(std::make_unique<CountedScene>(&alive), 0.5);
        h->stepFrames(1);
        EXPECT_EQ(d.sceneStack().size(), 1u);
        EXPECT_NE(d.runningScene(), game);
        EXPECT_EQ(alive, 2) << "the game fades out; the paused board is gone already";
        h->stepSeconds(0.6);
        EXPECT_EQ(alive, 1);
    }
    d.replaceAllScenes(std::make_unique<CountedScene>(&alive));  // no fade, nothing under
    h->stepFrames(1);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(d.sceneStack().size(), 1u);
}

TEST_F(DirectorTest, ReplaceFromInsideACallbackHappensBetweenFrames) {
    auto first = std::make_unique<CountedScene>(&alive);
    CountedScene* a = first.get();
    h->director().runWithScene(std::move(first));
    bool after = false;
    a->scheduleOnce(
        [&] {
            h->director().replaceScene(std::make_unique<CountedScene>(&alive));
            after = true;  // still safe to run: the scene dies in the next step
            a->setTag(7);
        },
        0.1);
    h->stepSeconds(0.1);
    EXPECT_TRUE(after);
    EXPECT_EQ(alive, 2);
    h->stepFrames(1);
    EXPECT_EQ(alive, 1);
}

TEST_F(DirectorTest, SettingsChangedInAFrameAreWrittenAtItsEnd) {
    auto scene = std::make_unique<Scene>();
    Scene* s = scene.get();
    h->director().runWithScene(std::move(scene));
    MemorySettings& store = h->settings();
    std::optional<int> storedInTheCallback = -1;
    s->scheduleOnce(
        [&] {
            store.setInt("L2_IMG_KEY", 7);
            storedInTheCallback = store.stored("L2_IMG_KEY");
        },
        0.1);
    h->stepSeconds(0.1);
    EXPECT_EQ(storedInTheCallback, std::nullopt) << "not written in the middle of the frame";
    EXPECT_EQ(store.stored("L2_IMG_KEY"), 7) << "written by the end of the frame that changed it";
    EXPECT_EQ(store.frameWrites, 1);
    h->stepFrames(10);
    EXPECT_EQ(store.frameWrites, 1) << "frames without a change write nothing";
    EXPECT_EQ(store.flushes, 0);

    // Between frames, a change reaches the store when the loop stops.
    store.setBool("JIGSAW_BG_KEY", true);
    h->director().stopAnimation();
    EXPECT_EQ(store.stored("JIGSAW_BG_KEY"), 1);
}

TEST_F(DirectorTest, ExactFitMapsWindowPixelsToDesignUnits) {
    h->director().setFrameSize({1920, 1080});
    Vec2 p = h->director().windowToDesign({960, 0});
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 768, 1e-3);
    p = h->director().windowToDesign({1920, 1080});
    EXPECT_NEAR(p.x, 1024, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
}

}  // namespace
}  // namespace tp::test
