#include "backends/gles2/picture_prefetch.h"

namespace tp::gles2 {

PicturePrefetch::~PicturePrefetch() {
    wait();
}

void PicturePrefetch::wait() {
    for (std::thread& t : m_workers) t.join();
    m_workers.clear();
}

void PicturePrefetch::start(const std::vector<std::string>& paths) {
    std::vector<std::string> fresh;
    std::vector<std::promise<std::optional<PrefetchedPicture>>> promises;
    for (const std::string& path : paths) {
        if (path.empty() || m_decodes.count(path)) continue;
        promises.emplace_back();
        m_decodes.emplace(path, promises.back().get_future());
        fresh.push_back(path);
    }
    if (fresh.empty()) return;
    // One thread, in the order given (the first frame's largest picture first): more threads
    // would only take cores from the window and the GL driver starting meanwhile.
    m_workers.emplace_back([fresh = std::move(fresh), promises = std::move(promises)]() mutable {
        for (size_t i = 0; i < fresh.size(); ++i) {
            std::optional<Image> img = loadPicture(fresh[i], nullptr, kPictureSideLimit);
            if (!img) {
                promises[i].set_value(std::nullopt);
                continue;
            }
            // Measured here too: a full pass over the texels that the first frame, waiting
            // for its GL driver, would otherwise make on the main thread.
            TextureShape shape = measureShape(*img);
            promises[i].set_value(PrefetchedPicture{std::move(*img), shape});
        }
    });
}

std::optional<PrefetchedPicture> PicturePrefetch::take(const std::string& path) {
    auto it = m_decodes.find(path);
    if (it == m_decodes.end()) return std::nullopt;
    std::optional<PrefetchedPicture> img = it->second.get();
    m_decodes.erase(it);
    return img;
}

}  // namespace tp::gles2
