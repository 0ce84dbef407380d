// The seven particle lists read by the engine's own reader, as the game reads them.
#include <gtest/gtest.h>

#include "engine/particle_system.h"
#include "engine/plist.h"
#include "pack_files.h"

namespace {

TEST(ChromeParticlesEngine, TheEngineReadsEveryList) {
    for (const char* name :
         {"LC_Part_1.plist", "Tap_Part_2.plist", "LC_Part_3.plist", "LC_Part_2.plist",
          "BG_Part_1.plist", "Spark_Part_1.plist", "Tap_Part_3.plist"}) {
        tp::PlistError perr;
        auto root = tp::readPlistFile(packtest::packPath(name), &perr);
        // A failure must stop here, because root is dereferenced just below; the same holds for
        // config.
        ASSERT_TRUE(root) << perr.text();
        std::string error;
        auto config = tp::ParticleConfig::fromPlist(*root, name, &error);
        ASSERT_TRUE(config) << name << ": " << error;
        EXPECT_FALSE(config->texture.empty()) << name;
        EXPECT_TRUE(packtest::readPng(packtest::packPath(config->texture))) << name;
        // A list may emit in one burst, at a steady rate, or both. The sum accepts each of these
        // and refuses a list in which both are zero.
        EXPECT_GT(config->burstCount + config->emissionRate, 0) << name;
    }
}

}  // namespace
