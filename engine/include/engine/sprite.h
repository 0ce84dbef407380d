// Sprite: a node showing one packaged picture, anchored at its centre. Its content size is
// the picture's size; an empty sprite (no picture) has size 0 and draws nothing.
//
//     auto* bg = scene->addChild(tp::Sprite::create("Play_BG_1.png"), 0);
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"

namespace tp {

class Sprite : public Node {
  public:
    Sprite();
    explicit Sprite(const std::string& picture);
    static std::unique_ptr<Sprite> create(const std::string& picture = "") {
        return std::make_unique<Sprite>(picture);
    }
    const char* typeName() const override { return "Sprite"; }

    /// Replaces the picture; the content size follows. "" empties the sprite.
    void setTexture(const std::string& picture);
    const std::string& picture() const { return m_picture; }
    TextureId texture() const { return m_texture; }
    BlendMode blend() const { return m_blend; }
    void setBlend(BlendMode b) { m_blend = b; }

    void drawSelf(DrawContext& ctx, const Affine& world) override;

  protected:
    std::string pictureName() const override { return m_picture; }

  private:
    std::string m_picture;
    TextureId m_texture = 0;
    BlendMode m_blend = BlendMode::Normal;
};

}  // namespace tp
