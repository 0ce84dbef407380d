// Play_L5: the spot-the-difference game of level 8. One wide picture of two 512 x 656 halves
// that differ in five places ("L8_Img_%d.png" with L8_STORE); the five places come from the
// "Find_V2" table of "Data.plist". Each place has an invisible button over it in both halves;
// either one finds the difference in both. A tap anywhere else inside the halves costs one of
// three stars; the third ends the picture with a game-over panel (Home, Replay). Five finds end
// it with a celebration and a Next button that loads the next picture in the same scene.
//
// The picker of level 8 pushes the scene over the level board; Back pops it again. A picture
// whose data is missing or malformed is refused: one log line, no spots, Back still leaves.
//
//     L8_STORE = 7;
//     director.pushScene(Play_L5::createScene());
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipping_node.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine/scene.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "kit/effects.h"
#include "kit/game_frame.h"
#include "kit/kit.h"
#include "kit/steps.h"
#include "kit/touch_group.h"

class Play_L5 : public tp::Scene {
  public:
    /// The scene factory: always a built scene (a picture with bad data is refused inside it).
    static std::unique_ptr<tp::Scene> createScene();
    const char* sceneName() const override { return "Play_L5"; }

    /// The build step.
    bool init();

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;
    void onBackKey() override;

    // The course of a picture.
    void LOAD_ANIM();
    void LOAD_STEP_2();
    void RIGHT_ACT_1(int index);
    void LC_Check(int start);
    void LC_Show();
    void LC_Hide();
    void NEXT_Method();
    void SET_VALUE();
    void STAR_METHOD();
    void Wrong_Act(tp::Node* node, tp::Vec2 home);
    void TOUCH_DISABLE(bool withBack);
    void Popup_Show();
    void Popup_Enable();

    // Shared behaviours.
    void Curtion_Open();
    void Curtion_Stop();
    void Scale_ACT(tp::Node* node);
    void Push_Action(tp::Node* node);

    // What the scene is doing, for tests and tools.
    bool playEnabled() const { return m_playEnabled; }
    int wrongTaps() const { return m_wrongTaps; }
    /// False while the current picture's data was refused.
    bool pictureUsable() const { return m_usable; }
    tp::Vec2 lastTouch() const { return m_touchPoint; }
    const std::vector<tp::Vec2>& differencePoints() const { return m_points; }

    tp::Sprite* picture() const { return m_picture; }
    tp::Sprite* sidePanel() const { return m_sidePanel; }
    tp::Sprite* barFront() const { return m_barFront; }
    tp::ClippingNode* barClip() const { return m_barClip; }
    tp::Node* half(bool right) const { return right ? m_rightHalf : m_leftHalf; }
    tp::ScrollView* window(bool right) const { return right ? m_rightWindow : m_leftWindow; }
    tp::Sprite* divider() const { return m_divider; }
    tp::Button* spot(bool right, int i) const { return (right ? m_rightSpots : m_leftSpots)[i]; }
    tp::Sprite* circle(bool right, int i) const {
        return (right ? m_rightCircles : m_leftCircles)[i];
    }
    tp::Sprite* star(int i) const { return m_stars[i]; }
    tp::Sprite* starFill(int i) const { return m_starFills[i]; }
    tp::Button* backButton() const { return m_back; }
    tp::Button* nextButton() const { return m_next; }
    tp::Button* homeButton() const { return m_home; }
    tp::Button* replayButton() const { return m_replay; }
    tp::Sprite* dimmer() const { return m_dimmer; }
    tp::Sprite* gameOverFrame() const { return m_goFrame; }
    const kit::Curtains& curtains() const { return m_frame.curtains(); }
    /// The last burst of each kind, while it plays (a finished one is cleared by the next burst).
    tp::ParticleSystem* startBurst() const { return kept(m_startBurst); }
    tp::ParticleSystem* findBurst() const { return kept(m_findBurst); }
    tp::ParticleSystem* finishBurst() const { return kept(m_finishBurst); }
    tp::ParticleSystem* celebration() const { return m_celebration; }

  private:
    // Building, in the order of the node table.
    void buildPicture();
    void buildSidePanel();
    void buildHalves();
    void buildSpots();
    void buildButtons();
    void buildGameOver();

    // Click handlers.
    void Back_Method();
    void Next_Method();
    void Home_Method();
    void Replay_Method();

    /// Reads the five points of picture L8_STORE from the kept table; on bad data logs one line
    /// and leaves no points.
    void readCurrentEntry();
    /// Spots (tag 0) and hidden circles at the current points.
    void placeSpots();
    void setSpotsTouchable(bool on);
    bool insideHalves(tp::Vec2 screenPoint) const;
    tp::ParticleSystem* kept(tp::ParticleSystem* burst) const {
        return m_effects.holds(burst) ? burst : nullptr;
    }

    tp::Vec2 m_touchPoint;
    tp::Size m_window;
    bool m_playEnabled = false;
    int32_t m_wrongTaps = 0;
    bool m_usable = false;
    std::optional<tp::PlistValue> m_data;

    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_picture = nullptr;
    tp::Sprite* m_sidePanel = nullptr;
    tp::Node* m_leftHalf = nullptr;
    tp::Node* m_rightHalf = nullptr;
    tp::Sprite* m_barBack = nullptr;
    tp::Sprite* m_barFront = nullptr;
    tp::Sprite* m_divider = nullptr;
    tp::ClippingNode* m_barClip = nullptr;
    tp::ScrollView* m_leftWindow = nullptr;
    tp::ScrollView* m_rightWindow = nullptr;
    std::array<tp::Sprite*, 5> m_leftCircles{};
    std::array<tp::Sprite*, 5> m_rightCircles{};
    std::array<tp::Sprite*, 3> m_stars{};
    std::array<tp::Sprite*, 3> m_starFills{};
    std::array<tp::Button*, 5> m_leftSpots{};
    std::array<tp::Button*, 5> m_rightSpots{};
    std::vector<tp::Vec2> m_points;
    tp::Button* m_back = nullptr;
    tp::Button* m_next = nullptr;
    tp::Button* m_home = nullptr;
    tp::Button* m_replay = nullptr;
    tp::Sprite* m_dimmer = nullptr;
    tp::Sprite* m_goFrame = nullptr;
    tp::ParticleSystem* m_startBurst = nullptr;
    tp::ParticleSystem* m_findBurst = nullptr;
    tp::ParticleSystem* m_finishBurst = nullptr;
    tp::ParticleSystem* m_celebration = nullptr;

    kit::GameFrame m_frame{*this};
    kit::Steps m_steps{*this};
    kit::Effects m_effects;
    kit::TouchGroup m_spots;
};
