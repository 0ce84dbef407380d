/*
 * Fills the table of GL entry points through the platform's loader, then offers two helpers for
 * drawing quads. load() must succeed before clearFrame(), which calls through those pointers.
 */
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
    // Stops at the first missing function, leaving the ones after it null.
    TP_GL_FUNCTIONS(TP_GL_LOAD)
#undef TP_GL_LOAD
    framebuffers = true;
#define TP_GL_LOAD_OPTIONAL(type, name)                \
    name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!name) framebuffers = false;
    // A missing one here only turns `framebuffers` off; loading still succeeds.
    TP_GL_FRAMEBUFFER_FUNCTIONS(TP_GL_LOAD_OPTIONAL)
#undef TP_GL_LOAD_OPTIONAL
    // "OpenGL ES 2.0 ..." on every ES context, "2.1 Mesa ..." or similar on desktop GL.
    const auto* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    es = version && std::strncmp(version, "OpenGL ES", 9) == 0;
    return true;
}

void GlApi::clearFrame(int width, int height, float alpha) const {
    Viewport(0, 0, width, height);
    // glClear obeys the scissor and the colour and stencil masks, so state left by earlier drawing
    // would otherwise limit the clear.
    Disable(GL_SCISSOR_TEST);
    Disable(GL_STENCIL_TEST);
    Disable(GL_DEPTH_TEST);
    Disable(GL_CULL_FACE);
    ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    StencilMask(0xFF);
    ClearColor(0, 0, 0, alpha);
    ClearStencil(0);
    Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

std::vector<uint16_t> quadIndices(size_t quads) {
    std::vector<uint16_t> indices(quads * 6);
    for (size_t q = 0; q < quads; ++q) {
        // Quad 1 starts at vertex 4 and gives 4, 5, 6 and 6, 5, 7. 16 bits reach 16,384 quads
        // (last vertex 65,535); beyond that the indices would wrap to 0.
        const auto v = uint16_t(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = v;
        i[1] = uint16_t(v + 1);
        i[2] = uint16_t(v + 2);
        i[3] = uint16_t(v + 2);
        i[4] = uint16_t(v + 1);
        i[5] = uint16_t(v + 3);
    }
    return indices;
}

}  // namespace tp::gles2
