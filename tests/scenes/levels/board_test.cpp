// The level board: its layout, the breathing buttons, a level tap and where each level leads,
// and the ways back to the main menu.
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "board_fixture.h"
#include "engine/inspect.h"
#include "engine/particle_system.h"

namespace levels_test {
namespace {

using tp::Vec2;

TEST(LevelBoard, LayoutOnTheDeskAndTheScreen) {
    // The second pass with 0.75 shows that only horizontal scales follow SCALE_X: the positions
    // expected below are the same for both profiles.
    for (float sx : {1.0f, 0.75f}) {
        Board b(BoardOptions::scaled(sx));
        tp::Node* desk = b.sprite("Level_Desk.png");
        ASSERT_NE(desk, nullptr);
        EXPECT_EQ(desk->position(), Vec2(512, -20));
        // With the anchor at the middle of the bottom edge, y = -20 puts the desk's lower edge 20
        // units below the bottom of the screen.
        EXPECT_EQ(desk->anchorPoint(), Vec2(0.5f, 0));
        const Vec2 expected[8] = {{130, 400}, {160, 190}, {400, 115}, {340, 325},
                                  {375, 506}, {640, 520}, {553, 375}, {615, 205}};
        for (int n = 1; n <= 8; ++n) {
            tp::Button* level = b.level(n);
            EXPECT_EQ(level->parent(), desk);
            EXPECT_EQ(level->position(), expected[n - 1]) << n;
            EXPECT_EQ(level->anchorPoint(), Vec2(0.5f, 0));
            // The fixture has already stepped one frame, so the breath has begun. A dip of 0.05
            // taking at least a second moves the scale by less than 0.001 in that frame, which
            // 0.002 covers.
            EXPECT_NEAR(level->scaleX(), sx, 0.002f) << "one frame into its breath";
            EXPECT_TRUE(level->isTouchEnabled());
        }
        EXPECT_EQ(b.back()->position(), Vec2(60, 668));
        EXPECT_EQ(b.back()->localZOrder(), 9);
        EXPECT_FLOAT_EQ(b.back()->scaleX(), sx);
        EXPECT_EQ(b.sprite("Level_BG.png")->position(), Vec2(512, 384));
        EXPECT_EQ(b.panel()->localZOrder(), 11);
        EXPECT_EQ(b.optionBoard()->localZOrder(), 12);
        // The popups exist from the start but are hidden, each in its own way: the dimmer is
        // transparent, the option board has zero width, and the panel waits one screen height up,
        // at y = 384 + 768 = 1152.
        EXPECT_EQ(b.dimmer()->opacity(), 0);
        EXPECT_EQ(b.optionBoard()->scaleX(), 0);
        EXPECT_EQ(b.panel()->position(), Vec2(512, 384 + 768));
        EXPECT_FLOAT_EQ(b.h.sound().musicVolume, 0.3f);
        // Only the board takes taps while idle.
        std::vector<std::string> idle{"Level_1.png", "Level_2.png", "Level_3.png",
                                      "Level_4.png", "Level_5.png", "Level_6.png",
                                      "Level_7.png", "Level_8.png", "BTN_Back.png"};
        auto touchable = b.touchable();
        // The finder returns nodes in its own order, so both lists are sorted to compare them as
        // sets.
        std::sort(touchable.begin(), touchable.end());
        std::sort(idle.begin(), idle.end());
        EXPECT_EQ(touchable, idle);
    }
}

// Times (s) at which each level button is smallest, over `seconds` of breathing.
std::map<int, std::vector<double>> breathMinima(Board& b, double seconds) {
    std::map<int, std::vector<double>> minima;
    // For each button, prev is the scale one frame back and before the scale two frames back.
    // Three samples in a row are needed to see a turn.
    std::array<float, 8> prev{}, before{};
    // Both start at the same value, so the strict comparison below cannot report a minimum on the
    // very first frame.
    for (int n = 1; n <= 8; ++n) prev[n - 1] = before[n - 1] = b.level(n)->scaleY();
    for (int f = 0; f < int(seconds * 60); ++f) {
        b.h.stepFrames(1);
        for (int n = 1; n <= 8; ++n) {
            float now = b.level(n)->scaleY();
            // A minimum is a strict fall followed by no further fall, so a flat bottom counts
            // once. The turn belongs to prev, which was sampled after f frames, hence f / 60:
            // scales 0.96, 0.95, 0.951 with the last read at f = 60 give a minimum at 1.0 s.
            if (prev[n - 1] < before[n - 1] && prev[n - 1] <= now) minima[n].push_back((f) / 60.0);
            before[n - 1] = prev[n - 1];
            prev[n - 1] = now;
        }
    }
    return minima;
}

std::vector<double> breathPeriods(Board& b) {
    // With periods of up to 4 s, three minima come by about 4, 8 and 12 s at the latest, so 12.5 s
    // is enough for two gaps per button.
    auto minima = breathMinima(b, 12.5);
    std::vector<double> periods;
    for (int n = 1; n <= 8; ++n) {
        const auto& m = minima[n];
        EXPECT_GE(m.size(), 3u) << n;
        // ASSERT cannot be used in a function that returns a value, so a button with too few
        // minima is skipped before m[1] is read. The result is then shorter than eight, and
        // callers must check its size.
        if (m.size() < 3) continue;
        double period = m[1] - m[0];
        // The same two durations on every round: the period stays put within a frame.
        for (size_t i = 2; i < m.size(); ++i) EXPECT_NEAR(m[i] - m[i - 1], period, 1.5 / 60) << n;
        // Minima are only known to the nearest frame, so both ends of the 2 to 4 s range are
        // widened by a frame and a half.
        EXPECT_GE(period, 2.0 - 1.5 / 60);
        EXPECT_LT(period, 4.0 + 1.5 / 60);
        periods.push_back(period);
    }
    return periods;
}

TEST(LevelBoard, EachButtonBreathesAtItsOwnSteadyPace) {
    Board first(BoardOptions::seeded(11));
    for (int n = 1; n <= 8; ++n) {
        EXPECT_GT(first.level(n)->scaleY(), 0.99f) << "starts from rest";
        EXPECT_LE(first.level(n)->scaleY(), 1.0f);
    }
    auto a = breathPeriods(first);
    // Entry i stands for button i + 1 only if no button was skipped, and the comparisons below
    // rely on that.
    ASSERT_EQ(a.size(), 8u);
    int distinct = 0;
    for (size_t i = 1; i < a.size(); ++i)
        if (std::fabs(a[i] - a[0]) > 2.0 / 60) ++distinct;
    // One button differing from the first by more than two frames is enough. Demanding eight
    // different periods would fail on a chance near match.
    EXPECT_GT(distinct, 0) << "all eight buttons breathe alike";

    // Building a second board resets the shared game values, so the first one is measured
    // completely beforehand and not stepped again.
    Board second(BoardOptions::seeded(12));
    auto c = breathPeriods(second);
    ASSERT_EQ(c.size(), 8u);
    bool differs = false;
    for (size_t i = 0; i < 8; ++i) differs |= std::fabs(a[i] - c[i]) > 2.0 / 60;
    EXPECT_TRUE(differs) << "two builds breathe alike";
}

// Each breath goes from the rest scale (SCALE_X, 1) down to (SCALE_X - 0.05, 0.95) and back.
TEST(LevelBoard, BreathDepthFollowsTheScreenProfile) {
    Board b(BoardOptions::scaled(0.65f));
    std::array<Vec2, 8> lo, hi;
    // The starting values lie outside any scale the buttons reach, so the first sample replaces
    // both.
    lo.fill({10, 10});
    hi.fill({0, 0});
    // 246 frames are 4.1 s, a little more than the longest breath, so every button passes both its
    // lowest and its highest point.
    for (int f = 0; f < 4 * 60 + 6; ++f) {
        b.h.stepFrames(1);
        for (int n = 1; n <= 8; ++n) {
            tp::Button* level = b.level(n);
            lo[n - 1] = {std::min(lo[n - 1].x, level->scaleX()),
                         std::min(lo[n - 1].y, level->scaleY())};
            hi[n - 1] = {std::max(hi[n - 1].x, level->scaleX()),
                         std::max(hi[n - 1].y, level->scaleY())};
        }
    }
    // Frames fall either side of a turn, so a turn is seen to within one frame's change.
    const float frame = 0.05f / 60;
    for (int n = 1; n <= 8; ++n) {
        EXPECT_NEAR(lo[n - 1].x, 0.60f, frame) << n;
        EXPECT_NEAR(lo[n - 1].y, 0.95f, frame) << n;
        EXPECT_NEAR(hi[n - 1].x, 0.65f, frame) << n;
        EXPECT_NEAR(hi[n - 1].y, 1.0f, frame) << n;
    }
}

TEST(LevelBoard, LevelTapSparksPulsesAndStoresTheLevel) {
    for (float sx : {1.0f, 0.65f}) {
        Board b(BoardOptions::scaled(sx));
        tp::Button* four = b.level(4);
        b.tapNode(four);
        EXPECT_EQ(LEVEL_STORE, 4);
        EXPECT_EQ(b.played(), std::vector<std::string>{"Sparkle_S_2.mp3"});
        EXPECT_FALSE(four->isTouchEnabled());
        auto* spark = dynamic_cast<tp::ParticleSystem*>(b.sprite("Spark_Part_1.plist"));
        ASSERT_NE(spark, nullptr);
        // The spark shares the desk as parent with the button, so their positions are in the same
        // coordinates and can be compared directly.
        EXPECT_EQ(spark->parent(), b.sprite("Level_Desk.png"));
        EXPECT_EQ(spark->localZOrder(), 10);
        EXPECT_EQ(spark->position(), four->position());
        b.h.stepSeconds(0.2);
        // The pulse subtracts 0.2 from the horizontal scale and does not multiply it: at 0.65 the
        // button shrinks to 0.45, where a factor of 0.8 would give 0.52.
        EXPECT_NEAR(four->scaleX(), sx - 0.2f, 0.01f);
        EXPECT_NEAR(four->scaleY(), 0.8f, 0.01f);
        b.h.stepSeconds(0.2);
        EXPECT_NEAR(four->scaleY(), 1.0f, 0.03f);  // back, with the breath already going on
        EXPECT_TRUE(b.host.take().empty()) << "no advertisement for a picker level";
    }
}

// Level 1 stays on the board in these tests, so it can be tapped again as soon as its pulse ends:
// quicker than a spark burns out. Every spark goes, not only the latest.
TEST(LevelBoard, EverySparkGoesWhenItHasBurntOutHoweverQuickTheTaps) {
    Board b;
    auto count = [&] { return tp::findNodes(b.board(), [](tp::Node&) { return true; }).size(); };
    auto sparks = [&] {
        return tp::findNodes(
                   b.board(),
                   [](tp::Node& n) { return tp::inspect::pictureName(n) == "Spark_Part_1.plist"; })
            .size();
    };
    const size_t before = count();
    // The 200 taps are half a second apart, longer than the 0.4 s pulse, so the button is awake
    // again for each one.
    for (int i = 0; i < 200; ++i) {
        b.tapNode(b.level(1));
        b.h.stepSeconds(0.5);
    }
    // At two taps a second, five sparks cover about 2.5 s of burning. Removing only the latest
    // spark would leave far more behind.
    EXPECT_LE(sparks(), 5u) << "only those still burning";
    b.h.stepSeconds(5);
    EXPECT_EQ(sparks(), 0u);
    EXPECT_LT(count(), before + 10) << "clouds come and go; sparks piled up by the hundred";
}

// Levels that leave the board at once: the advertisement, then the game behind a 1 s fade.
TEST(LevelBoard, DirectLevelsAskForTheAdvertisementThenReplaceTheBoard) {
    for (int n : {2, 3}) {
        Board b;
        tp::Button* level = b.level(n);
        b.tapNode(level);
        EXPECT_EQ(b.host.take(), std::vector<std::string>{"showFullAd"});
        b.h.stepFrames(1);
        EXPECT_TRUE(b.h.director().inTransition());
        // Levels 2 and 3 both lead to Play_L2. LEVEL_STORE, checked at the end, is what tells them
        // apart.
        EXPECT_EQ(b.running(), "Play_L2");
        // The old board and its buttons live only until the fade ends, so this pointer must be
        // read before the steps below finish it.
        EXPECT_FALSE(level->isTouchEnabled()) << "stays off while the board fades out";
        b.h.stepSeconds(0.95);
        EXPECT_TRUE(b.h.director().inTransition());
        b.h.stepSeconds(0.1);
        EXPECT_FALSE(b.h.director().inTransition());
        // A single scene on the stack shows that the board was replaced, not left waiting
        // underneath.
        EXPECT_EQ(b.h.director().sceneStack().size(), 1u);
        EXPECT_EQ(LEVEL_STORE, n);
    }
}

// A level whose game is not in this build asks for the advertisement and pulses, then the
// board takes touches again; nothing else happens.
TEST(LevelBoard, LevelWithoutItsGameGivesTheBoardBack) {
    // The number in the scene name is not the level number: level 7 asks for Play_L4.
    for (auto [n, scene] : {std::pair{1, "Play_L1"}, std::pair{7, "Play_L4"}}) {
        Board b;
        b.tapNode(b.level(n));
        EXPECT_EQ(b.host.take(), std::vector<std::string>{"showFullAd"});
        EXPECT_TRUE(b.h.log().contains(std::string(scene) + " is not in this build")) << n;
        EXPECT_FALSE(b.level(n)->isTouchEnabled());
        // The pulse takes 0.2 s down and 0.2 s back, so 0.45 s is just past its end.
        b.h.stepSeconds(0.45);
        EXPECT_EQ(b.running(), "Level_Screen");
        EXPECT_FALSE(b.h.director().inTransition());
        EXPECT_TRUE(b.level(n)->isTouchEnabled());
        EXPECT_TRUE(b.back()->isTouchEnabled());
        EXPECT_EQ(b.panel()->position(), Vec2(512, 384 + 768));
        b.tapNode(b.level(n));
        EXPECT_EQ(b.host.take(), std::vector<std::string>{"showFullAd"}) << "asks every time";
    }
    // Two pulses overlap here: level 7 is tapped 0.1 s into level 1's pulse, and after another 0.5
    // s both have ended.
    Board b;
    b.tapNode(b.level(1));
    b.h.stepSeconds(0.1);
    b.tapNode(b.level(7));
    b.h.stepSeconds(0.5);
    EXPECT_TRUE(b.level(1)->isTouchEnabled()) << "the second tap does not strand the first";
    EXPECT_TRUE(b.level(7)->isTouchEnabled());
}

// A picker level tapped while a level without its game is still pulsing: that level must not
// wake up under the picker, where a tap on it would take LEVEL_STORE from the opening picker.
TEST(LevelBoard, LevelWithoutItsGameStaysOffUnderAnOpeningPicker) {
    Board b;
    b.tapNode(b.level(1));
    b.h.stepSeconds(0.1);
    b.tapNode(b.level(8));
    // Level 1's own pulse ended 0.4 s after its tap, so this is past the moment at which it would
    // have been switched on again.
    b.h.stepSeconds(0.5);
    EXPECT_TRUE(b.touchable().empty()) << "picker preparing: nothing takes touches";
    b.tapNode(b.level(1));
    EXPECT_EQ(LEVEL_STORE, 8);
    b.h.stepSeconds(1.5);
    // View 3 is the fourth scroll view in build order, which belongs to level 8.
    tp::ScrollView* eight = b.view(3);
    ASSERT_NE(eight, nullptr);
    EXPECT_TRUE(eight->isTouchEnabled()) << "the level 8 picker opens";
    EXPECT_FALSE(b.level(1)->isTouchEnabled());
    b.tapNode(b.close(false));
    b.h.stepSeconds(1.05);
    EXPECT_TRUE(b.level(1)->isTouchEnabled()) << "back with the rest of the board";
}

TEST(LevelBoard, PlayLevelOutsideOneToEightChangesNothing) {
    Board b;
    b.h.stepSeconds(0.5);
    for (int level : {0, 9, -1, 100}) {
        auto before = b.h.dumpNodes();
        b.board().Play_Level(level);
        // No frame is stepped between the two dumps, so the breathing cannot change them and any
        // difference comes from Play_Level.
        EXPECT_EQ(b.h.dumpNodes(), before) << level;
        EXPECT_FALSE(b.board().isScheduled("Popup_Act_1"));
        EXPECT_TRUE(b.host.take().empty());
        EXPECT_TRUE(b.played().empty());
        // A scene change only shows after a frame, so one is stepped before the running scene is
        // checked.
        b.h.stepFrames(1);
        EXPECT_EQ(b.running(), "Level_Screen");
        EXPECT_FALSE(b.h.director().inTransition());
    }
    EXPECT_EQ(LEVEL_STORE, 1);
}

TEST(LevelBoard, BackButtonPulsesAndFadesToTheMenuInOneSecond) {
    Board b(BoardOptions::scaled(0.75f));
    b.tapNode(b.back());
    EXPECT_EQ(b.played(), std::vector<std::string>{"Tap_1.mp3"});
    EXPECT_FALSE(b.back()->isTouchEnabled());
    b.h.stepFrames(1);
    EXPECT_EQ(b.running(), "HelloWorld");
    EXPECT_TRUE(b.h.director().inTransition());
    // With the single frame above, this is about 0.92 s into the fade. The next step reaches about
    // 1.07 s, so the two checks bracket one second.
    b.h.stepSeconds(0.9);
    EXPECT_TRUE(b.h.director().inTransition());
    b.h.stepSeconds(0.15);
    EXPECT_FALSE(b.h.director().inTransition());
    EXPECT_EQ(b.h.director().sceneStack().size(), 1u);
}

// The back key leaves for the menu behind a 0.5 s fade from every state of the board.
TEST(LevelBoard, BackKeyFadesToTheMenuFromEveryState) {
    struct Case {
        const char* state;
        int level;
        double after;  // seconds after the level tap (negative: no tap)
        bool closePicker = false;
    };
    // The picker is ready about 2 s after the tap and an option board comes 1 s later, so 2.5 s on
    // level 4 falls between the two. Level 8 has no option board, so its picker is simply open by
    // then.
    const Case cases[] = {
        {"board idle", 0, -1},
        {"picker preparing", 4, 1.0},
        {"option board pending", 4, 2.5},
        {"option board open", 5, 3.5},
        {"picker open (level 8)", 8, 2.5},
        {"picker closing", 8, 2.5, true},
    };
    for (const Case& c : cases) {
        Board b;
        // Level 0 marks the idle case, where nothing is tapped and the time is ignored.
        if (c.level) {
            b.tapNode(b.level(c.level));
            b.h.stepSeconds(c.after);
        }
        if (c.closePicker) {
            b.tapNode(b.close(false));
            // Closing takes about a second, so the key arrives halfway through it.
            b.h.stepSeconds(0.5);
        }
        // Discards the cues of the taps above, so that the check after the key hears only the key.
        b.played();
        // This is the device's back key, sent through the driver. The button on the board is
        // b.back().
        b.h.back();
        EXPECT_TRUE(b.played().empty()) << c.state << ": the key plays no cue";
        b.h.stepFrames(1);
        EXPECT_EQ(b.running(), "HelloWorld") << c.state;
        EXPECT_TRUE(b.h.director().inTransition()) << c.state;
        b.h.stepSeconds(0.4);
        EXPECT_TRUE(b.h.director().inTransition()) << c.state;
        b.h.stepSeconds(0.15);
        EXPECT_FALSE(b.h.director().inTransition()) << c.state;
        EXPECT_EQ(b.h.director().sceneStack().size(), 1u) << c.state;
    }
}

TEST(LevelBoard, CloudsDriftInTheBoardsBand) {
    Board b;
    auto clouds = [&] {
        return tp::findNodes(
            b.board(), [](tp::Node& n) { return tp::inspect::pictureName(n) == "Cloud_1.png"; });
    };
    auto first = clouds();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->parent(), b.sprite("Level_BG.png"));
    // The band is the top 68 units of the 768 high screen, with the upper limit excluded.
    EXPECT_GE(first[0]->position().y, 700);
    EXPECT_LT(first[0]->position().y, 768);
    b.h.stepSeconds(5.0);
    // The first cloud is still drifting when the second one appears, so both are counted.
    EXPECT_EQ(clouds().size(), 2u);
}

}  // namespace
}  // namespace levels_test
