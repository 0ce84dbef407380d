/*
 * Moves, fades, turns and otherwise changes a node over time by turning elapsed seconds into a
 * progress value t. start() must come first: it sets m_target and, in the actions that blend from
 * a current value, reads that value. step() then adds each frame's time and calls update(t), with
 * exactly 1.0 at the end. Sequence, Spawn, Repeat and EaseAction drive their inner actions through
 * start() and update() alone, so only the outermost clock counts; RepeatForever calls the inner
 * step() and carries unused time into the next round.
 */
#include <algorithm>
#include <cmath>

#include "engine/actions.h"
#include "engine/node.h"

namespace tp {

void Action::start(Node* target) {
    m_target = target;
    m_done = false;
}

void IntervalAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
}

// Returns the part of dt this action did not need. With a duration of 0.5, 0.4 already elapsed and
// dt 0.2, it finishes and returns about 0.1. kTimeEpsilon lets it end on the intended frame when
// the summed frame times fall a hair short. A zero duration finishes on the first step.
double IntervalAction::step(double dt) {
    if (m_done) return dt;
    m_elapsed += dt;
    if (m_elapsed + kTimeEpsilon >= m_duration) {
        update(1.0);
        m_done = true;
        return std::max(0.0, m_elapsed - m_duration);
    }
    update(m_duration > 0 ? m_elapsed / m_duration : 1.0);
    return 0;
}

namespace {
// t == 1 is the end and lands exactly on b; an easing may take t past 1 on the way (back-out
// overshoots), which must show, so only the exact end is special.
float lerp(float a, float b, double t) {
    return t == 1.0 ? b : float(a + (b - a) * t);
}
}  // namespace

// The start is read here and not at construction, so each round of a Repeat moves on from where
// the last one ended.
void MoveBy::start(Node* t) {
    IntervalAction::start(t);
    m_start = t->position();
}
// Writes an absolute position worked out from m_start, so a position set by other code during the
// move is overwritten at the next update.
void MoveBy::update(double t) {
    Vec2 end = m_start + m_delta;
    m_target->setPosition(lerp(m_start.x, end.x, t), lerp(m_start.y, end.y, t));
}

void MoveTo::start(Node* t) {
    IntervalAction::start(t);
    m_start = t->position();
}
void MoveTo::update(double t) {
    m_target->setPosition(lerp(m_start.x, m_to.x, t), lerp(m_start.y, m_to.y, t));
}

void ScaleTo::start(Node* t) {
    IntervalAction::start(t);
    m_fromX = t->scaleX();
    m_fromY = t->scaleY();
}
void ScaleTo::update(double t) {
    m_target->setScale(lerp(m_fromX, m_toX, t), lerp(m_fromY, m_toY, t));
}

void FadeTo::start(Node* t) {
    IntervalAction::start(t);
    m_from = t->opacity();
}
void FadeTo::update(double t) {
    double v = t == 1.0 ? m_to : m_from + (double(m_to) - m_from) * t;
    // An easing can push t past 1: fading from 0 to 255 at t = 1.1 gives about 281, which would
    // wrap round in a uint8_t without the clamp.
    m_target->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
}

void RotateTo::start(Node* t) {
    IntervalAction::start(t);
    // The shortest way round, as a "rotate to" is expected to turn.
    m_from = std::fmod(t->rotation(), 360.0f);
    // From 350 to 10 the difference is -340, which becomes +20: the node turns 20 degrees forwards
    // instead of nearly a full turn back.
    m_diff = std::fmod(m_to - m_from, 360.0f);
    if (m_diff > 180) m_diff -= 360;
    if (m_diff < -180) m_diff += 360;
}
void RotateTo::update(double t) {
    // The end is the target as given (370 stays 370): the same angle as m_from + m_diff, without
    // the float rounding of that sum.
    m_target->setRotation(t == 1.0 ? m_to : float(m_from + m_diff * t));
}

void RotateBy::start(Node* t) {
    IntervalAction::start(t);
    m_from = t->rotation();
}
void RotateBy::update(double t) {
    m_target->setRotation(t == 1.0 ? m_from + m_by : float(m_from + m_by * t));
}

void JumpTo::start(Node* t) {
    IntervalAction::start(t);
    m_start = t->position();
}
void JumpTo::update(double t) {
    if (t == 1.0) {
        m_target->setPosition(m_to);
        return;
    }
    // frac is the progress within the current hop, and 4 * frac * (1 - frac) is a parabola that is
    // 0 at both ends and 1 in the middle. With 2 jumps, t = 0.25 gives frac 0.5 and the full
    // height; t = 0.5 is back on the straight line.
    double frac = std::fmod(t * m_jumps, 1.0);
    double y = m_height * 4 * frac * (1 - frac);
    Vec2 d = m_to - m_start;
    m_target->setPosition(float(m_start.x + d.x * t), float(m_start.y + d.y * t + y));
}

