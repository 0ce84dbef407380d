/*
 * Drives the game from the host's surface, frame, touch and pause events. surfaceCreated sets up
 * the folders and a renderer, the first surfaceChanged after it starts the engine, and drawFrame
 * then turns elapsed time into fixed steps and draws the result. The renderer comes and goes with
 * the GL context, while the engine, once made, lives as long as the runtime. Touches are reduced
 * to one tracked pointer and converted to design coordinates before the director sees them.
 */
#include "phone_runtime.h"

#include <cstdio>
#include <filesystem>

#include "app/game_app.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "engine/file_settings.h"
#include "engine/folder_assets.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/register_scenes.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace tp {

namespace {

// One line per problem, where the platform shows a developer its app's lines.
class PhoneLog : public ILog {
  public:
    void line(const std::string& tag, const std::string& message) override {
#ifdef __ANDROID__
        // The message goes through "%s" so that a percent sign in it is not read as a format.
        __android_log_print(ANDROID_LOG_INFO, tag.c_str(), "%s", message.c_str());
#else
        std::fprintf(stderr, "[%s] %s\n", tag.c_str(), message.c_str());
#endif
    }
};

}  // namespace

PhoneRuntime::PhoneRuntime(GameApp& app, ISoundPlayer& sound, gles2::GlProcLoader loader)
    : m_app(app), m_sound(sound), m_loader(loader), m_log(std::make_unique<PhoneLog>()) {}

PhoneRuntime::~PhoneRuntime() {
    if (m_renderer) m_renderer->abandonContext();
    m_renderer.reset();
    m_engine.reset();
}

void PhoneRuntime::surfaceCreated(const std::string& filesDir, const std::string& assetsDir) {
    if (!m_assets) {
        m_assets = std::make_unique<FolderAssets>(assetsDir, *m_log);
        std::error_code ec;
        // The error_code overload reports a failure through ec instead of throwing.
        std::filesystem::create_directories(filesDir, ec);
        m_settings = std::make_unique<FileSettings>(
            (std::filesystem::path(filesDir) / "settings.txt").string(), *m_log);
    }
    // A new context: whatever the old renderer made went with the old one.
    contextLost();
    makeRenderer();
}

// Does nothing when a renderer exists, so both surface calls can use it: if creation fails in
// surfaceCreated, the next surfaceChanged tries again.
void PhoneRuntime::makeRenderer() {
    if (m_renderer || !m_assets) return;
    std::string error;
    m_renderer = gles2::GlRenderer::create(m_loader, *m_assets, m_raster, &error);
    if (!m_renderer) {
        m_log->line("render", "no renderer on this surface: " + error);
        return;
    }
    // The size is 0 until the first surfaceChanged. A renderer made after a lost context takes
    // over the last known size here.
    if (m_width > 0) m_renderer->setViewport(m_width, m_height);
}

void PhoneRuntime::contextLost() {
    if (!m_renderer) return;
    m_renderer->abandonContext();
    m_renderer.reset();
}

void PhoneRuntime::surfaceChanged(int width, int height) {
    if (width <= 0 || height <= 0) return;
    m_width = width;
    m_height = height;
    makeRenderer();
    if (m_renderer) m_renderer->setViewport(width, height);
    if (!m_engine) {
        startGame(width, height);
    } else {
        m_engine->director().setFrameSize({float(width), float(height)});
    }
}

void PhoneRuntime::startGame(int width, int height) {
    if (!m_assets) {
        m_log->line("phone", "surface changed before it was created: no folders, no game yet");
        return;
    }
    // The engine receives raw pointers to members of this runtime, so they must outlive it.
    EngineServices s;
    s.pictures = &m_pictures;
    s.text = &m_measurer;
    s.sound = &m_sound;
    s.settings = m_settings.get();
    s.assets = m_assets.get();
    s.log = m_log.get();
    registerGameScenes();
    // The seed is read only here, so a later setSeed does not affect the running game.
    m_engine = std::make_unique<Engine>(s, m_seeded ? m_seed : Random::osSeed());
    m_engine->director().setFrameSize({float(width), float(height)});
    m_app.startUp();
    // Paused before the game existed: it starts in the background.
    if (m_paused) m_app.toBackground();
    m_clock.setStep(m_engine->director().animationInterval());
    m_lastNanos = -1;
}

