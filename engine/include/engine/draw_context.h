// The state of one draw-list build: the list being filled, the culling rectangle, and the
// texture table. Used by nodes' drawSelf and visit.
#pragma once

#include <vector>

#include "engine/draw_list.h"
#include "engine/texture_table.h"

namespace tp {

class DrawContext {
  public:
    DrawContext(DrawList& list, TextureTable& textures, Rect screen);

    /// Adds a quad unless nothing of it can be seen; returns whether it was added.
    bool quad(const DrawQuad& q);
    void text(DrawText t);
    void stencilBegin(float threshold);
    void stencilContent(float threshold);
    void stencilEnd();
    /// Narrows the visible rectangle (design units) for what follows, until the matching pop.
    void scissorPush(const Rect& r);
    void scissorPop();
    /// Quads outside this rectangle are culled.
    const Rect& cullRect() const { return m_cull.back(); }
    /// While a stencil is being built, its quads are never culled against the stencil itself.
    void pushCull(const Rect& r);
    void popCull();
    TextureTable& textures() { return m_textures; }
    DrawList& list() { return m_list; }

  private:
    DrawList& m_list;
    TextureTable& m_textures;
    std::vector<Rect> m_cull;
};

}  // namespace tp
