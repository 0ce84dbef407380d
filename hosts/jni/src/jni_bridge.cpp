// The library's entry from the phone's host: JNI_OnLoad creates the application object, binds
// the host activity's native scaleView and the game view's natives (surface, frames, touches,
// back key, pause and resume, lost context); host requests and sound go back through JNI.
#include "jni_bridge.h"

#include <jni.h>

#include <memory>
#include <utility>

#include "app/game_app.h"
#include "engine/log.h"
#include "jni_host_requests.h"
#include "jni_sound_player.h"
#include "phone_gl_loader.h"
#include "phone_runtime.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace tp {
namespace {

struct Bridge {
    // Declared first, destroyed last: the others point at the host requests (and the runtime
    // at the application object and the sound player).
    std::unique_ptr<JniHostRequests> host;
    std::unique_ptr<JniSoundPlayer> sound;
    std::unique_ptr<GameApp> app;
    std::unique_ptr<PhoneRuntime> runtime;
};

// Lives until the next JNI_OnLoad replaces it; never destroyed at exit, when the VM that its
// references belong to may already be gone.
Bridge* g_bridge = nullptr;

void debugLine(const char* text) {
#ifdef __ANDROID__
    __android_log_print(ANDROID_LOG_DEBUG, "main", "%s", text);
#else
    logLine("main", text);
#endif
}

void JNICALL nativeScaleView(JNIEnv*, jclass, jfloat v) {
    scaleView(v);
}

// Input and lifecycle calls act at once on the game's main thread (the render thread, which
// ran start-up) and are posted to it from any other thread, to run before the next frame.
template <class Fn>
void onGameThread(Fn fn) {
    if (!g_bridge) return;
    Bridge* b = g_bridge;
    if (b->app->mainThread().onMainThread()) {
        fn(*b->runtime);
        return;
    }
    b->app->mainThread().post([b, fn] { fn(*b->runtime); });
}

std::string javaString(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        clearPendingException(env);
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

void JNICALL nativeSurfaceCreated(JNIEnv* env, jclass, jstring filesDir, jstring assetsDir) {
    if (g_bridge)
        g_bridge->runtime->surfaceCreated(javaString(env, filesDir), javaString(env, assetsDir));
}

void JNICALL nativeSurfaceChanged(JNIEnv*, jclass, jint width, jint height) {
    if (g_bridge) g_bridge->runtime->surfaceChanged(width, height);
}

void JNICALL nativeDrawFrame(JNIEnv*, jclass, jlong nanos) {
    if (g_bridge) g_bridge->runtime->drawFrame(nanos);
}

void JNICALL nativeTouchDown(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    onGameThread([=](PhoneRuntime& r) { r.touchDown(id, x, y); });
}

void JNICALL nativeTouchMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    onGameThread([=](PhoneRuntime& r) { r.touchMove(id, x, y); });
}

void JNICALL nativeTouchUp(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    onGameThread([=](PhoneRuntime& r) { r.touchUp(id, x, y); });
}

void JNICALL nativeTouchCancel(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    onGameThread([=](PhoneRuntime& r) { r.touchCancel(id, x, y); });
}

void JNICALL nativeBackKey(JNIEnv*, jclass) {
    onGameThread([](PhoneRuntime& r) { r.backKey(); });
}

void JNICALL nativePause(JNIEnv*, jclass) {
    onGameThread([](PhoneRuntime& r) { r.pause(); });
}

void JNICALL nativeResume(JNIEnv*, jclass) {
    onGameThread([](PhoneRuntime& r) { r.resume(); });
}

void JNICALL nativeContextLost(JNIEnv*, jclass) {
    if (g_bridge) g_bridge->runtime->contextLost();
}

template <class F>
JNINativeMethod native(const char* name, const char* signature, F* fn) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(fn)};
}

