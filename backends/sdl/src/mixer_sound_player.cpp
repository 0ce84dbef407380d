/*
 * Plays short effects and one music track through SDL_mixer. An effect goes from playEffect
 * through a cache of decoded chunks to an idle channel, and the caller gets an id that
 * m_channelIds ties to that channel. When a channel ends, SDL_mixer calls channelFinished, often
 * on the audio thread, so m_mutex guards the ids. SDL_mixer is never called with that mutex held,
 * since a halt runs the callback, which takes it. Without a sound device the playback calls do
 * nothing.
 */
#include "backends/sdl/mixer_sound_player.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace tp::sdl {

// The callback gets only a channel number, so it finds the player here; one enabled player at a
// time can be served.
MixerSoundPlayer* MixerSoundPlayer::s_instance = nullptr;

MixerSoundPlayer::MixerSoundPlayer(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine("sound", std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    // Set apart from m_enabled: if the device fails to open below, the destructor still has the
    // subsystem to shut down.
    m_audioStarted = true;
    // A missing MP3 decoder is only logged, as other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logLine("sound", std::string("no MP3 decoder: ") + Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine("sound", std::string("no sound device, playing silently: ") + Mix_GetError());
        return;
    }
    m_enabled = true;
    int n = std::clamp(channels, 1, kMaxChannels);
    Mix_AllocateChannels(n);
    // One id per channel, with 0 meaning idle. The table is sized before the callback is
    // registered, so the callback finds it ready.
    m_channelIds.assign(size_t(n), 0);
    s_instance = this;
    Mix_ChannelFinished(&MixerSoundPlayer::channelFinished);
}

MixerSoundPlayer::~MixerSoundPlayer() {
    if (m_enabled) {
        // The callback goes first, so the halts below no longer reach this object. Playback then
        // stops before the music and chunks it reads are freed, and the device closes last.
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        for (auto& [path, d] : m_chunks)
            if (d.chunk) Mix_FreeChunk(d.chunk);
        Mix_CloseAudio();
        s_instance = nullptr;
    }
    if (m_audioStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Runs on the audio thread (or inside Mix_HaltChannel): only clears bookkeeping.
void MixerSoundPlayer::channelFinished(int channel) {
    MixerSoundPlayer* self = s_instance;
    if (!self || channel < 0) return;
    std::lock_guard lock(self->m_mutex);
    if (size_t(channel) < self->m_channelIds.size()) self->m_channelIds[size_t(channel)] = 0;
}

// Returns the decoded sound, or null if it cannot be loaded. The cache keeps ownership, and a
// later trim may free the chunk, so the pointer is not for keeping.
Mix_Chunk* MixerSoundPlayer::chunk(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        it->second.lastUsed = ++m_useCount;
        return it->second.chunk;
    }
    // The file is opened and closed here: SDL_mixer leaks the stream it opened itself when
    // the file does not decode.
    Mix_Chunk* c = nullptr;
    if (SDL_RWops* rw = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb")) {
        c = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!c && m_reported.insert(path).second)
        logLine("sound", "cannot load sound " + (path.empty() ? std::string("(no file)") : path) +
                             ": " + Mix_GetError());
    // Failures are kept too, so a broken file is not decoded again at every cue.
    const size_t bytes = c ? size_t(c->alen) : 0;
    m_chunks.emplace(path, Decoded{c, bytes, ++m_useCount});
    m_decodedBytes += bytes;
    // The new chunk is not playing yet, so it is passed as the one to keep; otherwise a tight
    // budget could free it before playEffect starts it.
    trimDecoded(c);
    return c;
}

bool MixerSoundPlayer::chunkPlaying(const Mix_Chunk* c) const {
    const int n = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) return true;
    return false;
}

// Frees the least recently used chunks until the total fits the budget. With a budget of 10 and
// three chunks of 4, the total of 12 drops to 8 after one is freed. Playing chunks and `keep` are
// passed over, so the total may stay above the budget.
void MixerSoundPlayer::trimDecoded(const Mix_Chunk* keep) {
    while (m_decodedBytes > m_decodedBudget) {
        auto oldest = m_chunks.end();
        for (auto it = m_chunks.begin(); it != m_chunks.end(); ++it) {
            const Decoded& d = it->second;
            // Failed loads hold no bytes and stay as markers. Freeing a playing chunk would cut
            // its sound off.
            if (!d.chunk || d.chunk == keep || chunkPlaying(d.chunk)) continue;
            if (oldest == m_chunks.end() || d.lastUsed < oldest->second.lastUsed) oldest = it;
        }
        if (oldest == m_chunks.end()) return;  // everything left is playing
        m_decodedBytes -= oldest->second.bytes;
        Mix_FreeChunk(oldest->second.chunk);
        m_chunks.erase(oldest);
    }
}

void MixerSoundPlayer::setDecodedBudget(size_t bytes) {
    m_decodedBudget = bytes;
    if (m_enabled) trimDecoded(nullptr);
}

