#include "engine/file_settings.h"

#include <fcntl.h>
#include <signal.h>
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

bool parseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits on spaces and tabs; more than `max` words gives max + 1 (so "too many" shows).
std::vector<std::string_view> words(std::string_view line, size_t max) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size() && out.size() <= max) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

bool parseLine(std::string_view line, std::string& key, SettingsText::Value& value) {
    auto w = words(line, 3);
    if (w.size() != 3 || (w[0] != "bool" && w[0] != "int")) return false;
    key.assign(w[1]);
    int v = 0;
    if (!validKey(key) || !parseInt(w[2], v)) return false;
    const bool isBool = w[0] == "bool";
    if (isBool && v != 0 && v != 1) return false;
    value = {isBool, v};
    return true;
}

// A line as it can be shown in a log: control bytes escaped, long lines cut.
std::string printable(const std::string& line) {
    constexpr size_t kShown = 60;
    std::string out;
    for (size_t i = 0; i < line.size() && i < kShown; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    if (line.size() > kShown) out += "...";
    return out;
}

// A whole log of dropped lines helps nobody: the first few, then how many more.
constexpr size_t kDroppedLinesLogged = 8;
}  // namespace

SettingsText parseSettingsText(std::string_view text) {
    SettingsText out;
    int lineNo = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (lineNo == 1) {
            out.headerOk = line == kHeader;
            if (!out.headerOk) return out;
            continue;
        }
        if (line.empty()) continue;
        std::string key;
        SettingsText::Value value{};
        if (parseLine(line, key, value))
            out.values[key] = value;
        else
            out.dropped.emplace_back(lineNo, std::string(line));
    }
    return out;
}

FileSettings::FileSettings(std::string path, ILog& log)
    : m_path(std::move(path)),
      m_tmpPath(m_path + ".tmp." + std::to_string(::getpid())),
      m_log(log) {
    load();
    removeStaleTemporaries();
}

void FileSettings::load() {
    std::error_code ec;
    const auto status = std::filesystem::status(m_path, ec);
    if (!std::filesystem::exists(status)) return;
    if (!std::filesystem::is_regular_file(status)) {
        m_log.line("settings", m_path + " is not a file: starting from defaults, not saving");
        return;
    }
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream whole;
    whole << in.rdbuf();
    SettingsText read = parseSettingsText(whole.str());
    if (!in.bad() && read.headerOk) {
        m_values = std::move(read.values);
        for (size_t i = 0; i < read.dropped.size() && i < kDroppedLinesLogged; ++i) {
            const auto& [lineNo, text] = read.dropped[i];
            m_log.line("settings", m_path + ":" + std::to_string(lineNo) +
                                       ": unreadable line dropped, other values kept: '" +
                                       printable(text) + "'");
        }
        if (read.dropped.size() > kDroppedLinesLogged)
            m_log.line("settings", m_path + ": " +
                                       std::to_string(read.dropped.size() - kDroppedLinesLogged) +
                                       " more unreadable lines dropped");
        // The file is written again without them.
        m_dirty = !read.dropped.empty();
        return;
    }
    // Keep the unreadable file for a person to look at, and start from defaults.
    std::string aside = m_path + ".corrupt";
    std::filesystem::rename(m_path, aside, ec);
    m_log.line("settings", "unreadable settings file " + m_path + " (missing header), moved to " +
                               aside + "; starting from defaults");
}

void FileSettings::removeStaleTemporaries() {
    std::filesystem::path p(m_path);
    const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : ".";
    const std::string prefix = p.filename().string() + ".tmp";
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        bool stale = rest.empty();  // the single shared name of older versions
        int pid = 0;
        if (rest.size() > 1 && rest[0] == '.' && parseInt(rest.substr(1), pid) && pid > 0 &&
            pid != ::getpid())
            stale = ::kill(pid, 0) != 0 && errno == ESRCH;  // its writer is gone
        std::error_code rmEc;
        if (stale) std::filesystem::remove(it->path(), rmEc);
    }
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
    // Nothing changed since the file was read or last written: it already says this. Every
    // launch flushes once at start-up, and two syncs there would only delay the first frame.
    if (!m_dirty) return;
    std::error_code ec;
    std::filesystem::path p(m_path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    std::string text = std::string(kHeader) + "\n";
    for (auto& [k, v] : m_values)
        text += std::string(v.isBool ? "bool " : "int ") + k + " " + std::to_string(v.value) + "\n";

    // Write a temporary file, sync it, and rename it over the old one: the old file stays
    // whole until the new one is complete.
    // The temporary name is this process's own: two programs on one folder never truncate
    // each other's file, so whichever rename comes last leaves a whole file.
    const std::string& tmp = m_tmpPath;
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
