#include "gl_textures.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/log.h"

namespace tp::gles2 {

namespace {
// A label not drawn for this many frames gives its texture back.
constexpr uint64_t kTextKeepFrames = 180;

struct Texels {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< [x0, x1) x [y0, y1)
    int area() const { return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0; }
};

// The largest rectangle of texels in [bx0, bx1) x [by0, by1) where `in` holds: row by row, the
// height of such texels above each column, and the widest span each height allows.
template <class In>
Texels largestRect(int bx0, int by0, int bx1, int by1, In in) {
    Texels best;
    const int w = bx1 - bx0;
    if (w <= 0 || by1 <= by0) return best;
    std::vector<int> height(size_t(w) + 1, 0), stack;
    stack.reserve(size_t(w) + 1);
    for (int y = by0; y < by1; ++y) {
        for (int x = 0; x < w; ++x) height[size_t(x)] = in(bx0 + x, y) ? height[size_t(x)] + 1 : 0;
        stack.clear();
        for (int x = 0; x <= w; ++x) {
            const int hx = x < w ? height[size_t(x)] : 0;
            while (!stack.empty() && height[size_t(stack.back())] >= hx) {
                const int top = height[size_t(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                if (top * (x - left) > best.area())
                    best = {bx0 + left, y + 1 - top, bx0 + x, y + 1};
            }
            stack.push_back(x);
        }
    }
    return best;
}
}  // namespace

Image makeCheckerboard() {
    // Same size as the placeholder geometry, so each square is 8 design units at scale 1.
    Image img{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool on = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* p = &img.rgba[size_t(y * 64 + x) * 4];
            p[0] = on ? 255 : 40;
            p[1] = on ? 0 : 40;
            p[2] = on ? 255 : 40;
            p[3] = 255;
        }
    return img;
}

Image makeSoftDot() {
    constexpr int n = 32;
    Image img{n, n, std::vector<uint8_t>(n * n * 4)};
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            a = a * a * (3 - 2 * a);  // smooth falloff to the rim
            auto v = uint8_t(std::lround(a * 255));
            uint8_t* p = &img.rgba[size_t(y * n + x) * 4];
            p[0] = p[1] = p[2] = p[3] = v;  // white, premultiplied
        }
    return img;
}

TextureShape measureShape(const Image& img) {
    TextureShape s;
    const int w = img.width, h = img.height;
    if (w <= 0 || h <= 0 || img.rgba.size() < size_t(w) * size_t(h) * 4) return s;
    auto alpha = [&](int x, int y) {
        return img.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4 + 3];
    };
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    bool allOpaque = true;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t a = alpha(x, y);
            if (a != 255) allOpaque = false;
            if (a == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) {
        s.empty = true;
        return s;
    }
    // One texel more on each side: a linear sample there still reaches the edge texel.
    s.u0 = float(std::max(0, x0 - 1)) / float(w);
    s.v0 = float(std::max(0, y0 - 1)) / float(h);
    s.u1 = float(std::min(w, x1 + 2)) / float(w);
    s.v1 = float(std::min(h, y1 + 2)) / float(h);

