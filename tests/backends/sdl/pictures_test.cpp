// The geometry the engine uses and the pixels the renderer decodes agree on every size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "backends/gles2/image.h"
#include "backends/gles2/picture_info.h"
#include "engine/twins.h"
#include "rig.h"

namespace tp::sdl::test {
namespace {

// Holds three readers of a PNG, the header reader, PictureInfo and the full decoder, to one answer
// about its size, so geometry laid out before decoding fits the pixels that arrive later. The size
// tests write pictures into a temporary folder, or walk the folder named by an environment
// variable, and pass each path to this shared check. The remaining tests look at decoded bytes and
// at how broken, absent and oversized files are refused.
void expectSameSize(const std::string& path) {
    SCOPED_TRACE(path);
    auto header = readPngSize(path);
    auto info = gles2::PictureInfo().pictureSize(path);
    auto decoded = loadPicture(path);
    // Must come before the dereferences below. It leaves only this helper, so a caller's loop
    // still goes on to its next picture.
    ASSERT_TRUE(header && info && decoded);
    EXPECT_EQ(*info, *header);
    EXPECT_EQ(float(decoded->width), header->width);
    EXPECT_EQ(float(decoded->height), header->height);
}

TEST(Pictures, OddSizesDecodeToTheHeaderSize) {
    TempDir dir;
    // Unequal sides such as 37 x 23 would expose a swapped width and height.
    const int sizes[][2] = {{1, 1}, {37, 23}, {100, 3}, {257, 129}};
    for (auto [w, h] : sizes) {
        std::string p = dir.file(std::to_string(w) + "x" + std::to_string(h) + ".png");
        writeSolid(p, w, h, kRed);
        expectSameSize(p);
    }
}

TEST(Pictures, EveryPictureOfThePackDecodesToItsHeaderSize) {
    const char* dir = std::getenv("TP_ASSETS_DIR");
    // The null test comes first because a path cannot be built from a null pointer.
    if (!dir || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no asset pack built";
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".png") continue;
        expectSameSize(e.path().string());
        ++n;
    }
    // Without this an empty folder would pass with nothing compared.
    if (n == 0) GTEST_SKIP() << "the asset pack has no pictures yet";
}

TEST(Pictures, DecodedPixelsArePremultiplied) {
    TempDir dir;
    writeSolid(dir.file("p.png"), 2, 2, {200, 100, 50, 128});
    auto img = loadPicture(dir.file("p.png"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->rgba[0], 100);  // 200 * 128 / 255, rounded
    // 100 * 128 / 255 is 50.2 and 50 * 128 / 255 is 25.1; alpha itself stays unscaled.
    EXPECT_EQ(img->rgba[1], 50);
    EXPECT_EQ(img->rgba[2], 25);
    EXPECT_EQ(img->rgba[3], 128);
}

TEST(Pictures, BrokenFilesAreRefusedWithAReason) {
    TempDir dir;
    {
        FILE* f = std::fopen(dir.file("broken.png").c_str(), "wb");
        ASSERT_TRUE(f);
        // The eight signature bytes are right and no valid chunk follows, so checking the
        // signature alone would accept this file.
        std::fputs("\x89PNG\r\n\x1a\n not really", f);
        std::fclose(f);
    }
    for (const char* name : {"broken.png", "absent.png"}) {
        std::string error;
        EXPECT_FALSE(loadPicture(dir.file(name), &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_FALSE(gles2::PictureInfo().pictureSize(dir.file(name))) << name;
    }
}

// A header declaring 100000 x 100000 would make the decoder ask for 40 GB: refused with a
// reason before any pixel memory, like any other unreadable picture.
TEST(Pictures, AHeaderDeclaringAHugeSizeIsRefusedBeforeDecoding) {
    TempDir dir;
    // The two thin sizes hold few pixels, so they are refused for one side alone and not for their
    // area.
    const uint32_t sizes[][2] = {{100000, 100000}, {8193, 1}, {1, 8193}, {20000, 20000}};
    for (auto [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::string p = dir.file("huge.png");
        writeDeclaredSize(p, w, h);
        std::string error;
        EXPECT_FALSE(loadPicture(p, &error));
        // The text is checked so that a refusal for another reason, such as missing image data,
        // does not pass.
        EXPECT_NE(error.find("larger than"), std::string::npos) << error;
        EXPECT_FALSE(gles2::PictureInfo().pictureSize(p)) << "drawn as the placeholder";
    }
    // The limit itself is still a picture; a lower limit (a small GPU) is kept too.
    writeSolid(dir.file("edge.png"), gles2::kPictureSideLimit, 1, kRed);
    EXPECT_TRUE(loadPicture(dir.file("edge.png")));
    std::string error;
    // The third argument lowers the side limit for this call, so the file accepted just above is
    // now refused.
    EXPECT_FALSE(loadPicture(dir.file("edge.png"), &error, 4096));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tp::sdl::test
