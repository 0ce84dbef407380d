// GameFrame: what every game scene has around its play, written once. The curtain that opens
// the scene, the copies of the character (each described by the scene: where and how it
// stands) with their blink, the clouds, the back and next buttons, the back button's leaving
// sequence, and the back-key rule. The frame knows no scene: the scene passes its own numbers.
// The scene keeps its members under the game's names, each a one-line call into the frame.
//
//     kit::GameFrame m_frame{*this};                              // a member of the scene
//     // in the build, after the background and the board:
//     m_frame.setCloudLayer(*m_background, kit::kGameClouds);
//     const tp::Vec2 spot{PLUS_X + 120.0f, 140};
//     m_frame.addCopy(*this, {.z = 1, .rest = {SCALE_X - 0.2f, 0.8f}, .visible = false}, spot);
//     m_frame.addCopy(*m_board, {.z = 1, .rest = {0.8f, 0.8f}}, spot);
//     m_backButton = m_frame.addBackButton([this] { Back_Method(); });
//     m_frame.buildCurtains();
//     m_frame.start([this] { Curtion_Open(); }, [this] { Create_Cloud(); });
//
//     void Play_L3::Eyes_Open() { m_frame.Eyes_Open(); }
//     void Play_L3::Curtion_Open() { m_frame.Curtion_Open([this] { Curtion_Stop(); }); }
//     void Play_L3::Back_Method() { m_frame.leave(kit::LeaveBy::Pop); }
//     void Play_L3::onBackKey() { m_frame.backKey(); }
#pragma once

#include <functional>
#include <vector>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/kit.h"

namespace kit {

/// How a game scene is left by its back button.
enum class LeaveBy {
    Pop,            ///< pop the scene: the level board underneath, its picker as left
    NewLevelBoard,  ///< replace the scene by a new level board behind a 0.5 s fade
};

class GameFrame {
  public:
    /// The frame of `scene`, which must outlive it (make it a member of the scene).
    explicit GameFrame(tp::Scene& scene) : m_scene(scene) {}

    // ---- building ----

    /// The two closed curtains on the scene at z 20 (kit::buildCurtains).
    void buildCurtains();
    /// Adds a copy of the character to `parent` (the scene or a board), standing on the scene
    /// point `scenePoint` (converted into the parent's coordinates). Copies share one blink.
    Character addCopy(tp::Node& parent, const Stance& stance, tp::Vec2 scenePoint);
    /// Where Create_Cloud puts its clouds: on `background` at z 0, in `band`.
    void setCloudLayer(tp::Node& background, CloudBand band);
    /// The back button: "BTN_Back.png" at (60, H - 100), x-scaled, touch off until the scene's
    /// Curtion_Stop turns it on. `onClick` is the scene's back handler.
    tp::Button* addBackButton(std::function<void()> onClick, int z = 4);
    /// The same at another `position` (the alphabet game has it on the right).
    tp::Button* addBackButton(std::function<void()> onClick, int z, tp::Vec2 position);
    /// The next button: "BTN_Next.png" at `position` (default (W - 60, 70)), x-scaled, hidden
    /// and touch off until the scene shows it.
    tp::Button* addNextButton(std::function<void()> onClick, int z = 9);
    tp::Button* addNextButton(std::function<void()> onClick, int z, tp::Vec2 position);
    /// What the back key does besides the back button: while `button` can be tapped (and the
    /// back button cannot), the key runs `action`, as the tap would. Checked in the order added.
    void addBackKeyFallback(tp::Button* button, std::function<void()> action);

    /// The start of every game scene, in this order: the curtain's opening is due in 1 s
    /// (`curtionOpen`, timer "Curtion_Open"), the blink starts (Eyes_Open; only when the scene
    /// has a copy of the character), and `createCloud`
    /// runs now and every 5 s (timer "Create_Cloud"); a null `createCloud` makes no clouds.
    void start(std::function<void()> curtionOpen, std::function<void()> createCloud);

    // ---- the shared behaviours (the scene's members of these names call these) ----

    void Eyes_Open();
    void Eyes_Close();
    /// One cloud on the cloud layer; it becomes the latest cloud. Nothing without a layer.
    tp::Sprite* Create_Cloud();
    /// Slides the curtains out over 3 s (with `scenePulse` the scene grows to 1.1 and back
    /// between 3 s and 4 s) and calls `curtionStop` 4 s later (timer "Curtion_Stop").
    void Curtion_Open(std::function<void()> curtionStop, bool scenePulse = false);

    // ---- leaving ----

    /// The back button's leaving sequence: cancel every timer of the scene, stop every sound
    /// effect, cue Tap_Method(1), pulse the back button (Scale_ACT), turn its touch off, then
    /// pop or replace the scene as `how` says.
    void leave(LeaveBy how);
    /// The back key: does what the back button's tap would whenever the back button can be
    /// tapped; otherwise the first fallback that can be tapped; otherwise nothing (the curtain,
    /// a board moving). Returns whether it acted.
    bool backKey();

    // ---- what the frame holds ----

    const Character& copy(size_t i) const { return m_copies[i]; }
    size_t copyCount() const { return m_copies.size(); }
    /// Shows copy `i` and hides every other.
    void showOnlyCopy(size_t i);
    const std::vector<tp::Sprite*>& faces() const { return m_faces; }
    const Curtains& curtains() const { return m_curtains; }
    tp::Button* backButton() const { return m_back; }
    tp::Button* nextButton() const { return m_next; }
    tp::Sprite* latestCloud() const { return m_latestCloud; }

  private:
    struct Fallback {
        tp::Button* button;
        std::function<void()> action;
    };
    tp::Scene& m_scene;
    Curtains m_curtains{};
    std::vector<Character> m_copies;
    std::vector<tp::Sprite*> m_faces;
    tp::Node* m_cloudLayer = nullptr;
    CloudBand m_cloudBand = kGameClouds;
    tp::Sprite* m_latestCloud = nullptr;
    tp::Button* m_back = nullptr;
    std::function<void()> m_backAction;
    tp::Button* m_next = nullptr;
    std::vector<Fallback> m_fallbacks;
};

}  // namespace kit
