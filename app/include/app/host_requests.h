// What the game asks of its host: four requests, each a static "()V" method of the host's
// activity classes on the phone. Every request returns at once and answers nothing; what the
// host shows, and whether it shows anything, is its own business.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace tp {

enum class HostRequest {
    ShowFullAd,      ///< "showFullAd" on the host's base activity
    ShowExitDialog,  ///< "showExitDialog" on the host's base activity
    OpenMoreGame,    ///< "OpenMoreGame" on the host activity
    OpenRateGame,    ///< "openRateGame" on the host activity
};

/// The host method's name ("showFullAd", ...).
const char* hostMethodName(HostRequest request);

/// Carries a request to the host. Implementations: the JNI bridge, the desktop host, and the
/// recording twin below. Called on the main thread; must return at once and never throw.
class IHostRequests {
  public:
    virtual ~IHostRequests() = default;
    virtual void request(HostRequest request) = 0;
};

/// Keeps the requests in order, by host method name, for tests and state dumps.
class RecordingHostRequests : public IHostRequests {
  public:
    void request(HostRequest request) override;
    /// Hands back the method names since the last take and forgets them.
    std::vector<std::string> take();
    std::vector<std::string> all() const;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

}  // namespace tp