void InstantAction::start(Node* t) {
    IntervalAction::start(t);
    // Cleared on every start, so an instant action inside a Repeat fires once in each round.
    m_fired = false;
}
void InstantAction::update(double t) {
    if (t >= 1.0 && !m_fired) {
        m_fired = true;
        fire();
    }
}

void CallFunc::fire() {
    if (m_fn) m_fn();
}
void RemoveSelf::fire() {
    m_target->removeFromParent();
}
void SetVisible::fire() {
    m_target->setVisible(m_visible);
}
void Place::fire() {
    m_target->setPosition(m_pos);
}

// --- Sequence ---

namespace {
double sumDurations(const std::vector<std::unique_ptr<IntervalAction>>& v) {
    double d = 0;
    for (auto& a : v) d += a->duration();
    return d;
}
double maxDuration(const std::vector<std::unique_ptr<IntervalAction>>& v) {
    double d = 0;
    for (auto& a : v) d = std::max(d, a->duration());
    return d;
}
// clone() returns the base Action type, so ownership is released and taken up again as
// IntervalAction. The cast relies on an IntervalAction cloning to another IntervalAction.
template <class V>
V cloneAll(const V& v) {
    V out;
    for (auto& a : v) {
        auto c = a->clone();
        out.emplace_back(static_cast<IntervalAction*>(c.release()));
    }
    return out;
}
}  // namespace

Sequence::Sequence(std::vector<std::unique_ptr<IntervalAction>> steps)
    : IntervalAction(sumDurations(steps)), m_steps(std::move(steps)) {
    std::erase(m_steps, nullptr);
    double end = 0;
    // m_ends holds each step's end time from the start of the sequence: durations 0.5, 0 and 1
    // give 0.5, 0.5 and 1.5.
    for (auto& s : m_steps) m_ends.push_back(end += s->duration());
    m_duration = end;
}

std::unique_ptr<Action> Sequence::clone() const {
    return std::make_unique<Sequence>(cloneAll(m_steps));
}

void Sequence::start(Node* t) {
    IntervalAction::start(t);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::update(double t) {
    // Progress as time since the start; each step is started when it is reached (so it reads
    // its start values then) and finished exactly before the next one starts.
    double now = t >= 1.0 ? m_duration + 1.0 : t * m_duration;
    // One call may pass several steps after a long frame; each still gets its start() and its
    // final update(1.0), in order. At the end, now lies a full second past m_duration, so rounding
    // cannot leave the last step unfinished.
    while (m_current < m_steps.size()) {
        auto& s = *m_steps[m_current];
        if (!m_currentStarted) {
            s.start(m_target);
            m_currentStarted = true;
        }
        double begin = m_ends[m_current] - s.duration();
        if (now + kTimeEpsilon >= m_ends[m_current]) {
            s.update(1.0);
            ++m_current;
            m_currentStarted = false;
            // A step may have removed the node or stopped this very sequence.
            if (isStopped()) return;
            continue;
        }
        double local = s.duration() > 0 ? (now - begin) / s.duration() : 1.0;
        // The step before may have ended up to kTimeEpsilon early, or an easing may have run
        // backwards, which puts now before this step's begin; the clamp keeps it at its start.
        s.update(std::max(0.0, local));
        return;
    }
}

// --- Spawn ---

Spawn::Spawn(std::vector<std::unique_ptr<IntervalAction>> parts)
    : IntervalAction(maxDuration(parts)), m_parts(std::move(parts)) {
    std::erase(m_parts, nullptr);
}

std::unique_ptr<Action> Spawn::clone() const {
    return std::make_unique<Spawn>(cloneAll(m_parts));
}

void Spawn::start(Node* t) {
    IntervalAction::start(t);
    m_finished.assign(m_parts.size(), false);
    for (auto& p : m_parts) p->start(t);
}

// With parts of 1 and 2 seconds, t = 0.5 gives now = 1: the short part gets its final update and
// the long one gets 0.5. Parts without a duration finish on the first update.
void Spawn::update(double t) {
    double now = t * m_duration;
    for (size_t i = 0; i < m_parts.size(); ++i) {
        if (m_finished[i]) continue;  // an ended part leaves the node to others
        auto& p = *m_parts[i];
        double d = p.duration();
        // The longest part follows t itself, so an easing's overshoot shows; a shorter one ends
        // once its own time is up.
        bool longest = d >= m_duration;
        bool ends = t == 1.0 || d <= 0 || (!longest && now + kTimeEpsilon >= d);
        p.update(ends ? 1.0 : longest ? t : now / d);
        if (ends) m_finished[i] = true;
    }
}

// --- Repeat ---

Repeat::Repeat(std::unique_ptr<IntervalAction> inner, int times)
    : IntervalAction(inner ? inner->duration() * std::max(times, 0) : 0),
      m_inner(std::move(inner)),
      m_times(std::max(times, 0)) {}

std::unique_ptr<Action> Repeat::clone() const {
    auto c = m_inner->clone();
    return std::make_unique<Repeat>(
        std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(c.release())), m_times);
}