// Doubles the channels up to kMaxChannels, and returns false once that limit is reached. SDL_mixer
// grows first, and the id table follows before a sound is started on a new channel.
bool MixerSoundPlayer::grow() {
    int now = Mix_AllocateChannels(-1);
    if (now >= kMaxChannels) return false;
    int next = std::min(kMaxChannels, now * 2);
    Mix_AllocateChannels(next);
    std::lock_guard lock(m_mutex);
    m_channelIds.resize(size_t(next), 0);
    return true;
}

// Returns an id for stopEffect and isPlaying, or 0 if nothing was started.
unsigned MixerSoundPlayer::playEffect(const std::string& path, bool loop, float /*pitch*/,
                                      float pan, float gain) {
    if (!m_enabled) return 0;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Pick the channel ourselves so its volume and pan are set before the first sample.
    int ch = -1;
    // A second pass happens only after grow has added at least one idle channel, so the search
    // ends.
    while (ch < 0) {
        int n = Mix_AllocateChannels(-1);
        for (int i = 0; i < n && ch < 0; ++i)
            if (!Mix_Playing(i)) ch = i;
        if (ch < 0 && !grow()) {
            logLine("sound",
                    "all " + std::to_string(n) + " channels busy; " + path + " not played");
            return 0;
        }
    }
    Mix_Volume(ch, int(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Panning lowers the far side and leaves the near one full: a pan of 0.5 gives left 128 and
    // right 255, a pan of -1 gives 255 and 0.
    float p = std::clamp(pan, -1.0f, 1.0f);
    Mix_SetPanning(ch, uint8_t(std::lround(255 * std::min(1.0f, 1 - p))),
                   uint8_t(std::lround(255 * std::min(1.0f, 1 + p))));
    if (Mix_PlayChannel(ch, c, loop ? -1 : 0) < 0) {
        logLine("sound", "cannot play " + path + ": " + Mix_GetError());
        return 0;
    }
    unsigned id = m_nextId++;
    std::lock_guard lock(m_mutex);
    m_channelIds[size_t(ch)] = id;
    return id;
}

// Idle channels hold 0, so an id of 0 is turned away first; it would otherwise match one of them.
int MixerSoundPlayer::channelOf(unsigned id) const {
    if (id == 0) return -1;
    std::lock_guard lock(m_mutex);
    auto it = std::find(m_channelIds.begin(), m_channelIds.end(), id);
    return it == m_channelIds.end() ? -1 : int(it - m_channelIds.begin());
}

void MixerSoundPlayer::stopEffect(unsigned id) {
    if (!m_enabled) return;
    // Only this thread starts sounds, so a channel found here still plays `id` or nothing.
    int ch = channelOf(id);
    // channelOf has released the mutex by now, which matters because the halt runs channelFinished
    // on this thread.
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool MixerSoundPlayer::isPlaying(unsigned id) const {
    if (!m_enabled) return false;
    int ch = channelOf(id);
    // A paused effect still counts as playing, since Mix_Playing does not look at pauses.
    return ch >= 0 && Mix_Playing(ch);
}

void MixerSoundPlayer::pauseAllEffects() {
    if (!m_enabled) return;
    // SDL_mixer marks a paused channel with the tick count, so a pause in SDL's very first
    // millisecond would mark nothing.
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Pause(-1);
}
void MixerSoundPlayer::resumeAllEffects() {
    if (m_enabled) Mix_Resume(-1);
}
void MixerSoundPlayer::stopAllEffects() {
    if (m_enabled) Mix_HaltChannel(-1);
}

int MixerSoundPlayer::channelCount() const {
    // An argument of -1 asks for the count without changing it.
    return m_enabled ? Mix_AllocateChannels(-1) : 0;
}

// Starts the track from the beginning, loading it only if the path changed or nothing is loaded. A
// failed load is tried again at the next call but logged once.
void MixerSoundPlayer::playMusic(const std::string& path, bool loop) {
    if (!m_enabled) return;
    if (path != m_musicPath || !m_music) {
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
        m_musicPath = path;
        if (!m_music) {
            if (m_reported.insert(path).second)
                logLine("sound", "cannot load music " +
                                     (path.empty() ? std::string("(no file)") : path) + ": " +
                                     Mix_GetError());
            return;
        }
    }
    // Music counts plays, so 1 means once, while Mix_PlayChannel counts repeats, so 0 does.
    if (Mix_PlayMusic(m_music, loop ? -1 : 1) != 0)
        logLine("sound", "cannot play music " + path + ": " + Mix_GetError());
}

void MixerSoundPlayer::pauseMusic() {
    if (m_enabled) Mix_PauseMusic();
}
void MixerSoundPlayer::resumeMusic() {
    if (m_enabled) Mix_ResumeMusic();
}
void MixerSoundPlayer::setMusicVolume(float volume) {
    if (m_enabled)
        Mix_VolumeMusic(int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
bool MixerSoundPlayer::isMusicPlaying() const {
    return m_enabled && Mix_PlayingMusic();
}
bool MixerSoundPlayer::isMusicPaused() const {
    return m_enabled && Mix_PausedMusic();
}

}  // namespace tp::sdl
