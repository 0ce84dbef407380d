#include "raw_gl_replay.h"

#include <algorithm>
#include <cstddef>

namespace tp::gles2 {

namespace {

using Stencil = DrawnQuad::Stencil;

// The arithmetic is the renderer's (premultiplied texel times vertex colour, the same vertex
// transform), so the pixels are too.
const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";
const char* const kColour = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";
const char* const kMarker = R"(
uniform sampler2D u_texture;
uniform float u_threshold;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.a <= u_threshold) discard;
    gl_FragColor = c * v_color;
}
)";

constexpr size_t kMaxQuads = 65536 / 4;

bool writesColour(Stencil s) {
    return s == Stencil::Off || s == Stencil::Inside;
}

bool sameState(const DrawnQuad& a, const DrawnQuad& b) {
    if (b.clearStencil || a.texture != b.texture || a.stencil != b.stencil || a.ref != b.ref ||
        !std::equal(a.scissor, a.scissor + 4, b.scissor))
        return false;
    // Blending means nothing where no colour is written, a threshold nothing where it is.
    return writesColour(a.stencil) ? a.blend == b.blend : a.threshold == b.threshold;
}

GLuint compile(const GlApi& gl, GLenum type, const char* body, std::string* error) {
    const char* parts[2] = {gl.es ? "#version 100\nprecision mediump float;\n"
                                  : "#version 120\n#define lowp\n#define mediump\n#define highp\n",
                            body};
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 2, parts, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[1024] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("replay shader does not compile: ") + log;
    gl.DeleteShader(s);
    return 0;
}

}  // namespace

RawGlReplay::~RawGlReplay() {
    if (!m_gl) return;
    for (GLuint p : {m_colour.id, m_stencil.id})
        if (p) m_gl->DeleteProgram(p);
    for (GLuint b : {m_vbo, m_ibo})
        if (b) m_gl->DeleteBuffers(1, &b);
}

bool RawGlReplay::build(std::string* error) {
    const GlApi& gl = *m_gl;
    for (auto [prog, fragment] : {std::pair{&m_colour, kColour}, std::pair{&m_stencil, kMarker}}) {
        GLuint vs = compile(gl, GL_VERTEX_SHADER, kVertex, error);
        GLuint fs = vs ? compile(gl, GL_FRAGMENT_SHADER, fragment, error) : 0;
        if (!fs) {
            if (vs) gl.DeleteShader(vs);
            return false;
        }
        GLuint p = gl.CreateProgram();
        gl.AttachShader(p, vs);
        gl.AttachShader(p, fs);
        gl.BindAttribLocation(p, 0, "a_position");
        gl.BindAttribLocation(p, 1, "a_texCoord");
        gl.BindAttribLocation(p, 2, "a_color");
        gl.LinkProgram(p);
        gl.DeleteShader(vs);
        gl.DeleteShader(fs);
        GLint ok = 0;
        gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            if (error) *error = "replay program does not link";
            gl.DeleteProgram(p);
            return false;
        }
        prog->id = p;
        prog->projection = gl.GetUniformLocation(p, "u_projection");
        prog->threshold = gl.GetUniformLocation(p, "u_threshold");
        gl.UseProgram(p);
        gl.Uniform1i(gl.GetUniformLocation(p, "u_texture"), 0);
        // Design units to clip space, as the renderer's.
        gl.Uniform4f(prog->projection, 2.0f / 1024, 2.0f / 768, -1, -1);
    }
    // Absolute indices for every quad the buffer can hold: a run is one offset into them.
    std::vector<uint16_t> indices(kMaxQuads * 6);
    for (size_t q = 0; q < kMaxQuads; ++q) {
        const auto v = uint16_t(q * 4);
        uint16_t* i = &indices[q * 6];
        i[0] = v;
        i[1] = uint16_t(v + 1);
        i[2] = uint16_t(v + 2);
        i[3] = uint16_t(v + 2);
        i[4] = uint16_t(v + 1);
        i[5] = uint16_t(v + 3);
    }
    gl.GenBuffers(1, &m_ibo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                  indices.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &m_vbo);
    if (gl.GetError() == GL_NO_ERROR) return true;
    if (error) *error = "the GL context refuses the replay's buffers";
    return false;
}

bool RawGlReplay::load(const GlApi& gl, const std::vector<DrawnQuad>& quads, int width, int height,
                       std::string* error) {
    if (!m_gl) {
        m_gl = &gl;
        if (!build(error)) return false;
    }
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
        if (!m_runs.empty() && sameState(m_runs.back().state, q)) {
            ++m_runs.back().count;
            continue;
        }
        m_runs.push_back({q, index, 1});
    }
    m_gl->BindBuffer(GL_ARRAY_BUFFER, m_vbo);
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
    const bool scissorWas = now.scissor[2] >= 0, scissorIs = want.scissor[2] >= 0;
    if (want.clearStencil) {
        // The clear obeys the scissor: lift it for the moment.
        if (scissorWas) gl.Disable(GL_SCISSOR_TEST);
        gl.Clear(GL_STENCIL_BUFFER_BIT);
        if (scissorWas) gl.Enable(GL_SCISSOR_TEST);
        calls += scissorWas ? 3 : 1;
    }
    if (first || colour != wasColour) {
        const Program& p = colour ? m_colour : m_stencil;
        gl.UseProgram(p.id);
        const GLboolean m = colour ? GL_TRUE : GL_FALSE;
        gl.ColorMask(m, m, m, m);
        calls += 2;
    }
    if (!colour && (first || wasColour || want.threshold != now.threshold)) {
        gl.Uniform1f(m_stencil.threshold, want.threshold);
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
        if (scissorIs) {
            gl.Scissor(want.scissor[0], want.scissor[1], want.scissor[2], want.scissor[3]);
            ++calls;
        }
    }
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
    gl.Viewport(0, 0, m_width, m_height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0xFF);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearStencil(0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (m_runs.empty()) return;
    gl.Enable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_vertices.size() * sizeof(DrawnQuad::Corner)),
                     m_vertices.data());
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = GLsizei(sizeof(DrawnQuad::Corner));
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(DrawnQuad::Corner, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(DrawnQuad::Corner, u)));
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<const void*>(offsetof(DrawnQuad::Corner, rgba)));
    for (GLuint a = 0; a < 3; ++a) gl.EnableVertexAttribArray(a);
    DrawnQuad now;
    size_t calls = 0;
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& r = m_runs[i];
        calls += apply(r.state, now, i == 0);
        gl.DrawElements(GL_TRIANGLES, GLsizei(r.count * 6), GL_UNSIGNED_SHORT,
                        reinterpret_cast<const void*>(size_t(r.first) * 6 * sizeof(uint16_t)));
    }
    for (GLuint a = 0; a < 3; ++a) gl.DisableVertexAttribArray(a);
    m_stateCalls = calls;
}

}  // namespace tp::gles2
