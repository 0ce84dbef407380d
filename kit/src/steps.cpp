/*
 * Schedules named one-shot timers on the owner and remembers their names, so that all can be
 * dropped together.
 */
#include "kit/steps.h"

#include <algorithm>

namespace kit {

void Steps::after(const std::string& name, double seconds, std::function<void()> step) {
    // Each name is listed once and stays listed after its step has run.
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end()) m_names.push_back(name);
    m_owner.scheduleOnce(std::move(step), seconds, name);
}

bool Steps::pending(const std::string& name) const {
    return m_owner.isScheduled(name);
}

void Steps::cancel(const std::string& name) {
    m_owner.unschedule(name);
}

void Steps::cancelAll() {
    for (const std::string& name : m_names) m_owner.unschedule(name);
}

}  // namespace kit
