// The main menu: a meadow with a tree and drifting clouds, the title in nine falling letters
// that keep playing, the breathing character, a pulsing play button and three small buttons
// (sound switch, star to rate the game, more games). The star and more buttons lead out of the
// game only through the parental gate, a keypad that asks for three numbers written in words.
// On launches where the stored "INFO_POPUP_KEY" is still true an info board comes first and the
// title starts only once it is dismissed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/kit.h"

class HelloWorld : public tp::Scene {
  public:
    HelloWorld();
    static std::unique_ptr<tp::Scene> createScene() { return std::make_unique<HelloWorld>(); }
    const char* sceneName() const override { return "HelloWorld"; }

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;
    void onBackKey() override;

    // The title.
    void Title_Act_Start();
    void Title_Act_Schedule();
    void Title_Act_1();
    void Title_Act_2();
    void Title_Act_3();

    // The info board.
    void Show_Info();
    void Show_Stop();
    void Hide_Info();
    void Hide_Stop();
    void Touch_Disable();

    // The sound switch.
    void Sound_Begin();
    void Sound_End();

    // Shared behaviours.
    void Eyes_Open();
    void Eyes_Close();
    void Create_Cloud();
    void Scale_ACT(tp::Node* node);
    void Push_Action(tp::Node* node);

    // The parental gate.
    void Show_Popup();
    void Hide_Popup();
    void Wrong_Method();
    void Wrong_Action(tp::Node* node);
    void Right_Method();

    /// The number that the gate's label asks for after `rightTaps` right ones, 1 to 9, or 0
    /// when the challenge has none left.
    int expectedNumber() const;

    // For tests and tools.
    tp::Vec2 touchPoint() const { return m_touchPoint; }
    const std::string& soundPicture() const { return m_soundPicture; }
    tp::Sprite* background() const { return m_background; }
    tp::Node* titleHolder() const { return m_titleHolder; }
    const std::array<tp::Sprite*, 9>& titleLetters() const { return m_titleLetters; }
    const std::array<tp::Vec2, 9>& titleRestPoints() const { return m_titleRest; }
    const kit::Character& character() const { return m_character; }
    tp::Button* playButton() const { return m_play; }
    tp::Button* soundButton() const { return m_sound; }
    tp::Button* starButton() const { return m_star; }
    tp::Button* moreButton() const { return m_more; }
    tp::Button* infoNextButton() const { return m_infoNext; }
    tp::Sprite* infoDimmer() const { return m_infoDimmer; }
    tp::Sprite* infoBoard() const { return m_infoBoard; }
    tp::Sprite* gateDimmer() const { return m_gateDimmer; }
    tp::Node* gatePanel() const { return m_gatePanel; }
    int rightTaps() const { return m_rightTaps; }
    int wrongTaps() const { return m_wrongTaps; }
    tp::Sprite* latestCloud() const { return m_latestCloud; }

  private:
    // Build steps.
    void buildLayout();
    void buildTitle();
    void buildButtons();
    void buildPanels();
    void attachHandlers();
    void startPlayPulse();

    // Click handlers.
    void playTapped();
    void soundTapped();
    void starTapped();
    void moreTapped();
    void infoNextTapped();

    // The gate's parts.
    void drawChallenge();
    void buildGate();
    void numberTapped(tp::Button* button, int k);
    void closeTapped();
    void closeGate();
    void setMenuButtonsTouchable(bool on);

    tp::Vec2 m_touchPoint;
    tp::Size m_window;
    std::string m_soundPicture;
    float m_titleDelay = 1;
    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_tree = nullptr;
    tp::Node* m_titleHolder = nullptr;
    kit::Character m_character;
    std::vector<tp::Sprite*> m_faces;
    tp::Button* m_play = nullptr;
    tp::Button* m_sound = nullptr;
    tp::Button* m_star = nullptr;
    tp::Button* m_more = nullptr;
    tp::Button* m_infoNext = nullptr;
    std::array<tp::Vec2, 3> m_buttonSlots{{{580, 70}, {700, 70}, {820, 70}}};
    std::array<tp::Vec2, 9> m_titleRest{{{50, 300},
                                         {100, 300},
                                         {160, 300},
                                         {215, 300},
                                         {265, 300},
                                         {305, 300},
                                         {352, 300},
                                         {200, 200},
                                         {200, 100}}};
    std::array<tp::Sprite*, 9> m_titleLetters{};
    tp::Sprite* m_gateDimmer = nullptr;
    tp::Node* m_gatePanel = nullptr;
    tp::Sprite* m_infoDimmer = nullptr;
    tp::Sprite* m_infoBoard = nullptr;
    int32_t m_rightTaps = 0;
    int32_t m_wrongTaps = 0;
    tp::Sprite* m_latestCloud = nullptr;

    // The gate's challenge: the nine indices 0..8 in a fresh order at every opening; the first
    // three entries, plus one, are the numbers asked for.
    std::array<int, 9> m_challenge{0, 1, 2, 3, 4, 5, 6, 7, 8};
    bool m_gateOpen = false;
    // From a sound tap to its Sound_End: the sound button stays off even if the gate opens and
    // closes meanwhile, so that no second flip can start while one is pending.
    bool m_soundSwitching = false;
};

namespace tp {
/// Registers HelloWorld with the scene registry.
void registerMainMenu();
}  // namespace tp
