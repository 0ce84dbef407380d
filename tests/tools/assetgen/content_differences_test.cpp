// The spot-the-difference pictures against their "Find_V2" points: everything that differs
// between the two halves lies inside the five tolerance boxes ("Hide_Box.png" centred on each
// point), and each box holds a difference a child sees at a glance: not the same thing nudged a
// little, not a many-coloured thing with its hues turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content_other_support.h"

using namespace packtest;

namespace {

constexpr int kPictures = 25;
constexpr int kHalfW = 512, kHalfH = 656;
// A pixel counts as different above this, and a difference is visible with this many pixels
// plainly different.
constexpr int kNoise = 24;
constexpr int kPlain = 60;
constexpr int kVisiblePixels = 250;
// A change of what is drawn shows in this many pixels of plainly other lightness; turned hues
// keep the lightness of every pixel, so a recoloured thing changes barely any.
constexpr double kPlainLightness = 40;
constexpr int kShapePixels = 100;
// A thing that only sits a little further over in the right half is hard to see even when many
// pixels differ: no shift of the right half's box by up to this many pixels may cancel a
// difference.
constexpr int kNudge = 24;

struct Spot {
    double x0, y0, x1, y1;  // picture rows from the top
    bool contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

class Differences : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(assetsDir().empty()) << "TP_ASSETS_DIR is not set";
        find = packData().find;
        ASSERT_GE(find.size(), std::size_t(kPictures));
        const auto box = pngSize(packPath("Hide_Box.png"));
        ASSERT_TRUE(box) << "Hide_Box.png";
        boxW = box->first;
        boxH = box->second;
    }

    std::vector<Spot> spots(int n) {
        std::vector<Spot> out;
        const auto& entry = find[std::size_t(n - 1)];
        for (int i = 0; i < 5; ++i) {
            auto pt = readPoint(entry[std::size_t(i)]);
            if (!pt) {
                ADD_FAILURE() << "picture " << n << ": point " << entry[std::size_t(i)];
                continue;
            }
            const double cy = kHalfH - pt->y;
            out.push_back(
                {pt->x - boxW / 2.0, cy - boxH / 2.0, pt->x + boxW / 2.0, cy + boxH / 2.0});
        }
        return out;
    }

    std::vector<std::vector<std::string>> find;
    int boxW = 0, boxH = 0;
};

TEST_F(Differences, EveryPictureHasFivePointsInsideAHalf) {
    ASSERT_GE(find.size(), std::size_t(kPictures));
    for (int n = 1; n <= kPictures; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        ASSERT_GE(find[std::size_t(n - 1)].size(), 5u);
        const auto s = spots(n);
        ASSERT_EQ(s.size(), 5u);
        for (std::size_t a = 0; a < s.size(); ++a) {
            EXPECT_TRUE(s[a].x0 >= 0 && s[a].y0 >= 0 && s[a].x1 <= kHalfW && s[a].y1 <= kHalfH)
                << "box " << a << " leaves the half";
            // Two overlapping boxes would let one tap find two differences.
            for (std::size_t b = a + 1; b < s.size(); ++b)
                EXPECT_FALSE(s[a].x0 < s[b].x1 && s[b].x0 < s[a].x1 && s[a].y0 < s[b].y1 &&
                             s[b].y0 < s[a].y1)
                    << "boxes " << a << " and " << b << " overlap";
        }
    }
}

