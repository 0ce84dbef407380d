/*
 * Maps requests to the host's method names, and records those names in call order under a mutex.
 */
#include "app/host_requests.h"

#include <utility>

namespace tp {

const char* hostMethodName(HostRequest request) {
    switch (request) {
        case HostRequest::ShowFullAd:
            return "showFullAd";
        case HostRequest::ShowExitDialog:
            return "showExitDialog";
        case HostRequest::OpenMoreGame:
            return "OpenMoreGame";
        case HostRequest::OpenRateGame:
            return "openRateGame";
    }
    // Reached only by a value cast from outside the enumeration.
    return "";
}

void RecordingHostRequests::request(HostRequest request) {
    std::lock_guard lock(m_mutex);
    m_calls.emplace_back(hostMethodName(request));
}

std::vector<std::string> RecordingHostRequests::take() {
    std::lock_guard lock(m_mutex);
    // Empties the list under the same lock that reads it, so a request arriving meanwhile lands in
    // the next take and is neither lost nor repeated.
    return std::exchange(m_calls, {});
}

std::vector<std::string> RecordingHostRequests::all() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

}  // namespace tp
