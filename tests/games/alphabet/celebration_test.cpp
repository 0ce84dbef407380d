// The completion of a set, the celebration items and their taps, Next, and the walk through the
// alphabet from set to set.
#include <gtest/gtest.h>

#include <set>

#include "alphabet_run.h"
#include "engine/inspect.h"

namespace tp::test {
namespace {

/// A run whose set is finished: the third letter's chain has just run its course.
struct Finished {
    // Plays the whole set while being constructed. The moment the shuffle button hides marks the
    // completion, and the tests count their seconds from there.
    explicit Finished(const AlphabetOptions& o = {}) : run(o) {
        run.placeAll();
        completion = run.secondsUntil([&] { return !run.game().shuffleButton()->isVisible(); }, 5);
    }
    Play_L4& g() { return run.game(); }
    AlphabetRun run;
    // Holds the seconds waited after the third letter was placed, or -1 if the button did not hide
    // within 5 s.
    double completion = -1;
};

/// Steps until the game's kind matches, rebuilding with other seeds.
std::unique_ptr<Finished> finishedOfKind(int kind) {
    // The kind depends on the seed, so each try plays a full set and is destroyed at the end of
    // its round if it does not match. Null comes back when none of the 39 seeds gives the kind,
    // and callers must check for it.
    for (uint64_t seed = 1; seed < 40; ++seed) {
        auto f = std::make_unique<Finished>(AlphabetOptions{.scaleX = 0.75f, .seed = seed});
        if (f->g().celebrationKind() == kind) return f;
    }
    return nullptr;
}

TEST(AlphabetCompletion, PraiseThenPanelAwaySwitchesHiddenAndTheCelebrationASecondLater) {
    Finished f;
    ASSERT_GE(f.completion, 0);
    Play_L4& g = f.g();
    const std::vector<std::string> cues = f.run.sounds();
    // The praise is matched by prefix, since rfind with position 0 can only find it at the start
    // of the name; which Vocal_S_ file was played does not matter.
    EXPECT_TRUE(std::any_of(cues.begin(), cues.end(),
                            [](const std::string& s) { return s.rfind("Vocal_S_", 0) == 0; }));
    EXPECT_FALSE(g.playEnabled());
    for (Button* b : {g.shuffleButton(), g.alphaButton()}) {
        EXPECT_FALSE(b->isVisible());
        EXPECT_FALSE(b->isTouchEnabled());
    }
    // The back button stays usable, so a child can leave during the celebration.
    EXPECT_TRUE(g.backButton()->isTouchEnabled());
    const auto* burst = g.finishBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*burst), "LC_Part_3.plist");
    EXPECT_EQ(burst->localZOrder(), 50);
    // The celebration effect must not exist yet; it is created one second after this.
    EXPECT_EQ(g.celebrationEffect(), nullptr);

    f.run.h.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(g.sidePanel()->position().x, -200) << "back off screen";
    ASSERT_NE(g.celebrationEffect(), nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*g.celebrationEffect()), "BG_Part_1.plist");
    EXPECT_EQ(g.celebrationEffect()->position(), (Vec2{512, 768}));
    EXPECT_TRUE(contains(f.run.sounds(), "LC_S1.mp3"));
    for (int j = 0; j < 3; ++j) EXPECT_FALSE(g.outline(j)->isVisible());
}

