/*
 * Calls static Java methods of the host from C++ and turns a failure on the way into a false
 * result or a call that does nothing. A call gets a JNIEnv for its thread from ScopedJniEnv,
 * resolves the class through the loader kept by the constructor, looks up the method id and then
 * invokes it. Steps that can throw are followed by clearPendingException, because most JNI
 * functions must not be called while an exception is pending. Only the loader and its loadClass id
 * are kept between calls; classes and host methods are looked up afresh.
 */
#include "jni_host_requests.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace tp {

// A thread the VM already knows only borrows its JNIEnv, and m_attached stays false. A detached
// thread is attached here. On any other answer, or when attaching fails, get() returns nullptr, so
// callers must test it.
ScopedJniEnv::ScopedJniEnv(JavaVM* vm) : m_vm(vm) {
    void* env = nullptr;
    jint got = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) {
        m_env = static_cast<JNIEnv*>(env);
        return;
    }
    if (got != JNI_EDETACHED) return;
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
    // branches.
    if (vm->AttachCurrentThread(&m_env, nullptr) == JNI_OK) m_attached = true;
#else
    if (vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
        m_env = static_cast<JNIEnv*>(env);
        m_attached = true;
    }
#endif
}

// Detaches only what this guard attached. A guard nested inside another finds the thread attached
// and leaves it so, which keeps the outer guard's JNIEnv valid.
ScopedJniEnv::~ScopedJniEnv() {
    if (m_attached) m_vm->DetachCurrentThread();
}

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// m_loader is set last, so a non-null m_loader implies a valid m_loadClass. If an earlier step
// fails it stays null, and loadClass() falls back to FindClass.
JniHostRequests::JniHostRequests(JavaVM* vm, JNIEnv* env, jobject classLoader,
                                 std::string hostActivity, std::string baseActivity)
    : m_vm(vm), m_hostActivity(std::move(hostActivity)), m_baseActivity(std::move(baseActivity)) {
    if (!classLoader) return;
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (clearPendingException(env) || !loaderClass) return;
    m_loadClass =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
    if (clearPendingException(env) || !m_loadClass) return;
    m_loader = env->NewGlobalRef(classLoader);
}

JniHostRequests::~JniHostRequests() {
    if (!m_loader) return;
    ScopedJniEnv env(m_vm);
    if (env.get()) env.get()->DeleteGlobalRef(m_loader);
}

void JniHostRequests::request(HostRequest request) {
    ScopedJniEnv env(m_vm);
    if (!env.get()) return;
    const bool onBase =
        request == HostRequest::ShowFullAd || request == HostRequest::ShowExitDialog;
    callStaticVoid(env.get(), onBase ? m_baseActivity : m_hostActivity, hostMethodName(request));
}

// Returns a local reference that the caller must delete, or nullptr with no exception pending.
jclass JniHostRequests::loadClass(JNIEnv* env, const std::string& classPath) {
    if (!m_loader) {
        jclass cls = env->FindClass(classPath.c_str());
        return clearPendingException(env) ? nullptr : cls;
    }
    // ClassLoader.loadClass expects dots where FindClass expects slashes:
    // "org/tinypuzzles/game/HostActivity" becomes "org.tinypuzzles.game.HostActivity".
    std::string binaryName = classPath;
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    jstring name = env->NewStringUTF(binaryName.c_str());
    if (clearPendingException(env) || !name) return nullptr;
    jobject cls = env->CallObjectMethod(m_loader, m_loadClass, name);
    // DeleteLocalRef is one of the few JNI calls allowed while an exception is pending, so the
    // name can be released before the check.
    env->DeleteLocalRef(name);
    if (clearPendingException(env)) {  // ClassNotFoundException
        if (cls) env->DeleteLocalRef(cls);
        return nullptr;
    }
    return static_cast<jclass>(cls);
}

bool JniHostRequests::callStaticVoid(JNIEnv* env, const std::string& classPath,
                                     const char* method) {
    jclass cls = loadClass(env, classPath);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, "()V");
    if (clearPendingException(env) || !id) {  // NoSuchMethodError
        env->DeleteLocalRef(cls);
        return false;
    }
    env->CallStaticVoidMethod(cls, id);
    // Whatever the host threw stays in the host: the game goes on as if it had answered.
    const bool threw = clearPendingException(env);
    env->DeleteLocalRef(cls);
    return !threw;
}

bool JniHostRequests::callStatic(const std::string& classPath, const char* method,
                                 const char* signature, std::initializer_list<JniArg> args,
                                 jint* intResult) {
    ScopedJniEnv scoped(m_vm);
    JNIEnv* env = scoped.get();
    if (!env) return false;
    jclass cls = loadClass(env, classPath);
    if (!cls) return false;
    jmethodID id = env->GetStaticMethodID(cls, method, signature);
    if (clearPendingException(env) || !id) {  // NoSuchMethodError
        env->DeleteLocalRef(cls);
        return false;
    }
    std::vector<jvalue> values;
    std::vector<jstring> strings;
    bool ok = true;
    for (const JniArg& a : args) {
        jvalue v;
        std::memset(&v, 0, sizeof v);
        switch (a.kind) {
            case JniArg::Kind::Int:
                v.i = a.i;
                break;
            case JniArg::Kind::Float:
                v.f = a.f;
                break;
            case JniArg::Kind::Bool:
                v.z = a.i ? JNI_TRUE : JNI_FALSE;
                break;
            // A failed string only clears ok: the loop goes on, the Java call is skipped, and the
            // strings already made are still released below.
            case JniArg::Kind::String: {
                jstring str = env->NewStringUTF(a.s.c_str());
                if (clearPendingException(env) || !str) ok = false;
                if (str) strings.push_back(str);
                v.l = str;
                break;
            }
        }
        values.push_back(v);
    }
    bool threw = false;
    if (ok) {
        // The return type follows the last ')': "(Ljava/lang/String;ZFFF)I" takes the int call and
        // "(F)V" the void one.
        const char* ret = std::strrchr(signature, ')');
        if (ret && ret[1] == 'I') {
            jint r = env->CallStaticIntMethodA(cls, id, values.data());
            threw = clearPendingException(env);
            // The returned value means nothing after a throw, so 0 is stored. When the call is
            // never reached, *intResult keeps what the caller put there.
            if (intResult) *intResult = threw ? 0 : r;
        } else {
            env->CallStaticVoidMethodA(cls, id, values.data());
            threw = clearPendingException(env);
        }
    }
    for (jstring str : strings) env->DeleteLocalRef(str);
    env->DeleteLocalRef(cls);
    return ok && !threw;
}

}  // namespace tp
