// Open fonts (FreeType faces), shared by the text measurer and the renderer so that a label is
// measured with exactly the glyphs it is drawn with.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace tp::gles2 {

class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font file at `path` opened at `pointSize` (72 dpi: one point is one pixel), or
    /// nullptr when it cannot be opened (logged once per file). The cache owns the face.
    FT_FaceRec_* font(const std::string& path, int pointSize);
    /// The FreeType library the faces belong to (nullptr when it did not start).
    FT_LibraryRec_* library() const { return m_library; }

  private:
    FT_LibraryRec_* m_library = nullptr;
    std::map<std::pair<std::string, int>, FT_FaceRec_*> m_fonts;
    std::set<std::string> m_reported;
};

}  // namespace tp::gles2
