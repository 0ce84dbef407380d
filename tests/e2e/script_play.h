// Playing the real program from its dumps: a script grows one step at a time, and each stage
// replays the script so far from a fresh start (a run with the same seed and the same commands is
// the same run) with a dump at its end, from which the next move is read.
//
//     e2e::ScriptPlay play("matching", "--seed 5");
//     json d = play.stage("wait 9\n");
//     if (auto b = e2e::touchableButton(d, "Main_Play.png")) d =
//     play.stage(e2e::tap(e2e::centre(*b)));
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

struct Point {
    double x, y;
};

/// The centre of a dumped node's box, in design units.
inline Point centre(const json& node) {
    const auto& b = node["box"];
    return {(b[0].get<double>() + b[2].get<double>()) / 2,
            (b[1].get<double>() + b[3].get<double>()) / 2};
}
inline double width(const json& node) {
    return node["box"][2].get<double>() - node["box"][0].get<double>();
}
inline bool onScreen(Point p) {
    return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}

/// The shown, touchable button with this picture, if the dump has one.
inline std::optional<json> touchableButton(const json& dump, const std::string& picture) {
    for (const auto& n : dump["nodes"])
        if (n["type"] == "Button" && n["picture"] == picture && n["shown"] == true &&
            n["touch"] == true)
            return n;
    return std::nullopt;
}

/// Whether a sound whose file name starts with `prefix` was played since the previous dump.
inline bool played(const json& dump, const std::string& prefix) {
    for (const auto& a : dump["audio"])
        if (a["op"] == "play" &&
            fs::path(a["file"].get<std::string>()).filename().string().rfind(prefix, 0) == 0)
            return true;
    return false;
}

inline std::string tap(Point p) {
    std::ostringstream s;
    s << "tap " << p.x << " " << p.y << "\n";
    return s.str();
}
inline std::string drag(Point from, Point to, double seconds) {
    std::ostringstream s;
    s << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << seconds << "\n";
    return s.str();
}

/// The staged runner of one test: its own folder, the script so far, and the program's options.
class ScriptPlay {
  public:
    ScriptPlay(const std::string& name, std::string options)
        : m_dir(fs::temp_directory_path() / ("tp_" + name + "_" + std::to_string(::getpid()))),
          m_options(std::move(options)) {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~ScriptPlay() { fs::remove_all(m_dir); }
    ScriptPlay(const ScriptPlay&) = delete;
    ScriptPlay& operator=(const ScriptPlay&) = delete;

    /// Runs the script so far plus `more` from a fresh start and returns the dump at its end.
    json stage(const std::string& more) {
        m_script += more;
        const std::string name = "stage" + std::to_string(++m_stages) + ".json";
        std::ofstream(m_dir / "script.txt") << m_script << "dump " << name << "\n";
        fs::remove_all(m_dir / "data");
        const std::string cmd = "cd '" + m_dir.string() + "' && SDL_AUDIODRIVER=dummy '" +
                                TP_GAME_EXE + "' --headless " + m_options +
                                " --data-dir data --script script.txt > out.txt 2>&1";
        const int status = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read("out.txt");
        return json::parse(read(name));
    }
    /// Adds commands (such as "shot x.png") to the script without running it.
    void append(const std::string& more) { m_script += more; }
    std::string read(const std::string& name) const {
        std::ifstream in(m_dir / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const fs::path& dir() const { return m_dir; }

  private:
    fs::path m_dir;
    std::string m_options;
    std::string m_script;
    int m_stages = 0;
};

/// From launch through the splash (and the info board of a fresh data folder) to the level
/// board: taps play and waits `settle` seconds; returns the dump there.
inline json launchToLevelBoard(ScriptPlay& play, int settle) {
    json d = play.stage("wait 9\n");
    if (auto next = touchableButton(d, "Info_Next.png"))
        d = play.stage(tap(centre(*next)) + "wait 2\n");
    auto start = touchableButton(d, "Main_Play.png");
    EXPECT_TRUE(start) << "no play button on the menu";
    if (!start) return d;
    return play.stage(tap(centre(*start)) + "wait " + std::to_string(settle) + "\n");
}

}  // namespace e2e
