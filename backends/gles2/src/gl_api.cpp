#include "gl_api.h"

#include <cstring>

namespace tp::gles2 {

bool GlApi::load(GlProcLoader loader, std::string* error) {
    if (!loader) {
        if (error) *error = "no GL function loader";
        return false;
    }
#define TP_GL_LOAD(type, name)                               \
    name = reinterpret_cast<type>(loader("gl" #name));       \
    if (!name) {                                             \
        if (error) *error = "the GL context lacks gl" #name; \
        return false;                                        \
    }
    TP_GL_FUNCTIONS(TP_GL_LOAD)
#undef TP_GL_LOAD
    // "OpenGL ES 2.0 ..." on every ES context, "2.1 Mesa ..." or similar on desktop GL.
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    return true;
}

}  // namespace tp::gles2