    // The largest rectangle of fully opaque texels.
    const Texels o =
        allOpaque ? Texels{0, 0, w, h}
                  : largestRect(0, 0, w, h, [&](int x, int y) { return alpha(x, y) == 255; });
    // A texel in from each side that is not the picture's own edge (clamped sampling repeats
    // the edge texel, so there a sample stays opaque).
    const Texels in{o.x0 > 0 ? o.x0 + 1 : 0, o.y0 > 0 ? o.y0 + 1 : 0, o.x1 < w ? o.x1 - 1 : w,
                    o.y1 < h ? o.y1 - 1 : h};
    // In texture coordinates, when anything is left of it.
    auto toUv = [&](const Texels& r, float& u0, float& v0, float& u1, float& v1) {
        if (r.area() == 0) return false;
        u0 = float(r.x0) / float(w);
        v0 = float(r.y0) / float(h);
        u1 = float(r.x1) / float(w);
        v1 = float(r.y1) / float(h);
        return true;
    };
    s.hasOpaque = o.area() > 0 && toUv(in, s.ou0, s.ov0, s.ou1, s.ov1);
    // The largest rectangle of fully transparent texels inside the visible box, a texel in
    // from each side, so that a linear sample there reaches only transparent texels.
    if (!allOpaque) {
        const Texels t =
            largestRect(x0, y0, x1 + 1, y1 + 1, [&](int x, int y) { return alpha(x, y) == 0; });
        s.hasHole = t.area() > 0 &&
                    toUv({t.x0 + 1, t.y0 + 1, t.x1 - 1, t.y1 - 1}, s.hu0, s.hv0, s.hu1, s.hv1);
    }
    return s;
}

void GlTextures::release(GLuint tex) {
    // GL hands a freed name out again: the next texture under it has a shape of its own.
    m_shapes.erase(tex);
    m_generations.erase(tex);
    m_gl.DeleteTextures(1, &tex);
}

uint64_t GlTextures::generation(GLuint tex) const {
    auto it = m_generations.find(tex);
    return it == m_generations.end() ? 0 : it->second;
}

const TextureShape& GlTextures::shape(GLuint tex) const {
    static const TextureShape whole;
    auto it = m_shapes.find(tex);
    return it == m_shapes.end() ? whole : it->second;
}

GlTextures::GlTextures(const GlApi& gl) : m_gl(gl) {
    m_gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxSize);
    m_white = upload(Image{1, 1, {255, 255, 255, 255}}, true);
    m_checker = upload(makeCheckerboard(), true);
    m_dot = upload(makeSoftDot(), false);
}

void GlTextures::abandon() {
    m_shapes.clear();
    m_generations.clear();
    m_pictures.clear();
    m_texts.clear();
    m_pictureBytes = 0;
    m_white = m_checker = m_dot = 0;
    m_table = nullptr;
}

GlTextures::~GlTextures() {
    if (!m_white) return;  // abandoned with its context
    dropPictures();
    for (auto& [key, t] : m_texts) m_gl.DeleteTextures(1, &t.tex);
    for (GLuint t : {m_white, m_checker, m_dot}) m_gl.DeleteTextures(1, &t);
}

void GlTextures::beginFrame(uint64_t frame) {
    m_frame = frame;
    m_loads = 0;
    m_drawnBytes = 0;
    m_freedBytes = 0;
    m_loadSeconds = 0;
    m_highBytes = m_pictureBytes;
}

GLuint GlTextures::upload(const Image& img, bool nearest, const TextureShape* shape) {
    GLuint t = 0;
    m_gl.GenTextures(1, &t);
    m_gl.BindTexture(GL_TEXTURE_2D, t);
    GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    img.rgba.data());
    m_shapes[t] = shape ? *shape : measureShape(img);
    m_generations[t] = ++m_lastGeneration;
    return t;
}

void GlTextures::dropPictures() {
    for (auto& p : m_pictures)
        if (p.owned) release(p.tex);
    m_pictures.clear();
    m_pictureBytes = 0;
}

