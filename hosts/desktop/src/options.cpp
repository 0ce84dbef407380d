/*
 * Turns the command line into a DesktopOptions, or into an error message and no options at all.
 * Each value is checked as it is read; rules between options and the default data folder wait
 * until the whole line has been seen. The environment is reached only through the lookup passed
 * in, so a caller can supply something other than processEnv.
 */
#include "options.h"

#include <charconv>
#include <cstdlib>

namespace tp::desktop {
namespace {

// The whole string must be the number: from_chars stops at the first character it cannot use, so
// "12x" is refused by the end test. Leading spaces and "+" are refused, as is "-" for unsigned
// types. `out` may have been written even when this returns false.
template <class T>
bool parseNumber(const std::string& s, T& out) {
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool parseWindow(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    constexpr int kLargest = 16384;
    // The split is at the first 'x', so "10x20x30" leaves "20x30" as the height and fails. Each
    // side must be 1 to 16384.
    return parseNumber(s.substr(0, x), w) && parseNumber(s.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= kLargest && h <= kLargest;
}

}  // namespace

std::string processEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    // getenv returns null for an unset name, and a std::string must not be built from null. Unset
    // and empty therefore look the same to callers.
    return v ? v : "";
}

std::string defaultDataDir(const EnvLookup& env) {
    std::string xdg = env("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg + "/tinypuzzles";
    std::string home = env("HOME");
    if (!home.empty()) return home + "/.local/share/tinypuzzles";
    // With neither variable set, the folder is relative to the working directory.
    return "tinypuzzles-data";
}

const char* usage() {
    return "usage: tinypuzzles [--window WxH] [--headless] [--script FILE] [--seed N]\n"
           "                   [--data-dir DIR] [--assets DIR] [--monkey SECONDS] [--tour DIR]\n";
}

std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args,
                                           const std::string& defaultAssets, const EnvLookup& env,
                                           std::string* error) {
    DesktopOptions o;
    o.assetsDir = defaultAssets;
    auto fail = [&](const std::string& message) -> std::optional<DesktopOptions> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            o.headless = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later in the line still fails.
            o.help = true;
            continue;
        }
        const bool takesValue = a == "--window" || a == "--script" || a == "--seed" ||
                                a == "--data-dir" || a == "--assets" || a == "--monkey" ||
                                a == "--tour";
        if (!takesValue) return fail("unknown option '" + a + "'");
        if (i + 1 >= args.size()) return fail(a + " needs a value");
        // Steps past the value, so it is not read as an option, even if it starts with dashes. A
        // repeated option overwrites the earlier value.
        const std::string& v = args[++i];
        if (a == "--window") {
            if (!parseWindow(v, o.width, o.height))
                return fail("--window wants WIDTHxHEIGHT in pixels, such as 1024x768, not '" + v +
                            "'");
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!parseNumber(v, seed))
                return fail("--seed wants a whole number from 0 up, not '" + v + "'");
            o.seed = seed;
        } else if (a == "--monkey") {
            uint64_t seconds = 0;
            // Parsed as 64 bits and limited to one day first, so the cast to int below cannot lose
            // anything.
            if (!parseNumber(v, seconds) || seconds == 0 || seconds > 24 * 3600)
                return fail("--monkey wants a number of game seconds from 1 to 86400, not '" + v +
                            "'");
            o.monkeySeconds = static_cast<int>(seconds);
        } else if (v.empty()) {
            return fail(a + " needs a value");
        } else if (a == "--script") {
            o.script = v;
        } else if (a == "--tour") {
            o.tourDir = v;
        } else if (a == "--data-dir") {
            o.dataDir = v;
        } else {
            // Only --assets is left here. A new option added to takesValue without a branch of its
            // own would end up setting the assets folder.
            o.assetsDir = v;
        }
    }
    // Checked after the loop, so the order of the options does not matter.
    if (o.monkeySeconds && !o.script.empty())
        return fail("--monkey and --script do not go together");
    if (!o.tourDir.empty() && (o.monkeySeconds || !o.script.empty()))
        return fail("--tour goes with neither --monkey nor --script");
    // The tour starts from a fresh data folder of its own unless it is given one.
    if (o.dataDir.empty() && !o.tourDir.empty()) o.dataDir = o.tourDir + "/data";
    // Must stay after the tour's line, which acts only while the folder is still empty.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir(env);
    return o;
}

}  // namespace tp::desktop
