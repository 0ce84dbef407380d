/*
 * Implements picture sizes, text measuring, sound, settings and logging with little more than the
 * standard library. The sound player and one of the logs keep lists of what they were told, for a
 * caller to inspect. The settings hold a live set of values and a stored one, both in memory;
 * setters change the live set, and flush or endOfFrame copies it to the stored one.
 */
#include "engine/twins.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace tp {

// Reads only the first 24 bytes: the 8-byte signature, the chunk length, the IHDR tag at 12, the
// width at 16 and the height at 20. A shorter file gives no size, and the pixel data is not looked
// at.
std::optional<Size> readPngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(sig, sig + 8, h)) return std::nullopt;
    if (h[12] != 'I' || h[13] != 'H' || h[14] != 'D' || h[15] != 'R') return std::nullopt;
    // PNG stores numbers with the high byte first, so 00 00 01 00 is 256.
    auto be32 = [&](int o) {
        return uint32_t(h[o]) << 24 | uint32_t(h[o + 1]) << 16 | uint32_t(h[o + 2]) << 8 | h[o + 3];
    };
    uint32_t w = be32(16), hgt = be32(20);
    if (w == 0 || hgt == 0 || w > 16384 || hgt > 16384) return std::nullopt;
    return Size{float(w), float(hgt)};
}

std::optional<Size> PngHeaderPictureInfo::pictureSize(const std::string& path) {
    return readPngSize(path);
}

Size FixedTextMeasurer::measure(const std::string& text, const std::string&, float fontSize,
                                int outlineWidth) {
    // Count code points, not bytes, so accented text measures like the backend's.
    size_t chars = 0;
    // In UTF-8 each byte after the first of a character has the form 10xxxxxx and is skipped, so a
    // two-byte accented letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    // Five characters at size 20 with an outline of 1 measure 5 * 20 * 0.6 + 2 = 62 wide and 20 *
    // 1.2 + 2 = 26 high. A newline counts as one more character, not as a new line.
    return {float(chars) * fontSize * 0.6f + 2.0f * outlineWidth,
            fontSize * 1.2f + 2.0f * outlineWidth};
}

// Like the other calls, this goes to the forward player first, if there is one, and is then
// recorded. The music flags follow the calls made, not what is actually heard.
void RecordingSoundPlayer::playMusic(const std::string& path, bool loop) {
    if (m_forward) m_forward->playMusic(path, loop);
    calls.push_back({"music_play", path, 0, loop, 0});
    musicPlaying = true;
    musicPaused = false;
}
void RecordingSoundPlayer::pauseMusic() {
    if (m_forward) m_forward->pauseMusic();
    calls.push_back({"music_pause", "", 0, false, 0});
    musicPaused = true;
}
void RecordingSoundPlayer::resumeMusic() {
    if (m_forward) m_forward->resumeMusic();
    calls.push_back({"music_resume", "", 0, false, 0});
    musicPaused = false;
}
void RecordingSoundPlayer::setMusicVolume(float volume) {
    if (m_forward) m_forward->setMusicVolume(volume);
    calls.push_back({"music_volume", "", 0, false, volume});
    musicVolume = volume;
}
unsigned RecordingSoundPlayer::playEffect(const std::string& path, bool loop, float pitch,
                                          float pan, float gain) {
    // The forward player's own id is returned, so that stopEffect can hand it back to that player;
    // m_nextId serves only when there is none. Pitch, pan and gain are passed on but not recorded.
    unsigned id = m_forward ? m_forward->playEffect(path, loop, pitch, pan, gain) : m_nextId++;
    calls.push_back({"play", path, id, loop, 0});
    return id;
}
void RecordingSoundPlayer::stopEffect(unsigned id) {
    if (m_forward) m_forward->stopEffect(id);
    calls.push_back({"stop", "", id, false, 0});
}
void RecordingSoundPlayer::pauseAllEffects() {
    if (m_forward) m_forward->pauseAllEffects();
    calls.push_back({"pause_all", "", 0, false, 0});
}
void RecordingSoundPlayer::resumeAllEffects() {
    if (m_forward) m_forward->resumeAllEffects();
    calls.push_back({"resume_all", "", 0, false, 0});
}
void RecordingSoundPlayer::stopAllEffects() {
    if (m_forward) m_forward->stopAllEffects();
    calls.push_back({"stop_all", "", 0, false, 0});
}
std::vector<RecordingSoundPlayer::Call> RecordingSoundPlayer::take() {
    auto out = std::move(calls);
    // A moved-from vector has no guaranteed content, so it is cleared before new calls are
    // recorded.
    calls.clear();
    return out;
}

bool MemorySettings::getBool(const std::string& key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.value != 0;
}
// Counts as a write even when the value is unchanged. Bools are kept as 1 or 0, so getInt can read
// them too.
void MemorySettings::setBool(const std::string& key, bool value) {
    m_values[key] = {key, true, value ? 1 : 0};
    writes.push_back(key);
    m_dirty = true;
}
int MemorySettings::getInt(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second.value;
}
void MemorySettings::setInt(const std::string& key, int value) {
    m_values[key] = {key, false, value};
    writes.push_back(key);
    m_dirty = true;
}
bool MemorySettings::has(const std::string& key) const {
    return m_values.count(key) != 0;
}
// Stores and counts on each call, changed or not, whereas endOfFrame acts only after a set. Ten
// sets in a frame thus add one to frameWrites.
void MemorySettings::flush() {
    ++flushes;
    m_stored = m_values;
    m_dirty = false;
}
void MemorySettings::endOfFrame() {
    if (!m_dirty) return;
    ++frameWrites;
    m_stored = m_values;
    m_dirty = false;
}
// Sees only what has been stored, so a fresh set does not show yet. An empty result tells a key
// that was not stored from a stored 0, which getInt cannot do.
std::optional<int> MemorySettings::stored(const std::string& key) const {
    auto it = m_stored.find(key);
    if (it == m_stored.end()) return std::nullopt;
    return it->second.value;
}
std::vector<ISettings::Entry> MemorySettings::entries() const {
    std::vector<Entry> out;
    for (auto& [k, v] : m_values) out.push_back(v);
    return out;
}

void StderrLog::line(const std::string& tag, const std::string& message) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
}

void RecordingLog::line(const std::string& tag, const std::string& message) {
    // Keeps threads from changing lines at the same time and keeps the echo in the recorded order.
    std::lock_guard<std::mutex> lock(m_mutex);
    lines.push_back("[" + tag + "] " + message);
    if (m_echo) std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
}
// Searches the formatted line, so the text may include the tag, as in "[plist]".
bool RecordingLog::contains(const std::string& text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace tp
