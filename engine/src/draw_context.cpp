/*
 * Records drawing as a flat command list instead of rendering it: quads and texts go into side
 * arrays of the shared DrawList, and their commands carry the index of the entry. A stack of cull
 * rectangles, seeded with the screen, decides what is dropped before recording. Scissor pushes and
 * pops must balance, since both the recorded commands and the cull stack follow their nesting.
 */
#include "engine/draw_context.h"

#include <algorithm>

namespace tp {

namespace {
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    // Clamping at zero gives disjoint rectangles an empty result: x ranges 0..10 and 20..30 give
    // x0 = 20, x1 = 10 and width 0, not -10.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

DrawContext::DrawContext(DrawList& list, TextureTable& textures, Rect screen)
    : m_list(list), m_textures(textures) {
    m_cull.push_back(screen);
}

bool DrawContext::quad(const DrawQuad& q) {
    if (q.texture == 0 || q.color.a == 0 || q.width <= 0 || q.height <= 0) return false;
    // A zero determinant flattens the quad to a line or a point, so it would cover no area.
    if (q.transform.determinant() == 0) return false;
    Rect box = q.transform.applyRect({0, 0, q.width, q.height});
    const Rect& c = m_cull.back();
    // Strictly outside (touching an edge draws nothing either).
    if (box.maxX() <= c.minX() || box.minX() >= c.maxX() || box.maxY() <= c.minY() ||
        box.minY() >= c.maxY()) {
        ++m_list.culled;
        return false;
    }
    // The index is read before the push below, so it names the slot the quad is about to fill.
    m_list.commands.push_back({DrawOp::Quad, uint32_t(m_list.quads.size()), 0, {}, 0});
    m_list.quads.push_back(q);
    return true;
}

void DrawContext::text(DrawText t) {
    if (t.opacity == 0 || t.text.empty()) return;
    Rect box = t.transform.applyRect({0, 0, t.width, t.height});
    const Rect& c = m_cull.back();
    if (box.maxX() <= c.minX() || box.minX() >= c.maxX() || box.maxY() <= c.minY() ||
        box.minY() >= c.maxY()) {
        ++m_list.culled;
        return;
    }
    m_list.commands.push_back({DrawOp::Text, uint32_t(m_list.texts.size()), 0, {}, 0});
    m_list.texts.push_back(std::move(t));
}

void DrawContext::stencilBegin(float threshold) {
    m_list.commands.push_back({DrawOp::StencilBegin, 0, threshold, {}, 0});
}
void DrawContext::stencilContent(float threshold) {
    m_list.commands.push_back({DrawOp::StencilContent, 0, threshold, {}, 0});
}
void DrawContext::stencilEnd() {
    m_list.commands.push_back({DrawOp::StencilEnd, 0, 0, {}, 0});
}

void DrawContext::scissorPush(const Rect& r) {
    m_list.commands.push_back({DrawOp::ScissorPush, 0, 0, r, 0});
    pushCull(r);
}
void DrawContext::scissorPop() {
    popCull();
    m_list.commands.push_back({DrawOp::ScissorPop, 0, 0, {}, 0});
}

void DrawContext::pushCull(const Rect& r) {
    // The top is already the intersection of every level under it, so the draw tests need only
    // back().
    m_cull.push_back(intersect(m_cull.back(), r));
}
void DrawContext::popCull() {
    // The screen rectangle at the bottom stays, so back() is valid even after an extra pop.
    if (m_cull.size() > 1) m_cull.pop_back();
}

}  // namespace tp
