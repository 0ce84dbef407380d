// The sound cues: file names, the single voice channel, and silence while MUSIC is not 1.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "app/bridge_mp3.h"
#include "launch.h"

namespace tp::test {
namespace {

// One cue and what it should play. voice marks the cues that use the single voice channel and
// therefore make a stop call before the play call.
struct CueCase {
    const char* name;
    std::function<void()> cue;
    const char* file;
    bool voice;
};

// A sample of numbers for each cue method. Vocal_Sound is left out because it picks its clip at
// random and has no fixed file name, so the tests that need it call it separately.
std::vector<CueCase> everyCue() {
    return {
        {"Tap 1", [] { Bridge_Mp3::Tap_Method(1); }, "Tap_1.mp3", false},
        {"Tap 2", [] { Bridge_Mp3::Tap_Method(2); }, "Tap_2.mp3", false},
        {"Tap 7", [] { Bridge_Mp3::Tap_Method(7); }, "Tap_7.mp3", false},
        {"Tap 11", [] { Bridge_Mp3::Tap_Method(11); }, "Tap_11.mp3", false},
        {"Tap 12", [] { Bridge_Mp3::Tap_Method(12); }, "Tap_12.mp3", false},
        {"Effect 1", [] { Bridge_Mp3::Effect_Method(1); }, "Sparkle_S_1.mp3", false},
        {"Effect 5", [] { Bridge_Mp3::Effect_Method(5); }, "Sparkle_S_5.mp3", false},
        {"LC 1", [] { Bridge_Mp3::LC_Sound(1); }, "LC_S1.mp3", false},
        {"LC 4", [] { Bridge_Mp3::LC_Sound(4); }, "LC_S4.mp3", false},
        {"L1 37", [] { Bridge_Mp3::L1_Sound(37); }, "L1_Obj_S37.mp3", true},
        {"L2 29", [] { Bridge_Mp3::L2_Sound(29); }, "L2_Obj_S29.mp3", true},
        {"L5 15", [] { Bridge_Mp3::L5_Sound(15); }, "L5_Obj_S15.mp3", true},
        {"Alpha 1", [] { Bridge_Mp3::Alphabet_Sound(1); }, "Alpha_S1.mp3", true},
        {"L7 26", [] { Bridge_Mp3::L7_Sound(26); }, "L7_Obj_S26.mp3", true},
    };
}

class SoundCues : public ::testing::Test {
  protected:
    // Start-up has already started the background music. Emptying the record here lets each test
    // count only its own calls.
    SoundCues() { launch.h.sound().take(); }
    Launch launch;
};

// The record is emptied after every cue, so the call counts are per cue. The play call is looked
// up from the back because a voice puts its stop call in front of it.
TEST_F(SoundCues, EachCuePlaysItsFileOnce) {
    for (const CueCase& c : everyCue()) {
        c.cue();
        auto calls = launch.h.sound().take();
        const auto& play = calls.back();
        EXPECT_EQ(play.op, "play") << c.name;
        EXPECT_EQ(std::filesystem::path(play.file).filename(), c.file) << c.name;
        EXPECT_FALSE(play.loop) << c.name;
        // A voice first stops the previous voice; an effect does nothing else.
        EXPECT_EQ(calls.size(), c.voice ? 2u : 1u) << c.name;
        if (c.voice) {
            // The channel must hold the id of the voice just started, since the next voice stops
            // whatever id it finds there.
            EXPECT_EQ(VocalSound, play.id) << c.name;
        }
    }
}

// The recording twin keeps no pitch, pan or gain: this player does.
class LevelsPlayer : public RecordingSoundPlayer {
  public:
    // Notes the levels, then leaves the rest to the recording player, so ids and call records work
    // as usual.
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override {
        levels.push_back({pitch, pan, gain});
        return RecordingSoundPlayer::playEffect(path, loop, pitch, pan, gain);
    }
    std::vector<std::array<float, 3>> levels;
};

// MUSIC must be 1 or no cue would reach the player, hence the reset. The other services are
// borrowed from the headless engine and only the sound player is swapped. The expected count has
// one extra for the praise cue, which is not in the table.
TEST(SoundCueLevels, EveryCuePlaysAtNormalPitchCentredAtFullGain) {
    resetGameValues();
    Headless h;
    LevelsPlayer player;
    EngineServices services = h.engine().services();
    services.sound = &player;
    Engine engine(services, 1);  // the current engine while this test plays
    for (const CueCase& c : everyCue()) c.cue();
    Bridge_Mp3::Vocal_Sound();
    ASSERT_EQ(player.levels.size(), everyCue().size() + 1);
    for (const auto& l : player.levels) EXPECT_EQ(l, (std::array<float, 3>{1.0f, 0.0f, 1.0f}));
}

// The first voice stops id 0, the start value of VocalSound, although no voice has played yet. The
// second stop must name the first voice and not the tap that came in between.
TEST_F(SoundCues, AVoiceStopsThePreviousVoiceButNeverAnEffect) {
    Bridge_Mp3::L1_Sound(3);
    const unsigned first = VocalSound;
    Bridge_Mp3::Tap_Method(7);  // an effect during the voice: the voice plays on
    Bridge_Mp3::Alphabet_Sound(4);
    const unsigned second = VocalSound;
    EXPECT_NE(first, second);
    EXPECT_EQ(launch.soundCalls(),
              (std::vector<std::string>{"stop 0", "play L1_Obj_S3.mp3", "play Tap_7.mp3",
                                        "stop " + std::to_string(first), "play Alpha_S4.mp3"}));
}

// The voice id is a global and not part of a scene, so a voice started on the splash can still be
// stopped from the menu. The record is emptied after the change so that only the praise cue's stop
// and play remain.
TEST_F(SoundCues, VocalSoundSurvivesASceneChange) {
    Bridge_Mp3::L2_Sound(5);
    const unsigned voice = VocalSound;
    launch.h.stepSeconds(5.1);  // the splash hands over to the menu
    ASSERT_EQ(launch.sceneName(), "HelloWorld");
    launch.h.sound().take();
    Bridge_Mp3::Vocal_Sound();
    auto calls = launch.h.sound().take();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "stop");
    EXPECT_EQ(calls[0].id, voice);
}

// Comparing sets checks both directions: no clip outside the nine, and none of the nine missing.
// With even draws a given clip is missed 300 times with a chance of (8/9)^300, below 1e-15, and
// the launch's fixed seed makes the outcome repeatable.
TEST_F(SoundCues, PraiseIsOneOfTheNineClips) {
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        Bridge_Mp3::Vocal_Sound();
        seen.insert(std::filesystem::path(launch.h.sound().take().back().file).filename());
    }
    std::set<std::string> nine;
    for (int k = 1; k <= 9; ++k) nine.insert("Vocal_S_" + std::to_string(k) + ".mp3");
    EXPECT_EQ(seen, nine);
}

// MUSIC silences effects and voices as well as music. A voice is played first so that VocalSound
// holds an id that a silenced cue could wrongly overwrite.
TEST_F(SoundCues, WithSoundOffNoCuePlaysAndTheVoiceChannelKeepsItsValue) {
    Bridge_Mp3::L7_Sound(2);
    const unsigned voice = VocalSound;
    launch.h.sound().take();
    // A copy from before the silent cues. If one of them drew a number, the engine's next number
    // would no longer match this copy's.
    Random untouched = Engine::current().random();

    MUSIC = 0;
    for (const CueCase& c : everyCue()) c.cue();
    Bridge_Mp3::Vocal_Sound();
    EXPECT_TRUE(launch.h.sound().calls.empty());
    EXPECT_EQ(VocalSound, voice);
    // A silent praise cue draws no number either.
    EXPECT_EQ(Engine::current().random().next(), untouched.next());
}

}  // namespace
}  // namespace tp::test
