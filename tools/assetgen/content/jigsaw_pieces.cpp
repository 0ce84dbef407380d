/*
 * Turns the solved outlines into pixels in two ways. For masks, the pieces of a choice are filled
 * one after another into a shared map of pixel owners, built on first use, and each mask copies
 * its piece's pixels out of that map. An outline needs no map: it strokes the path of its one
 * piece. Both use the same flattened path, so the drawn line follows the mask's edge.
 */
#include "jigsaw_pieces.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace assetgen::jigsaw {

namespace {

Point bezier(const Cubic& c, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, d = 3 * u * t * t, e = t * t * t;
    return {a * c.p0.x + b * c.c1.x + d * c.c2.x + e * c.p3.x,
            a * c.p0.y + b * c.c1.y + d * c.c2.y + e * c.p3.y};
}

// Ties on x fall back to y, so vertical seams get a fixed direction too.
bool before(Point a, Point b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// Points of the segment after its start, at a spacing of about a pixel. The segment is always
// evaluated from its lexicographically smaller end, so a segment and its reverse give the same
// points in opposite order.
void flatten(const Cubic& c, std::vector<Point>& out) {
    const bool flip = before(c.p3, c.p0);
    const Cubic k = flip ? Cubic{c.p3, c.c2, c.c1, c.p0} : c;
    // The control polygon is at least as long as the curve, so steps average a pixel or less. A
    // straight 10.2 px line gets 11 steps; a segment of no length still gets one, which keeps i /
    // n defined.
    const double len = std::hypot(k.c1.x - k.p0.x, k.c1.y - k.p0.y) +
                       std::hypot(k.c2.x - k.c1.x, k.c2.y - k.c1.y) +
                       std::hypot(k.p3.x - k.c2.x, k.p3.y - k.c2.y);
    const int n = std::max(1, int(std::ceil(len)));
    std::vector<Point> pts(n + 1);
    for (int i = 0; i <= n; ++i) pts[i] = i == 0 ? k.p0 : i == n ? k.p3 : bezier(k, double(i) / n);
    if (flip) {
        // Both branches leave out the segment's own start, which the path already has from the
        // segment before; after a flip that start is pts[n].
        for (int i = n - 1; i >= 0; --i) out.push_back(pts[i]);
    } else {
        for (int i = 1; i <= n; ++i) out.push_back(pts[i]);
    }
}

}  // namespace

void tracePiece(cairo_t* cr, const Piece& piece, Point o) {
    std::vector<Point> pts;
    for (const Cubic& c : piece.outline) flatten(c, pts);
    cairo_new_path(cr);
    cairo_move_to(cr, piece.outline.front().p0.x - o.x, piece.outline.front().p0.y - o.y);
    for (const Point& p : pts) cairo_line_to(cr, p.x - o.x, p.y - o.y);
    cairo_close_path(cr);
}

namespace {

// 0 marks a pixel without an owner, so piece numbers start at 1 and must fit in a byte. Where two
// pieces cover a pixel, the earlier one in the layout keeps it.
std::vector<std::uint8_t> buildPieceMap(const Layout& layout) {
    const int w = kPictureW, h = kPictureH;
    std::vector<std::uint8_t> owner(std::size_t(w) * h, 0);
    const Point corner{-w / 2.0, -h / 2.0};
    for (const Piece& piece : layout.pieces) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        tracePiece(cr, piece, corner);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (data[y * stride + x] && !owner[std::size_t(y) * w + x])
                    owner[std::size_t(y) * w + x] = std::uint8_t(piece.number);
        cairo_surface_destroy(s);
    }
    // A pixel nobody took goes to a neighbour; such pixels are single and lie on a seam.
    for (bool open = true; open;) {
        // Owners are written in place, so one pass can carry an owner along a run to the right or
        // downwards; other gaps wait for the next pass. The loop can end only if some piece has
        // covered a pixel.
        open = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t& o = owner[std::size_t(y) * w + x];
                if (o) continue;
                const int nx[] = {x - 1, x + 1, x, x};
                const int ny[] = {y, y, y - 1, y + 1};
                for (int i = 0; i < 4 && !o; ++i)
                    if (nx[i] >= 0 && nx[i] < w && ny[i] >= 0 && ny[i] < h)
                        o = owner[std::size_t(ny[i]) * w + nx[i]];
                open = open || !o;
            }
        }
    }
    return owner;
}

}  // namespace

const std::vector<std::uint8_t>& pieceMap(int choice) {
    // The first call builds the maps of all six choices, whichever is asked for; at() throws for a
    // choice outside 1 to 6.
    static const std::array<std::vector<std::uint8_t>, kChoices> maps = [] {
        std::array<std::vector<std::uint8_t>, kChoices> m;
        for (int c = 1; c <= kChoices; ++c) m[c - 1] = buildPieceMap(solveLayout(c));
        return m;
    }();
    return maps.at(choice - 1);
}

Canvas renderMask(const Layout& layout, const Piece& piece) {
    const std::vector<std::uint8_t>& owner = pieceMap(layout.choice);
    Canvas canvas(piece.canvasW, piece.canvasH);
    cairo_surface_t* s = canvas.surface();
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const Point o = piece.origin();
    for (int y = 0; y < piece.canvasH; ++y) {
        // From canvas pixel centre to picture row: with the piece centred at 0 on a canvas 200
        // high, o.y is -100 and y = 0 gives floor(-100 + 0.5 + 282) = 182. A plain cast would turn
        // -0.5 into row 0 and let a pixel outside the picture through.
        const int py = int(std::floor(o.y + y + 0.5 + kPictureH / 2.0));
        if (py < 0 || py >= kPictureH) continue;
        for (int x = 0; x < piece.canvasW; ++x) {
            const int px = int(std::floor(o.x + x + 0.5 + kPictureW / 2.0));
            if (px < 0 || px >= kPictureW) continue;
            if (owner[std::size_t(py) * kPictureW + px] != piece.number) continue;
            const std::uint32_t white = 0xffffffffu;
            std::memcpy(data + y * stride + x * 4, &white, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return canvas;
}

Canvas renderOutline(const Piece& piece) {
    Canvas canvas(piece.canvasW, piece.canvasH);
    cairo_t* cr = canvas.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    tracePiece(cr, piece, piece.origin());
    // A wide faint glow under a narrow bright core: soft on the board, and on a piece (where
    // the stencil keeps only the inner half) a light rim that also hides the seam.
    setColor(cr, pal::kPaper.withAlpha(0.35));
    // This stroke reaches 3.25 px beyond the shape, which must stay within kCanvasMargin or the
    // canvas edge would cut the glow.
    cairo_set_line_width(cr, 6.5);
    cairo_stroke_preserve(cr);
    setColor(cr, pal::kPaper.withAlpha(0.9));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace assetgen::jigsaw
