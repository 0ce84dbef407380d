/*
 * Turns script text into a list of commands. Each line loses its comment and outer blanks, its
 * first word is looked up in a table of command shapes, and the remaining words are checked
 * against that shape: one file name, or a fixed count of numbers. The first bad line ends the
 * parse with a message, and the commands read so far are discarded.
 */
#include "script.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace tp::desktop {
namespace {

// One row of the command table. A new operation needs a row here and a case in the runner's
// switch.
struct Shape {
    const char* name;
    ScriptOp op;
    int numbers;    // how many numbers follow
    bool path;      // a file name follows instead
    int timeIndex;  // which number is a duration (must not be negative), or -1
};

constexpr Shape kShapes[] = {
    {"wait", ScriptOp::Wait, 1, false, 0},
    {"tap", ScriptOp::Tap, 2, false, -1},
    {"down", ScriptOp::Down, 2, false, -1},
    {"move", ScriptOp::Move, 2, false, -1},
    {"up", ScriptOp::Up, 2, false, -1},
    {"drag", ScriptOp::Drag, 5, false, 4},
    {"back", ScriptOp::Back, 0, false, -1},
    {"background", ScriptOp::Background, 0, false, -1},
    {"foreground", ScriptOp::Foreground, 0, false, -1},
    {"scaleview", ScriptOp::ScaleView, 1, false, -1},
    {"shot", ScriptOp::Shot, 0, true, -1},
    {"dump", ScriptOp::Dump, 0, true, -1},
    {"overdraw", ScriptOp::Overdraw, 0, false, -1},
    {"fps", ScriptOp::Fps, 0, false, -1},
    {"quit", ScriptOp::Quit, 0, false, -1},
};

// A number as people write them: no hex, no inf or nan.
bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    for (char c : s)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' ||
              c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole word must be used up: "1-2" passes the character check but strtod stops after the
    // 1, and "1e999" overflows to infinity, so both are refused.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string trim(const std::string& s) {
    const char* ws = " \t\r";
    auto a = s.find_first_not_of(ws);
    if (a == std::string::npos) return "";
    // Some other character exists here, so the backward search cannot fail. For "  tap 5 \r", a is
    // 2 and the last index is 6, giving length 5: "tap 5".
    return s.substr(a, s.find_last_not_of(ws) - a + 1);
}

// One command may not run the game for longer than this (a typo such as "wait 50000").
constexpr double kLongestTime = 3600;

}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text,
                                                      const std::string& file, std::string* error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and the whole line is kept. A '#' starts a comment
        // anywhere, so a file name cannot contain one.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty()) continue;
        auto fail = [&](const std::string& what) -> std::optional<std::vector<ScriptCommand>> {
            if (error)
                *error = file + ":" + std::to_string(lineNo) + ": " + what + ": " + trim(raw);
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string name;
        words >> name;
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (name == s.name) shape = &s;
        if (!shape) return fail("unknown command '" + name + "'");

        ScriptCommand cmd{shape->op, {}, "", lineNo, trim(raw)};
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);
        if (shape->path) {
            if (args.size() != 1) return fail(std::string(shape->name) + " takes one file name");
            cmd.path = args[0];
        } else {
            if (static_cast<int>(args.size()) != shape->numbers)
                return fail(std::string(shape->name) + " takes " + std::to_string(shape->numbers) +
                            (shape->numbers == 1 ? " number" : " numbers"));
            for (const std::string& a : args) {
                double v = 0;
                if (!parseNumber(a, v)) return fail("'" + a + "' is not a number");
                cmd.numbers.push_back(v);
            }
            if (shape->timeIndex >= 0) {
                // The count check above keeps this index in range: in "drag 100 100 600 400 0.5",
                // index 4 picks 0.5.
                const double t = cmd.numbers[static_cast<size_t>(shape->timeIndex)];
                if (t < 0) return fail("a time cannot be negative");
                if (t > kLongestTime) return fail("a time longer than an hour");
            }
        }
        out.push_back(std::move(cmd));
    }
    return out;
}

}  // namespace tp::desktop
