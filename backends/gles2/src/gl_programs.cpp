#include "gl_programs.h"

namespace tp::gles2 {

namespace {

// Written in GLSL ES 1.00; a desktop context gets a header that makes the same text
// valid GLSL 1.20.
const char* const kEsHeader = "#version 100\nprecision mediump float;\n";
const char* const kDesktopHeader = "#version 120\n#define lowp\n#define mediump\n#define highp\n";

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

// Pictures and vertex colours are premultiplied, so this is already the blend source.
const char* const kQuadFragment = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
}
)";

// Only the stencil picture's own alpha decides: the fragment survives (and marks the
// stencil) where it is above the threshold.
const char* const kStencilFragment = R"(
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

// The overdraw counter: every fragment blended adds one level of red (blending ONE, ONE).
const char* const kCountFragment = R"(
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying lowp vec4 v_color;
void main() {
    gl_FragColor = vec4(1.0 / 255.0, 0.0, 0.0, 0.0);
}
)";

// The kept frame copied to the screen: the buffer's own pixels, one texel per pixel. The
// coordinates want all the precision there is, or texels of a wide screen would be missed.
const char* const kCopyVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying highp vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

const char* const kCopyFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
varying highp vec2 v_texCoord;
#else
varying mediump vec2 v_texCoord;
#endif
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

GLuint compile(const GlApi& gl, GLenum type, const char* body, std::string* error) {
    const char* parts[2] = {gl.es ? kEsHeader : kDesktopHeader, body};
    GLuint s = gl.CreateShader(type);
    gl.ShaderSource(s, 2, parts, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[1024] = {};
    gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = std::string("shader does not compile: ") + log;
    gl.DeleteShader(s);
    return 0;
}

bool link(const GlApi& gl, const char* vertex, const char* fragment, GlProgram& out,
          std::string* error) {
    GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    GLuint p = gl.CreateProgram();
    gl.AttachShader(p, vs);
    gl.AttachShader(p, fs);
    gl.BindAttribLocation(p, kAttrPosition, "a_position");
    gl.BindAttribLocation(p, kAttrTexCoord, "a_texCoord");
    gl.BindAttribLocation(p, kAttrColor, "a_color");
    gl.LinkProgram(p);
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader program does not link: ") + log;
        gl.DeleteProgram(p);
        return false;
    }
    out.id = p;
    out.projection = gl.GetUniformLocation(p, "u_projection");
    out.sampler = gl.GetUniformLocation(p, "u_texture");
    out.threshold = gl.GetUniformLocation(p, "u_threshold");
    gl.UseProgram(p);
    gl.Uniform1i(out.sampler, 0);
    return true;
}

}  // namespace

bool GlPrograms::create(const GlApi& gl, std::string* error) {
    return link(gl, kVertex, kQuadFragment, m_quad, error) &&
           link(gl, kVertex, kStencilFragment, m_stencil, error);
}

const GlProgram* GlPrograms::count(const GlApi& gl) {
    // Built on first use: only the overdraw counter needs it, and start-up should not wait.
    if (!m_count.id && !m_countFailed)
        m_countFailed = !link(gl, kVertex, kCountFragment, m_count, nullptr);
    return m_count.id ? &m_count : nullptr;
}

const GlProgram* GlPrograms::copy(const GlApi& gl) {
    if (!m_copy.id && !m_copyFailed)
        m_copyFailed = !link(gl, kCopyVertex, kCopyFragment, m_copy, nullptr);
    return m_copy.id ? &m_copy : nullptr;
}

void GlPrograms::destroy(const GlApi& gl) {
    for (GlProgram* p : {&m_quad, &m_stencil, &m_count, &m_copy}) {
        if (p->id) gl.DeleteProgram(p->id);
        *p = {};
    }
}

}  // namespace tp::gles2
