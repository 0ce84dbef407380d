// The GL and audio drivers keep allocations for the life of the process and are unloaded
// before LeakSanitizer looks, which makes them anonymous. Keeping them loaded lets the check
// name them, so it can pass over what belongs to the drivers and still catch our own leaks.
#include <dlfcn.h>

namespace {

struct PinDrivers {
    PinDrivers() {
        const char* const libs[] = {
            "libEGL.so.1",
            "libEGL_mesa.so.0",
            "libGLESv2.so.2",
            "libGLX_mesa.so.0",
            "libGL.so.1",
            "libgbm.so.1",
            "libglapi.so.0",
            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
            "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so",
        };
        for (const char* lib : libs) dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} g_pin;

}  // namespace

// Exported although the build hides symbols by default: the sanitizer runtime finds the hook
// through the dynamic symbol table.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n"
           "leak:libgbm.so\n"
           "leak:libdrm\n"
           "leak:libdbus\n"
           "leak:libpulse\n"
           "leak:libasound\n"
           "leak:libfontconfig\n";
}
