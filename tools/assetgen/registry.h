// The asset generator's job list: every output file is one Job. Each group of the pack
// (chrome, sounds, jigsaw, ...) registers its jobs through a GroupRegistrar in its own .cpp,
// so a new group is a new file and nothing else changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

struct Job {
    // Output file name, flat inside the pack, exactly as the game loads it ("Play_BG_1.png").
    std::string name;
    // Contact-sheet group this file belongs to ("chrome", "jigsaw-masks"); "" = no sheet.
    std::string group;
    // Everything the output depends on, as text (parameters, source files and their hashes, a
    // version number of the drawing code). The job is rerun only when this text changes.
    std::string recipe;
    // Writes the file at outPath. Returns false (after printing one line naming the file and
    // the reason to stderr) on failure. Called from worker threads: must not touch shared state.
    std::function<bool(const std::string& outPath)> make;
    // For a voice clip, the words it says (voices.tsv lists them); "" for every other file.
    std::string words = {};
};

class Registry {
  public:
    void add(Job job) { m_jobs.push_back(std::move(job)); }
    const std::vector<Job>& jobs() const { return m_jobs; }

  private:
    std::vector<Job> m_jobs;
};

// Context handed to each group when it registers its jobs.
struct Context {
    std::string sourceDir;  // repository root
    std::string artDir;     // the installed art package (node_modules/...)
    std::string outDir;     // where the pack is written
};

using GroupFn = void (*)(Registry&, const Context&);

// A file-scope `static GroupRegistrar reg("chrome", &addChromeJobs);` adds a group.
struct GroupRegistrar {
    GroupRegistrar(const char* name, GroupFn fn);
};

struct GroupEntry {
    const char* name;
    GroupFn fn;
};
std::vector<GroupEntry>& groups();

}  // namespace assetgen
