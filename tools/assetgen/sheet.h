// Contact sheets: every picture of a group on one PNG, each in a labelled cell over a checker
// board (so transparency shows), for a person to review the pack at a glance.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes the sheet of `files` (PNG paths, in order) to `outPath`. A file that cannot be read
// gets a red cell instead of failing the sheet. Returns false only when the sheet cannot be
// written.
bool writeContactSheet(const std::string& title, const std::vector<std::string>& files,
                       const std::string& outPath);

}  // namespace assetgen
