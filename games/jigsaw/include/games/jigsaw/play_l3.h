// Play_L3: the jigsaw game of levels 4, 5 and 6. The level in LEVEL_STORE picks the set of full
// pictures (L4_IMG, L5_IMG or L6_IMG is the picture) and that level's piece-count choice
// (STORE_CUT1..3) the number of pieces. Every piece is the full picture seen through a
// piece-shaped mask, built twice (a small one in a tray box, a full-size one on the board) once
// when the scene is built; each next picture only swaps pictures and masks.
//
// The course of a picture is a chain of one-shot timers: LOAD_ANIM brings four pieces into the
// tray, TOUCH_ENABLE starts play, every three placed pieces Check_Step refills the tray, the last
// one starts the completion show, and the next button's show ends in LOAD_ANIM again.
//
//     LEVEL_STORE = 4; L4_IMG = 7; STORE_CUT1 = 3;        // picture 7 of level 4, 9 pieces
//     director.pushScene(Play_L3::createScene());
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/clipping_node.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/drag_to_target.h"
#include "kit/effects.h"
#include "kit/game_frame.h"
#include "kit/jigsaw_options.h"
#include "kit/kit.h"
#include "kit/steps.h"
#include "kit/touch_group.h"

class Play_L3 : public tp::Scene {
  public:
    /// The scene factory: a built scene, or nothing when the build fails.
    static std::unique_ptr<tp::Scene> createScene();
    const char* sceneName() const override { return "Play_L3"; }

    /// The build step; true once the scene is built.
    bool init();

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onBackKey() override;

    // Loading a picture.
    void LOAD_ANIM();
    void LOAD_STEP_1();

    // The tray and the count of placed pieces.
    void BOX_IN_ACT(int index, int slot);
    void Box_Bool(int index);
    void Check_Step(int placed);
    void LC_Check(int start);
    void TOUCH_ENABLE();
    void TOUCH_DISABLE();
    void Box_Up(tp::Node* node);
    void Box_Down(tp::Node* node);

    // Completion and the next picture.
    void LC_Start();
    void LC_ACT_1();
    void LC_ACT_2();
    void NEXT_1_Method();
    void Wrong_Act(int kind);
    void LC_ACT_3();
    void LC_ACT_4();
    void SET_VALUE();

    // The in-scene option board.
    void Popup_Show();
    void Show_Release();
    void Popup_Hide();
    void Hide_Release();

    // Shared behaviours.
    void Eyes_Open();
    void Eyes_Close();
    void Create_Cloud();
    void Curtion_Open();
    void Curtion_Stop();
    void Scale_ACT(tp::Node* node);
    void Push_Action(tp::Node* node);

    /// One piece: its nodes, all owned by the scene graph, and its numbers.
    struct Piece {
        tp::Sprite* trayBox = nullptr;
        tp::ClippingNode* trayPiece = nullptr;
        tp::Sprite* trayPicture = nullptr;
        tp::Sprite* trayOutline = nullptr;
        tp::ClippingNode* boardPiece = nullptr;
        tp::Sprite* boardPicture = nullptr;
        tp::Sprite* boardOutline = nullptr;
        tp::Sprite* outlineGuide = nullptr;
        tp::Sprite* homeMarker = nullptr;
        tp::Sprite* probe = nullptr;
        /// Where the piece's origin lies once placed, in board coordinates.
        tp::Vec2 home;
        /// Where the full picture's centre lies inside the piece.
        tp::Vec2 offset;
        /// The tag its probe shares with its home marker.
        int matchTag = 0;
    };

    // What the scene is doing, for tests and tools.
    int choiceNumber() const { return m_choice; }
    int pieceCount() const { return m_count; }
    bool playEnabled() const { return m_playEnabled; }
    int pickedPiece() const { return m_drag.picked(); }
    int hoveredMarker() const { return m_drag.hovered(); }
    int refillStage() const { return m_refillStage; }
    int completionTurn() const { return m_completionTurn; }
    tp::Vec2 lastTouch() const { return m_touchPoint; }
    std::vector<tp::Vec2> homePositions() const;
    std::vector<tp::Vec2> pictureOffsets() const;
    const std::array<tp::Vec2, 4>& traySlots() const { return m_slots; }
    const std::array<bool, 4>& slotFree() const { return m_slotFree; }
    const std::vector<int>& showOrder() const { return m_showOrder; }
    std::vector<int> matchTags() const;