TEST(AlphabetCelebration, ItemsRiseFromTheBottomEdgeEveryThirdOfASecondForFiveSeconds) {
    Finished f({.scaleX = 0.65f});
    Play_L4& g = f.g();
    f.run.h.stepSeconds(1.0);  // LC_Show
    ASSERT_TRUE(g.celebrationItems().empty());
    const int kind = g.celebrationKind();

    // Each new item starts on the bottom edge of the layer, somewhere along it.
    std::vector<float> xs;
    for (int f2 = 0; f2 < 300; ++f2) {
        // The list size before and after the frame singles out the items born in it. They have to
        // be examined at once, while they are still at the bottom edge.
        const size_t before = g.celebrationItems().size();
        f.run.h.stepFrames(1);
        for (size_t i = before; i < g.celebrationItems().size(); ++i) {
            Button* item = g.celebrationItems()[i];
            EXPECT_EQ(item->parent(), g.effectLayer());
            EXPECT_NEAR(item->position().y, 0, 1e-3);
            EXPECT_GE(item->position().x, 0);
            EXPECT_LT(item->position().x, 1024);
            EXPECT_FLOAT_EQ(item->scaleX(), 0.65f);
            EXPECT_TRUE(item->isTouchEnabled());
            const std::string p = item->normalPicture();
            // The picture name carries the celebration kind, so a game of kind 2 may show only
            // Effect_Item_2_ pictures.
            EXPECT_EQ(p.rfind("Effect_Item_" + std::to_string(kind) + "_", 0), 0u) << p;
            // This is the butterfly picture that a tapped bubble changes to, so no item may start
            // with it.
            EXPECT_NE(p, "Effect_Item_2_5.png");
            xs.push_back(item->position().x);
        }
    }
    // 0.3 s, 0.6 s, ... 4.8 s: sixteen, then the timer stops.
    EXPECT_EQ(g.celebrationItems().size(), 16u);
    // A spread over 200 units shows that the items do not all rise from one place.
    EXPECT_GT(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()),
              200);
    // At one item every 0.3 s, a timer still running would add six or more in these 2 s.
    f.run.h.stepSeconds(2.0);
    EXPECT_EQ(g.celebrationItems().size(), 16u);

    // The first came at 0.3 s and rises 1200 units in 5 to 6 s: by 6.3 s it is out of the top.
    Button* first = g.celebrationItems()[0];
    // Seven seconds have passed since LC_Show, so the first item is about 6.7 s old and past even
    // the slowest rise of 6 s.
    EXPECT_GT(first->position().y, 768 + 60);
    // An item that has left the screen stays in the list with its actions finished; Next is what
    // clears the list.
    EXPECT_EQ(first->numberOfRunningActions(), 0u);
    EXPECT_NEAR(first->position().y, 1200, 1e-3);
}

TEST(AlphabetCelebration, NextAppearsNineSecondsAfterTheCompletion) {
    Finished f;
    Play_L4& g = f.g();
    // The checks at 8.95 s and 9.05 s allow 0.05 s on either side, room for the completion having
    // been noticed only on a frame boundary.
    f.run.h.stepSeconds(8.95);
    EXPECT_FALSE(g.nextButton()->isVisible());
    f.run.h.stepSeconds(0.1);
    EXPECT_TRUE(g.nextButton()->isVisible());
    EXPECT_TRUE(g.nextButton()->isTouchEnabled());
}

TEST(AlphabetCelebration, ABalloonTappedBurstsAndHides) {
    auto f = finishedOfKind(1);
    ASSERT_TRUE(f) << "no seed gave kind 1";
    Play_L4& g = f->g();
    // The celebration starts at 1.0 s and items come at 1.3, 1.6, 1.9 and 2.2 s. At 2.22 s the
    // second one has been rising for about 0.6 s and has left the edge.
    f->run.h.stepSeconds(1.0 + 0.3 * 4 + 0.02);
    ASSERT_GE(g.celebrationItems().size(), 2u);
    Button* item = g.celebrationItems()[1];
    // Both values are read before the tap, because afterwards the burst has joined the layer.
    const Vec2 at = item->position();
    const size_t layerBefore = g.effectLayer()->childCount();
    f->run.h.tap(f->run.onScreen(item));
    f->run.h.stepFrames(1);

    EXPECT_FALSE(item->isVisible());
    EXPECT_FALSE(item->isTouchEnabled());
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
    // Exactly one child more means that the balloon is only hidden, not removed, and that a single
    // burst was added.
    ASSERT_EQ(g.effectLayer()->childCount(), layerBefore + 1);
    auto* burst = dynamic_cast<ParticleSystem*>(findNode(*g.effectLayer(), [](Node& n) {
        return tp::inspect::pictureName(n) == "Tap_Part_3.plist";
    }));
    ASSERT_NE(burst, nullptr);
    // The balloon goes on rising while the tap is handled, so the height gets a margin of 12. It
    // rises straight up, so x has to match closely.
    EXPECT_NEAR(burst->position().y, at.y, 12) << "where the balloon was tapped";
    EXPECT_NEAR(burst->position().x, at.x, 1e-3);
    EXPECT_FLOAT_EQ(burst->scaleX(), 0.75f);
    EXPECT_EQ(burst->localZOrder(), 10);
}

