// Actions: values that change a node over time. Durations in seconds. An action reads its
// start values when it starts, ends exactly on its target, and a sequence hands the time left
// over by one step to the next, so 0.2 s + 0.2 s ends at exactly 0.4 s.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/types.h"

namespace tp {

class Node;

class Action {
  public:
    virtual ~Action() = default;
    /// Binds the action to its node and reads the start values.
    virtual void start(Node* target);
    /// Advances by dt seconds; returns the time left over after the action finished (0 while it
    /// runs or when it ended exactly).
    virtual double step(double dt) = 0;
    bool isDone() const { return m_done; }
    /// Total duration; infinity for actions that never end.
    virtual double duration() const = 0;
    virtual std::unique_ptr<Action> clone() const = 0;

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    Node* target() const { return m_target; }
    /// Stopped by a stop call; a stopped action is never stepped again.
    virtual void markStopped() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }

  protected:
    Node* m_target = nullptr;
    bool m_done = false;
    bool m_stopped = false;
    int m_tag = -1;

  private:
    friend class Node;
    friend class Director;
    /// The director frame in which the action was started; it is first stepped in the next one.
    uint64_t startFrame() const { return m_startFrame; }
    void setStartFrame(uint64_t f) { m_startFrame = f; }
    uint64_t m_startFrame = 0;
};

/// An action with a finite duration whose effect is a function of progress t in [0, 1]
/// (easings may take t outside that range in between; t = 1 is always the exact end).
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double duration) : m_duration(duration < 0 ? 0 : duration) {}
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return m_duration; }
    /// Applies progress t. Called with exactly 1.0 at the end.
    virtual void update(double t) = 0;

  protected:
    double m_duration;
    double m_elapsed = 0;
};

/// Tolerance for "the time has come": sums of frame times carry rounding.
inline constexpr double kTimeEpsilon = 1e-7;

}  // namespace tp
