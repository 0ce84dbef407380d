// Scene: the root of one screen of the game. Game scenes derive from it and override the
// touch and key handlers they listen to. A scene fills the design area: content size
// 1024 x 768, anchored at its centre (so a scale of the scene scales about the screen's centre).
#pragma once

#include <memory>
#include <vector>

#include "engine/node.h"

namespace tp {

/// One touch as the scene sees it, in design units.
struct Touch {
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

class Scene : public Node {
  public:
    Scene();
    ~Scene() override;
    const char* typeName() const override { return "Scene"; }
    /// The game's class name of the scene, for state dumps ("HelloWorld").
    virtual const char* sceneName() const { return "Scene"; }

    /// Whether the scene's own touch handlers listen. Off by default.
    void setTouchListening(bool on) { m_touchListening = on; }
    bool isTouchListening() const { return m_touchListening; }
    /// Whether the scene listens to the back key. Off by default.
    void setKeyListening(bool on) { m_keyListening = on; }
    bool isKeyListening() const { return m_keyListening; }

    /// Returns whether the scene takes this touch; moved and ended go to whoever took began.
    virtual bool onTouchBegan(const Touch&) { return false; }
    virtual void onTouchMoved(const Touch&) {}
    virtual void onTouchEnded(const Touch&) {}
    /// The back key was released.
    virtual void onBackKey() {}

    /// True while the director steps this scene (running, or in a fade).
    bool isActive() const { return m_active; }

  private:
    // Activation and the graveyard are the engine's own.
    friend class Director;
    friend class Node;
    friend class ClippingNode;
    void setActive(bool a) { m_active = a; }
    /// Keeps a removed node alive until the end of the frame.
    void bury(std::unique_ptr<Node> node) { m_graveyard.push_back(std::move(node)); }
    void emptyGraveyard();

    bool m_touchListening = false;
    bool m_keyListening = false;
    bool m_active = false;
    std::vector<std::unique_ptr<Node>> m_graveyard;
};

}  // namespace tp
