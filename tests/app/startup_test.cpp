// Start-up: the screen profile, first and second launch, music, the first scene, and going to
// the background and back.
#include <gtest/gtest.h>

#include <array>

#include "launch.h"

namespace tp::test {
namespace {

// A window size in pixels with the horizontal scale and offset that start-up should choose for it.
struct ProfileCase {
    Size window;
    float scaleX;
    int plusX;
};

class ScreenProfileTest : public ::testing::TestWithParam<ProfileCase> {};

// Besides the profile, this pins that eDeviceScreenHeight is the real window height, while the
// design size stays the same for every window.
TEST_P(ScreenProfileTest, StartUpClassifiesTheWindow) {
    const ProfileCase c = GetParam();
    Launch launch(LaunchOptions::inWindow(c.window));
    EXPECT_FLOAT_EQ(SCALE_X, c.scaleX);
    EXPECT_EQ(PLUS_X, c.plusX);
    EXPECT_FLOAT_EQ(eDeviceScreenHeight, c.window.height);
    // Exact fit whatever the window: the scenes always work in 1024 x 768.
    EXPECT_EQ(launch.h.director().designSize(), kDesignSize);
}

// Sizes are matched exactly, not by aspect ratio: 2048 x 1535 misses a listed size by one pixel
// and gets 0.75. Orientation counts too: 2436 x 1125 gives 0.65, but the same size upright falls
// through to 0.75.
INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenProfileTest,
    ::testing::Values(
        // The first row, both orientations where listed.
        ProfileCase{{1024, 768}, 1.0f, 0}, ProfileCase{{2048, 1536}, 1.0f, 0},
        ProfileCase{{1536, 2048}, 1.0f, 0}, ProfileCase{{2160, 1620}, 1.0f, 0},
        ProfileCase{{2224, 1668}, 1.0f, 0}, ProfileCase{{1668, 2224}, 1.0f, 0},
        ProfileCase{{1668, 2388}, 1.0f, 0}, ProfileCase{{2388, 1668}, 1.0f, 0},
        ProfileCase{{2732, 2048}, 1.0f, 0},
        // The phones, landscape only.
        ProfileCase{{2436, 1125}, 0.65f, 50}, ProfileCase{{2688, 1242}, 0.65f, 50},
        ProfileCase{{1792, 828}, 0.65f, 50},
        // Everything else, including the unlisted orientations and near misses.
        ProfileCase{{1920, 1080}, 0.75f, 30}, ProfileCase{{768, 1024}, 0.75f, 30},
        ProfileCase{{1125, 2436}, 0.75f, 30}, ProfileCase{{828, 1792}, 0.75f, 30},
        ProfileCase{{2048, 1535}, 0.75f, 30}, ProfileCase{{1024, 1024}, 0.75f, 30}));

// The splash is already running when start-up returns, without a step in between, alone on the
// stack and with no transition.
TEST(StartUp, ConfiguresTheEngineAndRunsTheSplashFirst) {
    Launch launch;
    Director& d = launch.h.director();
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 60);
    EXPECT_FALSE(d.displayStats());
    EXPECT_EQ(launch.sceneName(), "Spash_Screen");
    ASSERT_EQ(d.sceneStack().size(), 1u);
    EXPECT_FALSE(d.inTransition());
}

// The attributes come from a static function, so no launch is needed. Comparing them as one array
// shows all seven values in a single failure message.
TEST(StartUp, AsksForAnRgba8888SurfaceWithDepth24Stencil8AndNoMultisampling) {
    const SurfaceAttributes a = GameApp::surfaceAttributes();
    EXPECT_EQ((std::array<int, 7>{a.redBits, a.greenBits, a.blueBits, a.alphaBits, a.depthBits,
                                  a.stencilBits, a.multisamples}),
              (std::array<int, 7>{8, 8, 8, 8, 24, 8, 0}));
}