TEST(AlphabetCelebration, ABubbleTappedTurnsIntoAButterflyAndFliesOff) {
    auto f = finishedOfKind(2);
    ASSERT_TRUE(f) << "no seed gave kind 2";
    Play_L4& g = f->g();
    f->run.h.stepSeconds(1.0 + 0.3 * 4 + 0.02);
    Button* item = g.celebrationItems()[1];
    f->run.h.tap(f->run.onScreen(item));
    f->run.h.stepFrames(1);
    // Taken after the tap, since the bubble was still rising until then; the two height checks
    // below measure from this value.
    const float y = item->position().y;
    EXPECT_EQ(item->normalPicture(), "Effect_Item_2_5.png");
    // The pressed picture changes as well, so the bubble cannot reappear through the button's
    // other state.
    EXPECT_EQ(item->pressedPicture(), "Effect_Item_2_5.png");
    EXPECT_FALSE(item->isTouchEnabled());
    EXPECT_TRUE(item->isVisible());

    // Still for half a second, then up 1200 in one second.
    f->run.h.stepSeconds(0.45);
    EXPECT_NEAR(item->position().y, y, 1e-3);
    // 0.45 + 1.1 = 1.55 s, a little more than the half second of rest plus one second of flight,
    // so the action has ended.
    f->run.h.stepSeconds(1.1);
    EXPECT_NEAR(item->position().y, y + 1200, 1);
    EXPECT_EQ(item->numberOfRunningActions(), 0u);
}

TEST(AlphabetNext, NextRemovesEveryItemAndBurstAndBringsTheNextSet) {
    // Starting at 21 makes the next set the short step to 23, where the sets overlap, instead of a
    // plain step of three.
    Finished f({.store = 21});
    Play_L4& g = f.g();
    // Two seconds into the celebration the first item is about 1.7 s old and still on the screen,
    // so it can be tapped.
    f.run.h.stepSeconds(3.0);
    // A tapped item leaves its burst (kind 1) or flies (kind 2): both go with Next.
    f.run.h.tap(f.run.onScreen(g.celebrationItems()[0]));
    f.run.h.stepFrames(1);
    ASSERT_TRUE(f.run.secondsUntil([&] { return g.nextButton()->isTouchEnabled(); }, 10) >= 0);
    // Called only to discard the cues so far; the sparkle found below must then come from tapping
    // Next.
    f.run.sounds();
    f.run.tapButton(g.nextButton());

    EXPECT_TRUE(contains(f.run.sounds(), "Sparkle_S_3.mp3"));
    EXPECT_FALSE(g.nextButton()->isVisible());
    EXPECT_FALSE(g.nextButton()->isTouchEnabled());
    EXPECT_EQ(g.effectLayer()->childCount(), 0u);
    EXPECT_TRUE(g.celebrationItems().empty());
    EXPECT_EQ(g.celebrationEffect(), nullptr);
    // Searching the tree as well proves that the effect node itself is gone and not just the
    // game's pointer to it.
    EXPECT_EQ(findByPicture(g, "BG_Part_1.plist"), nullptr);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(g.letter(j)->scaleX(), 0);
        // Cards are parked far off screen until LOAD_ANIM places them above the new slots.
        EXPECT_EQ(g.card(j)->position(), (Vec2{500000, 500000}));
    }

    // SET_VALUE at 1 s: the switches are back; LOAD_ANIM at 1.1 s lays out letters 24 to 26.
    f.run.h.stepSeconds(0.95);
    EXPECT_FALSE(g.shuffleButton()->isVisible());
    // The store moves on together with the switches at 1 s, not at the tap, so it still holds the
    // old set's index here.
    EXPECT_EQ(L7_STORE, 21);
    f.run.h.stepSeconds(0.1);
    EXPECT_TRUE(g.shuffleButton()->isVisible() && g.shuffleButton()->isTouchEnabled());
    EXPECT_TRUE(g.alphaButton()->isVisible() && g.alphaButton()->isTouchEnabled());
    EXPECT_EQ(L7_STORE, 23);
    f.run.h.stepSeconds(0.1);
    // Index 23 is letter number 24. Tags, homes, slots and card heights must again follow the same
    // rules as in a newly built game.
    EXPECT_EQ(g.letter(0)->picture(), "L7_Alpha_A1_24.png");
    EXPECT_EQ(g.outline(2)->picture(), "L7_Alpha_B1_26.png");
    EXPECT_EQ(g.card(1)->picture(), "L7_Alpha_3_25.png");
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(g.letter(j)->tag(), j + 1);
        EXPECT_EQ(g.letter(j)->position(), g.homePositions()[j]);
        EXPECT_TRUE(g.outline(j)->isVisible());
        EXPECT_EQ(g.outline(j)->position(), g.boardSlots()[j]);
        EXPECT_EQ(g.card(j)->position().y, g.boardSlots()[j].y + 768);
    }
    f.run.untilPlay();
}

