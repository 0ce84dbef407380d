// FrameClock: turns the wall-clock time between displayed frames into whole game steps of a
// fixed length, so the game runs at the same speed on a 30, 60 or 144 Hz display and a run is
// the same run whatever the display does.
#pragma once

namespace tp {

class FrameClock {
  public:
    /// `step`: seconds per game step; `maxSteps`: the most steps one frame may catch up
    /// (after a stall the game slows down rather than spiralling).
    explicit FrameClock(double step = 1.0 / 60, int maxSteps = 5)
        : m_step(step), m_maxSteps(maxSteps) {}

    void setStep(double step) { m_step = step; }
    double step() const { return m_step; }
    /// The display's refresh period in seconds (0 = unknown). Frame times within half a
    /// millisecond of a whole number of periods are taken as exactly that, so timer jitter
    /// does not turn a steady 60 Hz into 0 steps one frame and 2 the next.
    void setDisplayPeriod(double seconds) { m_period = seconds; }

    /// Adds the seconds since the last frame; returns how many steps are due now.
    int advance(double elapsed);
    /// Forgets time not yet stepped (after a pause, so it is not caught up).
    void reset() { m_accumulator = 0; }
    double pending() const { return m_accumulator; }

  private:
    double m_step;
    int m_maxSteps;
    double m_period = 0;
    double m_accumulator = 0;
};

}  // namespace tp