TEST(StartUp, ReportsSuccessOnceTheSplashIsThereToStep) {
    // The host starts its frame loop when start-up says yes: by then there is a scene to step.
    Launch launch(LaunchOptions::notStarted());
    // An unstarted launch has its scenes registered but none running, so the scene found after
    // startUp must come from that call.
    ASSERT_EQ(launch.h.director().runningScene(), nullptr);
    EXPECT_TRUE(launch.app.startUp());
    ASSERT_NE(launch.h.director().runningScene(), nullptr);
    EXPECT_EQ(launch.sceneName(), "Spash_Screen");
}

// A view that may or may not exist beforehand. create also marks it as existing, so a later check
// sees the view just made.
class RecordingView : public IRenderView {
  public:
    explicit RecordingView(bool exists) : m_exists(exists) {}
    bool exists() const override { return m_exists; }
    void create(const std::string& title) override {
        created.push_back(title);
        m_exists = true;
    }
    std::vector<std::string> created;

  private:
    bool m_exists;
};

// The view has to be handed over before start-up looks for one, which is why the launch is built
// unstarted. When the host already made a view, create must not be called at all.
TEST(StartUp, CreatesTheRenderViewOnlyWhenTheHostHasNone) {
    for (bool hostMadeOne : {false, true}) {
        Launch launch(LaunchOptions::notStarted());
        RecordingView view(hostMadeOne);
        launch.app.setRenderView(&view);
        launch.app.startUp();
        EXPECT_EQ(view.created,
                  hostMadeOne ? std::vector<std::string>{} : std::vector<std::string>{"My Game"});
    }
}

// The write list fixes both which keys are stored and their order, and everything is flushed to
// disk once. The globals are checked as well, because the game uses what it read back and not the
// defaults directly.
TEST(StartUp, FirstLaunchWritesTheDefaultsAndReadsThemBack) {
    Launch launch;
    MemorySettings& s = launch.h.settings();
    EXPECT_EQ(s.writes,
              (std::vector<std::string>{"OneTimeLoad", "INFO_POPUP_KEY", "L2_IMG_KEY", "L3_IMG_KEY",
                                        "JIGSAW_BG_KEY", "JIGSAW_LINE_KEY"}));
    EXPECT_TRUE(s.getBool("OneTimeLoad"));
    EXPECT_TRUE(s.getBool("INFO_POPUP_KEY"));
    EXPECT_EQ(s.getInt("L2_IMG_KEY"), 1);
    EXPECT_EQ(s.getInt("L3_IMG_KEY"), 1);
    EXPECT_TRUE(s.getBool("JIGSAW_BG_KEY"));
    EXPECT_FALSE(s.getBool("JIGSAW_LINE_KEY"));
    // A missing bool also reads as false, so only this check tells a stored false from a key that
    // was never written.
    EXPECT_TRUE(s.has("JIGSAW_LINE_KEY"));
    EXPECT_EQ(s.entries().size(), 6u);
    EXPECT_EQ(s.flushes, 1);

    EXPECT_TRUE(INFO_POPUP);
    EXPECT_EQ(L2_IMG, 1);
    EXPECT_EQ(L3_IMG, 1);
    EXPECT_TRUE(JIGSAW_BG);
    EXPECT_FALSE(JIGSAW_LINE);
}

// The first launch ends before the second begins, and the second resets all globals, so the values
// seen at the end can only come from the stored entries. Launch clears the write record after
// loading those entries, so an empty record means start-up itself wrote nothing. The flush still
// happens once.
TEST(StartUp, SecondLaunchWritesNothingAndReadsWhatWasStored) {
    std::vector<ISettings::Entry> stored;
    {
        Launch first;
        // These lines change the settings and not the globals, standing for what the game stored
        // while it ran.
        first.h.settings().setInt("L2_IMG_KEY", 7);
        first.h.settings().setInt("L3_IMG_KEY", 29);
        first.h.settings().setBool("INFO_POPUP_KEY", false);
        first.h.settings().setBool("JIGSAW_BG_KEY", false);
        first.h.settings().setBool("JIGSAW_LINE_KEY", true);
        L4_IMG = 9;  // not stored: the next launch starts from 1 again
        stored = first.h.settings().entries();
    }
    Launch second(LaunchOptions::afterEarlierLaunch(stored));
    EXPECT_TRUE(second.h.settings().writes.empty());
    EXPECT_EQ(second.h.settings().flushes, 1);
    EXPECT_EQ(L2_IMG, 7);
    EXPECT_EQ(L3_IMG, 29);
    EXPECT_FALSE(INFO_POPUP);
    EXPECT_FALSE(JIGSAW_BG);
    EXPECT_TRUE(JIGSAW_LINE);
    EXPECT_EQ(L4_IMG, 1);
}

