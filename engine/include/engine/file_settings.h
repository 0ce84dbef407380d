// The stored-settings store on disk. Every change is written by the end of the frame in which
// it was made, to a temporary file renamed over the old one, so a crash never leaves a half
// written file. A file that cannot be read is set aside with a ".corrupt" suffix, the store
// starts empty (every key reads false / 0) and one line is logged.
#pragma once

#include <map>
#include <string>

#include "engine/services.h"

namespace tp {

class FileSettings : public ISettings {
  public:
    /// `path` is the settings file; its folder is created when missing.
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
    struct Value {
        bool isBool;
        int value;
    };
    std::string m_path;
    ILog& m_log;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
    bool m_writeOk = true;
};

}  // namespace tp
