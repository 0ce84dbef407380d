// GlRenderer: draws the engine's draw list with OpenGL ES 2.0-level calls.
//
//     auto renderer = tp::gles2::GlRenderer::create(loader, assets, text, &error);  // context
//     current renderer->setViewport(drawableWidth, drawableHeight); renderer->render(list,
//     engine.textures());
//
// The 1024 x 768 design area is stretched to the whole viewport (exact fit). Pictures and
// colours are premultiplied by alpha, so "normal" blending is ONE, ONE_MINUS_SRC_ALPHA and
// "additive" is ONE, ONE. Consecutive quads with the same texture and blend are one draw call.
// Clipping nodes write the stencil buffer: a clip of its own marks a value no earlier clip of
// the frame used (so it needs no second pass to undo), a clip inside another raises the outer
// one's value by one and lowers it again after its content. Scroll views narrow the scissor.
//
// The frame is kept in a buffer of its own (a framebuffer object) and copied to the screen; from
// one frame to the next only what changed is drawn again: this frame's quads are compared with
// the last frame's (see damage.h), and the whole list is drawn again under scissors around the
// quads that differ. The bytes are those of the frame drawn whole into the same buffer. A frame
// with nothing to compare with (the first, a new size, a stencil used up and cleared mid-frame)
// or with damage over most of the screen is drawn whole. Without framebuffer objects every
// frame is drawn whole, straight to the screen. The fade that ends a list (a translucent black
// over the whole screen, its alpha new every frame) is left out of the kept frame and blended
// over the screen after the copy, so the scene under it is drawn again only where it changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gles2/text_raster.h"
#include "engine/services.h"
#include "engine/texture_table.h"

namespace tp::gles2 {

/// Returns the address of a GL entry point of the current context ("glDrawElements"), or null.
using GlProcLoader = void* (*)(const char* name);

struct GlApi;
class GlPrograms;
class GlTextures;
class PicturePrefetch;
struct DamageItem;
struct PixelBox;

/// What one frame cost. Calls and quads are those of the frame's list drawn once (a frame drawn
/// again under several boxes repeats them per box; the copy of a kept frame is not counted).
struct RenderStats {
    uint32_t drawCalls = 0;
    uint32_t quads = 0;  ///< quads drawn to the screen (pictures, labels, the fade)
    uint32_t stencilQuads =
        0;  ///< quads drawn into the stencil (each counted when written and when undone)
    uint32_t culled = 0;            ///< quads the draw list or the renderer dropped as unseen
    uint32_t textureLoads = 0;      ///< pictures decoded and uploaded in this frame
    double textureLoadSeconds = 0;  ///< spent decoding and uploading them
    size_t textureBytesDrawn = 0;   ///< texel bytes of the pictures this frame drew
    size_t textureBytesHigh = 0;    ///< the most texel bytes pictures held during the frame
    size_t textureBytes = 0;        ///< texel bytes pictures hold after the frame (under budget)
    size_t textureBytesFreed = 0;   ///< texel bytes of the pictures freed in this frame
    /// Screen pixels blended into the colour buffer (an estimate from the quads' areas inside
    /// the scissor; stencil writes not counted). Divide by the screen's pixels for overdraw.
    double blendedPixels = 0;
    double screenPixels = 0;
    double overdraw() const { return screenPixels > 0 ? blendedPixels / screenPixels : 0; }
    /// How the frame was drawn: whole straight to the screen, whole into the kept frame, or
    /// only under the boxes of what changed (the last two then copied to the screen).
    enum class Redraw : uint8_t { Whole, WholeKept, Damage };
    Redraw redraw = Redraw::Whole;
    uint32_t damageBoxes = 0;  ///< Damage: the scissor boxes the frame was drawn again under
    double redrawnPixels = 0;  ///< pixels inside those boxes (the screen's when drawn whole)
};

/// How frames were drawn since the totals were last taken (overdraw counts not included).
struct RedrawTotals {
    uint64_t damaged = 0;      ///< drawn again only under the boxes of what changed
    uint64_t wholeKept = 0;    ///< drawn whole into the kept frame
    uint64_t whole = 0;        ///< drawn whole straight to the screen
    double damagedPixels = 0;  ///< pixels drawn again in the damaged frames, summed
    double screenPixels = 0;   ///< the screen's pixels, summed over the same frames
    uint64_t frames() const { return damaged + wholeKept + whole; }
};

/// Fragments blended into the colour buffer in one frame, counted on the GPU.
struct OverdrawCount {
    double blendedPixels = 0;
    double screenPixels = 0;
    bool saturated = false;  ///< some pixel was blended 255 times or more (the count is a floor)
    double screens() const { return screenPixels > 0 ? blendedPixels / screenPixels : 0; }

