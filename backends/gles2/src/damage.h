// Which pixels of a frame can differ from the frame before, found by comparing what the two
// frames draw. Each quad the GPU meets is an item: everything that decides the pixels it leaves
// behind (texture and the generation of its contents, corners, texture coordinates, colour,
// blend, scissor, stencil state, the clips it is drawn in) is its key. The items the two frames
// share in the same order are matched; every other item, of either frame, is damage: a pixel
// outside all of their bounds is reached by the same items, in the same order, in both frames,
// so it keeps its bytes. A piece lifted to the top is not matched where it was nor where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tp::gles2 {

/// A box of whole pixels, x0 <= x < x1 and y0 <= y < y1 (y up, as GL counts them).
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int64_t area() const { return empty() ? 0 : int64_t(x1 - x0) * int64_t(y1 - y0); }
};

/// What a quad does to the pixels under it, compared byte for byte (no padding: every byte of
/// it is set).
struct DamageKey {
    uint32_t texture = 0;
    /// How the quad meets the buffers: DamageMode, blend mode << 8, stencil test on << 16.
    uint32_t mode = 0;
    uint64_t generation = 0;  ///< of the texture's contents (a name used again is another)
    /// The enclosing clips: a hash of the stencil quads that made them, innermost last.
    uint64_t clip = 0;
    /// The stencil value tested, counted from the enclosing top clip's own (whose absolute
    /// value depends on how many clips came before it in the frame, not on what it shows).
    int32_t stencilLevel = 0;
    float threshold = 0;                  ///< stencil writes: the alpha a texel must exceed
    int32_t scissor[4] = {0, 0, -1, -1};  ///< x, y, w, h in pixels; w < 0: off
    float vertices[4][4] = {};            ///< x, y in design units; u, v
    uint8_t colors[4][4] = {};            ///< premultiplied RGBA per corner
};
static_assert(sizeof(DamageKey) == 128, "DamageKey is compared byte for byte: no padding");

enum class DamageMode : uint8_t {
    Color = 0,         ///< blended into the colour buffer
    StencilMark = 1,   ///< a clip of its own marks its value
    StencilRaise = 2,  ///< a clip inside another raises the outer one's value
    StencilLower = 3,  ///< and lowers it again after its content
};

struct DamageItem {
    DamageKey key;
    uint64_t hash = 0;  ///< of the key (set by hashKey)
    PixelBox bounds;    ///< every pixel the quad may change, within the viewport and scissor
};

uint64_t hashKey(const DamageKey& key);
/// Mixes `value` into the running hash `seed` (for clip signatures).
uint64_t hashMix(uint64_t seed, uint64_t value);

struct Damage {
    /// Boxes to draw again (they may overlap); none when nothing changed.
    std::vector<PixelBox> boxes;
    int64_t area = 0;  ///< the boxes' areas summed
};

/// The damage between frame `before` and frame `now` on a `width` x `height` viewport, as at
/// most `maxBoxes` boxes (damage far apart is kept apart, near damage joined).
Damage findDamage(const std::vector<DamageItem>& before, const std::vector<DamageItem>& now,
                  int width, int height, size_t maxBoxes = 4);

/// Which items of `before` and `now` are matched (same key, same relative order): one flag
/// per item of each. Exposed for tests.
void matchItems(const std::vector<DamageItem>& before, const std::vector<DamageItem>& now,
                std::vector<bool>& matchedBefore, std::vector<bool>& matchedNow);

/// Joins `boxes` into at most `maxBoxes`, always joining the two whose union adds the fewest
/// pixels; boxes that overlap or touch are joined whatever the count.
std::vector<PixelBox> joinBoxes(std::vector<PixelBox> boxes, size_t maxBoxes);

}  // namespace tp::gles2
