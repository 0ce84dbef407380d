// RawGlReplay: the floor under the renderer's frame, for benchmarks. It draws a recorded frame
// (GlRenderer::drawnQuads) straight through GL, with nothing of the renderer in between: two
// tiny programs of its own (the colour quad and the stencil marker, which alone needs a
// discard; built from the renderer's shader texts, so the arithmetic is the same),
// every quad in one buffer uploaded once per frame and one index buffer, the attributes set
// once, and one draw call per run of quads under equal state, each state call made only when
// the state changes. Drawn on the same context with the renderer's textures, it gives the same
// pixels as the frame it was recorded from.
//
//     RawGlReplay floor;
//     floor.load(gl, renderer.drawnQuads(), width, height, &error);
//     floor.draw();  // then gl.Finish() to time it
#pragma once

#include <string>
#include <vector>

#include "backends/gles2/gl_renderer.h"
#include "gl_api.h"
#include "gl_programs.h"

namespace tp::gles2 {

class RawGlReplay {
  public:
    RawGlReplay() = default;
    RawGlReplay(const RawGlReplay&) = delete;
    RawGlReplay& operator=(const RawGlReplay&) = delete;
    ~RawGlReplay();

    /// Builds the programs and buffers on the current context (the first time) and the runs of
    /// `quads` for a `width` x `height` viewport. False, with the reason, when a program does
    /// not build or the frame has more quads than 16-bit indices reach.
    bool load(const GlApi& gl, const std::vector<DrawnQuad>& quads, int width, int height,
              std::string* error);

    /// Clears to opaque black and draws the frame: one upload, then the runs.
    void draw();

    /// Draw calls per frame (runs of equal state).
    size_t runs() const { return m_runs.size(); }
    /// GL state calls per frame (program, uniform, texture, blend, masks, stencil, scissor).
    size_t stateCalls() const { return m_stateCalls; }

  private:
    struct Run {
        DrawnQuad state;  ///< corners unused
        uint32_t first = 0, count = 0;
    };
    bool build(std::string* error);
    size_t apply(const DrawnQuad& want, DrawnQuad& now, bool first);

    const GlApi* m_gl = nullptr;
    GlPrograms m_programs;
    GLuint m_vbo = 0, m_ibo = 0;
    std::vector<DrawnQuad::Corner> m_vertices;
    std::vector<Run> m_runs;
    int m_width = 0, m_height = 0;
    size_t m_stateCalls = 0;
};

}  // namespace tp::gles2
