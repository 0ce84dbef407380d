/*
 * Both functions handle a file as raw bytes; the writer calls the reader first, and an old file
 * that is missing or unreadable counts as different.
 */
#include "fileio.h"

#include <cstdio>
#include <filesystem>

namespace assetgen {

bool readFile(const std::string& path, std::string& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool writeFileIfChanged(const std::string& path, const std::string& bytes) {
    std::string old;
    if (readFile(path, old) && old == bytes) return true;
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose flushes the buffered bytes, so a full disk may show up only here; its result must
    // count before the rename replaces the old file.
    if (f) ok = (std::fclose(f) == 0) && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace assetgen
