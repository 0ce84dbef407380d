/*
 * Owns the scene stack, runs each frame and routes touches. Scene changes are only queued when
 * asked for, and step() applies them before anything else; it then runs timers, actions and
 * simulation, frees what was removed, and advances the fade. Nodes can vanish inside any callback,
 * so nodeDestroyed() records deaths during a step and clears touch owners. A touch belongs to
 * whoever took it in touchBegan(), held in m_touch until it ends or is cancelled. buildDrawList()
 * draws the running scene or, in the first half of a fade, the outgoing one.
 */
#include "engine/director.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/draw_context.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/touch_target.h"
#include "node_timer.h"

namespace tp {

Director::Director(Engine& engine) : m_engine(engine) {}

// Scenes are dropped here in the body, while the members that nodeDestroyed() uses still exist.
// The stack is emptied from the top down.
Director::~Director() {
    m_pending.clear();
    m_fadeOut.reset();
    while (!m_stack.empty()) m_stack.pop_back();
}

void Director::runWithScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    // The very first scene goes live at once, as there is nothing to replace; later ones wait in
    // the queue.
    if (m_stack.empty()) {
        m_stack.push_back(std::move(scene));
        activateTop();
        return;
    }
    replaceScene(std::move(scene));
}

// Only queues the change, so a callback of the running scene may call this: that scene stays alive
// until the next step().
void Director::replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds) {
    if (!scene) return;
    m_pending.push_back({Change::Replace, std::move(scene), fadeSeconds});
}

void Director::replaceAllScenes(std::unique_ptr<Scene> scene, double fadeSeconds) {
    if (!scene) return;
    m_pending.push_back({Change::ReplaceAll, std::move(scene), fadeSeconds});
}

void Director::pushScene(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    m_pending.push_back({Change::Push, std::move(scene), 0});
}

void Director::popScene() {
    m_pending.push_back({Change::Pop, nullptr, 0});
}

Scene* Director::runningScene() const {
    return m_stack.empty() ? nullptr : m_stack.back().get();
}

std::vector<Scene*> Director::sceneStack() const {
    std::vector<Scene*> out;
    for (auto& s : m_stack) out.push_back(s.get());
    return out;
}

// A scene that is fading out stays active next to the top one, so its timers and actions keep
// running until the fade ends.
void Director::activateTop() {
    for (auto& s : m_stack) s->setActive(false);
    if (!m_stack.empty()) m_stack.back()->setActive(true);
    if (m_fadeOut) m_fadeOut->setActive(true);
}

void Director::endFade() {
    if (!m_fadeOut) return;
    cancelTouch();
    m_fadeOut.reset();
    m_fadeDuration = m_fadeElapsed = 0;
}

void Director::cancelTouch() {
    if (m_touch.widget) m_touch.widgetTarget->touchCancelled();
    m_touch = TouchOwner{};
}

void Director::applyPendingChanges() {
    while (!m_pending.empty()) {
        Pending p = std::move(m_pending.front());
        // The entry leaves the queue before it is acted on, so a change queued by a callback in
        // the meantime goes to the back and is applied in this same loop.
        m_pending.erase(m_pending.begin());
        // A scene change ends any touch in progress: its owner may be about to go.
        cancelTouch();
        if (p.change == Change::ReplaceAll) {
            // The paused scenes go first, top last; the running one is replaced below.
            while (m_stack.size() > 1) m_stack.erase(m_stack.end() - 2);
            // A stack of A, B, C has now lost B and then A. C is left for the Replace case, which
            // can still fade it out.
            p.change = Change::Replace;
        }
        switch (p.change) {
            case Change::ReplaceAll:
            case Change::Replace:
                // There is room for one outgoing scene only, so a fade still under way is cut
                // short and its scene destroyed.
                endFade();
                if (p.fade > 0 && !m_stack.empty()) {
                    m_fadeOut = std::move(m_stack.back());
                    m_stack.back() = std::move(p.scene);
                    m_fadeDuration = p.fade;
                    m_fadeElapsed = 0;
                } else if (!m_stack.empty()) {
                    // The new scene takes its place before the old one is destroyed, so
                    // runningScene() already gives the new one while the old one is torn down.
                    auto old = std::move(m_stack.back());
                    m_stack.back() = std::move(p.scene);
                    old.reset();
                } else {
                    m_stack.push_back(std::move(p.scene));
                }
                break;
            case Change::Push:
                m_stack.push_back(std::move(p.scene));
                break;
            case Change::Pop:
                // The last scene is never popped.
                if (m_stack.size() < 2) {
                    logLine("director", "pop with a single scene on the stack: ignored");
                    break;
                }
                m_stack.pop_back();
                break;
        }
        activateTop();
    }
}

