#include "backends/gles2/gl_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "damage.h"
#include "engine/log.h"
#include "gl_api.h"
#include "gl_programs.h"
#include "gl_textures.h"

namespace tp::gles2 {

namespace {

// 16-bit indices address 65,536 vertices: a draw call covers at most this many quads.
constexpr uint32_t kMaxQuadsPerCall = 65536 / 4;
// A mostly transparent picture gets a scissor of its own when that spares this many pixels.
constexpr double kScissorWorthPixels = 16384;
// The largest value an 8-bit stencil holds.
constexpr int kMaxStencilValue = 255;

// How deep clips nest inside the clip that begins at commands[begin] (0: none inside it).
int nestedDepth(const std::vector<DrawCommand>& commands, size_t begin) {
    int depth = 0, deepest = 0;
    for (size_t i = begin; i < commands.size(); ++i) {
        if (commands[i].op == DrawOp::StencilBegin) deepest = std::max(deepest, ++depth);
        if (commands[i].op == DrawOp::StencilEnd && --depth == 0) break;
    }
    return deepest - 1;
}

Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect unite(const Rect& a, const Rect& b) {
    float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

bool disjoint(const Rect& a, const Rect& b) {
    return a.maxX() <= b.minX() || a.minX() >= b.maxX() || a.maxY() <= b.minY() ||
           a.minY() >= b.maxY();
}

// Damage over more of the screen than this is drawn whole: past it, the boxes' clears and
// repeated calls cost more than they spare. The overdraw count's "as drawn" figure follows the
// same rule.
constexpr double kWholeDamageShare = 0.75;

}  // namespace

struct GlRenderer::LastDraw {
    bool whole = false;
    std::vector<PixelBox> boxes;
};

std::unique_ptr<GlRenderer> GlRenderer::create(GlProcLoader loader, IAssetLocator& assets,
                                               ITextRaster& text, std::string* error) {
    auto gl = std::make_unique<GlApi>();
    if (!gl->load(loader, error)) return nullptr;
    std::unique_ptr<GlRenderer> r(new GlRenderer(std::move(gl), assets, text));
    if (!r->init(error)) return nullptr;
    return r;
}

GlRenderer::GlRenderer(std::unique_ptr<GlApi> gl, IAssetLocator& assets, ITextRaster& text)
    : m_gl(std::move(gl)), m_assets(assets), m_text(text) {}

bool GlRenderer::init(std::string* error) {
    m_programs = std::make_unique<GlPrograms>();
    if (!m_programs->create(*m_gl, error)) return false;
    m_textures = std::make_unique<GlTextures>(*m_gl);

    // Every quad uses the same six indices relative to its first vertex, so one static index
    // buffer serves all batches.
    const std::vector<uint16_t> indices = quadIndices(kMaxQuadsPerCall);
    m_gl->GenBuffers(1, &m_ibo);
    m_gl->BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    m_gl->BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)),
                     indices.data(), GL_STATIC_DRAW);
    m_gl->GenBuffers(1, &m_vbo);
    if (m_gl->GetError() != GL_NO_ERROR) {
        if (error) *error = "the GL context refuses the renderer's buffers";
        return false;
    }
    return true;
}

void GlRenderer::abandonContext() {
    m_abandoned = true;
    if (m_textures) m_textures->abandon();
    m_vbo = m_ibo = 0;
    m_kept = m_keptTexture = m_keptStencil = m_copyVbo = 0;
    m_keptValid = false;
    m_lastDraw.reset();
}

void GlRenderer::setDamageTracking(bool on) {
    m_damageTracking = on;
    m_keptValid = false;
    m_lastDraw.reset();
}

void GlRenderer::setKeptFrame(bool on) {
    m_keepFrame = on;
    m_keptValid = false;
    m_lastDraw.reset();
}

RedrawTotals GlRenderer::takeRedrawTotals() {
    return std::exchange(m_totals, RedrawTotals{});
}

GlRenderer::~GlRenderer() {
    if (m_abandoned) return;
    releaseKeptFrame();
    m_textures.reset();
    if (m_programs) m_programs->destroy(*m_gl);
    if (m_vbo) m_gl->DeleteBuffers(1, &m_vbo);
    if (m_ibo) m_gl->DeleteBuffers(1, &m_ibo);
}

void GlRenderer::setViewport(int pixelWidth, int pixelHeight) {
    m_width = std::max(1, pixelWidth);
    m_height = std::max(1, pixelHeight);
}

