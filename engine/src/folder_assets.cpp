#include "engine/folder_assets.h"

#include <filesystem>

namespace tp {

FolderAssets::FolderAssets(std::string root, ILog& log) : m_root(std::move(root)), m_log(log) {}

std::string FolderAssets::resolve(const std::string& name) {
    // The pack is flat: a name with a path separator or a parent reference is never inside it.
    bool safe = !name.empty() && name.find('/') == std::string::npos &&
                name.find('\\') == std::string::npos && name != "." && name != "..";
    if (safe) {
        std::filesystem::path p = std::filesystem::path(m_root) / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    if (m_reported.insert(name).second)
        m_log.line("assets", "missing file \"" + name + "\" in " + m_root);
    return "";
}

}  // namespace tp
