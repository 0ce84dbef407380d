/*
 * Replays a recorded frame's quads through bare GL calls, sending only the state that differs from
 * one run to the next. load() joins neighbouring quads of equal state into runs and keeps their
 * corners in memory; draw() uploads those corners and walks the runs, with apply() moving GL from
 * the state tracked in `now` to the one each run wants. The programs and the index buffer are
 * built once, by the first load(), so that must come before draw(). The same GL context has to be
 * current for all of these calls and for the destructor.
 */
#include "raw_gl_replay.h"

#include <algorithm>
#include <cstddef>

namespace tp::gles2 {

namespace {

using Stencil = DrawnQuad::Stencil;

// A quad takes four vertices and a 16-bit index reaches 65536 of them, so 16384 quads fit; the
// last one uses vertices 65532 to 65535.
constexpr size_t kMaxQuads = 65536 / 4;

bool writesColour(Stencil s) {
    return s == Stencil::Off || s == Stencil::Inside;
}

// Tells whether `b` can join the run that `a` opened. A clear on `b` has to happen just before
// `b`, so it forces a new run; a clear on `a` is already done when the run starts and does not
// matter.
bool sameState(const DrawnQuad& a, const DrawnQuad& b) {
    if (b.clearStencil || a.texture != b.texture || a.stencil != b.stencil || a.ref != b.ref ||
        !std::equal(a.scissor, a.scissor + 4, b.scissor))
        return false;
    // Blending means nothing where no colour is written, a threshold nothing where it is.
    return writesColour(a.stencil) ? a.blend == b.blend : a.threshold == b.threshold;
}

}  // namespace

RawGlReplay::~RawGlReplay() {
    // Without a load() no GL object was ever made, and there is no table to call through.
    if (!m_gl) return;
    m_programs.destroy(*m_gl);
    for (GLuint b : {m_vbo, m_ibo})
        if (b) m_gl->DeleteBuffers(1, &b);
}

bool RawGlReplay::build(std::string* error) {
    const GlApi& gl = *m_gl;
    // Program objects of its own, built from the renderer's shader texts: the same arithmetic,
    // so the same pixels.
    if (!m_programs.create(gl, error)) return false;
    // A uniform's value stays with its program object, so the projection is set once here and
    // apply() can switch programs without sending it again.
    for (const GlProgram* p : {&m_programs.quad(), &m_programs.stencil()}) {
        gl.UseProgram(p->id);
        gl.Uniform4f(p->projection, 2.0f / kDesignSize.width, 2.0f / kDesignSize.height, -1, -1);
    }
    // Absolute indices for every quad the buffer can hold: a run is one offset into them.
    const std::vector<uint16_t> indices = quadIndices(kMaxQuads);
    gl.GenBuffers(1, &m_ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                  indices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &m_vbo);
    // GL holds an error until it is asked for, so this one query covers all the calls above.
    if (gl.GetError() == GL_NO_ERROR) return true;
    if (error) *error = "the GL context refuses the replay's buffers";
    return false;
}

bool RawGlReplay::load(const GlApi& gl, const std::vector<DrawnQuad>& quads, int width, int height,
                       std::string* error) {
    // The first table is kept by address and used up to the destructor, so it must outlive this
    // object; later loads go on with it, whatever they are passed.
    if (!m_gl) {
        m_gl = &gl;
        if (!build(error)) return false;
    }
    // Checked before anything is cleared, so a refused frame leaves the previous one ready to
    // draw.
    if (quads.size() > kMaxQuads) {
        if (error) *error = "more quads than 16-bit indices reach";
        return false;
    }
    m_width = width;
    m_height = height;
    m_vertices.clear();
    m_runs.clear();
    for (const DrawnQuad& q : quads) {
        const auto index = uint32_t(m_vertices.size() / 4);
        m_vertices.insert(m_vertices.end(), q.corners, q.corners + 4);
        // Only neighbours are joined, since blending and stencil steps depend on the order. Quads
        // with states A A B A A give three runs, as (first, count): (0, 2), (2, 1) and (3, 2).
        if (!m_runs.empty() && sameState(m_runs.back().state, q)) {
            ++m_runs.back().count;
            continue;
        }
        m_runs.push_back({q, index, 1});
    }
    m_gl->BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Passing no data only reserves the storage, which draw() then fills each frame. The minimum
    // of one corner keeps the size above zero for an empty frame.
    m_gl->BufferData(GL_ARRAY_BUFFER,
                     GLsizeiptr(std::max<size_t>(1, m_vertices.size()) * sizeof(DrawnQuad::Corner)),
                     nullptr, GL_STREAM_DRAW);
    return true;
}

// Sets what differs between the state `now` and `want`; returns the GL calls made.
size_t RawGlReplay::apply(const DrawnQuad& want, DrawnQuad& now, bool first) {
    const GlApi& gl = *m_gl;
    size_t calls = 0;
    const bool colour = writesColour(want.stencil);
    const bool wasColour = writesColour(now.stencil);
    // A negative scissor width stands for no scissor at all.
    const bool scissorWas = now.scissor[2] >= 0, scissorIs = want.scissor[2] >= 0;
    if (want.clearStencil) {
        // The clear obeys the scissor: lift it for the moment.
        if (scissorWas) gl.Disable(GL_SCISSOR_TEST);
        gl.Clear(GL_STENCIL_BUFFER_BIT);
        if (scissorWas) gl.Enable(GL_SCISSOR_TEST);
        calls += scissorWas ? 3 : 1;
    }
    if (first || colour != wasColour) {
        gl.UseProgram(colour ? m_programs.quad().id : m_programs.stencil().id);
        const GLboolean m = colour ? GL_TRUE : GL_FALSE;
        gl.ColorMask(m, m, m, m);
        calls += 2;
    }
    // Has to follow UseProgram, because a uniform call writes to the program in use.
    if (!colour && (first || wasColour || want.threshold != now.threshold)) {
        gl.Uniform1f(m_programs.stencil().threshold, want.threshold);
        ++calls;
    }
    if (colour && (first || !wasColour || want.blend != now.blend)) {
        gl.BlendFunc(GL_ONE, want.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        ++calls;
    }
    if (first || want.texture != now.texture) {
        gl.BindTexture(GL_TEXTURE_2D, want.texture);
        ++calls;
    }
    if (first || want.stencil != now.stencil || want.ref != now.ref) {
        const bool on = want.stencil != Stencil::Off, wasOn = !first && now.stencil != Stencil::Off;
        if (on != wasOn || first) {
            if (on)
                gl.Enable(GL_STENCIL_TEST);
            else
                gl.Disable(GL_STENCIL_TEST);
            ++calls;
        }
        if (on) {
            // Mark writes `ref` wherever it draws. The others act only where the stencil equals
            // `ref`: Raise with ref 1 turns 1 into 2, Lower with ref 2 turns 2 back into 1, and
            // Inside draws colour and leaves the value alone.
            gl.StencilFunc(want.stencil == Stencil::Mark ? GL_ALWAYS : GL_EQUAL, want.ref, 0xFF);
            const GLenum pass = want.stencil == Stencil::Mark    ? GL_REPLACE
                                : want.stencil == Stencil::Raise ? GL_INCR
                                : want.stencil == Stencil::Lower ? GL_DECR
                                                                 : GL_KEEP;
            gl.StencilOp(GL_KEEP, GL_KEEP, pass);
            calls += 2;
        }
    }
    if (first || !std::equal(want.scissor, want.scissor + 4, now.scissor)) {
        if (scissorIs != scissorWas || first) {
            if (scissorIs)
                gl.Enable(GL_SCISSOR_TEST);
            else
                gl.Disable(GL_SCISSOR_TEST);
            ++calls;
        }
        // While the scissor is off its rectangle is not sent. Turning it on again changes the
        // width's sign, so the comparison above fails and the rectangle is sent then.
        if (scissorIs) {
            gl.Scissor(want.scissor[0], want.scissor[1], want.scissor[2], want.scissor[3]);
            ++calls;
        }
    }
    // `now` has to describe what GL holds: a stencil run sends no blend function and a colour run
    // no threshold, so the old value is carried over. The clear is a single action rather than a
    // state, hence its reset.
    const BlendMode keptBlend = colour ? want.blend : now.blend;
    const float keptThreshold = colour ? now.threshold : want.threshold;
    now = want;
    now.blend = keptBlend;
    now.threshold = keptThreshold;
    now.clearStencil = false;
    return calls;
}

void RawGlReplay::draw() {
    if (!m_gl) return;
    const GlApi& gl = *m_gl;
    gl.clearFrame(m_width, m_height);
    if (m_runs.empty()) return;
    gl.Enable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_vertices.size() * sizeof(DrawnQuad::Corner)),
                     m_vertices.data());
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = GLsizei(sizeof(DrawnQuad::Corner));
    // Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so m_vbo must
    // be bound before these.
    gl.VertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(DrawnQuad::Corner, x)));
    gl.VertexAttribPointer(kAttrTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(DrawnQuad::Corner, u)));
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(DrawnQuad::Corner, rgba)));
    for (GLuint a : {kAttrPosition, kAttrTexCoord, kAttrColor}) gl.EnableVertexAttribArray(a);
    DrawnQuad now;
    size_t calls = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& r = m_runs[i];
        // Nothing is known of the GL state before the first run, so that one sets everything it
        // needs instead of comparing.
        calls += apply(r.state, now, i == 0);
        // The offset is in bytes: a run starting at quad 3 begins at 3 * 6 * 2 = 36.
        gl.DrawElements(GL_TRIANGLES, GLsizei(r.count * 6), GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(size_t(r.first) * 6 * sizeof(uint16_t)));
    }
    for (GLuint a : {kAttrPosition, kAttrTexCoord, kAttrColor}) gl.DisableVertexAttribArray(a);
    m_stateCalls = calls;
}

}  // namespace tp::gles2
