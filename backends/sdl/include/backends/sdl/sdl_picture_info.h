// Picture sizes for the engine's geometry, as the renderer will decode them.
#pragma once

#include "engine/services.h"

namespace tp::sdl {

/// A PNG's size comes from its header, exactly as the headless twin reads it (so a scene has
/// the same geometry with or without a window); any other format SDL_image reads is decoded
/// once to learn its size.
class SdlPictureInfo : public IPictureInfo {
  public:
    std::optional<Size> pictureSize(const std::string& path) override;
};

}  // namespace tp::sdl
