// Picture sizes for the engine's geometry, as the renderer will decode them.
#pragma once

#include "engine/services.h"

namespace tp::gles2 {

/// A PNG's size comes from its header, exactly as the headless twin reads it (so a scene has
/// the same geometry with or without a window); a file whose header cannot be read is decoded
/// once, so a damaged picture has no size, as it has no pixels.
class PictureInfo : public IPictureInfo {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
};

}  // namespace tp::gles2
