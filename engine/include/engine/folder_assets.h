// Asset locator over a folder: packaged files by flat name. A missing file is logged once.
#pragma once

#include <set>
#include <string>

#include "engine/services.h"

namespace tp {

class FolderAssets : public IAssetLocator {
  public:
    FolderAssets(std::string root, ILog& log);
    std::string resolve(const std::string& name) override;
    const std::string& root() const { return m_root; }

  private:
    std::string m_root;
    ILog& m_log;
    std::set<std::string> m_reported;
};

}  // namespace tp
