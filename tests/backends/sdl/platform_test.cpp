// The window's events as the engine sees them, and the fixed game step.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/frame_clock.h"
#include "engine/sprite.h"
#include "rig.h"

namespace tp::sdl::test {
namespace {

// Feeds hand-made SDL events to the platform and compares what this recording scene receives, then
// checks the window's surface, the environment and the stepping of game time. Each window test
// opens a Rig, hands it a scene and keeps the returned pointer to read the log. Input goes
// straight to handleEvent, while the quit event is queued for runFrame to find. FrameClock is also
// driven alone with invented frame times, which needs no window.
class TouchLog : public Scene {
  public:
    TouchLog() { setTouchListening(true), setKeyListening(true); }
    bool onTouchBegan(const Touch& t) override {
        events.push_back({'b', t.location});
        return true;
    }
    void onTouchMoved(const Touch& t) override { events.push_back({'m', t.location}); }
    void onTouchEnded(const Touch& t) override { events.push_back({'e', t.location}); }
    void onBackKey() override { ++backs; }
    struct Event {
        char phase;
        Vec2 at;
    };
    std::vector<Event> events;
    int backs = 0;
};

// SDL_Event is a union, so the position goes into the member that belongs to the type. Every
// motion built here reports the left button as held, even one sent after the release.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The small tolerance absorbs float rounding in the scaling from window to design units.
void expectAt(const TouchLog::Event& e, char phase, Vec2 at) {
    EXPECT_EQ(e.phase, phase);
    EXPECT_NEAR(e.at.x, at.x, 0.01);
    EXPECT_NEAR(e.at.y, at.y, 0.01);
}

TEST(Platform, MouseAndFingersAreOneTouchInDesignUnits) {
    Rig rig(2048, 1536);  // two game pixels a design unit, y down
    ASSERT_TRUE(rig.ok());
    auto* scene = rig.show(std::make_unique<TouchLog>());
    SdlPlatform& p = rig.platform();
    // Mouse positions are in window points: the requested size, unless the window had to be
    // shown smaller than the desktop.
    float kx = 2048.0f / float(p.windowWidth()), ky = 1536.0f / float(p.windowHeight());
    // Truncates to whole window points, as a real mouse reports them. Expected positions are
    // therefore computed from the truncated point, not from the pixel first asked for.
    auto win = [&](float gx, float gy) { return std::pair{int(gx / kx), int(gy / ky)}; };
    // Scales back to game pixels, halves them and flips y. With kx and ky at 1, the point (200,
    // 936) gives x 100 and y 768 - 468 = 300.
    auto design = [&](std::pair<int, int> w) {
        return Vec2{float(w.first) * kx / 2, 768 - float(w.second) * ky / 2};
    };
    // The release is far from the last drag position, so the end event has to carry its own place:
    // design y 768 at the top edge, not 300.
    auto down = win(200, 1536 - 600), drag = win(400, 1536 - 600), up = win(400, 0);
    p.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, down.first, down.second));
    p.handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));  // the mouse owns the touch
    p.handleEvent(mouse(SDL_MOUSEMOTION, drag.first, drag.second));
    p.handleEvent(mouse(SDL_MOUSEBUTTONUP, up.first, up.second));
    p.handleEvent(mouse(SDL_MOUSEMOTION, 10, 10));  // no button held: not a touch
    // Five events went in; the finger and the last motion must leave no trace.
    ASSERT_EQ(scene->events.size(), 3u);
    expectAt(scene->events[0], 'b', design(down));
    expectAt(scene->events[1], 'm', design(drag));
    expectAt(scene->events[2], 'e', design(up));
    // At scale 1 the plain numbers also check the design lambda, which the comparisons above take
    // for granted.
    if (kx == 1) expectAt(scene->events[0], 'b', {100, 300});

    // Fingers come in fractions of the window, whatever its size.
    scene->events.clear();
    // The mouse has let go, so a finger can take the touch.
    p.handleEvent(finger(SDL_FINGERDOWN, 3, 0.25f, 0.25f));
    p.handleEvent(finger(SDL_FINGERDOWN, 4, 0.75f, 0.75f));  // a second finger is ignored
    p.handleEvent(finger(SDL_FINGERMOTION, 4, 0.7f, 0.7f));
    p.handleEvent(finger(SDL_FINGERUP, 4, 0.7f, 0.7f));
    // Comes after finger 4 was lifted, which must not have ended the touch of finger 3.
    p.handleEvent(finger(SDL_FINGERMOTION, 3, 0.5f, 0.25f));
    p.handleEvent(finger(SDL_FINGERUP, 3, 0.5f, 0.5f));
    ASSERT_EQ(scene->events.size(), 3u);
    // 0.25 * 1024 is 256 across; y is flipped, so (1 - 0.25) * 768 is 576.
    expectAt(scene->events[0], 'b', {256, 576});
    expectAt(scene->events[1], 'm', {512, 576});
    expectAt(scene->events[2], 'e', {512, 384});
}

