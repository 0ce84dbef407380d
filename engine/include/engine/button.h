// Button: a picture that takes touches before the scene does. It takes a touch that begins
// inside it while it and all its ancestors are visible and its touch is on (opacity 0 does not
// stop it; a scale of 0 on it or an ancestor does), shows its pressed picture while held, and
// fires its click handler when the touch ends inside it while it is still on and shown.
//
//     auto* back = scene->addChild(tp::Button::create("BTN_Back.png", "BTN_Back.png"), 4);
//     back->onClick([this] { Back_Method(); });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/sprite.h"
#include "engine/touch_target.h"

namespace tp {

class Button : public Sprite, public TouchTarget {
  public:
    Button(const std::string& normal, const std::string& pressed);
    static std::unique_ptr<Button> create(const std::string& normal,
                                          const std::string& pressed = "") {
        return std::make_unique<Button>(normal, pressed);
    }
    const char* typeName() const override { return "Button"; }

    /// Replaces both pictures; "" for pressed means the normal one.
    void loadTextures(const std::string& normal, const std::string& pressed = "");
    const std::string& normalPicture() const { return m_normal; }
    const std::string& pressedPicture() const { return m_pressed; }
    void onClick(std::function<void()> fn) { m_onClick = std::move(fn); }
    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return m_touchEnabled; }
    bool isHighlighted() const { return m_highlighted; }

    /// Whether a touch at this screen point would be taken now.
    bool canTake(Vec2 worldPoint) const;
    // Touch phases, called by the director's dispatcher.
    bool takesTouch(Vec2 worldPoint) const override { return canTake(worldPoint); }
    void touchBegan(Vec2 worldPoint) override;
    bool touchMoved(Vec2 worldPoint) override;
    void touchEnded(Vec2 worldPoint) override;
    void touchCancelled() override;

  protected:
    int touchState() const override { return m_touchEnabled ? 1 : 0; }
    std::string pictureName() const override { return m_normal; }

  protected:
    TouchTarget* touchTarget() override { return this; }

  private:
    void setHighlighted(bool h);
    bool contains(Vec2 worldPoint) const;
    /// Touch on, in a scene, and shown with all its ancestors.
    bool isLive() const;
    std::string m_normal, m_pressed;
    std::function<void()> m_onClick;
    bool m_touchEnabled = true;
    bool m_highlighted = false;
};

}  // namespace tp