TEST(AlphabetSets, OrderModePlaysNineSetsAndWrapsToTheFirst) {
    AlphabetRun run;
    std::vector<std::vector<int>> sets;
    std::vector<int> stores;
    for (int k = 0; k < 10; ++k) {
        run.untilPlay();
        sets.push_back(run.setLetters());
        stores.push_back(L7_STORE);
        // The tenth set is only looked at, to see the wrap, so nine sets are played for ten
        // recorded.
        if (k < 9) run.playSet();
    }
    const std::vector<std::vector<int>> expected = {
        {1, 2, 3},    {4, 5, 6},    {7, 8, 9},    {10, 11, 12}, {13, 14, 15},
        {16, 17, 18}, {19, 20, 21}, {22, 23, 24}, {24, 25, 26}, {1, 2, 3}};
    EXPECT_EQ(sets, expected);
    // The store holds the index of the set on the screen: 21 goes with letters 22 to 24, and 23
    // with 24 to 26.
    EXPECT_EQ(stores, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 23, 0}));
}

TEST(AlphabetSets, ShuffleModeDealsAFreshShuffleEverySetAndLeavesTheStoreAlone) {
    AlphabetRun run({.shuffle = true, .store = 12, .seed = 4});
    std::vector<std::vector<int>> sets;
    std::set<std::vector<float>> homeOrders;
    bool repeated = false;
    for (int k = 0; k < 8; ++k) {
        run.untilPlay();
        Play_L4& g = run.game();
        EXPECT_EQ(g.firstLetter(), 0);
        const std::vector<int> set = run.setLetters();
        // With firstLetter staying at 0, new letters can only come from reshuffling the list, so
        // the set must always equal its first three entries.
        std::vector<int> head(g.letterNumbers().begin(), g.letterNumbers().begin() + 3);
        EXPECT_EQ(set, head) << "the first three of the list";
        for (const auto& earlier : sets)
            for (int n : set)
                repeated |= std::find(earlier.begin(), earlier.end(), n) != earlier.end();
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(g.letter(j)->picture(), "L7_Alpha_A1_" + std::to_string(set[j]) + ".png");
            EXPECT_EQ(g.letter(j)->position(), g.homePositions()[j]);
        }
        // The homes stand in one column, so their three heights are enough to tell one order from
        // another.
        homeOrders.insert({g.homePositions()[0].y, g.homePositions()[1].y, g.homePositions()[2].y});
        sets.push_back(set);
        EXPECT_EQ(L7_STORE, 12);
        // This ends with the next set already in play, so untilPlay at the top of the loop has
        // nothing left to wait for.
        run.playSet();
    }
    std::set<std::vector<int>> distinct(sets.begin(), sets.end());
    // The bounds are loose because chance may deal the same set or home order twice.
    EXPECT_GT(distinct.size(), 4u) << "a fresh shuffle every set";
    EXPECT_GT(homeOrders.size(), 1u) << "the home column is reshuffled too";
    EXPECT_TRUE(repeated) << "with 8 sets of 3 from 26, some letter comes back";
}

}  // namespace
}  // namespace tp::test
