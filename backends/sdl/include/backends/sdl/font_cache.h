// Open fonts, shared by the text measurer and the renderer so that a label is measured with
// exactly the glyphs it is drawn with.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

struct _TTF_Font;

namespace tp::sdl {

class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font file at `path` opened at `pointSize`, or nullptr when it cannot be opened
    /// (logged once per file). The cache owns the font.
    _TTF_Font* font(const std::string& path, int pointSize);

  private:
    bool m_ready = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    std::set<std::string> m_reported;
};

}  // namespace tp::sdl