void Director::step(double dt) {
    // After stopAnimation() no time passes, and queued scene changes stay queued.
    if (!m_animating) return;
    applyPendingChanges();
    ++m_frames;
    m_time += dt;

    // Everything that may run this frame, parents before children. Nodes removed during the
    // frame stay alive in their scene's graveyard until its end, so these pointers hold; a node
    // detached and dropped by a callback is the one that dies early, and gone() tells.
    m_scratch.clear();
    m_stepping = true;
    // Compares the address alone and does not touch the node, which may already be freed.
    auto gone = [this](const Node* n) { return !m_diedInStep.empty() && m_diedInStep.count(n); };
    Scene* scenes[2] = {runningScene(), m_fadeOut.get()};
    for (Scene* s : scenes)
        if (s) s->collectSubtree(m_scratch);
    auto running = [](Node* n) { return n->scene() && n->scene()->isActive(); };

    // Timers, in due order; ties in the order they were scheduled.
    struct Due {
        double at;
        uint64_t seq;
        Node* node;
        Node::Timer* timer;
    };
    std::vector<Due> due;
    for (Node* n : m_scratch) {
        for (auto& t : n->timers()) {
            if (t->cancelled) continue;
            // The time left before this frame tells when within it the timer falls due. With dt
            // 0.1, a timer with 0.03 left runs before one with 0.08 left, whatever their order in
            // the tree.
            double before = t->remaining;
            t->remaining -= dt;
            if (t->remaining <= kTimeEpsilon) due.push_back({before, t->seq, n, t.get()});
        }
    }
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.at != b.at) return a.at < b.at;
        return a.seq < b.seq;
    });
    for (const Due& d : due) {
        Node::Timer* t = d.timer;
        // gone() must be asked first, because the timer belongs to the node and may have been
        // freed with it. The other tests catch timers cancelled, and nodes detached, by an earlier
        // callback of this frame.
        if (gone(d.node) || t->cancelled || !running(d.node)) continue;
        // repeatsLeft counts the calls after this one: 2 means three calls in all, and a negative
        // value repeats without end. The bookkeeping is done before the callback, which may
        // destroy the timer.
        if (t->repeatsLeft == 0) {
            t->cancelled = true;
        } else {
            if (t->repeatsLeft > 0) --t->repeatsLeft;
            // The overshoot is carried over to keep the average rate: 0.02 late with an interval
            // of 0.5 leaves 0.48. A timer more than a whole interval behind is set to 0, so it
            // runs at most once a frame and does not pile up calls.
            t->remaining = std::max(t->remaining + t->interval, 0.0);
        }
        if (t->update) {
            // Runs a copy, since the callback may destroy the node and with it the stored
            // function.
            auto fn = t->update;
            fn(dt);
        } else if (t->fn) {
            auto fn = t->fn;
            fn();
        }
    }

    // Actions. One started during this frame gets its first step in the next.
    for (Node* n : m_scratch) {
        if (gone(n)) continue;
        auto& list = n->actions();
        // Goes by index and reads the size again each time, because a step may add actions to this
        // same list and so invalidate iterators.
        for (size_t i = 0; i < list.size(); ++i) {
            if (!running(n)) break;
            Action* a = list[i].get();
            if (a->isStopped() || a->isDone() || a->startFrame() >= m_frames) continue;
            a->step(dt);
            if (gone(n)) break;  // its list went with it
        }
    }

    // Particles and scroll glides.
    for (Node* n : m_scratch)
        if (!gone(n) && running(n) && n->needsSimulate()) n->simulate(dt);

    // The lists are tidied only now, when no loop above still holds pointers into them.
    for (Node* n : m_scratch)
        if (!gone(n)) n->compactWork();
    // Cleared before the graveyards are emptied, so nodes freed there are not recorded as dead. A
    // stale address left in the set could match a new node in the next frame.
    m_stepping = false;
    m_diedInStep.clear();
    m_retiredActions.clear();
    for (Scene* s : scenes)
        if (s) s->emptyGraveyard();

    if (m_fadeOut) {
        m_fadeElapsed += dt;
        if (m_fadeElapsed + kTimeEpsilon >= m_fadeDuration) endFade();
    }
    m_engine.settings().endOfFrame();
}

