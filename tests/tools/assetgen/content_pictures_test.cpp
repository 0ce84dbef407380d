// The matching objects and their targets, the letters and their outlines, the picture cards,
// the celebration items and the voices that name content: every file is there, decodes, fits
// the places the scenes put it in, and pairs that belong together match.
#include <gtest/gtest.h>

#include <string>

#include "content_other_support.h"

using namespace packtest;

namespace {

std::string name(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Share of the pixels that `a` covers (alpha above `cut`) that `b` covers too.
double covered(const Image& a, const Image& b, int cut) {
    if (a.width != b.width || a.height != b.height) return 0;
    int in = 0, both = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y)[3] > cut) {
                ++in;
                if (b.at(x, y)[3] > 0) ++both;
            }
    return in ? double(both) / in : 0;
}

bool samePixels(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

void expectMp3(const std::string& file) {
    auto bytes = readFile(packPath(file));
    ASSERT_TRUE(bytes) << file << " is missing";
    ASSERT_GT(bytes->size(), 1000u) << file << " is too short to say anything";
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data());
    const bool id3 = bytes->compare(0, 3, "ID3") == 0;
    const bool frame = b[0] == 0xff && (b[1] & 0xe0) == 0xe0;
    EXPECT_TRUE(id3 || frame) << file << " is not an MP3";
}

TEST(ContentPictures, MatchingObjectsAndTheirSilhouettes) {
    ASSERT_FALSE(assetsDir().empty()) << "TP_ASSETS_DIR is not set";
    for (int n = 1; n <= 37; ++n) {
        SCOPED_TRACE("object " + std::to_string(n));
        const Image object = packImage(name("L1_Obj_1_%d.png", n));
        const Image target = packImage(name("L1_Obj_2_%d.png", n));
        ASSERT_GT(object.width, 0);
        ASSERT_EQ(object.width, target.width);
        ASSERT_EQ(object.height, target.height);
        // Three targets stand 200 units apart on the board.
        EXPECT_LE(object.width, 200);
        EXPECT_LE(object.height, 200);
        // The same shape: the silhouette covers the object and hardly more.
        EXPECT_GE(covered(object, target, 128), 0.97);
        EXPECT_GE(covered(target, object, 128), 0.9);
        double lum = 0;
        int count = 0;
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x)
                if (target.at(x, y)[3] > 128) {
                    lum += luminance(target.at(x, y));
                    ++count;
                }
        ASSERT_GT(count, 2000);
        EXPECT_LT(lum / count, 100) << "the target is not a dark silhouette";
        expectMp3(name("L1_Obj_S%d.mp3", n));
    }
}

TEST(ContentPictures, LettersOutlinesAndCards) {
    for (int n = 1; n <= 26; ++n) {
        SCOPED_TRACE("letter " + std::to_string(n));
        for (int style = 1; style <= 2; ++style) {
            const Image letter = packImage(name("L7_Alpha_A%d_%d.png", style, n));
            const Image outline = packImage(name("L7_Alpha_B%d_%d.png", style, n));
            ASSERT_GT(letter.width, 0);
            ASSERT_EQ(letter.width, outline.width) << "outline is not the letter's size";
            ASSERT_EQ(letter.height, outline.height);
            // Letters wait 220 units apart at 0.8 scale; outlines stand 240 apart and grow to
            // 1.2 under the finger.
            EXPECT_LT(letter.height * 0.8, 220);
            EXPECT_LE(outline.width * 1.2, 240);
            // A dropped letter lies on its outline.
            EXPECT_GE(covered(letter, outline, 200), 0.85);
            EXPECT_GE(covered(outline, letter, 100), 0.85);
        }
        EXPECT_FALSE(samePixels(packImage(name("L7_Alpha_A1_%d.png", n)),
                                packImage(name("L7_Alpha_A2_%d.png", n))))
            << "capital and small letter are the same picture";
        if (n > 1) {
            EXPECT_FALSE(samePixels(packImage(name("L7_Alpha_A1_%d.png", n)),
                                    packImage(name("L7_Alpha_A1_%d.png", n - 1))));
        }
        const auto card = pngSize(packPath(name("L7_Alpha_3_%d.png", n)));
        ASSERT_TRUE(card);
        // A card lands on a board slot; slots are 240 units apart in a row, rows 300 apart.
        EXPECT_LE(card->first, 240);
        EXPECT_LE(card->second, 300);
        expectMp3(name("L7_Obj_S%d.mp3", n));
    }
}

TEST(ContentPictures, CelebrationItems) {
    for (int kind = 1; kind <= 2; ++kind)
        for (int r = 1; r <= (kind == 2 ? 5 : 4); ++r) {
            const Image item = packImage(name("Effect_Item_%d_%d.png", kind, r));
            EXPECT_GE(item.width, 60) << kind << "_" << r;
            EXPECT_LE(item.width, 200) << kind << "_" << r;
            EXPECT_LE(item.height, 200) << kind << "_" << r;
        }
    for (int kind = 1; kind <= 2; ++kind)
        for (int r = 2; r <= 4; ++r)
            EXPECT_FALSE(samePixels(packImage(name("Effect_Item_%d_%d.png", kind, r)),
                                    packImage(name("Effect_Item_%d_%d.png", kind, r - 1))))
                << "celebration items of kind " << kind << " repeat";
}

TEST(ContentPictures, CutoutNamesAreSpoken) {
    for (int p = 1; p <= 29; ++p) expectMp3(name("L2_Obj_S%d.mp3", p));
}

}  // namespace
