// GL entry points on the phone: from EGL, or from the GLES library the process has loaded.
#pragma once

namespace tp {
/// The address of GL function `name` for the current EGL context, or nullptr.
void* phoneGlProc(const char* name);
}  // namespace tp