std::string GlRenderer::driverName() const {
    const GLubyte* name = m_gl->GetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

void GlRenderer::setPrefetch(PicturePrefetch* prefetch) {
    m_textures->setPrefetch(prefetch);
}

void GlRenderer::setTextureBudget(size_t bytes) {
    m_textures->setBudget(bytes);
}

size_t GlRenderer::textureBytes() const {
    return m_textures ? m_textures->residentBytes() : 0;
}

const std::string& GlRenderer::fontPath(const std::string& name) {
    auto it = m_fontPaths.find(name);
    if (it == m_fontPaths.end()) it = m_fontPaths.emplace(name, m_assets.resolve(name)).first;
    return it->second;
}

void GlRenderer::render(const DrawList& list, const TextureTable& textures) {
    if (m_abandoned) return;
    ++m_frame;
    m_stats = {};
    m_stats.culled = list.culled;
    m_stats.screenPixels = double(m_width) * double(m_height);
    m_textures->beginFrame(m_frame);
    // The fade goes over the screen after the copy only where only what changed is drawn: drawn
    // whole, the kept frame holds it as it always did (and a count of the whole list counts it
    // the same way).
    m_overlayApart = m_damageTracking && m_keepFrame && !m_keptRefused && m_gl->framebuffers &&
                     !(m_firstStraight && !m_drewFirstFrame) && (!m_counting || m_countingAsDrawn);
    build(list, textures);
    dropHidden();
    m_overlayOp = Op{};
    if (!m_overlay.empty()) {
        // After the list's own quads, which dropHidden() may have moved.
        m_overlayOp.tex = m_textures->white();
        m_overlayOp.blend = uint8_t(BlendMode::Normal);
        m_overlayOp.first = uint32_t(m_vertices.size() / 4);
        m_overlayOp.count = uint32_t(m_overlay.size() / 4);
        m_vertices.insert(m_vertices.end(), m_overlay.begin(), m_overlay.end());
        m_stats.blendedPixels += m_overlayOp.count * m_stats.screenPixels;
    }
    countCalls();
    drawFrame();
    if (!m_counting) {
        switch (m_stats.redraw) {
            case RenderStats::Redraw::Whole:
                ++m_totals.whole;
                break;
            case RenderStats::Redraw::WholeKept:
                ++m_totals.wholeKept;
                break;
            case RenderStats::Redraw::Damage:
                ++m_totals.damaged;
                m_totals.damagedPixels += m_stats.redrawnPixels;
                m_totals.screenPixels += m_stats.screenPixels;
                break;
        }
    }
    m_stats.textureLoads = m_textures->loadsThisFrame();
    m_stats.textureLoadSeconds = m_textures->loadSeconds();
    m_stats.textureBytesDrawn = m_textures->drawnBytes();
    m_stats.textureBytesHigh = m_textures->highBytes();
    m_textures->trim();
    m_stats.textureBytes = m_textures->residentBytes();
    m_stats.textureBytesFreed = m_textures->freedBytes();
}

bool GlRenderer::addQuad(const Affine& t, float w, float h, const uint8_t rgba[4], unsigned tex,
                         uint8_t blend, bool stencilWrite) {
    // Outside the part of its picture that is not fully transparent a quad blends to nothing
    // (and writes no stencil, its alpha being at or under any threshold). The quad itself is
    // kept whole: a smaller one would interpolate its texture coordinates from other corners
    // and round a few samples differently. What it cannot change is left out with bounds.
    static const TextureShape kWhole;
    const TextureShape& s = m_fillSaving ? m_textures->shape(tex) : kWhole;
    if (s.empty) {
        ++m_stats.culled;
        return false;
    }
    const float lx0 = s.u0 * w, lx1 = s.u1 * w, ly0 = (1 - s.v1) * h, ly1 = (1 - s.v0) * h;
    const Rect box = t.applyRect({lx0, ly0, lx1 - lx0, ly1 - ly0});
    const Rect& clip = m_clips.back().design;
    if (disjoint(box, clip)) {
        ++m_stats.culled;
        return false;
    }
    const float sx = float(m_width) / kDesignSize.width, sy = float(m_height) / kDesignSize.height;
    QuadCover cover;
    bool scissored = false;
    if (stencilWrite) {
        m_stencilBox = m_stencilBoxEmpty ? box : unite(m_stencilBox, box);
        m_stencilBoxEmpty = false;
    } else {
        // Every pixel it may change (a pixel more all round), within the clip's pixels.
        const ClipRect& c = m_clips.back();
        cover.drawn = true;
        cover.x0 = std::max(c.x0, int(std::floor(box.minX() * sx)) - 1);
        cover.y0 = std::max(c.y0, int(std::floor(box.minY() * sy)) - 1);
        cover.x1 = std::min(c.x1, int(std::ceil(box.maxX() * sx)) + 1);
        cover.y1 = std::min(c.y1, int(std::ceil(box.maxY() * sy)) + 1);
        // A large picture that is mostly transparent is drawn under a scissor around its
        // visible part, when that saves enough pixels to be worth its own draw call.
        const Rect full = t.applyRect({0, 0, w, h});
        const Rect fullSeen = intersect(full, clip);
        const double fullPx = double(fullSeen.size.width) * fullSeen.size.height * sx * sy;
        const double coverPx =
            double(std::max(0, cover.x1 - cover.x0)) * std::max(0, cover.y1 - cover.y0);
        scissored = m_fillSaving && fullPx - coverPx > kScissorWorthPixels;
        // Area of the parallelogram, shrunk by the share of its box outside the clip (or, for
        // a scissored quad, the scissor's area).
        float boxArea = full.size.width * full.size.height;
        float share = boxArea > 0 ? fullSeen.size.width * fullSeen.size.height / boxArea : 0;
        m_stats.blendedPixels += scissored ? coverPx
                                           : std::fabs(t.determinant()) * double(w) * double(h) *
                                                 share * double(sx) * double(sy);
        // An opaque picture, unturned, at full opacity and normal blending, outside every
        // clip, hides the pixels whose centres lie inside its opaque rectangle.
        if (s.hasOpaque && rgba[3] == 255 && blend == uint8_t(BlendMode::Normal) &&
            m_clips.size() == 1 && m_openClips == 0 && t.b == 0 && t.c == 0) {
            const float ox0 = s.ou0 * w, ox1 = s.ou1 * w, oy0 = (1 - s.ov1) * h,
                        oy1 = (1 - s.ov0) * h;
            const Rect o = t.applyRect({ox0, oy0, ox1 - ox0, oy1 - oy0});
            cover.occluder = true;
            cover.ox0 = int(std::ceil(o.minX() * sx));
            cover.oy0 = int(std::ceil(o.minY() * sy));
            cover.ox1 = int(std::floor(o.maxX() * sx));
            cover.oy1 = int(std::floor(o.maxY() * sy));
            if (cover.ox1 <= cover.ox0 || cover.oy1 <= cover.oy0) cover.occluder = false;
        }
        // A picture's fully transparent inside (an outline's) blends nothing there, in any
        // blending, clip or opacity; unturned, its pixels are known.
        if (s.hasHole && t.b == 0 && t.c == 0) {
            const float hx0 = s.hu0 * w, hx1 = s.hu1 * w, hy0 = (1 - s.hv1) * h,
                        hy1 = (1 - s.hv0) * h;
            const Rect o = t.applyRect({hx0, hy0, hx1 - hx0, hy1 - hy0});
            cover.hx0 = int(std::ceil(o.minX() * sx));
            cover.hy0 = int(std::ceil(o.minY() * sy));
            cover.hx1 = int(std::floor(o.maxX() * sx));
            cover.hy1 = int(std::floor(o.maxY() * sy));
        }
        if (scissored) {
            Op op;
            op.kind = OpKind::Scissor;
            op.scissor[0] = cover.x0;
            op.scissor[1] = cover.y0;
            op.scissor[2] = std::max(0, cover.x1 - cover.x0);
            op.scissor[3] = std::max(0, cover.y1 - cover.y0);
            m_ops.push_back(op);
        }
    }
    m_covers.push_back(cover);
    const Vec2 corners[4] = {t.apply({0, 0}), t.apply({w, 0}), t.apply({0, h}), t.apply({w, h})};
    // Picture rows run from the top, design y runs up: v = 1 at the picture's bottom.
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (int i = 0; i < 4; ++i)
        m_vertices.push_back(
            {corners[i].x, corners[i].y, uv[i][0], uv[i][1], {rgba[0], rgba[1], rgba[2], rgba[3]}});
    auto index = uint32_t(m_vertices.size() / 4 - 1);

    if (!m_ops.empty()) {
        Op& last = m_ops.back();
        if (last.kind == OpKind::Draw && last.tex == tex && last.blend == blend &&
            last.stencilWrite == stencilWrite && last.threshold == m_threshold &&
            last.first + last.count == index) {
            ++last.count;
            return true;
        }
    }
    Op op;
    op.kind = OpKind::Draw;
    op.tex = tex;
    op.blend = blend;
    op.stencilWrite = stencilWrite;
    op.threshold = m_threshold;
    op.first = index;
    op.count = 1;
    m_ops.push_back(op);
    if (scissored) {
        // Back to the clip's own scissor, as a mark that no later quad joins this draw.
        Op back;
        back.kind = OpKind::Scissor;
        back.scissor[2] = -1;
        if (m_clips.size() > 1) {
            const ClipRect& c = m_clips.back();
            back.scissor[0] = c.x0;
            back.scissor[1] = c.y0;
            back.scissor[2] = std::max(0, c.x1 - c.x0);
            back.scissor[3] = std::max(0, c.y1 - c.y0);
        }
        m_ops.push_back(back);
    }
    return true;
}

void GlRenderer::dropHidden() {
    if (!m_fillSaving) return;
    // From the last quad back: a quad drawn into the colour buffer whose every pixel a later
    // opaque picture covers cannot be seen, and one mostly covered, or mostly a transparent
    // hole, is drawn only in the strips around the cover or the hole (the same quad under
    // scissors, so the same pixels). The largest few occluders are enough.
    constexpr size_t kMaxOccluders = 16;
    struct Strip {
        int x0, y0, x1, y1;
    };
    std::vector<const QuadCover*> occluders;
    std::vector<uint8_t> fate(m_covers.size(), 0);  // 0 drawn, 1 hidden, 2 in strips
    std::vector<std::array<Strip, 4>> strips(m_covers.size());
    size_t changed = 0;
    auto area = [](int x0, int y0, int x1, int y1) {
        return x1 > x0 && y1 > y0 ? int64_t(x1 - x0) * int64_t(y1 - y0) : int64_t(0);
    };
    for (size_t i = m_covers.size(); i-- > 0;) {
        const QuadCover& q = m_covers[i];
        if (!q.drawn) continue;
        const QuadCover* best = nullptr;
        int64_t bestShared = 0;
        for (const QuadCover* o : occluders) {
            const int64_t shared = area(std::max(q.x0, o->ox0), std::max(q.y0, o->oy0),
                                        std::min(q.x1, o->ox1), std::min(q.y1, o->oy1));
            if (shared > bestShared) {
                bestShared = shared;
                best = o;
            }
        }
        const int64_t own = area(q.x0, q.y0, q.x1, q.y1);
        if (best && bestShared == own) {
            fate[i] = 1;
            ++changed;
            continue;
        }
        // What need not be drawn: the part under the best cover, or the quad's own hole,
        // whichever is larger.
        Strip cut{0, 0, 0, 0};
        if (best) cut = {best->ox0, best->oy0, best->ox1, best->oy1};
        const int64_t hole = area(std::max(q.x0, q.hx0), std::max(q.y0, q.hy0),
                                  std::min(q.x1, q.hx1), std::min(q.y1, q.hy1));
        if (hole > bestShared) {
            cut = {q.hx0, q.hy0, q.hx1, q.hy1};
            bestShared = hole;
        }
        if (double(bestShared) > kScissorWorthPixels) {
            const int oy0 = std::max(q.y0, cut.y0), oy1 = std::min(q.y1, cut.y1);
            strips[i] = {Strip{q.x0, q.y0, q.x1, oy0}, Strip{q.x0, oy1, q.x1, q.y1},
                         Strip{q.x0, oy0, std::max(q.x0, cut.x0), oy1},
                         Strip{std::min(q.x1, cut.x1), oy0, q.x1, oy1}};
            fate[i] = 2;
            ++changed;
        }
        if (!q.occluder) continue;
        auto size = [&](const QuadCover* c) { return area(c->ox0, c->oy0, c->ox1, c->oy1); };
        if (occluders.size() < kMaxOccluders) {
            occluders.push_back(&q);
        } else {
            auto smallest = std::min_element(occluders.begin(), occluders.end(),
                                             [&](auto* x, auto* y) { return size(x) < size(y); });
            if (size(*smallest) < size(&q)) *smallest = &q;
        }
    }
    if (changed == 0) return;

    // The ops again, each draw's kept quads one run in the same order, a quad in strips as
    // one draw per strip under its scissor, then the scissor it was under.
    std::vector<Op> ops;
    ops.reserve(m_ops.size() + changed * 9);
    std::vector<uint32_t> newIndex(m_ops.size() + 1, 0);
    size_t out = 0;
    Op scissor;
    scissor.kind = OpKind::Scissor;
    scissor.scissor[2] = -1;
    for (size_t k = 0; k < m_ops.size(); ++k) {
        newIndex[k] = uint32_t(ops.size());
        const Op& op = m_ops[k];
        if (op.kind == OpKind::Scissor) scissor = op;
        if (op.kind != OpKind::Draw) {
            ops.push_back(op);
            continue;
        }
        Op run = op;
        run.first = uint32_t(out);
        run.count = 0;
        for (uint32_t q = op.first; q < op.first + op.count; ++q) {
            if (fate[q] == 1) {
                ++m_stats.culled;
                continue;
            }
            if (out != q) std::copy_n(&m_vertices[size_t(q) * 4], 4, &m_vertices[out * 4]);
            if (fate[q] == 0) {
                ++out;
                ++run.count;
                continue;
            }
            if (run.count) ops.push_back(run);
            for (const Strip& st : strips[q]) {
                if (st.x1 <= st.x0 || st.y1 <= st.y0) continue;
                Op cut;
                cut.kind = OpKind::Scissor;
                cut.scissor[0] = st.x0;
                cut.scissor[1] = st.y0;
                cut.scissor[2] = st.x1 - st.x0;
                cut.scissor[3] = st.y1 - st.y0;
                ops.push_back(cut);
                Op one = op;
                one.first = uint32_t(out);
                one.count = 1;
                ops.push_back(one);
            }
            ops.push_back(scissor);
            ++out;
            run.first = uint32_t(out);
            run.count = 0;
        }
        if (run.count) ops.push_back(run);
    }
    newIndex[m_ops.size()] = uint32_t(ops.size());
    for (Op& op : ops)
        if (op.kind == OpKind::StencilEnd) {
            const uint32_t end = op.first + op.count;
            op.first = newIndex[op.first];
            op.count = newIndex[end] - op.first;
        }
    m_ops = std::move(ops);
    m_vertices.resize(out * 4);
}

void GlRenderer::pushClip(const Rect& r, bool outward) {
    const ClipRect& top = m_clips.back();
    float sx = float(m_width) / kDesignSize.width, sy = float(m_height) / kDesignSize.height;
    // A scroll view's edge is where its box says (rounded); a stencil's box is only a bound,
    // so it is rounded outwards and never trims what the stencil lets through.
    auto lo = [&](float v) { return int(outward ? std::floor(v) : std::lround(v)); };
    auto hi = [&](float v) { return int(outward ? std::ceil(v) : std::lround(v)); };
    ClipRect c;
    c.design = intersect(top.design, r);
    c.x0 = std::max(top.x0, lo(r.minX() * sx));
    c.y0 = std::max(top.y0, lo(r.minY() * sy));
    c.x1 = std::min(top.x1, hi(r.maxX() * sx));
    c.y1 = std::min(top.y1, hi(r.maxY() * sy));
    m_clips.push_back(c);
    emitScissor();
}

void GlRenderer::popClip() {
    if (m_clips.size() <= 1) return;
    m_clips.pop_back();
    emitScissor();
}

void GlRenderer::emitScissor() {
    Op op;
    op.kind = OpKind::Scissor;
    op.scissor[2] = -1;  // off: the whole viewport
    if (m_clips.size() > 1) {
        const ClipRect& c = m_clips.back();
        op.scissor[0] = c.x0;
        op.scissor[1] = c.y0;
        op.scissor[2] = std::max(0, c.x1 - c.x0);
        op.scissor[3] = std::max(0, c.y1 - c.y0);
    }
    if (!m_ops.empty() && m_ops.back().kind == OpKind::Scissor)
        m_ops.back() = op;  // nothing was drawn under the one before
    else
        m_ops.push_back(op);
}

void GlRenderer::build(const DrawList& list, const TextureTable& textures) {
    for (const DrawQuad& q : list.quads) m_textures->markUsed(q.texture, textures);
    m_vertices.clear();
    m_ops.clear();
    m_covers.clear();
    m_overlay.clear();
    m_openClips = 0;
    m_clips.assign(
        1, ClipRect{Rect{0, 0, kDesignSize.width, kDesignSize.height}, 0, 0, m_width, m_height});
    const float textScale = std::clamp(
        std::max(float(m_width) / kDesignSize.width, float(m_height) / kDesignSize.height), 1.0f,
        4.0f);

    struct Clip {
        size_t beginOp;
        size_t contentOp;
        float threshold;
        int level;      // the stencil value its content is drawn at
        bool top;       // not inside another clip
        bool narrowed;  // pushed its stencil's box as a clip rectangle
    };
    std::vector<Clip> clips;
    bool writingStencil = false;
    int ignoredClips = 0;  // clipping commands met while a stencil is being written
    int nextRef = 1;       // the first stencil value no clip of this frame has used

    const auto& cmds = list.commands;
    // The fades that end the list, drawn after everything else.
    size_t overlayFrom = cmds.size();
    while (m_overlayApart && overlayFrom > 0 && cmds[overlayFrom - 1].op == DrawOp::Fade)
        --overlayFrom;
    for (size_t ci = 0; ci < cmds.size(); ++ci) {
        const DrawCommand& cmd = cmds[ci];
        switch (cmd.op) {
            case DrawOp::Quad: {
                if (cmd.index >= list.quads.size()) break;
                const DrawQuad& q = list.quads[cmd.index];
                if (q.width <= 0 || q.height <= 0) break;
                if (!writingStencil && q.color.a == 0) {
                    ++m_stats.culled;
                    break;
                }
                unsigned a = q.color.a;
                const uint8_t rgba[4] = {uint8_t((q.color.r * a + 127) / 255),
                                         uint8_t((q.color.g * a + 127) / 255),
                                         uint8_t((q.color.b * a + 127) / 255), q.color.a};
                addQuad(q.transform, q.width, q.height, rgba,
                        m_textures->picture(q.texture, textures), uint8_t(q.blend), writingStencil);
                break;
            }
            case DrawOp::Text: {
                if (cmd.index >= list.texts.size()) break;
                const DrawText& t = list.texts[cmd.index];
                if (t.width <= 0 || t.height <= 0 || (!writingStencil && t.opacity == 0)) break;
                GLuint tex = m_textures->text(t, fontPath(t.font), textScale, m_text);
                if (!tex) break;
                const uint8_t rgba[4] = {t.opacity, t.opacity, t.opacity, t.opacity};
                addQuad(t.transform, t.width, t.height, rgba, tex, uint8_t(BlendMode::Normal),
                        writingStencil);
                break;
            }
            case DrawOp::StencilBegin: {
                bool top = clips.empty();
                int level = top ? 0 : clips.back().level + 1;
                if (writingStencil || level > kMaxStencilValue) {
                    if (!writingStencil && !m_stencilOverflowReported) {
                        logLine("render", "clipping nested deeper than the stencil holds");
                        m_stencilOverflowReported = true;
                    }
                    ++ignoredClips;
                    break;
                }
                Op op;
                op.kind = OpKind::StencilBegin;
                op.threshold = cmd.alphaThreshold;
                op.top = top;
                if (top) {
                    // A clip of its own gets stencil values no earlier clip of the frame used,
                    // one for itself and one per level of the clips nested in it; what earlier
                    // clips left in the stencil can then never pass for it.
                    int need = std::min(nestedDepth(cmds, ci), kMaxStencilValue - 1);
                    if (nextRef + need > kMaxStencilValue) {
                        Op clear;
                        clear.kind = OpKind::StencilClear;
                        m_ops.push_back(clear);
                        nextRef = 1;
                    }
                    level = nextRef;
                    nextRef += need + 1;
                    op.ref = level;
                } else {
                    op.ref = level - 1;
                }
                clips.push_back({m_ops.size(), 0, cmd.alphaThreshold, level, top, false});
                m_openClips = int(clips.size());
                m_ops.push_back(op);
                m_threshold = cmd.alphaThreshold;
                m_stencilBoxEmpty = true;
                writingStencil = true;
                break;
            }
            case DrawOp::StencilContent: {
                if (ignoredClips > 0 || clips.empty() || !writingStencil) break;
                writingStencil = false;
                Op op;
                op.kind = OpKind::StencilContent;
                op.ref = clips.back().level;
                clips.back().contentOp = m_ops.size();
                m_ops.push_back(op);
                // Nothing can show outside the stencil's box: cull against it, and scissor to
                // it so the rasteriser does not walk the rest of a large picture.
                if (!m_stencilBoxEmpty) {
                    pushClip(m_stencilBox, true);
                    clips.back().narrowed = true;
                }
                break;
            }
            case DrawOp::StencilEnd: {
                if (ignoredClips > 0) {
                    --ignoredClips;
                    break;
                }
                if (clips.empty()) break;
                Clip c = clips.back();
                clips.pop_back();
                m_openClips = int(clips.size());
                if (c.contentOp == 0) {
                    // Never reached its content: the stencil being written is simply undone.
                    c.contentOp = m_ops.size();
                    writingStencil = false;
                }
                if (c.narrowed) popClip();
                Op op;
                op.kind = OpKind::StencilEnd;
                op.top = c.top;
                op.ref = c.level;
                op.threshold = c.threshold;
                op.first = uint32_t(c.beginOp + 1);
                op.count = uint32_t(c.contentOp - c.beginOp - 1);
                m_ops.push_back(op);
                break;
            }
            case DrawOp::ScissorPush:
                pushClip(cmd.rect, false);
                break;
            case DrawOp::ScissorPop:
                popClip();
                break;
            case DrawOp::Fade: {
                if (cmd.value == 0) break;
                const uint8_t rgba[4] = {0, 0, 0, cmd.value};
                if (ci >= overlayFrom && clips.empty() && ignoredClips == 0 &&
                    m_clips.size() == 1) {
                    // The same quad as below, outside every clip and scissor, kept apart.
                    const float w = kDesignSize.width, h = kDesignSize.height;
                    const float corners[4][4] = {
                        {0, 0, 0, 1}, {w, 0, 1, 1}, {0, h, 0, 0}, {w, h, 1, 0}};
                    for (const auto& c : corners)
                        m_overlay.push_back({c[0], c[1], c[2], c[3], {0, 0, 0, cmd.value}});
                    break;
                }
                Affine full;
                addQuad(full, kDesignSize.width, kDesignSize.height, rgba, m_textures->white(),
                        uint8_t(BlendMode::Normal), false);
                break;
            }
        }
    }
    // A list that ends inside a clip needs nothing more: the stencil and the scissor are both
    // reset at the start of the next frame.
}

void GlRenderer::draw(const Op& op) {
    if (op.count == 0) return;
    const GlApi& gl = *m_gl;
    const bool counting = m_counting && !op.stencilWrite;
    const GlProgram& prog = op.stencilWrite ? m_programs->stencil()
                            : counting      ? *m_programs->count(gl)
                                            : m_programs->quad();
    gl.UseProgram(prog.id);
    if (op.stencilWrite) gl.Uniform1f(prog.threshold, op.threshold);
    if (counting || op.blend == uint8_t(BlendMode::Additive))
        gl.BlendFunc(GL_ONE, GL_ONE);
    else
        gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindTexture(GL_TEXTURE_2D, op.tex);
    for (uint32_t done = 0; done < op.count;) {
        uint32_t n = std::min(op.count - done, kMaxQuadsPerCall);
        // The attributes start at the batch's first vertex so the shared indices apply.
        auto base = reinterpret_cast<const void*>(size_t(op.first + done) * 4 * sizeof(Vertex));
        auto at = [&](size_t offset) {
            return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(base) + offset);
        };
        gl.VertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               at(offsetof(Vertex, x)));
        gl.VertexAttribPointer(kAttrTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                               at(offsetof(Vertex, u)));
        gl.VertexAttribPointer(kAttrColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                               at(offsetof(Vertex, rgba)));
        gl.DrawElements(GL_TRIANGLES, GLsizei(n * 6), GL_UNSIGNED_SHORT, nullptr);
        done += n;
    }
}

