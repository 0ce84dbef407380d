// Test-only native methods of org.tinypuzzles.test.Probe, built into the test copy of the game
// library. They drive the same bridge and application object the phone's host would.
#include <jni.h>

#include <memory>
#include <string>
#include <thread>

#include "app/ad_call_jni.h"
#include "app/game_app.h"
#include "engine/headless.h"
#include "game/register_scenes.h"
#include "jni_bridge.h"
#include "jni_host_requests.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

namespace {
std::unique_ptr<tp::Headless> g_engine;

void requestAll() {
    AdCall_Jni::showFullScreenAd();
    AdCall_Jni::MoreGame();
    AdCall_Jni::RateGame();
    if (auto* app = tp::GameApp::current()) app->ExitPopUp();
}
}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_org_tinypuzzles_test_Probe_startGame(JNIEnv* env, jclass) {
    tp::registerGameScenes();
    g_engine = std::make_unique<tp::Headless>();
    tp::GameApp* app = tp::GameApp::current();
    if (!app) return env->NewStringUTF("no application object");
    app->startUp();
    tp::Scene* scene = g_engine->director().runningScene();
    return env->NewStringUTF(scene ? scene->sceneName() : "no scene");
}

JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Probe_step(JNIEnv*, jclass, jint frames) {
    if (!g_engine) return;
    for (int i = 0; i < frames; ++i) {
        if (auto* app = tp::GameApp::current()) app->runPosted();
        g_engine->stepFrames(1);
    }
}

JNIEXPORT jfloat JNICALL Java_org_tinypuzzles_test_Probe_sceneScaleY(JNIEnv*, jclass) {
    tp::Scene* scene = g_engine ? g_engine->director().runningScene() : nullptr;
    return scene ? scene->scaleY() : -100.0f;
}

JNIEXPORT jint JNICALL Java_org_tinypuzzles_test_Probe_pending(JNIEnv*, jclass) {
    tp::GameApp* app = tp::GameApp::current();
    return app ? static_cast<jint>(app->mainThread().pending()) : -1;
}

JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Probe_requestAll(JNIEnv*, jclass) {
    requestAll();
}

JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Probe_requestAllFromNativeThread(JNIEnv*, jclass) {
    std::thread worker(requestAll);
    worker.join();
}

JNIEXPORT jboolean JNICALL Java_org_tinypuzzles_test_Probe_callHost(JNIEnv* env, jclass,
                                                                    jstring classPath,
                                                                    jstring method) {
    tp::JniHostRequests* host = tp::jniHostRequests();
    if (!host) return JNI_FALSE;
    const char* cls = env->GetStringUTFChars(classPath, nullptr);
    const char* name = env->GetStringUTFChars(method, nullptr);
    const bool ok = host->callStaticVoid(env, cls, name);
    env->ReleaseStringUTFChars(method, name);
    env->ReleaseStringUTFChars(classPath, cls);
    return ok ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_tinypuzzles_test_Probe_reinitialise(JNIEnv*, jclass) {
    tp::GameApp* before = tp::GameApp::current();
    tp::JniHostRequests* host = tp::jniHostRequests();
    if (!host || JNI_OnLoad(host->vm(), nullptr) != JNI_VERSION_1_6) return JNI_FALSE;
    tp::GameApp* after = tp::GameApp::current();
    return after && after != before ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
