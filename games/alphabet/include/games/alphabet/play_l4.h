// Play_L4: the alphabet game of level 7. Three letters wait in a column on the left and their
// outlines stand on three of six board slots; the child drags each letter onto its own outline,
// its picture card drops onto it, and after the third the scene celebrates with items rising
// from the bottom edge that can be tapped, then offers Next for the next three letters.
//
// In order mode the sets follow the alphabet from L7_STORE (0, 3, ..., 21, 23, then 0 again);
// with SHUFFLE_BOOL every set is the first three of a freshly shuffled alphabet. ALPHA_BOOL
// picks the letter style (set: capitals, clear: small letters). The Shuffle and Alpha switches
// flip their global and restart the scene.
//
// The course of a set is a chain of one-shot timers: LOAD_ANIM lays it out, LOAD_STEP_1 grows
// it into view, LOAD_STEP_2 starts play, RIGHT_ACT_1..3 follow each right drop, LC_Check runs
// the completion, LC_Show / LC_Effect / LC_Hide / LC_Next the celebration, NEXT_Method and
// SET_VALUE move on.
//
//     SHUFFLE_BOOL = false; ALPHA_BOOL = true; L7_STORE = 3;   // capitals, letters D, E, F
//     director.replaceScene(Play_L4::createScene(), 1.0);
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "engine/button.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/effects.h"
#include "kit/game_frame.h"
#include "kit/kit.h"
#include "kit/own_target_drag.h"
#include "kit/touch_group.h"

class Play_L4 : public tp::Scene {
  public:
    /// The scene factory: a built scene, or nothing when the build fails.
    static std::unique_ptr<tp::Scene> createScene();
    const char* sceneName() const override { return "Play_L4"; }

    /// The build step; true once the scene is built.
    bool init();

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;
    void onBackKey() override;

    // Laying out a set.
    void LOAD_ANIM();
    void LOAD_STEP_1();
    void LOAD_STEP_2();

    // A letter placed on its outline.
    void RIGHT_ACT_1();
    void RIGHT_ACT_2();
    void RIGHT_ACT_3();

    // Completion, celebration and the next set.
    void LC_Check(int start);
    void LC_Show();
    void LC_Effect();
    void LC_Hide();
    void LC_Next();
    void NEXT_Method();
    void SET_VALUE();

    // Shared behaviours.
    void Curtion_Open();
    void Curtion_Stop();
    void Scale_ACT(tp::Node* node);

    // What the scene is doing, for tests and tools.
    bool playEnabled() const { return m_playEnabled; }
    int selectedLetter() const { return m_selected; }
    int firstLetter() const { return m_firstLetter; }
    int celebrationKind() const { return m_celebrationKind; }
    tp::Vec2 lastTouch() const { return m_touchPoint; }
    /// The letter number (1 to 26) of letter j of the set.
    int letterNumber(int j) const { return m_letterNumbers[m_firstLetter + j]; }
    const std::array<int, 26>& letterNumbers() const { return m_letterNumbers; }
    const std::array<tp::Vec2, 3>& homePositions() const { return m_homes; }
    const std::array<tp::Vec2, 6>& boardSlots() const { return m_slots; }
    const std::string& shufflePicture() const { return m_shufflePicture; }
    const std::string& alphaPicture() const { return m_alphaPicture; }

    tp::Sprite* letter(int j) const { return m_letters[j]; }
    tp::Sprite* outline(int j) const { return m_outlines[j]; }
    tp::Node* probe(int j) const { return m_probes[j]; }
    tp::Sprite* card(int j) const { return m_cards[j]; }
    tp::Sprite* background() const { return m_background; }
    tp::Sprite* sidePanel() const { return m_sidePanel; }
    tp::Node* effectLayer() const { return m_effectLayer; }
    const std::vector<tp::Button*>& celebrationItems() const { return m_items; }
    tp::Button* backButton() const { return m_back; }
    tp::Button* nextButton() const { return m_next; }
    tp::Button* shuffleButton() const { return m_shuffle; }
    tp::Button* alphaButton() const { return m_alpha; }
    const kit::Curtains& curtains() const { return m_frame.curtains(); }
    /// The celebration effect while it runs, or nullptr.
    tp::ParticleSystem* celebrationEffect() const { return m_celebration; }
    /// The last burst of each kind, or nullptr once it has finished and been cleared away.
    tp::ParticleSystem* startBurst() const { return kept(m_startBurst); }
    tp::ParticleSystem* findBurst() const { return kept(m_findBurst); }
    tp::ParticleSystem* finishBurst() const { return kept(m_finishBurst); }

  private:
    // Building, in the order of the build step.
    void chooseFirstSet();
    void fillPlaces();
    void buildBoard();
    void buildLetters();
    void buildButtons();

    /// Fills the scratch picture names with those of letter j of the set.
    void namePictures(int j);

    // The drag.
    void setUpDrag();
    void rightDrop(int j);
    void wrongDrop();

    // The celebration items.
    void Item_Method(int i, const std::string& flownPicture);

    // Click handlers.
    void Back_Method();
    void Shuffle_Method();
    void Alpha_Method();
    void Next_Method();
    /// Flips a switch: the scene is built again behind a fade with the new value.
    void restartWith(tp::Button* pressed, bool& flag);
    /// Shows or hides Shuffle and Alpha, their touch with them.
    void showSwitches(bool shown);
    tp::ParticleSystem* kept(tp::ParticleSystem* burst) const {
        return m_effects.holds(burst) ? burst : nullptr;
    }

    tp::Vec2 m_touchPoint;
    tp::Size m_window;
    bool m_playEnabled = false;
    int m_selected = 100;
    int m_firstLetter = 0;
    int m_celebrationKind = 1;
    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_sidePanel = nullptr;
    std::string m_shufflePicture;
    std::string m_alphaPicture;
    std::array<std::string, 3> m_pictureNames;  // letter, outline, card
    std::array<int, 26> m_letterNumbers{};
    std::array<tp::Sprite*, 3> m_letters{};
    std::array<tp::Sprite*, 3> m_outlines{};
    std::array<tp::Node*, 3> m_probes{};
    std::array<tp::Sprite*, 3> m_cards{};
    std::vector<tp::Button*> m_items;
    std::array<tp::Vec2, 3> m_homes{};
    std::array<tp::Vec2, 6> m_slots{};
    tp::Button* m_back = nullptr;
    tp::Button* m_next = nullptr;
    tp::Button* m_shuffle = nullptr;
    tp::Button* m_alpha = nullptr;
    tp::Node* m_effectLayer = nullptr;
    tp::ParticleSystem* m_celebration = nullptr;
    tp::ParticleSystem* m_startBurst = nullptr;
    tp::ParticleSystem* m_findBurst = nullptr;
    tp::ParticleSystem* m_finishBurst = nullptr;

    kit::GameFrame m_frame{*this};
    // Letters and outlines rest at (SCALE_X, 1): they stand on the scene itself.
    kit::OwnTargetDrag m_drag{{SCALE_X, 1}};
    kit::Effects m_effects;
    kit::TouchGroup m_switches;
};
