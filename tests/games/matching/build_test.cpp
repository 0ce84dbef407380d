// Building the matching game: the node table, the shuffled set and slots, both copies of the
// character on one spot, and the start timeline to the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "matching_run.h"

namespace tp::test {
namespace {

// Builds the matching scene and compares it with its expected layout, its shuffle and its opening
// timeline. The layout test repeats over the window table and states stretched values through
// SCALE_X and PLUS_X, so the same expectations serve each shape. The shuffle test builds the scene
// with chosen seeds and compares the resulting orders. The timeline test builds one scene and
// steps it forward, keeping a running frame count at 60 frames a second, so its events have to be
// asked for in the order they happen.
struct Window {
    const char* name;
    Size size;
};
const Window kWindows[] = {{"4:3", {1024, 768}}, {"16:9", {1920, 1080}}, {"phone", {2436, 1125}}};

// Each window gets a fresh run, and SCOPED_TRACE puts its name into any failure from that round.
TEST(MatchingBuild, NodeTableOnEveryProfile) {
    for (const Window& w : kWindows) {
        SCOPED_TRACE(w.name);
        MatchingRun run(w.size);
        Play_L1& g = run.game();
        EXPECT_EQ(run.h.sound().musicVolume, 0.2f);
        EXPECT_FALSE(g.playEnabled());
        // Nothing is picked yet: 100 lies outside both the indices 0 to 2 and the tags 1 to 3.
        EXPECT_EQ(g.selectedObject(), 100);

        EXPECT_EQ(g.background()->picture(), "Play_BG_1.png");
        EXPECT_EQ(g.background()->position(), Vec2(512, 384));
        EXPECT_EQ(g.tree()->picture(), "BG_Tree.png");
        EXPECT_EQ(g.tree()->parent(), g.background());
        EXPECT_EQ(g.tree()->localZOrder(), 1);

        Sprite* board = g.board();
        EXPECT_EQ(board->picture(), "Board_3.png");
        // Anchored at the middle of its bottom edge, so the board's position is the point it
        // stands on. Only its width follows SCALE_X; its height keeps scale 1.
        EXPECT_EQ(board->anchorPoint(), Vec2(0.5f, 0));
        EXPECT_EQ(board->position(), Vec2(610, 300));
        EXPECT_EQ(board->scaleX(), SCALE_X);
        EXPECT_EQ(board->scaleY(), 1);
        EXPECT_EQ(board->localZOrder(), 1);
        EXPECT_EQ(g.panel()->picture(), "Hori_Panel_1.png");
        // Starts below the screen; the timeline test finds it risen to y 180.
        EXPECT_EQ(g.panel()->position(), Vec2(610, -320));
        EXPECT_EQ(g.panel()->scaleX(), SCALE_X);

        // Object j and target j share a picture number and the tag j + 1. Both start unseen but in
        // different ways: the object is scaled to 0, the target is invisible with opacity 0.
        for (int j = 0; j < 3; ++j) {
            SCOPED_TRACE(j);
            const std::string n = std::to_string(g.objectNumber(j));
            Sprite* o = g.object(j);
            EXPECT_EQ(o->picture(), "L1_Obj_1_" + n + ".png");
            EXPECT_EQ(o->parent(), board);
            // Objects stand in shuffled start slots while targets keep slot j, so a matching pair
            // need not line up.
            EXPECT_EQ(o->position(), g.startSlots()[j]);
            EXPECT_EQ(o->scale(), 0);
            EXPECT_EQ(o->tag(), j + 1);
            EXPECT_EQ(o->localZOrder(), 5);
            Sprite* t = g.target(j);
            EXPECT_EQ(t->picture(), "L1_Obj_2_" + n + ".png");
            EXPECT_EQ(t->parent(), board);
            EXPECT_EQ(t->position(), g.targetSlots()[j]);
            EXPECT_EQ(t->tag(), j + 1);
            EXPECT_FALSE(t->isVisible());
            EXPECT_EQ(t->opacity(), 0);
            EXPECT_EQ(t->localZOrder(), 1);
            EXPECT_EQ(g.probe(j)->parent(), board);
            // Parked far off the board with no size, so a probe overlaps nothing at the start.
            EXPECT_EQ(g.probe(j)->position(), Vec2(500000, 500000));
            EXPECT_EQ(g.probe(j)->contentSize(), Size(0, 0));
        }

        Button* back = g.backButton();
        EXPECT_EQ(back->normalPicture(), "BTN_Back.png");
        EXPECT_EQ(back->position(), Vec2(60, 668));
        EXPECT_EQ(back->localZOrder(), 4);
        EXPECT_EQ(back->scaleX(), SCALE_X);
        EXPECT_FALSE(back->isTouchEnabled());
        Button* next = g.nextButton();
        EXPECT_EQ(next->normalPicture(), "BTN_Next.png");
        EXPECT_EQ(next->position(), Vec2(964, 70));
        EXPECT_EQ(next->localZOrder(), 9);
        EXPECT_EQ(next->scaleX(), SCALE_X);
        EXPECT_FALSE(next->isTouchEnabled());
        // Unlike Back, which is merely untouchable, Next is hidden as well.
        EXPECT_FALSE(next->isVisible());

        EXPECT_EQ(g.curtains()[0]->picture(), "Curtion_1.png");
        EXPECT_EQ(g.curtains()[1]->picture(), "Curtion_2.png");
        // Above the z-orders of the back button (4) and the next button (9), so the closed curtain
        // covers both.
        EXPECT_EQ(g.curtains()[0]->localZOrder(), 20);

        // Both copies stand on the same spot of the screen: (PLUS_X + 130, 60).
        const kit::Character& sc = g.sceneCharacter();
        const kit::Character& bc = g.boardCharacter();
        // The copies have different parents, the scene and the board, and only the board's copy
        // shows at first.
        EXPECT_EQ(sc.holder->parent(), &g);
        EXPECT_EQ(bc.holder->parent(), board);
        EXPECT_FALSE(sc.holder->isVisible());
        EXPECT_TRUE(bc.holder->isVisible());
        EXPECT_NEAR(sc.holder->scaleX(), SCALE_X, 0.01) << "breathing from its rest scale";
        const Vec2 spot(float(PLUS_X) + 130, 60);
        // Compared in screen units because the parents differ: the board has its own offset and
        // stretch, so equal local positions would not mean the same spot. The small tolerance
        // absorbs float rounding in the conversions.
        const Vec2 a = run.onScreen(sc.holder), b = run.onScreen(bc.holder);
        EXPECT_NEAR(a.x, spot.x, 1e-3);
        EXPECT_NEAR(a.y, spot.y, 1e-3);
        EXPECT_NEAR(b.x, spot.x, 1e-3);
        EXPECT_NEAR(b.y, spot.y, 1e-3);
    }
}

// Seed 1 is used twice with seed 2 between, so the equal first and last lists show that the order
// depends on the seed and not on what ran before.
TEST(MatchingBuild, SetAndStartSlotsAreShuffledFromTheGameSource) {
    std::vector<std::array<int, 37>> lists;
    for (uint64_t seed : {1, 2, 1}) {
        MatchingRun run({1024, 768}, seed);
        const Play_L1& g = run.game();
        // Sorts a copy; the shuffled order itself is stored further down for comparing the seeds.
        std::array<int, 37> sorted = g.objectNumbers();
        std::sort(sorted.begin(), sorted.end());
        std::array<int, 37> expected{};
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(sorted, expected) << "the numbers 1 to 37, each once";

        std::vector<float> xs;
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(g.startSlots()[j].y, -120);
            xs.push_back(g.startSlots()[j].x);
            // Targets are not shuffled: x is 142, 342 and 542 for j 0, 1 and 2.
            EXPECT_EQ(g.targetSlots()[j], Vec2(142 + 200 * j, 200)) << "target j in slot j";
        }
        // Sorting takes the shuffle out, leaving a check that each of the three start slots is
        // used once.
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(xs, (std::vector<float>{142, 342, 542}));
        lists.push_back(g.objectNumbers());
    }
    EXPECT_NE(lists[0], lists[1]) << "another seed, another order";
    EXPECT_EQ(lists[0], lists[2]) << "the same seed, the same order";
}

TEST(MatchingBuild, StartTimelineToTheFrame) {
    MatchingRun run;  // one frame has run
    Play_L1& g = run.game();
    int frame = 1;
    // Steps until the condition holds and returns the frame counted from the scene's start, not
    // from the last event. From frame 60, a further 240 frames give 300, which is 5 s.
    auto until = [&](const std::function<bool()>& done) {
        const int f = run.framesUntil(done);
        EXPECT_GE(f, 0);
        frame += f;
        return frame;
    };
    EXPECT_EQ(until([&] { return g.curtains()[0]->numberOfRunningActions() > 0; }), 60)
        << "the curtain opens at 1 s";
    EXPECT_EQ(g.curtains()[1]->numberOfRunningActions(), 1u);

    EXPECT_EQ(until([&] { return g.backButton()->isTouchEnabled(); }), 300)
        << "Back and the set-up at 5 s";
    // Both curtains end equally far from the middle of the 1024-wide design: 512 - 1212 is -700
    // and 512 + 1212 is 1724.
    EXPECT_EQ(g.curtains()[0]->position(), Vec2(-700, 384));
    EXPECT_EQ(g.curtains()[1]->position(), Vec2(1724, 384));
    EXPECT_EQ(g.panel()->numberOfRunningActions(), 1u);
    EXPECT_FALSE(g.sceneCharacter().holder->isVisible());
    EXPECT_TRUE(g.boardCharacter().holder->isVisible());
    expectBurst(g.startBurst(), "LC_Part_1.plist", &g, {512, 384}, 50);
    // At set-up the targets become visible but stay at opacity 0, ready to fade in, while the
    // objects are opaque at scale 0, ready to grow.
    for (int j = 0; j < 3; ++j) {
        EXPECT_TRUE(g.target(j)->isVisible());
        EXPECT_EQ(g.target(j)->opacity(), 0);
        EXPECT_EQ(g.object(j)->scale(), 0);
        EXPECT_EQ(g.object(j)->opacity(), 255);
    }

    // The first running action on a target marks the start of its fade, which has reached full
    // opacity when play begins at frame 420.
    EXPECT_EQ(until([&] { return g.target(0)->numberOfRunningActions() > 0; }), 360)
        << "shown from 6 s";
    EXPECT_EQ(g.panel()->position(), Vec2(610, 180)) << "the panel is under the objects";
    EXPECT_FALSE(g.playEnabled());

    EXPECT_EQ(until([&] { return g.playEnabled(); }), 420) << "play from 7 s";
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(g.target(j)->opacity(), 255);
        // Objects rest at 0.8 of their size, not 1; the float comparison allows for the rounding
        // of the scaling action.
        EXPECT_FLOAT_EQ(g.object(j)->scale(), 0.8f);
    }
}

}  // namespace
}  // namespace tp::test
