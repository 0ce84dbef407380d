#include "app/game_app.h"

#include <atomic>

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
std::atomic<GameApp*> g_current{nullptr};
}  // namespace

GameApp::GameApp() {
    g_current.store(this);
}

GameApp::~GameApp() {
    GameApp* self = this;
    g_current.compare_exchange_strong(self, nullptr);
}

GameApp* GameApp::current() {
    return g_current.load();
}

bool GameApp::startUp() {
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
    if (!settings.getBool(kOneTimeLoadKey)) {
        settings.setBool(kOneTimeLoadKey, true);
        settings.setBool(kInfoPopupKey, INFO_POPUP);
        settings.setInt(kL2ImgKey, L2_IMG);
        settings.setInt(kL3ImgKey, L3_IMG);
        settings.setBool(kJigsawBgKey, JIGSAW_BG);
        settings.setBool(kJigsawLineKey, JIGSAW_LINE);
    }
    INFO_POPUP = settings.getBool(kInfoPopupKey);
    L2_IMG = settings.getInt(kL2ImgKey);
    L3_IMG = settings.getInt(kL3ImgKey);
    JIGSAW_BG = settings.getBool(kJigsawBgKey);
    JIGSAW_LINE = settings.getBool(kJigsawLineKey);
    settings.flush();

    if (MUSIC == 1) engine.sound().playMusic(soundPath("BG_S.mp3"), true);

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
    m_posted.post([this, v] { applyScaleView(v); });
}

void GameApp::applyScaleView(float v) {
    if (!Engine::exists()) return;
    Scene* scene = Engine::current().director().runningScene();
    if (!scene) return;
    // Not validated: v above the window height mirrors the scene, as the host asked.
    const float s = 1.0f - v / eDeviceScreenHeight;
    scene->stopActionByTag(kScaleViewTag);
    scene->runAction(act::withTag(act::scaleTo(0.5, 1.0f, s), kScaleViewTag));
}

void scaleView(float v) {
    if (GameApp* app = GameApp::current()) app->scaleView(v);
}

}  // namespace tp
