// The renderer's shader programs: a textured, coloured quad, the stencil writer that discards
// fragments whose picture alpha is not above the clipping threshold, the overdraw counter, and
// the copy of the kept frame to the screen.
#pragma once

#include <string>

#include "gl_api.h"

namespace tp::gles2 {

/// Vertex attribute slots shared by both programs.
enum : GLuint { kAttrPosition = 0, kAttrTexCoord = 1, kAttrColor = 2 };

struct GlProgram {
    GLuint id = 0;
    GLint projection = -1;  ///< vec4: design units to clip space, (sx, sy, ox, oy)
    GLint sampler = -1;
    GLint threshold = -1;  ///< stencil program only
};

class GlPrograms {
  public:
    /// Compiles and links both programs; on failure `error` holds the driver's log.
    bool create(const GlApi& gl, std::string* error);
    void destroy(const GlApi& gl);
    const GlProgram& quad() const { return m_quad; }
    const GlProgram& stencil() const { return m_stencil; }
    /// Draws one level of red per fragment, for counting overdraw; built on first use (null
    /// when it does not build).
    const GlProgram* count(const GlApi& gl);
    /// Copies a texture to the screen as it is, positions in clip space; built on first use
    /// (null when it does not build).
    const GlProgram* copy(const GlApi& gl);

  private:
    GlProgram m_quad, m_stencil, m_count, m_copy;
    bool m_countFailed = false, m_copyFailed = false;
};

}  // namespace tp::gles2
