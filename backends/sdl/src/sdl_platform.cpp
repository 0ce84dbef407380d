#include "backends/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "backends/gles2/image.h"
#include "engine/director.h"
#include "engine/log.h"

namespace tp::sdl {

namespace {

void setSurfaceAttributes() {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// EGL on Mesa wants a runtime folder even without a display; give it a private one.
void ensureRuntimeDir() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir && *dir) return;
    char tmpl[] = "/tmp/tinypuzzles-runtime-XXXXXX";
    if (mkdtemp(tmpl)) setenv("XDG_RUNTIME_DIR", tmpl, 1);
}

// An environment variable set for a while and put back as it was: what SDL's video start reads
// and nothing after it should see.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) m_old = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// The driver keeps its copies of the textures on the C heap. Freed ones leave holes between what
// stays, which the allocator keeps resident; after a frame that released pictures (a scene has
// ended) the free pages are handed back to the system.
void giveBackFreedHeap() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Buffers of a quarter of a megabyte and more (picture pixels, the driver's texture copies) get
// mappings of their own, handed back whole when freed. On the heap, the textures freed to make
// room for a new scene's left holes its pictures did not fit, and the heap stayed that large (a
// window session's peak 151.8 MB without this, 142.1 MB with it, the same moves).
void mapLargeBuffersApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool isBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_AC_BACK || k == SDLK_BACKSPACE;
}

}  // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::create(const PlatformOptions& options,
                                                 IAssetLocator& assets, FontCache& fonts,
                                                 std::string* error) {
    if (options.width <= 0 || options.height <= 0) {
        if (error) *error = "the window size must be positive";
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> p(new SdlPlatform(options, fonts));
    if (!p->open(assets, error)) return nullptr;
    return p;
}

SdlPlatform::SdlPlatform(const PlatformOptions& options, FontCache& fonts)
    : m_options(options), m_textRaster(fonts) {}

bool SdlPlatform::startVideo() {
    // The game reads no typed text, so X's input method needs no compose table: parsing the
    // locale's (and the key-name database it pulls in) was about 16 ms of the video start.
    // Only SDL's video start sees it; it is put back right after.
    std::optional<ScopedEnv> compose;
    if (!m_options.headless) compose.emplace("XCOMPOSEFILE", "/dev/null");
    m_videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    return m_videoStarted;
}

bool SdlPlatform::makeWindowAndContext(int width, int height, std::string* error) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!m_options.headless) flags |= SDL_WINDOW_RESIZABLE;
    struct Profile {
        int mask, major, minor;
    };
    const Profile profiles[] = {{SDL_GL_CONTEXT_PROFILE_ES, 2, 0}, {0, 2, 1}};
    for (const Profile& pr : profiles) {
        setSurfaceAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, pr.mask);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, pr.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, pr.minor);
        m_window = SDL_CreateWindow(m_options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!m_window) {
            *error = std::string("no window: ") + SDL_GetError();
            continue;
        }
        if (m_options.onStage) m_options.onStage("window");
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context) return true;
        *error = std::string("no GL context: ") + SDL_GetError();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    return false;
}

