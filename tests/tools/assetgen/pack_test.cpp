// The pack as a whole: every file the manifest names is there and decodes, and the shipped font
// is the free font, unmodified.
#include <gtest/gtest.h>

#include "pack_files.h"

using namespace packtest;

namespace {

TEST(Pack, EveryManifestFileExistsAndDecodes) {
    ASSERT_FALSE(assetsDir().empty()) << "TP_ASSETS_DIR is not set";
    const auto names = manifest();
    ASSERT_FALSE(names.empty()) << "manifest.txt is missing or empty";
    for (const auto& n : names) {
        const std::string path = packPath(n);
        auto bytes = readFile(path);
        // ASSERT ends the test at the first missing file, which also guards the dereference on the
        // next line; a failed EXPECT lets the loop go on.
        ASSERT_TRUE(bytes) << n << " is listed but missing";
        EXPECT_GT(bytes->size(), 0u) << n;
        // Only pictures are decoded here; for other kinds it is enough to be present and not
        // empty.
        if (endsWith(n, ".png")) {
            auto img = readPng(path);
            ASSERT_TRUE(img) << n << " does not decode";
            EXPECT_GT(img->width, 0) << n;
        }
    }
}

TEST(Pack, FontIsTheFreeRoundedFontUnmodified) {
    auto shipped = readFile(packPath("Arial Rounded Bold.ttf"));
    auto original = readFile("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf");
    ASSERT_TRUE(shipped);
    ASSERT_TRUE(original);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole binary fonts, as
    // EXPECT_EQ would.
    EXPECT_TRUE(*shipped == *original);
}

TEST(Pack, CreditsNameEverySource) {
    // The search below is for exact, case-sensitive substrings anywhere in the credits, and each
    // missing one is reported on its own.
    auto credits = readFile(packPath("CREDITS.md"));
    ASSERT_TRUE(credits);
    for (const char* source :
         {"Comfortaa", "Open Font License", "fluentui-emoji", "Microsoft", "Festival",
          "festvox-us-slt-hts", "htsengine", "Modified", "PREAMBLE"})
        EXPECT_NE(credits->find(source), std::string::npos) << source;
}

}  // namespace
