// The jigsaw's pieces against the scene's fixed layout, and the jigsaw pictures of the pack.
//
// The pack is composited the way the scene shows a finished jigsaw: each mask centred at its
// piece's home position on the 632 x 630 board, the full picture centred at home + offset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "jigsaw_layout.h"
#include "pack_files.h"

using namespace packtest;
using namespace assetgen::jigsaw;

namespace {

std::string maskName(int c, int k) {
    return "Pzl_Cut_" + std::to_string(c) + "_" + std::to_string(k) + ".png";
}
std::string outlineName(int c, int k) {
    return "Pzl_Cut_U" + std::to_string(c) + "_" + std::to_string(k) + ".png";
}
std::string pictureName(const char* kind, int level, int n) {
    return "L" + std::to_string(level) + "_" + kind + "_" + std::to_string(n) + ".png";
}

struct Level {
    int level, pictures;
};
constexpr Level kLevels[] = {{4, 50}, {5, 15}, {6, 15}};

// --- The fitted layout -------------------------------------------------------------------

TEST(JigsawLayout, TablesHoldTheSceneValues) {
    struct Spot {
        int c, k;
        TableRow row;
    } spots[] = {
        {1, 1, {219, 457, 97.25, -142}},  {2, 2, {345.057, 412.368, -30, -97.5}},
        {3, 5, {316.423, 315.088, 0, 0}}, {4, 16, {530, 101, -213, 214}},
        {5, 13, {300, 298, 17, 17}},      {6, 36, {540, 91, -223, 224}},
    };
    const int counts[] = {4, 6, 9, 16, 25, 36};
    for (int c = 1; c <= kChoices; ++c) {
        const auto& t = choiceTable(c);
        EXPECT_EQ(int(t.pieces.size()), counts[c - 1]);
        EXPECT_EQ(t.cols * t.rows, counts[c - 1]);
    }
    for (const auto& s : spots) {
        const TableRow& r = choiceTable(s.c).pieces[s.k - 1];
        EXPECT_EQ(r.homeX, s.row.homeX) << s.c << "/" << s.k;
        EXPECT_EQ(r.homeY, s.row.homeY) << s.c << "/" << s.k;
        EXPECT_EQ(r.offsetX, s.row.offsetX) << s.c << "/" << s.k;
        EXPECT_EQ(r.offsetY, s.row.offsetY) << s.c << "/" << s.k;
    }
}

// Each canvas is centred where the table puts it; the shape's own middle must sit there too
// (within a pixel), or the canvases are padded rather than fitted, and the pieces sit off centre
// in their tray boxes.
TEST(JigsawLayout, ShapesAreCentredOnTheirTablePositions) {
    for (int c = 1; c <= kChoices; ++c) {
        const Layout& l = solveLayout(c);
        EXPECT_LE(l.worstMismatch, 1.05) << "choice " << c;
        for (const Piece& p : l.pieces) {
            EXPECT_NEAR((p.left + p.right) / 2, p.centre.x, 1.05) << c << "/" << p.number;
            EXPECT_NEAR((p.top + p.bottom) / 2, p.centre.y, 1.05) << c << "/" << p.number;
            // The shape and the outline's line fit the canvas; the shape stays in the picture.
            const Point o = p.origin();
            EXPECT_GE(p.left - o.x, kCanvasMargin - 1e-9) << c << "/" << p.number;
            EXPECT_GE(p.top - o.y, kCanvasMargin - 1e-9) << c << "/" << p.number;
            EXPECT_GE(o.x + p.canvasW - p.right, kCanvasMargin - 1e-9) << c << "/" << p.number;
            EXPECT_GE(o.y + p.canvasH - p.bottom, kCanvasMargin - 1e-9) << c << "/" << p.number;
            EXPECT_GE(p.left, -kPictureW / 2.0 - 1e-9);
            EXPECT_LE(p.right, kPictureW / 2.0 + 1e-9);
            EXPECT_GE(p.top, -kPictureH / 2.0 - 1e-9);
            EXPECT_LE(p.bottom, kPictureH / 2.0 + 1e-9);
        }
    }
}

// A tab on one piece is a blank on its neighbour; only the picture's border is flat; and each
// piece interlocks with something.
TEST(JigsawLayout, NeighboursInterlock) {
    enum { Top, Right, Bottom, Left };
    for (int c = 1; c <= kChoices; ++c) {
        const Layout& l = solveLayout(c);
        auto at = [&](int r, int col) -> const Piece& { return l.pieces[r * l.cols + col]; };
        for (int r = 0; r < l.rows; ++r) {
            for (int col = 0; col < l.cols; ++col) {
                const Piece& p = at(r, col);
                EXPECT_EQ(p.sides[Top] == Side::Flat, r == 0) << c << "/" << p.number;
                EXPECT_EQ(p.sides[Left] == Side::Flat, col == 0) << c << "/" << p.number;
                EXPECT_EQ(p.sides[Bottom] == Side::Flat, r == l.rows - 1) << c << "/" << p.number;
                EXPECT_EQ(p.sides[Right] == Side::Flat, col == l.cols - 1) << c << "/" << p.number;
                if (col + 1 < l.cols) {
                    const Side a = p.sides[Right], b = at(r, col + 1).sides[Left];
                    EXPECT_TRUE((a == Side::Tab && b == Side::Blank) ||
                                (a == Side::Blank && b == Side::Tab))
                        << c << "/" << p.number;
                }
                if (r + 1 < l.rows) {
                    const Side a = p.sides[Bottom], b = at(r + 1, col).sides[Top];
                    EXPECT_TRUE((a == Side::Tab && b == Side::Blank) ||
                                (a == Side::Blank && b == Side::Tab))
                        << c << "/" << p.number;
                }
            }
        }
    }
}

// --- The pack's pieces -------------------------------------------------------------------

struct Coverage {
    long covered = 0, overlapped = 0, outsidePicture = 0, outsideBoard = 0, pixels = 0;
};

// Composites the masks of a choice over a picture of w x h whose pixel (x, y) counts when
// `counts(x, y)` is true, as the scene places them.
template <class Counts>
Coverage composite(int c, int w, int h, Counts counts) {
    constexpr int kBoardW = 632, kBoardH = 630;
    Coverage cov;
    std::vector<int> hits(std::size_t(w) * h, 0);
    const auto& table = choiceTable(c);
    for (int k = 1; k <= int(table.pieces.size()); ++k) {
        const TableRow& row = table.pieces[k - 1];
        auto mask = readPng(packPath(maskName(c, k)));
        if (!mask) {
            ADD_FAILURE() << maskName(c, k) << " missing or not a PNG";
            continue;
        }
        // Board coordinates have y up; the mask and the picture are centred on their points.
        const double maskLeft = row.homeX - mask->width / 2.0;
        const double maskTop = row.homeY + mask->height / 2.0;
        const double picLeft = row.homeX + row.offsetX - w / 2.0;
        const double picTop = row.homeY + row.offsetY + h / 2.0;
        for (int y = 0; y < mask->height; ++y) {
            for (int x = 0; x < mask->width; ++x) {
                if (mask->at(x, y)[3] == 0) continue;
                const double bx = maskLeft + x + 0.5, by = maskTop - y - 0.5;
                if (bx < 0 || bx > kBoardW || by < 0 || by > kBoardH) ++cov.outsideBoard;
                const int px = int(std::floor(bx - picLeft)), py = int(std::floor(picTop - by));
                if (px < 0 || py < 0 || px >= w || py >= h || !counts(px, py)) {
                    ++cov.outsidePicture;
                    continue;
                }
                ++hits[std::size_t(py) * w + px];
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!counts(x, y)) continue;
            ++cov.pixels;
            const int n = hits[std::size_t(y) * w + x];
            cov.covered += n > 0;
            cov.overlapped += n > 1;
        }
    }
    return cov;
}

void expectCoversOnce(const Coverage& cov, const std::string& what) {
    ASSERT_GT(cov.pixels, 0) << what;
    EXPECT_GE(double(cov.covered) / cov.pixels, 0.99) << what;
    EXPECT_LE(double(cov.overlapped) / cov.pixels, 0.01) << what;
    EXPECT_EQ(cov.outsidePicture, 0) << what;
    EXPECT_EQ(cov.outsideBoard, 0) << what;
}

TEST(JigsawPack, MasksOfEachChoiceCoverThePictureAreaOnce) {
    ASSERT_FALSE(assetsDir().empty()) << "TP_ASSETS_DIR is not set";
    for (int c = 1; c <= kChoices; ++c) {
        const Coverage cov = composite(c, kPictureW, kPictureH, [](int, int) { return true; });
        expectCoversOnce(cov, "choice " + std::to_string(c));
    }
}

// The outline is the border of the same shape on the same canvas: every edge pixel of a mask
// lies under the outline's line.
TEST(JigsawPack, OutlinesFollowTheirMasks) {
    for (int c = 1; c <= kChoices; ++c) {
        for (int k = 1; k <= int(choiceTable(c).pieces.size()); ++k) {
            auto mask = readPng(packPath(maskName(c, k)));
            auto line = readPng(packPath(outlineName(c, k)));
            ASSERT_TRUE(mask && line) << c << "/" << k;
            ASSERT_EQ(mask->width, line->width) << c << "/" << k;
            ASSERT_EQ(mask->height, line->height) << c << "/" << k;
            long edge = 0, bare = 0;
            for (int y = 0; y < mask->height; ++y) {
                for (int x = 0; x < mask->width; ++x) {
                    if (mask->at(x, y)[3] == 0) continue;
                    const bool border = x == 0 || y == 0 || x == mask->width - 1 ||
                                        y == mask->height - 1 || !mask->at(x - 1, y)[3] ||
                                        !mask->at(x + 1, y)[3] || !mask->at(x, y - 1)[3] ||
                                        !mask->at(x, y + 1)[3];
                    if (!border) continue;
                    ++edge;
                    bare += line->at(x, y)[3] < 128;
                }
            }
            EXPECT_GT(edge, 0) << c << "/" << k;
            EXPECT_EQ(bare, 0) << maskName(c, k) << ": edge pixels without outline";
        }
    }
}

// --- The pictures ------------------------------------------------------------------------

// The pictures the masks cut, composited as the scene does: every picture pixel is in a piece.
TEST(JigsawPack, PiecesCoverSamplePictures) {
    const std::pair<int, int> samples[] = {{4, 1}, {5, 15}, {6, 8}};
    for (auto [level, n] : samples) {
        auto pic = readPng(packPath(pictureName("Full", level, n)));
        ASSERT_TRUE(pic) << pictureName("Full", level, n);
        for (int c = 1; c <= kChoices; ++c) {
            const Coverage cov = composite(c, pic->width, pic->height,
                                           [&](int x, int y) { return pic->at(x, y)[3] > 0; });
            expectCoversOnce(cov, pictureName("Full", level, n) + " choice " + std::to_string(c));
            // The tables were made for this size: the whole picture is opaque and covered.
            EXPECT_EQ(cov.pixels, long(kPictureW) * kPictureH);
        }
    }
}

TEST(JigsawPack, FullPicturesAreWholeAndDistinct) {
    for (const Level& l : kLevels) {
        std::set<std::string> seen;
        for (int n = 1; n <= l.pictures; ++n) {
            const std::string name = pictureName("Full", l.level, n);
            auto bytes = readFile(packPath(name));
            ASSERT_TRUE(bytes) << name << " is missing";
            EXPECT_TRUE(seen.insert(*bytes).second) << name << " repeats an earlier picture";
            auto size = pngSize(packPath(name));
            ASSERT_TRUE(size) << name << " is not a PNG";
            EXPECT_EQ(size->first, kPictureW) << name;
            EXPECT_EQ(size->second, kPictureH) << name;
        }
    }
}

// Mean colour difference between the thumbnail and its picture shrunk to the thumbnail's size,
// over the thumbnail's middle (its corners are rounded off).
double thumbnailDistance(const Image& thumb, const Image& full) {
    const double s = double(std::min(full.width, full.height)) / thumb.width;
    const double ox = (full.width - thumb.width * s) / 2, oy = (full.height - thumb.height * s) / 2;
    double sum = 0;
    int count = 0;
    for (int ty = 20; ty < thumb.height - 20; ty += 8) {
        for (int tx = 20; tx < thumb.width - 20; tx += 8) {
            const int fx = int(ox + (tx + 0.5) * s), fy = int(oy + (ty + 0.5) * s);
            for (int ch = 0; ch < 3; ++ch)
                sum += std::abs(thumb.at(tx, ty)[ch] - full.at(fx, fy)[ch]);
            ++count;
        }
    }
    return sum / (3.0 * count);
}

TEST(JigsawPack, ThumbnailsShowTheirPictures) {
    for (const Level& l : kLevels) {
        for (int n = 1; n <= l.pictures; ++n) {
            const std::string name = pictureName("Small", l.level, n);
            auto thumb = readPng(packPath(name));
            auto full = readPng(packPath(pictureName("Full", l.level, n)));
            ASSERT_TRUE(thumb && full) << name;
            // About 200 x 200, to sit in the picker's grid of 230 units.
            EXPECT_EQ(thumb->width, 200) << name;
            EXPECT_EQ(thumb->height, 200) << name;
            EXPECT_EQ(thumb->at(0, 0)[3], 0) << name << ": corners are rounded off";
            EXPECT_EQ(thumb->at(100, 100)[3], 255) << name;
            EXPECT_LT(thumbnailDistance(*thumb, *full), 10) << name << " shows another picture";
            if (n > 1) {
                auto other = readPng(packPath(pictureName("Full", l.level, n - 1)));
                ASSERT_TRUE(other);
                EXPECT_GT(thumbnailDistance(*thumb, *other), 10) << name;
            }
        }
    }
}

// Seconds of sound in an MPEG-1/2 layer III stream, counted frame by frame (ID3 tag skipped);
// -1 when the bytes are not such a stream.
double mp3Seconds(const std::string& b) {
    std::size_t i = 0;
    if (b.size() > 10 && b.compare(0, 3, "ID3") == 0)
        i = 10 + (std::size_t(b[6] & 0x7f) << 21 | std::size_t(b[7] & 0x7f) << 14 |
                  std::size_t(b[8] & 0x7f) << 7 | std::size_t(b[9] & 0x7f));
    static const int kRates[2][16] = {
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},       // MPEG-2
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};  // MPEG-1
    static const int kFreqs[2][3] = {{22050, 24000, 16000}, {44100, 48000, 32000}};
    double seconds = 0;
    int frames = 0;
    while (i + 4 <= b.size()) {
        const auto u = [&](std::size_t k) {
            return unsigned(static_cast<unsigned char>(b[i + k]));
        };
        if (u(0) != 0xff || (u(1) & 0xe0) != 0xe0 || ((u(1) >> 1) & 3) != 1) break;
        const int mpeg1 = (u(1) >> 3) & 1;
        const int rate = kRates[mpeg1][u(2) >> 4], fi = (u(2) >> 2) & 3;
        if (rate == 0 || fi == 3) break;
        const int freq = kFreqs[mpeg1][fi];
        const int samples = mpeg1 ? 1152 : 576;
        const std::size_t len = std::size_t(samples / 8 * rate * 1000 / freq + ((u(2) >> 1) & 1));
        seconds += double(samples) / freq;
        ++frames;
        i += len;
    }
    return frames > 0 ? seconds : -1;
}

TEST(JigsawPack, Level5NamesAreSpoken) {
    std::set<std::string> seen;
    for (int n = 1; n <= 15; ++n) {
        const std::string name = "L5_Obj_S" + std::to_string(n) + ".mp3";
        auto bytes = readFile(packPath(name));
        ASSERT_TRUE(bytes) << name << " is missing";
        const double s = mp3Seconds(*bytes);
        EXPECT_GE(s, 0.25) << name << " is not an MP3 long enough to say a word";
        EXPECT_LE(s, 2.5) << name << " is longer than a name";
        EXPECT_TRUE(seen.insert(*bytes).second) << name << " repeats another name";
    }
}

}  // namespace
