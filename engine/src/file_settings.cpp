#include "engine/file_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tp {

namespace {
constexpr const char* kHeader = "tinypuzzles-settings 1";

// A key is written as one word: no spaces, no control characters.
bool validKey(const std::string& k) {
    if (k.empty() || k.size() > 200) return false;
    for (unsigned char c : k)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

FileSettings::FileSettings(std::string path, ILog& log) : m_path(std::move(path)), m_log(log) {
    load();
}

void FileSettings::load() {
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) return;
    std::ifstream in(m_path, std::ios::binary);
    std::map<std::string, Value> values;
    bool ok = bool(in);
    std::string line;
    int lineNo = 0;
    std::string why;
    if (ok && (!std::getline(in, line) || line != kHeader)) {
        ok = false;
        why = "missing header";
    }
    while (ok && std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        std::istringstream ls(line);
        std::string type, key, value, extra;
        ls >> type >> key >> value;
        int v = 0;
        if (!(ls >> extra).fail() || !validKey(key) || !parseInt(value, v) ||
            (type != "bool" && type != "int") || (type == "bool" && v != 0 && v != 1)) {
            ok = false;
            why = "bad line " + std::to_string(lineNo + 1);
            break;
        }
        values[key] = {type == "bool", v};
    }
    if (ok) {
        m_values = std::move(values);
        return;
    }
    // Keep the unreadable file for a person to look at, and start from defaults.
    std::string aside = m_path + ".corrupt";
    std::filesystem::rename(m_path, aside, ec);
    m_log.line("settings", "unreadable settings file " + m_path + " (" + why + "), moved to " +
                               aside + "; starting from defaults");
}

bool FileSettings::getBool(const std::string& key) const {
    auto it = m_values.find(key);
    return it != m_values.end() && it->second.value != 0;
}

void FileSettings::setBool(const std::string& key, bool value) {
    if (!validKey(key)) return;
    m_values[key] = {true, value ? 1 : 0};
    m_dirty = true;
}

int FileSettings::getInt(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? 0 : it->second.value;
}

void FileSettings::setInt(const std::string& key, int value) {
    if (!validKey(key)) return;
    m_values[key] = {false, value};
    m_dirty = true;
}

bool FileSettings::has(const std::string& key) const {
    return m_values.count(key) != 0;
}

std::vector<ISettings::Entry> FileSettings::entries() const {
    std::vector<Entry> out;
    for (auto& [k, v] : m_values) out.push_back({k, v.isBool, v.value});
    return out;
}

void FileSettings::endOfFrame() {
    if (m_dirty) flush();
}

void FileSettings::flush() {
    std::error_code ec;
    std::filesystem::path p(m_path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string text = std::string(kHeader) + "\n";
    for (auto& [k, v] : m_values)
        text += std::string(v.isBool ? "bool " : "int ") + k + " " + std::to_string(v.value) + "\n";

    // Write a temporary file, sync it, and rename it over the old one: the old file stays
    // whole until the new one is complete.
    std::string tmp = m_path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    size_t done = 0;
    while (ok && done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            ok = false;
        else
            done += size_t(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    if (ok && std::rename(tmp.c_str(), m_path.c_str()) != 0) ok = false;
    if (ok) {
        // The rename itself lives in the folder: sync it too, or a power cut may bring back the
        // old file.
        std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
        int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    if (!ok) {
        if (m_writeOk)
            m_log.line("settings", "cannot write " + m_path + ": " + std::strerror(errno));
        ::unlink(tmp.c_str());
        m_writeOk = false;
        return;  // stays dirty: the next frame tries again
    }
    m_writeOk = true;
    m_dirty = false;
}

}  // namespace tp
