// The JNI bridge's state, for code inside the library (the JVM test's probe).
#pragma once

#include <jni.h>

namespace tp {
/// What JNI_OnLoad does: creates the application object (replacing an earlier one) and binds
/// the natives. Returns the JNI version, or JNI_ERR when the host's classes are missing.
/// (Called by name inside the library: another library in the process may export a
/// JNI_OnLoad of its own.)
jint initialiseGame(JavaVM* vm);
class JniHostRequests;
class PhoneRuntime;
/// The host requests JNI_OnLoad set up, or nullptr before it ran.
JniHostRequests* jniHostRequests();
/// The phone runtime the game view's natives drive, or nullptr before JNI_OnLoad ran.
PhoneRuntime* phoneRuntime();
}  // namespace tp
