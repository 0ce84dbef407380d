// Random play: a bot that plays the running game as a restless child would (taps live buttons,
// drags pieces to places right and wrong, scrolls, presses back, sends the game to the
// background and back, squeezes it with scaleView) and checks the game after every frame. It
// finds what to touch in the running scene's nodes, as the state dump lists them, so it plays any
// scene without knowing it.
//
// Every move is written as a script line before it runs (to `reproFile`, flushed line by line,
// so it survives a crash), and run through the script runner: the file with the same seed is the
// same run.
//
//     tinypuzzles --headless --seed 7 --monkey 600
//     tinypuzzles --headless --seed 7 --script monkey-7.txt   # the run again, up to its failure
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/file_settings.h"
#include "engine/services.h"
#include "script_runner.h"

namespace tp::desktop {

/// The program's log: every line to standard error, and kept for random play to look at.
class WatchedLog : public ILog {
  public:
    void line(const std::string& tag, const std::string& message) override;
    /// Start keeping lines (random play takes them every frame).
    void keep() { m_keep = true; }
    /// The lines kept since the last take, as "[tag] message".
    std::vector<std::string> take();

  private:
    std::mutex m_mutex;
    bool m_keep = false;
    std::vector<std::string> m_lines;
};

struct MonkeyOptions {
    int seconds = 60;
    uint64_t seed = 0;
    /// Where the moves are written as a script.
    std::string reproFile;
    /// The command line that plays the moves again, for the failure report.
    std::string replay;
    /// What the program holds (textures, sounds, heap). Called after every frame; with `report`
    /// (at every change of scene and every 10 s of game time) it returns a line that is logged
    /// with the wall clock and the running scene, so that a memory sampler outside can tell
    /// which scene each of its samples belongs to; it may keep maxima between reports. None:
    /// nothing logged.
    std::function<std::string(bool report)> memory;
};

/// Plays until `seconds` of game time have passed, or the first broken rule. Returns 0 when every
/// frame held; otherwise prints the rule, the seed and the script that leads there, and returns 1
/// (or 128 + the signal when told to stop).
int runMonkey(ScriptSession& session, FileSettings& settings, WatchedLog& log,
              const MonkeyOptions& options);

/// The rules checked after every frame, one message per broken rule (empty when all hold).
/// `musicBefore` is MUSIC at the end of the frame before; `calls` the sound calls of this frame;
/// `logLines` the log lines of this frame.
std::vector<std::string> checkFrame(const Director& director, const ISettings& settings,
                                    int musicBefore,
                                    const std::vector<RecordingSoundPlayer::Call>& calls,
                                    const std::vector<std::string>& logLines);

}  // namespace tp::desktop
