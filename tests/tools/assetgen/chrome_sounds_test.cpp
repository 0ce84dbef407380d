// The effects, music and voices of the pack's first part: real MP3s (decoded as the game's
// player does), of a plausible length, not silent, at a similar loudness; the music loops
// without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "pack_files.h"

using namespace packtest;

namespace {

struct Expect {
    std::string name;
    double minSeconds, maxSeconds;
};

std::vector<Expect> chromeSounds() {
    std::vector<Expect> e;
    for (int n : {1, 2, 7, 11, 12}) e.push_back({"Tap_" + std::to_string(n) + ".mp3", 0.05, 1.2});
    for (int n = 1; n <= 5; ++n) e.push_back({"Sparkle_S_" + std::to_string(n) + ".mp3", 0.2, 2.5});
    for (int n = 1; n <= 4; ++n) e.push_back({"LC_S" + std::to_string(n) + ".mp3", 0.8, 4});
    for (int n = 1; n <= 9; ++n) e.push_back({"Vocal_S_" + std::to_string(n) + ".mp3", 0.3, 2.5});
    for (int n = 1; n <= 26; ++n) e.push_back({"Alpha_S" + std::to_string(n) + ".mp3", 0.2, 1.5});
    return e;
}

double db(double v) {
    return 20 * std::log10(std::max(v, 1e-9));
}

TEST(ChromeSounds, EveryClipIsAnAudibleMp3OfPlausibleLength) {
    std::vector<double> loudness;
    for (const auto& e : chromeSounds()) {
        auto a = decodeMp3(packPath(e.name));
        ASSERT_TRUE(a) << e.name << " is missing or does not decode as MP3";
        EXPECT_GE(a->seconds(), e.minSeconds) << e.name;
        EXPECT_LE(a->seconds(), e.maxSeconds) << e.name;
        EXPECT_GT(a->peak(), 0.1) << e.name << " is (nearly) silent";
        EXPECT_LE(a->peak(), 1.0) << e.name;
        loudness.push_back(db(a->rms()));
    }
    // Levelled: every clip within 6 dB of the middle one.
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    const auto all = chromeSounds();
    for (size_t i = 0; i < loudness.size(); ++i) EXPECT_NEAR(loudness[i], median, 6) << all[i].name;
}

TEST(ChromeSounds, ClipsStartPromptlyAfterTrimming) {
    // A tap that starts 100 ms late feels broken: the first loud sample comes early.
    for (const auto& e : chromeSounds()) {
        auto a = decodeMp3(packPath(e.name));
        ASSERT_TRUE(a) << e.name;
        size_t first = 0;
        while (first < a->samples.size() && std::fabs(a->samples[first]) < 0.02) ++first;
        EXPECT_LT(double(first) / a->rate, 0.08) << e.name;
    }
}

TEST(ChromeSounds, MusicIsACheerfulLoopThatJoinsWithoutAClick) {
    auto a = decodeMp3(packPath("BG_S.mp3"));
    ASSERT_TRUE(a);
    EXPECT_GE(a->seconds(), 30);
    EXPECT_LE(a->seconds(), 60);
    EXPECT_GT(a->rms(), 0.03);
    // Where the end meets the start the wave moves on as it does inside the clip: the jump
    // across the seam is no bigger than twice the step that only 1 % of the clip's steps exceed.
    std::vector<float> steps;
    for (size_t i = 1; i < a->samples.size(); ++i)
        steps.push_back(std::fabs(a->samples[i] - a->samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const double p99 = steps[steps.size() * 99 / 100];
    const double seam = std::fabs(a->samples.front() - a->samples.back());
    EXPECT_LE(seam, std::max(2 * p99, 0.01));
    // And it does not fade out or in there: the last and first half seconds are as loud as
    // the whole.
    const size_t half = size_t(a->rate / 2);
    auto rmsOf = [&](size_t from) {
        double s = 0;
        for (size_t i = from; i < from + half; ++i) s += double(a->samples[i]) * a->samples[i];
        return std::sqrt(s / double(half));
    };
    EXPECT_GT(rmsOf(0), 0.4 * a->rms());
    EXPECT_GT(rmsOf(a->samples.size() - half), 0.4 * a->rms());
}

}  // namespace
