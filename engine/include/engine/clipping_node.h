// ClippingNode: draws its children only where its stencil node is more opaque than the
// alpha threshold. The stencil is drawn in the clipping node's own space (as if it were a
// child) but is not part of the visible scene. Content size 0; position places the space.
//
//     auto clip = tp::ClippingNode::create(tp::Sprite::create("Pzl_Cut_3_5.png"), 0.0f);
//     clip->addChild(tp::Sprite::create("L4_Full_7.png"));
#pragma once

#include <memory>

#include "engine/node.h"

namespace tp {

class ClippingNode : public Node {
  public:
    explicit ClippingNode(std::unique_ptr<Node> stencil = nullptr, float alphaThreshold = 0);
    static std::unique_ptr<ClippingNode> create(std::unique_ptr<Node> stencil = nullptr,
                                                float alphaThreshold = 0) {
        return std::make_unique<ClippingNode>(std::move(stencil), alphaThreshold);
    }
    const char* typeName() const override { return "ClippingNode"; }

    /// Replaces the stencil node (the old one is destroyed at the end of the frame).
    Node* setStencil(std::unique_ptr<Node> stencil);
    Node* stencil() const { return m_stencil.get(); }
    /// 0..1: the children show where the stencil's alpha is above this.
    float alphaThreshold() const { return m_threshold; }
    void setAlphaThreshold(float t) { m_threshold = t; }

    void visit(DrawContext& ctx, const Affine& parentWorld) override;

  protected:
    std::string pictureName() const override;

  private:
    std::unique_ptr<Node> m_stencil;
    float m_threshold = 0;
};

}  // namespace tp
