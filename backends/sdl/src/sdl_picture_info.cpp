/*
 * Finds a picture's size with readPngSize, and decodes the whole picture only if that gives
 * nothing; nullopt means both failed.
 */
#include "backends/sdl/sdl_picture_info.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/twins.h"

namespace tp::sdl {

std::optional<Size> SdlPictureInfo::pictureSize(const std::string& path) {
    if (auto png = readPngSize(path)) return png;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return std::nullopt;
    Size size{float(s->w), float(s->h)};
    SDL_FreeSurface(s);
    return size;
}

}  // namespace tp::sdl