// The two kinds of missing value end differently: false is a valid bool, so it is used and not
// written, while a picture number of 0 is outside 1 to 29, so it is replaced by 1 and written
// back.
TEST(StartUp, AMissingBoolReadsAsFalseAndAMissingPictureNumberAsTheFirstPicture) {
    // "OneTimeLoad" is set but the value keys were lost: the bools read false and are used so;
    // picture number 0 would be no picture at all, so the first-run 1 is used and stored.
    Launch launch(LaunchOptions::afterEarlierLaunch({{"OneTimeLoad", true, 1}}));
    EXPECT_FALSE(INFO_POPUP);
    EXPECT_FALSE(JIGSAW_BG);
    EXPECT_EQ(L2_IMG, 1);
    EXPECT_EQ(L3_IMG, 1);
    EXPECT_EQ(launch.h.settings().writes, (std::vector<std::string>{"L2_IMG_KEY", "L3_IMG_KEY"}));
}

// A damaged or hand-edited file: every stored value outside its range is replaced by its
// first-run default, logged once, and written back; the values in range are kept.
TEST(StartUp, StoredValuesOutsideTheirRangesAreReplacedByTheirDefaultsAndWrittenBack) {
    // One stored entry and the value start-up should make of it. isBool is the type it is stored
    // with, which for a damaged entry can differ from the type the key normally has.
    struct Case {
        const char* key;
        bool isBool;
        int stored;
        int expected;  // the value read into the game, and on disk afterwards
    };
    // The picture numbers are tried on both sides of the limit: 29 is kept and 30 becomes 1. Bool
    // keys stored as integers are out of range at anything but 0 or 1. The smallest int is written
    // as a subtraction because 2147483648 does not fit an int literal. The last three rows are in
    // range and must be kept.
    const Case cases[] = {
        {"L2_IMG_KEY", false, 0, 1},          {"L2_IMG_KEY", false, -3, 1},
        {"L2_IMG_KEY", false, 30, 1},         {"L2_IMG_KEY", false, 100000, 1},
        {"L2_IMG_KEY", false, 2147483647, 1}, {"L3_IMG_KEY", false, 0, 1},
        {"L3_IMG_KEY", false, 30, 1},         {"L3_IMG_KEY", false, -2147483647 - 1, 1},
        {"INFO_POPUP_KEY", false, 2, 1},      {"JIGSAW_BG_KEY", false, -1, 1},
        {"JIGSAW_LINE_KEY", false, 7, 0},     {"L2_IMG_KEY", false, 29, 29},
        {"L3_IMG_KEY", false, 1, 1},          {"JIGSAW_LINE_KEY", true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        // A sound file whose values mostly differ from the defaults, for example pictures 5 and 6
        // and a false INFO_POPUP. If start-up reset more than the damaged key, the checks on the
        // other values would notice.
        std::vector<ISettings::Entry> stored{
            {"OneTimeLoad", true, 1}, {"INFO_POPUP_KEY", true, 0}, {"L2_IMG_KEY", false, 5},
            {"L3_IMG_KEY", false, 6}, {"JIGSAW_BG_KEY", true, 0},  {"JIGSAW_LINE_KEY", true, 0}};
        for (auto& e : stored)
            if (e.key == c.key) e = {c.key, c.isBool, c.stored};
        Launch launch(LaunchOptions::afterEarlierLaunch(stored));
        // This works because every in-range row expects its own stored value: 29 stays 29, while
        // 30 expects 1 and counts as damaged.
        const bool outOfRange = c.stored != c.expected;
        EXPECT_EQ(launch.h.settings().getInt(c.key), c.expected);
        EXPECT_EQ(launch.h.settings().writes,
                  outOfRange ? std::vector<std::string>{c.key} : std::vector<std::string>{});
        EXPECT_EQ(launch.h.log().lines.size(), outOfRange ? 1u : 0u);
        EXPECT_EQ(launch.h.settings().flushes, 1) << "the corrected file is on disk at once";
        const std::string key = c.key;
        EXPECT_EQ(L2_IMG, key == "L2_IMG_KEY" ? c.expected : 5);
        EXPECT_EQ(L3_IMG, key == "L3_IMG_KEY" ? c.expected : 6);
        // When another key is under test, the base entry holds 0, so the flag must be false. The
        // same holds for the two lines below.
        EXPECT_EQ(INFO_POPUP, key == "INFO_POPUP_KEY" && c.expected == 1);
        EXPECT_EQ(JIGSAW_BG, key == "JIGSAW_BG_KEY" && c.expected == 1);
        EXPECT_EQ(JIGSAW_LINE, key == "JIGSAW_LINE_KEY" && c.expected == 1);
    }
}

// Switching sound off only changes the MUSIC global, which is not among the stored entries. The
// next launch therefore starts from 1 again and plays the loop.
TEST(StartUp, MusicStartsLoopedAtEveryLaunchEvenAfterSoundWasSwitchedOff) {
    std::vector<ISettings::Entry> stored;
    {
        Launch first;
        EXPECT_EQ(first.soundCalls(), std::vector<std::string>{"music_play BG_S.mp3"});
        EXPECT_TRUE(first.h.sound().musicPlaying);
        MUSIC = 0;  // switched off on the menu; not stored
        stored = first.h.settings().entries();
    }
    Launch second(LaunchOptions::afterEarlierLaunch(stored));
    EXPECT_EQ(MUSIC, 1);
    // There must be exactly one call, so start-up may not stop, restart or add any other sound.
    auto calls = second.h.sound().calls;
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "music_play");
    EXPECT_TRUE(calls[0].loop);
}