TEST(Platform, AWindowLargerThanTheDesktopIsShownScaledDown) {
    Rig rig(2436, 1125);
    ASSERT_TRUE(rig.ok());
    SdlPlatform& p = rig.platform();
    if (p.headless()) GTEST_SKIP() << "headless: there is no desktop to fit";
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    if (usable.w >= 2436 && usable.h >= 1125) GTEST_SKIP() << "the desktop is large enough";
    EXPECT_LE(p.windowWidth(), usable.w);
    EXPECT_LE(p.windowHeight(), usable.h);
    // The tolerance allows for sides rounded to whole points.
    EXPECT_NEAR(double(p.windowWidth()) / p.windowHeight(), 2436.0 / 1125, 0.01);
    // The game still sees the size it asked for.
    EXPECT_EQ(rig.director().frameSize(), (Size{2436, 1125}));
    EXPECT_EQ(p.width(), 2436);
    auto* scene = rig.show(std::make_unique<TouchLog>());
    // The middle is given in window points. Half of the requested 2436 would land off centre in
    // the smaller window.
    p.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, p.windowWidth() / 2, p.windowHeight() / 2));
    ASSERT_EQ(scene->events.size(), 1u);
    // Halving an odd width loses half a point: 1201 / 2 is 600, which maps to about 511.6.
    EXPECT_NEAR(scene->events[0].at.x, 512, 2);
    EXPECT_NEAR(scene->events[0].at.y, 384, 2);
}

TEST(Platform, BackKeysCountOnRelease) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    auto* scene = rig.show(std::make_unique<TouchLog>());
    SdlPlatform& p = rig.platform();
    // SDL repeats the key-down event while a key is held, so counting presses could go back
    // several times for one stroke.
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK, SDLK_BACKSPACE}) {
        p.handleEvent(key(SDL_KEYDOWN, k));
        EXPECT_EQ(scene->backs, 0);
        p.handleEvent(key(SDL_KEYUP, k));
        EXPECT_EQ(scene->backs, 1);
        // Reset so that each key is judged by itself.
        scene->backs = 0;
    }
    p.handleEvent(key(SDL_KEYUP, SDLK_a));
    EXPECT_EQ(scene->backs, 0);
}

TEST(Platform, FocusAndMinimiseSendTheGameToTheBackgroundOnce) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    auto* scene = rig.show(std::make_unique<TouchLog>());
    SdlPlatform& p = rig.platform();
    int bg = 0, fg = 0;
    p.onBackground = [&] { ++bg; };
    p.onForeground = [&] { ++fg; };
    p.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    p.handleEvent(window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Minimising follows the loss of focus, and both mean background; the callback must run for
    // the first only.
    p.handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(bg, 1);
    EXPECT_TRUE(p.inBackground());
    // The touch held when focus went is ended there, and the late release is not a touch.
    ASSERT_EQ(scene->events.size(), 2u);
    // Focus events carry no position, so the touch ends where it was last seen: y is 768 - 100 =
    // 668.
    expectAt(scene->events[1], 'e', {100, 668});
    p.handleEvent(mouse(SDL_MOUSEBUTTONUP, 100, 100));
    EXPECT_EQ(scene->events.size(), 2u);
    p.handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    // The return also arrives as two events and must count as one.
    p.handleEvent(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(fg, 1);
    EXPECT_FALSE(p.inBackground());
}

TEST(Platform, SurfaceHasTheAskedBuffers) {
    Rig rig(300, 200);
    ASSERT_TRUE(rig.ok());
    int v = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &v);
    // SDL treats the requested sizes as minimums, so a driver may give more bits.
    EXPECT_GE(v, 8);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &v);
    EXPECT_GE(v, 24);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &v);
    EXPECT_GE(v, 8);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &v);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(rig.platform().drawableWidth(), 300);
    EXPECT_EQ(rig.platform().drawableHeight(), 200);
    EXPECT_EQ(rig.director().frameSize(), (Size{300, 200}));
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GL_GetCurrentWindow()), "My Game");
    ::testing::Test::RecordProperty("gl", rig.platform().glDescription());
}

