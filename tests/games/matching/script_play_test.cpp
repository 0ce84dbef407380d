// The real program, headless, plays two sets of the matching game the way a child would: through
// the menu and level 1, then each object dragged onto its own shadow, found in the dump by its
// picture, then Next, twice, until the third set is in play.
#include "script_play.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using e2e::json;
using e2e::Point;

/// The shown objects ("L1_Obj_1_n.png", not yet placed) and targets ("L1_Obj_2_n.png") by n.
struct Set {
    std::map<int, Point> objects, targets;
};
Set setIn(const json& dump) {
    Set s;
    for (const auto& n : dump["nodes"]) {
        const std::string p = n["picture"];
        if (n["type"] != "Sprite" || n["shown"] != true || !e2e::onScreen(e2e::centre(n))) continue;
        if (p.rfind("L1_Obj_1_", 0) == 0 && n["tag"].get<int>() != 1000)
            s.objects[std::stoi(p.substr(9))] = e2e::centre(n);
        if (p.rfind("L1_Obj_2_", 0) == 0 && n["opacity"].get<int>() == 255)
            s.targets[std::stoi(p.substr(9))] = e2e::centre(n);
    }
    return s;
}

TEST(MatchingScript, AChildPlaysTwoSetsToTheNextSet) {
    e2e::ScriptPlay play("matching_play", "--seed 5");
    json d = e2e::launchToLevelBoard(play, 3);
    ASSERT_EQ(d["scene"], "Level_Screen");
    auto level = e2e::touchableButton(d, "Level_1.png");
    ASSERT_TRUE(level);
    d = play.stage(e2e::tap(e2e::centre(*level)) + "wait 11\n");
    ASSERT_EQ(d["scene"], "Play_L1");

    std::vector<std::set<int>> sets;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("set " + std::to_string(round));
        const Set s = setIn(d);
        ASSERT_EQ(s.objects.size(), 3u) << "three objects wait on the panel";
        std::set<int> numbers;
        std::string drags;
        for (const auto& [n, from] : s.objects) {
            ASSERT_TRUE(s.targets.count(n)) << "object " << n << " has no shadow on the board";
            EXPECT_LT(from.y, 300) << "objects wait under the board";
            EXPECT_GT(s.targets.at(n).y, 300) << "targets stand on the board";
            drags += e2e::drag(from, s.targets.at(n), 0.4) + "wait 0.1\n";
            numbers.insert(n);
        }
        sets.push_back(numbers);
        d = play.stage(drags + "wait 4.2\n");
        EXPECT_TRUE(setIn(d).objects.empty()) << "every object placed";
        EXPECT_TRUE(e2e::played(d, "Vocal_S_")) << "praise for the finished set";
        EXPECT_TRUE(e2e::played(d, "LC_S1"));
        for (int n : numbers) EXPECT_TRUE(e2e::played(d, "L1_Obj_S" + std::to_string(n) + ".mp3"));
        auto next = e2e::touchableButton(d, "BTN_Next.png");
        ASSERT_TRUE(next) << "the set was not finished";
        d = play.stage(e2e::tap(e2e::centre(*next)) + "wait 3.2\n");
        EXPECT_EQ(d["scene"], "Play_L1");
        EXPECT_FALSE(e2e::touchableButton(d, "BTN_Next.png"));
    }
    const Set third = setIn(d);
    EXPECT_EQ(third.objects.size(), 3u) << "the third set is in play";
    EXPECT_EQ(third.targets.size(), 3u);
    EXPECT_EQ(sets.size(), 2u);
}

}  // namespace
