#include "backends/gles2/picture_prefetch.h"

namespace tp::gles2 {

PicturePrefetch::~PicturePrefetch() {
    wait();
}

void PicturePrefetch::wait() {
    for (auto& [path, decode] : m_decodes)
        if (decode.valid()) decode.wait();
}

void PicturePrefetch::start(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (path.empty() || m_decodes.count(path)) continue;
        // One thread a picture: the first scene's few pictures decode side by side.
        m_decodes.emplace(path, std::async(std::launch::async, [path] {
                              return loadPicture(path, nullptr, kPictureSideLimit);
                          }));
    }
}

std::optional<Image> PicturePrefetch::take(const std::string& path) {
    auto it = m_decodes.find(path);
    if (it == m_decodes.end()) return std::nullopt;
    std::optional<Image> img = it->second.get();
    m_decodes.erase(it);
    return img;
}

}  // namespace tp::gles2
