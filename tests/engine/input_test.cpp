#include <functional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/director.h"
#include "engine/scroll_view.h"
#include "engine/touch_target.h"
#include "fixture.h"

namespace tp::test {
namespace {

// A scene that records the touches its own listener gets.
class ListeningScene : public Scene {
  public:
    ListeningScene() {
        setTouchListening(true);
        setKeyListening(true);
    }
    bool onTouchBegan(const Touch& t) override {
        began.push_back(t.location);
        return take;
    }
    void onTouchMoved(const Touch&) override { ++moved; }
    void onTouchEnded(const Touch&) override { ++ended; }
    void onBackKey() override { ++backs; }
    std::vector<Vec2> began;
    int moved = 0, ended = 0, backs = 0;
    bool take = true;
};

class InputTest : public ::testing::Test {
  protected:
    InputTest() : h(EngineTest_options()) {
        auto s = std::make_unique<ListeningScene>();
        scene = s.get();
        h.director().runWithScene(std::move(s));
    }
    static HeadlessOptions EngineTest_options() {
        HeadlessOptions o;
        o.assetsDir = std::filesystem::temp_directory_path().string();
        return o;
    }
    Button* button(Vec2 at, int z, int* clicks) {
        auto* b = scene->addChild(Button::create("Btn.png"), z);  // placeholder: 64 x 64
        b->setPosition(at);
        b->onClick([clicks] { ++*clicks; });
        return b;
    }
    Headless h;
    ListeningScene* scene = nullptr;
};

TEST_F(InputTest, ButtonsTakeTouchesBeforeTheSceneTopmostFirst) {
    int lowClicks = 0, highClicks = 0;
    button({100, 100}, 1, &lowClicks);
    button({110, 100}, 2, &highClicks);
    h.tap({105, 100});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);
    EXPECT_TRUE(scene->began.empty());
    h.tap({600, 600});
    EXPECT_EQ(scene->began.size(), 1u);
    EXPECT_EQ(scene->ended, 1);
}

TEST_F(InputTest, HiddenOrTouchOffButtonsPassTheTouchOnButOpacityZeroTakesIt) {
    int a = 0, b = 0;
    Button* top = button({100, 100}, 2, &a);
    button({100, 100}, 1, &b);
    top->setTouchEnabled(false);
    h.tap({100, 100});
    EXPECT_EQ(b, 1);
    top->setTouchEnabled(true);
    auto* holder = scene->addChild(Node::create(), 5);
    int c = 0;
    auto* inHidden = holder->addChild(Button::create("Btn.png"));
    inHidden->setPosition(100, 100);
    inHidden->onClick([&] { ++c; });
    holder->setVisible(false);  // an ancestor hidden: the button is not shown
    h.tap({100, 100});
    EXPECT_EQ(c, 0);
    EXPECT_EQ(a, 1);
    top->setOpacity(0);
    h.tap({100, 100});
    EXPECT_EQ(a, 2);
}

// A button inside a panel parked at scale 0 (as closed pop-ups are) cannot be seen and takes
// no touch anywhere, nor does a scroll view there; the scene gets the touch instead.
TEST_F(InputTest, NothingUnderAScaleZeroAncestorTakesTouches) {
    auto* panel = scene->addChild(Node::create(), 5);
    panel->setPosition(512, 384);
    panel->setScale(0);
    int clicks = 0;
    auto* b = panel->addChild(Button::create("Btn.png"));
    b->setAnchorPoint({0, 0});
    b->onClick([&] { ++clicks; });
    auto* view = panel->addChild(ScrollView::create({200, 200}));
    view->setPosition(100, 0);
    for (Vec2 p : {Vec2{32, 32}, Vec2{150, 50}, Vec2{512, 384}}) {
        SCOPED_TRACE(p.x);
        scene->began.clear();
        h.tap(p);
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(scene->began.size(), 1u) << "the scene gets the touch";
    }
    panel->setScale(1);
    h.tap({512 + 32, 384 + 32});
    EXPECT_EQ(clicks, 1);
}

// A button switched off, hidden or removed while the finger is on it lets go without a click.
TEST_F(InputTest, ButtonTurnedOffWhileHeldDoesNotClick) {
    const std::function<void(Button*)> turnOff[] = {
        [](Button* b) { b->setTouchEnabled(false); },
        [](Button* b) { b->setVisible(false); },
        [](Button* b) { b->removeFromParent(); },
    };
    for (size_t i = 0; i < std::size(turnOff); ++i) {
        SCOPED_TRACE(i);
        int clicks = 0;
        Button* b = button({100, 100}, 1, &clicks);
        h.down({100, 100});
        turnOff[i](b);
        h.up({100, 100});
        EXPECT_EQ(clicks, 0);
        h.tap({100, 100});
        EXPECT_EQ(clicks, 0) << "and takes no new touch";
        scene->removeAllChildren();
    }
}

TEST_F(InputTest, ClickOnlyWhenTheTouchEndsInsideAndPressedPictureWhileHeld) {
    int clicks = 0;
    Button* b = button({100, 100}, 1, &clicks);
    b->loadTextures("Btn.png", "Btn_Down.png");
    h.down({100, 100});
    EXPECT_EQ(b->picture(), "Btn_Down.png");
    h.move({300, 300});
    EXPECT_EQ(b->picture(), "Btn.png");
    h.up({300, 300});
    EXPECT_EQ(clicks, 0);
    // Edges count as inside.
    h.tap({132, 132});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, SceneListenerGetsMovesAndEndOnlyWhenItTookTheBegan) {
    scene->take = false;
    h.drag({500, 500}, {600, 600}, 0.1);
    EXPECT_EQ(scene->moved, 0);
    EXPECT_EQ(scene->ended, 0);
    scene->take = true;
    h.drag({500, 500}, {600, 600}, 0.1);
    EXPECT_EQ(scene->moved, 6);
    EXPECT_EQ(scene->ended, 1);
    h.back();
    EXPECT_EQ(scene->backs, 1);
}

TEST_F(InputTest, ANewTouchEndsTheSceneTouchItInterruptsButNeverClicksAButton) {
    h.down({500, 500});
    h.move({520, 510});
    h.down({100, 700});  // a second began without the first one's end
    EXPECT_EQ(scene->ended, 1) << "the interrupted touch ends where it was last seen";
    h.up({100, 700});
    EXPECT_EQ(scene->ended, 2);

    int clicks = 0;
    button({300, 300}, 1, &clicks);
    h.down({300, 300});
    h.down({600, 600});
    h.up({600, 600});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scene->ended, 3) << "only the scene's own touch ends in the scene";
}

