#include "engine/clipping_node.h"

#include "engine/draw_context.h"
#include "engine/inspect.h"
#include "engine/scene.h"

namespace tp {

ClippingNode::ClippingNode(std::unique_ptr<Node> stencil, float alphaThreshold)
    : m_stencil(std::move(stencil)), m_threshold(alphaThreshold) {}

Node* ClippingNode::setStencil(std::unique_ptr<Node> stencil) {
    if (m_stencil && scene()) scene()->bury(std::move(m_stencil));
    m_stencil = std::move(stencil);
    return m_stencil.get();
}

std::string ClippingNode::pictureName() const {
    return m_stencil ? inspect::pictureName(*m_stencil) : "";
}

void ClippingNode::visit(DrawContext& ctx, const Affine& parentWorld) {
    if (!isVisible() || scaleX() == 0 || scaleY() == 0) return;
    if (!m_stencil || !m_stencil->isVisible()) return;  // nothing can show through no stencil
    Affine world = parentWorld * nodeToParentTransform();

    // The stencil's own box bounds everything the children may show.
    Affine stencilWorld = world * m_stencil->nodeToParentTransform();
    Size ss = m_stencil->contentSize();
    Rect stencilBox = stencilWorld.applyRect({0, 0, ss.width, ss.height});
    const Rect& cull = ctx.cullRect();
    if (stencilBox.maxX() <= cull.minX() || stencilBox.minX() >= cull.maxX() ||
        stencilBox.maxY() <= cull.minY() || stencilBox.minY() >= cull.maxY()) {
        ++ctx.list().culled;
        return;
    }

    size_t mark = ctx.list().commands.size();
    ctx.stencilBegin(m_threshold);
    size_t quadsBefore = ctx.list().quads.size();
    // The stencil draws regardless of its own opacity: only its picture's alpha counts.
    uint8_t keep = m_stencil->opacity();
    m_stencil->setOpacity(255);
    m_stencil->visit(ctx, world);
    m_stencil->setOpacity(keep);
    if (ctx.list().quads.size() == quadsBefore) {
        // Empty stencil: nothing shows; drop the commands we began.
        ctx.list().commands.resize(mark);
        return;
    }
    ctx.stencilContent(m_threshold);
    ctx.pushCull(stencilBox);
    visitChildren(ctx, world, true);
    if (opacity() > 0) drawSelf(ctx, world);
    visitChildren(ctx, world, false);
    ctx.popCull();
    ctx.stencilEnd();
}

}  // namespace tp
