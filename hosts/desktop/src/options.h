// The desktop program's command line. Every option is optional:
//   --window WxH   the window size in pixels the game sees (default 1024x768)
//   --headless     no window: offscreen rendering, sound through SDL's dummy driver
//   --script FILE  run the commands in FILE instead of waiting for a person, then exit
//   --seed N       seed of the random source (default: from the operating system)
//   --data-dir DIR where the stored settings live (default $XDG_DATA_HOME/tinypuzzles)
//   --assets DIR   the asset pack (default: the one the build made)
//   --monkey S     random play for S game seconds, checking the game every frame
//   --tour DIR     the game plays itself through every level, leaving pictures and a page in DIR
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tp::desktop {

struct DesktopOptions {
    int width = 1024;
    int height = 768;
    bool headless = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    /// Random play for this many game seconds (0: none).
    int monkeySeconds = 0;
    /// The tour's folder (empty: no tour).
    std::string tourDir;
    bool help = false;
};

/// Reads an environment variable ("" when unset); replaceable in tests.
using EnvLookup = std::function<std::string(const std::string&)>;
std::string processEnv(const std::string& name);

/// Parses the arguments after the program name. Nothing, with a message naming the option,
/// when an option is unknown, lacks its value or has a malformed one.
std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args,
                                           const std::string& defaultAssets, const EnvLookup& env,
                                           std::string* error);

/// $XDG_DATA_HOME/tinypuzzles, else ~/.local/share/tinypuzzles, else ./tinypuzzles-data.
std::string defaultDataDir(const EnvLookup& env);

/// The usage text.
const char* usage();

}  // namespace tp::desktop
