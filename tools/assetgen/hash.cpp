/*
 * Turns bytes, and through them whole files, into a 64-bit number and its fixed-width hex text.
 */
#include "hash.h"

#include <cstdio>

#include "fileio.h"

namespace assetgen {

std::uint64_t hashBytes(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    // Unsigned bytes matter: a signed 0x80 would widen with its high bits set and change the hash.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string hashHex(std::uint64_t hash) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

std::string hashFile(const std::string& path) {
    std::string bytes;
    if (!readFile(path, bytes)) return "missing";
    return hashHex(hashBytes(bytes));
}

}  // namespace assetgen
