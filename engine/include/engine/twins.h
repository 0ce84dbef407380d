// Null and recording twins of the engine's services, for tests and headless tools.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/services.h"

namespace tp {

/// Reads a PNG's width and height from its header (the IHDR chunk), without decoding.
class PngHeaderPictureInfo : public IPictureInfo {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
};
/// The header reader on its own: width and height of a PNG file, or nothing.
std::optional<Size> readPngSize(const std::string& path);

/// Measures text deterministically: each character is 0.6 × the size wide, a line is 1.2 × the
/// size tall, and the outline adds its width on each side.
class FixedTextMeasurer : public ITextMeasurer {
  public:
    Size measure(const std::string& text, const std::string& fontPath, float fontSize,
                 int outlineWidth) override;
};

/// Keeps every sound call in order. On its own it plays nothing and effect ids count up from 1;
/// given a player to pass the calls on to (the desktop program's mixer), it plays through it and
/// records the ids that player hands out.
class RecordingSoundPlayer : public ISoundPlayer {
  public:
    explicit RecordingSoundPlayer(ISoundPlayer* forward = nullptr) : m_forward(forward) {}
    struct Call {
        std::string op;  // play, stop, pause_all, resume_all, stop_all, music_play,
                         // music_pause, music_resume, music_volume
        std::string file;
        unsigned id = 0;
        bool loop = false;
        float value = 0;
    };
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    std::vector<Call> calls;
    float musicVolume = 1;
    bool musicPlaying = false;
    bool musicPaused = false;
    /// Hands back the calls since the last take and forgets them.
    std::vector<Call> take();

  private:
    ISoundPlayer* m_forward;
    unsigned m_nextId = 1;
};

/// Settings in memory (never on disk).
class MemorySettings : public ISettings {
  public:
    bool getBool(const std::string& key) const override;
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    bool has(const std::string& key) const override;
    /// An asked-for write: counted, and stores the values at once.
    void flush() override;
    /// The director's end-of-frame write: stores the values when something changed.
    void endOfFrame() override;
    std::vector<Entry> entries() const override;
    /// What a settings file would hold now: the value as of the last write, if any.
    std::optional<int> stored(const std::string& key) const;
    int flushes = 0;
    int frameWrites = 0;              ///< end-of-frame writes that had a change to store
    std::vector<std::string> writes;  ///< keys in the order they were set

  private:
    std::map<std::string, Entry> m_values;
    std::map<std::string, Entry> m_stored;
    bool m_dirty = false;
};

/// Log lines to standard error (thread-safe).
class StderrLog : public ILog {
  public:
    void line(const std::string& tag, const std::string& message) override;

  private:
    std::mutex m_mutex;
};

/// Keeps log lines (and optionally echoes them to standard error).
class RecordingLog : public ILog {
  public:
    explicit RecordingLog(bool echo = false) : m_echo(echo) {}
    void line(const std::string& tag, const std::string& message) override;
    std::vector<std::string> lines;
    bool contains(const std::string& text) const;

  private:
    bool m_echo;
    std::mutex m_mutex;
};

}  // namespace tp
