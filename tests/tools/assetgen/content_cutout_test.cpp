// The cut-out pictures and "Data.plist" as the cut-out scene uses them: every entry the scene
// reaches is there, each hole point lies on its piece's shadow, the pieces are the finished
// picture's own pixels, and the tray points keep the pieces on the board, apart and clear of
// the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content_other_support.h"

using namespace packtest;

namespace {

constexpr int kPictures = 29;
// Where the scene puts the picture on "Board_2.png", and the scales of the pieces there.
constexpr double kHolderY = 420;
constexpr double kRestScale = 0.8;
constexpr double kHeldScale = 1.0;

struct Box {
    double x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

Box around(double cx, double cy, double w, double h) {
    return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
}

std::string name(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

class Cutout : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(assetsDir().empty()) << "TP_ASSETS_DIR is not set";
        data = packData();
        ASSERT_GE(data.holes.size(), std::size_t(kPictures));
        ASSERT_GE(data.trays.size(), std::size_t(kPictures));
    }

    // Piece i's hole point of picture p, as the scene reads it.
    PointXY hole(int p, int i) const {
        auto pt = readPoint(data.holes[std::size_t(p - 1)][std::size_t(i)]);
        return pt ? *pt : PointXY{-1e6, -1e6};
    }
    PointXY tray(int p, int i) const {
        auto pt = readPoint(data.trays[std::size_t(p - 1)][std::size_t(i)]);
        return pt ? *pt : PointXY{-1e6, -1e6};
    }

