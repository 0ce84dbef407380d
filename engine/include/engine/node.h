// Node: the element of the scene graph. A parent owns its children; game code keeps plain
// pointers to the nodes it created, valid while they are in the graph (a removed node is
// destroyed at the end of the frame, never under a running loop).
//
// Example:
//     auto* board = scene->addChild(tp::Sprite::create("Board_1.png"), 5);
//     board->setPosition({512, 384});
//     board->runAction(tp::act::sequence(tp::act::delay(1), tp::act::fadeOut(0.5)));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/types.h"

namespace tp {

class Action;
class Scene;
class DrawContext;
class TouchTarget;

/// Identifies a scheduled timer (0 = none).
using TimerId = uint64_t;

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    /// Class name for state dumps ("Node", "Sprite", ...).
    virtual const char* typeName() const { return "Node"; }

    // --- geometry (design units; rotation in degrees, clockwise on screen) ---
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 p) { m_position = p; }
    void setPosition(float x, float y) { m_position = {x, y}; }
    void setPositionX(float x) { m_position.x = x; }
    void setPositionY(float y) { m_position.y = y; }
    /// Normalised anchor: (0,0) bottom left, (0.5,0.5) centre of the content rectangle.
    Vec2 anchorPoint() const { return m_anchor; }
    void setAnchorPoint(Vec2 a) { m_anchor = a; }
    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size s) { m_contentSize = s; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    /// Uniform scale; reads the x scale.
    float scale() const { return m_scaleX; }
    void setScale(float s) { m_scaleX = m_scaleY = s; }
    void setScale(float sx, float sy) {
        m_scaleX = sx;
        m_scaleY = sy;
    }
    void setScaleX(float s) { m_scaleX = s; }
    void setScaleY(float s) { m_scaleY = s; }
    float rotation() const { return m_rotation; }
    void setRotation(float degrees) { m_rotation = degrees; }

    // --- appearance ---
    /// 0-255; applies to this node's own drawing only, never to its children.
    uint8_t opacity() const { return m_opacity; }
    void setOpacity(uint8_t o) { m_opacity = o; }
    Color3B color() const { return m_color; }
    void setColor(Color3B c) { m_color = c; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    /// True when this node and every ancestor are visible.
    bool isShown() const;

    int tag() const { return m_tag; }
    void setTag(int t) { m_tag = t; }
    std::string name() const { return m_name; }
    void setName(std::string n) { m_name = std::move(n); }

    // --- tree ---
    /// Adds `child` (taking ownership) with a z-order; returns it as its own type. Among
    /// children of equal z, the one added or re-ordered last is drawn on top.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z, int tag) {
        T* raw = addChild(std::move(child), z);
        raw->setTag(tag);
        return raw;
    }
    int localZOrder() const { return m_z; }
    /// Changes the z-order; the node then counts as re-ordered last among equals.
    void setLocalZOrder(int z);
    Node* parent() const { return m_parent; }
    /// Children in draw order (z, then arrival).
    const std::vector<Node*>& children() const;
    size_t childCount() const { return m_children.size(); }
    Node* childByTag(int tag) const;
    /// Removes the node from its parent. Its actions and timers stop at once; it is destroyed
    /// at the end of the current frame (or at once when it is not in a scene).
    void removeFromParent();
    void removeChild(Node* child);
    /// Removes every child that addChild put in (for a scroll view: its content).
    void removeAllChildren();
    /// Takes a child out of the tree and hands it back (to move it to another parent). Its
    /// actions and timers keep their state but do not run until it is in a scene again.
    std::unique_ptr<Node> detachChild(Node* child);
    /// The scene this node is in, or nullptr.
    Scene* scene() const { return m_scene; }

    // --- coordinates ---
    /// Parent space from this node's own space.
    Affine nodeToParentTransform() const;
    /// Screen (design units) from this node's own space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// The axis-aligned box of the transformed content rectangle, in parent coordinates; also
    /// for hidden and empty nodes.
    Rect boundingBox() const;
    /// The same box in design units of the screen.
    Rect worldBoundingBox() const;

    // --- actions ---
    /// Starts an action on this node (it reads its start values now) and returns it. Actions
    /// run only while the node is in the running scene.
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t numberOfRunningActions() const;

    // --- timers (fire in the first frame at which their time has come, in due order) ---
    /// Calls `fn` once after `delay` seconds. A timer with the same non-empty key replaces the
    /// earlier one.
    TimerId scheduleOnce(std::function<void()> fn, double delay, const std::string& key = "");
    /// Calls `fn` every `interval` seconds (0 = every frame) after `delay`, `repeats` extra
    /// times (-1 = forever).
    TimerId schedule(std::function<void()> fn, double interval, const std::string& key = "",
                     int repeats = -1, double delay = -1);
    /// Calls `fn(dt)` every frame.
    TimerId scheduleUpdate(std::function<void(double)> fn, const std::string& key = "update");
    void unschedule(TimerId id);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    bool isScheduled(TimerId id) const;

    // --- engine internals, used by the director, the draw list and subclasses ---
    /// Draws this node's own content (not its children).
    virtual void drawSelf(DrawContext& ctx, const Affine& world);
    /// Draws the node and its subtree. Overridden by nodes that frame their children.
    virtual void visit(DrawContext& ctx, const Affine& parentWorld);
    /// Advances per-frame simulation (particles, scrolling). Called after actions.
    virtual void simulate(double /*dt*/) {}
    virtual bool needsSimulate() const { return false; }

    /// Collects this node and its subtree, parents before children.
    void collectSubtree(std::vector<Node*>& out);

  protected:
    // What the state dump shows of a node; read through engine/inspect.h (the engine's dump and
    // tests), never by scenes.
    friend struct NodeInspector;
    /// For dumps: whether this node takes touches (buttons, scroll views); -1 = not a widget.
    virtual int touchState() const { return -1; }
    /// For dumps: the picture file this node shows, or "".
    virtual std::string pictureName() const { return ""; }
    /// For dumps: the text this node shows, or "".
    virtual std::string textValue() const { return ""; }
    /// Where addChild puts children (a scroll view puts them into its inner container).
    virtual Node* childHost() { return this; }
    /// A node that takes touches before the scene returns itself as its TouchTarget.
    virtual TouchTarget* touchTarget() { return nullptr; }
    /// Adds a child to childHost(), or to this node itself when `direct`.
    void adopt(std::unique_ptr<Node> child, int z, bool direct = false);
    void visitChildren(DrawContext& ctx, const Affine& world, bool negative);

  private:
    friend class Scene;
    friend class Director;
    // The timer and action lists are the director's to run; timers are defined in the engine's
    // sources (node_timer.h).
    struct Timer;
    std::vector<std::unique_ptr<Timer>>& timers() { return m_timers; }
    std::vector<std::unique_ptr<Action>>& actions() { return m_actions; }
    /// Drops finished and stopped actions and timers (between frames).
    void compactWork();
    void setSceneRecursive(Scene* s);
    void sortChildren() const;
    void stopWorkRecursive();

    Vec2 m_position;
    Vec2 m_anchor{0, 0};
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1;
    float m_rotation = 0;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_visible = true;
    int m_tag = -1;
    int m_z = 0;
    uint64_t m_arrival = 0;
    std::string m_name;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr;
    std::vector<std::unique_ptr<Node>> m_owned;
    mutable std::vector<Node*> m_children;  // draw order
    mutable bool m_childrenDirty = false;
    std::vector<std::unique_ptr<Action>> m_actions;
    std::vector<std::unique_ptr<Timer>> m_timers;
};

}  // namespace tp