void PhoneRuntime::drawFrame(int64_t monotonicNanos) {
    m_app.runPosted();
    if (!m_engine) return;
    Director& d = m_engine->director();
    m_clock.setStep(d.animationInterval());
    if (m_lastNanos < 0 || !d.isAnimating() || monotonicNanos < m_lastNanos) {
        // The first frame, a stopped loop or a clock that went back: no time passes.
        m_clock.reset();
    } else {
        // The difference is taken in whole nanoseconds before conversion, so a large clock value
        // costs no precision: 33,400,000 ns becomes 0.0334 s, and advance() answers with the
        // number of steps to run.
        const int steps = m_clock.advance(double(monotonicNanos - m_lastNanos) * 1e-9);
        for (int i = 0; i < steps; ++i) d.step(m_clock.step());
    }
    // Stored even when no time was counted, so a loop that stood still for five seconds does not
    // get them back when it starts again.
    m_lastNanos = monotonicNanos;
    // Without a renderer the game has still advanced; only the drawing is left out.
    if (!m_renderer) return;
    m_list.clear();
    d.buildDrawList(m_list);
    m_renderer->render(m_list, m_engine->textures());
}

void PhoneRuntime::touchDown(int pointer, float x, float y) {
    if (!m_engine || m_pointer != kNoPointer || pointer < 0) return;
    m_pointer = pointer;
    m_lastX = x;
    m_lastY = y;
    Director& d = m_engine->director();
    d.touchBegan(d.windowToDesign({x, y}));
}

void PhoneRuntime::touchMove(int pointer, float x, float y) {
    // kNoPointer is tested separately because a pointer of -1 would otherwise match the idle
    // state.
    if (!m_engine || pointer != m_pointer || m_pointer == kNoPointer) return;
    m_lastX = x;
    m_lastY = y;
    Director& d = m_engine->director();
    d.touchMoved(d.windowToDesign({x, y}));
}

void PhoneRuntime::touchUp(int pointer, float x, float y) {
    if (!m_engine || pointer != m_pointer || m_pointer == kNoPointer) return;
    endTouch(x, y);
}

// Any pointer's cancel ends the tracked touch. If it names another pointer, x and y are not the
// tracked finger's, so the last known position is used.
void PhoneRuntime::touchCancel(int pointer, float x, float y) {
    if (!m_engine || m_pointer == kNoPointer) return;
    if (pointer == m_pointer)
        endTouch(x, y);
    else
        endTouch(m_lastX, m_lastY);
}

void PhoneRuntime::endTouch(float x, float y) {
    m_pointer = kNoPointer;
    m_lastX = x;
    m_lastY = y;
    Director& d = m_engine->director();
    d.touchEnded(d.windowToDesign({x, y}));
}

void PhoneRuntime::backKey() {
    if (m_engine) m_engine->director().backKeyReleased();
}

// Repeated calls are ignored, so the app hears of each change once. Before the game exists the
// flag is still kept, and startGame() reads it.
void PhoneRuntime::pause() {
    if (m_paused) return;
    // A finger cannot stay down across a pause: end the touch where it was.
    if (m_engine && m_pointer != kNoPointer) endTouch(m_lastX, m_lastY);
    m_paused = true;
    m_app.toBackground();
}

void PhoneRuntime::resume() {
    if (!m_paused) return;
    m_paused = false;
    // Sends the next drawFrame into its no-time branch: after ten minutes paused, that frame runs
    // no steps.
    m_lastNanos = -1;
    m_clock.reset();
    m_app.toForeground();
}

}  // namespace tp
