// The application object: exactly one per process. The host creates it, asks it for the
// drawing surface's attributes, calls startUp() once the engine and its surface exist, and
// toBackground()/toForeground() as the app is paused and resumed. It also carries the game's
// requests to the host and runs work posted to the main thread.
//
//     tp::GameApp app;                    // becomes GameApp::current()
//     app.setHostRequests(&myHost);
//     ... create the engine with the window size as its frame size ...
//     app.startUp();                      // settings, music, the splash screen
//     for (;;) { app.runPosted(); director.step(1.0 / 60); }
#pragma once

#include <functional>
#include <string>

#include "app/host_requests.h"
#include "app/main_thread.h"

namespace tp {

/// What the drawing surface must offer.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisamples = 0;
};

/// The host's render view. On the phone the host has always made it before start-up; a host
/// that makes it lazily lets start-up create it.
class IRenderView {
  public:
    virtual ~IRenderView() = default;
    virtual bool exists() const = 0;
    virtual void create(const std::string& title) = 0;
};

/// The action tag of scaleView's squeeze.
inline constexpr int kScaleViewTag = 72243;

class GameApp {
  public:
    /// Becomes the current application object, replacing (not destroying) any earlier one.
    GameApp();
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// The application object of this process, or nullptr.
    static GameApp* current();

    static SurfaceAttributes surfaceAttributes() { return {}; }

    /// Where requests go (not owned; nullptr drops them).
    void setHostRequests(IHostRequests* host) { m_host = host; }
    IHostRequests* hostRequests() const { return m_host; }
    /// The host's render view (not owned; nullptr = the host always has one).
    void setRenderView(IRenderView* view) { m_view = view; }

    /// Start-up, on the main thread, with the engine in place and its frame size set to the
    /// window's size in pixels: profile, design resolution, stored settings, music and the
    /// splash screen. Always returns true.
    bool startUp();
    /// The host paused: the frame loop stops and, with sound on, music and effects pause.
    void toBackground();
    /// The host resumed: the frame loop starts and, with sound on, music and effects resume.
    void toForeground();

    /// Asks the host for a full-screen advertisement.
    void ShowFullAd();
    /// Asks the host for its exit dialog; whether the app ends is the host's decision.
    void ExitPopUp();
    /// Any request, passed straight to the host.
    void requestHost(HostRequest request);

    /// Squeezes the running scene vertically, giving up `v` window pixels of height, in 0.5 s.
    /// A call off the main thread is posted and runs at the next runPosted().
    void scaleView(float v);

    /// Runs the work posted from other threads. The host calls it before every step.
    void runPosted() { m_posted.drain(); }
    MainThreadQueue& mainThread() { return m_posted; }

  private:
    void applyScaleView(float v);
    IHostRequests* m_host = nullptr;
    IRenderView* m_view = nullptr;
    MainThreadQueue m_posted;
};

/// The host's call into the game: the current application object's scaleView (nothing when
/// there is none). Safe from any thread.
void scaleView(float v);

}  // namespace tp
