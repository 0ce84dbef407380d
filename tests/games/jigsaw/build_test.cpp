// Building the jigsaw: the piece count from the level's choice, every piece's nodes made once,
// the layout tables, and what the first LOAD_ANIM puts into them.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/clipping_node.h"
#include "engine/inspect.h"
#include "games/jigsaw/jigsaw_layout.h"
#include "jigsaw_run.h"

namespace tp::test {
namespace {

// Checks the jigsaw's number tables first, without a scene, then builds scenes through JigsawRun
// and reads their nodes back. The build tests look at the state the constructor leaves, before
// play has begun. The load tests run the clock on until play opens and look at what the first
// picture load changed. The file's globals, STORE_CUT, JIGSAW_BG and JIGSAW_LINE, are shared with
// the scene, so a test that sets a flag must do so before the load reads it. Piece numbers are
// 1-based in picture names and 0-based in the tables and accessors.
std::string name(const char* pattern, int a, int b) {
    char s[64];
    std::snprintf(s, sizeof s, pattern, a, b);
    return s;
}

// Gives the empty string when the stencil is missing or is not a Sprite, so a wrong stencil shows
// up as a failed comparison of names and not as a crash. The clip itself must not be null.
std::string stencilPicture(ClippingNode* clip) {
    auto* s = dynamic_cast<Sprite*>(clip->stencil());
    return s ? s->picture() : "";
}

// Takes the vector by value because it sorts it, and the caller's order must stay as it was. A
// repeat or a gap fails: {0, 2, 2} sorted is not {0, 1, 2}. An empty vector passes, so the caller
// has to check the count on its own.
bool isPermutation(std::vector<int> v) {
    std::vector<int> iota(v.size());
    std::iota(iota.begin(), iota.end(), 0);
    std::sort(v.begin(), v.end());
    return v == iota;
}

TEST(JigsawLayout, EveryTableRebuildsThePictureAroundOnePointOfTheBoard) {
    // Home position plus picture offset is where the picture's centre lands: the same point, to
    // within 3 units, for every piece of every choice. A mistyped number breaks this.
    const int pieces[] = {4, 6, 9, 16, 25, 36};
    // Choices are 1-based, so the expected count for choice c sits at c - 1.
    for (int c = 1; c <= 6; ++c) {
        const auto& rows = jigsaw::layout(c);
        // Stops the test here on a wrong row count, since the checks below would then be about the
        // wrong table.
        ASSERT_EQ(int(rows.size()), pieces[c - 1]) << "choice " << c;
        EXPECT_EQ(jigsaw::choice(c).pieces, pieces[c - 1]);
        // The grid must hold exactly the piece count, so columns and rows cannot drift apart from
        // the table's length.
        EXPECT_EQ(jigsaw::choice(c).columns * jigsaw::choice(c).rows, pieces[c - 1]);
        for (size_t i = 0; i < rows.size(); ++i) {
            // For piece 1 of choice 1 this is (219 + 97.25, 457 - 142) = (316.25, 315), well
            // within the 3 units. For piece 36 of choice 6 it is (540 - 223, 91 + 224) = (317,
            // 315).
            Vec2 centre = rows[i].home + rows[i].offset;
            EXPECT_NEAR(centre.x, 316, 3) << "choice " << c << " piece " << i + 1;
            EXPECT_NEAR(centre.y, 315, 3) << "choice " << c << " piece " << i + 1;
        }
    }
    // Choices just outside 1 to 6 give an empty table and a count of zero, so a loop over their
    // pieces does nothing.
    EXPECT_TRUE(jigsaw::layout(0).empty());
    EXPECT_TRUE(jigsaw::layout(7).empty());
    EXPECT_EQ(jigsaw::choice(7).pieces, 0);
}

// One known row of a table. The piece is 1-based, as in the picture names.
struct Spot {
    int choice, piece;
    Vec2 home, offset;
};

// The sum test above cannot see a home and an offset that are wrong by opposite amounts, because
// their sum stays the same. These rows pin both values separately, with at least one row from each
// choice.
TEST(JigsawLayout, SpotChecksAgainstTheTables) {
    const Spot spots[] = {
        {1, 1, {219, 457}, {97.25f, -142}},   {2, 3, {506.024f, 412.492f}, {-191, -97.5f}},
        {3, 5, {316.423f, 315.088f}, {0, 0}}, {3, 9, {476.855f, 125.648f}, {-160, 190}},
        {4, 11, {370, 222}, {-53, 93}},       {5, 13, {300, 298}, {17, 17}},
        {5, 25, {529, 103}, {-212, 212}},     {6, 30, {554, 172}, {-237, 144}},
        {6, 36, {540, 91}, {-223, 224}},
    };
    for (const Spot& s : spots) {
        // Turns the 1-based piece into a row index: 5/13 reads row 12, the middle of the 25.
        const auto& row = jigsaw::layout(s.choice)[s.piece - 1];
        EXPECT_EQ(row.home, s.home) << s.choice << "/" << s.piece;
        EXPECT_EQ(row.offset, s.offset) << s.choice << "/" << s.piece;
    }
    // Indexed by choice - 1, so the six pieces of choice 2 share the 0.32 of choice 1, and the 36
    // of choice 6 use 0.85.
    const float trayScales[] = {0.32f, 0.32f, 0.45f, 0.55f, 0.65f, 0.85f};
    for (int c = 1; c <= 6; ++c) EXPECT_FLOAT_EQ(jigsaw::choice(c).trayScale, trayScales[c - 1]);
}

// The parameter is the choice number, 1 to 6.
class EachChoice : public ::testing::TestWithParam<int> {};

// Runs right after the build and before any picture load, so the positions, scales and tags here
// are the starting values that the later steps rely on.
TEST_P(EachChoice, BuildsEveryPieceOnceWithItsNodesInPlace) {
    const int c = GetParam();
    JigsawRun run({.level = 4, .choice = c});
    Play_L3& g = run.game();
    const int n = jigsaw::choice(c).pieces;
    // The choice handed to the run must end up in the global as well.
    EXPECT_EQ(STORE_CUT, c);
    // Has to stop on a mismatch: the loop below asks for piece i up to n - 1.
    ASSERT_EQ(g.pieceCount(), n);
    // Choice 1 has 4 pieces, as many as the tray has slots, so nothing is left to refill and its
    // stage is 0. The larger choices start at stage 1.
    EXPECT_EQ(g.refillStage(), c == 1 ? 0 : 1);
    EXPECT_FALSE(g.playEnabled());
    // 100 stands for no piece picked. It cannot clash with a real index, as the largest is 35.
    EXPECT_EQ(g.pickedPiece(), 100);
    // The order is compared as a set of indices, not as a fixed list, so the test holds for
    // whatever order the build chose.
    EXPECT_TRUE(isPermutation(g.showOrder()));
    EXPECT_TRUE(isPermutation(g.matchTags()));

    Sprite* board = g.playingBoard();
    // Collects node addresses over the whole loop. The set drops repeats, which is what lets the
    // count at the end prove that no node is shared.
    std::set<Node*> nodes;
    for (int i = 0; i < n; ++i) {
        // i indexes the tables and accessors, k is the number in the picture names.
        const int k = i + 1;
        SCOPED_TRACE("piece " + std::to_string(k));
        const Play_L3::Piece p = g.piece(i);
        const Vec2 home = jigsaw::layout(c)[i].home;
        const Vec2 offset = jigsaw::layout(c)[i].offset;

        EXPECT_EQ(p.outlineGuide->parent(), board);
        // The guide's picture has a U before the choice: piece 5 of choice 3 is Pzl_Cut_U3_5.png,
        // while its stencil is Pzl_Cut_3_5.png.
        EXPECT_EQ(p.outlineGuide->picture(), name("Pzl_Cut_U%d_%d.png", c, k));
        EXPECT_EQ(p.outlineGuide->position(), home);
        EXPECT_FALSE(p.outlineGuide->isVisible());

        EXPECT_EQ(p.boardPiece->parent(), board);
        EXPECT_EQ(p.boardPiece->localZOrder(), 5);
        // An unpicked piece is parked far outside the screen, not hidden. Later tests use this
        // exact spot to tell that a piece was not picked up.
        EXPECT_EQ(p.boardPiece->position(), Vec2(500000, 500000));
        EXPECT_EQ(stencilPicture(p.boardPiece), name("Pzl_Cut_%d_%d.png", c, k));
        EXPECT_FLOAT_EQ(p.boardPiece->alphaThreshold(), 0);
        EXPECT_EQ(p.boardPicture->parent(), p.boardPiece);
        // The picture is shifted inside the stencil by the table's offset, so the hole shows this
        // piece's own part of the full picture.
        EXPECT_EQ(p.boardPicture->position(), offset);
        EXPECT_EQ(p.boardOutline->localZOrder(), 3);
        EXPECT_EQ(p.boardOutline->position(), Vec2(0, 0));

        EXPECT_EQ(p.trayBox->parent(), &g);
        EXPECT_EQ(p.trayBox->picture(), "Back_Box.png");
        EXPECT_EQ(p.trayBox->position(), Vec2(-200, -100));
        // Scale and opacity both start at zero, so the box cannot be seen until it is called into
        // the tray.
        EXPECT_EQ(p.trayBox->scaleX(), 0);
        EXPECT_EQ(p.trayBox->opacity(), 0);
        // The starting tag goes by piece index and not by show order. In choice 2 the pieces at
        // index 4 and 5 get 2 and the first four get 0; in choice 1 there is no index past 3, so
        // every box gets 0.
        EXPECT_EQ(p.trayBox->tag(), (c != 1 && i >= 4) ? 2 : 0);
        EXPECT_EQ(p.trayPiece->parent(), p.trayBox);
        EXPECT_EQ(p.trayPiece->localZOrder(), 2);
        // The tray copy is shrunk to fit its box, while the picture inside keeps the same offset
        // as on the board because the scale sits on the parent.
        EXPECT_FLOAT_EQ(p.trayPiece->scale(), jigsaw::choice(c).trayScale);
        EXPECT_EQ(stencilPicture(p.trayPiece), name("Pzl_Cut_%d_%d.png", c, k));
        EXPECT_EQ(p.trayPicture->position(), offset);

        EXPECT_EQ(p.homeMarker->parent(), board);
        EXPECT_EQ(p.homeMarker->picture(), "Hide_Dot.png");
        EXPECT_EQ(p.homeMarker->position(), home);
        EXPECT_FALSE(p.homeMarker->isVisible());
        // Marker and probe carry the same tag, taken from the shuffled matchTags. That pairs a
        // piece's probe with its own home marker without using the piece index.
        EXPECT_EQ(p.homeMarker->tag(), g.matchTags()[i]);
        EXPECT_EQ(p.probe->localZOrder(), 100);
        // The probe has no size, so it acts as a point and not as an area.
        EXPECT_EQ(p.probe->contentSize(), Size(0, 0));
        EXPECT_EQ(p.probe->tag(), g.matchTags()[i]);

        // The casts give the braced list one element type, which a range-for over it needs.
        for (Node* node : {static_cast<Node*>(p.trayBox), static_cast<Node*>(p.trayPiece),
                           static_cast<Node*>(p.trayPicture), static_cast<Node*>(p.trayOutline),
                           static_cast<Node*>(p.boardPiece), static_cast<Node*>(p.boardPicture),
                           static_cast<Node*>(p.boardOutline), static_cast<Node*>(p.outlineGuide),
                           static_cast<Node*>(p.homeMarker), static_cast<Node*>(p.probe),
                           p.trayPiece->stencil(), p.boardPiece->stencil()})
            nodes.insert(node);
    }
    // Choice 1 must give 48 and choice 6 must give 432. A node used for two pieces, or in two
    // roles, would make the set smaller.
    EXPECT_EQ(int(nodes.size()), 12 * n) << "ten nodes and two stencils per piece, all distinct";
}

// The end of Range is left out, so this runs choices 1 to 6.
INSTANTIATE_TEST_SUITE_P(Choices, EachChoice, ::testing::Range(1, 7));

// Uses the largest choice, so that a node added per piece would change the count by the widest
// margin.
TEST(JigsawBuild, LoadingAPictureAddsNoNode) {
    JigsawRun run({.level = 4, .choice = 6});
    // Walks the tree afresh at each call, so the two results can be compared directly.
    auto countNodes = [&] {
        std::vector<Node*> all;
        run.game().collectSubtree(all);
        // Particle effects and clouds come and go by design; everything else is built once.
        return std::count_if(all.begin(), all.end(), [](Node* n) {
            auto* s = dynamic_cast<Sprite*>(n);
            return !dynamic_cast<ParticleSystem*>(n) && !(s && s->picture() == "Cloud_1.png");
        });
    };
    // Must be taken before untilPlay, because the load happens inside that wait.
    const auto built = countNodes();
    run.untilPlay();
    EXPECT_EQ(countNodes(), built) << "LOAD_ANIM swaps pictures; it adds no node";
}

// Piece 15 is the last of 16 and is called 16 in its picture names, which also shows that the
// names use the level's choice.
TEST(JigsawBuild, TheLevelsOwnChoiceDecidesTheCount) {
    JigsawRun run({.level = 6, .choice = 4});
    EXPECT_EQ(STORE_CUT, 4);
    EXPECT_EQ(run.game().pieceCount(), 16);
    EXPECT_EQ(stencilPicture(run.game().piece(15).boardPiece), "Pzl_Cut_4_16.png");
    EXPECT_EQ(run.game().piece(15).outlineGuide->picture(), "Pzl_Cut_U4_16.png");
}

TEST(JigsawBuild, SceneLevelNodesStandWhereTheDesignPutsThem) {
    JigsawRun run({.level = 4, .choice = 3, .scaleX = 0.75f});
    Play_L3& g = run.game();
    // The expected place of one node, with its order and its width scale under the 0.75 profile.
    struct Placed {
        Node* node;
        Vec2 position;
        int z;
        float scaleX;
    };
    // The next board waits at 1554 = 530 + 1024, one screen width to the right of the playing
    // board. The completion frame waits at -384, below the screen. The dimmer and the option board
    // do not take the profile's 0.75: the first stays at full width and the second starts closed
    // at 0.
    for (const Placed& p : {
             Placed{g.playingBoard(), {530, 30}, 5, 0.75f},
             Placed{g.nextBoard(), {1554, 30}, 0, 0.75f},
             Placed{g.sidePanel(), {940, 345}, 0, 0.75f},
             Placed{g.backButton(), {60, 668}, 4, 0.75f},
             Placed{g.optionsButton(), {100, 60}, 4, 0.75f},
             Placed{g.nextButton(), {964, 70}, 9, 0.75f},
             Placed{g.completionFrame(), {600, -384}, 15, 0.75f},
             Placed{g.dimmer(), {512, 384}, 10, 1.0f},
             Placed{g.optionBoard(), {512, 384}, 10, 0.0f},
         }) {
        EXPECT_EQ(p.node->position(), p.position) << tp::inspect::pictureName(*p.node);
        EXPECT_EQ(p.node->localZOrder(), p.z) << tp::inspect::pictureName(*p.node);
        EXPECT_FLOAT_EQ(p.node->scaleX(), p.scaleX) << tp::inspect::pictureName(*p.node);
    }
    // With the anchor at the bottom middle, the board's position (530, 30) is the middle of its
    // lower edge, and narrowing keeps it centred there.
    EXPECT_EQ(g.playingBoard()->anchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(g.sidePanel()->opacity(), 0);
    EXPECT_EQ(g.dimmer()->opacity(), 0);
    EXPECT_FALSE(g.nextButton()->isVisible());
    // The buttons must refuse touches until the load is over, since the build alone does not open
    // play.
    for (Button* b : {g.backButton(), g.optionsButton(), g.nextButton()})
        EXPECT_FALSE(b->isTouchEnabled());
    EXPECT_EQ(g.guidePicture()->parent(), g.playingBoard());
    // The centre is half the content size, in the board's own units, so the board's narrowing does
    // not enter into it.
    EXPECT_EQ(g.guidePicture()->position(), Vec2(g.playingBoard()->contentSize().width / 2,
                                                 g.playingBoard()->contentSize().height / 2));
    EXPECT_FALSE(g.guidePicture()->isVisible());
    // The pieces stand in board units, whatever the profile does to the board.
    EXPECT_EQ(g.piece(4).outlineGuide->position(), Vec2(316.423f, 315.088f));
    // Piece 5 of choice 3 is the middle of the 3 by 3 grid. Its home is the picture's centre, so
    // its offset is zero.
    EXPECT_EQ(g.piece(4).boardPicture->position(), Vec2(0, 0));
    // There are two copies of the character, and just one is shown at a time. The board's copy
    // starts visible; the completed picture swaps them.
    EXPECT_FALSE(g.sceneCharacter().holder->isVisible());
    EXPECT_TRUE(g.boardCharacter().holder->isVisible());
    EXPECT_EQ(g.boardCharacter().holder->parent(), g.playingBoard());
}

TEST(JigsawBuild, TheSharedBehavioursStartWithTheScene) {
    JigsawRun run({.level = 4, .choice = 2, .scaleX = 0.75f});
    Play_L3& g = run.game();
    bool volume = false;
    // Taking the log empties it. The flag is overwritten at each music_volume entry, so the last
    // one decides.
    for (const auto& c : run.h.sound().take())
        if (c.op == "music_volume") volume = std::abs(c.value - 0.2f) < 1e-6;
    EXPECT_TRUE(volume) << "every game scene sets the music to 0.2";

    for (const char* curtain : {"Curtion_1.png", "Curtion_2.png"}) {
        Node* c = findByPicture(g, curtain);
        ASSERT_NE(c, nullptr) << curtain;
        // The curtains hang on the scene itself with order 20, above the boards, buttons and
        // option board checked in the placement test.
        EXPECT_EQ(c->parent(), &g);
        EXPECT_EQ(c->localZOrder(), 20);
    }
    Node* cloud = findByPicture(g, "Cloud_1.png");
    ASSERT_NE(cloud, nullptr) << "the first cloud comes with the build";
    EXPECT_EQ(tp::inspect::pictureName(*cloud->parent()), "Play_BG_1.png");

    // Both copies of the character stand on one spot of the screen, the scene's smaller by the
    // profile, the board's inside the already narrowed board.
    const kit::Character& scene = g.sceneCharacter();
    const kit::Character& board = g.boardCharacter();
    EXPECT_EQ(scene.holder->position(), Vec2(120, 140));
    // Breathing has begun: a frame in, the scale is a hair below its rest.
    EXPECT_NEAR(scene.holder->scaleX(), 0.55f, 1e-3);
    EXPECT_NEAR(scene.holder->scaleY(), 0.8f, 1e-3);
    // Converts the board's copy to screen units before comparing. Its own position is in the
    // narrowed board's units and would not read 120. The small tolerance allows for rounding
    // through the 0.75.
    const Vec2 onBoard = g.playingBoard()->convertToWorldSpace(board.holder->position());
    EXPECT_NEAR(onBoard.x, 120, 1e-3);
    EXPECT_NEAR(onBoard.y, 140, 1e-3);
    // This scale is local to the board, which is already narrowed, so the profile must not be
    // applied a second time.
    EXPECT_NEAR(board.holder->scaleX(), 0.8f, 1e-3);

    EXPECT_EQ(board.face->picture(), "Char_Face1.png");
    // Lands just after the 3 second mark, inside the blink. Both copies must change together, or
    // the swap at the end of a picture would show a jump.
    run.h.stepSeconds(3.05);
    EXPECT_EQ(board.face->picture(), "Char_Face2.png") << "the blink";
    EXPECT_EQ(scene.face->picture(), "Char_Face2.png");
}

// The inset is added to x alone: 120 + 30 = 150, and y stays 140. The board's copy has to reach
// the same screen spot through the board's transform.
TEST(JigsawBuild, TheCharacterStandsInsetByTheProfilesPlusXOnAWideScreen) {
    JigsawRun run({.level = 4, .choice = 1, .scaleX = 0.75f, .plusX = 30});
    Play_L3& g = run.game();
    EXPECT_EQ(g.sceneCharacter().holder->position(), Vec2(150, 140));
    const Vec2 onBoard =
        g.playingBoard()->convertToWorldSpace(g.boardCharacter().holder->position());
    EXPECT_NEAR(onBoard.x, 150, 1e-3);
    EXPECT_NEAR(onBoard.y, 140, 1e-3);
}

TEST(JigsawBuild, PieceCountButtonsShowTheCurrentChoiceDimmed) {
    JigsawRun run({.level = 5, .choice = 2});
    // The sixth button exists but is parked off the screen, so five choices can be seen.
    const Vec2 at[] = {{150, 340}, {320, 340}, {490, 340},
                       {240, 170}, {410, 170}, {500000, 500000}};
    for (int j = 1; j <= 6; ++j) {
        Button* b = run.game().pieceCountButton(j);
        EXPECT_EQ(b->normalPicture(), "Part_BTN_" + std::to_string(j) + ".png");
        EXPECT_EQ(b->position(), at[j - 1]);
        // With choice 2 current, button 2 is dimmed to 100 and the others stay at 255.
        EXPECT_EQ(b->opacity(), j == 2 ? 100 : 255) << j;
        EXPECT_FALSE(b->isTouchEnabled());
    }
    // The ticks are compared with the flags themselves, so the test does not depend on which
    // values they hold.
    EXPECT_EQ(run.game().bgTick()->isVisible(), JIGSAW_BG);
    EXPECT_EQ(run.game().lineTick()->isVisible(), JIGSAW_LINE);
}

// Choice 3 has nine pieces, and each holds the full picture twice, once for the tray and once for
// the board. Both copies must change along with the guide.
TEST(JigsawLoad, LevelFivePictureFifteenGoesIntoTheGuideAndEveryPiece) {
    JigsawRun run({.level = 5, .choice = 3, .picture = 15});
    run.untilPlay();
    Play_L3& g = run.game();
    EXPECT_EQ(g.guidePicture()->picture(), "L5_Full_15.png");
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g.piece(i).boardPicture->picture(), "L5_Full_15.png");
        EXPECT_EQ(g.piece(i).trayPicture->picture(), "L5_Full_15.png");
    }
}

TEST(JigsawLoad, TheCurtainOpensAtOneSecondAndPlayBeginsAtSix) {
    JigsawRun run({.level = 4, .choice = 2});
    Play_L3& g = run.game();
    // The back button taking touches marks the end of the load. The slack of 1.5 / 60 is one and a
    // half frames, as time is measured in whole frames.
    const double loaded = run.secondsUntil([&] { return g.backButton()->isTouchEnabled(); });
    EXPECT_NEAR(loaded, 5.0, 1.5 / 60) << "Curtion_Stop, 5 s after the build";
    EXPECT_EQ(g.guidePicture()->picture(), "L4_Full_1.png");
    // The parent is compared too, so a burst of the same name deeper in the tree does not count.
    EXPECT_NE(findNode(g,
                       [&](Node& n) {
                           return n.parent() == &g &&
                                  tp::inspect::pictureName(n) == "LC_Part_1.plist" &&
                                  n.position() == Vec2(512, 384) && n.localZOrder() == 50;
                       }),
              nullptr)
        << "the load burst at the centre of the screen";
    for (int j = 0; j < 4; ++j) {
        // Position j in the show order gives a piece index, which then gives the box. The slots
        // are filled in this order and not by piece number.
        Sprite* box = g.piece(g.showOrder()[j]).trayBox;
        EXPECT_NE(findNode(*box,
                           [&](Node& n) {
                               return tp::inspect::pictureName(n) == "Spark_Part_1.plist" &&
                                      n.position() == Vec2(box->contentSize().width / 2,
                                                           box->contentSize().height / 2);
                           }),
                  nullptr)
            << "each box flies in with its sparkle";
    }
    EXPECT_FALSE(g.playEnabled());
    EXPECT_FALSE(g.optionsButton()->isTouchEnabled()) << "not while pieces fly in";
    // Counted from the end of the previous wait, so play opens about 5 + 1 = 6 seconds after the
    // build.
    const double play = run.secondsUntil([&] { return g.playEnabled(); });
    EXPECT_NEAR(play, 1.0, 1.5 / 60);
    EXPECT_TRUE(g.optionsButton()->isTouchEnabled());
    // The first four of the show order are in the four slots; the rest wait.
    for (int j = 0; j < 4; ++j) {
        Sprite* box = g.piece(g.showOrder()[j]).trayBox;
        EXPECT_EQ(box->position(), g.traySlots()[j]);
        // The run uses the default profile, so the rest width is 1. On a narrowed scene it is the
        // profile's scale.
        EXPECT_EQ(box->scaleX(), 1.0f);
        EXPECT_EQ(box->localZOrder(), 1);
        EXPECT_EQ(box->tag(), 0);
    }
    for (int j = 4; j < 6; ++j) EXPECT_EQ(g.piece(g.showOrder()[j]).trayBox->tag(), 2);
    EXPECT_EQ(g.sidePanel()->opacity(), 255);
}

// One setting of the two flags: bg for the faint picture, line for the piece outlines.
struct Options {
    bool bg, line;
};

TEST(JigsawLoad, TheTwoOptionsDecideWhatTheEmptyBoardShows) {
    for (Options o :
         {Options{true, false}, Options{false, true}, Options{true, true}, Options{false, false}}) {
        SCOPED_TRACE(std::to_string(o.bg) + std::to_string(o.line));
        JigsawRun run({.level = 4, .choice = 3});
        // The flags are set after the build and before untilPlay, so it is the load that has to
        // act on them.
        JIGSAW_BG = o.bg;
        JIGSAW_LINE = o.line;
        run.untilPlay();
        Play_L3& g = run.game();
        EXPECT_EQ(g.guidePicture()->isVisible(), o.bg);
        // The opacity of 50 is checked just when the guide is shown. It is the faint hint under
        // the pieces, which the completed picture later raises to 255.
        if (o.bg) {
            EXPECT_EQ(g.guidePicture()->opacity(), 50);
        }
        // The line flag works the other way round: true hides the outlines and false shows them.
        for (int i = 0; i < 9; ++i) EXPECT_EQ(g.piece(i).outlineGuide->isVisible(), !o.line);
    }
}

}  // namespace
}  // namespace tp::test
