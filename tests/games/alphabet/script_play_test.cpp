// The real program, headless, plays the alphabet game the way a child would: through the menu and
// level 7, each letter dragged onto its own outline (both found in the dump by their pictures),
// a tap on a celebration item while it rises, Next, the next set in play, and then both switches
// flipped, each restarting the scene with its new value.
#include "script_play.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using e2e::json;
using e2e::Point;

/// The shown letters not yet placed and the outlines of the set, by letter number, in one style
/// ("A1"/"B1" capitals, "A2"/"B2" small letters).
struct Set {
    std::map<int, Point> letters, outlines;
};
Set setIn(const json& dump, int style) {
    const std::string letter = "L7_Alpha_A" + std::to_string(style) + "_";
    const std::string outline = "L7_Alpha_B" + std::to_string(style) + "_";
    Set s;
    for (const auto& n : dump["nodes"]) {
        const std::string p = n["picture"];
        if (n["type"] != "Sprite" || n["shown"] != true || !e2e::onScreen(e2e::centre(n))) continue;
        if (p.rfind(letter, 0) == 0 && n["tag"].get<int>() != 1000)
            s.letters[std::stoi(p.substr(letter.size()))] = e2e::centre(n);
        if (p.rfind(outline, 0) == 0)
            s.outlines[std::stoi(p.substr(outline.size()))] = e2e::centre(n);
    }
    return s;
}

/// The celebration items on the screen, by picture.
std::vector<json> itemsIn(const json& dump) {
    std::vector<json> out;
    for (const auto& n : dump["nodes"])
        if (n["type"] == "Button" && n["shown"] == true && n["touch"] == true &&
            n["picture"].get<std::string>().rfind("Effect_Item_", 0) == 0 &&
            e2e::onScreen(e2e::centre(n)) && e2e::centre(n).y > 150)
            out.push_back(n);
    return out;
}

int count(const json& dump, const std::string& picture) {
    int k = 0;
    for (const auto& n : dump["nodes"]) k += n["picture"] == picture;
    return k;
}

TEST(AlphabetScript, AChildPlaysASetToTheNextTapsAnItemAndFlipsBothSwitches) {
    e2e::ScriptPlay play("alphabet_play", "--seed 5");
    json d = e2e::launchToLevelBoard(play, 4);
    ASSERT_EQ(d["scene"], "Level_Screen");
    auto level = e2e::touchableButton(d, "Level_7.png");
    ASSERT_TRUE(level);
    d = play.stage(e2e::tap(e2e::centre(*level)) + "wait 11\n");
    ASSERT_EQ(d["scene"], "Play_L4");
    EXPECT_EQ(d["globals"]["L7_STORE"], 0);

    // The first set, A to C in capitals: each letter onto its own outline.
    Set s = setIn(d, 1);
    ASSERT_EQ(s.letters.size(), 3u);
    std::string drags;
    for (int n = 1; n <= 3; ++n) {
        ASSERT_TRUE(s.letters.count(n) && s.outlines.count(n)) << "letter " << n;
        EXPECT_LT(s.letters.at(n).x, 200) << "letters wait in the column on the left";
        drags += e2e::drag(s.letters.at(n), s.outlines.at(n), 0.4) + "wait 1.6\n";
    }
    d = play.stage(drags + "wait 3\n");
    EXPECT_TRUE(setIn(d, 1).letters.empty()) << "every letter placed";
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(e2e::played(d, "L7_Obj_S" + std::to_string(n) + ".mp3")) << n;
    EXPECT_TRUE(e2e::played(d, "Vocal_S_")) << "praise for the finished set";
    EXPECT_TRUE(e2e::played(d, "LC_S1"));
    EXPECT_FALSE(e2e::touchableButton(d, "BTN_Shuffle_1.png")) << "the switches wait";

    // A rising item, tapped: a balloon bursts and hides, a bubble turns into a butterfly.
    const std::vector<json> items = itemsIn(d);
    ASSERT_FALSE(items.empty()) << "no celebration item on the screen";
    const std::string kind = items.front()["picture"].get<std::string>().substr(0, 14);
    const int bursts = count(d, "Tap_Part_3.plist"), butterflies = count(d, "Effect_Item_2_5.png");
    // Items rise about 4 units a frame; the tap lands a frame after the dump.
    Point at = e2e::centre(items.front());
    at.y += 4;
    d = play.stage(e2e::tap(at) + "wait 0.1\n");
    if (kind == "Effect_Item_1_")
        EXPECT_EQ(count(d, "Tap_Part_3.plist"), bursts + 1);
    else
        EXPECT_EQ(count(d, "Effect_Item_2_5.png"), butterflies + 1);

    d = play.stage("wait 6\n");
    auto next = e2e::touchableButton(d, "BTN_Next.png");
    ASSERT_TRUE(next) << "Next never came";
    d = play.stage(e2e::tap(e2e::centre(*next)) + "wait 3.2\n");
    EXPECT_EQ(d["globals"]["L7_STORE"], 3);
    EXPECT_EQ(count(d, "Tap_Part_3.plist") + count(d, "Effect_Item_2_5.png"), 0)
        << "Next took every item and burst away";
    s = setIn(d, 1);
    EXPECT_EQ(s.letters.size(), 3u);
    for (int n = 4; n <= 6; ++n) EXPECT_TRUE(s.letters.count(n) && s.outlines.count(n)) << n;

    // Alpha: the scene starts again in small letters, at the set reached.
    auto alpha = e2e::touchableButton(d, "BTN_Alpha_2.png");
    ASSERT_TRUE(alpha);
    d = play.stage(e2e::tap(e2e::centre(*alpha)) + "wait 8\n");
    EXPECT_EQ(d["scene"], "Play_L4");
    EXPECT_EQ(d["globals"]["ALPHA_BOOL"], false);
    s = setIn(d, 2);
    for (int n = 4; n <= 6; ++n) EXPECT_TRUE(s.letters.count(n) && s.outlines.count(n)) << n;
    EXPECT_TRUE(setIn(d, 1).letters.empty());

    // Shuffle: random letters from the start of a fresh list; the store stays.
    auto shuffle = e2e::touchableButton(d, "BTN_Shuffle_1.png");
    ASSERT_TRUE(shuffle);
    d = play.stage(e2e::tap(e2e::centre(*shuffle)) + "wait 8\n");
    EXPECT_EQ(d["globals"]["SHUFFLE_BOOL"], true);
    EXPECT_EQ(d["globals"]["L7_STORE"], 3);
    EXPECT_TRUE(e2e::touchableButton(d, "BTN_Shuffle_2.png"));
    EXPECT_TRUE(e2e::touchableButton(d, "BTN_Alpha_1.png"));
    s = setIn(d, 2);
    EXPECT_EQ(s.letters.size(), 3u);
    for (const auto& [n, p] : s.letters) EXPECT_TRUE(s.outlines.count(n)) << n;
}

}  // namespace
