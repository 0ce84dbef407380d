// assetgen: generates the game's asset pack into one flat folder.
//
//   assetgen --src REPO --out DIR [--art DIR] [-j N] [--only GROUP,GROUP]
//
// Every output file is a job registered by a group (registry.h). A job runs only when its output
// is missing or its recipe changed since the last run (a stamp per output holds the recipe's
// hash); outputs of jobs that no longer exist are deleted. Jobs run on a pool of threads and each
// writes into a scratch path that is renamed into place only when the job succeeds, so a failed
// or interrupted run never leaves a half-written file under a real name.
//
// Besides the jobs' files it writes CREDITS.md (a copy of the repository's), manifest.txt (every
// file the game may load, one a line) and a contact sheet per group in _sheets/. --only makes
// just the named groups' files (and sheets); every group is still registered, so the manifest
// and the clean-up of stale files always see the whole pack.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "art.h"
#include "audio.h"
#include "canvas.h"
#include "fileio.h"
#include "hash.h"
#include "registry.h"
#include "sheet.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Bump to make every output again for a reason no edit of the sources below shows (a tool
// outside the tree that now behaves differently).
constexpr const char* kFrameworkVersion = "assetgen-framework-4";

// The code every group draws, speaks and writes its files with, and every header: an edit of any
// of them can change any output, so it goes into the seed of every recipe and makes the whole
// pack again. A group's own .cpp (and what its recipe names) remakes only that group's files.
// A new shared .cpp belongs in this list.
constexpr const char* kSharedSources[] = {"art.cpp", "audio.cpp", "canvas.cpp", "fileio.cpp",
                                          "hash.cpp", "picture_job.cpp",
                                          // the jigsaw's layout tables, read from the game
                                          "../../games/jigsaw/src/jigsaw_layout.cpp"};

std::string frameworkRecipe(const std::string& src) {
    const fs::path dir = fs::path(src) / "tools/assetgen";
    std::vector<fs::path> files;
    for (const char* f : kSharedSources) files.push_back(dir / f);
    for (const fs::path& d : {dir, dir / "content"}) {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(d, ec))
            if (e.path().extension() == ".h") files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::string text = kFrameworkVersion;
    for (const auto& f : files)
        text += " " + f.lexically_relative(dir).string() + "=" + hashFile(f.string());
    return text;
}

struct Options {
    std::string src, out, art;
    unsigned jobs = 0;
    std::set<std::string> only;
};

void usage() {
    std::fprintf(stderr,
                 "usage: assetgen --src REPO --out DIR [--art DIR] [-j N] [--only GROUP,...]\n");
}

bool parseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--src") {
            if (!value(o.src)) return false;
        } else if (a == "--out") {
            if (!value(o.out)) return false;
        } else if (a == "--art") {
            if (!value(o.art)) return false;
        } else if (a == "-j") {
            if (!value(v)) return false;
            o.jobs = unsigned(std::max(1, std::atoi(v.c_str())));
        } else if (a == "--only") {
            if (!value(v)) return false;
            std::stringstream ss(v);
            for (std::string g; std::getline(ss, g, ',');)
                if (!g.empty()) o.only.insert(g);
        } else {
            return false;
        }
    }
    if (o.src.empty() || o.out.empty()) return false;
    if (o.art.empty()) o.art = o.src + "/tools/assetgen/node_modules/fluentui-emoji";
    if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    return true;
}

// Everything the pack needs from outside; each missing piece is named with what installs it.
bool checkTools(const Options& o) {
    bool ok = true;
    const struct {
        const char* program;
        const char* package;
    } tools[] = {
        {"festival", "festival"}, {"hts_engine", "htsengine"}, {"sox", "sox"}, {"lame", "lame"}};
    for (const auto& t : tools) {
        if (toolExists(t.program)) continue;
        std::fprintf(stderr,
                     "assetgen: the program '%s' is missing: install the Debian package '%s' "
                     "(tools/setup/deps.sh installs it)\n",
                     t.program, t.package);
        ok = false;
    }
    if (!fs::is_directory(o.art + "/icons/modern")) {
        std::fprintf(stderr,
                     "assetgen: the art package is missing at %s: run tools/setup/deps.sh (it "
                     "runs 'npm ci --ignore-scripts' in tools/assetgen)\n",
                     o.art.c_str());
        ok = false;
    }
    if (!fs::is_regular_file(packFontPath())) {
        std::fprintf(stderr,
                     "assetgen: the font %s is missing: install the Debian package "
                     "'fonts-comfortaa' (tools/setup/deps.sh installs it)\n",
                     packFontPath().c_str());
        ok = false;
    }
    return ok;
}

