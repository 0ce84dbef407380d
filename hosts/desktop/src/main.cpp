// tinypuzzles: the game on the desktop, in a window or headless, by hand or from a script.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/game_app.h"
#include "backends/gles2/font_cache.h"
#include "backends/gles2/picture_info.h"
#include "backends/gles2/picture_prefetch.h"
#include "backends/gles2/text.h"
#include "backends/sdl/mixer_sound_player.h"
#include "backends/sdl/sdl_platform.h"
#include "desktop_host.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "engine/file_settings.h"
#include "engine/folder_assets.h"
#include "engine/log.h"
#include "engine/twins.h"
#include "game/register_scenes.h"
#include "monkey.h"
#include "options.h"
#include "scenes/front/splash_screen.h"
#include "script.h"
#include "script_runner.h"
#include "startup_clock.h"
#include "stop_signal.h"
#include "tour.h"

namespace {

using namespace tp;
using namespace tp::desktop;

int fail(const std::string& message, int code = 2) {
    std::fprintf(stderr, "tinypuzzles: %s\n", message.c_str());
    return code;
}

std::optional<std::string> readFile(const std::string& path) {
    // A folder opens as an empty stream: it would run as an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

StartupClock& startupClock() {
    static StartupClock clock;
    return clock;
}

// What random play logs of memory at each change of scene: picture textures now, the most
// they held during a frame and the most one frame drew since the last report, the pictures
// loaded since then and the most milliseconds one frame spent loading them, decoded sounds, and
// the C heap, in MB, as "name value" pairs for the memory sampler (tools/perf/soak.sh).
class MemoryNote {
  public:
    MemoryNote(const gles2::GlRenderer& renderer, const sdl::MixerSoundPlayer& mixer)
        : m_renderer(renderer), m_mixer(mixer) {}

    std::string operator()(bool report) {
        const gles2::RenderStats& s = m_renderer.stats();
        m_high = std::max(m_high, s.textureBytesHigh);
        m_drawn = std::max(m_drawn, s.textureBytesDrawn);
        m_loads += s.textureLoads;
        m_loadSeconds = std::max(m_loadSeconds, s.textureLoadSeconds);
        if (!report) return {};
        const double mb = 1024.0 * 1024.0;
        char buf[320];
        int n = std::snprintf(
            buf, sizeof buf, "textures %.1f high %.1f drawn %.1f loads %d load-ms %.1f sounds %.1f",
            double(s.textureBytes) / mb, double(m_high) / mb, double(m_drawn) / mb, m_loads,
            m_loadSeconds * 1000, double(m_mixer.decodedBytes()) / mb);
        m_high = m_drawn = 0;
        m_loads = 0;
        m_loadSeconds = 0;
#ifdef __GLIBC__
        const struct mallinfo2 m = mallinfo2();
        std::snprintf(buf + n, sizeof buf - size_t(n),
                      " heap-used %.1f heap-free %.1f mmapped %.1f", double(m.uordblks) / mb,
                      double(m.fordblks) / mb, double(m.hblkhd) / mb);
#else
        (void)n;
#endif
        return buf;
    }

  private:
    const gles2::GlRenderer& m_renderer;
    const sdl::MixerSoundPlayer& m_mixer;
    size_t m_high = 0, m_drawn = 0;
    int m_loads = 0;
    double m_loadSeconds = 0;  // the most one frame spent loading pictures
};

void runByHand(sdl::SdlPlatform& platform, GameApp& app, const DesktopHostRequests& host) {
    // Work posted from other threads runs before each frame's steps.
    while (!host.quitRequested()) {
        app.runPosted();
        if (!platform.runFrame()) return;
        startupClock().firstFramePresented();
    }
}

int runGame(const DesktopOptions& o) {
    WatchedLog log;
    std::error_code ec;
    if (!std::filesystem::is_directory(o.assetsDir, ec))
        return fail("no asset pack at " + o.assetsDir + " (build it, or give --assets DIR)");

    std::vector<ScriptCommand> script;
    if (!o.script.empty()) {
        auto text = readFile(o.script);
        if (!text) return fail("cannot read the script " + o.script);
        std::string error;
        auto parsed = parseScript(*text, o.script, &error);
        if (!parsed) return fail(error, 1);
        script = std::move(*parsed);
    }

    FolderAssets assets(o.assetsDir, log);
    gles2::FontCache fonts;
    sdl::PlatformOptions po;
    po.width = o.width;
    po.height = o.height;
    po.headless = o.headless;
    std::string error;
    const bool byHand = o.script.empty() && o.monkeySeconds == 0 && o.tourDir.empty();
    // An unattended run answers SIGTERM and SIGINT itself: the window system's handlers would
    // only queue a quit event that no one reads.
    if (!byHand) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The first frame's pictures decode on other threads while SDL opens the window and loads
    // the GL driver; the renderer takes them when it first draws them. Declared before the
    // platform: it outlives the renderer. TP_PREFETCH=0 decodes them when first drawn, as any
    // other picture (for measuring).
    gles2::PicturePrefetch prefetch;
    if (const char* pre = std::getenv("TP_PREFETCH"); !pre || std::string(pre) != "0") {
        std::vector<std::string> firstPictures;
        for (const char* name : splash::kPictures) firstPictures.push_back(assets.resolve(name));
        prefetch.start(firstPictures);
        po.prefetch = &prefetch;
    }
    po.onStage = [](const char* stage) { startupClock().mark(stage); };
    startupClock().mark("options, script and asset folder read");
    auto platform = sdl::SdlPlatform::create(po, assets, fonts, &error);
    if (!platform) return fail("cannot open the game's window: " + error);
    if (!byHand) installStopSignals();
    // TP_FILL_SAVING=0 draws every picture whole: the same frame, for measuring and proving it.
    if (const char* fill = std::getenv("TP_FILL_SAVING"); fill && std::string(fill) == "0")
        platform->renderer().setFillSaving(false);
    // TP_TEXTURE_BUDGET_MB=N keeps at most N MB of picture textures instead of the renderer's
    // default, for measuring what a budget costs in memory and in pictures loaded again.
    if (const char* budget = std::getenv("TP_TEXTURE_BUDGET_MB"); budget && *budget)
        platform->renderer().setTextureBudget(size_t(std::strtoul(budget, nullptr, 10)) << 20);
    // TP_DAMAGE=0 draws every frame whole instead of only what changed: the same frames, for
    // measuring and proving it.
    if (const char* damage = std::getenv("TP_DAMAGE"); damage && std::string(damage) == "0")
        platform->renderer().setDamageTracking(false);

    // After the platform: in a headless run it points SDL's audio at the dummy driver.
    sdl::MixerSoundPlayer mixer;
    startupClock().mark("sound device");
    // Plays through the mixer and keeps the calls for dumps; only unattended runs have dumps,
    // so play by hand goes to the mixer alone and keeps nothing.
    RecordingSoundPlayer sound(&mixer);
    if (!o.tourDir.empty()) {
        std::filesystem::create_directories(o.tourDir, ec);
        // Its own data folder starts empty: the first launch, with its info board.
        if (std::filesystem::path(o.dataDir) == std::filesystem::path(o.tourDir) / "data")
            std::filesystem::remove_all(o.dataDir, ec);
    }
    const std::string settingsPath = (std::filesystem::path(o.dataDir) / "settings.txt").string();
    const bool hadSettings = std::filesystem::exists(settingsPath, ec);
    FileSettings settings(settingsPath, log);
    gles2::PictureInfo pictures;
    gles2::TextMeasurer text(fonts);

    const uint64_t seed = o.seed ? *o.seed : Random::osSeed();
    logLine("desktop", "seed " + std::to_string(seed));
    EngineServices services;
    services.pictures = &pictures;
    services.text = &text;
    services.sound = byHand ? static_cast<ISoundPlayer*>(&mixer) : &sound;
    services.settings = &settings;
    services.assets = &assets;
    services.log = &log;
    auto engine = std::make_unique<Engine>(services, seed);
    platform->attach(*engine);
    startupClock().mark("settings and engine");

    DesktopHostRequests host(byHand && !o.headless, !byHand);
    registerGameScenes();
    GameApp app;
    app.setHostRequests(&host);
    platform->onBackground = [&app] { app.toBackground(); };
    platform->onForeground = [&app] { app.toForeground(); };
    app.startUp();
    startupClock().mark("game start-up (music, splash scene)");

    int code = 0;
    if (byHand) {
        runByHand(*platform, app, host);
    } else if (!o.tourDir.empty()) {
        ScriptSession session{*engine, app, *platform, sound, host, !o.headless, {}, {}};
        code = runTour(session, {o.tourDir, seed});
    } else if (o.monkeySeconds > 0) {
        ScriptSession session{*engine, app, *platform, sound, host, !o.headless, {}, {}};
        MonkeyOptions mo;
        mo.seconds = o.monkeySeconds;
        mo.seed = seed;
        mo.reproFile = "monkey-" + std::to_string(seed) + ".txt";
        mo.memory = MemoryNote(platform->renderer(), mixer);
        mo.replay = "tinypuzzles" + std::string(o.headless ? " --headless" : "") + " --window " +
                    std::to_string(o.width) + "x" + std::to_string(o.height) + " --seed " +
                    std::to_string(seed) + " --script " + mo.reproFile +
                    (hadSettings ? " --data-dir (a copy of " + o.dataDir + " as it was)"
                                 : " --data-dir (an empty folder)");
        code = runMonkey(session, settings, log, mo);
    } else {
        ScriptSession session{*engine, app, *platform, sound, host, !o.headless, {}, {}};
        session.afterPresent = [] { startupClock().firstFramePresented(); };
        if (!runScript(script, session, o.script, &error))
            code = fail(error, stopSignal() ? 128 + stopSignal() : 1);
    }
    // The window and its textures go before the engine they draw.
    platform.reset();
    engine.reset();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    startupClock();  // the clock starts here
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = parseOptions(args, TP_DEFAULT_ASSETS_DIR, processEnv, &error);
    if (!options) {
        std::fprintf(stderr, "tinypuzzles: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (options->help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    const int code = runGame(*options);
    SDL_Quit();
    return code;
}
