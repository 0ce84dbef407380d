// Decoding of picture files into the pixels the renderer uploads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tp::gles2 {

/// An RGBA picture, 8 bits a channel, rows from the top, colour premultiplied by alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// Decodes a PNG file (any colour type and depth, stored values kept as they are: no gamma
/// correction) into premultiplied RGBA. On failure returns nothing and puts the reason into
/// `error`.
std::optional<Image> loadPicture(const std::string& path, std::string* error = nullptr);

/// Multiplies colour by alpha in place, rounding to nearest.
void premultiply(Image& image);

/// Writes straight (not premultiplied) RGBA rows, top first, as a PNG. The file appears whole
/// or not at all: it is written beside the target and renamed over it.
bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             std::string* error = nullptr);

}  // namespace tp::gles2
