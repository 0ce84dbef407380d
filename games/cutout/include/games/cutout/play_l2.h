// Play_L2: the cut-out picture game of levels 2 and 3. A picture is shown on the board with its
// 5 or 6 pieces in their holes; the pieces glide out to the tray, and the child drags each one
// back into its own hole. The finished picture shows its name and plays its sound; the next
// button moves on to the next picture (stored at once). Level 3 differs from level 2 only by its
// pieces (round patches of the scene instead of the objects alone), its picture global and key.
//
// The course of a picture is a chain of one-shot timers: LOAD_ANIM shows the picture whole,
// LOAD_STEP_2 sends the pieces to the tray, TOUCH_ENABLE starts play, the last right drop starts
// LC_Check's celebration (LC_ACT_1 to LC_ACT_3), and the next button's NEXT_Method ends in
// SET_VALUE and LOAD_ANIM again.
//
// A picture whose data in "Data.plist" is missing or malformed is refused: one line is logged,
// none of its pieces is laid out, and the back button (and back key) still lead out.
//
//     LEVEL_STORE = 2; L2_IMG = 5;                         // picture 5 of level 2, 6 pieces
//     director.replaceScene(Play_L2::createScene(), 1.0);
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/plist.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/drag_to_target.h"
#include "kit/effects.h"
#include "kit/game_frame.h"
#include "kit/level_table.h"

class Play_L2 : public tp::Scene {
  public:
    /// The scene factory: a built scene, or nothing when the build fails.
    static std::unique_ptr<tp::Scene> createScene();
    const char* sceneName() const override { return "Play_L2"; }

    /// The build step; true once the scene is built.
    bool init();

    bool onTouchBegan(const tp::Touch& touch) override;
    void onTouchMoved(const tp::Touch& touch) override;
    void onTouchEnded(const tp::Touch& touch) override;
    void onBackKey() override;

    /// Splits `text` at every `separator` (the picture data's splitter).
    static std::vector<std::string> Check_String(const std::string& text, char separator);

    // Loading a picture.
    void LOAD_ANIM();
    void LOAD_STEP_1();
    void LOAD_STEP_2();
    void TOUCH_ENABLE();

    // Completion and the next picture.
    void SET_VALUE();
    void LC_Check(int start);
    void LC_ACT_1();
    void LC_ACT_2();
    void LC_ACT_3();
    void NEXT_Method();

    // Shared behaviours.
    void Eyes_Open();
    void Eyes_Close();
    void Create_Cloud();
    void Curtion_Open();
    void Curtion_Stop();

    // What the scene is doing, for tests and tools.
    int pictureNumber() const { return m_picture; }
    int pieceCount() const { return m_pieceCount; }
    bool playEnabled() const { return m_playEnabled; }
    int selectedPiece() const { return m_drag.picked(); }
    int targetHole() const { return m_drag.hovered(); }
    /// False while the current picture's data was refused.
    bool pictureReady() const { return m_pictureReady; }
    tp::Vec2 lastTouch() const { return m_touchPoint; }
    const std::vector<tp::Vec2>& holePoints() const { return m_holePoints; }
    const std::vector<tp::Vec2>& trayPoints() const { return m_trayPoints; }
    const std::vector<tp::Sprite*>& trayPieces() const { return m_trayPieces; }
    const std::vector<tp::Sprite*>& holeMarkers() const { return m_holeMarkers; }
    const std::vector<tp::Sprite*>& dragCopies() const { return m_dragCopies; }
    const std::vector<tp::Sprite*>& inPlacePieces() const { return m_inPlacePieces; }
    tp::Sprite* board() const { return m_board; }
    tp::Sprite* halo() const { return m_halo; }
    tp::Sprite* pictureHolder() const { return m_pictureHolder; }
    tp::Sprite* finishedOverlay() const { return m_finishedOverlay; }
    tp::Label* nameLabel() const { return m_nameLabel; }
    tp::Button* backButton() const { return m_frame.backButton(); }
    tp::Button* nextButton() const { return m_frame.nextButton(); }
    const kit::Character& sceneCharacter() const { return m_frame.copy(kSceneCopy); }
    const kit::Character& boardCharacter() const { return m_frame.copy(kBoardCopy); }
    const kit::Curtains& curtains() const { return m_frame.curtains(); }
    /// The "BG_Part_1.plist" effect of the finished picture, while it runs.
    tp::ParticleSystem* celebrationEffect() const { return m_celebrationEffect; }

  private:
    // Building, in the order of the build step.
    void readData();
    void choosePicture();
    void readPoints();
    void buildNodes();
    void buildFrame();
    /// The drag of the current picture's pieces into their holes.
    void buildDrag();

    // Click handlers.
    void Back_Method();
    void Next_Tapped();

    /// The piece picture of piece i (0-based) of the current picture, by level.
    std::string piecePicture(int i) const;
    tp::Vec2 takeTouch(const tp::Touch& touch);
    void pick(int i);
    void rightDrop(int i, int hole);
    void wrongDrop(int i);
    void dropped(int i);
    void clearPictureLists();
    /// The level table's row of the level being played (2 or 3).
    static const kit::Level& level();
    /// 5 pieces for pictures 1 to 4, 6 from picture 5 on.
    static int piecesOf(int picture);

    static constexpr std::size_t kSceneCopy = 0;
    static constexpr std::size_t kBoardCopy = 1;

    // Members in the order the game describes them.
    tp::Vec2 m_touchPoint;
    tp::Size m_window;
    std::optional<tp::PlistValue> m_data;
    const tp::PlistValue* m_allHoles = nullptr;
    const tp::PlistValue* m_allTrays = nullptr;
    const tp::PlistValue* m_names = nullptr;
    bool m_playEnabled = false;
    int m_pieceCount = 5;
    int m_picture = 1;
    bool m_pictureReady = false;
    std::string m_name;

    tp::Sprite* m_background = nullptr;
    tp::Sprite* m_tree = nullptr;
    tp::Sprite* m_board = nullptr;
    tp::Sprite* m_halo = nullptr;
    tp::Sprite* m_pictureHolder = nullptr;
    tp::Sprite* m_finishedOverlay = nullptr;
    tp::Label* m_nameLabel = nullptr;
    // The curtains, both copies of the character, the back and next buttons, the clouds.
    kit::GameFrame m_frame{*this};
    std::vector<tp::Sprite*> m_trayPieces;
    std::vector<tp::Sprite*> m_holeMarkers;
    std::vector<tp::Sprite*> m_dragCopies;
    std::vector<tp::Sprite*> m_inPlacePieces;
    std::vector<tp::Vec2> m_trayPoints;
    std::vector<tp::Vec2> m_holePoints;
    // The zero-size point that follows the finger inside the picture: the hole under it counts.
    tp::Sprite* m_probe = nullptr;
    kit::DragToTarget m_drag;

    // The bursts of the load, the drops and the finish; the "BG_Part_1.plist" celebration is
    // kept apart, as NEXT_Method removes it while it still runs.
    kit::Effects m_effects;
    tp::ParticleSystem* m_celebrationEffect = nullptr;
};
