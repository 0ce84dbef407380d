// The behaviours every scene shares, written once: the screen-profile rule, the animated
// character and its blink, the drifting clouds, the curtain that opens a game, the two button
// pulses, the back-key hand-overs and the per-scene music volume. A scene keeps its own members
// under the game's names (Eyes_Open, Create_Cloud, Curtion_Open, Scale_ACT, ...) and each one
// is a one-line call into this file.
//
//     void Play_L3::Eyes_Open() { kit::Eyes_Open(*this, m_faces); }
//     void Play_L3::Curtion_Open() { kit::Curtion_Open(*this, m_curtains, false, [this] {
//     Curtion_Stop(); }); }
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/actions.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace kit {

// ---- screen profile ----

/// Gives a scene-level character, button, board, panel or pop-up its x scale: (SCALE_X, 1).
void xScaled(tp::Node* node);
/// A scale-to on a scene-level x-scaled node: to (SCALE_X + d, 1 + d).
tp::act::Ptr xScaleTo(double seconds, float d);

// ---- the character ----

/// How one copy of the character stands. The scene describes its own copies; the low breathing
/// scale is 0.01 under the rest scale on both axes.
struct Stance {
    int z = 1;              ///< z-order in its parent
    tp::Vec2 rest{1, 1};    ///< the rest scale (x, y)
    bool visible = true;    ///< shown when built
    float sleeveSwing = 1;  ///< degrees the sleeves swing either side
};

/// The eight nodes of one copy.
struct Character {
    tp::Node* holder = nullptr;
    tp::Sprite* shadow = nullptr;
    tp::Sprite* sleeve1 = nullptr;
    tp::Sprite* hand1 = nullptr;
    tp::Sprite* body = nullptr;
    tp::Sprite* face = nullptr;
    tp::Sprite* sleeve2 = nullptr;
    tp::Sprite* hand2 = nullptr;
};

/// Builds one copy on `parent` as `stance` says, its holder at `position` in the parent's
/// coordinates (for a board copy, pass the board-space point of the scene point), at its rest
/// scale, with its idle animations running. kit::GameFrame::addCopy does the conversion.
///
///     kit::buildCharacter(*this, {.z = 15, .rest = {SCALE_X, 1}, .sleeveSwing = 3}, {200, 100});
Character buildCharacter(tp::Node& parent, const Stance& stance, tp::Vec2 position);

/// Sets every face to "Char_Face1.png" and schedules Eyes_Close on `owner` after 3 s.
void Eyes_Open(tp::Node& owner, const std::vector<tp::Sprite*>& faces);
/// Sets every face to "Char_Face2.png" and schedules Eyes_Open on `owner` after 0.2 s.
void Eyes_Close(tp::Node& owner, const std::vector<tp::Sprite*>& faces);
/// The main menu's start of the blink: its faces already show open eyes; Eyes_Close in 3 s.
void startBlinkClosing(tp::Node& owner, const std::vector<tp::Sprite*>& faces);

// ---- clouds ----

struct CloudBand {
    float base;
    float band;
};
inline constexpr CloudBand kMenuClouds{500, 268};
inline constexpr CloudBand kLevelBoardClouds{700, 68};
inline constexpr CloudBand kGameClouds{500, 268};

/// Makes one cloud on `background` (z 0) at (1524, base + u * band) flying (-2000, 0) over
/// 10 + 10 u' seconds and then removing itself; returns it (the scene's latest cloud).
tp::Sprite* Create_Cloud(tp::Node& background, CloudBand band);
/// Calls `createCloud` now and then every 5 s on `owner` (timer key "Create_Cloud").
void startClouds(tp::Node& owner, std::function<void()> createCloud);

// ---- the curtain of the game scenes ----

using Curtains = std::array<tp::Sprite*, 2>;
/// The two curtains on the scene at z 20, closed: "Curtion_1.png" anchor (0, 0.5) at (0, 384),
/// "Curtion_2.png" anchor (1, 0.5) at (1024, 384).
Curtains buildCurtains(tp::Scene& scene);
/// Schedules `curtionOpen` 1 s after the build (timer key "Curtion_Open").
void scheduleCurtainOpening(tp::Scene& scene, std::function<void()> curtionOpen);
/// Slides the curtains out over 3 s; with `scenePulse` (the level 8 game) the scene grows to 1.1
/// and back between 3 s and 4 s; schedules `curtionStop` after 4 s (timer key "Curtion_Stop").
void Curtion_Open(tp::Scene& scene, const Curtains& curtains, bool scenePulse,
                  std::function<void()> curtionStop);

// ---- button pulses ----

/// The scene-level button pulse: to (SCALE_X - 0.2, 0.8) in 0.2 s, back to (SCALE_X, 1) in 0.2 s.
void Scale_ACT(tp::Node* node);
/// The uniform pulse for buttons inside an x-scaled panel: to 0.9 and back to 1, 0.2 s each.
void Push_Action(tp::Node* node);

// ---- hand-overs ----

/// The level board's class name in the scene registry.
inline constexpr const char* kLevelBoardScene = "Level_Screen";

/// Replaces the running scene by a new main menu behind a fade of `fade` seconds.
void goToMainMenu(double fade);
/// Replaces the running scene by a new level board behind a fade of `fade` seconds; scenes
/// paused under it (the board a game was pushed over) go too.
void goToLevelBoard(double fade);
/// The main menu's back key: asks the host for its exit dialog (the host decides whether the
/// app ends).
void askForExitDialog();

// ---- music ----

inline constexpr float kMenuMusicVolume = 0.5f;
inline constexpr float kLevelBoardMusicVolume = 0.3f;
inline constexpr float kGameMusicVolume = 0.2f;
/// Sets the background music's volume (whatever MUSIC is: switching sound off pauses music).
void setMusicVolume(float volume);

}  // namespace kit
