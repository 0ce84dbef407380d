#include "phone_gl_loader.h"

#include <EGL/egl.h>
#include <dlfcn.h>

namespace tp {

void* phoneGlProc(const char* name) {
    // Before EGL 1.5 eglGetProcAddress need not know the core ES 2.0 calls; those are
    // exported by libGLESv2, which the phone library links.
    if (auto p = eglGetProcAddress(name)) return reinterpret_cast<void*>(p);
    return dlsym(RTLD_DEFAULT, name);
}

}  // namespace tp