// Touches queued during a slow frame are delivered together. Once one has asked for a scene
// change, nothing more reaches the scene being left: not a second tap on the same button, not
// another button, not the scene's own listener, not the back key.
TEST_F(InputTest, OnceASceneChangeIsQueuedNoFurtherInputReachesTheSceneBeingLeft) {
    enum class Way { Replace, ReplaceWithFade, Push, Pop };
    for (Way way : {Way::Replace, Way::ReplaceWithFade, Way::Push, Way::Pop}) {
        SCOPED_TRACE(int(way));
        Director& d = h.director();
        if (way == Way::Pop) {  // something to pop back to
            auto top = std::make_unique<ListeningScene>();
            scene = top.get();
            d.pushScene(std::move(top));
            h.stepFrames(1);
        }
        const size_t depth = d.sceneStack().size();
        int clicks = 0, others = 0;
        Button* b = button({100, 100}, 1, &clicks);
        b->onClick([&] {
            ++clicks;
            if (way == Way::Replace) d.replaceScene(std::make_unique<ListeningScene>());
            if (way == Way::ReplaceWithFade)
                d.replaceScene(std::make_unique<ListeningScene>(), 1.0);
            if (way == Way::Push) d.pushScene(std::make_unique<ListeningScene>());
            if (way == Way::Pop) d.popScene();
        });
        button({300, 100}, 1, &others);
        ListeningScene* leaving = scene;
        leaving->began.clear();
        d.touchBegan({100, 100});
        d.touchEnded({100, 100});
        ASSERT_TRUE(d.changeQueued());
        d.touchBegan({100, 100});  // the same button again, in the same frame
        d.touchEnded({100, 100});
        d.touchBegan({300, 100});  // another button, held over the change
        d.touchBegan({600, 600});  // the scene's own listener
        d.touchMoved({610, 600});
        d.touchEnded({620, 600});
        d.backKeyReleased();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(others, 0);
        EXPECT_TRUE(leaving->began.empty());
        EXPECT_EQ(leaving->backs, 0);
        h.stepFrames(1);
        EXPECT_FALSE(d.changeQueued());
        const size_t expected = way == Way::Push ? depth + 1 : way == Way::Pop ? depth - 1 : depth;
        EXPECT_EQ(d.sceneStack().size(), expected);
        if (way == Way::ReplaceWithFade) {
            d.touchBegan({100, 100});  // during the fade: neither scene
            d.touchEnded({100, 100});
            EXPECT_EQ(clicks, 1);
            h.stepSeconds(1.1);
        }
        scene = dynamic_cast<ListeningScene*>(d.runningScene());
        ASSERT_NE(scene, nullptr);
        scene->began.clear();
        h.tap({600, 600});
        EXPECT_EQ(scene->began.size(), 1u) << "the scene arrived at takes touches again";
    }
}

