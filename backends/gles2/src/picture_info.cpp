#include "backends/gles2/picture_info.h"

#include "backends/gles2/image.h"
#include "engine/log.h"
#include "engine/twins.h"

namespace tp::gles2 {

std::optional<Size> PictureInfo::pictureSize(const std::string& path) {
    // Beyond the renderer's limit the picture is drawn as the placeholder, at its size.
    const auto limit = float(kPictureSideLimit);
    auto png = readPngSize(path);
    if (png && png->width <= limit && png->height <= limit) return png;
    // No usable header: the decoder says why (and refuses a huge one before taking memory).
    std::string error;
    auto img = loadPicture(path, &error);
    if (!img) {
        logLine("render", "cannot decode " + path + ": " + error);
        return std::nullopt;
    }
    return Size{float(img->width), float(img->height)};
}

}  // namespace tp::gles2
