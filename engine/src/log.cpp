/*
 * Sends a message to the current engine's log, or to stderr while no engine exists.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/engine.h"

namespace tp {
void logLine(const std::string& tag, const std::string& message) {
    if (Engine::exists()) {
        Engine::current().log().line(tag, message);
        return;
    }
    std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
}
}  // namespace tp
