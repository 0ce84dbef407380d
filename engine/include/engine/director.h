// Director: runs the scenes. One scene runs at a time; scenes are replaced at once or behind
// a fade through black, or pushed over the running one and popped. Every change asked for
// during a frame takes effect at the start of the next step, so no scene dies under its own
// callback.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/draw_list.h"
#include "engine/scene.h"

namespace tp {

class Engine;
class TouchTarget;

class Director {
  public:
    explicit Director(Engine& engine);
    ~Director();

    // --- scenes ---
    void runWithScene(std::unique_ptr<Scene> scene);
    /// Replaces the running scene; with fadeSeconds > 0 behind a fade through black (the old
    /// scene runs on under the first half, the new one from the start of the fade; no input
    /// reaches either; the old one is destroyed when the fade ends).
    void replaceScene(std::unique_ptr<Scene> scene, double fadeSeconds = 0);
    /// Replaces the whole stack with `scene`: the running scene goes as with replaceScene (behind
    /// the fade when there is one), and the paused scenes under it are destroyed, so that a way
    /// home from a pushed game does not leave the scene it was pushed over paused for ever.
    void replaceAllScenes(std::unique_ptr<Scene> scene, double fadeSeconds = 0);
    /// Puts a scene over the running one, which stays alive and paused.
    void pushScene(std::unique_ptr<Scene> scene);
    /// Destroys the top scene and resumes the one under it.
    void popScene();
    /// The scene on top of the stack (the incoming one during a fade), or nullptr.
    Scene* runningScene() const;
    /// Bottom first.
    std::vector<Scene*> sceneStack() const;
    bool inTransition() const { return m_fadeOut != nullptr; }
    /// A push, pop or replace was asked for and takes effect at the start of the next step.
    /// From then on, and through its fade, no touch or key reaches the scene being left.
    bool changeQueued() const { return !m_pending.empty(); }

    // --- time ---
    /// One frame: pending scene change, timers, actions, particles and scrolling, then the
    /// settings store's end-of-frame write. Does nothing while the loop is stopped.
    void step(double dt);
    /// Stops the frame loop; settings changed since the last frame are written first, since no
    /// frame may come to write them (a host sent to the background can be killed).
    void stopAnimation();
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    /// Game seconds stepped so far.
    double time() const { return m_time; }
    uint64_t frames() const { return m_frames; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double animationInterval() const { return m_interval; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool displayStats() const { return m_displayStats; }

    // --- screen ---
    /// The window size in pixels (set by the host).
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    Size frameSize() const { return m_frameSize; }
    /// Design resolution with exact fit: the design area fills the window, x and y stretched
    /// independently.
    void setDesignResolution(Size design) { m_designSize = design; }
    Size designSize() const { return m_designSize; }
    Size visibleSize() const { return m_designSize; }
    /// Window pixels (origin top left, y down) to design units (origin bottom left).
    Vec2 windowToDesign(Vec2 pixel) const;

    // --- input, in design units ---
    void touchBegan(Vec2 p);
    void touchMoved(Vec2 p);
    void touchEnded(Vec2 p);
    void backKeyReleased();

    /// A node is being destroyed: forget any touch it holds. During a step (a node let go of
    /// with detachChild and dropped in a callback), the rest of the step passes over it, and
    /// its actions, one of which may be running, are kept until the step ends.
    void nodeDestroyed(Node* node, std::vector<std::unique_ptr<Action>>&& actions);

    // --- drawing ---
    /// Builds the frame's draw list (the running scene, and the fade).
    void buildDrawList(DrawList& out);

  private:
    enum class Change { Replace, ReplaceAll, Push, Pop };
    struct Pending {
        Change change;
        std::unique_ptr<Scene> scene;
        double fade = 0;
    };
    void applyPendingChanges();
    void activateTop();
    void stepScene(Scene& s, double dt);
    void endFade();
    void cancelTouch();
    /// Whether every touch target around n lets the targets inside it take a touch at p.
    static bool admittedByAncestors(Node* n, Vec2 p);

    Engine& m_engine;
    std::vector<std::unique_ptr<Scene>> m_stack;
    // Changes asked for since the last step, applied in order at the start of the next.
    std::vector<Pending> m_pending;
    // Fade in progress: the outgoing scene, kept until the fade ends.
    std::unique_ptr<Scene> m_fadeOut;
    double m_fadeDuration = 0, m_fadeElapsed = 0;

    bool m_animating = true;
    double m_time = 0;
    uint64_t m_frames = 0;
    double m_interval = 1.0 / 60;
    bool m_displayStats = false;
    Size m_frameSize{1024, 768};
    Size m_designSize{1024, 768};
    std::vector<Node*> m_scratch;
    // While a step runs: nodes of m_scratch destroyed since it began, and their actions.
    bool m_stepping = false;
    std::unordered_set<const Node*> m_diedInStep;
    std::vector<std::unique_ptr<Action>> m_retiredActions;

    // The touch in progress and who took it: a widget (a target node), the nearest target
    // around it that follows its touches (a scroll view around a button), or the scene.
    struct TouchOwner {
        bool active = false;
        Scene* scene = nullptr;
        Node* widget = nullptr;
        TouchTarget* widgetTarget = nullptr;
        Node* follower = nullptr;
        TouchTarget* followerTarget = nullptr;
        bool sceneTook = false;
        Touch touch;
    } m_touch;
};

}  // namespace tp
