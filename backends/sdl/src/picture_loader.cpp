/*
 * Loads pictures into tightly packed RGBA with premultiplied alpha and writes RGBA pixels out as
 * PNG. Failures come back as nullopt or false, with a reason if the caller passed a string for it.
 */
#include "backends/sdl/picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tp::sdl {

std::optional<Image> loadPicture(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    // Whatever the file's format, this gives the bytes in R, G, B, A order that premultiply relies
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * size_t(img.height) * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    size_t row = size_t(img.width) * 4;
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.rgba.data() + size_t(y) * row, src + size_t(y) * size_t(rgba->pitch), row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(img);
    return img;
}

// Scales each colour by its alpha, rounding to nearest: 200 at alpha 128 becomes (25600 + 127) /
// 255 = 100. Running it twice on one image would darken it.
void premultiply(Image& image) {
    uint8_t* p = image.rgba.data();
    for (size_t i = 0, n = image.rgba.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) p[i + c] = uint8_t((p[i + c] * a + 127) / 255);
    }
}

bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             std::string* error) {
    // SDL only reads the pixels here; the cast drops the const its API lacks.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height,
                                                        32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // The PNG is written beside its target and renamed when complete, so a failed write leaves an
    // existing file at `path` untouched.
    std::string tmp = path + ".part";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot rename " + tmp + " to " + path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace tp::sdl
