// The game's host requests on the phone: static "()V" methods of the host's activity classes,
// called through JNI. Classes are looked up through the app's own class loader, cached when the
// library loads, because FindClass on a thread the VM did not start sees only the system class
// loader and would silently miss the app's classes. Every request works from any thread and
// leaves no exception pending, whatever the host lacks or throws.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <string>

#include "app/host_requests.h"

namespace tp {

/// The calling thread's JNIEnv, attaching the thread to the VM for the guard's lifetime when
/// it was not attached yet.
class ScopedJniEnv {
  public:
    explicit ScopedJniEnv(JavaVM* vm);
    ~ScopedJniEnv();
    ScopedJniEnv(const ScopedJniEnv&) = delete;
    ScopedJniEnv& operator=(const ScopedJniEnv&) = delete;
    JNIEnv* get() const { return m_env; }

  private:
    JavaVM* m_vm;
    JNIEnv* m_env = nullptr;
    bool m_attached = false;
};

/// True (and the exception cleared) when a Java exception is pending.
bool clearPendingException(JNIEnv* env);

/// One argument of a static call made through JniHostRequests::callStatic.
struct JniArg {
    enum class Kind { Int, Float, Bool, String };
    Kind kind = Kind::Int;
    jint i = 0;
    jfloat f = 0;
    std::string s;
    static JniArg integer(jint v) { return {Kind::Int, v, 0, {}}; }
    static JniArg real(float v) { return {Kind::Float, 0, v, {}}; }
    static JniArg boolean(bool v) { return {Kind::Bool, v ? 1 : 0, 0, {}}; }
    static JniArg string(std::string v) { return {Kind::String, 0, 0, std::move(v)}; }
};

class JniHostRequests : public IHostRequests {
  public:
    /// `classLoader` is the app's class loader (a global reference is taken). Class paths are
    /// '/'-separated ("org/tinypuzzles/game/HostActivity").
    JniHostRequests(JavaVM* vm, JNIEnv* env, jobject classLoader, std::string hostActivity,
                    std::string baseActivity);
    ~JniHostRequests() override;
    JniHostRequests(const JniHostRequests&) = delete;
    JniHostRequests& operator=(const JniHostRequests&) = delete;

    void request(HostRequest request) override;

    /// Calls the static "()V" method `method` of the class at `classPath`. False when the class
    /// or the method is missing or the method threw; no exception is left pending.
    bool callStaticVoid(JNIEnv* env, const std::string& classPath, const char* method);

    /// Calls the static method `method` with `signature` (returning void, or int into
    /// `intResult`) of the class at `classPath`, on the calling thread (attached for the call
    /// if need be). False when the class or method is missing or the method threw; no
    /// exception is left pending and no local reference is left behind.
    bool callStatic(const std::string& classPath, const char* method, const char* signature,
                    std::initializer_list<JniArg> args, jint* intResult = nullptr);

    JavaVM* vm() const { return m_vm; }

  private:
    jclass loadClass(JNIEnv* env, const std::string& classPath);
    JavaVM* m_vm;
    jobject m_loader = nullptr;
    jmethodID m_loadClass = nullptr;
    std::string m_hostActivity, m_baseActivity;
};

}  // namespace tp