    /// The same frame as the GPU draws it through the kept frame: the list again under the
    /// boxes of what changed since the frame before (or whole), the fade blended over the
    /// screen after the copy, and the copy itself, which writes every pixel once without
    /// blending. Only when the frame before is known (`asDrawn`); otherwise nothing is said.
    bool asDrawn = false;
    bool drawnWhole = false;        ///< the kept frame was drawn whole (no boxes)
    uint32_t boxes = 0;             ///< the boxes drawn again
    double redrawnPixels = 0;       ///< inside them (the screen's when drawn whole)
    double drawnBlendedPixels = 0;  ///< fragments blended: under the boxes and over the copy
    double copiedPixels = 0;        ///< written by the copy, unblended
    bool drawnSaturated = false;
    double drawnScreens() const { return screenPixels > 0 ? drawnBlendedPixels / screenPixels : 0; }
};

/// One quad that the frame last rendered sent to the GPU (culled, hidden and cut quads already
/// left out), with the state it was drawn under: enough for any GL code to draw the same
/// picture again, or to compare two frames.
struct DrawnQuad {
    /// Design units (1024 x 768, origin bottom left); the colour is premultiplied by alpha.
    struct Corner {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    enum class Stencil : uint8_t {
        Off,     ///< no stencil test: the colour is blended
        Mark,    ///< no colour; the stencil becomes `ref` where the picture's alpha > threshold
        Raise,   ///< no colour; where the stencil equals `ref` and alpha > threshold, one more
        Lower,   ///< no colour; where the stencil equals `ref` and alpha > threshold, one less
        Inside,  ///< the colour is blended only where the stencil equals `ref`
    };
    Corner corners[4];     ///< bottom left, bottom right, top left, top right
    unsigned texture = 0;  ///< the renderer's GL texture (its name may be reused once freed)
    BlendMode blend = BlendMode::Normal;
    Stencil stencil = Stencil::Off;
    uint8_t ref = 0;
    float threshold = 0;             ///< Mark, Raise, Lower: the clip's alpha threshold
    bool clearStencil = false;       ///< the whole stencil is cleared to 0 before this quad
    int scissor[4] = {0, 0, -1, 0};  ///< x, y, w, h in pixels from the bottom left; w < 0: none
};

class GlRenderer : public IRenderer {
  public:
    /// Needs the GL context current; `loader` fetches its entry points. `assets` resolves
    /// label fonts by name; `text` rasterises labels by the layout the text measurer uses.
    /// Returns nothing (and the reason) when the context lacks a call or a shader does not
    /// build.
    static std::unique_ptr<GlRenderer> create(GlProcLoader loader, IAssetLocator& assets,
                                              ITextRaster& text, std::string* error);
    ~GlRenderer() override;

    /// The drawable's size in pixels; the design area is stretched onto it.
    void setViewport(int pixelWidth, int pixelHeight);
    int viewportWidth() const { return m_width; }
    int viewportHeight() const { return m_height; }

    void render(const DrawList& list, const TextureTable& textures) override;
    const RenderStats& stats() const { return m_stats; }

    /// The pixels of the frame just rendered (call before the buffers are swapped): straight
    /// RGBA, rows from the top, viewport-sized.
    std::vector<uint8_t> readPixels() const;