// The game view's natives; a wrong signature fails the load here, not at the first call.
bool registerGameView(JNIEnv* env) {
    jclass view = env->FindClass(TP_JNI_GAME_VIEW);
    if (clearPendingException(env) || !view) {
        logLine("jni", std::string("game view class not found: ") + TP_JNI_GAME_VIEW);
        return false;
    }
    const JNINativeMethod natives[] = {
        native("nativeSurfaceCreated", "(Ljava/lang/String;Ljava/lang/String;)V",
               &nativeSurfaceCreated),
        native("nativeSurfaceChanged", "(II)V", &nativeSurfaceChanged),
        native("nativeDrawFrame", "(J)V", &nativeDrawFrame),
        native("nativeTouchDown", "(IFF)V", &nativeTouchDown),
        native("nativeTouchMove", "(IFF)V", &nativeTouchMove),
        native("nativeTouchUp", "(IFF)V", &nativeTouchUp),
        native("nativeTouchCancel", "(IFF)V", &nativeTouchCancel),
        native("nativeBackKey", "()V", &nativeBackKey),
        native("nativePause", "()V", &nativePause),
        native("nativeResume", "()V", &nativeResume),
        native("nativeContextLost", "()V", &nativeContextLost),
    };
    const jint count = jint(sizeof natives / sizeof natives[0]);
    const bool ok = env->RegisterNatives(view, natives, count) == JNI_OK;
    clearPendingException(env);
    env->DeleteLocalRef(view);
    if (!ok)
        logLine("jni", std::string("cannot bind the game view's natives on ") + TP_JNI_GAME_VIEW);
    return ok;
}

jobject classLoaderOf(JNIEnv* env, jclass cls) {
    jclass classClass = env->FindClass("java/lang/Class");
    if (clearPendingException(env) || !classClass) return nullptr;
    jmethodID getLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    env->DeleteLocalRef(classClass);
    if (clearPendingException(env) || !getLoader) return nullptr;
    jobject loader = env->CallObjectMethod(cls, getLoader);
    return clearPendingException(env) ? nullptr : loader;
}

}  // namespace

JniHostRequests* jniHostRequests() {
    return g_bridge ? g_bridge->host.get() : nullptr;
}

PhoneRuntime* phoneRuntime() {
    return g_bridge ? g_bridge->runtime.get() : nullptr;
}

}  // namespace tp

namespace tp {

jint initialiseGame(JavaVM* vm) {
    void* envOut = nullptr;
    if (vm->GetEnv(&envOut, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    JNIEnv* env = static_cast<JNIEnv*>(envOut);

    // Here, and only here, FindClass sees the class loader of the code that loads the library:
    // the app's own. Bind the native method and keep that loader for later look-ups.
    jclass host = env->FindClass(TP_JNI_HOST_ACTIVITY);
    if (clearPendingException(env) || !host) {
        logLine("jni", std::string("host activity class not found: ") + TP_JNI_HOST_ACTIVITY);
        return JNI_ERR;
    }
    const JNINativeMethod natives[] = {
        {const_cast<char*>("scaleView"), const_cast<char*>("(F)V"),
         reinterpret_cast<void*>(&nativeScaleView)},
    };
    if (env->RegisterNatives(host, natives, 1) != JNI_OK || clearPendingException(env)) {
        clearPendingException(env);
        env->DeleteLocalRef(host);
        logLine("jni", std::string("cannot bind scaleView(float) on ") + TP_JNI_HOST_ACTIVITY);
        return JNI_ERR;
    }
    jobject loader = classLoaderOf(env, host);
    env->DeleteLocalRef(host);
    if (!registerGameView(env)) {
        if (loader) env->DeleteLocalRef(loader);
        return JNI_ERR;
    }

    auto* bridge = new Bridge;
    bridge->host = std::make_unique<JniHostRequests>(vm, env, loader, TP_JNI_HOST_ACTIVITY,
                                                     TP_JNI_BASE_ACTIVITY);
    if (loader) env->DeleteLocalRef(loader);
    bridge->sound = std::make_unique<JniSoundPlayer>(*bridge->host, TP_JNI_SOUND_CLASS);
    bridge->app = std::make_unique<GameApp>();
    bridge->app->setHostRequests(bridge->host.get());
    bridge->runtime = std::make_unique<PhoneRuntime>(*bridge->app, *bridge->sound, &phoneGlProc);
    // An object left from an earlier initialisation is destroyed once its successor is current.
    delete std::exchange(g_bridge, bridge);

    debugLine("JNI_OnLoad: application object created");
    return JNI_VERSION_1_6;
}

}  // namespace tp

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    return tp::initialiseGame(vm);
}
