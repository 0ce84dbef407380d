#include "engine/button.h"
#include "engine/director.h"
#include "engine/scroll_view.h"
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
