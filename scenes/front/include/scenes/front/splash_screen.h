// The splash screen: the first scene of every launch. A splash picture and a loading bar that
// fills from left to right over 5 s, then the main menu. It loads nothing and cannot be
// skipped: touches are taken and only remembered.
#pragma once

#include <memory>

#include "engine/clipping_node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace tp::splash {
inline constexpr const char* kBackground = "Splash_BG.png";
inline constexpr const char* kBarFrame = "Splash_Bar_1.png";
inline constexpr const char* kBarClip = "Splash_Bar_Clip.png";
inline constexpr const char* kBarFill = "Splash_Bar_2.png";
/// Every picture of the first frame of a launch: a host may decode them while its window opens.
inline constexpr const char* kPictures[] = {kBackground, kBarFrame, kBarClip, kBarFill};
}  // namespace tp::splash

class Spash_Screen : public tp::Scene {
  public:
    Spash_Screen();
    static std::unique_ptr<tp::Scene> createScene() { return std::make_unique<Spash_Screen>(); }
    const char* sceneName() const override { return "Spash_Screen"; }

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;

    /// The latest touch, in scene coordinates.
    tp::Vec2 touchPoint() const { return m_touchPoint; }

  private:
    void Go_Main_Menu();

    tp::Vec2 m_touchPoint;
    tp::Size m_visibleSize;
    float m_sx = 1, m_sy = 1;
    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_barFrame = nullptr;
    tp::Node* m_barMask = nullptr;
    tp::Sprite* m_barFill = nullptr;
    tp::ClippingNode* m_barClip = nullptr;
};

namespace tp {
/// Registers Spash_Screen with the scene registry.
void registerSplashScreen();
}  // namespace tp