// Time is compared before and after the steps in the background: it must stand exactly still
// there, and move again only after the return. Both the music and all running effects are paused
// and resumed, music first each time.
TEST(Lifecycle, BackgroundStopsTheLoopAndPausesSoundThenForegroundResumes) {
    Launch launch;
    launch.h.sound().take();
    launch.h.stepSeconds(1);
    const double t = launch.h.director().time();

    launch.app.toBackground();
    EXPECT_EQ(launch.soundCalls(), (std::vector<std::string>{"music_pause", "pause_all"}));
    launch.h.stepSeconds(2);
    EXPECT_DOUBLE_EQ(launch.h.director().time(), t);

    launch.app.toForeground();
    EXPECT_EQ(launch.soundCalls(), (std::vector<std::string>{"music_resume", "resume_all"}));
    launch.h.stepSeconds(1);
    EXPECT_GT(launch.h.director().time(), t);
}

// The main loop must still stop and start with sound off; only the sound calls are skipped. The
// second round checks that the first left nothing behind that changes the next pause or return.
TEST(Lifecycle, WithSoundOffNeitherMusicNorEffectsArePausedOrResumed) {
    Launch launch;
    launch.h.sound().take();
    MUSIC = 0;
    for (int round = 0; round < 2; ++round) {
        launch.app.toBackground();
        EXPECT_FALSE(launch.h.director().isAnimating());
        launch.app.toForeground();
        EXPECT_TRUE(launch.h.director().isAnimating());
    }
    EXPECT_TRUE(launch.soundCalls().empty());
}

}  // namespace
}  // namespace tp::test
