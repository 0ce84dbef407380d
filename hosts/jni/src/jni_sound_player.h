// Sound on the phone: every call of the engine's sound player is forwarded to a static method
// of the host's sound class, which plays it with the platform's own players (a sound pool for
// effects, a media player for the music). Effect identifiers are the game's own (never 0,
// never reused) and mapped to the host's stream ids. A host without the class or a method
// plays nothing for that call, silently, and leaves no exception pending.
//
// Host methods, all static:
//   int  playEffect(String path, boolean loop, float pitch, float pan, float gain)  (0: none)
//   void stopEffect(int hostId)
//   void pauseAllEffects(), resumeAllEffects(), stopAllEffects()
//   void playMusic(String path, boolean loop), pauseMusic(), resumeMusic()
//   void setMusicVolume(float volume)
#pragma once

#include <jni.h>

#include <map>
#include <string>

#include "engine/services.h"

namespace tp {

class JniHostRequests;

class JniSoundPlayer : public ISoundPlayer {
  public:
    /// `host` finds classes through the app's class loader; `soundClass` is '/'-separated.
    JniSoundPlayer(JniHostRequests& host, std::string soundClass)
        : m_host(host), m_class(std::move(soundClass)) {}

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

  private:
    JniHostRequests& m_host;
    std::string m_class;
    unsigned m_nextId = 1;
    /// The game's effect id -> the host's stream id, for effects that may still play.
    std::map<unsigned, jint> m_streams;
};

}  // namespace tp
