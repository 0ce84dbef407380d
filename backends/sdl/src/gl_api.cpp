/*
 * Looks up the GL functions through SDL once a context is current, and notes whether that context
 * is GL ES.
 */
#include "gl_api.h"

#include <SDL.h>

namespace tp::sdl {

bool GlApi::load(std::string* error) {
#define TP_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        if (error) *error = "the GL context lacks gl" #name;          \
        return false;                                                 \
    }
    // Expands once per listed function; the first one missing ends the load with false.
    TP_GL_FUNCTIONS(TP_GL_LOAD)
#undef TP_GL_LOAD
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    es = profile == SDL_GL_CONTEXT_PROFILE_ES;
    return true;
}

}  // namespace tp::sdl
