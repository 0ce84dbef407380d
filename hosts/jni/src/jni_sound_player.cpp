/*
 * Passes the engine's sound calls to static host methods through JniHostRequests::callStatic and
 * keeps the table that links the game's effect ids to host streams. playEffect adds an entry,
 * stopEffect and stopAllEffects remove entries, and the remaining calls pass straight through.
 * Only playEffect reports a failure, as id 0.
 */
#include "jni_sound_player.h"

#include "jni_host_requests.h"

namespace tp {

namespace {
// Effects that were never stopped are forgotten beyond this many (their host streams have
// long ended; a stop of a forgotten id is ignored, as for any finished effect).
constexpr size_t kKeepStreams = 256;
}  // namespace

void JniSoundPlayer::playMusic(const std::string& path, bool loop) {
    m_host.callStatic(m_class, "playMusic", "(Ljava/lang/String;Z)V",
                      {JniArg::string(path), JniArg::boolean(loop)});
}

void JniSoundPlayer::pauseMusic() {
    m_host.callStatic(m_class, "pauseMusic", "()V", {});
}

void JniSoundPlayer::resumeMusic() {
    m_host.callStatic(m_class, "resumeMusic", "()V", {});
}

void JniSoundPlayer::setMusicVolume(float volume) {
    m_host.callStatic(m_class, "setMusicVolume", "(F)V", {JniArg::real(volume)});
}

unsigned JniSoundPlayer::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                    float gain) {
    jint stream = 0;
    if (!m_host.callStatic(m_class, "playEffect", "(Ljava/lang/String;ZFFF)I",
                           {JniArg::string(path), JniArg::boolean(loop), JniArg::real(pitch),
                            JniArg::real(pan), JniArg::real(gain)},
                           &stream) ||
        stream == 0)
        return 0;
    const unsigned id = m_nextId++;
    // Zero means "no effect" to the caller, so the counter skips it when it wraps.
    if (m_nextId == 0) m_nextId = 1;
    // The map is ordered by id, so trimming from begin() drops the smallest, which is the oldest
    // until the counter wraps: with ids 1 to 256 stored, adding 257 forgets 1.
    m_streams[id] = stream;
    while (m_streams.size() > kKeepStreams) m_streams.erase(m_streams.begin());
    return id;
}

void JniSoundPlayer::stopEffect(unsigned id) {
    auto it = m_streams.find(id);
    if (it == m_streams.end()) return;
    const jint stream = it->second;
    // Erased before the host is called, so a second stop of the same id goes no further.
    m_streams.erase(it);
    m_host.callStatic(m_class, "stopEffect", "(I)V", {JniArg::integer(stream)});
}

void JniSoundPlayer::pauseAllEffects() {
    m_host.callStatic(m_class, "pauseAllEffects", "()V", {});
}

void JniSoundPlayer::resumeAllEffects() {
    m_host.callStatic(m_class, "resumeAllEffects", "()V", {});
}

void JniSoundPlayer::stopAllEffects() {
    m_streams.clear();
    m_host.callStatic(m_class, "stopAllEffects", "()V", {});
}

}  // namespace tp
