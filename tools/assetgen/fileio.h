// Whole-file reads and writes.
#pragma once

#include <string>

namespace assetgen {

// Reads the whole file into `out`; false when it cannot be read.
bool readFile(const std::string& path, std::string& out);

// Writes `bytes` to `path` through a temporary file renamed over it, and only when the content
// differs, so an unchanged file keeps its time stamp. Prints one line on failure.
bool writeFileIfChanged(const std::string& path, const std::string& bytes);

}  // namespace assetgen
