// The desktop's answers to the game's host requests. There are no advertisements and no store
// pages on the desktop: those requests log one line each. The exit dialog is a real one,
// "Quit Tiny Puzzles?", and a yes quits the program; in a script or headless run nobody is
// there to answer, so it is only logged.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "app/host_requests.h"

namespace tp::desktop {

class DesktopHostRequests : public IHostRequests {
  public:
    /// `askPerson`: show the exit dialog (false in script and headless runs). `record`: keep
    /// the method names for take() (a script run's dumps); play by hand keeps nothing.
    explicit DesktopHostRequests(bool askPerson, bool record = true)
        : m_askPerson(askPerson), m_record(record) {}
    void request(HostRequest request) override;

    /// The person said yes to the exit dialog.
    bool quitRequested() const { return m_quit; }
    /// Host method names since the last take.
    std::vector<std::string> take();

  private:
    bool m_askPerson;
    bool m_record;
    bool m_quit = false;
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

}  // namespace tp::desktop