GLuint GlTextures::resolve(TextureId id, const TextureTable& table, Picture& p) {
    p.resolved = true;
    p.owned = false;
    const std::string& path = table.path(id);
    if (table.missing(id) || path.empty()) return m_checker;
    if (path.rfind("builtin:", 0) == 0) {
        if (path == "builtin:particle_dot") return m_dot;
        if (path == "builtin:white") return m_white;
        logLine("render", "no built-in picture " + path);
        return m_checker;
    }
    // Decoding and uploading are timed for the frame's stats, however the load ends.
    struct LoadClock {
        explicit LoadClock(double& t) : total(t) {}
        LoadClock(const LoadClock&) = delete;
        LoadClock& operator=(const LoadClock&) = delete;
        double& total;
        std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
        ~LoadClock() {
            total +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    } clock(m_loadSeconds);
    std::string error;
    std::optional<Image> img;
    std::optional<TextureShape> shape;
    if (m_prefetch) {
        if (auto ahead = m_prefetch->take(path)) {
            img = std::move(ahead->image);
            shape = ahead->shape;
        }
    }
    if (!img) img = loadPicture(path, &error, std::min<int>(m_maxSize, kPictureSideLimit));
    if (!img) {
        logLine("render", "cannot decode " + path + ": " + error);
        return m_checker;
    }
    if (img->width > m_maxSize || img->height > m_maxSize || img->width == 0 || img->height == 0) {
        logLine("render", path + " is " + std::to_string(img->width) + "x" +
                              std::to_string(img->height) + ", beyond what the GPU takes");
        return m_checker;
    }
    ++m_loads;
    // The pictures of a scene that has ended go before the next one's are uploaded, not after
    // the frame: the driver's copies of both never have to fit at once.
    makeRoom(img->rgba.size());
    p.owned = true;
    p.bytes = img->rgba.size();
    m_pictureBytes += p.bytes;
    m_highBytes = std::max(m_highBytes, m_pictureBytes);
    return upload(*img, false, shape ? &*shape : nullptr);
}

GlTextures::Picture& GlTextures::slot(TextureId id, const TextureTable& table) {
    if (&table != m_table || table.count() < m_pictures.size()) {
        // Another engine's table: its ids mean other pictures.
        dropPictures();
        m_table = &table;
    }
    if (id >= m_pictures.size()) m_pictures.resize(table.count() > id ? table.count() : id + 1);
    Picture& p = m_pictures[id];
    // Once a frame, make sure the id still names the same file: a new table may have been
    // made where the old one was.
    if (p.resolved && p.lastUsed != m_frame && p.path != table.path(id)) {
        if (p.owned) {
            release(p.tex);
            m_pictureBytes -= p.bytes;
            m_freedBytes += p.bytes;
        }
        p = {};
    }
    return p;
}

void GlTextures::touch(Picture& p) {
    if (p.lastUsed == m_frame) return;
    p.lastUsed = m_frame;
    m_drawnBytes += p.bytes;
}

void GlTextures::markUsed(TextureId id, const TextureTable& table) {
    Picture& p = slot(id, table);
    if (p.resolved) touch(p);
}

GLuint GlTextures::picture(TextureId id, const TextureTable& table) {
    Picture& p = slot(id, table);
    if (!p.resolved) {
        p.path = table.path(id);
        p.tex = resolve(id, table, p);
    }
    touch(p);
    return p.tex;
}

GLuint GlTextures::text(const DrawText& t, const std::string& fontPath, float scale,
                        ITextRaster& raster) {
    int pt = pointSizeFor(t.fontSize * scale);
    int outline = int(std::lround(float(t.outlineWidth) * scale));
    std::string key = t.text;
    key += '\x1f' + fontPath + '\x1f' + std::to_string(pt) + '/' + std::to_string(outline) + '/' +
           std::to_string(t.color.r) + ',' + std::to_string(t.color.g) + ',' +
           std::to_string(t.color.b) + '/' + std::to_string(t.outlineColor.r) + ',' +
           std::to_string(t.outlineColor.g) + ',' + std::to_string(t.outlineColor.b);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        auto img = raster.raster(fontPath, t, scale);
        it = m_texts.emplace(std::move(key), Text{img ? upload(*img, false) : 0, 0}).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.tex;
}

void GlTextures::trim() {
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.tex) release(it->second.tex);
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
    makeRoom(0);
}

void GlTextures::makeRoom(size_t incoming) {
    while (m_pictureBytes + incoming > m_budget) {
        Picture* oldest = nullptr;
        for (auto& p : m_pictures)
            if (p.owned && p.lastUsed < m_frame && (!oldest || p.lastUsed < oldest->lastUsed))
                oldest = &p;
        if (!oldest) break;
        release(oldest->tex);
        m_pictureBytes -= oldest->bytes;
        m_freedBytes += oldest->bytes;
        *oldest = {};
    }
}

}  // namespace tp::gles2