std::vector<DrawnQuad> GlRenderer::drawnQuads() const {
    // The same walk as execute(), keeping the state instead of setting it.
    std::vector<DrawnQuad> out;
    DrawnQuad state;
    auto emit = [&](const Op& op) {
        for (uint32_t q = op.first; q < op.first + op.count; ++q) {
            DrawnQuad d = state;
            for (int i = 0; i < 4; ++i) {
                const Vertex& v = m_vertices[size_t(q) * 4 + size_t(i)];
                d.corners[i] = {v.x, v.y, v.u, v.v, {v.rgba[0], v.rgba[1], v.rgba[2], v.rgba[3]}};
            }
            d.texture = op.tex;
            d.blend = BlendMode(op.blend);
            if (op.stencilWrite) d.threshold = op.threshold;
            out.push_back(d);
            state.clearStencil = false;
        }
    };
    using S = DrawnQuad::Stencil;
    for (const Op& op : m_ops) {
        switch (op.kind) {
            case OpKind::Draw:
                emit(op);
                break;
            case OpKind::StencilBegin:
                state.stencil = op.top ? S::Mark : S::Raise;
                state.ref = uint8_t(op.ref);
                break;
            case OpKind::StencilContent:
                state.stencil = S::Inside;
                state.ref = uint8_t(op.ref);
                break;
            case OpKind::StencilEnd:
                if (op.top) {
                    state.stencil = S::Off;
                    state.ref = 0;
                    break;
                }
                state.stencil = S::Lower;
                state.ref = uint8_t(op.ref);
                for (uint32_t i = op.first; i < op.first + op.count; ++i)
                    if (m_ops[i].kind == OpKind::Draw) emit(m_ops[i]);
                state.stencil = S::Inside;
                state.ref = uint8_t(op.ref - 1);
                break;
            case OpKind::StencilClear:
                state.clearStencil = true;
                break;
            case OpKind::Scissor:
                std::copy_n(op.scissor, 4, state.scissor);
                break;
        }
    }
    // The fade over everything, outside any clip or scissor.
    state = DrawnQuad{};
    emit(m_overlayOp);
    return out;
}

