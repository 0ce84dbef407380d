// Building the spot-the-difference scene: the node table, the points read from the packaged
// data, and the opening up to the start of play.
#include <gtest/gtest.h>

#include <cstdio>

#include "differences_run.h"
#include "engine/inspect.h"
#include "engine/plist.h"

namespace tp::test {
namespace {

// One and a half frames at 60 a second. Time advances in whole frames, so a moment can be noticed
// up to a frame late, and the extra half leaves room for rounding.
constexpr double kFrameSlack = 1.5 / 60;

/// The five points of picture n as the packaged file holds them, read without the game's code.
std::vector<Vec2> packagedPoints(int n) {
    const char* dir = std::getenv("TP_ASSETS_DIR");
    EXPECT_TRUE(dir) << "TP_ASSETS_DIR is not set";
    PlistError error;
    // A null pointer must not reach std::string, so an unset variable gives an empty folder name
    // here, after the check above has already failed.
    auto data = readPlistFile(std::string(dir ? dir : "") + "/Data.plist", &error);
    EXPECT_TRUE(data) << error.text();
    std::vector<Vec2> out;
    // EXPECT_TRUE does not stop the function, so this return keeps the missing data from being
    // read below.
    if (!data) return out;
    for (size_t i = 0; i < 5; ++i) {
        int x = 0, y = 0;
        // Pictures count from 1 and the array from 0: picture 7 is read from index 6 of "Find_V2".
        const std::string s = (*data)["Find_V2"][size_t(n - 1)][i].asString();
        EXPECT_EQ(std::sscanf(s.c_str(), "%d,%d", &x, &y), 2) << s;
        out.push_back({float(x), float(y)});
    }
    return out;
}

// Checks the scene as it stands before the opening has played. Positions are in the units of each
// node's parent, so numbers from different parents cannot be compared directly.
TEST(DifferencesBuild, LaysOutTheNodeTableWithThePicturesPoints) {
    DifferencesRun run({.picture = 7});
    Play_L5& g = run.game();
    EXPECT_EQ(run.h.director().sceneStack().size(), 2u);
    ASSERT_TRUE(g.pictureUsable());
    const std::vector<Vec2> points = packagedPoints(7);
    // Has to stop the test on a mismatch, because the loops below use `points` as the expected
    // place of each spot and circle.
    ASSERT_EQ(g.differencePoints(), points);
    EXPECT_FALSE(g.playEnabled());
    EXPECT_EQ(g.wrongTaps(), 0);

    EXPECT_EQ(g.picture()->picture(), "L8_Img_7.png");
    EXPECT_EQ(g.picture()->position(), Vec2(512, 335));
    EXPECT_EQ(g.picture()->localZOrder(), 1);

    Sprite* panel = g.sidePanel();
    EXPECT_EQ(panel->picture(), "Side_Pnl_2.png");
    EXPECT_EQ(panel->anchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(panel->position(), Vec2(612, 668));
    EXPECT_EQ(panel->opacity(), 0);
    EXPECT_TRUE(g.barFront()->isShown()) << "the panel's children are seen";
    // The anchor is on the bar's right edge, so this x is where its right end lies inside the
    // clip.
    EXPECT_EQ(g.barFront()->position(), Vec2(-169.5f, 0));
    EXPECT_EQ(g.barFront()->anchorPoint(), Vec2(1, 0.5f));
    EXPECT_EQ(g.barFront()->parent(), g.barClip());
    // The cast gives null when the stencil is not a Sprite, hence the check before its picture is
    // read.
    auto* stencil = dynamic_cast<Sprite*>(g.barClip()->stencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_EQ(stencil->picture(), "LBar_Front.png");
    const Node* barBack = g.barClip()->parent();
    EXPECT_EQ(barBack->position(), Vec2(200, panel->contentSize().height / 2));
    EXPECT_EQ(g.barClip()->position(),
              Vec2(barBack->contentSize().width / 2 - 2, barBack->contentSize().height / 2 + 1));
    for (int i = 0; i < 3; ++i) {
        // Gives x 450, 520 and 590 for the three stars.
        EXPECT_EQ(g.star(i)->position(), Vec2(450 + 70.0f * i, panel->contentSize().height / 2));
        EXPECT_EQ(g.starFill(i)->parent(), g.star(i));
        // All three start filled, in step with the zero wrong taps above.
        EXPECT_TRUE(g.starFill(i)->isVisible());
    }

    // The halves meet at the picture's centre; each has a window of its own size over it.
    EXPECT_EQ(g.half(false)->boundingBox().origin, Vec2(0, 0));
    // Together the halves span the picture's width: x 0 to 512 on the left and 512 to 1024 on the
    // right.
    EXPECT_EQ(g.half(true)->boundingBox().origin, Vec2(512, 0));
    for (bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        EXPECT_EQ(g.half(right)->contentSize(), Size(512, 656));
        ScrollView* w = g.window(right);
        EXPECT_EQ(w->parent(), g.half(right));
        EXPECT_EQ(w->viewSize(), Size(512, 656));
        EXPECT_EQ(w->position(), Vec2(256, 328));
        EXPECT_FALSE(w->isTouchEnabled());
        for (int i = 0; i < 5; ++i) {
            Button* s = g.spot(right, i);
            EXPECT_EQ(s->parent(), g.half(right));
            EXPECT_EQ(s->normalPicture(), "Hide_Box.png");
            // One point serves both halves because it is measured from the half's own corner: x
            // 100 is 100 across the picture on the left and 612 on the right.
            EXPECT_EQ(s->position(), points[size_t(i)]);
            EXPECT_EQ(s->tag(), 0);
            EXPECT_EQ(s->opacity(), 0);
            EXPECT_FALSE(s->isTouchEnabled());
            Sprite* c = g.circle(right, i);
            // The circle hangs in the window's content and the spot in the half itself, so their
            // places on screen agree only while that content is neither moved nor zoomed.
            EXPECT_EQ(c->parent(), w->innerContainer());
            EXPECT_EQ(c->position(), points[size_t(i)]);
            EXPECT_FALSE(c->isVisible());
            // Inner and half coordinates agree: the circle sits on the spot on screen.
            EXPECT_EQ(run.onScreen(c), run.onScreen(s));
        }
    }
    EXPECT_EQ(g.divider()->parent(), g.picture());
    EXPECT_EQ(g.divider()->position(), Vec2(512, 328));

    EXPECT_EQ(g.backButton()->position(), Vec2(60, 668));
    EXPECT_EQ(g.backButton()->localZOrder(), 4);
    EXPECT_EQ(g.nextButton()->position(), Vec2(964, 713));
    EXPECT_EQ(g.nextButton()->localZOrder(), 9);
    EXPECT_FALSE(g.nextButton()->isVisible());
    for (Button* b : {g.backButton(), g.nextButton(), g.homeButton(), g.replayButton()})
        EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_EQ(g.curtains()[0]->localZOrder(), 20);
    EXPECT_EQ(g.dimmer()->opacity(), 0);
    EXPECT_EQ(g.dimmer()->localZOrder(), 10);
    // A full screen height above the centre, which keeps the frame out of sight.
    EXPECT_EQ(g.gameOverFrame()->position(), Vec2(512, 384 + 768));
    const float fw = g.gameOverFrame()->contentSize().width;
    // Measured from the frame's own width, 100 to each side of its middle and 50 below its bottom
    // edge.
    EXPECT_EQ(g.homeButton()->position(), Vec2(fw / 2 - 100, -50));
    EXPECT_EQ(g.replayButton()->position(), Vec2(fw / 2 + 100, -50));

    bool volume = false;
    // The music call may stand among other sound records, so all of them are searched; 0.2 has no
    // exact binary form, hence the tolerance.
    for (const auto& c : run.h.sound().take())
        volume |= c.op == "music_volume" && std::abs(c.value - 0.2) < 1e-6;
    EXPECT_TRUE(volume) << "music at 0.2";
}

TEST(DifferencesBuild, PanelButtonsAndFrameAreXScaledOnAWideScreen) {
    DifferencesRun run({.scaleX = 0.75f});
    Play_L5& g = run.game();
    // The list type is spelled out because the pointers have different types, from which no common
    // one can be deduced.
    for (Node* n : std::initializer_list<Node*>{g.sidePanel(), g.backButton(), g.nextButton(),
                                                g.gameOverFrame()}) {
        EXPECT_FLOAT_EQ(n->scaleX(), 0.75f);
        EXPECT_FLOAT_EQ(n->scaleY(), 1);
    }
    // These keep an x scale of 1 of their own. The home button's place is given in the units of
    // the frame, which is narrowed already.
    for (Node* n :
         std::initializer_list<Node*>{g.picture(), g.dimmer(), g.homeButton(), g.curtains()[0]})
        EXPECT_FLOAT_EQ(n->scaleX(), 1);
}

// Each wait goes on from where the last one ended, so the order of the checks matters: the pulse's
// peak at 4.5 s, Back at 5 s, play at 6 s.
TEST(DifferencesBuild, OpensWithTheCurtainAndTheScenePulseThenPlaysFromSixSeconds) {
    DifferencesRun run({.picture = 3});
    Play_L5& g = run.game();
    // Kept before this test steps any frames, because the left curtain's later place is checked as
    // a shift of 700 from here.
    const float curtainX = g.curtains()[0]->position().x;

    // A tap on Back or the picture during the opening does nothing.
    run.h.stepSeconds(2.5);
    run.tap(run.onScreen(g.backButton()));
    run.tap(run.emptyPlace());
    // Had the tap on Back worked, the game would no longer run; had the one on the picture
    // counted, a star would be gone.
    EXPECT_TRUE(run.gameRunning());
    EXPECT_EQ(run.starsLeft(), 3);

    // The threshold lies just under the peak of 1.1, so rounding cannot make the wait miss it.
    ASSERT_GE(run.secondsUntil([&] { return g.scale() > 1.099f; }, 5), 0);
    EXPECT_NEAR(run.sinceBuild(), 4.5, kFrameSlack) << "the scene is at 1.1 4.5 s after the build";
    EXPECT_FLOAT_EQ(g.curtains()[0]->position().x, curtainX - 700);
    EXPECT_FLOAT_EQ(g.curtains()[1]->position().x, 1024 + 700);
    // Still absent half a second before Back comes on, so the check for it below shows that it
    // appears in between.
    EXPECT_EQ(g.startBurst(), nullptr);

    ASSERT_GE(run.secondsUntil([&] { return g.backButton()->isTouchEnabled(); }, 5), 0);
    EXPECT_NEAR(run.sinceBuild(), 5, kFrameSlack);
    EXPECT_FLOAT_EQ(g.scale(), 1) << "the pulse is over";
    ParticleSystem* start = g.startBurst();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(tp::inspect::pictureName(*start), "LC_Part_1.plist");
    EXPECT_EQ(start->position(), Vec2(512, 384));
    EXPECT_EQ(start->localZOrder(), 50);
    // For the second between 5 and 6 s the child can leave but not yet play: Back is on while the
    // spots are off.
    EXPECT_FALSE(g.playEnabled());
    EXPECT_FALSE(g.spot(false, 0)->isTouchEnabled());

    ASSERT_GE(run.secondsUntil([&] { return g.playEnabled(); }, 5), 0);
    EXPECT_NEAR(run.sinceBuild(), 6, kFrameSlack);
    // Five differences in two halves make ten spots, and all of them must be on once play is
    // enabled.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(g.spot(false, i)->isTouchEnabled() && g.spot(true, i)->isTouchEnabled());
}

}  // namespace
}  // namespace tp::test
