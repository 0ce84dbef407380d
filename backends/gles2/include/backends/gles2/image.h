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

/// The largest picture side decoded, whatever the GPU would take: the pack's largest pictures are
/// a fraction of it, and a damaged header declaring more would cost gigabytes.
inline constexpr int kPictureSideLimit = 8192;

/// Decodes a PNG file (any colour type and depth, stored values kept as they are: no gamma
/// correction) into premultiplied RGBA. On failure returns nothing and puts the reason into
/// `error`. A picture whose header declares a side above `maxSide` is refused before any pixel
/// memory is taken.
std::optional<Image> loadPicture(const std::string& path, std::string* error = nullptr,
                                 int maxSide = kPictureSideLimit);

/// Multiplies colour by alpha in place, rounding to nearest.
void premultiply(Image& image);

/// Writes straight (not premultiplied) RGBA rows, top first, as a PNG. The file appears whole
/// or not at all: it is written beside the target and renamed over it. A path that exists and
/// is not a regular file (a device, a pipe, a folder) is refused and left as it is.
bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             std::string* error = nullptr);

}  // namespace tp::gles2
