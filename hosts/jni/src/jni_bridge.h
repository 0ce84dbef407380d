// The JNI bridge's state, for code inside the library (the JVM test's probe).
#pragma once

namespace tp {
class JniHostRequests;
/// The host requests JNI_OnLoad set up, or nullptr before it ran.
JniHostRequests* jniHostRequests();
}  // namespace tp
