// The draw list: what the scene graph hands a renderer for one frame. The engine core builds
// it; a backend (OpenGL, or the recording twin in tests) consumes it in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/types.h"

namespace tp {

/// Interned picture identifier: an index into the engine's texture table (TextureTable).
/// 0 is "no picture" (nothing is drawn for it).
using TextureId = uint32_t;

enum class BlendMode : uint8_t {
    Normal,    ///< premultiplied-style "over": src*alpha + dst*(1-alpha)
    Additive,  ///< src*alpha + dst
};

/// One textured quad. `transform` maps the picture's own pixel rectangle (0,0)-(width,height)
/// to design units of the screen.
struct DrawQuad {
    TextureId texture = 0;
    Affine transform;
    float width = 0;
    float height = 0;
    /// Colour multiplier; `color.a` is the node's own opacity (0-255).
    Color4B color;
    BlendMode blend = BlendMode::Normal;
};

/// A text label, drawn by the backend's text renderer. The same transform convention as a
/// quad: it maps the label's measured content rectangle to the screen.
struct DrawText {
    std::string text;
    std::string font;  ///< font file name in the asset pack
    float fontSize = 0;
    Color3B color;
    Color3B outlineColor;
    int outlineWidth = 0;
    uint8_t opacity = 255;
    Affine transform;
    float width = 0;
    float height = 0;
};

enum class DrawOp : uint8_t {
    Quad,            ///< quads[index]
    Text,            ///< texts[index]
    StencilBegin,    ///< the quads that follow, up to StencilContent, form a stencil
    StencilContent,  ///< from here to StencilEnd, draw only where the stencil is more opaque than
                     ///< alphaThreshold
    StencilEnd,
    ScissorPush,  ///< clip to rect (design units), intersected with any enclosing scissor
    ScissorPop,
    Fade,  ///< cover the screen with black at alpha `value` (0-255)
};

struct DrawCommand {
    DrawOp op = DrawOp::Quad;
    uint32_t index = 0;        ///< Quad/Text: index into quads/texts
    float alphaThreshold = 0;  ///< StencilBegin/StencilContent: 0..1
    Rect rect;                 ///< ScissorPush
    uint8_t value = 0;         ///< Fade
};

/// One frame's drawing, in order. Reused from frame to frame to avoid allocations.
struct DrawList {
    std::vector<DrawCommand> commands;
    std::vector<DrawQuad> quads;
    std::vector<DrawText> texts;
    /// Quads dropped because nothing of them could be seen (off screen, outside a clip).
    uint32_t culled = 0;

    void clear() {
        commands.clear();
        quads.clear();
        texts.clear();
        culled = 0;
    }
};

}  // namespace tp
