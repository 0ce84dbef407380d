// The script's `dump`: one JSON object describing the game at this moment. Tools and tests
// outside the process rely on its fields; change them only by adding.
//
//   time      game seconds since start
//   scene     class name of the running scene; stack: class names, bottom first
//   transition  true while the scene change fades (no touch or key reaches a scene then)
//   globals   every game-wide value by name
//   settings  every stored key present, by name
//   nodes     the running scene's nodes in draw order (the engine's node list)
//   audio     the sound player calls since the previous dump: op, file, id, loop, value
//   host      the host requests since the previous dump, by host method name
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/services.h"
#include "engine/twins.h"

namespace tp::desktop {

nlohmann::json globalsJson();
nlohmann::json settingsJson(const ISettings& settings);
/// Sound calls; `file` is the file name as the game names it (no folder).
nlohmann::json audioJson(const std::vector<RecordingSoundPlayer::Call>& calls);

nlohmann::json stateDump(const Director& director, const ISettings& settings,
                         const std::vector<RecordingSoundPlayer::Call>& audio,
                         const std::vector<std::string>& host);

}  // namespace tp::desktop
