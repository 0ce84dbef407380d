// The library's entry from the phone's host: JNI_OnLoad creates the application object and
// binds the host activity's native scaleView; the host requests go back through JNI.
#include "jni_bridge.h"

#include <jni.h>

#include <memory>
#include <utility>

#include "app/game_app.h"
#include "engine/log.h"
#include "jni_host_requests.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace tp {
namespace {

struct Bridge {
    // Declared first, destroyed last: the application object points at the host requests.
    std::unique_ptr<JniHostRequests> host;
    std::unique_ptr<GameApp> app;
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

}  // namespace tp

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    using namespace tp;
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

    auto* bridge = new Bridge;
    bridge->host = std::make_unique<JniHostRequests>(vm, env, loader, TP_JNI_HOST_ACTIVITY,
                                                     TP_JNI_BASE_ACTIVITY);
    if (loader) env->DeleteLocalRef(loader);
    bridge->app = std::make_unique<GameApp>();
    bridge->app->setHostRequests(bridge->host.get());
    // An object left from an earlier initialisation is destroyed once its successor is current.
    delete std::exchange(g_bridge, bridge);

    debugLine("JNI_OnLoad: application object created");
    return JNI_VERSION_1_6;
}
