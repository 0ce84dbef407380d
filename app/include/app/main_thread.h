// Work posted to the main thread. A host call that arrives on another thread (the phone's
// interface thread calling scaleView) is queued here and run by the main thread before its
// next frame, so nothing touches the scene graph while the frame loop drives it.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tp {

class MainThreadQueue {
  public:
    /// Makes the calling thread the main thread (start-up does this).
    void claimCurrentThread();
    /// True on the main thread; false before any thread claimed it.
    bool onMainThread() const;
    /// Queues `fn` to run on the main thread at the next drain. Safe from any thread.
    void post(std::function<void()> fn);
    /// Runs everything posted so far, in order. Work posted while draining waits for the next
    /// drain. Call on the main thread, before each step.
    void drain();
    size_t pending() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_queue;
    std::thread::id m_main;
    bool m_claimed = false;
};

}  // namespace tp