void GlRenderer::uploadVertices() {
    const GlApi& gl = *m_gl;
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    size_t bytes = m_vertices.size() * sizeof(Vertex);
    if (bytes > m_vboBytes) {
        m_vboBytes = std::max(bytes, m_vboBytes * 2);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vboBytes), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) gl.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_vertices.data());
}

void GlRenderer::execute(const PixelBox* within) {
    const GlApi& gl = *m_gl;
    auto scissorBox = [&](int x, int y, int w, int h) { gl.Scissor(x, y, w, h); };
    gl.Viewport(0, 0, m_width, m_height);
    if (within) {
        gl.Enable(GL_SCISSOR_TEST);
        scissorBox(within->x0, within->y0, within->x1 - within->x0, within->y1 - within->y0);
    } else {
        gl.Disable(GL_SCISSOR_TEST);
    }
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.StencilMask(0xFF);
    gl.ClearColor(0, 0, 0, m_counting ? 0 : 1);
    gl.ClearStencil(0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (m_ops.empty()) return;
    beginQuads();

    // The ops' own scissors, narrowed to `within`; with none of their own, `within` itself.
    bool scissorOn = within != nullptr;
    int box[4] = {0, 0, 0, 0};
    if (within) {
        box[0] = within->x0;
        box[1] = within->y0;
        box[2] = within->x1 - within->x0;
        box[3] = within->y1 - within->y0;
    }
    for (const Op& op : m_ops) {
        switch (op.kind) {
            case OpKind::Draw:
                draw(op);
                break;
            case OpKind::StencilBegin:
                gl.Enable(GL_STENCIL_TEST);
                gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                if (op.top) {
                    // Mark the clip's own value where the stencil picture is opaque enough.
                    gl.StencilFunc(GL_ALWAYS, op.ref, 0xFF);
                    gl.StencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                } else {
                    // Raise the enclosing clip's pixels by one where this one's picture shows.
                    gl.StencilFunc(GL_EQUAL, op.ref, 0xFF);
                    gl.StencilOp(GL_KEEP, GL_KEEP, GL_INCR);
                }
                break;
            case OpKind::StencilContent:
                gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                gl.StencilFunc(GL_EQUAL, op.ref, 0xFF);
                gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            case OpKind::StencilEnd: {
                if (op.top) {
                    // Its value stays behind in the stencil, harmless: no later clip uses it.
                    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                    gl.Disable(GL_STENCIL_TEST);
                    break;
                }
                // Lower the same pixels again by drawing the stencil once more, so the
                // enclosing clip's content may draw there again.
                gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                gl.StencilFunc(GL_EQUAL, op.ref, 0xFF);
                gl.StencilOp(GL_KEEP, GL_KEEP, GL_DECR);
                for (uint32_t i = op.first; i < op.first + op.count; ++i) {
                    const Op& replay = m_ops[i];
                    if (replay.kind == OpKind::Draw) draw(replay);
                }
                gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                gl.StencilFunc(GL_EQUAL, op.ref - 1, 0xFF);
                gl.StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
                break;
            }
            case OpKind::StencilClear:
                // Every value is used up: start again from a clean stencil (the clear obeys
                // the scissor, so widen it for the moment to all that is being drawn).
                if (within) {
                    scissorBox(within->x0, within->y0, within->x1 - within->x0,
                               within->y1 - within->y0);
                } else if (scissorOn) {
                    gl.Disable(GL_SCISSOR_TEST);
                }
                gl.Clear(GL_STENCIL_BUFFER_BIT);
                if (within)
                    scissorBox(box[0], box[1], box[2], box[3]);
                else if (scissorOn)
                    gl.Enable(GL_SCISSOR_TEST);
                break;
            case OpKind::Scissor:
                if (within) {
                    int x0 = within->x0, y0 = within->y0, x1 = within->x1, y1 = within->y1;
                    if (op.scissor[2] >= 0) {
                        x0 = std::max(x0, op.scissor[0]);
                        y0 = std::max(y0, op.scissor[1]);
                        x1 = std::min(x1, op.scissor[0] + op.scissor[2]);
                        y1 = std::min(y1, op.scissor[1] + op.scissor[3]);
                    }
                    box[0] = x0;
                    box[1] = y0;
                    box[2] = std::max(0, x1 - x0);
                    box[3] = std::max(0, y1 - y0);
                    scissorBox(box[0], box[1], box[2], box[3]);
                    break;
                }
                scissorOn = op.scissor[2] >= 0;
                if (!scissorOn) {
                    gl.Disable(GL_SCISSOR_TEST);
                } else {
                    gl.Enable(GL_SCISSOR_TEST);
                    scissorBox(op.scissor[0], op.scissor[1], op.scissor[2], op.scissor[3]);
                }
                break;
        }
    }
    endQuads();
}

void GlRenderer::beginQuads() {
    const GlApi& gl = *m_gl;
    gl.Enable(GL_BLEND);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    gl.EnableVertexAttribArray(kAttrPosition);
    gl.EnableVertexAttribArray(kAttrTexCoord);
    gl.EnableVertexAttribArray(kAttrColor);
    // Design units to clip space: x' = x * 2/1024 - 1, y' = y * 2/768 - 1.
    for (const GlProgram* p : {&m_programs->quad(), &m_programs->stencil(),
                               m_counting ? m_programs->count(gl) : nullptr}) {
        if (!p) continue;
        gl.UseProgram(p->id);
        gl.Uniform4f(p->projection, 2.0f / kDesignSize.width, 2.0f / kDesignSize.height, -1, -1);
    }
}

void GlRenderer::endQuads() {
    const GlApi& gl = *m_gl;
    gl.DisableVertexAttribArray(kAttrPosition);
    gl.DisableVertexAttribArray(kAttrTexCoord);
    gl.DisableVertexAttribArray(kAttrColor);
}

OverdrawCount GlRenderer::countOverdraw(const DrawList& list, const TextureTable& textures,
                                        const DrawList* before) {
    OverdrawCount out;
    if (m_abandoned || !m_programs->count(*m_gl)) return out;
    const GlApi& gl = *m_gl;
    std::vector<uint8_t> px(size_t(m_width) * size_t(m_height) * 4);
    // The red of every pixel summed, and whether one of them is full.
    auto sum = [&](double& blended, bool& saturated) {
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.ReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        uint64_t n = 0;
        for (size_t i = 0; i < px.size(); i += 4) {
            n += px[i];
            if (px[i] == 255) saturated = true;
        }
        blended = double(n);
    };
    const double screen = double(m_width) * double(m_height);
    m_counting = true;
    render(list, textures);
    sum(out.blendedPixels, out.saturated);
    out.screenPixels = screen;

    // How the kept frame would be drawn again: after `before`, or as the last frame was.
    const bool kept = m_keepFrame && !m_keptRefused && m_gl->framebuffers && m_keptTexture;
    bool whole = true;
    std::vector<PixelBox> boxes;
    m_countingAsDrawn = true;
    if (kept && before) {
        std::vector<DamageItem> then, now;
        render(*before, textures);
        const bool comparable = m_damageTracking && describe(then);
        render(list, textures);
        if (comparable && describe(now)) {
            Damage damage = findDamage(then, now, m_width, m_height);
            whole = double(damage.area) > kWholeDamageShare * screen;
            if (!whole) boxes = std::move(damage.boxes);
        }
        out.asDrawn = true;
    } else if (kept && m_lastDraw && m_keptValid && m_lastComparable && m_lastWidth == m_width &&
               m_lastHeight == m_height) {
        // Only the frame last drawn, list for list: its boxes are this one's.
        render(list, textures);
        std::vector<DamageItem> now;
        out.asDrawn = describe(now) && now.size() == m_lastItems.size();
        for (size_t i = 0; out.asDrawn && i < now.size(); ++i)
            out.asDrawn = now[i].hash == m_lastItems[i].hash &&
                          std::memcmp(&now[i].key, &m_lastItems[i].key, sizeof(DamageKey)) == 0;
        whole = m_lastDraw->whole;
        boxes = m_lastDraw->boxes;
    }
    if (out.asDrawn) {
        gl.Disable(GL_SCISSOR_TEST);
        gl.ClearColor(0, 0, 0, 0);
        gl.Clear(GL_COLOR_BUFFER_BIT);
        if (whole) {
            execute();
        } else {
            for (const PixelBox& box : boxes) execute(&box);
        }
        drawOverlay();
        sum(out.drawnBlendedPixels, out.drawnSaturated);
        out.drawnWhole = whole;
        out.boxes = uint32_t(boxes.size());
        for (const PixelBox& b : boxes) out.redrawnPixels += double(b.area());
        if (whole) out.redrawnPixels = screen;
        out.copiedPixels = screen;
    }
    m_countingAsDrawn = false;
    m_counting = false;
    return out;
}

std::vector<uint8_t> GlRenderer::readPixels() const {
    const GlApi& gl = *m_gl;
    std::vector<uint8_t> flipped(size_t(m_width) * size_t(m_height) * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    std::vector<uint8_t> out(flipped.size());
    size_t row = size_t(m_width) * 4;
    for (int y = 0; y < m_height; ++y) {
        const uint8_t* src = flipped.data() + size_t(m_height - 1 - y) * row;
        uint8_t* dst = out.data() + size_t(y) * row;
        std::copy(src, src + row, dst);
        // The screen is opaque; the framebuffer's alpha is bookkeeping of the blending.
        for (size_t x = 3; x < row; x += 4) dst[x] = 255;
    }
    return out;
}

void GlRenderer::countCalls() {
    auto add = [&](const Op& op) {
        if (op.kind != OpKind::Draw || op.count == 0) return;
        m_stats.drawCalls += (op.count + kMaxQuadsPerCall - 1) / kMaxQuadsPerCall;
        (op.stencilWrite ? m_stats.stencilQuads : m_stats.quads) += op.count;
    };
    for (const Op& op : m_ops) {
        add(op);
        if (op.kind == OpKind::StencilEnd && !op.top)
            for (uint32_t i = op.first; i < op.first + op.count; ++i) add(m_ops[i]);
    }
    add(m_overlayOp);
}

void GlRenderer::drawFrame() {
    const GlApi& gl = *m_gl;
    const double screen = double(m_width) * double(m_height);
    m_stats.redraw = RenderStats::Redraw::Whole;
    m_stats.redrawnPixels = screen;
    uploadVertices();
    // The first frame has nothing to be compared with, and making the kept buffer and compiling
    // the driver's shaders for it (and for the copy) added 13 ms to a program's first picture.
    const bool first = m_firstStraight && !m_drewFirstFrame && !m_counting;
    m_drewFirstFrame = true;
    if (m_countingAsDrawn) return;  // countOverdraw() draws it
    if (first || m_counting || !m_keepFrame || m_keptRefused || !gl.framebuffers) {
        // A count is not a picture: the kept frame and its quads stay as they were.
        if (!m_counting) {
            m_keptValid = false;
            m_lastDraw.reset();
        }
        execute();
        drawOverlay();
        return;
    }
    GLint target = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (!ensureKeptFrame()) {
        m_lastDraw.reset();
        execute();
        drawOverlay();
        return;
    }

    m_items.clear();
    const bool comparable = m_damageTracking && describe(m_items);
    Damage damage;
    bool whole = !m_keptValid || !comparable || !m_lastComparable || m_lastWidth != m_width ||
                 m_lastHeight != m_height;
    if (!whole) {
        damage = findDamage(m_lastItems, m_items, m_width, m_height);
        whole = double(damage.area) > kWholeDamageShare * screen;
    }
    m_lastItems.swap(m_items);
    m_lastComparable = comparable;
    m_lastWidth = m_width;
    m_lastHeight = m_height;

    if (!m_lastDraw) m_lastDraw = std::make_unique<LastDraw>();
    m_lastDraw->whole = whole;
    m_lastDraw->boxes.clear();
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_kept);
    if (whole) {
        m_stats.redraw = RenderStats::Redraw::WholeKept;
        execute();
        m_keptValid = true;
    } else {
        m_stats.redraw = RenderStats::Redraw::Damage;
        m_stats.damageBoxes = uint32_t(damage.boxes.size());
        m_stats.redrawnPixels = double(damage.area);
        for (const PixelBox& box : damage.boxes) execute(&box);
        m_lastDraw->boxes = damage.boxes;
    }
    copyKeptFrame(target);
    drawOverlay();
}

void GlRenderer::drawOverlay() {
    if (m_overlayOp.count == 0) return;
    const GlApi& gl = *m_gl;
    gl.Viewport(0, 0, m_width, m_height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    beginQuads();
    draw(m_overlayOp);
    endQuads();
}

bool GlRenderer::describe(std::vector<DamageItem>& items) const {
    const float sx = float(m_width) / kDesignSize.width, sy = float(m_height) / kDesignSize.height;
    // The GL state the ops leave, as execute() sets it.
    bool colorOn = true, stencilOn = false;
    DamageMode writeMode = DamageMode::Color;
    int stencilRef = 0, topRef = 0;
    int32_t scissor[4] = {0, 0, -1, -1};
    // The signatures of the clips open: a clip's is its parent's mixed with its stencil quads.
    std::vector<uint64_t> clipSigs{0};
    auto parentSig = [&] { return clipSigs.size() > 1 ? clipSigs[clipSigs.size() - 2] : 0; };

    auto emit = [&](const Op& op, DamageMode mode, uint64_t clip) {
        for (uint32_t q = op.first; q < op.first + op.count; ++q) {
            DamageItem it;
            DamageKey& k = it.key;
            k.texture = op.tex;
            k.generation = m_textures->generation(op.tex);
            k.mode = uint32_t(mode) | (stencilOn ? 1u << 16 : 0u);
            if (mode == DamageMode::Color)
                k.mode |= uint32_t(op.blend) << 8;
            else
                k.threshold = op.threshold;
            k.clip = clip;
            k.stencilLevel = stencilOn ? stencilRef - topRef : 0;
            std::copy_n(scissor, 4, k.scissor);
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            for (int v = 0; v < 4; ++v) {
                const Vertex& vx = m_vertices[size_t(q) * 4 + size_t(v)];
                k.vertices[v][0] = vx.x;
                k.vertices[v][1] = vx.y;
                k.vertices[v][2] = vx.u;
                k.vertices[v][3] = vx.v;
                std::copy_n(vx.rgba, 4, k.colors[v]);
                x0 = v ? std::min(x0, vx.x) : vx.x;
                x1 = v ? std::max(x1, vx.x) : vx.x;
                y0 = v ? std::min(y0, vx.y) : vx.y;
                y1 = v ? std::max(y1, vx.y) : vx.y;
            }
            // A pixel more all round than the corners reach; inside the viewport and scissor.
            PixelBox b{int(std::floor(x0 * sx)) - 1, int(std::floor(y0 * sy)) - 1,
                       int(std::ceil(x1 * sx)) + 1, int(std::ceil(y1 * sy)) + 1};
            b.x0 = std::max(b.x0, 0);
            b.y0 = std::max(b.y0, 0);
            b.x1 = std::min(b.x1, m_width);
            b.y1 = std::min(b.y1, m_height);
            if (scissor[2] >= 0) {
                b.x0 = std::max(b.x0, scissor[0]);
                b.y0 = std::max(b.y0, scissor[1]);
                b.x1 = std::min(b.x1, scissor[0] + scissor[2]);
                b.y1 = std::min(b.y1, scissor[1] + scissor[3]);
            }
            if (b.empty()) continue;  // changes no pixel
            it.bounds = b;
            it.hash = hashKey(k);
            if (mode != DamageMode::Color && mode != DamageMode::StencilLower)
                clipSigs.back() = hashMix(clipSigs.back(), it.hash);
            items.push_back(it);
        }
    };

    for (const Op& op : m_ops) {
        switch (op.kind) {
            case OpKind::Draw:
                if (op.count == 0) break;
                if (op.stencilWrite != !colorOn) return false;  // not as execute() draws it
                emit(op, colorOn ? DamageMode::Color : writeMode,
                     colorOn ? clipSigs.back() : parentSig());
                break;
            case OpKind::StencilBegin:
                stencilOn = true;
                colorOn = false;
                if (op.top) topRef = op.ref;
                stencilRef = op.ref;
                writeMode = op.top ? DamageMode::StencilMark : DamageMode::StencilRaise;
                clipSigs.push_back(hashMix(clipSigs.back(), op.top ? 1 : 2));
                break;
            case OpKind::StencilContent:
                colorOn = true;
                stencilRef = op.ref;
                break;
            case OpKind::StencilEnd:
                if (clipSigs.size() < 2) return false;
                if (op.top) {
                    colorOn = true;
                    stencilOn = false;
                    clipSigs.pop_back();
                    break;
                }
                colorOn = false;
                stencilRef = op.ref;
                for (uint32_t i = op.first; i < op.first + op.count; ++i)
                    if (m_ops[i].kind == OpKind::Draw && m_ops[i].count)
                        emit(m_ops[i], DamageMode::StencilLower, parentSig());
                colorOn = true;
                stencilRef = op.ref - 1;
                clipSigs.pop_back();
                break;
            case OpKind::StencilClear:
                // Stencil values used again within the frame: not comparable by level.
                return false;
            case OpKind::Scissor:
                std::copy_n(op.scissor, 4, scissor);
                if (scissor[2] < 0) {
                    scissor[0] = scissor[1] = 0;
                    scissor[3] = -1;
                }
                break;
        }
    }
    return true;
}

bool GlRenderer::ensureKeptFrame() {
    if (m_kept && m_keptWidth == m_width && m_keptHeight == m_height) return true;
    releaseKeptFrame();
    const GlApi& gl = *m_gl;
    GLint target = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    gl.GenTextures(1, &m_keptTexture);
    gl.BindTexture(GL_TEXTURE_2D, m_keptTexture);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  nullptr);
    gl.GenFramebuffers(1, &m_kept);
    gl.BindFramebuffer(GL_FRAMEBUFFER, m_kept);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_keptTexture, 0);
    // An 8-bit stencil of its own is what ES 2.0 offers; some drivers only complete a
    // framebuffer with depth and stencil packed together.
    gl.GenRenderbuffers(1, &m_keptStencil);
    gl.BindRenderbuffer(GL_RENDERBUFFER, m_keptStencil);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                               m_keptStencil);
    bool ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok) {
        constexpr GLenum kDepth24Stencil8 = 0x88F0;  // packed depth and stencil
        gl.RenderbufferStorage(GL_RENDERBUFFER, kDepth24Stencil8, m_width, m_height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                   m_keptStencil);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                   m_keptStencil);
        ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    if (ok && !m_copyVbo) {
        // The whole screen in clip space; the buffer's rows run up, as the screen's do.
        const float quad[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
        gl.GenBuffers(1, &m_copyVbo);
        gl.BindBuffer(GL_ARRAY_BUFFER, m_copyVbo);
        gl.BufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    }
    ok = ok && m_programs->copy(gl) && gl.GetError() == GL_NO_ERROR;
    if (!ok) {
        logLine("render", "no framebuffer for keeping frames: every frame is drawn whole");
        releaseKeptFrame();
        m_keptRefused = true;
        return false;
    }
    m_keptWidth = m_width;
    m_keptHeight = m_height;
    m_keptValid = false;
    return true;
}

