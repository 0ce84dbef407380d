// Effects and music through SDL_mixer on the dummy and disk audio drivers (real time).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "backends/sdl/mixer_sound_player.h"
#include "rig.h"

namespace tp::sdl::test {
namespace {

/// A mono 16-bit 44.1 kHz sine tone as a WAV file.
void writeTone(const std::string& path, double seconds, double hz = 440) {
    const int rate = 44100;
    // The fraction of a sample is dropped: 2 s gives 88200 samples, so 176400 bytes of data.
    auto n = uint32_t(seconds * rate);
    std::vector<int16_t> samples(n);
    // The peak of 12000 is well below the 16-bit limit of 32767, and high enough for the disk
    // driver test to tell the tone from silence by its threshold of 4000.
    for (uint32_t i = 0; i < n; ++i)
        samples[i] = int16_t(12000 * std::sin(2 * M_PI * hz * i / rate));
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the value's bytes as they lie in memory. WAV fields are little-endian, so
    // the header comes out right only on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus 2 bytes
    // a sample. For 88200 samples that is 176436.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: 44100 samples of 2 bytes each, 88200. It must agree with the rate above
    // and the sample size below.
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    f.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(n * 2));
}

void waitSeconds(double s) {
    // Real time passes here, as SDL plays on its own clock. Whole milliseconds only: 0.01 becomes
    // 10.
    SDL_Delay(Uint32(s * 1000));
}

class Sound : public ::testing::Test {
  protected:
    // SDL reads the variable when the audio is opened, so it is set before a test body builds its
    // player. The last argument overwrites what an earlier test in the same process left there,
    // such as the disk driver.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    TempDir dir;
};

TEST_F(Sound, StaleIdNeverStopsTheSoundThatReusedItsChannel) {
    writeTone(dir.file("short.wav"), 0.05);
    writeTone(dir.file("long.wav"), 5);
    MixerSoundPlayer player(1);  // one channel, so the second sound must reuse it
    ASSERT_TRUE(player.enabled());
    unsigned first = player.playEffect(dir.file("short.wav"));
    ASSERT_NE(first, 0u);
    // Polls every 10 ms for about a second at most, though the clip lasts only 50 ms, so a slow
    // machine has room and a quick one goes on at once.
    for (int i = 0; i < 100 && player.isPlaying(first); ++i) waitSeconds(0.01);
    ASSERT_FALSE(player.isPlaying(first));
    unsigned second = player.playEffect(dir.file("long.wav"));
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    // SDL_mixer counts channels from 0, so with one channel both sounds must have had channel 0.
    // That makes the next stop a real test: a player that went by the channel alone would silence
    // the second sound.
    EXPECT_EQ(player.channelOf(second), 0);
    player.stopEffect(first);
    EXPECT_TRUE(player.isPlaying(second));
    player.stopEffect(second);
    EXPECT_FALSE(player.isPlaying(second));
    // Ids are never handed out again, even after a stop.
    unsigned third = player.playEffect(dir.file("long.wav"));
    EXPECT_GT(third, second);
}

// Ten times as many cues as channels. The clip lasts 2 s so that the first cue is still sounding
// when the fortieth has been started and all are checked.
TEST_F(Sound, ABurstOfCuesGrowsTheChannelsAndDropsNone) {
    writeTone(dir.file("cue.wav"), 2);
    MixerSoundPlayer player(4);
    ASSERT_TRUE(player.enabled());
    std::vector<unsigned> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(player.playEffect(dir.file("cue.wav")));
    for (unsigned id : ids) EXPECT_TRUE(player.isPlaying(id)) << id;
    EXPECT_GE(player.channelCount(), 40);
    player.stopAllEffects();
    for (unsigned id : ids) EXPECT_FALSE(player.isPlaying(id)) << id;
}

TEST_F(Sound, PauseAndResumeAllEffects) {
    // Shorter than both waits of 0.3 s below, so an effect that played only once would have ended
    // by the last check.
    writeTone(dir.file("loop.wav"), 0.2);
    MixerSoundPlayer player;
    ASSERT_TRUE(player.enabled());
    unsigned a = player.playEffect(dir.file("loop.wav"), true);
    unsigned b = player.playEffect(dir.file("loop.wav"), true);
    player.pauseAllEffects();
    // Asks SDL_mixer itself, not the player, so the pause is seen to have reached the channel.
    EXPECT_EQ(Mix_Paused(player.channelOf(a)), 1);
    EXPECT_EQ(Mix_Paused(player.channelOf(b)), 1);
    waitSeconds(0.3);  // paused loops keep their channels
    EXPECT_TRUE(player.isPlaying(a));
    player.resumeAllEffects();
    EXPECT_EQ(Mix_Paused(player.channelOf(a)), 0);
    EXPECT_EQ(Mix_Paused(player.channelOf(b)), 0);
    waitSeconds(0.3);  // longer than the clip: a loop goes on
    EXPECT_TRUE(player.isPlaying(a));
}

TEST_F(Sound, MusicLoopsPausesAndStopsAtItsEndWhenNotLooped) {
    writeTone(dir.file("music.wav"), 0.15);
    MixerSoundPlayer player;
    ASSERT_TRUE(player.enabled());
    player.playMusic(dir.file("music.wav"), true);
    player.setMusicVolume(0.5f);
    // An argument of -1 reads the volume without changing it. SDL_mixer's full volume is 128, so
    // 0.5 must arrive as 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    // More than three times the length of the clip, so music still playing here must have looped.
    waitSeconds(0.5);
    EXPECT_TRUE(player.isMusicPlaying());
    player.pauseMusic();
    EXPECT_TRUE(player.isMusicPaused());
    player.resumeMusic();
    EXPECT_FALSE(player.isMusicPaused());

    // Started while the looped music still plays: the new call must replace it and its looping, or
    // the music would still be heard after 0.6 s, four times the clip.
    player.playMusic(dir.file("music.wav"), false);
    waitSeconds(0.6);
    EXPECT_FALSE(player.isMusicPlaying());
}

#ifdef TP_TEST_MP3
TEST_F(Sound, PlaysMp3EffectsAndMusic) {
    MixerSoundPlayer player;
    ASSERT_TRUE(player.enabled());
    unsigned id = player.playEffect(TP_TEST_MP3);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(player.isPlaying(id));
    player.playMusic(TP_TEST_MP3, true);
    EXPECT_TRUE(player.isMusicPlaying());
}
#endif

TEST_F(Sound, BadFilesAndUnknownIdsAreHarmless) {
    MixerSoundPlayer player;
    ASSERT_TRUE(player.enabled());
    {
        // The inner block closes the stream, so the text is on disk before the player opens the
        // file.
        std::ofstream f(dir.file("junk.mp3"));
        f << "not a sound";
    }
    EXPECT_EQ(player.playEffect(dir.file("junk.mp3")), 0u);
    EXPECT_EQ(player.playEffect(""), 0u);
    player.playMusic(dir.file("junk.mp3"), true);
    EXPECT_FALSE(player.isMusicPlaying());
    // 0 is what a failed playEffect returns, so a caller may well hand it back. No effect has
    // started in this test, so 12345 is unknown too.
    player.stopEffect(0);
    player.stopEffect(12345);
}

// A plain TEST, as the fixture's SetUp would choose the dummy driver. Every call must be harmless
// on a player that is not enabled.
TEST(SoundDevice, WithoutADeviceTheGameRunsOnSilently) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TempDir dir;
    writeTone(dir.file("cue.wav"), 0.1);
    ::testing::internal::CaptureStderr();
    {
        MixerSoundPlayer player;
        EXPECT_FALSE(player.enabled());
        EXPECT_EQ(player.playEffect(dir.file("cue.wav")), 0u);
        player.playMusic(dir.file("cue.wav"), true);
        player.pauseAllEffects();
        player.resumeAllEffects();
        player.stopAllEffects();
        player.setMusicVolume(0.3f);
        player.pauseMusic();
        player.resumeMusic();
        EXPECT_FALSE(player.isMusicPlaying());
    }
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("no sound device"), std::string::npos) << err;
    // One line for the whole life of the player: the missing device is reported once, not again by
    // each call that finds no sound.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(SoundDevice, TheDiskDriverReceivesTheMixedTone) {
    TempDir dir;
    std::string out = dir.file("mixed.raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    // Both variables must be set before the player opens the audio, as they choose the driver and
    // the file it writes.
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    writeTone(dir.file("tone.wav"), 0.3);
    {
        // The block ends the player's life before the file is read back.
        MixerSoundPlayer player;
        ASSERT_TRUE(player.enabled());
        ASSERT_NE(player.playEffect(dir.file("tone.wav")), 0u);
        waitSeconds(0.4);
    }
    std::ifstream f(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 4096u);
    const auto* s = reinterpret_cast<const int16_t*>(bytes.data());
    int loud = 0;
    // Silence is samples at 0. A sine with a peak of 12000 is beyond 4000 for roughly three
    // quarters of its length, so 0.3 s of it leaves far more than the 1000 loud samples asked for,
    // even if some of the tone is lost.
    for (size_t i = 0; i < bytes.size() / 2; ++i) loud += std::abs(int(s[i])) > 4000;
    EXPECT_GT(loud, 1000);
}

