/*
 * Forwards each sound call to the wrapped player first and then appends a record of it, so the
 * list follows the order in which the calls were made. Fields that a call has no use for are
 * recorded as empty, 0 or false.
 */
#include "sound_tee.h"

#include <utility>

namespace tp::desktop {

void SoundTee::keep(Call c) {
    m_calls.push_back(std::move(c));
}

void SoundTee::playMusic(const std::string& path, bool loop) {
    m_player.playMusic(path, loop);
    keep({"music_play", path, 0, loop, 0});
}

void SoundTee::pauseMusic() {
    m_player.pauseMusic();
    keep({"music_pause", "", 0, false, 0});
}

void SoundTee::resumeMusic() {
    m_player.resumeMusic();
    keep({"music_resume", "", 0, false, 0});
}

void SoundTee::setMusicVolume(float volume) {
    m_player.setMusicVolume(volume);
    keep({"music_volume", "", 0, false, volume});
}

unsigned SoundTee::playEffect(const std::string& path, bool loop, float pitch, float pan,
                              float gain) {
    unsigned id = m_player.playEffect(path, loop, pitch, pan, gain);
    // The id comes from the real player, so a later stop record can be matched to this one. Pitch,
    // pan and gain are not kept.
    keep({"play", path, id, loop, 0});
    return id;
}

void SoundTee::stopEffect(unsigned id) {
    m_player.stopEffect(id);
    keep({"stop", "", id, false, 0});
}

void SoundTee::pauseAllEffects() {
    m_player.pauseAllEffects();
    keep({"pause_all", "", 0, false, 0});
}

void SoundTee::resumeAllEffects() {
    m_player.resumeAllEffects();
    keep({"resume_all", "", 0, false, 0});
}

void SoundTee::stopAllEffects() {
    m_player.stopAllEffects();
    keep({"stop_all", "", 0, false, 0});
}

std::vector<SoundTee::Call> SoundTee::take() {
    // Hands over the list and leaves an empty one, so no call is returned twice.
    return std::exchange(m_calls, {});
}

}  // namespace tp::desktop
