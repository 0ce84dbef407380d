/*
 * Holds functions posted from any thread until drain() runs them; one mutex guards both the queue
 * and the main thread's identity.
 */
#include "app/main_thread.h"

namespace tp {

void MainThreadQueue::claimCurrentThread() {
    std::lock_guard lock(m_mutex);
    m_main = std::this_thread::get_id();
    m_claimed = true;
}

bool MainThreadQueue::onMainThread() const {
    std::lock_guard lock(m_mutex);
    return m_claimed && m_main == std::this_thread::get_id();
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(fn));
}

void MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Only the swap happens under the lock; a function that posts more work while running
        // would otherwise deadlock on the mutex.
        batch.swap(m_queue);
    }
    for (auto& fn : batch) fn();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

}  // namespace tp
