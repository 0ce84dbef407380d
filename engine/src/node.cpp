/*
 * Implements the scene graph: a parent owns its children in m_owned and keeps raw pointers to them
 * in m_children, sorted only when someone asks for them. Stopping actions or timers just marks
 * them, and compactWork() erases them later, so a callback can stop its own work while the lists
 * are being walked. Removing a child follows the same idea: its work is stopped, it is detached,
 * and a live scene keeps it a while longer. Drawing passes world transforms down from parent to
 * child.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/draw_context.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "node_timer.h"

namespace tp {

namespace {
uint64_t g_arrival = 0;  // order of arrival across the graph: later = drawn on top among equals
uint64_t g_timerSeq = 0;
TimerId g_timerId = 0;
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

Node::Node() = default;

Node::~Node() {
    // An action of this node may be the one running (its callback let go of the node): it is
    // stopped, so it goes no further, and the director keeps it until the step is over.
    for (auto& a : m_actions) a->markStopped();
    // A node may die without an engine or director around; its actions are then freed along with
    // it.
    if (Engine::exists())
        if (Director* d = Engine::current().directorIfAny())
            d->nodeDestroyed(this, std::move(m_actions));
}

bool Node::isShown() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

// The arrival number is renewed even when z stays the same, so the call also lifts the node above
// siblings of equal z.
void Node::setLocalZOrder(int z) {
    m_z = z;
    m_arrival = ++g_arrival;
    if (m_parent) m_parent->m_childrenDirty = true;
}

// Unless direct is set, the child goes to childHost(), which may be another node, and its m_parent
// is then that host. Ownership passes to the host, and a null child is ignored.
void Node::adopt(std::unique_ptr<Node> child, int z, bool direct) {
    if (!child) return;
    Node* host = direct ? this : childHost();
    Node* raw = child.get();
    raw->m_parent = host;
    raw->m_z = z;
    raw->m_arrival = ++g_arrival;
    host->m_owned.push_back(std::move(child));
    host->m_children.push_back(raw);
    host->m_childrenDirty = true;
    // The child may bring a whole subtree, and all of it must take on the host's scene.
    raw->setSceneRecursive(host->m_scene);
}

// Sorts by z, then arrival: (z 0, arrival 5), (z -1, arrival 9), (z 0, arrival 3) come out as
// arrivals 9, 3, 5.
void Node::sortChildren() const {
    if (!m_childrenDirty) return;
    std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
        if (a->m_z != b->m_z) return a->m_z < b->m_z;
        return a->m_arrival < b->m_arrival;
    });
    m_childrenDirty = false;
}

// The reference is to the live list, so adding or removing children while looping over it breaks
// the loop.
const std::vector<Node*>& Node::children() const {
    sortChildren();
    return m_children;
}

// Looks at direct children only; if several share the tag, the one drawn first is returned.
Node* Node::childByTag(int tag) const {
    for (Node* c : children())
        if (c->m_tag == tag) return c;
    return nullptr;
}

void Node::setSceneRecursive(Scene* s) {
    m_scene = s;
    for (auto& c : m_owned) c->setSceneRecursive(s);
}

void Node::stopWorkRecursive() {
    for (auto& a : m_actions) a->markStopped();
    for (auto& t : m_timers) t->cancelled = true;
    for (auto& c : m_owned) c->stopWorkRecursive();
}

// Hands ownership to the caller, or returns null if the node is not a child of this one. Unlike
// removeChild(), it leaves the child's actions and timers unmarked.
std::unique_ptr<Node> Node::detachChild(Node* child) {
    if (!child || child->m_parent != this) return nullptr;
    auto it = std::find_if(m_owned.begin(), m_owned.end(),
                           [&](const std::unique_ptr<Node>& p) { return p.get() == child; });
    if (it == m_owned.end()) return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    m_owned.erase(it);
    m_children.erase(std::find(m_children.begin(), m_children.end(), child));
    child->m_parent = nullptr;
    child->setSceneRecursive(nullptr);
    return out;
}

void Node::removeChild(Node* child) {
    // Children added through childHost() (a scroll view's content) are removed through it too.
    if (child && child->m_parent != this && child->m_parent == childHost()) {
        childHost()->removeChild(child);
        return;
    }
    if (!child || child->m_parent != this) return;
    // Without a scene nothing buries the child, and it is destroyed when this function returns.
    Scene* s = m_scene;
    child->stopWorkRecursive();
    std::unique_ptr<Node> owned = detachChild(child);
    // A node removed from a live scene may be in the middle of its own callback: keep it until
    // the end of the frame.
    if (s && owned) s->bury(std::move(owned));
}

void Node::removeFromParent() {
    if (m_parent) m_parent->removeChild(this);
}

void Node::removeAllChildren() {
    // A scroll view empties its content, never its own inner container.
    if (childHost() != this) {
        childHost()->removeAllChildren();
        return;
    }
    // removeChild() erases from m_children, so the loop needs its own copy.
    std::vector<Node*> copy = m_children;
    for (Node* c : copy) removeChild(c);
}

Affine Node::nodeToParentTransform() const {
    // Translate to position, rotate (clockwise on screen), scale, then shift by the anchor.
    float rad = -m_rotation * kPi / 180.0f;
    // A rotation of 90 makes rad -pi/2, so cs is about 0 and sn is -1: the local x axis points
    // along negative y.
    float cs = std::cos(rad), sn = std::sin(rad);
    if (m_rotation == 0) {
        cs = 1;
        sn = 0;
    }
    Affine t;
    t.a = cs * m_scaleX;
    t.b = sn * m_scaleX;
    t.c = -sn * m_scaleY;
    t.d = cs * m_scaleY;
    // The anchor is a fraction of the content size. With size 100x50, anchor (0.5, 0.5), scale 2,
    // no rotation and position (200, 100), ax = 50 and ay = 25, so tx = 100 and ty = 50, and the
    // centre lands on (200, 100).
    float ax = m_anchor.x * m_contentSize.width;
    float ay = m_anchor.y * m_contentSize.height;
    t.tx = m_position.x - (t.a * ax + t.c * ay);
    t.ty = m_position.y - (t.b * ax + t.d * ay);
    return t;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies from the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyRect({0, 0, m_contentSize.width, m_contentSize.height});
}

// The node owns the action; the returned pointer must not be used once compactWork() has dropped
// it.
Action* Node::runAction(std::unique_ptr<Action> action) {
    if (!action) return nullptr;
    Action* raw = action.get();
    if (Engine::exists())
        if (Director* d = Engine::current().directorIfAny()) action->setStartFrame(d->frames());
    // The action joins m_actions only after start(), so a stopAllActions() called from inside
    // start() does not reach it.
    action->start(this);
    m_actions.push_back(std::move(action));
    return raw;
}

void Node::stopAllActions() {
    for (auto& a : m_actions) a->markStopped();
}

void Node::stopAction(Action* action) {
    for (auto& a : m_actions)
        if (a.get() == action) a->markStopped();
}

void Node::stopActionByTag(int tag) {
    // Stops one action with the tag (the earliest started), as a stop by tag is expected to.
    for (auto& a : m_actions) {
        // Finished actions stay listed until compactWork(), and without these checks one of them
        // could use up the stop.
        if (a->tag() == tag && !a->isStopped() && !a->isDone()) {
            a->markStopped();
            return;
        }
    }
}

Action* Node::actionByTag(int tag) const {
    for (auto& a : m_actions)
        if (a->tag() == tag && !a->isStopped() && !a->isDone()) return a.get();
    return nullptr;
}

size_t Node::numberOfRunningActions() const {
    size_t n = 0;
    for (auto& a : m_actions)
        if (!a->isStopped() && !a->isDone()) ++n;
    return n;
}

TimerId Node::scheduleOnce(std::function<void()> fn, double delay, const std::string& key) {
    return schedule(std::move(fn), 0, key, 0, delay);
}

TimerId Node::schedule(std::function<void()> fn, double interval, const std::string& key,
                       int repeats, double delay) {
    // A non-empty key names at most one active timer, so scheduling it again replaces the old one.
    // Timers without a key can coexist.
    if (!key.empty()) unschedule(key);
    auto t = std::make_unique<Timer>();
    t->id = ++g_timerId;
    t->key = key;
    t->fn = std::move(fn);
    t->interval = interval < 0 ? 0 : interval;
    // A negative delay means waiting one interval first: interval 2 with delay -1 starts at 2,
    // while delay 0.5 starts at 0.5.
    t->remaining = delay >= 0 ? delay : t->interval;
    t->repeatsLeft = repeats;
    t->seq = ++g_timerSeq;
    TimerId id = t->id;
    m_timers.push_back(std::move(t));
    return id;
}

TimerId Node::scheduleUpdate(std::function<void(double)> fn, const std::string& key) {
    TimerId id = schedule(nullptr, 0, key, -1, 0);
    // schedule() has just appended the new timer, so back() is the one to complete.
    m_timers.back()->update = std::move(fn);
    return id;
}

void Node::unschedule(TimerId id) {
    for (auto& t : m_timers)
        if (t->id == id) t->cancelled = true;
}

// An empty key matches the timers that were scheduled without one.
void Node::unschedule(const std::string& key) {
    for (auto& t : m_timers)
        if (t->key == key) t->cancelled = true;
}

void Node::unscheduleAll() {
    for (auto& t : m_timers) t->cancelled = true;
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& t : m_timers)
        if (t->key == key && !t->cancelled) return true;
    return false;
}

bool Node::isScheduled(TimerId id) const {
    for (auto& t : m_timers)
        if (t->id == id && !t->cancelled) return true;
    return false;
}

// Lists a parent before its descendants, with siblings in the order they were added rather than
// draw order.
void Node::collectSubtree(std::vector<Node*>& out) {
    out.push_back(this);
    for (auto& c : m_owned) c->collectSubtree(out);
}

// Frees what was marked, so it must not run while m_actions or m_timers is being walked.
void Node::compactWork() {
    std::erase_if(m_actions,
                  [](const std::unique_ptr<Action>& a) { return a->isStopped() || a->isDone(); });
    std::erase_if(m_timers, [](const std::unique_ptr<Timer>& t) { return t->cancelled; });
}

void Node::drawSelf(DrawContext&, const Affine&) {}

// Called twice by visit(), so that children with negative z land behind the node's own drawing and
// the rest in front.
void Node::visitChildren(DrawContext& ctx, const Affine& world, bool negative) {
    for (Node* c : children()) {
        if ((c->m_z < 0) != negative) continue;
        c->visit(ctx, world);
    }
}

void Node::visit(DrawContext& ctx, const Affine& parentWorld) {
    if (!m_visible) return;
    // A zero scale on either axis flattens the whole subtree, so the children are skipped as well.
    if (m_scaleX == 0 || m_scaleY == 0) return;
    Affine world = parentWorld * nodeToParentTransform();
    visitChildren(ctx, world, true);
    // Zero opacity skips only the node's own drawing; its children are still visited.
    if (m_opacity > 0) drawSelf(ctx, world);
    visitChildren(ctx, world, false);
}

}  // namespace tp
