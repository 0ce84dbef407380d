// Logging through the current engine's log service: one line per problem.
#pragma once

#include <string>

namespace tp {
/// Writes one line under `tag` (to standard error when no engine exists).
void logLine(const std::string& tag, const std::string& message);
}  // namespace tp
