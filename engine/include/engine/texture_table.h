// Interned picture names. Every sprite showing "L4_Full_3.png" holds the same TextureId, so a
// renderer loads each picture once and can batch the quads that share it.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/services.h"

namespace tp {

class TextureTable {
  public:
    TextureTable(IAssetLocator& assets, IPictureInfo& pictures);

    /// The id of a packaged picture (by file name), loading its size on first use. A picture
    /// that is missing or unreadable still gets an id; it has the placeholder size and an
    /// empty path, and the renderer draws a visible placeholder for it. "" gives 0.
    TextureId intern(const std::string& name);

    /// Registers a picture by full path (used by the backends for built-in textures).
    const std::string& name(TextureId id) const;
    /// Full path, or "" for a missing picture.
    const std::string& path(TextureId id) const;
    Size size(TextureId id) const;
    bool missing(TextureId id) const;
    size_t count() const { return m_entries.size(); }

    /// The size given to a picture that cannot be found.
    static constexpr Size kPlaceholderSize{64, 64};

  private:
    struct Entry {
        std::string name;
        std::string path;
        Size size;
        bool missing;
    };
    IAssetLocator& m_assets;
    IPictureInfo& m_pictures;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, TextureId> m_byName;
};

}  // namespace tp