    DataFile data;
};

TEST_F(Cutout, DataHoldsEveryEntryTheSceneReaches) {
    ASSERT_GE(data.names.size(), std::size_t(kPictures));
    for (int p = 1; p <= kPictures; ++p) {
        EXPECT_FALSE(data.names[std::size_t(p - 1)].empty()) << "name of picture " << p;
        const auto& h = data.holes[std::size_t(p - 1)];
        const auto& t = data.trays[std::size_t(p - 1)];
        ASSERT_GE(h.size(), std::size_t(cutoutPieces(p))) << "holes of picture " << p;
        ASSERT_GE(t.size(), std::size_t(cutoutPieces(p))) << "tray points of picture " << p;
        for (int i = 0; i < cutoutPieces(p); ++i) {
            EXPECT_TRUE(readPoint(h[std::size_t(i)])) << p << ": " << h[std::size_t(i)];
            EXPECT_TRUE(readPoint(t[std::size_t(i)])) << p << ": " << t[std::size_t(i)];
        }
    }
}

// A drop counts for the first hole whose marker ("Hide_Dot.png") holds the finger, so markers
// that overlapped would refuse a piece dropped on its own hole where the boxes meet.
TEST_F(Cutout, HoleMarkersDoNotOverlap) {
    const auto dot = pngSize(packPath("Hide_Dot.png"));
    ASSERT_TRUE(dot) << "Hide_Dot.png";
    for (int p = 1; p <= kPictures; ++p) {
        SCOPED_TRACE("picture " + std::to_string(p));
        std::vector<Box> markers;
        for (int i = 0; i < cutoutPieces(p); ++i) {
            const PointXY h = hole(p, i);
            markers.push_back(around(h.x, h.y, dot->first, dot->second));
        }
        for (std::size_t a = 0; a < markers.size(); ++a)
            for (std::size_t b = a + 1; b < markers.size(); ++b)
                EXPECT_FALSE(markers[a].overlaps(markers[b]))
                    << "markers " << a + 1 << ", " << b + 1;
    }
}

TEST_F(Cutout, PiecesAreThereInBothStylesAndNoMore) {
    for (int p = 1; p <= kPictures; ++p) {
        const auto full = pngSize(packPath(name("L2_Full_%d.png", p)));
        const auto done = pngSize(packPath(name("L2_Full_U%d.png", p)));
        ASSERT_TRUE(full && done) << "picture " << p;
        EXPECT_EQ(*full, *done) << "finished picture " << p << " is not the picture's size";
        for (int i = 1; i <= cutoutPieces(p); ++i) {
            EXPECT_TRUE(readPng(packPath(name("L2_Cut_%d_%d.png", p, i)))) << p << "/" << i;
            EXPECT_TRUE(readPng(packPath(name("L2_Cut_%d_C%d.png", p, i)))) << p << "/C" << i;
        }
        EXPECT_FALSE(readFile(packPath(name("L2_Cut_%d_%d.png", p, cutoutPieces(p) + 1))));
    }
}

// Per picture: each piece, centred on its hole point, is exactly the finished picture there;
// the picture without its pieces differs from the finished one only under the pieces; the hole
// point lies inside a visible shadow; a level-3 patch covers no other piece.
TEST_F(Cutout, PiecesFitTheirHolesAndTheHolesLieOnTheirShadows) {
    for (int p = 1; p <= kPictures; ++p) {
        SCOPED_TRACE("picture " + std::to_string(p));
        const Image full = packImage(name("L2_Full_%d.png", p));
        const Image done = packImage(name("L2_Full_U%d.png", p));
        ASSERT_TRUE(full.width > 0 && full.width == done.width && full.height == done.height);
        const int W = full.width, H = full.height;
        std::vector<int> owner(std::size_t(W) * H, -1);  // which piece covers a pixel

        for (int i = 0; i < cutoutPieces(p); ++i) {
            SCOPED_TRACE("piece " + std::to_string(i + 1));
            Image piece = packImage(name("L2_Cut_%d_%d.png", p, i + 1));
            ASSERT_GT(piece.width, 0);
            const PointXY h = hole(p, i);
            ASSERT_TRUE(h.x >= 0 && h.x <= W && h.y >= 0 && h.y <= H) << "hole outside";
            // Piece pixels to picture pixels (rows from the top).
            const int ox = int(std::lround(h.x - piece.width / 2.0));
            const int oy = int(std::lround((H - h.y) - piece.height / 2.0));
            int solid = 0, matching = 0;
            for (int y = 0; y < piece.height; ++y)
                for (int x = 0; x < piece.width; ++x) {
                    const unsigned char* s = piece.at(x, y);
                    if (s[3] == 0) continue;
                    const int px = ox + x, py = oy + y;
                    ASSERT_TRUE(px >= 0 && py >= 0 && px < W && py < H) << "piece leaves picture";
                    owner[std::size_t(py) * W + px] = i;
                    if (s[3] < 255) continue;
                    ++solid;
                    if (colorDistance(s, done.at(px, py)) <= 3) ++matching;
                }
            ASSERT_GT(solid, 500) << "piece is nearly empty";
            EXPECT_GE(matching, solid * 99 / 100) << "piece is not the finished picture's pixels";
            // The piece's centre is solid: the hole point is on the thing, not beside it.
            EXPECT_GE(piece.at(piece.width / 2, piece.height / 2)[3], 200);

            // The shadow is visible: across the edge of the piece's shape the picture without
            // its pieces changes plainly, inside against just outside.
            double contrast = 0;
            int pairs = 0;
            const int step[4][2] = {{5, 0}, {-5, 0}, {0, 5}, {0, -5}};
            for (int y = 0; y < piece.height; ++y)
                for (int x = 0; x < piece.width; ++x) {
                    if (piece.at(x, y)[3] < 255) continue;
                    for (const auto& d : step) {
                        const int qx = x + d[0], qy = y + d[1];
                        const bool outside = qx < 0 || qy < 0 || qx >= piece.width ||
                                             qy >= piece.height || piece.at(qx, qy)[3] == 0;
                        const int fx = ox + qx, fy = oy + qy;
                        if (!outside || fx < 0 || fy < 0 || fx >= W || fy >= H) continue;
                        contrast += std::abs(luminance(full.at(ox + x, oy + y)) -
                                             luminance(full.at(fx, fy)));
                        ++pairs;
                    }
                }
            ASSERT_GT(pairs, 50);
            EXPECT_GE(contrast / pairs, 25) << "the shadow of the piece can hardly be seen";
        }

        int stray = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (owner[std::size_t(y) * W + x] < 0 &&
                    colorDistance(full.at(x, y), done.at(x, y)) > 2)
                    ++stray;
        EXPECT_EQ(stray, 0) << "pixels differ between the two pictures away from every piece";

        for (int i = 0; i < cutoutPieces(p); ++i) {
            SCOPED_TRACE("patch " + std::to_string(i + 1));
            const Image patch = packImage(name("L2_Cut_%d_C%d.png", p, i + 1));
            ASSERT_GT(patch.width, 0);
            const PointXY h = hole(p, i);
            const int ox = int(std::lround(h.x - patch.width / 2.0));
            const int oy = int(std::lround((H - h.y) - patch.height / 2.0));
            const double r = patch.width / 2.0;
            int inner = 0, matching = 0, foreign = 0;
            for (int y = 0; y < patch.height; ++y)
                for (int x = 0; x < patch.width; ++x) {
                    const unsigned char* s = patch.at(x, y);
                    const int px = ox + x, py = oy + y;
                    if (s[3] == 0 || px < 0 || py < 0 || px >= W || py >= H) continue;
                    const int o = owner[std::size_t(py) * W + px];
                    if (o >= 0 && o != i) ++foreign;
                    // The rim of the patch is its own border; inside it is the finished picture.
                    if (std::hypot(x + 0.5 - r, y + 0.5 - r) > r - 6) continue;
                    ++inner;
                    if (colorDistance(s, done.at(px, py)) <= 3) ++matching;
                }
            EXPECT_GT(inner, 5000);
            EXPECT_GE(matching, inner * 99 / 100) << "patch is not the finished picture";
            EXPECT_EQ(foreign, 0) << "patch covers part of another piece";
        }
    }
}

TEST_F(Cutout, TrayPointsKeepPiecesOnTheBoardApartAndClearOfThePicture) {
    const auto board = pngSize(packPath("Board_2.png"));
    ASSERT_TRUE(board) << "Board_2.png";
    const Box boardBox{0, 0, double(board->first), double(board->second)};
    // The board's cream face, inside its wooden frame (6 px margin, 26 px of wood).
    const Box face{32, 32, double(board->first) - 32, double(board->second) - 30};
    for (int p = 1; p <= kPictures; ++p) {
        SCOPED_TRACE("picture " + std::to_string(p));
        const auto pic = pngSize(packPath(name("L2_Full_%d.png", p)));
        ASSERT_TRUE(pic);
        // The picture at its largest while a piece is held.
        const Box picture = around(board->first / 2.0, kHolderY, pic->first, pic->second);
        ASSERT_TRUE(picture.inside(boardBox));
        for (const char* style : {"L2_Cut_%d_%d.png", "L2_Cut_%d_C%d.png"}) {
            std::vector<Box> rest, held;
            for (int i = 0; i < cutoutPieces(p); ++i) {
                const auto size = pngSize(packPath(name(style, p, i + 1)));
                ASSERT_TRUE(size);
                const PointXY t = tray(p, i);
                rest.push_back(
                    around(t.x, t.y, size->first * kRestScale, size->second * kRestScale));
                held.push_back(
                    around(t.x, t.y, size->first * kHeldScale, size->second * kHeldScale));
                EXPECT_TRUE(held.back().inside(boardBox))
                    << style << " piece " << i + 1 << " off the board";
                EXPECT_TRUE(rest.back().inside(face))
                    << style << " piece " << i + 1 << " rests on the board's frame";
                EXPECT_FALSE(rest.back().overlaps(picture))
                    << style << " piece " << i + 1 << " under the picture";
            }
            for (std::size_t a = 0; a < held.size(); ++a)
                for (std::size_t b = a + 1; b < held.size(); ++b)
                    EXPECT_FALSE(held[a].overlaps(held[b]))
                        << style << " pieces " << a + 1 << " and " << b + 1;
        }
    }
}

}  // namespace
