// SdlPlatform: the desktop window (or a headless surface), its GL context and renderer, the
// event pump that feeds an engine, and the frame loop.
//
//     tp::sdl::PlatformOptions opt;            // 1024 x 768, "My Game"
//     auto platform = tp::sdl::SdlPlatform::create(opt, assets, fonts, &error);
//     platform->attach(engine);                // the director now sees the requested size
//     platform->onBackground = [&] { app.didEnterBackground(); };
//     platform->onForeground = [&] { app.willEnterForeground(); };
//     platform->run();                         // until the window is closed
//
// Input: the left mouse button and touch-screen fingers are the single touch (the first
// finger down owns it until it lifts), in window pixels, converted through
// Director::windowToDesign. Escape, the Android back key and Backspace are the back key,
// reported on release. Focus lost or minimised calls onBackground; focus regained or restored
// calls onForeground (each once per change).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "backends/gles2/font_cache.h"
#include "backends/gles2/gl_renderer.h"
#include "backends/gles2/picture_prefetch.h"
#include "backends/gles2/text.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/frame_clock.h"

struct SDL_Window;
union SDL_Event;

namespace tp::sdl {

using gles2::FontCache;
using gles2::GlRenderer;
using gles2::RenderStats;

struct PlatformOptions {
    /// The window size the game sees, in pixels. A window larger than the desktop is shown
    /// scaled down to fit, but the game still sees this size.
    int width = 1024;
    int height = 768;
    std::string title = "My Game";
    /// No window system at all: SDL's offscreen video driver (EGL) and, unless
    /// SDL_AUDIODRIVER says otherwise, the dummy audio driver.
    bool headless = false;
    /// Wait for the display's refresh when presenting (no tearing).
    bool vsync = true;
    /// Pictures being decoded while the window opens, handed to the renderer (outlives the
    /// platform); nullptr: none.
    gles2::PicturePrefetch* prefetch = nullptr;
    /// Called as each stage of opening ends (SDL's video start, the window, the GL context,
    /// the renderer) and once the first frame's GL calls are issued, with the stage's name;
    /// for timing start-up. May be empty.
    std::function<void(const char*)> onStage;
};

class SdlPlatform {
  public:
    /// Opens the window and its GL context (red, green, blue, alpha 8 bits, depth 24, stencil 8,
    /// no multisampling; OpenGL ES 2.0, or desktop GL 2.1 where ES is not offered) and the
    /// renderer. Returns nothing, with the reason in `error`, when any of it fails.
    static std::unique_ptr<SdlPlatform> create(const PlatformOptions& options,
                                               IAssetLocator& assets, FontCache& fonts,
                                               std::string* error);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// The engine whose director gets the input and whose scenes are drawn. Sets the
    /// director's frame size to the requested size.
    void attach(Engine& engine);

    /// Called when the window loses focus or is minimised / regains focus or is restored.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    /// Replaces the default back-key handling (Director::backKeyReleased) when set.
    std::function<void()> onBackKey;

    /// Handles the pending window events. Returns false once the window was asked to close.
    bool pumpEvents();
    /// Handles one event (also for events a host or test synthesises).
    void handleEvent(const SDL_Event& e);
    bool quitRequested() const { return m_quit; }

    /// Steps the attached director by fixed steps for `elapsed` seconds of real time
    /// (nothing while its loop is stopped). Returns the steps taken.
    int advance(double elapsed);
    /// Builds the draw list of the attached engine and renders it into the back buffer.
    void draw();
    /// Draws the current state with every blended fragment counted (see
    /// GlRenderer::countOverdraw); the back buffer then holds counts, so draw before presenting.
    /// `before`: the draw list of the frame just before (see GlRenderer::countOverdraw).
    gles2::OverdrawCount countOverdraw(const DrawList* before = nullptr);
    /// Shows the back buffer.
    void present();
    /// One iteration of the loop: events, steps for the time since the last frame, draw,
    /// present. Returns false once the window was asked to close.
    bool runFrame();
    /// Runs frames until the window is closed.
    void run();

    /// Draws the current state and writes it as a PNG file (the drawable's size). Works in a
    /// window and headless. Returns false (with the reason logged) when it cannot write.
    bool screenshot(const std::string& path);

    /// The size the game sees.
    int width() const { return m_options.width; }
    int height() const { return m_options.height; }
    /// The drawable's size in pixels (smaller than the requested size when scaled down).
    int drawableWidth() const;
    int drawableHeight() const;
    /// The window's size in screen points, the unit of mouse positions (smaller than the
    /// requested size when scaled down).
    int windowWidth() const;
    int windowHeight() const;
    bool headless() const { return m_options.headless; }
    GlRenderer& renderer() { return *m_renderer; }
    const DrawList& drawList() const { return m_list; }
    const RenderStats& stats() const { return m_renderer->stats(); }
    FrameClock& clock() { return m_clock; }
    bool inBackground() const { return m_background; }
    /// Whether presenting waits for the display (vsync granted by the driver).
    bool vsyncActive() const { return m_vsync; }
    /// The context actually obtained, e.g. "OpenGL ES 3.2 Mesa ..." (for logs).
    const std::string& glDescription() const { return m_glDescription; }

  private:
    SdlPlatform(const PlatformOptions& options, FontCache& fonts);
    bool open(IAssetLocator& assets, std::string* error);
    bool startVideo();
    bool makeWindowAndContext(int width, int height, std::string* error);
    Vec2 toGamePixels(float windowX, float windowY) const;
    void setBackground(bool background);
    void touchBegan(Vec2 pixels);
    void touchMoved(Vec2 pixels);
    void touchEnded(Vec2 pixels);

    PlatformOptions m_options;
    gles2::TextRaster m_textRaster;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_videoStarted = false;
    std::unique_ptr<GlRenderer> m_renderer;
    Engine* m_engine = nullptr;
    DrawList m_list;
    FrameClock m_clock;
    uint64_t m_lastCounter = 0;
    bool m_quit = false;
    bool m_background = false;
    bool m_vsync = false;
    bool m_drawnOnce = false;
    std::string m_glDescription;

    // The single touch: the mouse (kMouse) or the finger that went down first.
    static constexpr int64_t kNoTouch = -2, kMouse = -1;
    int64_t m_touchOwner = kNoTouch;
    Vec2 m_lastTouch;
};

}  // namespace tp::sdl
