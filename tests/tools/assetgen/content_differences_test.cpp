// The spot-the-difference pictures against their "Find_V2" points: everything that differs
// between the two halves lies inside the five tolerance boxes ("Hide_Box.png" centred on each
// point), and each box holds a difference a child can see.
#include <gtest/gtest.h>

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