// SDL's video start runs without a compose table; the variable that says so is the process's
// own again once the window is open, set or unset.
TEST(Platform, OpeningLeavesTheEnvironmentAsItWas) {
    const char* was = std::getenv("XCOMPOSEFILE");
    // Copied at once, because setenv and unsetenv may invalidate the pointer getenv returned.
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    // The cast gives both list elements one type; a bare nullptr would stop the loop's list from
    // being deduced.
    for (const char* value : {"/home/someone/.XCompose", static_cast<const char*>(nullptr)}) {
        if (value)
            setenv("XCOMPOSEFILE", value, 1);
        else
            unsetenv("XCOMPOSEFILE");
        Rig rig(64, 48);
        // Not an ASSERT: leaving here would skip putting the variable back below.
        EXPECT_TRUE(rig.ok());
        const char* now = std::getenv("XCOMPOSEFILE");
        EXPECT_STREQ(now ? now : "(unset)", value ? value : "(unset)");
    }
    if (saved)
        setenv("XCOMPOSEFILE", saved->c_str(), 1);
    else
        unsetenv("XCOMPOSEFILE");
}

TEST(Platform, AdvanceStepsTheDirectorOnlyWhileItsLoopRuns) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    rig.show(std::make_unique<Scene>());
    double t0 = rig.director().time();
    // 0.05 s is three steps of 1/60 s.
    EXPECT_EQ(rig.platform().advance(0.05), 3);  // 1/60 s steps
    EXPECT_NEAR(rig.director().time() - t0, 3.0 / 60, 1e-9);
    rig.director().stopAnimation();
    // A whole second, worth 60 steps, passes while the loop is stopped.
    EXPECT_EQ(rig.platform().advance(1.0), 0);
    rig.director().startAnimation();
    EXPECT_EQ(rig.platform().advance(1.0 / 60), 1);  // nothing of the pause is caught up
}

TEST(Platform, RunFrameDrawsUntilTheWindowIsClosed) {
    Rig rig;
    ASSERT_TRUE(rig.ok());
    writeSolid(rig.file("red.png"), 16, 16, kRed);
    auto scene = std::make_unique<Scene>();
    scene->addChild(Sprite::create("red.png"))->setPosition(100, 100);
    rig.show(std::move(scene));
    SdlPlatform& p = rig.platform();
    EXPECT_TRUE(p.runFrame());
    EXPECT_EQ(p.stats().quads, 1u);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Goes through SDL's queue, so runFrame has to collect it by itself.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(p.runFrame());
    EXPECT_TRUE(p.quitRequested());
}

// One display to simulate. Each case below lasts ten seconds (600 frames at 60 Hz, 1440 at 144
// Hz), so each expects 600 steps.
struct ClockCase {
    const char* name;
    double period;  // display refresh period
    double jitter;  // ± this much on each frame time
    int frames;
    int expectSteps;  // over all frames
    int maxPerFrame;
    // GoogleTest finds this through the argument's type and prints the name instead of raw bytes.
    friend void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }
};

class Clock : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, StepsFollowRealTimeWithoutStutter) {
    const ClockCase& c = GetParam();
    FrameClock clock(1.0 / 60);
    clock.setDisplayPeriod(c.period);
    int total = 0, most = 0, least = 1000;
    for (int i = 0; i < c.frames; ++i) {
        // Alternates short and long frames, which cancel over an even count. At 60 Hz they last
        // about 16.37 and 16.97 ms; adding them up raw would give the first frame no step and a
        // later one two.
        double j = (i % 2 ? 1 : -1) * c.jitter;
        int n = clock.advance(c.period + j);
        total += n;
        most = std::max(most, n);
        least = std::min(least, n);
    }
    EXPECT_EQ(total, c.expectSteps);
    EXPECT_LE(most, c.maxPerFrame);
    // Exact comparison works because the case is built from the same expression.
    if (c.period == 1.0 / 60) {
        EXPECT_EQ(least, 1);  // never a frame without a step at 60 Hz
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, Clock,
                         ::testing::Values(ClockCase{"hz60_jitter", 1.0 / 60, 0.0003, 600, 600, 1},
                                           ClockCase{"hz30", 1.0 / 30, 0, 300, 600, 2},
                                           ClockCase{"hz120", 1.0 / 120, 0.0002, 1200, 600, 1},
                                           ClockCase{"hz144", 1.0 / 144, 0, 1440, 600, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Clock, AStallIsNotCaughtUpInOneFrame) {
    // The second argument caps the steps of one advance.
    FrameClock clock(1.0 / 60, 5);
    // Two seconds are 120 steps: five are taken and the other 115 are dropped, or the next call
    // would return more than one.
    EXPECT_EQ(clock.advance(2.0), 5);
    EXPECT_EQ(clock.advance(1.0 / 60), 1);
    EXPECT_EQ(clock.advance(0), 0);
    // Time running backwards gives no steps, just as no time does.
    EXPECT_EQ(clock.advance(-1), 0);
}

}  // namespace
}  // namespace tp::sdl::test