bool SdlPlatform::open(IAssetLocator& assets, std::string* error) {
    auto stage = [&](const char* name) {
        if (m_options.onStage) m_options.onStage(name);
    };
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    if (m_options.headless) {
        ensureRuntimeDir();
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Normal priority: an SDL_AUDIODRIVER from the environment (disk, for tests) wins.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // The mouse and the fingers are each read once: no touch events made of mouse clicks
    // (SDL's default on phones); the mouse events made of touches are skipped in handleEvent.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    mapLargeBuffersApart();
    if (!startVideo()) return fail("no video");
    stage("SDL's video start");

    int winW = m_options.width, winH = m_options.height;
    SDL_Rect usable;
    if (!m_options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        (winW > usable.w || winH > usable.h)) {
        // Keep some room for the title bar and borders the window manager adds.
        double f = std::min(double(usable.w) / winW, double(usable.h) / winH) * 0.95;
        winW = std::max(1, int(winW * f));
        winH = std::max(1, int(winH * f));
    }
    std::string why;
    const bool made = makeWindowAndContext(winW, winH, &why);
    if (!made) {
        if (error) *error = why;
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    stage("GL context");

    int stencil = 0;
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &stencil);
    if (stencil < 8)
        logLine("render", "the surface has " + std::to_string(stencil) +
                              " stencil bits; clipped pictures may show whole");

    m_vsync = false;
    if (m_options.vsync && !m_options.headless) {
        // Plain vsync: a late frame waits for the next refresh instead of tearing; adaptive
        // vsync only where plain is refused.
        if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(-1);
        m_vsync = SDL_GL_GetSwapInterval() != 0;
        SDL_DisplayMode mode;
        if (m_vsync && SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0)
            m_clock.setDisplayPeriod(1.0 / mode.refresh_rate);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    stage("swap interval");

    m_renderer = GlRenderer::create(&SDL_GL_GetProcAddress, assets, m_textRaster, error);
    if (!m_renderer) return false;
    m_renderer->setPrefetch(m_options.prefetch);
    m_renderer->setFirstFrameStraight(true);
    m_renderer->setViewport(drawableWidth(), drawableHeight());
    stage("renderer (its shader programs)");

    int profile = 0, major = 0, minor = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    m_glDescription = std::string(profile == SDL_GL_CONTEXT_PROFILE_ES ? "OpenGL ES " : "OpenGL ") +
                      std::to_string(major) + "." + std::to_string(minor) + " on " +
                      SDL_GetCurrentVideoDriver() + " (" + m_renderer->driverName() + ")";
    m_lastCounter = SDL_GetPerformanceCounter();
    return true;
}

SdlPlatform::~SdlPlatform() {
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
        m_renderer.reset();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The last one out frees what SDL keeps besides its subsystems (hints among them).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void SdlPlatform::attach(Engine& engine) {
    m_engine = &engine;
    engine.director().setFrameSize({float(m_options.width), float(m_options.height)});
    m_clock.setStep(engine.director().animationInterval());
    m_clock.reset();
    m_lastCounter = SDL_GetPerformanceCounter();
}

int SdlPlatform::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return w;
}

int SdlPlatform::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return h;
}

int SdlPlatform::windowWidth() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return w;
}

int SdlPlatform::windowHeight() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return h;
}

Vec2 SdlPlatform::toGamePixels(float windowX, float windowY) const {
    int w = windowWidth(), h = windowHeight();
    if (w <= 0 || h <= 0) return {windowX, windowY};
    return {windowX * float(m_options.width) / float(w),
            windowY * float(m_options.height) / float(h)};
}

void SdlPlatform::touchBegan(Vec2 pixels) {
    m_lastTouch = pixels;
    if (m_engine) m_engine->director().touchBegan(m_engine->director().windowToDesign(pixels));
}

void SdlPlatform::touchMoved(Vec2 pixels) {
    m_lastTouch = pixels;
    if (m_engine) m_engine->director().touchMoved(m_engine->director().windowToDesign(pixels));
}

void SdlPlatform::touchEnded(Vec2 pixels) {
    m_lastTouch = pixels;
    m_touchOwner = kNoTouch;
    if (m_engine) m_engine->director().touchEnded(m_engine->director().windowToDesign(pixels));
}

void SdlPlatform::setBackground(bool background) {
    if (background == m_background) return;
    // A finger cannot stay down across a pause: end the touch where it was.
    if (background && m_touchOwner != kNoTouch) touchEnded(m_lastTouch);
    m_background = background;
    if (background) {
        if (onBackground) onBackground();
    } else {
        m_clock.reset();
        m_lastCounter = SDL_GetPerformanceCounter();
        if (onForeground) onForeground();
    }
}

