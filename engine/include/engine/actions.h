// The engine's actions and easings, made through the factories in tp::act.
//
//     node->runAction(act::sequence(act::scaleTo(0.2, 0.9), act::scaleTo(0.2, 1.0)));
//     node->runAction(act::repeatForever(act::sequence(act::rotateTo(3, -2), act::rotateTo(3,
//     2)))); node->runAction(act::withTag(act::scaleTo(0.5, 1.0f, 0.8f), 72243));
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/action.h"

namespace tp {

// Moves by an offset from wherever the node is when the action starts. Under Repeat each round
// reads a new start point, so the offsets add up: a delta of (10, 0) repeated 3 times ends 30
// units to the right.
class MoveBy : public IntervalAction {
  public:
    MoveBy(double d, Vec2 delta) : IntervalAction(d), m_delta(delta) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        // Only the constructor arguments are handed on. The clone is unstarted, with no target, no
        // elapsed time and the default tag of -1, so a tagged action's clone has to be tagged
        // again.
        return std::make_unique<MoveBy>(m_duration, m_delta);
    }

  private:
    Vec2 m_delta, m_start;
};

// The destination is absolute, so unlike MoveBy a repeated round starts where the last one ended
// and has no distance left to cover.
class MoveTo : public IntervalAction {
  public:
    MoveTo(double d, Vec2 to) : IntervalAction(d), m_to(to) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<MoveTo>(m_duration, m_to);
    }

  private:
    Vec2 m_to, m_start;
};

class ScaleTo : public IntervalAction {
  public:
    ScaleTo(double d, float sx, float sy) : IntervalAction(d), m_toX(sx), m_toY(sy) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<ScaleTo>(m_duration, m_toX, m_toY);
    }

  private:
    float m_toX, m_toY, m_fromX = 1, m_fromY = 1;
};

class FadeTo : public IntervalAction {
  public:
    FadeTo(double d, uint8_t to) : IntervalAction(d), m_to(to) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<FadeTo>(m_duration, m_to);
    }

  private:
    uint8_t m_to, m_from = 255;
};

class RotateTo : public IntervalAction {
  public:
    RotateTo(double d, float to) : IntervalAction(d), m_to(to) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateTo>(m_duration, m_to);
    }

  private:
    float m_to, m_from = 0, m_diff = 0;
};

class RotateBy : public IntervalAction {
  public:
    RotateBy(double d, float by) : IntervalAction(d), m_by(by) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<RotateBy>(m_duration, m_by);
    }

  private:
    float m_by, m_from = 0;
};

/// Jumps to a point along `jumps` parabolic hops of the given height.
class JumpTo : public IntervalAction {
  public:
    // A hop count below 1 is raised to 1, so 0 and -3 both give a single hop. m_jumps is therefore
    // at least 1 everywhere, and clone() passes on the corrected count.
    JumpTo(double d, Vec2 to, float height, int jumps)
        : IntervalAction(d), m_to(to), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {}
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<JumpTo>(m_duration, m_to, m_height, m_jumps);
    }

  private:
    Vec2 m_to, m_start;
    float m_height;
    int m_jumps;
};

// Takes up time without touching the node. The inherited step() still counts the seconds, which is
// what holds back the next step of a sequence.
class DelayTime : public IntervalAction {
  public:
    explicit DelayTime(double d) : IntervalAction(d) {}
    void update(double) override {}
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<DelayTime>(m_duration);
    }
};

/// A zero-time action that does its work once, when first stepped.
class InstantAction : public IntervalAction {
  public:
    // The fixed duration of 0 means an instant action adds nothing to the length of the sequence
    // or spawn that holds it.
    InstantAction() : IntervalAction(0) {}
    void start(Node* t) override;
    void update(double t) override;
    virtual void fire() = 0;

  private:
    // Belongs to this object and is not passed on by the clone() methods of the subclasses here,
    // so a clone of an action that has already fired can fire again.
    bool m_fired = false;
};

class CallFunc : public InstantAction {
  public:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void fire() override;
    // Copies the std::function with its captures. Values captured by copy are duplicated, while
    // captured pointers and references still lead to the same objects, which must outlive every
    // clone that may fire.
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallFunc>(m_fn); }

  private:
    std::function<void()> m_fn;
};

class RemoveSelf : public InstantAction {
  public:
    void fire() override;
    std::unique_ptr<Action> clone() const override { return std::make_unique<RemoveSelf>(); }
};