TEST_F(Sound, DecodedEffectsStayUnderTheirBoundLeastRecentlyPlayedFirstNeverWhilePlaying) {
    writeTone(dir.file("long.wav"), 3);
    writeTone(dir.file("a.wav"), 0.05, 300);
    writeTone(dir.file("b.wav"), 0.05, 500);
    MixerSoundPlayer player(4);
    ASSERT_TRUE(player.enabled());
    // Three seconds outlast the 0.2 s wait below, so this sound is still playing until it is
    // stopped by hand.
    const unsigned longId = player.playEffect(dir.file("long.wav"));
    ASSERT_NE(longId, 0u);
    const size_t longBytes = player.decodedBytes();
    ASSERT_GT(longBytes, 0u);
    // A bound smaller than one sound: only what plays, and the sound just cued, are kept.
    player.setDecodedBudget(1);
    EXPECT_EQ(player.decodedBytes(), longBytes) << "a playing sound is never freed";
    ASSERT_NE(player.playEffect(dir.file("a.wav")), 0u);
    const size_t withA = player.decodedBytes();
    EXPECT_GT(withA, longBytes);
    waitSeconds(0.2);  // a.wav has finished
    // Now neither earlier sound plays, so cueing b.wav may free both. The two short clips have the
    // same length and differ only in pitch, so a.wav's share, withA less longBytes, is also
    // b.wav's.
    player.stopEffect(longId);
    ASSERT_NE(player.playEffect(dir.file("b.wav")), 0u);
    EXPECT_EQ(player.decodedBytes(), withA - longBytes) << "only b.wav is left, as large as a.wav";
    // A freed sound plays again: it is decoded again.
    EXPECT_NE(player.playEffect(dir.file("long.wav")), 0u);
    // Not an exact size, as b.wav was cued a moment ago and may still be playing and held.
    EXPECT_GE(player.decodedBytes(), longBytes);
    // A generous bound keeps them all.
    player.setDecodedBudget(MixerSoundPlayer::kDefaultDecodedBudget);
    ASSERT_NE(player.playEffect(dir.file("a.wav")), 0u);
    // The long sound plus the two short ones, each of them withA less longBytes.
    EXPECT_EQ(player.decodedBytes(), longBytes + 2 * (withA - longBytes));
}

}  // namespace
}  // namespace tp::sdl::test