void SdlPlatform::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setBackground(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    m_renderer->setViewport(drawableWidth(), drawableHeight());
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (m_touchOwner != kNoTouch) break;
            m_touchOwner = kMouse;
            touchBegan(toGamePixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || m_touchOwner != kMouse) break;
            touchMoved(toGamePixels(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (m_touchOwner != kMouse) break;
            touchEnded(toGamePixels(float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
            if (m_touchOwner != kNoTouch) break;
            m_touchOwner = int64_t(e.tfinger.fingerId);
            touchBegan(
                {e.tfinger.x * float(m_options.width), e.tfinger.y * float(m_options.height)});
            break;
        case SDL_FINGERMOTION:
            if (m_touchOwner != int64_t(e.tfinger.fingerId)) break;
            touchMoved(
                {e.tfinger.x * float(m_options.width), e.tfinger.y * float(m_options.height)});
            break;
        case SDL_FINGERUP:
            if (m_touchOwner != int64_t(e.tfinger.fingerId)) break;
            touchEnded(
                {e.tfinger.x * float(m_options.width), e.tfinger.y * float(m_options.height)});
            break;
        case SDL_KEYUP:
            if (!isBackKey(e.key.keysym.sym)) break;
            if (onBackKey)
                onBackKey();
            else if (m_engine)
                m_engine->director().backKeyReleased();
            break;
        default:
            break;
    }
}

bool SdlPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    return !m_quit;
}

int SdlPlatform::advance(double elapsed) {
    if (!m_engine) return 0;
    Director& d = m_engine->director();
    m_clock.setStep(d.animationInterval());
    if (!d.isAnimating()) {
        // A stopped loop lets no time pass; none is caught up when it starts again.
        m_clock.reset();
        return 0;
    }
    int steps = m_clock.advance(elapsed);
    for (int i = 0; i < steps; ++i) d.step(m_clock.step());
    return steps;
}

void SdlPlatform::draw() {
    m_renderer->setViewport(drawableWidth(), drawableHeight());
    m_list.clear();
    if (m_engine) {
        m_engine->director().buildDrawList(m_list);
        m_renderer->render(m_list, m_engine->textures());
        if (m_renderer->stats().textureBytesFreed > 0) giveBackFreedHeap();
    }
    if (!m_drawnOnce && m_options.onStage) m_options.onStage("first frame drawn");
    m_drawnOnce = true;
}

gles2::OverdrawCount SdlPlatform::countOverdraw(const DrawList* before) {
    m_renderer->setViewport(drawableWidth(), drawableHeight());
    m_list.clear();
    if (!m_engine) return {};
    m_engine->director().buildDrawList(m_list);
    return m_renderer->countOverdraw(m_list, m_engine->textures(), before);
}

void SdlPlatform::present() {
    SDL_GL_SwapWindow(m_window);
}

bool SdlPlatform::runFrame() {
    if (!pumpEvents()) return false;
    uint64_t frameStart = SDL_GetPerformanceCounter();
    double freq = double(SDL_GetPerformanceFrequency());
    double elapsed = double(frameStart - m_lastCounter) / freq;
    m_lastCounter = frameStart;
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) {
        // Nothing to show: sleep until something happens.
        SDL_WaitEventTimeout(nullptr, 100);
        return !m_quit;
    }
    advance(elapsed);
    draw();
    present();
    if (!m_vsync) {
        // Without vsync, pace the loop to the step so it does not spin a core.
        double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
        double left = m_clock.step() - spent;
        if (left > 0.001) SDL_Delay(Uint32(left * 1000));
    }
    return !m_quit;
}

void SdlPlatform::run() {
    while (runFrame()) {
    }
}

bool SdlPlatform::screenshot(const std::string& path) {
    draw();
    std::vector<uint8_t> pixels = m_renderer->readPixels();
    std::string error;
    if (!gles2::savePng(path, m_renderer->viewportWidth(), m_renderer->viewportHeight(),
                        pixels.data(), &error)) {
        logLine("screenshot", "cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace tp::sdl