// step() does nothing from here on, so changed settings get their end-of-frame write now.
void Director::stopAnimation() {
    m_animating = false;
    m_engine.settings().endOfFrame();
}

// Window pixels count down from the top, design units up from the bottom. With a 2048 x 1536
// window and a 1024 x 768 design, pixel (512, 0) becomes (256, 768). A frame size not yet known
// counts as 1 to avoid dividing by zero.
Vec2 Director::windowToDesign(Vec2 pixel) const {
    float w = m_frameSize.width > 0 ? m_frameSize.width : 1;
    float h = m_frameSize.height > 0 ? m_frameSize.height : 1;
    return {pixel.x * m_designSize.width / w, (h - pixel.y) * m_designSize.height / h};
}

namespace {
// Children with a negative z-order come before their parent and the others after it, as in
// drawing. Read backwards, the list gives the topmost node first.
void collectDrawOrder(Node* n, std::vector<Node*>& out) {
    const auto& kids = n->children();
    for (Node* c : kids)
        if (c->localZOrder() < 0) collectDrawOrder(c, out);
    out.push_back(n);
    for (Node* c : kids)
        if (c->localZOrder() >= 0) collectDrawOrder(c, out);
}
}  // namespace

// Every ancestor has a say, not just the nearest: a button in a scroll view inside another must
// lie within both windows.
bool Director::admittedByAncestors(Node* n, Vec2 p) {
    for (Node* a = n->parent(); a; a = a->parent())
        if (TouchTarget* t = a->touchTarget())
            if (!t->admitsInnerTouch(p)) return false;
    return true;
}

void Director::touchBegan(Vec2 p) {
    // Touches queued in a slow frame arrive together: once one of them has asked for a scene
    // change, the rest must not reach the scene that is going (a second tap would push a second
    // game). A touch held meanwhile lets go without a click.
    if (changeQueued() || inTransition()) {
        cancelTouch();
        return;
    }
    // A new touch while one is held: a widget under the old one lets go without acting, and a
    // scene that took it hears it end where it was last seen, so a dragged piece is put down
    // rather than left hanging.
    if (m_touch.active && m_touch.sceneTook && m_touch.scene && !m_touch.widget) {
        TouchOwner old = m_touch;
        m_touch = TouchOwner{};
        // Makes previous and location equal, so the scene sees an ending without movement.
        old.touch.previous = old.touch.location;
        if (old.follower) old.followerTarget->touchEnded(old.touch.location);
        old.scene->onTouchEnded(old.touch);
    }
    cancelTouch();
    Scene* s = runningScene();
    if (!s || inTransition()) return;
    m_touch.active = true;
    m_touch.scene = s;
    m_touch.touch = {p, p, p};

    std::vector<Node*> order;
    collectDrawOrder(s, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* n = *it;
        TouchTarget* t = n->touchTarget();
        if (!t || !t->takesTouch(p) || !admittedByAncestors(n, p)) continue;
        // The owner is stored before any callback runs, so that nodeDestroyed() can clear it if
        // the node goes away.
        m_touch.widget = n;
        m_touch.widgetTarget = t;
        // Only the nearest following ancestor is told of the touch, and it hears of it before the
        // widget does.
        for (Node* a = n->parent(); a; a = a->parent()) {
            TouchTarget* at = a->touchTarget();
            if (at && at->followsInnerTouches()) {
                m_touch.follower = a;
                m_touch.followerTarget = at;
                at->touchBegan(p);
                break;
            }
        }
        t->touchBegan(p);
        return;
    }
    // The scene is asked only when no widget took the touch. If it does not listen or declines,
    // the later moves and the end of this touch are ignored.
    if (s->isTouchListening()) m_touch.sceneTook = s->onTouchBegan(m_touch.touch);
    if (!m_touch.sceneTook) m_touch = TouchOwner{};
}

