// The game on the phone, as the host's game view drives it from its render thread: the
// surface (files folder, asset pack, size), one frame at a time by the host's monotonic
// clock, touches in window pixels, the back key, pause and resume, and a lost GL context.
// It knows nothing of JNI; the natives in jni_bridge.cpp call it.
//
//     tp::PhoneRuntime phone(app, sound, &myGlLoader);
//     phone.surfaceCreated(filesDir, assetsDir);  // onSurfaceCreated (every new context)
//     phone.surfaceChanged(width, height);        // the first call starts the game
//     phone.drawFrame(System.nanoTime());         // onDrawFrame
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backends/gles2/font_cache.h"
#include "backends/gles2/gl_renderer.h"
#include "backends/gles2/picture_info.h"
#include "backends/gles2/text.h"
#include "engine/draw_list.h"
#include "engine/frame_clock.h"
#include "engine/services.h"

namespace tp {

class Engine;
class GameApp;
class FolderAssets;
class FileSettings;

class PhoneRuntime {
  public:
    /// `app` and `sound` outlive the runtime; `loader` fetches GL entry points of the context
    /// current on the render thread.
    PhoneRuntime(GameApp& app, ISoundPlayer& sound, gles2::GlProcLoader loader);
    /// Forgets the renderer's GL objects without touching GL: the context may not be current
    /// on the thread that ends the runtime, or may be gone.
    ~PhoneRuntime();
    PhoneRuntime(const PhoneRuntime&) = delete;
    PhoneRuntime& operator=(const PhoneRuntime&) = delete;

    /// The seed of the game's random source (before the first surfaceChanged; tests use it to
    /// repeat a run). Without it the operating system's entropy seeds the game.
    void setSeed(uint64_t seed) {
        m_seed = seed;
        m_seeded = true;
    }

    /// A new GL context is current (the first, or one after a loss). The first call sets the
    /// folders: the stored settings live in `filesDir`, the pictures and sounds are read from
    /// `assetsDir`; later calls keep the first folders. A renderer left from an earlier
    /// context is abandoned (its objects went with that context) and a new one made.
    void surfaceCreated(const std::string& filesDir, const std::string& assetsDir);
    /// The surface is `width` x `height` pixels. The first call creates the engine and runs
    /// the game's start-up with this size (its height is the screen height); later calls
    /// resize the drawing and the touch mapping only.
    void surfaceChanged(int width, int height);
    /// Runs posted work, advances the game by fixed 1/60 s steps for the time since the
    /// previous frame (`monotonicNanos`, e.g. System.nanoTime(); at most a few steps catch up
    /// after a stall) and draws the frame into the current surface.
    void drawFrame(int64_t monotonicNanos);

    /// Touches in window pixels (origin top left). The first pointer down is the touch until
    /// it lifts; every other pointer is ignored. A cancel ends the touch where it is.
    void touchDown(int pointer, float x, float y);
    void touchMove(int pointer, float x, float y);
    void touchUp(int pointer, float x, float y);
    void touchCancel(int pointer, float x, float y);
    /// The back key, released.
    void backKey();
    /// The host paused / resumed: the game goes to the background / foreground. Paused time
    /// is never caught up.
    void pause();
    void resume();
    /// The GL context was lost: every texture and program is made again on the next
    /// surface; the game itself goes on where it was.
    void contextLost();

    Engine* engine() { return m_engine.get(); }
    gles2::GlRenderer* renderer() { return m_renderer.get(); }

  private:
    void startGame(int width, int height);
    void makeRenderer();
    void endTouch(float x, float y);

    GameApp& m_app;
    ISoundPlayer& m_sound;
    gles2::GlProcLoader m_loader;
    uint64_t m_seed = 0;
    bool m_seeded = false;

    std::unique_ptr<ILog> m_log;
    std::unique_ptr<FolderAssets> m_assets;
    std::unique_ptr<FileSettings> m_settings;
    gles2::FontCache m_fonts;
    gles2::TextMeasurer m_measurer{m_fonts};
    gles2::TextRaster m_raster{m_fonts};
    gles2::PictureInfo m_pictures;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<gles2::GlRenderer> m_renderer;
    DrawList m_list;
    FrameClock m_clock;

    int m_width = 0, m_height = 0;
    int64_t m_lastNanos = -1;  ///< -1: the next frame starts the clock afresh
    bool m_paused = false;
    static constexpr int kNoPointer = -1;
    int m_pointer = kNoPointer;
    float m_lastX = 0, m_lastY = 0;
};

}  // namespace tp
