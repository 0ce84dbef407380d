// Play_L1: the object-matching game of level 1. Three objects, the first three of the 37 object
// numbers shuffled, wait on a panel under the board; the board shows their three shadows in a
// row. The child drags each object onto its own shadow; when all three are placed the panel
// slides away, the board sinks, the objects pulse in turn, and Next brings a new set.
//
// The course of a set is a chain of one-shot timers: LOAD_ANIM lays the set out, LOAD_STEP_1
// shows it, LOAD_STEP_2 starts play; the third right drop runs LC_Check's completion, LC_Show
// the celebration, LC_Vocal_1/2/3 the endless pulse, LC_Hide shows Next; NEXT_Method clears the
// set and SET_VALUE reshuffles before LOAD_ANIM runs again.
//
//     director.replaceScene(Play_L1::createScene(), 1);
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/button.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/effects.h"
#include "kit/game_frame.h"
#include "kit/own_target_drag.h"

class Play_L1 : public tp::Scene {
  public:
    /// The scene factory: a built scene, or nothing when the build fails.
    static std::unique_ptr<tp::Scene> createScene();
    const char* sceneName() const override { return "Play_L1"; }

    /// The build step; true once the scene is built.
    bool init();

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;
    void onBackKey() override;

    // The course of a set.
    void LOAD_ANIM();
    void LOAD_STEP_1();
    void LOAD_STEP_2();
    void LC_Check(int start);
    void LC_Show();
    void LC_Vocal_1();
    void LC_Vocal_2();
    void LC_Vocal_3();
    void LC_Hide();
    void NEXT_Method();
    void SET_VALUE();

    // Shared behaviours.
    void Eyes_Open();
    void Eyes_Close();
    void Create_Cloud();
    void Curtion_Open();
    void Curtion_Stop();

    // What the scene is doing, for tests and tools.
    static constexpr int kNone = kit::kNone;
    static constexpr int kPlaced = kit::OwnTargetDrag::kPlaced;
    tp::Vec2 touchPoint() const { return m_touchPoint; }
    bool playEnabled() const { return m_playEnabled; }
    int selectedObject() const { return m_drag.selected(); }
    /// The object number (1 to 37) of object j of the set.
    int objectNumber(int j) const { return m_objectNumbers[j]; }
    const std::array<int, 37>& objectNumbers() const { return m_objectNumbers; }
    const std::array<tp::Vec2, 3>& startSlots() const { return m_startSlots; }
    const std::array<tp::Vec2, 3>& targetSlots() const { return m_targetSlots; }
    tp::Sprite* object(int j) const { return m_objects[j]; }
    tp::Sprite* target(int j) const { return m_targets[j]; }
    tp::Node* probe(int j) const { return m_probes[j]; }
    tp::Sprite* background() const { return m_background; }
    tp::Sprite* tree() const { return m_tree; }
    tp::Sprite* board() const { return m_board; }
    tp::Sprite* panel() const { return m_panel; }
    tp::Button* backButton() const { return m_back; }
    tp::Button* nextButton() const { return m_next; }
    const kit::Curtains& curtains() const { return m_frame.curtains(); }
    const kit::Character& sceneCharacter() const { return m_sceneCharacter; }
    const kit::Character& boardCharacter() const { return m_boardCharacter; }
    tp::Sprite* cloud() const { return m_frame.latestCloud(); }
    tp::ParticleSystem* celebration() const { return m_celebration; }
    /// The last burst of each kind, while the scene still keeps it (finished ones are cleared).
    tp::ParticleSystem* startBurst() const { return kept(m_startBurst); }
    tp::ParticleSystem* findBurst() const { return kept(m_findBurst); }
    tp::ParticleSystem* finishBurst() const { return kept(m_finishBurst); }

  private:
    /// "L1_Obj_1_%d.png" and "L1_Obj_2_%d.png": object n and its target.
    static std::string objectPicture(int n);
    static std::string targetPicture(int n);

    // Building, in the order of the build step.
    void fillSlotsAndNumbers();
    void buildScenery();
    void buildSet();
    void buildFrame();
    void buildDrag();

    void Back_Method();
    void Next_Method();

    /// Keeps the touch, in the scene's own coordinates (the host may squeeze the scene).
    void takeTouch(const tp::Touch& touch);
    void rightDrop(int j);
    void completion();
    void pulse(int j);
    void showSceneCharacter(bool scene);
    tp::ParticleSystem* kept(tp::ParticleSystem* burst) const {
        return m_effects.holds(burst) ? burst : nullptr;
    }

    tp::Vec2 m_touchPoint;
    tp::Size m_window;
    bool m_playEnabled = false;
    // The selected object is the drag's: selectedObject().

    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_tree = nullptr;
    tp::Sprite* m_board = nullptr;
    tp::Sprite* m_panel = nullptr;
    kit::Character m_sceneCharacter;
    kit::Character m_boardCharacter;

    std::array<int, 37> m_objectNumbers{};
    std::array<tp::Sprite*, 3> m_objects{};
    std::array<tp::Sprite*, 3> m_targets{};
    std::array<tp::Node*, 3> m_probes{};
    std::array<tp::Vec2, 3> m_startSlots{};
    std::array<tp::Vec2, 3> m_targetSlots{};
    tp::Button* m_back = nullptr;
    tp::Button* m_next = nullptr;

    tp::ParticleSystem* m_celebration = nullptr;
    tp::ParticleSystem* m_startBurst = nullptr;
    tp::ParticleSystem* m_findBurst = nullptr;
    tp::ParticleSystem* m_finishBurst = nullptr;

    // The curtains, the copies of the character, the blink, the clouds and the two buttons; the
    // drag of the objects; the bursts (not the celebration, which NEXT_Method removes itself).
    kit::GameFrame m_frame{*this};
    kit::OwnTargetDrag m_drag;
    kit::Effects m_effects;
};
