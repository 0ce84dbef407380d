// Building the alphabet game: the node table, the letter style and switch pictures, the places,
// and the course from the curtain to play.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "alphabet_run.h"
#include "engine/inspect.h"
#include "games/alphabet/alphabet_layout.h"

namespace tp::test {
namespace {

// Fills one number into a picture name pattern, so name("L7_Alpha_A1_%d.png", 7) gives
// "L7_Alpha_A1_7.png". The pattern must hold exactly one %d, and a result over 63 characters would
// be cut short.
std::string name(const char* pattern, int n) {
    char s[64];
    std::snprintf(s, sizeof s, pattern, n);
    return s;
}

// Tells whether two containers hold the same points in whatever order, duplicates counted. Both
// are taken by value, so sorting leaves the game's own tables alone. The coordinates are compared
// exactly, which suits points that are shuffled but not recalculated.
template <class A, class B>
bool samePoints(A a, B b) {
    auto less = [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    // The form of std::equal with both ends also returns false when the lengths differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

TEST(AlphabetLayout, OrderModeWalksNineSetsAndNeverLeavesTheAlphabet) {
    std::vector<int> walk{0};
    for (int k = 0; k < 9; ++k) walk.push_back(alphabet::nextFirstLetter(walk.back()));
    // The values are indexes from 0. After 21 comes 23, not 24, because a set starting at 24 would
    // need an index 26; the last two sets therefore share a letter.
    EXPECT_EQ(walk, (std::vector<int>{0, 3, 6, 9, 12, 15, 18, 21, 23, 0}));
    // Whatever it is handed, the next set still has three letters inside the 26.
    for (int first = -3; first < 30; ++first) {
        const int next = alphabet::nextFirstLetter(first);
        EXPECT_GE(next, 0) << first;
        EXPECT_LE(next, 23) << first;
    }
}

// The letter and outline fields are patterns for name(), while alphaButton is a complete file
// name.
struct StyleCase {
    bool capitals;
    const char* letter;
    const char* outline;
    const char* alphaButton;
};

class EachStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(EachStyle, BuildsTheNodeTableWithThatStylesPictures) {
    const StyleCase c = GetParam();
    // The width scale of 0.75 differs from 1, so a scale applied to the wrong axis, or not at all,
    // makes a check below fail.
    AlphabetRun run({.capitals = c.capitals, .store = 6, .scaleX = 0.75f});
    Play_L4& g = run.game();

    EXPECT_EQ(g.firstLetter(), 6);
    // Index 6 holds letter number 7, since the list counts from 0 and the pictures from 1.
    EXPECT_EQ(run.setLetters(), (std::vector<int>{7, 8, 9}));
    EXPECT_TRUE(g.celebrationKind() == 1 || g.celebrationKind() == 2);
    EXPECT_FALSE(g.playEnabled());
    EXPECT_EQ(g.selectedLetter(), 100);
    EXPECT_EQ(g.alphaPicture(), c.alphaButton);
    EXPECT_EQ(g.shufflePicture(), "BTN_Shuffle_1.png");

    // Order mode keeps the homes in their order; the slots are always shuffled, a permutation.
    EXPECT_EQ(g.homePositions(), alphabet::kHomes);
    EXPECT_TRUE(samePoints(g.boardSlots(), alphabet::kBoardSlots));

    for (int j = 0; j < 3; ++j) {
        const int n = 7 + j;
        SCOPED_TRACE(j);
        Sprite* letter = g.letter(j);
        EXPECT_EQ(letter->picture(), name(c.letter, n));
        EXPECT_EQ(letter->position(), g.homePositions()[j]);
        // Letters and outlines are built with no width, so they stay unseen until the growth that
        // starts at 6 s.
        EXPECT_EQ(letter->scaleX(), 0);
        EXPECT_EQ(letter->tag(), j + 1);
        EXPECT_EQ(letter->localZOrder(), 5);

        Sprite* outline = g.outline(j);
        EXPECT_EQ(outline->picture(), name(c.outline, n));
        EXPECT_EQ(outline->position(), g.boardSlots()[j]);
        EXPECT_EQ(outline->scaleX(), 0);
        EXPECT_EQ(outline->tag(), j + 1);
        EXPECT_EQ(outline->localZOrder(), 1);

        Sprite* card = g.card(j);
        EXPECT_EQ(card->picture(), name("L7_Alpha_3_%d.png", n));
        // Each card waits 768 units, one screen height, straight above the slot of its outline.
        EXPECT_EQ(card->position(), (Vec2{g.boardSlots()[j].x, g.boardSlots()[j].y + 768}));
        EXPECT_FLOAT_EQ(card->scaleX(), 0.75f);
        EXPECT_EQ(card->localZOrder(), 4);

        // The probes are parked far outside the 1024 by 768 screen and have no width.
        EXPECT_EQ(g.probe(j)->position(), (Vec2{500000, 500000}));
        EXPECT_EQ(g.probe(j)->contentSize().width, 0);
    }

    EXPECT_EQ(g.background()->picture(), "Play_BG_3.png");
    EXPECT_EQ(g.background()->position(), (Vec2{512, 384}));
    EXPECT_EQ(g.sidePanel()->picture(), "Side_Pnl_1.png");
    EXPECT_EQ(g.sidePanel()->position(), (Vec2{-200, 350}));
    EXPECT_EQ(g.sidePanel()->opacity(), 100);
    EXPECT_FLOAT_EQ(g.sidePanel()->scaleX(), 0.75f);
    EXPECT_EQ(g.effectLayer()->worldBoundingBox(), (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(g.effectLayer()->localZOrder(), 10);

    struct ButtonRow {
        Button* b;
        const char* picture;
        Vec2 at;
        int z;
        bool visible;
    };
    const ButtonRow buttons[] = {
        {g.backButton(), "BTN_Back.png", {964, 668}, 4, true},
        {g.shuffleButton(), "BTN_Shuffle_1.png", {964, 468}, 4, true},
        {g.alphaButton(), c.alphaButton, {964, 348}, 4, true},
        {g.nextButton(), "BTN_Next.png", {964, 70}, 9, false},
    };
    for (const ButtonRow& row : buttons) {
        SCOPED_TRACE(row.picture);
        EXPECT_EQ(row.b->normalPicture(), row.picture);
        EXPECT_EQ(row.b->position(), row.at);
        EXPECT_EQ(row.b->localZOrder(), row.z);
        EXPECT_EQ(row.b->isVisible(), row.visible);
        // Even the visible buttons refuse touches at this point; they are enabled only after the
        // curtain has opened.
        EXPECT_FALSE(row.b->isTouchEnabled());
        EXPECT_FLOAT_EQ(row.b->scaleX(), 0.75f);
        EXPECT_FLOAT_EQ(row.b->scaleY(), 1);
    }
    EXPECT_EQ(g.curtains()[0]->picture(), "Curtion_1.png");
    EXPECT_EQ(g.curtains()[1]->picture(), "Curtion_2.png");
    EXPECT_EQ(g.curtains()[0]->localZOrder(), 20);
}

// Runs the same body once for capitals and once for the other style; only the pictures differ
// between the rows.
INSTANTIATE_TEST_SUITE_P(Styles, EachStyle,
                         ::testing::Values(StyleCase{true, "L7_Alpha_A1_%d.png",
                                                     "L7_Alpha_B1_%d.png", "BTN_Alpha_2.png"},
                                           StyleCase{false, "L7_Alpha_A2_%d.png",
                                                     "L7_Alpha_B2_%d.png", "BTN_Alpha_1.png"}));

TEST(AlphabetBuild, ShuffleModeStartsAtTheFreshListsHeadAndShufflesTheHomes) {
    // Over a few seeds the shuffled list and homes differ from the plain ones, and L7_STORE,
    // however far order mode got, plays no part.
    bool homesMoved = false, lettersMoved = false;
    // One shuffle may by chance leave things in order, so the two "moved" flags gather over six
    // seeds, while the rules that must hold for every shuffle are checked for each seed.
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        AlphabetRun run({.shuffle = true, .store = 9, .seed = seed});
        Play_L4& g = run.game();
        EXPECT_EQ(g.firstLetter(), 0);
        EXPECT_EQ(g.shufflePicture(), "BTN_Shuffle_2.png");
        // Sorting a copy keeps the game's list as it is. If the sorted copy reads 1 to 26, no
        // letter is missing or doubled.
        std::array<int, 26> sorted = g.letterNumbers();
        std::sort(sorted.begin(), sorted.end());
        for (int k = 0; k < 26; ++k) ASSERT_EQ(sorted[k], k + 1);
        EXPECT_TRUE(samePoints(g.homePositions(), alphabet::kHomes));
        homesMoved |= g.homePositions() != alphabet::kHomes;
        lettersMoved |= run.setLetters() != std::vector<int>{1, 2, 3};
        for (int j = 0; j < 3; ++j) EXPECT_EQ(g.letter(j)->position(), g.homePositions()[j]);
        // Building the game has not written to the store either: it still holds the 9 it was
        // given.
        EXPECT_EQ(L7_STORE, 9);
    }
    EXPECT_TRUE(homesMoved);
    EXPECT_TRUE(lettersMoved);
}

TEST(AlphabetBuild, OutlinesStandOnThreeDifferentSlotsChosenAtRandom) {
    // Pairs are used because std::set needs an ordering for its elements. The inner set shows that
    // one game's slots differ from each other, the outer one gathers the slots seen over all
    // seeds.
    std::set<std::pair<float, float>> used;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        AlphabetRun run({.seed = seed});
        std::set<std::pair<float, float>> set;
        for (int j = 0; j < 3; ++j) {
            const Vec2 p = run.game().outline(j)->position();
            set.insert({p.x, p.y});
            used.insert({p.x, p.y});
        }
        EXPECT_EQ(set.size(), 3u);
    }
    // If the same three slots were always used, the union over eight seeds would stay at exactly
    // three.
    EXPECT_GT(used.size(), 3u) << "the slots are not shuffled";
}

TEST(AlphabetBuild, CurtainOpensAtOneSecondAndPlayBeginsAtSeven) {
    AlphabetRun run({.scaleX = 0.65f});
    Play_L4& g = run.game();
    bool quietMusic = false;
    // Each volume cue overwrites the flag, so it is the last one that has to be 0.2.
    for (const auto& c : run.h.sound().take())
        if (c.op == "music_volume") quietMusic = c.value == 0.2f;
    EXPECT_TRUE(quietMusic) << "the game sets the music to 0.2";

    // The constructor has already run one frame. At 60 frames a second, 4.9 s adds 294, which puts
    // this point at frame 295, about 4.92 s and just short of the 5 s mark.
    run.h.stepSeconds(4.9);
    EXPECT_FALSE(g.backButton()->isTouchEnabled()) << "buttons wait for the curtain";
    EXPECT_EQ(g.curtains()[0]->position().x, -700) << "the curtain opened from 1 s to 4 s";
    // The right curtain ends 700 units beyond the 1024 edge, mirroring the left one at -700.
    EXPECT_EQ(g.curtains()[1]->position().x, 1724);

    // Curtion_Stop at 5 s: the three buttons, the start burst, the panel on its way.
    run.h.stepSeconds(0.15);
    for (Button* b : {g.backButton(), g.shuffleButton(), g.alphaButton()})
        EXPECT_TRUE(b->isTouchEnabled());
    EXPECT_FALSE(g.nextButton()->isTouchEnabled());
    const auto* burst = g.startBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*burst), "LC_Part_1.plist");
    EXPECT_EQ(burst->position(), (Vec2{512, 384}));
    EXPECT_EQ(burst->localZOrder(), 50);
    for (int j = 0; j < 3; ++j) {
        // The outlines are already flagged visible but still have zero width, so nothing shows
        // before the growth begins.
        EXPECT_TRUE(g.outline(j)->isVisible());
        EXPECT_EQ(g.outline(j)->scaleX(), 0);
    }

    // LOAD_STEP_1 at 6 s; by 7 s the outlines stand at (SCALE_X, 1), the letters at
    // (SCALE_X - 0.2, 0.8), the panel at x = 100, and play begins.
    run.h.stepSeconds(1.0);
    EXPECT_FALSE(g.playEnabled());
    EXPECT_GT(g.letter(0)->scaleY(), 0) << "letters grow from 6 s";
    // This reaches frame 418, about 6.97 s, and the next step frame 424, about 7.07 s, so the two
    // checks close in on the start of play from both sides.
    run.h.stepSeconds(0.9);
    EXPECT_FALSE(g.playEnabled());
    run.h.stepSeconds(0.1);
    EXPECT_TRUE(g.playEnabled());
    EXPECT_FLOAT_EQ(g.sidePanel()->position().x, 100);
    for (int j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(g.outline(j)->scaleX(), 0.65f);
        EXPECT_FLOAT_EQ(g.outline(j)->scaleY(), 1);
        // 0.65 - 0.2 = 0.45: the letters are smaller than their outlines by 0.2 on each axis.
        EXPECT_FLOAT_EQ(g.letter(j)->scaleX(), 0.45f);
        EXPECT_FLOAT_EQ(g.letter(j)->scaleY(), 0.8f);
    }
}

TEST(AlphabetBuild, LettersGrowWithABounceAndOutlinesOvershoot) {
    // Bounce-out reaches the target early and dips back; back-out passes it. Neither is a plain
    // linear scale.
    AlphabetRun run;
    run.h.stepSeconds(6.0);
    float letterMax = 0, outlineMax = 0;
    bool letterDipped = false;
    float previous = 0;
    // These 60 frames cover the second of growth from 6 s to 7 s. Heights are sampled every frame
    // because the end values alone would look the same for a linear scale.
    for (int f = 0; f < 60; ++f) {
        run.h.stepFrames(1);
        const float l = run.game().letter(0)->scaleY();
        // The small margin keeps rounding noise from counting as a dip.
        letterDipped |= l < previous - 1e-4f;
        previous = l;
        letterMax = std::max(letterMax, l);
        outlineMax = std::max(outlineMax, run.game().outline(0)->scaleY());
    }
    EXPECT_TRUE(letterDipped);
    // A bounce-out comes back down from its target without passing it, so 0.8 is the ceiling apart
    // from rounding.
    EXPECT_LE(letterMax, 0.8f + 1e-4f);
    EXPECT_GT(outlineMax, 1.02f);
}

}  // namespace
}  // namespace tp::test
