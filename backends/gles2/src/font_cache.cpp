/*
 * Opens FreeType faces on demand and keeps one per path and point size, owning each until the
 * cache is destroyed. If FreeType did not start, every request yields null.
 */
#include "backends/gles2/font_cache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/log.h"

namespace tp::gles2 {

FontCache::FontCache() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        logLine("text", "FreeType does not start");
        return;
    }
    m_library = lib;
}

FontCache::~FontCache() {
    for (auto& [key, f] : m_fonts)
        if (f) FT_Done_Face(f);
    // Last, because closing the library also destroys any face still open in it.
    if (m_library) FT_Done_FreeType(m_library);
}

FT_FaceRec_* FontCache::font(const std::string& path, int pointSize) {
    if (!m_library || path.empty() || pointSize <= 0) return nullptr;
    auto key = std::make_pair(path, pointSize);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    FT_Face face = nullptr;
    FT_Error err = FT_New_Face(m_library, path.c_str(), 0, &face);
    // Sizes are in 1/64 point: 12 becomes 768, and at 72 dpi that is 12 pixels per em.
    if (err == 0 && FT_Set_Char_Size(face, 0, FT_F26Dot6(pointSize) * 64, 72, 72) != 0) {
        FT_Done_Face(face);
        face = nullptr;
        err = 1;
    }
    // Reported once per path, even when several sizes of it fail.
    if (err != 0 && m_reported.insert(path).second)
        logLine("text",
                "cannot open font " + path + " (FreeType error " + std::to_string(err) + ")");
    // A failure is cached too, so a broken font is not retried every frame.
    m_fonts.emplace(key, face);
    return face;
}

}  // namespace tp::gles2
