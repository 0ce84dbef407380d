/*
 * Gives each picture name a small id and remembers its path, its size and whether it was found. An
 * id is an index into m_entries, so entries must not be removed or reordered.
 */
#include "engine/texture_table.h"

namespace tp {

namespace {
const std::string kEmpty;
// Pictures the renderer makes itself; never looked up in the pack.
bool isBuiltin(const std::string& name) {
    return name.rfind("__", 0) == 0;
}
}  // namespace

TextureTable::TextureTable(IAssetLocator& assets, IPictureInfo& pictures)
    : m_assets(assets), m_pictures(pictures) {
    m_entries.push_back({"", "", {0, 0}, false});  // id 0: no picture
}

// A repeated name returns its first id without another lookup. Failures are remembered too, so a
// picture that turns up later stays missing in this table.
TextureId TextureTable::intern(const std::string& name) {
    if (name.empty()) return 0;
    auto it = m_byName.find(name);
    if (it != m_byName.end()) return it->second;
    // Starts out as missing with the placeholder size, and changes only if both the path and the
    // size are found.
    Entry e{name, "", kPlaceholderSize, true};
    if (isBuiltin(name)) {
        // "__particle_dot" becomes "builtin:particle_dot".
        e.path = "builtin:" + name.substr(2);
        e.size = {32, 32};
        e.missing = false;
    } else {
        std::string path = m_assets.resolve(name);
        if (!path.empty()) {
            if (auto size = m_pictures.pictureSize(path)) {
                e.path = path;
                e.size = *size;
                e.missing = false;
            }
        }
    }
    TextureId id = TextureId(m_entries.size());
    m_entries.push_back(std::move(e));
    m_byName.emplace(name, id);
    return id;
}

const std::string& TextureTable::name(TextureId id) const {
    return id < m_entries.size() ? m_entries[id].name : kEmpty;
}
const std::string& TextureTable::path(TextureId id) const {
    return id < m_entries.size() ? m_entries[id].path : kEmpty;
}
Size TextureTable::size(TextureId id) const {
    return id < m_entries.size() ? m_entries[id].size : Size{};
}
bool TextureTable::missing(TextureId id) const {
    return id < m_entries.size() && m_entries[id].missing;
}

}  // namespace tp
