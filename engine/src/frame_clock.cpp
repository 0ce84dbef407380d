#include "engine/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace tp {

int FrameClock::advance(double elapsed) {
    if (!(elapsed > 0) || !(m_step > 0)) return 0;
    if (m_period > 0) {
        double periods = std::round(elapsed / m_period);
        if (periods >= 1 && std::fabs(elapsed - periods * m_period) < 0.0005)
            elapsed = periods * m_period;
    }
    elapsed = std::min(elapsed, m_step * m_maxSteps);
    m_accumulator += elapsed;
    // A hair of tolerance: 1/60 added sixty times is not exactly one second in floating point.
    int steps = int(std::floor((m_accumulator + 1e-9) / m_step));
    steps = std::clamp(steps, 0, m_maxSteps);
    m_accumulator = std::max(0.0, m_accumulator - steps * m_step);
    return steps;
}

}  // namespace tp
