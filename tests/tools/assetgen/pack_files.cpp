#include "pack_files.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace packtest {

std::string assetsDir() {
    const char* d = std::getenv("TP_ASSETS_DIR");
    return d ? d : "";
}

std::string packPath(const std::string& name) {
    return assetsDir() + "/" + name;
}

std::optional<std::string> readFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) out.append(buf, n);
    std::fclose(f);
    return out;
}

std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    unsigned char h[24];
    const size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0)
        return std::nullopt;
    auto be = [&](int o) { return int(h[o] << 24 | h[o + 1] << 16 | h[o + 2] << 8 | h[o + 3]); };
    return std::make_pair(be(16), be(20));
}

std::optional<Image> readPng(const std::string& path) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return std::nullopt;
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

std::vector<std::string> manifest() {
    std::vector<std::string> lines;
    auto text = readFile(packPath("manifest.txt"));
    if (!text) return lines;
    std::stringstream ss(*text);
    for (std::string l; std::getline(ss, l);)
        if (!l.empty()) lines.push_back(l);
    return lines;
}

}  // namespace packtest
