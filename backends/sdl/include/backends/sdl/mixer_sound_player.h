// MixerSoundPlayer: effects and music through SDL_mixer (MP3 through libmpg123).
//
// Effect identifiers count up and are never reused. Each channel remembers which identifier
// it plays, and forgets it when the sound finishes (SDL_mixer's channel-finished callback), so
// stopping by a stale identifier never stops whatever the channel plays now. Channels grow on
// demand, so a burst of cues never drops one. Without a sound device every call does nothing
// and the game runs on silently (one log line says so).
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/services.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace tp::sdl {

class MixerSoundPlayer : public ISoundPlayer {
  public:
    /// Opens the default sound device. Only one player may exist at a time.
    explicit MixerSoundPlayer(int channels = 32);
    ~MixerSoundPlayer() override;
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    /// Whether a sound device opened.
    bool enabled() const { return m_enabled; }

    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    /// Pitch is not offered by SDL_mixer and is ignored; pan is -1 (left) to 1 (right); gain 0..1.
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    /// Whether the effect with this identifier is still playing (or paused).
    bool isPlaying(unsigned id) const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    int channelCount() const;
    /// The channel the effect plays on, or -1.
    int channelOf(unsigned id) const;

    /// Decoded effects are kept for the next cue up to this many bytes; beyond it the least
    /// recently played that no channel is playing are freed (and decoded again when cued).
    void setDecodedBudget(size_t bytes);
    /// Bytes of decoded effects held now.
    size_t decodedBytes() const { return m_decodedBytes; }
    /// The default bound on decoded effects.
    static constexpr size_t kDefaultDecodedBudget = size_t(16) << 20;

    /// The largest number of channels it grows to.
    static constexpr int kMaxChannels = 256;

  private:
    static void channelFinished(int channel);
    Mix_Chunk* chunk(const std::string& path);
    bool chunkPlaying(const Mix_Chunk* c) const;
    void trimDecoded(const Mix_Chunk* keep);
    bool grow();

    bool m_enabled = false;
    bool m_audioStarted = false;
    unsigned m_nextId = 1;
    // Which id each channel plays (0 = none). Written by the audio thread when a channel
    // finishes, so guarded by the mixer's audio lock and this mutex.
    mutable std::mutex m_mutex;
    std::vector<unsigned> m_channelIds;
    struct Decoded {
        Mix_Chunk* chunk = nullptr;  ///< null: the file does not decode (not tried again)
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    std::map<std::string, Decoded> m_chunks;
    size_t m_decodedBytes = 0;
    size_t m_decodedBudget = kDefaultDecodedBudget;
    uint64_t m_useCount = 0;
    std::set<std::string> m_reported;
    _Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    static MixerSoundPlayer* s_instance;
};

}  // namespace tp::sdl
