// Clouds: where each one starts from the random source, how long it flies, that it goes away
// at the end, and the 5-s rhythm of a scene's clouds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "kit/kit.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// Checks the clouds against numbers predicted from the game's own random source. A copy of that
// source is read first, giving the height and flight time the next cloud must have; the cloud is
// then made and followed frame by frame until it leaves its background. Further tests fly 200
// clouds together to cover the range of times, and count what a scene's repeating timer makes. A
// prediction holds only if nothing else draws a random number between it and the cloud.
struct Flight {
    float y;
    double seconds;
};

/// What the next cloud must do, read from a copy of the game's random source.
Flight nextFlight(tp::Headless& h, kit::CloudBand band) {
    // Drawing from a copy leaves the game's own source where it was, so the cloud draws these same
    // two numbers.
    tp::Random copy = h.engine().random();
    // Dividing by 2^32 maps the draw to the range from 0 up to but not including 1.
    const double u = copy.next() / 4294967296.0;
    const double u2 = copy.next() / 4294967296.0;
    // The first draw sets the height and the second the time, and Create_Cloud must draw in that
    // order. With 0.5 for both, the cloud flies at the middle of the band for 15 s.
    return {band.base + static_cast<float>(u * band.band), 10 + 10 * u2};
}

TEST(Clouds, StartRightOfTheScreenInTheBandAndFlyOffInTheirTime) {
    for (const kit::CloudBand band : {kit::kMenuClouds, kit::kLevelBoardClouds}) {
        for (uint64_t seed : {1u, 7u, 99u}) {
            const Profile& p = seed == 7u ? k4by3 : k16by9;
            SCOPED_TRACE("base " + std::to_string(band.base) + " seed " + std::to_string(seed) +
                         " " + p.name);
            Stage stage(p, seed);
            auto* bg = stage.scene->addChild(tp::Sprite::create("Main_BG.png"), 0);
            // A second child shows that only the cloud goes: the count falls from 2 to 1, not to
            // 0.
            bg->addChild(tp::Sprite::create("Tree.png"), 1);
            const Flight f = nextFlight(stage.h, band);
            tp::Sprite* cloud = kit::Create_Cloud(*bg, band);

            EXPECT_EQ(cloud->picture(), "Cloud_1.png");
            EXPECT_EQ(cloud->parent(), bg);
            EXPECT_EQ(cloud->localZOrder(), 0);
            EXPECT_EQ(cloud->position(), tp::Vec2(1524, f.y));
            EXPECT_GE(cloud->position().y, band.base);
            EXPECT_LT(cloud->position().y, band.base + band.band);
            EXPECT_EQ(cloud->scaleX(), 1.0f) << "clouds are not x-scaled";

            // Rounded down to the last whole frame before the end: 12.34 s is 740.4 frames, so the
            // cloud still flies at 740 and is gone at 741.
            const int frames = static_cast<int>(std::floor(f.seconds * 60));
            stage.h.stepFrames(frames);
            EXPECT_GT(cloud->position().x, -476) << "still flying just before the end";
            EXPECT_EQ(bg->childCount(), 2u);
            stage.h.stepFrames(1);
            EXPECT_EQ(bg->childCount(), 1u) << "the cloud removed itself at x = -476";
        }
    }
}

TEST(Clouds, FlightsTakeTenToTwentySecondsAndStayInTheBand) {
    // 200 clouds at once, each timed from its start to the frame it is gone.
    Stage stage;
    auto* bg = stage.scene->addChild(tp::Sprite::create("Level_BG.png"), 0);
    std::vector<tp::Node*> flying;
    for (int i = 0; i < 200; ++i) {
        tp::Sprite* cloud = kit::Create_Cloud(*bg, kit::kLevelBoardClouds);
        EXPECT_GE(cloud->position().y, 700);
        EXPECT_LT(cloud->position().y, 768);
        flying.push_back(cloud);
    }
    std::vector<double> seconds;
    // The limit of 1500 frames leaves 5 s beyond the longest flight, so a cloud that never goes
    // fails the test instead of hanging it.
    for (int frame = 1; frame <= 25 * 60 && !flying.empty(); ++frame) {
        stage.h.stepFrames(1);
        const auto& left = bg->children();
        std::erase_if(flying, [&](tp::Node* c) {
            // A removed cloud no longer exists, so its pointer is only looked up among the
            // children and not followed.
            if (std::find(left.begin(), left.end(), c) != left.end()) return false;
            seconds.push_back(frame / 60.0);
            return true;
        });
    }
    EXPECT_TRUE(flying.empty()) << flying.size() << " clouds still flying after 25 s";
    ASSERT_EQ(seconds.size(), 200u);
    const auto [shortest, longest] = std::minmax_element(seconds.begin(), seconds.end());
    EXPECT_GE(*shortest, 10.0);
    // One extra frame is allowed, since the end of a flight is only seen at the next whole frame.
    EXPECT_LE(*longest, 20.0 + 1 / 60.0);
    // If the times are spread evenly, 200 flights all missing the first second of the range has a
    // chance of 0.9^200, below one in a billion.
    EXPECT_LT(*shortest, 11.0) << "the whole range is used";
    EXPECT_GT(*longest, 19.0) << "the whole range is used";
}

TEST(Clouds, ASceneMakesOneAtOnceAndAnotherEveryFiveSeconds) {
    Stage stage;
    auto* bg = stage.scene->addChild(tp::Sprite::create("Main_BG.png"), 0);
    int made = 0;
    kit::startClouds(*stage.scene, [&] {
        ++made;
        kit::Create_Cloud(*bg, kit::kMenuClouds);
    });
    EXPECT_EQ(made, 1);
    stage.h.stepFrames(299);
    EXPECT_EQ(made, 1);
    stage.h.stepFrames(1);
    EXPECT_EQ(made, 2);
    stage.h.stepSeconds(60);
    // 2 clouds after 5 s plus one for each 5 s of the next 60 makes 2 + 12 = 14.
    EXPECT_EQ(made, 14);
    // A cloud lives at most 20 s, so at most five fly at once.
    EXPECT_LE(bg->childCount(), 5u);
    // At 65 s the clouds made at 60 and 65 s are at most 5 s old, and a flight takes at least 10.
    EXPECT_GE(bg->childCount(), 2u);
}

}  // namespace
}  // namespace kit_test
