// Where a picture's texels show and where they hide what is under them, measured once per
// picture; the renderer uses it to leave out pixels that would blend nothing.
#pragma once

#include "backends/gles2/image.h"

namespace tp::gles2 {

/// Where a picture shows, in texture coordinates (u to the right, v down from the top row),
/// found once when the texture is made. `draw` holds every texel that is not fully transparent,
/// widened by one texel for linear filtering: outside it every sample is exactly zero, which
/// blends to nothing. `opaque` (when `hasOpaque`) is a rectangle of fully opaque texels,
/// narrowed by one texel: inside it every sample has alpha exactly one, which hides whatever
/// was drawn before. `hole` (when `hasHole`) is a rectangle of fully transparent texels inside
/// `draw`, narrowed by one texel: the inside of an outline, the sky of a frame of trees, where
/// every sample is exactly zero too.
struct TextureShape {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    bool empty = false;  ///< every texel is transparent
    bool hasOpaque = false;
    float ou0 = 0, ov0 = 0, ou1 = 0, ov1 = 0;
    bool hasHole = false;
    float hu0 = 0, hv0 = 0, hu1 = 0, hv1 = 0;
};

/// The shape of a straight- or premultiplied-alpha RGBA picture (only alpha is read).
TextureShape measureShape(const Image& img);

}  // namespace tp::gles2
