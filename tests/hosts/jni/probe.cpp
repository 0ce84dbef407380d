// Test-only native methods of org.tinypuzzles.test.Probe, built into the test copy of the game
// library. They look at the game the natives of the game view run (they never drive it) and
// make the host requests the scenes would.
#include <jni.h>

#include <string>
#include <thread>

#include "app/ad_call_jni.h"
#include "app/game_app.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "engine/headless.h"
#include "engine/scene.h"
#include "jni_bridge.h"
#include "jni_host_requests.h"
#include "phone_runtime.h"

namespace {

// Lets the Java tests read the state of the running game and send host requests through JNI. The
// readers look up the engine, director or current app afresh on each call and return a marker when
// there is nothing to read, so a test may call them before the game exists. One shared helper
// sends the scenes' requests, either on the calling thread or on a new native thread. The last two
// methods go through the bridge's host-request object and report success as a boolean.
void requestAll() {
    AdCall_Jni::showFullScreenAd();
    AdCall_Jni::MoreGame();
    AdCall_Jni::RateGame();
    // The pop-up belongs to the app object, so it is skipped while no app is current; the three
    // static requests above go out either way.
    if (auto* app = tp::GameApp::current()) app->ExitPopUp();
}

tp::Scene* running() {
    // exists() is asked first, so current() is reached only once there is an engine.
    return tp::Engine::exists() ? tp::Engine::current().director().runningScene() : nullptr;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Probe_fixSeed(JNIEnv*, jclass, jlong seed) {
    // Without a runtime the seed is dropped and Java gets no sign of it. The cast keeps the bits
    // of a negative jlong: -1 becomes 2^64 - 1.
    if (auto* r = tp::phoneRuntime()) r->setSeed(uint64_t(seed));
}

JNIEXPORT jstring JNICALL Java_org_tinypuzzles_test_Probe_runningScene(JNIEnv* env, jclass) {
    tp::Scene* scene = running();
    return env->NewStringUTF(scene ? scene->sceneName() : "none");
}

JNIEXPORT jfloat JNICALL Java_org_tinypuzzles_test_Probe_sceneScaleY(JNIEnv*, jclass) {
    tp::Scene* scene = running();
    // -100 stands for "no scene", far from an ordinary scale such as 1 or 0.75.
    return scene ? scene->scaleY() : -100.0f;
}

JNIEXPORT jdouble JNICALL Java_org_tinypuzzles_test_Probe_gameTime(JNIEnv*, jclass) {
    return tp::Engine::exists() ? tp::Engine::current().director().time() : -1.0;
}

// The centre of the first node showing `picture`, in design units, or nothing.
JNIEXPORT jfloatArray JNICALL Java_org_tinypuzzles_test_Probe_centreOf(JNIEnv* env, jclass,
                                                                       jstring picture) {
    tp::Scene* scene = running();
    if (!scene) return nullptr;
    const char* name = env->GetStringUTFChars(picture, nullptr);
    tp::Node* node = tp::findByPicture(*scene, name);
    // Released before the null check below, so the path that finds no node gives the characters
    // back too.
    env->ReleaseStringUTFChars(picture, name);
    if (!node) return nullptr;
    tp::Rect box = node->worldBoundingBox();
    // Origin plus half the size: a box starting at x = 100 and 40 wide gives 120.
    const jfloat xy[2] = {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    jfloatArray out = env->NewFloatArray(2);
    // NewFloatArray returns null with an OutOfMemoryError pending; skipping the copy lets Java
    // throw it on return.
    if (out) env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

JNIEXPORT jint JNICALL Java_org_tinypuzzles_test_Probe_pending(JNIEnv*, jclass) {
    tp::GameApp* app = tp::GameApp::current();
    // -1 means no app, because 0 is a real answer: an empty queue.
    return app ? static_cast<jint>(app->mainThread().pending()) : -1;
}

JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Probe_requestAll(JNIEnv*, jclass) {
    requestAll();
}

JNIEXPORT void JNICALL Java_org_tinypuzzles_test_Probe_requestAllFromNativeThread(JNIEnv*, jclass) {
    // A std::thread starts out unattached to the Java VM, so the requests begin here without a
    // JNIEnv for their thread.
    std::thread worker(requestAll);
    // Java is held until every request has returned; destroying a thread that is still joinable
    // would end the process.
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
    // Releasing string characters is one of the JNI calls allowed with an exception pending, so
    // this holds even if the Java method threw.
    env->ReleaseStringUTFChars(method, name);
    env->ReleaseStringUTFChars(classPath, cls);
    return ok ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jboolean JNICALL Java_org_tinypuzzles_test_Probe_reinitialise(JNIEnv*, jclass) {
    // Kept only to compare addresses below; it must not be dereferenced once the game has been
    // initialised again.
    tp::GameApp* before = tp::GameApp::current();
    tp::JniHostRequests* host = tp::jniHostRequests();
    if (!host) return JNI_FALSE;
    if (tp::initialiseGame(host->vm()) != JNI_VERSION_1_6) return JNI_FALSE;
    tp::GameApp* after = tp::GameApp::current();
    return after && after != before ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
