// GL textures of one renderer: one per picture file, shared by every quad that shows it; the
// built-in pictures (white, missing-picture checkerboard, soft particle dot); and the cached
// rasters of labels. Pictures are uploaded premultiplied, with CLAMP_TO_EDGE and no mipmaps,
// which is what ES 2.0 allows for sides that are not powers of two.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/gles2/image.h"
#include "backends/gles2/picture_prefetch.h"
#include "backends/gles2/text_raster.h"
#include "backends/gles2/texture_shape.h"
#include "engine/texture_table.h"
#include "gl_api.h"

namespace tp::gles2 {

class GlTextures {
  public:
    explicit GlTextures(const GlApi& gl);
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    /// Marks the start of a frame (for least-recently-used eviction).
    void beginFrame(uint64_t frame);
    /// The texture of a picture, decoded and uploaded on first use. Never 0: a missing or
    /// unreadable picture gets the checkerboard.
    GLuint picture(TextureId id, const TextureTable& table);
    /// Marks a picture already uploaded as used in this frame, loading nothing: the renderer
    /// marks every picture of a frame before it looks any up, so that a picture loaded early
    /// in the frame never makes room by freeing one that the same frame draws later.
    void markUsed(TextureId id, const TextureTable& table);
    /// The shape of a texture this object made (a picture or a built-in); the whole picture,
    /// with nothing known to be opaque, for any other.
    const TextureShape& shape(GLuint tex) const;
    /// The texture of a label rastered at `scale` pixels per design unit, or 0 when there is
    /// nothing to draw (empty text, no font).
    GLuint text(const DrawText& t, const std::string& fontPath, float scale, ITextRaster& raster);
    /// Which contents the texture `tex` holds: a different number whenever the name is given
    /// pixels anew (a name the GL hands out again after a release among them); 0 for a name
    /// this object did not make.
    uint64_t generation(GLuint tex) const;
    GLuint white() const { return m_white; }
    GLuint checkerboard() const { return m_checker; }

    /// Frees what was not used lately: labels unused for a few seconds, and pictures beyond
    /// the memory budget, least recently used first (never one used in this frame). A picture
    /// about to be uploaded makes room under the budget the same way first.
    void trim();
    void setBudget(size_t bytes) { m_budget = bytes; }
    size_t residentBytes() const { return m_pictureBytes; }
    /// Bytes of the pictures used since beginFrame, the most that pictures held at any moment
    /// since then, and the bytes of the pictures freed since then.
    size_t drawnBytes() const { return m_drawnBytes; }
    size_t highBytes() const { return m_highBytes; }
    size_t freedBytes() const { return m_freedBytes; }
    /// Seconds spent decoding and uploading pictures since beginFrame.
    double loadSeconds() const { return m_loadSeconds; }
    /// Forgets every texture without deleting it: the context that held them is gone.
    void abandon();
    /// Pictures decoded ahead are taken from `prefetch` (which outlives this object) instead of
    /// being decoded when first drawn; nullptr: every picture is decoded here.
    void setPrefetch(PicturePrefetch* prefetch) { m_prefetch = prefetch; }
    /// Pictures decoded and uploaded since the last beginFrame.
    uint32_t loadsThisFrame() const { return m_loads; }

  private:
    struct Picture {
        GLuint tex = 0;
        std::string path;  ///< what the table said when it was loaded
        bool resolved = false;
        bool owned = false;  ///< false for the shared built-ins
        size_t bytes = 0;
        uint64_t lastUsed = 0;
    };
    struct Text {
        GLuint tex = 0;
        uint64_t lastUsed = 0;
    };
    GLuint upload(const Image& img, bool nearest, const TextureShape* shape = nullptr);
    GLuint resolve(TextureId id, const TextureTable& table, Picture& p);
    /// The slot of `id`, emptied first when it held another file.
    Picture& slot(TextureId id, const TextureTable& table);
    void touch(Picture& p);
    /// Frees the least recently used pictures not used in this frame until `incoming` more
    /// bytes fit under the budget (or nothing else may go).
    void makeRoom(size_t incoming);
    void dropPictures();
    void release(GLuint tex);

    const GlApi& m_gl;
    std::unordered_map<GLuint, TextureShape> m_shapes;
    std::unordered_map<GLuint, uint64_t> m_generations;
    uint64_t m_lastGeneration = 0;
    GLuint m_white = 0, m_checker = 0, m_dot = 0;
    GLint m_maxSize = 2048;
    const TextureTable* m_table = nullptr;
    std::vector<Picture> m_pictures;
    std::unordered_map<std::string, Text> m_texts;
    uint64_t m_frame = 0;
    size_t m_pictureBytes = 0;
    size_t m_drawnBytes = 0;
    size_t m_highBytes = 0;
    size_t m_freedBytes = 0;
    double m_loadSeconds = 0;
    // Above what the largest frame of random play drew (18.5 MB: a fade, both scenes drawn), so
    // a scene never loads its own pictures again. 32 MB kept more of the scene just left, but in
    // a window session the heap then grew past 150 MB (155-160 at its peak against 141-145).
    size_t m_budget = size_t(24) << 20;
    uint32_t m_loads = 0;
    PicturePrefetch* m_prefetch = nullptr;
};

/// The built-in pictures, exposed for tests.
Image makeCheckerboard();
Image makeSoftDot();

}  // namespace tp::gles2