void Director::touchMoved(Vec2 p) {
    if (!m_touch.active) return;
    if (changeQueued()) return;
    m_touch.touch.previous = m_touch.touch.location;
    m_touch.touch.location = p;
    if (m_touch.follower) {
        bool claimed = m_touch.followerTarget->touchMoved(p);
        if (claimed && m_touch.widget) {
            // The finger is scrolling: the widget under it lets go without acting.
            m_touch.widgetTarget->touchCancelled();
            // The follower stays set and goes on receiving the moves and the end; the widget hears
            // nothing more of this touch.
            m_touch.widget = nullptr;
            m_touch.widgetTarget = nullptr;
        }
    }
    if (m_touch.widget)
        m_touch.widgetTarget->touchMoved(p);
    else if (m_touch.sceneTook && m_touch.scene)
        m_touch.scene->onTouchMoved(m_touch.touch);
}

void Director::touchEnded(Vec2 p) {
    if (!m_touch.active) return;
    if (changeQueued()) {
        cancelTouch();
        return;
    }
    // Works on a copy with m_touch already cleared, so a handler that starts or cancels a touch
    // does not disturb this one. The follower hears the end before the widget, whose click handler
    // may change the scene.
    TouchOwner t = m_touch;
    m_touch = TouchOwner{};
    t.touch.previous = t.touch.location;
    t.touch.location = p;
    if (t.follower) t.followerTarget->touchEnded(p);
    if (t.widget)
        t.widgetTarget->touchEnded(p);
    else if (t.sceneTook && t.scene)
        t.scene->onTouchEnded(t.touch);
}

void Director::backKeyReleased() {
    Scene* s = runningScene();
    if (!s || inTransition() || changeQueued() || !s->isKeyListening()) return;
    s->onBackKey();
}

void Director::nodeDestroyed(Node* node, std::vector<std::unique_ptr<Action>>&& actions) {
    if (m_stepping) {
        m_diedInStep.insert(node);
        // A node can be destroyed from inside a step of one of its own actions. Keeping the
        // actions until the end of the frame lets that step return into a live object.
        for (auto& a : actions) m_retiredActions.push_back(std::move(a));
    }
    if (m_touch.widget == node) {
        m_touch.widget = nullptr;
        m_touch.widgetTarget = nullptr;
    }
    if (m_touch.follower == node) {
        m_touch.follower = nullptr;
        m_touch.followerTarget = nullptr;
    }
    if (m_touch.scene == node) m_touch = TouchOwner{};
}

void Director::buildDrawList(DrawList& out) {
    out.clear();
    DrawContext ctx(out, m_engine.textures(), {0, 0, m_designSize.width, m_designSize.height});
    Scene* shown = runningScene();
    uint8_t fade = 0;
    if (m_fadeOut && m_fadeDuration > 0) {
        // The first half darkens the old scene and the second half brightens the new one. In a
        // fade of 1 second, 0.25 gives the old scene at 127, 0.5 the new scene at 255, and 0.75
        // the new scene at 127.
        double half = m_fadeDuration / 2;
        if (m_fadeElapsed < half) {
            shown = m_fadeOut.get();
            fade = uint8_t(std::clamp(255.0 * m_fadeElapsed / half, 0.0, 255.0));
        } else {
            fade = uint8_t(std::clamp(255.0 * (1.0 - (m_fadeElapsed - half) / half), 0.0, 255.0));
        }
    }
    if (shown) shown->visit(ctx, Affine::identity());
    if (fade > 0) out.commands.push_back({DrawOp::Fade, 0, 0, {}, fade});
}

}  // namespace tp
