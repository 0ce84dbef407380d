// Helpers for the asset-pack tests: where the pack is, and reading its files without the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace packtest {

// True when `s` ends with `tail`.
inline bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The pack folder (TP_ASSETS_DIR), or "" when the variable is not set.
std::string assetsDir();

// The path of a pack file.
std::string packPath(const std::string& name);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// A decoded PNG, 8-bit RGBA (straight alpha), rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Width and height from the PNG header, without decoding; nothing when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& path);

// Decodes the whole PNG with libpng (any colour type); nothing when it fails.
std::optional<Image> readPng(const std::string& path);

// A decoded MP3, mixed down to mono, with the encoder's delay and padding removed (the same
// gapless decoding the game's player does).
struct Audio {
    int rate = 0;
    std::vector<float> samples;
    double seconds() const { return rate ? double(samples.size()) / rate : 0; }
    double rms() const;   // over the whole clip
    double peak() const;  // largest magnitude
};
std::optional<Audio> decodeMp3(const std::string& path);

// Lines of manifest.txt.
std::vector<std::string> manifest();

}  // namespace packtest