struct Stamp {
    std::string hash;
    long millis = 0;
};

std::map<std::string, Stamp> readStamps(const std::string& path) {
    std::map<std::string, Stamp> stamps;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        std::stringstream ss(line);
        std::string name, hash;
        long ms = 0;
        if (std::getline(ss, name, '\t') && std::getline(ss, hash, '\t') && (ss >> ms))
            stamps[name] = {hash, ms};
    }
    return stamps;
}

bool validName(const std::string& n) {
    return !n.empty() && n.find('/') == std::string::npos && n[0] != '.' && n[0] != '_' &&
           n != "manifest.txt" && n != "CREDITS.md" && n != "voices.tsv";
}

// One unit of work for the pool: a job's output or a contact sheet.
struct Task {
    std::string name;  // path relative to the pack
    std::string hash;
    std::function<bool(const std::string&)> make;
    long lastMillis = -1;
};

// Runs the tasks on `threads` workers, printing progress as "assets done/total".
std::vector<std::pair<std::string, Stamp>> runTasks(std::vector<Task>& tasks, const Options& o,
                                                    const std::string& tmpDir, size_t doneBefore,
                                                    size_t total, bool& allOk) {
    // Longest first (by the time they took last run; new ones count as long), so a slow job
    // does not start last and keep one core busy while the others idle.
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
        const long ta = a.lastMillis < 0 ? 1L << 40 : a.lastMillis;
        const long tb = b.lastMillis < 0 ? 1L << 40 : b.lastMillis;
        return ta > tb;
    });
    std::atomic<size_t> next{0};
    std::mutex lock;
    size_t done = doneBefore;
    const size_t step = std::max<size_t>(1, total / 25);
    std::vector<std::pair<std::string, Stamp>> made;
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (size_t i; (i = next++) < tasks.size();) {
            Task& t = tasks[i];
            const std::string tmp = tmpDir + "/" + fs::path(t.name).filename().string();
            const std::string dst = o.out + "/" + t.name;
            std::error_code ec;
            fs::remove(tmp, ec);
            const auto start = std::chrono::steady_clock::now();
            bool good = t.make(tmp);
            const long ms = long(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
            if (good && !fs::is_regular_file(tmp)) {
                std::fprintf(stderr, "assetgen: %s: the job wrote no file\n", t.name.c_str());
                good = false;
            }
            if (good) {
                fs::rename(tmp, dst, ec);
                if (ec) {
                    std::fprintf(stderr, "assetgen: cannot move %s into place: %s\n",
                                 t.name.c_str(), ec.message().c_str());
                    good = false;
                }
            } else {
                std::fprintf(stderr, "assetgen: FAILED %s\n", t.name.c_str());
                fs::remove(tmp, ec);
            }
            std::lock_guard<std::mutex> guard(lock);
            if (good) made.push_back({t.name, {t.hash, ms}});
            ok = ok && good;
            ++done;
            if (done % step == 0 || done == total) {
                std::printf("assets %zu/%zu\n", done, total);
                std::fflush(stdout);
            }
        }
    };
    std::vector<std::thread> pool;
    const unsigned n = std::min<unsigned>(o.jobs, unsigned(std::max<size_t>(1, tasks.size())));
    for (unsigned k = 0; k < n; ++k) pool.emplace_back(worker);
    for (auto& th : pool) th.join();
    allOk = allOk && ok;
    return made;
}

}  // namespace

