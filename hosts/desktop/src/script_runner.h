// Runs a parsed script against the running game, stepping it at exactly 1/60 s however fast the
// machine is, so a script with a seed is the same run every time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "backends/sdl/sdl_platform.h"
#include "desktop_host.h"
#include "engine/engine.h"
#include "engine/twins.h"
#include "script.h"

namespace tp::desktop {

struct ScriptSession {
    Engine& engine;
    GameApp& app;
    sdl::SdlPlatform& platform;
    /// Plays through the mixer and keeps the calls for the dumps.
    RecordingSoundPlayer& sound;
    DesktopHostRequests& host;
    /// A window is open: draw and show every step (a person's input is ignored).
    bool showFrames = false;
    /// Called after every frame stepped (random play checks the game there).
    std::function<void()> afterStep;
    /// Called after every frame shown in the window.
    std::function<void()> afterPresent;
};

/// How the GPU drew the counted frame through the kept frame, for the count's log line:
/// "as drawn: 1.02 screens blended (under 2 boxes, 3.1 % of the screen) and 1.00 copied".
std::string asDrawnText(const gles2::OverdrawCount& counted);

/// Runs one command (a `quit` does nothing). False, with the reason in `why`, when it could not
/// be carried out.
bool runScriptCommand(ScriptSession& session, const ScriptCommand& command, std::string* why);

/// Runs the commands in order, up to the end or `quit`. False, with "FILE:LINE: ..." in
/// `error`, when a command could not be carried out (a picture or dump that cannot be written).
bool runScript(const std::vector<ScriptCommand>& commands, ScriptSession& session,
               const std::string& file, std::string* error);

}  // namespace tp::desktop
