// The game-wide values: names, types and start values as the rest of the game relies on them,
// and the random source the shuffles use.
#include "app/globals.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "app/game_random.h"
#include "engine/headless.h"

namespace tp::test {
namespace {

// Each value is held as a pointer to the global, so this reads its current content. std::to_string
// promotes a bool to int, giving "1" or "0", and prints a float with six decimals, hence
// "0.000000" in the table below.
std::string valueText(const GameValue& v) {
    return std::visit([](auto* p) { return std::to_string(*p); }, v.value);
}

// Values of several types are changed first, so the reset has something to undo. Comparing whole
// maps also fails when a value is added to or dropped from the game without updating this table.
TEST(GameValues, EveryValueStartsAtItsStartValueAndResetBringsItBack) {
    const std::map<std::string, std::string> start{
        {"MUSIC", "1"},          {"INFO_POPUP", "1"},   {"LEVEL_STORE", "1"},
        {"SCALE_X", "0.000000"}, {"PLUS_X", "0"},       {"eDeviceScreenHeight", "0.000000"},
        {"L2_IMG", "1"},         {"L3_IMG", "1"},       {"L4_IMG", "1"},
        {"L5_IMG", "1"},         {"L6_IMG", "1"},       {"L8_STORE", "1"},
        {"L7_STORE", "0"},       {"STORE_CUT1", "1"},   {"STORE_CUT2", "1"},
        {"STORE_CUT3", "1"},     {"STORE_CUT", "0"},    {"JIGSAW_BG", "1"},
        {"JIGSAW_LINE", "0"},    {"ALPHA_BOOL", "1"},   {"SHUFFLE_BOOL", "0"},
        {"FIRST_TIME_1", "1"},   {"FIRST_TIME_2", "1"}, {"FIRST_TIME_3", "1"},
        {"VocalSound", "0"},     {"L2_MAX", "29"},      {"L3_MAX", "29"},
        {"L4_MAX", "50"},        {"L5_MAX", "15"},      {"L6_MAX", "15"},
        {"L8_MAX", "25"},
    };
    MUSIC = 0;
    JIGSAW_LINE = true;
    SCALE_X = 0.65f;
    VocalSound = 12;
    resetGameValues();
    std::map<std::string, std::string> seen;
    for (const GameValue& v : gameValues()) seen[v.name] = valueText(v);
    EXPECT_EQ(seen, start);
}

TEST(GameValues, TypesAreThoseTheScenesAreWrittenFor) {
    static_assert(std::is_same_v<decltype(MUSIC), int>);
    static_assert(std::is_same_v<decltype(INFO_POPUP), bool>);
    static_assert(std::is_same_v<decltype(SCALE_X), float>);
    static_assert(std::is_same_v<decltype(PLUS_X), int32_t>);
    static_assert(std::is_same_v<decltype(eDeviceScreenHeight), float>);
    static_assert(std::is_same_v<decltype(VocalSound), unsigned int>);
    static_assert(std::is_same_v<decltype(JIGSAW_LINE), bool>);
    static_assert(std::is_same_v<decltype(L8_MAX), const int>);
    SUCCEED();
}

// The headless engine lives only for this call, so each call starts its random source afresh from
// the seed.
std::vector<int> shuffledWith(uint64_t seed) {
    HeadlessOptions o;
    o.seed = seed;
    Headless h(o);
    std::vector<int> v(20);
    std::iota(v.begin(), v.end(), 1);
    tp::shuffle(v.begin(), v.end());
    return v;
}

TEST(GameRandom, TheSameSeedShufflesTheSameWayAndAnotherSeedDoesNot) {
    EXPECT_EQ(shuffledWith(42), shuffledWith(42));
    EXPECT_NE(shuffledWith(42), shuffledWith(43));
    // With 20 elements there are about 2.4e18 orders, so two different seeds giving the same one
    // is not a practical concern.
    EXPECT_NE(shuffledWith(Random::osSeed()), shuffledWith(Random::osSeed()));
}

// The copy is taken before the shuffle and advances on its own. After five draws on each side both
// must stand at the same place, which fails if the shuffle uses another source or a different
// number of draws.
TEST(GameRandom, ShufflesAndArc4randomDrawFromOneSource) {
    Headless h;
    Random copy = h.engine().random();
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    tp::shuffle(v.begin(), v.end());  // draws five numbers
    for (int i = 0; i < 5; ++i) copy.next();
    EXPECT_EQ(tp::arc4random(), copy.next());
}

}  // namespace
}  // namespace tp::test
