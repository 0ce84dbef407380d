// Pictures decoded ahead, on a thread of their own, while the caller does something else (the
// window and its GL context being made): the renderer takes each one instead of decoding it
// when it first draws it. Decoding and measuring the picture's shape happen off the caller's
// thread; the upload and everything the game does stay where they were.
#pragma once

#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backends/gles2/image.h"
#include "backends/gles2/texture_shape.h"

namespace tp::gles2 {

/// A picture decoded ahead, with its shape measured on the same thread.
struct PrefetchedPicture {
    Image image;
    TextureShape shape;
};

class PicturePrefetch {
  public:
    PicturePrefetch() = default;
    /// Waits for the decodes still running.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    /// Starts decoding each file (full paths; empty ones and repeats are skipped).
    void start(const std::vector<std::string>& paths);
    /// The pixels of `path` and their shape if it was started and decoded, waiting for it if need
    /// be; handed over once, so nothing stays here after the upload. Nothing for a path never
    /// started, or one that did not decode (the caller decodes it itself and reports why).
    std::optional<PrefetchedPicture> take(const std::string& path);
    /// Waits until every decode started has finished (taken or not).
    void wait();
    /// Decodes started and not yet taken.
    size_t pending() const { return m_decodes.size(); }

  private:
    std::map<std::string, std::future<std::optional<PrefetchedPicture>>> m_decodes;
    std::vector<std::thread> m_workers;
};

}  // namespace tp::gles2
