/*
 * Brings the game up inside an existing engine and then relays between host and game. Start-up
 * fills the globals from the window size and the stored settings, starts the music and runs the
 * splash scene, in that order, because scenes read those globals directly. Requests from the game
 * go out through the host pointer. Calls from the host reach the object through an atomic pointer,
 * and scaleView moves to the main thread through the posted queue before it touches a scene.
 */
#include "app/game_app.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "app/screen_profile.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace tp {
namespace {
// Atomic because the free scaleView() may read it on a host thread while the main thread creates
// or destroys the object.
std::atomic<GameApp*> g_current{nullptr};

// A stored value outside its range (a damaged or hand-edited file) would index the games' tables
// with it: it is replaced by its first-run default, logged, and the corrected value stored.
int storedInt(ISettings& settings, const char* key, int lowest, int highest, int firstRun) {
    // With the range 1..29 and default 1, a stored 29 is returned as it is, while a stored 40 is
    // logged, overwritten with 1 and returned as 1.
    const int v = settings.getInt(key);
    if (v >= lowest && v <= highest) return v;
    logLine("app", std::string("stored ") + key + " " + std::to_string(v) + " is outside " +
                       std::to_string(lowest) + ".." + std::to_string(highest) + ": using " +
                       std::to_string(firstRun));
    settings.setInt(key, firstRun);
    return firstRun;
}

// A missing key reads false and is used so; a value that is neither 0 nor 1 (stored as an int)
// is out of range.
bool storedBool(ISettings& settings, const char* key, bool firstRun) {
    // Read as an int, since reading a bool could not tell a stored 1 from some other nonzero
    // value.
    const int v = settings.getInt(key);
    if (v == 0 || v == 1) return v == 1;
    logLine("app", std::string("stored ") + key + " " + std::to_string(v) +
                       " is not a bool: using " + (firstRun ? "true" : "false"));
    settings.setBool(key, firstRun);
    return firstRun;
}
}  // namespace

GameApp::GameApp() {
    g_current.store(this);
}

GameApp::~GameApp() {
    GameApp* self = this;
    // Clears the pointer only if it still names this object; a newer object that has already taken
    // over stays current.
    g_current.compare_exchange_strong(self, nullptr);
}

GameApp* GameApp::current() {
    return g_current.load();
}

bool GameApp::startUp() {
    // Until this claim, scaleView() queues its work even when called on this thread; afterwards
    // calls made here run at once.
    m_posted.claimCurrentThread();
    if (!Engine::exists()) {
        logLine("app", "start-up without an engine: nothing to run");
        return true;
    }
    Engine& engine = Engine::current();
    Director& director = engine.director();

    const Size window = director.frameSize();
    eDeviceScreenHeight = window.height;

    if (m_view && !m_view->exists()) m_view->create("My Game");

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    const ScreenProfile profile = screenProfileFor(window);
    SCALE_X = profile.scaleX;
    PLUS_X = profile.plusX;

    director.setDesignResolution(kDesignSize);

    ISettings& settings = engine.settings();
    // On the first launch the globals still hold their start values, so these writes give the
    // reads below something to find. The flag keeps later launches from overwriting what the
    // player has stored.
    if (!settings.getBool(kOneTimeLoadKey)) {
        settings.setBool(kOneTimeLoadKey, true);
        settings.setBool(kInfoPopupKey, INFO_POPUP);
        settings.setInt(kL2ImgKey, L2_IMG);
        settings.setInt(kL3ImgKey, L3_IMG);
        settings.setBool(kJigsawBgKey, JIGSAW_BG);
        settings.setBool(kJigsawLineKey, JIGSAW_LINE);
    }
    INFO_POPUP = storedBool(settings, kInfoPopupKey, true);
    L2_IMG = storedInt(settings, kL2ImgKey, 1, L2_MAX, 1);
    L3_IMG = storedInt(settings, kL3ImgKey, 1, L3_MAX, 1);
    JIGSAW_BG = storedBool(settings, kJigsawBgKey, true);
    JIGSAW_LINE = storedBool(settings, kJigsawLineKey, false);
    // Flushed after the checked reads, so both the first-launch defaults and any corrected values
    // are included.
    settings.flush();

    if (MUSIC == 1) engine.sound().playMusic(soundPath("BG_S.mp3"), true);

    // Comes last: the scene's factory runs here and may already use the profile and settings
    // globals.
    director.runWithScene(SceneRegistry::create(kSplashScene));
    return true;
}

void GameApp::toBackground() {
    if (!Engine::exists()) return;
    Engine& engine = Engine::current();
    engine.director().stopAnimation();
    if (MUSIC == 1) {
        engine.sound().pauseMusic();
        engine.sound().pauseAllEffects();
    }
}

void GameApp::toForeground() {
    if (!Engine::exists()) return;
    Engine& engine = Engine::current();
    engine.director().startAnimation();
    if (MUSIC == 1) {
        engine.sound().resumeMusic();
        engine.sound().resumeAllEffects();
    }
}

void GameApp::ShowFullAd() {
    requestHost(HostRequest::ShowFullAd);
}

void GameApp::ExitPopUp() {
    requestHost(HostRequest::ShowExitDialog);
}

void GameApp::requestHost(HostRequest request) {
    if (m_host) m_host->request(request);
}

void GameApp::scaleView(float v) {
    if (m_posted.onMainThread()) {
        applyScaleView(v);
        return;
    }
    // The queue is a member of this object, so a call still waiting in it is discarded along with
    // the object that the lambda points to.
    m_posted.post([this, v] { applyScaleView(v); });
}

void GameApp::applyScaleView(float v) {
    if (!Engine::exists()) return;
    Scene* scene = Engine::current().director().runningScene();
    if (!scene) return;
    // v is the height the host's keyboard takes: never more than the window, never less than
    // nothing. Anything else (a host bug, a garbled call) would mirror the scene or make every
    // box infinite.
    const float height = eDeviceScreenHeight;
    // Before start-up the height is 0, which would divide by zero below; writing the test as
    // !(height > 0) also rejects a NaN height.
    if (!std::isfinite(v) || !(height > 0) || !std::isfinite(height)) {
        logLine("app", "scaleView(" + std::to_string(v) + ") ignored: not a height in the window");
        return;
    }
    const float clamped = std::clamp(v, 0.0f, height);
    if (clamped != v)
        logLine("app", "scaleView(" + std::to_string(v) + ") outside the window's 0.." +
                           std::to_string(height) + ": using " + std::to_string(clamped));
    // In a window 800 pixels high, v = 200 gives 0.75, v = 0 gives the full height back, and v =
    // 1000 is clamped to 800 and gives 0.
    const float s = 1.0f - clamped / height;
    // Removes a squeeze still in progress, so that two actions do not drive the scale towards
    // different targets.
    scene->stopActionByTag(kScaleViewTag);
    scene->runAction(act::withTag(act::scaleTo(0.5, 1.0f, s), kScaleViewTag));
}

void scaleView(float v) {
    if (GameApp* app = GameApp::current()) app->scaleView(v);
}

}  // namespace tp
