// Small stable hashes for recipes: the same text gives the same number on every machine and
// every run, so a stamp written by one build is understood by the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace assetgen {

// 64-bit FNV-1a of the bytes, continuing from `seed` (so several pieces can be chained).
std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed = 0xcbf29ce484222325ull);

// The hash as 16 lower-case hex digits.
std::string hashHex(std::uint64_t hash);

// Hex hash of a file's bytes, or "missing" when it cannot be read. Put this into a recipe for
// every source file a job reads, so that editing the source reruns the job.
std::string hashFile(const std::string& path);

}  // namespace assetgen
