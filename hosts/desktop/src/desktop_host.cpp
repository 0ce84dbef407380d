/*
 * Turns each host request into a log line or, for the exit dialog, a modal SDL question. A yes
 * only raises a flag, which the main loop polls to end the run. When recording is on, method names
 * also collect in a list under a mutex until take() empties it.
 */
#include "desktop_host.h"

#include <SDL.h>

#include <utility>

#include "engine/log.h"

namespace tp::desktop {
namespace {

bool askToQuit() {
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = "Tiny Puzzles";
    box.message = "Quit Tiny Puzzles?";
    box.numbuttons = 2;
    box.buttons = buttons;
    int answer = 0;
    // A dialog that cannot be shown counts as no, so the game keeps running.
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        logLine("host", std::string("showExitDialog: cannot show the dialog: ") + SDL_GetError());
        return false;
    }
    return answer == 1;
}

}  // namespace

void DesktopHostRequests::request(HostRequest request) {
    if (m_record) {
        // The lock ends with this block, so take() is not held up while the dialog waits for an
        // answer.
        std::lock_guard lock(m_mutex);
        m_calls.emplace_back(hostMethodName(request));
    }
    switch (request) {
        case HostRequest::ShowFullAd:
            logLine("host", "showFullAd: no advertisements on the desktop");
            return;
        case HostRequest::OpenMoreGame:
            logLine("host", "OpenMoreGame: the more-games page would open here");
            return;
        case HostRequest::OpenRateGame:
            logLine("host", "openRateGame: the rating page would open here");
            return;
        case HostRequest::ShowExitDialog:
            if (!m_askPerson) {
                logLine("host",
                        "showExitDialog: \"Quit Tiny Puzzles?\" (not asked in a script run)");
                return;
            }
            if (askToQuit()) m_quit = true;
            return;
    }
}

std::vector<std::string> DesktopHostRequests::take() {
    std::lock_guard lock(m_mutex);
    // Swapping in an empty list under the lock hands each name out once.
    return std::exchange(m_calls, {});
}

}  // namespace tp::desktop