    const Piece& piece(int index) const { return m_pieces[index]; }

    tp::Sprite* playingBoard() const { return m_board; }
    tp::Sprite* nextBoard() const { return m_nextBoard; }
    tp::Sprite* guidePicture() const { return m_guide; }
    tp::Sprite* sidePanel() const { return m_sidePanel; }
    tp::Sprite* completionFrame() const { return m_completionFrame; }
    tp::Sprite* dimmer() const { return m_options.dimmer(); }
    tp::Sprite* optionBoard() const { return m_options.board(); }
    tp::Button* backButton() const { return m_backButton; }
    tp::Button* optionsButton() const { return m_optionsButton; }
    tp::Button* nextButton() const { return m_nextButton; }
    tp::Button* closeButton() const { return m_options.closeButton(); }
    tp::Button* bgSwitch() const { return m_options.switchArea(false); }
    tp::Button* lineSwitch() const { return m_options.switchArea(true); }
    tp::Sprite* bgTick() const { return m_options.tick(false); }
    tp::Sprite* lineTick() const { return m_options.tick(true); }
    tp::Button* pieceCountButton(int j) const { return m_options.pieceCountButton(j); }
    const kit::Character& sceneCharacter() const { return m_frame.copy(kSceneCopy); }
    const kit::Character& boardCharacter() const { return m_frame.copy(kBoardCopy); }
    /// The "BG_Part_1.plist" effect of the finished picture, while it runs.
    tp::ParticleSystem* completionEffect() const { return m_completionEffect; }

  private:
    static constexpr size_t kSceneCopy = 0;
    static constexpr size_t kBoardCopy = 1;

    // Building, in the order of the build step.
    void chooseCount();
    void fillSlotsAndOrders();
    void buildBoards();
    void buildBoardPiece(Piece& piece, int index);
    void buildTrayPiece(Piece& piece, int index);
    struct MaskedPiece {
        tp::ClippingNode* clip;
        tp::Sprite* picture;
        tp::Sprite* outline;
    };
    /// The full picture seen through piece `index`'s mask, with the piece's outline over it.
    MaskedPiece addPiece(tp::Node& parent, int z, int index, tp::Vec2 offset);
    void buildButtons();
    void buildCharacters();
    void buildOptionBoard();
    void buildCompletionFrame();
    void buildDrag();

    // Click handlers.
    void Back_Method();
    void Option_Method();
    void Next_Method();
    void Close_Method();
    void Part_Method(int j);

    /// "L4_Full_%d.png" (or L5, L6) for the current picture; "" for a level without pictures.
    std::string fullPicture() const;
    /// Where the touch lies in the scene's own coordinates; also kept as the last touch point.
    tp::Vec2 takeTouch(const tp::Touch& touch);
    void pickDrop(int index);
    void rightDrop(int index, int marker);
    void wrongDrop(int index);
    void applyBoardOptions();
    void showSceneCharacter(bool scene);

    tp::Size m_window;
    tp::Vec2 m_touchPoint;
    int m_choice = 0;
    int m_count = 0;
    bool m_playEnabled = false;
    int m_refillStage = 1;
    int m_completionTurn = 0;

    std::vector<Piece> m_pieces;
    std::array<tp::Vec2, 4> m_slots{};
    std::array<bool, 4> m_slotFree{};
    std::vector<int> m_showOrder;

    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_board = nullptr;
    tp::Sprite* m_nextBoard = nullptr;
    tp::Sprite* m_guide = nullptr;
    tp::Sprite* m_sidePanel = nullptr;
    tp::Sprite* m_completionFrame = nullptr;
    tp::Button* m_backButton = nullptr;
    tp::Button* m_optionsButton = nullptr;
    tp::Button* m_nextButton = nullptr;
    /// Every button of the scene, the option board's included, for TOUCH_DISABLE.
    kit::TouchGroup m_allButtons;

    kit::GameFrame m_frame{*this};
    kit::JigsawOptionBoard m_options;
    kit::DragToTarget m_drag;
    kit::Steps m_steps{*this};
    kit::Effects m_effects;
    tp::ParticleSystem* m_completionEffect = nullptr;
};
