/*
 * Starts and stops SDL_ttf and opens each font once per path and size. The cache owns the fonts it
 * hands out, so callers must not close them or use them after it is gone.
 */
#include "backends/sdl/font_cache.h"

#include <SDL_ttf.h>

#include "engine/log.h"

namespace tp::sdl {

FontCache::FontCache() {
    m_ready = TTF_Init() == 0;
    if (!m_ready) logLine("text", std::string("SDL_ttf does not start: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts are closed before TTF_Quit, which takes down the library they live in.
    for (auto& [key, f] : m_fonts)
        if (f) TTF_CloseFont(f);
    if (m_ready) TTF_Quit();
}

TTF_Font* FontCache::font(const std::string& path, int pointSize) {
    if (!m_ready || path.empty() || pointSize <= 0) return nullptr;
    auto key = std::make_pair(path, pointSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pointSize);
    if (!f && m_reported.insert(path).second)
        logLine("text", "cannot open font " + path + ": " + TTF_GetError());
    // A failure is cached too, so a broken font is not retried every frame.
    m_fonts.emplace(key, f);
    return f;
}

}  // namespace tp::sdl
