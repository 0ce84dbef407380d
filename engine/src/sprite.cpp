/*
 * Draws one picture as a quad of the node's content size, tinted by its colour and opacity.
 * setTexture turns the name into an id for drawSelf to use.
 */
#include "engine/sprite.h"

#include "engine/draw_context.h"
#include "engine/engine.h"

namespace tp {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::Sprite(const std::string& picture) : Sprite() {
    setTexture(picture);
}

void Sprite::setTexture(const std::string& picture) {
    m_picture = picture;
    if (picture.empty()) {
        m_texture = 0;
        setContentSize({0, 0});
        return;
    }
    TextureTable& table = Engine::current().textures();
    m_texture = table.intern(picture);
    // Replaces any size set earlier, so a custom size has to be set afterwards.
    setContentSize(table.size(m_texture));
}

void Sprite::drawSelf(DrawContext& ctx, const Affine& world) {
    if (m_texture == 0) return;
    Size s = contentSize();
    Color3B c = color();
    ctx.quad({m_texture, world, s.width, s.height, {c.r, c.g, c.b, opacity()}, m_blend});
}

}  // namespace tp