void Repeat::start(Node* t) {
    IntervalAction::start(t);
    m_round = 0;
    if (m_times > 0) m_inner->start(t);
}

// With an inner duration of 0.5 and 3 rounds, t = 0.5 gives now = 0.75: round one is finished, the
// inner action restarted and then updated to 0.5. The restart makes it read its start values
// again.
void Repeat::update(double t) {
    if (m_times == 0) return;
    double inner = m_inner->duration();
    double now = t >= 1.0 ? m_duration + 1.0 : t * m_duration;
    while (m_round < m_times) {
        double end = inner * (m_round + 1);
        if (now + kTimeEpsilon >= end) {
            m_inner->update(1.0);
            if (isStopped()) return;
            ++m_round;
            if (m_round < m_times) m_inner->start(m_target);
            continue;
        }
        m_inner->update(inner > 0 ? (now - inner * m_round) / inner : 1.0);
        return;
    }
}

// --- RepeatForever ---

std::unique_ptr<Action> RepeatForever::clone() const {
    auto c = m_inner->clone();
    return std::make_unique<RepeatForever>(
        std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(c.release())));
}

void RepeatForever::start(Node* t) {
    Action::start(t);
    m_inner->start(t);
}

// With a round of 0.3 and dt 0.7, the first round leaves 0.4, the second 0.1, and the third begins
// with that, so no time is lost between rounds. m_done is not set here, so the action runs until
// it is stopped.
double RepeatForever::step(double dt) {
    double left = m_inner->step(dt);
    // A round of zero length would loop without end inside one frame: run it once a frame.
    int guard = 0;
    while (m_inner->isDone() && !isStopped() && guard++ < 1000) {
        m_inner->start(m_target);
        if (m_inner->duration() <= kTimeEpsilon) break;
        if (left <= 0) break;
        left = m_inner->step(left);
    }
    return 0;
}

// --- Easings ---

namespace {
// Four parabolas joined at height 1. Since 2.75 squared is 7.5625, the first reaches 1 at t = 1 /
// 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 and come back to 1, the last exactly at t
// = 1.
double bounceTime(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
}  // namespace

double ease(Easing e, double t) {
    if (t >= 1.0) return 1.0;
    if (t <= 0.0) return 0.0;
    switch (e) {
        case Easing::BounceOut:
            return bounceTime(t);
        case Easing::BounceIn:
            return 1 - bounceTime(1 - t);
        case Easing::BounceInOut:
            return t < 0.5 ? (1 - bounceTime(1 - 2 * t)) * 0.5 : bounceTime(2 * t - 1) * 0.5 + 0.5;
        case Easing::BackOut: {
            const double overshoot = 1.70158;
            double u = t - 1;
            // Peaks at about 1.1 near t = 0.58 and then settles back to 1, so whatever receives
            // this value must cope with t above 1.
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Easing::SineInOut:
            return -0.5 * (std::cos(3.14159265358979323846 * t) - 1);
        case Easing::QuadOut:
            return -t * (t - 2);
    }
    return t;
}

EaseAction::EaseAction(std::unique_ptr<IntervalAction> inner, Easing e)
    : IntervalAction(inner ? inner->duration() : 0), m_inner(std::move(inner)), m_easing(e) {}

std::unique_ptr<Action> EaseAction::clone() const {
    auto c = m_inner->clone();
    return std::make_unique<EaseAction>(
        std::unique_ptr<IntervalAction>(static_cast<IntervalAction*>(c.release())), m_easing);
}

void EaseAction::start(Node* t) {
    IntervalAction::start(t);
    m_inner->start(t);
}

void EaseAction::update(double t) {
    m_inner->update(t >= 1.0 ? 1.0 : ease(m_easing, t));
}

}  // namespace tp