// "assetgen --say TEXT RATE LEAD TAIL PAUSE PITCH POSTFILTER ALPHA CONSONANTS ONSET OUT": one
// clip through the pack's own speech pipeline, for trying a voice setting before it goes into a
// table. OUT is the MP3, or "NAME.levelled.wav" / "NAME.synthesised.wav" for the sound before it is
// encoded / as the synthesiser made it.
int say(int argc, char** argv) {
    if (argc != 13) {
        std::fprintf(stderr,
                     "usage: assetgen --say TEXT RATE LEAD TAIL PAUSE PITCH POSTFILTER ALPHA "
                     "CONSONANTS ONSET OUT\n");
        return 2;
    }
    const Voice v{std::atof(argv[3]), std::atof(argv[4]),  std::atof(argv[5]),
                  std::atoi(argv[6]), std::atof(argv[7]),  std::atof(argv[8]),
                  std::atof(argv[9]), std::atof(argv[10]), std::atof(argv[11])};
    const std::string out = argv[12];
    auto endsWith = [&](const std::string& tail) {
        return out.size() >= tail.size() &&
               out.compare(out.size() - tail.size(), tail.size(), tail) == 0;
    };
    const SpeechStage stage = endsWith(".synthesised.wav") ? SpeechStage::Synthesised
                              : endsWith(".levelled.wav")  ? SpeechStage::Levelled
                                                           : SpeechStage::Encoded;
    return speechMp3(argv[2], v, out, stage) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--say") return say(argc, argv);
    // librsvg's internal thread pool spins while idle; our own workers already use every core.
    setenv("RAYON_NUM_THREADS", "1", 0);
    Options o;
    if (!parseArgs(argc, argv, o)) {
        usage();
        return 2;
    }
    if (!checkTools(o)) return 1;

    std::error_code ec;
    const std::string stateDir = o.out + "/.assetgen";
    const std::string tmpDir = stateDir + "/tmp";
    fs::create_directories(tmpDir, ec);
    fs::create_directories(o.out + "/_sheets", ec);
    if (!fs::is_directory(tmpDir)) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", tmpDir.c_str());
        return 1;
    }

    Registry registry;
    const Context ctx{o.src, o.art, o.out};
    std::vector<GroupEntry> entries = groups();
    std::sort(entries.begin(), entries.end(), [](const GroupEntry& a, const GroupEntry& b) {
        return std::string(a.name) < std::string(b.name);
    });
    // Which jobs belong to the groups asked for: registration order is group by group.
    std::set<std::string> wanted;
    for (const auto& g : entries) {
        const size_t before = registry.jobs().size();
        g.fn(registry, ctx);
        if (o.only.empty() || o.only.count(g.name))
            for (size_t i = before; i < registry.jobs().size(); ++i)
                wanted.insert(registry.jobs()[i].name);
    }
    for (const auto& g : o.only) {
        bool known = false;
        for (const auto& e : entries) known = known || g == e.name;
        if (!known) {
            std::fprintf(stderr, "assetgen: no group named '%s'\n", g.c_str());
            return 2;
        }
    }

    // Names must be unique and flat: the game loads them by bare file name.
    std::set<std::string> names;
    bool namesOk = true;
    for (const auto& j : registry.jobs()) {
        if (!validName(j.name) || !names.insert(j.name).second) {
            std::fprintf(stderr, "assetgen: bad or repeated output name '%s'\n", j.name.c_str());
            namesOk = false;
        }
    }
    if (!namesOk) return 1;

    const std::string stampPath = stateDir + "/stamps.txt";
    auto stamps = readStamps(stampPath);
    const std::uint64_t seed = hashBytes(frameworkRecipe(o.src));

    std::vector<Task> todo;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> sheetMembers;
    for (const auto& j : registry.jobs()) {
        if (!wanted.count(j.name)) continue;
        const std::string h = hashHex(hashBytes(j.recipe, seed));
        if (!j.group.empty() && j.name.size() > 4 && j.name.substr(j.name.size() - 4) == ".png")
            sheetMembers[j.group].push_back({j.name, h});
        auto it = stamps.find(j.name);
        if (it != stamps.end() && it->second.hash == h && fs::is_regular_file(o.out + "/" + j.name))
            continue;
        todo.push_back({j.name, h, j.make, it != stamps.end() ? it->second.millis : -1});
    }

    const size_t total = wanted.size();
    bool allOk = true;
    std::printf("assets %zu/%zu (%zu to make)\n", total - todo.size(), total, todo.size());
    std::fflush(stdout);
    auto made = runTasks(todo, o, tmpDir, total - todo.size(), total, allOk);
    std::set<std::string> failed;
    for (const auto& t : todo) failed.insert(t.name);
    for (const auto& m : made) failed.erase(m.first);
    for (auto& m : made) stamps[m.first] = m.second;
    for (const auto& f : failed) stamps.erase(f);

    // Contact sheets: one per group, remade when any member changed.
    std::vector<Task> sheets;
    std::set<std::string> sheetNames;
    for (const auto& [group, members] : sheetMembers) {
        std::string all = hashFile(o.src + "/tools/assetgen/sheet.cpp") + "\n";
        for (const auto& [name, h] : members) all += name + "=" + h + "\n";
        const std::string name = "_sheets/" + group + ".png";
        sheetNames.insert(name);
        const std::string h = hashHex(hashBytes(all, seed));
        auto it = stamps.find(name);
        if (it != stamps.end() && it->second.hash == h && fs::is_regular_file(o.out + "/" + name))
            continue;
        std::vector<std::string> files;
        for (const auto& [n, unused] : members) files.push_back(o.out + "/" + n);
        sheets.push_back({name, h,
                          [files, sheetGroup = group](const std::string& path) {
                              return writeContactSheet(sheetGroup, files, path);
                          },
                          it != stamps.end() ? it->second.millis : -1});
    }
    if (!sheets.empty()) {
        bool sheetsOk = true;
        auto madeSheets = runTasks(sheets, o, tmpDir, 0, sheets.size(), sheetsOk);
        for (auto& m : madeSheets) stamps[m.first] = m.second;
        if (!sheetsOk) std::fprintf(stderr, "assetgen: some contact sheets failed\n");
    }

    // Files of jobs that no longer exist go; those of groups not asked for (--only) stay.
    {
        std::set<std::string> keepSheets = sheetNames;
        for (const auto& j : registry.jobs())
            if (!wanted.count(j.name) && !j.group.empty())
                keepSheets.insert("_sheets/" + j.group + ".png");
        for (auto it = stamps.begin(); it != stamps.end();) {
            if (names.count(it->first) || keepSheets.count(it->first)) {
                ++it;
                continue;
            }
            fs::remove(o.out + "/" + it->first, ec);
            std::printf("assets: removed %s (no longer generated)\n", it->first.c_str());
            it = stamps.erase(it);
        }
    }

    std::string stampText;
    for (const auto& [name, s] : stamps)
        stampText += name + "\t" + s.hash + "\t" + std::to_string(s.millis) + "\n";
    allOk = writeFileIfChanged(stampPath, stampText) && allOk;

    {
        std::string text;
        if (!readFile(o.src + "/CREDITS.md", text)) {
            std::fprintf(stderr, "assetgen: %s/CREDITS.md is missing\n", o.src.c_str());
            allOk = false;
        } else {
            allOk = writeFileIfChanged(o.out + "/CREDITS.md", text) && allOk;
        }
        std::string manifest;
        for (const auto& n : names) manifest += n + "\n";
        allOk = writeFileIfChanged(o.out + "/manifest.txt", manifest) && allOk;
        // Every voice clip with the words it says, from the same jobs that speak them.
        std::map<std::string, std::string> voices;
        for (const auto& j : registry.jobs())
            if (!j.words.empty()) voices[j.name] = j.words;
        std::string tsv;
        for (const auto& [name, words] : voices) tsv += name + "\t" + words + "\n";
        allOk = writeFileIfChanged(o.out + "/voices.tsv", tsv) && allOk;
    }

    if (!allOk) {
        std::fprintf(stderr, "assetgen: %zu file(s) failed; see the lines above\n", failed.size());
        return 1;
    }
    return 0;
}