class SetVisible : public InstantAction {
  public:
    explicit SetVisible(bool v) : m_visible(v) {}
    void fire() override;
    std::unique_ptr<Action> clone() const override {
        return std::make_unique<SetVisible>(m_visible);
    }

  private:
    bool m_visible;
};

class Place : public InstantAction {
  public:
    explicit Place(Vec2 p) : m_pos(p) {}
    void fire() override;
    std::unique_ptr<Action> clone() const override { return std::make_unique<Place>(m_pos); }

  private:
    Vec2 m_pos;
};

/// Runs interval actions one after another; the time left by one goes to the next.
class Sequence : public IntervalAction {
  public:
    // Takes ownership of the steps. The element type shuts out RepeatForever at compile time: a
    // step without an end would never let the next one begin.
    explicit Sequence(std::vector<std::unique_ptr<IntervalAction>> steps);
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override;
    // The stopped flag is held per object, so stopping the sequence has to reach each step, and
    // through nested containers their steps too. No step may be null, since each is dereferenced
    // unchecked.
    void markStopped() override {
        Action::markStopped();
        for (auto& a : m_steps) a->markStopped();
    }

  private:
    std::vector<std::unique_ptr<IntervalAction>> m_steps;
    // Steps of 0.2 s, 0 s and 0.3 s give 0.2, 0.2 and 0.5: a zero-time step shares its end with
    // the step before it.
    std::vector<double> m_ends;  // cumulative end time of each step
    size_t m_current = 0;
    // Kept apart from the index, because step 0 is already current before anything has been
    // started.
    bool m_currentStarted = false;
};

/// Runs interval actions together; lasts as long as the longest.
class Spawn : public IntervalAction {
  public:
    explicit Spawn(std::vector<std::unique_ptr<IntervalAction>> parts);
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override;
    void markStopped() override {
        Action::markStopped();
        for (auto& a : m_parts) a->markStopped();
    }

  private:
    std::vector<std::unique_ptr<IntervalAction>> m_parts;
    // Parts can end before the whole does: with parts of 0.2 s and 0.5 s the spawn lasts 0.5 s,
    // and the first part is over at progress 0.4.
    std::vector<bool> m_finished;
};

/// Runs an interval action `times` times; each round restarts it (reading start values anew).
class Repeat : public IntervalAction {
  public:
    Repeat(std::unique_ptr<IntervalAction> inner, int times);
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override;
    void markStopped() override {
        Action::markStopped();
        // The inner action may be null here, unlike the entries of a Sequence or Spawn.
        if (m_inner) m_inner->markStopped();
    }

  private:
    std::unique_ptr<IntervalAction> m_inner;
    int m_times;
    int m_round = 0;
};

/// Runs an interval action again and again, forever.
class RepeatForever : public Action {
  public:
    // Derives from Action directly, since progress from 0 to 1 has no meaning without a finite
    // duration. It therefore implements step() itself instead of update().
    explicit RepeatForever(std::unique_ptr<IntervalAction> inner) : m_inner(std::move(inner)) {}
    void start(Node* t) override;
    double step(double dt) override;
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    std::unique_ptr<Action> clone() const override;
    void markStopped() override {
        Action::markStopped();
        if (m_inner) m_inner->markStopped();
    }

  private:
    std::unique_ptr<IntervalAction> m_inner;
};

enum class Easing { BounceOut, BounceIn, BounceInOut, BackOut, SineInOut, QuadOut };

/// The standard easing curves; each maps 0 to 0 and 1 to exactly 1.
double ease(Easing e, double t);

/// Wraps an interval action, reshaping its progress by an easing curve.
class EaseAction : public IntervalAction {
  public:
    EaseAction(std::unique_ptr<IntervalAction> inner, Easing e);
    void start(Node* t) override;
    void update(double t) override;
    std::unique_ptr<Action> clone() const override;
    void markStopped() override {
        Action::markStopped();
        if (m_inner) m_inner->markStopped();
    }

  private:
    std::unique_ptr<IntervalAction> m_inner;
    Easing m_easing;
};

