// The stored-settings store on disk. Every change is written by the end of the frame in which
// it was made, to a temporary file of this process's own renamed over the old one, so a crash
// never leaves a half written file and two programs on one folder never see an empty one.
// The file is read line by line: a line that cannot be read is dropped with one log line and
// every other value is kept. Only a file without its header line is set aside with a
// ".corrupt" suffix; then the store starts empty (every key reads false / 0).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

namespace tp {

/// What a settings file holds, as read from its text.
struct SettingsText {
    struct Value {
        bool isBool;
        int value;
    };
    /// False when the first line is not the header: nothing else was read.
    bool headerOk = false;
    std::map<std::string, Value> values;
    /// The lines that could not be read: 1-based line number and the line as written.
    std::vector<std::pair<int, std::string>> dropped;
};

/// Reads the text of a settings file. LF or CRLF line ends; a blank line is skipped; a line is
/// `bool KEY 0|1` or `int KEY N` with N a decimal int. A later line for a key wins.
SettingsText parseSettingsText(std::string_view text);

class FileSettings : public ISettings {
  public:
    /// `path` is the settings file; its folder is created when missing. Temporary files left by
    /// writers that died (killed mid-write) are removed.
    FileSettings(std::string path, ILog& log);
    bool getBool(const std::string& key) const override;
    void setBool(const std::string& key, bool value) override;
    int getInt(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    bool has(const std::string& key) const override;
    void flush() override;
    void endOfFrame() override;
    std::vector<Entry> entries() const override;
    const std::string& path() const { return m_path; }
    /// True when the last write reached the disk.
    bool lastWriteOk() const { return m_writeOk; }

  private:
    void load();
    void removeStaleTemporaries();
    using Value = SettingsText::Value;
    std::string m_path;
    std::string m_tmpPath;
    ILog& m_log;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
    bool m_writeOk = true;
};

}  // namespace tp
