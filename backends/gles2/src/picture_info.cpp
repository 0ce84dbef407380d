#include "backends/gles2/picture_info.h"

#include "backends/gles2/image.h"
#include "engine/twins.h"

namespace tp::gles2 {

std::optional<Size> PictureInfo::pictureSize(const std::string& path) {
    if (auto png = readPngSize(path)) return png;
    auto img = loadPicture(path);
    if (!img) return std::nullopt;
    return Size{float(img->width), float(img->height)};
}

}  // namespace tp::gles2