/// Factories: the names the game code is written in.
namespace act {
using Ptr = std::unique_ptr<IntervalAction>;

inline Ptr moveBy(double d, Vec2 delta) {
    return std::make_unique<MoveBy>(d, delta);
}
inline Ptr moveTo(double d, Vec2 to) {
    return std::make_unique<MoveTo>(d, to);
}
// Uses one factor for both axes; the overload below sets them separately.
inline Ptr scaleTo(double d, float s) {
    return std::make_unique<ScaleTo>(d, s, s);
}
inline Ptr scaleTo(double d, float sx, float sy) {
    return std::make_unique<ScaleTo>(d, sx, sy);
}
// Sets only the target, 255. The fade runs from the opacity the node has at the start, so a full
// fade in needs the node at opacity 0 beforehand.
inline Ptr fadeIn(double d) {
    return std::make_unique<FadeTo>(d, 255);
}
// Ends at opacity 0 but leaves the node visible and in the scene. A Button faded this way still
// takes touches; follow with hide() to prevent that.
inline Ptr fadeOut(double d) {
    return std::make_unique<FadeTo>(d, 0);
}
// The opacity is 8 bits wide, so a larger integer wraps round before it gets here: 300 becomes 44.
inline Ptr fadeTo(double d, uint8_t o) {
    return std::make_unique<FadeTo>(d, o);
}
inline Ptr rotateTo(double d, float deg) {
    return std::make_unique<RotateTo>(d, deg);
}
inline Ptr rotateBy(double d, float deg) {
    return std::make_unique<RotateBy>(d, deg);
}
inline Ptr jumpTo(double d, Vec2 to, float h, int jumps) {
    return std::make_unique<JumpTo>(d, to, h, jumps);
}
inline Ptr delay(double d) {
    return std::make_unique<DelayTime>(d);
}
inline Ptr callFunc(std::function<void()> fn) {
    return std::make_unique<CallFunc>(std::move(fn));
}
inline Ptr removeSelf() {
    return std::make_unique<RemoveSelf>();
}
inline Ptr show() {
    return std::make_unique<SetVisible>(true);
}
inline Ptr hide() {
    return std::make_unique<SetVisible>(false);
}
inline Ptr place(Vec2 p) {
    return std::make_unique<Place>(p);
}

// Steps are pushed one at a time because unique_ptr cannot be copied out of an initializer list.
// The comma fold runs left to right, which keeps the steps in the order written. A named Ptr must
// be passed with std::move.
template <class... A>
Ptr sequence(A&&... steps) {
    std::vector<Ptr> v;
    (v.push_back(std::forward<A>(steps)), ...);
    return std::make_unique<Sequence>(std::move(v));
}
// For step lists built at run time. A vector argument picks this overload over the template, as a
// non-template wins when both match equally well. The vector must be moved in, since its elements
// cannot be copied.
inline Ptr sequence(std::vector<Ptr> steps) {
    return std::make_unique<Sequence>(std::move(steps));
}
template <class... A>
Ptr spawn(A&&... parts) {
    std::vector<Ptr> v;
    (v.push_back(std::forward<A>(parts)), ...);
    return std::make_unique<Spawn>(std::move(v));
}
inline Ptr repeat(Ptr a, int times) {
    return std::make_unique<Repeat>(std::move(a), times);
}
// Returns a plain Action pointer, not a Ptr, so the result cannot be placed inside sequence,
// spawn, repeat or an easing; it has to be the outermost action.
inline std::unique_ptr<Action> repeatForever(Ptr a) {
    return std::make_unique<RepeatForever>(std::move(a));
}
// The easing factories reshape the progress of whatever they wrap. Around a sequence, the curve
// bends the timeline of the whole sequence and not that of each step.
inline Ptr bounceOut(Ptr a) {
    return std::make_unique<EaseAction>(std::move(a), Easing::BounceOut);
}
inline Ptr bounceIn(Ptr a) {
    return std::make_unique<EaseAction>(std::move(a), Easing::BounceIn);
}
inline Ptr bounceInOut(Ptr a) {
    return std::make_unique<EaseAction>(std::move(a), Easing::BounceInOut);
}
// This curve overshoots: progress rises above 1 before settling back, so the wrapped action passes
// its target for a moment.
inline Ptr backOut(Ptr a) {
    return std::make_unique<EaseAction>(std::move(a), Easing::BackOut);
}
inline Ptr sineInOut(Ptr a) {
    return std::make_unique<EaseAction>(std::move(a), Easing::SineInOut);
}

/// Gives an action a tag (to stop or find it later) and hands it back.
template <class T>
std::unique_ptr<T> withTag(std::unique_ptr<T> a, int tag) {
    // T keeps the pointer type that came in, so a tagged Ptr can still go into a sequence, while a
    // tagged repeatForever stays a plain Action pointer. The action must not be null.
    a->setTag(tag);
    return a;
}
}  // namespace act

}  // namespace tp