void GlRenderer::releaseKeptFrame() {
    const GlApi& gl = *m_gl;
    if (m_kept) gl.DeleteFramebuffers(1, &m_kept);
    if (m_keptStencil) gl.DeleteRenderbuffers(1, &m_keptStencil);
    if (m_keptTexture) gl.DeleteTextures(1, &m_keptTexture);
    if (m_copyVbo) gl.DeleteBuffers(1, &m_copyVbo);
    m_kept = m_keptStencil = m_keptTexture = m_copyVbo = 0;
    m_keptWidth = m_keptHeight = 0;
    m_keptValid = false;
}

void GlRenderer::copyKeptFrame(int target) {
    const GlApi& gl = *m_gl;
    const GlProgram& prog = *m_programs->copy(gl);
    gl.BindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    gl.Viewport(0, 0, m_width, m_height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_STENCIL_TEST);
    gl.Disable(GL_BLEND);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.UseProgram(prog.id);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, m_keptTexture);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_copyVbo);
    gl.EnableVertexAttribArray(kAttrPosition);
    gl.EnableVertexAttribArray(kAttrTexCoord);
    gl.VertexAttribPointer(kAttrPosition, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    gl.VertexAttribPointer(kAttrTexCoord, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                           reinterpret_cast<const void*>(2 * sizeof(float)));
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    gl.DrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
    gl.DisableVertexAttribArray(kAttrPosition);
    gl.DisableVertexAttribArray(kAttrTexCoord);
}

}  // namespace tp::gles2
