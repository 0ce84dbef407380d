// Passes every sound call on to the real player and keeps it, for the script's state dumps.
#pragma once

#include <vector>

#include "engine/services.h"
#include "engine/twins.h"

namespace tp::desktop {

class SoundTee : public ISoundPlayer {
  public:
    using Call = RecordingSoundPlayer::Call;
    explicit SoundTee(ISoundPlayer& player) : m_player(player) {}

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

    /// The calls since the last take, in order.
    std::vector<Call> take();

  private:
    void keep(Call c);
    ISoundPlayer& m_player;
    std::vector<Call> m_calls;
};

}  // namespace tp::desktop