// A touchable widget of a new kind, which the director has never heard of.
class Knob : public Node, public TouchTarget {
  public:
    Knob() { setContentSize({50, 50}); }
    bool takesTouch(Vec2 p) const override {
        return isShown() && worldBoundingBox().containsPoint(p);
    }
    void touchBegan(Vec2) override { log.push_back("began"); }
    bool touchMoved(Vec2) override {
        log.push_back("moved");
        return false;
    }
    void touchEnded(Vec2) override { log.push_back("ended"); }
    void touchCancelled() override { log.push_back("cancelled"); }
    std::vector<std::string> log;

  protected:
    TouchTarget* touchTarget() override { return this; }
};

TEST_F(InputTest, ANewKindOfWidgetTakesTouchesLikeAButton) {
    auto* knob = scene->addChild(std::make_unique<Knob>(), 1);
    knob->setPosition(100, 100);  // 100..150 x 100..150
    int clicks = 0;
    button({170, 170}, 2, &clicks);  // 64 x 64 about its centre: over the knob's corner
    h.down({110, 110});
    h.move({115, 110});
    h.up({115, 110});
    EXPECT_EQ(knob->log, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_TRUE(scene->began.empty()) << "the scene does not hear what the knob took";
    h.tap({145, 145});
    EXPECT_EQ(clicks, 1) << "the button above it is still first";
    knob->setVisible(false);
    h.tap({110, 110});
    EXPECT_EQ(scene->began.size(), 1u) << "a hidden knob lets the touch through";
    knob->setVisible(true);

    // Inside a scroll view it is cut to the window and lets go when the finger scrolls.
    knob->log.clear();
    auto* view = scene->addChild(ScrollView::create({400, 300}), 3);
    view->setPosition(400, 100);
    view->setInnerSize({400, 900});
    auto* inner = view->addChild(std::make_unique<Knob>());
    inner->setPosition(100, 650);
    const Vec2 on = inner->convertToWorldSpace({25, 25});
    h.drag(on, on + Vec2{0, 60}, 0.2);
    ASSERT_GE(inner->log.size(), 2u);
    EXPECT_EQ(inner->log.front(), "began");
    EXPECT_EQ(inner->log.back(), "cancelled");
    EXPECT_NE(view->scrollOffset(), -600.0f) << "the view scrolled";
    inner->log.clear();
    inner->setPosition(100, 850);  // above the window
    h.tap(inner->convertToWorldSpace({25, 25}));
    EXPECT_TRUE(inner->log.empty());
}

TEST_F(InputTest, ScrollViewTapFiresItsButtonButADragScrollsInstead) {
    auto* view = scene->addChild(ScrollView::create({400, 300}), 1);
    view->setPosition(100, 100);  // anchor (0,0): covers 100..500 x 100..400
    view->setInnerSize({400, 900});
    int clicks = 0;
    auto* thumb = view->addChild(Button::create("Btn.png"));
    thumb->setPosition(200, 850);  // near the top of the inner container
    thumb->onClick([&] { ++clicks; });
    EXPECT_NEAR(view->scrollOffset(), -600, 1e-3) << "shown from the top";
    Vec2 onThumb = thumb->convertToWorldSpace({32, 32});
    EXPECT_NEAR(onThumb.y, 350, 1e-3);

    h.tap(onThumb);
    EXPECT_EQ(clicks, 1);
    h.drag(onThumb, onThumb + Vec2{0, -30}, 0.2);  // pulls down past the top: no click
    EXPECT_EQ(clicks, 1);
    h.stepSeconds(1);
    EXPECT_NEAR(view->scrollOffset(), -600, 0.5) << "springs back to the top";

    h.drag({300, 150}, {300, 350}, 0.2);  // push up: scrolls toward the bottom
    h.stepSeconds(2);
    EXPECT_GT(view->scrollOffset(), -450);
    EXPECT_LE(view->scrollOffset(), 0.0f) << "the glide is bounded";
    float offset = view->scrollOffset();

    // A thumbnail scrolled out of the window takes no touch there.
    Vec2 hiddenThumb = thumb->convertToWorldSpace({32, 32});
    ASSERT_GT(hiddenThumb.y, 400);
    h.tap(hiddenThumb);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view->scrollOffset(), offset);

    // With the view's touch off nothing scrolls.
    view->setTouchEnabled(false);
    h.drag({300, 150}, {300, 350}, 0.2);
    h.stepSeconds(1);
    EXPECT_EQ(view->scrollOffset(), offset);
}

}  // namespace
}  // namespace tp::test