TEST_F(Differences, HalvesDifferOnlyInsideTheFiveBoxesAndVisiblyInEach) {
    for (int n = 1; n <= kPictures; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        const Image img = packImage("L8_Img_" + std::to_string(n) + ".png");
        ASSERT_EQ(img.width, 2 * kHalfW);
        ASSERT_EQ(img.height, kHalfH);
        const auto s = spots(n);
        ASSERT_EQ(s.size(), 5u);
        int outside = 0;
        std::vector<int> plain(5, 0);
        for (int y = 0; y < kHalfH; ++y)
            for (int x = 0; x < kHalfW; ++x) {
                const int d = colorDistance(img.at(x, y), img.at(x + kHalfW, y));
                if (d <= kNoise) continue;
                bool in = false;
                for (std::size_t i = 0; i < 5; ++i)
                    if (s[i].contains(x, y)) {
                        in = true;
                        if (d > kPlain) ++plain[i];
                    }
                if (!in) ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels differ outside every tolerance box";
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_GE(plain[i], kVisiblePixels) << "difference " << i << " is hard to see";
    }
}

TEST_F(Differences, NoDifferenceIsOnlyASmallNudge) {
    // Plainly different pixels of one half's box against the other half moved by (dx, dy):
    // what stays when the best nudge is taken off. Counted over each half's box in turn, so that
    // a thing only one half holds is always inside the counted box.
    auto residual = [](const Image& img, const Spot& box, bool rightFixed) {
        int fewest = -1;
        for (int dy = -kNudge; dy <= kNudge; dy += 4)
            for (int dx = -kNudge; dx <= kNudge; dx += 4) {
                int plain = 0;
                for (int y = int(box.y0); y < int(box.y1); ++y)
                    for (int x = int(box.x0); x < int(box.x1); ++x) {
                        const int ox = x + dx, oy = y + dy;
                        if (ox < 0 || ox >= kHalfW || oy < 0 || oy >= kHalfH) continue;
                        const unsigned char* fixed = img.at(rightFixed ? x + kHalfW : x, y);
                        const unsigned char* moved = img.at(rightFixed ? ox : ox + kHalfW, oy);
                        plain += colorDistance(fixed, moved) > kPlain;
                    }
                if (fewest < 0 || plain < fewest) fewest = plain;
            }
        return fewest;
    };
    for (int n = 1; n <= kPictures; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        const Image img = packImage("L8_Img_" + std::to_string(n) + ".png");
        ASSERT_EQ(img.width, 2 * kHalfW);
        const auto s = spots(n);
        for (std::size_t i = 0; i < s.size(); ++i)
            EXPECT_GE(std::max(residual(img, s[i], false), residual(img, s[i], true)),
                      kVisiblePixels)
                << "difference " << i << " is the same thing nudged a little";
    }
}

TEST_F(Differences, ARecolouredThingChangesItsColourNotOnlyItsHues) {
    // A difference either changes what is drawn (the lightness pattern) or plainly changes the
    // colour it is drawn in. Turning the hues of a many-coloured thing (a rainbow lollipop) keeps
    // both: the same swirl of colours, seen as the same thing.
    for (int n = 1; n <= kPictures; ++n) {
        SCOPED_TRACE("picture " + std::to_string(n));
        const Image img = packImage("L8_Img_" + std::to_string(n) + ".png");
        ASSERT_EQ(img.width, 2 * kHalfW);
        const auto s = spots(n);
        for (std::size_t i = 0; i < s.size(); ++i) {
            int shapes = 0, changed = 0;
            double left[3] = {0, 0, 0}, right[3] = {0, 0, 0};
            for (int y = int(s[i].y0); y < int(s[i].y1); ++y)
                for (int x = int(s[i].x0); x < int(s[i].x1); ++x) {
                    const unsigned char* l = img.at(x, y);
                    const unsigned char* r = img.at(x + kHalfW, y);
                    if (colorDistance(l, r) <= kNoise) continue;
                    ++changed;
                    shapes += std::abs(luminance(l) - luminance(r)) > kPlainLightness;
                    for (int k = 0; k < 3; ++k) left[k] += l[k], right[k] += r[k];
                }
            double colour = 0;
            for (int k = 0; k < 3; ++k)
                colour = std::max(colour, std::abs(left[k] - right[k]) / std::max(changed, 1));
            EXPECT_TRUE(shapes >= kShapePixels || colour >= kPlain)
                << "difference " << i << ": " << shapes << " pixels change lightness, the colour "
                << colour;
        }
    }
}

TEST_F(Differences, ThumbnailsFitThePickerGrid) {
    for (int n = 1; n <= kPictures; ++n) {
        const auto size = pngSize(packPath("L8_Small_" + std::to_string(n) + ".png"));
        ASSERT_TRUE(size) << n;
        // Thumbnails stand 230 units apart in the picker.
        EXPECT_GE(size->first, 150);
        EXPECT_LE(size->first, 220);
        EXPECT_GE(size->second, 150);
        EXPECT_LE(size->second, 220);
        EXPECT_TRUE(readPng(packPath("L8_Small_" + std::to_string(n) + ".png")));
    }
}

}  // namespace
