/*
 * Finds the asset pack through an environment variable and turns its files into plain values: raw
 * bytes, PNG sizes and pixels, mono MP3 samples and the manifest's lines. Callers join a file name
 * to the folder with packPath and hand the full path to a reader, while manifest does both steps
 * itself. The readers keep no state between calls and report failure as an empty optional;
 * manifest gives an empty list instead.
 */
#include "pack_files.h"

#include <mpg123.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace packtest {

std::string assetsDir() {
    const char* d = std::getenv("TP_ASSETS_DIR");
    return d ? d : "";
}

// With the variable unset this gives "/name", a path at the root of the file system, so the folder
// has to be checked first with assetsDir().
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
    // The 24 bytes are the signature (8), the first chunk's length (4) and type (4), then width
    // (4) and height (4), which puts the two sizes at offsets 16 and 20.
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
    // A row stride of 0 means rows packed without gaps, which Image::at relies on.
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

double Audio::rms() const {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

double Audio::peak() const {
    double p = 0;
    for (float s : samples) p = std::max(p, double(std::fabs(s)));
    return p;
}

std::optional<Audio> decodeMp3(const std::string& path) {
    int err = 0;
    mpg123_handle* h = mpg123_new(nullptr, &err);
    if (!h) return std::nullopt;
    // Mono and float output make one sample exactly one float, which the division in the read loop
    // counts on.
    mpg123_param(h, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT | MPG123_MONO_MIX, 0);
    if (mpg123_open(h, path.c_str()) != MPG123_OK) {
        mpg123_delete(h);
        return std::nullopt;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h, &rate, &channels, &encoding) != MPG123_OK ||
        encoding != MPG123_ENC_FLOAT_32) {
        mpg123_close(h);
        mpg123_delete(h);
        return std::nullopt;
    }
    Audio a;
    a.rate = int(rate);
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        size_t done = 0;
        const int rc = mpg123_read(h, buf.data(), buf.size(), &done);
        const size_t n = done / sizeof(float);
        const size_t at = a.samples.size();
        // Samples are kept before the result code is looked at, because the call that reports the
        // end may also deliver data.
        a.samples.resize(at + n);
        std::memcpy(a.samples.data() + at, buf.data(), n * sizeof(float));
        if (rc == MPG123_DONE) break;
        if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
            // An error halfway drops what was decoded, so the empty check below turns it into
            // nullopt.
            a.samples.clear();
            break;
        }
    }
    mpg123_close(h);
    mpg123_delete(h);
    if (a.samples.empty()) return std::nullopt;
    return a;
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
