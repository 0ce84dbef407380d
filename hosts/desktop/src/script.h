// Scripts: what a person would do, one command a line, for tests and demos. Coordinates are in
// design units (1024 x 768, origin bottom left); times are seconds of game time.
//
//     # open the game and look at it
//     wait 5.5
//     tap 512 200
//     drag 100 100 600 400 0.5
//     shot menu.png
//     dump menu.json
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tp::desktop {

enum class ScriptOp {
    Wait,  // S
    Tap,   // X Y
    Down,  // X Y
    Move,  // X Y
    Up,    // X Y
    Drag,  // X1 Y1 X2 Y2 S
    Back,
    Background,
    Foreground,
    ScaleView,  // V
    Shot,       // FILE.png
    Dump,       // FILE.json
    Overdraw,   // logs the blended pixels of the current frame, counted on the GPU
    Fps,        // logs the frames drawn per second of real time since the previous fps
    Quit,
};

struct ScriptCommand {
    ScriptOp op;
    std::vector<double> numbers;
    std::string path;
    int line = 0;      ///< 1-based line in the file
    std::string text;  ///< the line as written, for messages
};

/// Parses a whole script. Nothing, with "FILE:LINE: what is wrong", when any line names an
/// unknown command or is malformed; then nothing of the script runs.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text,
                                                      const std::string& file, std::string* error);

}  // namespace tp::desktop