    /// Draws `list` as render() does, except that every fragment blended into the colour buffer
    /// adds one to its pixel, then reads the counts back. Stencil writes are not counted (they
    /// write no colour). The frame holds counts, not pictures: render again before showing it.
    /// The whole list is counted drawn whole, then as drawn through the kept frame (see
    /// OverdrawCount::asDrawn): after the frame `before` (the list of the frame just before it),
    /// or, without one, when `list` is the frame last rendered, as that frame was drawn.
    OverdrawCount countOverdraw(const DrawList& list, const TextureTable& textures,
                                const DrawList* before = nullptr);

    /// The quads of the frame last rendered, in the order they were drawn (the nested clips'
    /// stencil quads twice: raised, then lowered), the clear to black aside.
    std::vector<DrawnQuad> drawnQuads() const;

    /// The GL driver's own name for the renderer (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)").
    std::string driverName() const;

    /// Whether pictures are drawn only over their not fully transparent part and quads hidden
    /// under a later opaque picture are left out (on by default). Either way the frame has the
    /// same pixels; off is the plain way, kept to prove it.
    void setFillSaving(bool on) { m_fillSaving = on; }

    /// Whether only what changed since the last frame is drawn again into the kept frame (on by
    /// default). Either way the frame has the same pixels; off draws every frame whole into it,
    /// to prove that and to measure the difference.
    void setDamageTracking(bool on);
    /// Whether frames are drawn into the kept frame and copied (on by default) or, off, drawn
    /// whole straight to the screen as GL calls issued without the renderer would draw them (on
    /// this driver a buffer of one's own rounds a few blended pixels by one level otherwise).
    void setKeptFrame(bool on);
    /// Whether the first frame this renderer draws goes straight to the screen (off by default),
    /// the kept frame starting with the second: a program's first picture then comes sooner.
    /// Not for a renderer made again after a lost context, whose first frame must match the last.
    void setFirstFrameStraight(bool on) { m_firstStraight = on; }
    /// How the frames since the last call were drawn; starts the count again.
    RedrawTotals takeRedrawTotals();

    /// Pictures decoded ahead (see PicturePrefetch, which must outlive the renderer) are taken
    /// from `prefetch` when first drawn instead of being decoded then.
    void setPrefetch(PicturePrefetch* prefetch);

    /// GPU memory, in bytes, that decoded pictures may keep before the least recently used go.
    void setTextureBudget(size_t bytes);
    /// Bytes of picture texels uploaded and not yet released (what the budget counts).
    size_t textureBytes() const;

    /// The GL context is gone, and every texture, buffer and program with it (a phone's
    /// surface lost in the background). The renderer forgets their names without deleting
    /// them (on another context they name nothing of ours, or something else) and draws no
    /// more; destroy it and create a new one on the next context.
    void abandonContext();

  private:
    GlRenderer(std::unique_ptr<GlApi> gl, IAssetLocator& assets, ITextRaster& text);
    bool init(std::string* error);

    enum class OpKind : uint8_t {
        Draw,
        StencilBegin,
        StencilContent,
        StencilEnd,
        StencilClear,
        Scissor
    };
    struct Op {
        OpKind kind = OpKind::Draw;
        bool stencilWrite = false;  ///< Draw: into the stencil
        bool top = false;           ///< Stencil*: a clip not inside another
        uint8_t blend = 0;
        int ref = 0;  ///< stencil level
        float threshold = 0;
        unsigned tex = 0;
        uint32_t first = 0, count = 0;  ///< Draw: quads; StencilEnd: ops to replay
        int scissor[4] = {0, 0, 0, 0};  ///< Scissor: x, y, w, h in pixels; w < 0 = off
    };
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };

    void build(const DrawList& list, const TextureTable& textures);
    /// Leaves out the colour quads that later opaque pictures cover entirely.
    void dropHidden();
    /// Adds a quad unless it lies outside the clip rectangle; returns whether it was added.
    bool addQuad(const Affine& t, float w, float h, const uint8_t rgba[4], unsigned tex,
                 uint8_t blend, bool stencilWrite);
    /// Narrows the clip rectangle (and the scissor) to `r` within the current one.
    void pushClip(const Rect& r, bool outward);
    void popClip();
    void emitScissor();
    /// Issues the frame's ops; under `within` (pixels) only inside it, from a cleared box.
    void execute(const PixelBox* within = nullptr);
    void uploadVertices();
    /// The frame's draw calls and quads, as drawing it whole issues them.
    void countCalls();
    /// Draws the built frame: whole to the screen, or into the kept frame where that is
    /// possible and only where it differs from the last one, then copies it to the screen.
    void drawFrame();
    /// This frame's quads as the GPU meets them, for comparing with the last frame's. False
    /// when the frame cannot be compared that way (it clears the stencil mid-frame).
    bool describe(std::vector<DamageItem>& items) const;
    /// Makes the kept frame's buffers at the viewport's size; false when the GL refuses them.
    bool ensureKeptFrame();
    void releaseKeptFrame();
    void copyKeptFrame(int target);
    /// Blends the overlay (the fade that ends the list) over what the screen holds.
    void drawOverlay();
    /// Binds the quads' buffers, attributes and projection for draw(); endQuads() undoes it.
    void beginQuads();
    void endQuads();
    void draw(const Op& op);
    const std::string& fontPath(const std::string& name);

    std::unique_ptr<GlApi> m_gl;
    std::unique_ptr<GlPrograms> m_programs;
    std::unique_ptr<GlTextures> m_textures;
    IAssetLocator& m_assets;
    ITextRaster& m_text;
    std::unordered_map<std::string, std::string> m_fontPaths;

    int m_width = 1024, m_height = 768;
    unsigned m_vbo = 0, m_ibo = 0;
    size_t m_vboBytes = 0;
    std::vector<Vertex> m_vertices;
    std::vector<Op> m_ops;
    // The fade that ends the list, when it is drawn over the screen after the kept frame's copy
    // instead of into the kept frame: its quads (appended to m_vertices once the list's own are
    // settled) and their one draw.
    bool m_overlayApart = false;
    std::vector<Vertex> m_overlay;
    Op m_overlayOp;
    /// Per quad, in pixels: what it may touch and, for an opaque picture, what it surely hides.
    struct QuadCover {
        bool drawn = false;     ///< drawn into the colour buffer (not a stencil write)
        bool occluder = false;  ///< hides every pixel centre in [ox0, ox1) x [oy0, oy1)
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        int ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
        int hx0 = 0, hy0 = 0, hx1 = 0, hy1 = 0;  ///< changes no pixel centre in here (a hole)
    };
    std::vector<QuadCover> m_covers;
    int m_openClips = 0;  ///< while building: stencil clips begun and not ended
    bool m_fillSaving = true;
    /// While building: the screen narrowed by every enclosing scroll view and stencil box, in
    /// design units and as the scissor's pixels.
    struct ClipRect {
        Rect design;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    std::vector<ClipRect> m_clips;
    Rect m_stencilBox;  ///< while writing a stencil: the union of its quads' boxes
    bool m_stencilBoxEmpty = true;
    float m_threshold = 0;  ///< while building: the threshold of the stencil being written
    uint64_t m_frame = 0;
    RenderStats m_stats;
    bool m_stencilOverflowReported = false;
    bool m_abandoned = false;
    bool m_counting = false;

    // The kept frame: a colour texture and a stencil in a framebuffer of their own, and the
    // quads of the frame it holds.
    bool m_damageTracking = true;
    bool m_keepFrame = true;
    bool m_keptRefused = false;  ///< the GL would not make the buffers: every frame drawn whole
    bool m_firstStraight = false;
    bool m_drewFirstFrame = false;
    bool m_keptValid = false;  ///< m_kept holds the frame of m_lastItems
    unsigned m_kept = 0, m_keptTexture = 0, m_keptStencil = 0, m_copyVbo = 0;
    int m_keptWidth = 0, m_keptHeight = 0;
    std::vector<DamageItem> m_items, m_lastItems;
    RedrawTotals m_totals;
    bool m_lastComparable = false;
    int m_lastWidth = 0, m_lastHeight = 0;
    // How the last frame was drawn through the kept frame, for counting it again (null when it
    // was not).
    struct LastDraw;
    std::unique_ptr<LastDraw> m_lastDraw;
    bool m_countingAsDrawn = false;
};

}  // namespace tp::gles2
