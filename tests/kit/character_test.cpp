// The character: the eight nodes of each copy, where each copy stands and how large it is on
// 4:3 and 16:9 screens, its idle animations, and the blink chain over several faces.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/sprite.h"
#include "kit/kit.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

// The copies the scenes describe: the main menu's, the scene and board copies of the games,
// and the jigsaw's smaller ones.
struct CopyCase {
    // Only labels the trace, so a failure names the row it came from.
    const char* kind;
    Profile profile;
    // True hangs the copy on a board sprite instead of directly on the scene.
    bool onBoard;
    int z;
    bool visible;
    tp::Vec2 rest;
    // The scale at the deepest point of a breath, 0.01 below rest on both axes: {0.75, 1} goes to
    // {0.74, 0.99}.
    tp::Vec2 low;
    // How far a sleeve turns to each side; the two sleeves turn in opposite directions.
    float swing;
};

const CopyCase kCopies[] = {
    {"menu", k4by3, false, 15, true, {1, 1}, {0.99f, 0.99f}, 3},
    {"menu", k16by9, false, 15, true, {0.75f, 1}, {0.74f, 0.99f}, 3},
    {"game scene", k4by3, false, 1, false, {1, 1}, {0.99f, 0.99f}, 1},
    {"game scene", k16by9, false, 1, false, {0.75f, 1}, {0.74f, 0.99f}, 1},
    {"game board", k16by9, true, 1, true, {1, 1}, {0.99f, 0.99f}, 1},
    {"jigsaw scene", k4by3, false, 1, false, {0.8f, 0.8f}, {0.79f, 0.79f}, 1},
    {"jigsaw scene", k16by9, false, 1, false, {0.55f, 0.8f}, {0.54f, 0.79f}, 1},
    {"jigsaw board", k4by3, true, 1, true, {0.8f, 0.8f}, {0.79f, 0.79f}, 1},
};

// A function rather than a constant, because SCALE_X depends on the screen profile and has to be
// read after the stage is set up.
kit::Stance kSceneCopy() {
    return {.z = 1, .rest = {SCALE_X, 1}, .visible = false};
}
constexpr kit::Stance kBoardCopy{.z = 1};
constexpr kit::Stance kMenuCopy{.z = 15, .sleeveSwing = 3};

void expectScale(const tp::Node* n, tp::Vec2 s, const char* what) {
    EXPECT_NEAR(n->scaleX(), s.x, 1e-5) << what;
    EXPECT_NEAR(n->scaleY(), s.y, 1e-5) << what;
}

// Each row builds a fresh stage, checks the holder before any frame runs, then samples the
// animations at 1.5, 3, 6 and 7.5 s. The steps add up, so inserting one shifts every later check.
TEST(Character, EachCopyStandsOnItsParentAtItsRestScale) {
    for (const CopyCase& c : kCopies) {
        SCOPED_TRACE(std::string(c.profile.name) + " " + c.kind);
        Stage stage(c.profile);
        tp::Node* parent = stage.scene;
        // The board is left unscaled, and the scales compared below are the holder's own, not
        // those seen on screen.
        if (c.onBoard) parent = stage.scene->addChild(tp::Sprite::create("Board.png"), 5);
        const kit::Stance stance{
            .z = c.z, .rest = c.rest, .visible = c.visible, .sleeveSwing = c.swing};
        const kit::Character ch = kit::buildCharacter(*parent, stance, {321, 123});

        EXPECT_EQ(ch.holder->parent(), parent);
        EXPECT_EQ(ch.holder->localZOrder(), c.z);
        EXPECT_EQ(ch.holder->position(), tp::Vec2(321, 123));
        EXPECT_EQ(ch.holder->anchorPoint(), tp::Vec2(0.5f, 0));
        EXPECT_EQ(ch.holder->contentSize(), tp::Size(300, 500));
        EXPECT_EQ(ch.holder->isVisible(), c.visible);
        expectScale(ch.holder, c.rest, "rest");

        // Breathing in over 1.5 s and out over the next 1.5 s, forever.
        stage.h.stepSeconds(1.5);
        expectScale(ch.holder, c.low, "breathing in");
        EXPECT_NEAR(ch.sleeve1->rotation(), c.swing, 1e-4);
        EXPECT_NEAR(ch.sleeve2->rotation(), -c.swing, 1e-4);
        stage.h.stepSeconds(1.5);
        expectScale(ch.holder, c.rest, "breathing out");
        // The sleeves pass from +swing at 1.5 s to -swing at 3 s, one full turn from side to side
        // during the out-breath.
        EXPECT_NEAR(ch.sleeve1->rotation(), -c.swing, 1e-4);
        EXPECT_NEAR(ch.sleeve2->rotation(), c.swing, 1e-4);
        // The face moves at half the pace of the breath: -2 here at 3 s and +2 at 6 s, so it needs
        // 6 s to come back to the same side.
        EXPECT_NEAR(ch.face->rotation(), -2, 1e-4);
        stage.h.stepSeconds(3);
        EXPECT_NEAR(ch.face->rotation(), 2, 1e-4);
        stage.h.stepSeconds(1.5);
        // 7.5 s after the build is two whole breaths of 3 s plus 1.5 s, so the scale is at its low
        // point again.
        expectScale(ch.holder, c.low, "second breath");
    }
}

TEST(Character, PartsAreAddedInDrawOrderWithTheirPicturesAndAnchors) {
    Stage stage;
    const kit::Character ch = kit::buildCharacter(*stage.scene, kMenuCopy, {200, 100});
    struct Part {
        tp::Sprite* node;
        const char* picture;
        tp::Vec2 anchor;
        tp::Vec2 position;
    };
    // The hands and the face are placed relative to the picture they hang on, so the expected
    // positions are worked out from the loaded sizes: a sleeve 60 wide would put hand 1 at x = 45.
    const tp::Size s1 = ch.sleeve1->contentSize(), s2 = ch.sleeve2->contentSize();
    const tp::Size body = ch.body->contentSize();
    const Part parts[] = {
        {ch.shadow, "Char_Shadow.png", {0.5f, 1}, {150, 0}},
        {ch.sleeve1, "Char_Sold1.png", {0.4f, 0.9f}, {188, 260}},
        {ch.body, "Char_Body.png", {0.5f, 1}, {150, 300}},
        {ch.sleeve2, "Char_Sold2.png", {0.7f, 0.9f}, {88, 252}},
        {ch.hand1, "Char_Hand1.png", {0.3f, 0.9f}, {s1.width / 2 + 15, 7}},
        {ch.face, "Char_Face1.png", {0.6f, 0}, {body.width / 2 - 10, body.height - 22}},
        {ch.hand2, "Char_Hand2.png", {0.3f, 0.9f}, {s2.width / 2 - 7, 5}},
    };
    for (const Part& p : parts) {
        ASSERT_NE(p.node, nullptr) << p.picture;
        EXPECT_EQ(p.node->picture(), p.picture);
        EXPECT_EQ(p.node->anchorPoint(), p.anchor) << p.picture;
        EXPECT_EQ(p.node->position(), p.position) << p.picture;
        // With equal z values the order of adding decides what is drawn on top, which is why the
        // child list is compared next.
        EXPECT_EQ(p.node->localZOrder(), 0) << p.picture;
    }
    const std::vector<tp::Node*> order{ch.shadow, ch.sleeve1, ch.body, ch.sleeve2};
    // The whole list is compared, so an extra direct child fails as well; the hands and the face
    // must hang on their own parts instead.
    EXPECT_EQ(ch.holder->children(), order) << "sleeve 1 behind the body, sleeve 2 in front";
    EXPECT_EQ(ch.hand1->parent(), ch.sleeve1);
    EXPECT_EQ(ch.hand2->parent(), ch.sleeve2);
    EXPECT_EQ(ch.face->parent(), ch.body);
}

TEST(Character, BoardCopyCoversTheSceneCopy) {
    Stage stage(k16by9);
    auto* board = stage.scene->addChild(tp::Sprite::create("Board.png"), 5);
    board->setPosition(600, 400);
    // The board carries the 0.75 squeeze and its copy rests at 1, while the scene copy rests at
    // 0.75 on an unscaled scene; both end up 0.75 wide on screen.
    board->setScale(SCALE_X, 1);
    const tp::Vec2 spot{PLUS_X + 130.0f, 60};
    const kit::Character scene = kit::buildCharacter(*stage.scene, kSceneCopy(), spot);
    // The spot is in scene coordinates, so it is converted into the board's space; passed as it
    // is, the board's position and scale would be applied to it a second time.
    const kit::Character onBoard =
        kit::buildCharacter(*board, kBoardCopy, board->convertToNodeSpace(spot));
    // No frame has run since the build, so both copies are still at rest and breathing cannot
    // shift the boxes.
    const tp::Rect a = scene.holder->worldBoundingBox(), b = onBoard.holder->worldBoundingBox();
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-3);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-3);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.width, 300 * 0.75f, 1e-3) << "25 % narrower on 16:9";
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

// Keeps the order of the faces, so the result can be compared with a list in one check.
std::vector<std::string> facePictures(const std::vector<tp::Sprite*>& faces) {
    std::vector<std::string> out;
    for (auto* f : faces) out.push_back(f->picture());
    return out;
}

TEST(Blink, EyesOpenThreeSecondsAndClosedAFifthOnEveryFace) {
    for (const Profile& p : {k4by3, k16by9}) {
        SCOPED_TRACE(p.name);
        Stage stage(p);
        auto* board = stage.scene->addChild(tp::Sprite::create("Board.png"), 5);
        const auto a = kit::buildCharacter(*stage.scene, kSceneCopy(), {130, 60});
        const auto b = kit::buildCharacter(*board, kBoardCopy, {0, 0});
        const std::vector<tp::Sprite*> faces{a.face, b.face};
        // One face starts closed, so the check after Eyes_Open shows that it sets the picture at
        // once on each face rather than waiting for the first blink.
        b.face->setTexture("Char_Face2.png");
        kit::Eyes_Open(*stage.scene, faces);
        const std::vector<std::string> open(2, "Char_Face1.png"), closed(2, "Char_Face2.png");
        EXPECT_EQ(facePictures(faces), open);

        // (frame, expected) over two full blinks: closes at 3 s, opens at 3.2 s, closes at 6.2 s.
        const std::pair<int, const std::vector<std::string>*> timeline[] = {
            {179, &open}, {180, &closed}, {191, &closed}, {192, &open},
            {371, &open}, {372, &closed}, {384, &open},
        };
        int frame = 0;
        for (const auto& [at, expected] : timeline) {
            // The table holds frames counted from the start, so only the difference is stepped:
            // from 180 to 191 is 11.
            stage.h.stepFrames(at - frame);
            frame = at;
            EXPECT_EQ(facePictures(faces), *expected) << "frame " << at;
        }
    }
}

TEST(Blink, MainMenuStartClosesAfterThreeSecondsWithoutTouchingTheFaceFirst) {
    Stage stage;
    const auto c = kit::buildCharacter(*stage.scene, kMenuCopy, {200, 100});
    kit::startBlinkClosing(*stage.scene, {c.face});
    EXPECT_EQ(c.face->picture(), "Char_Face1.png");
    stage.h.stepFrames(179);
    EXPECT_EQ(c.face->picture(), "Char_Face1.png");
    stage.h.stepFrames(1);
    EXPECT_EQ(c.face->picture(), "Char_Face2.png");
    // 12 frames are the 0.2 s the eyes stay closed; the opening follows from the same chain.
    stage.h.stepFrames(12);
    EXPECT_EQ(c.face->picture(), "Char_Face1.png");
}

TEST(Blink, EndsWithItsScene) {
    Stage stage;
    const auto c = kit::buildCharacter(*stage.scene, kMenuCopy, {200, 100});
    // The character is held outside the scene, so its face outlives the scene and shows
    // whether anything still blinks it once the scene is gone.
    std::unique_ptr<tp::Node> kept = stage.scene->detachChild(c.holder);
    kit::Eyes_Open(*stage.scene, {c.face});
    // Slightly over 3 s, so the closing at frame 180 has happened but the opening at 3.2 s has
    // not.
    stage.h.stepSeconds(3.01);
    ASSERT_EQ(c.face->picture(), "Char_Face2.png") << "the scene blinks the face it was given";
    // The old scene goes away with this change, so stage.scene must not be used below; the face
    // stays valid because kept owns its holder.
    stage.h.director().replaceScene(std::make_unique<tp::Scene>());
    // 10 s covers three blinks of 3.2 s, so a timer that survived would open the eyes within the
    // loop, first about 0.2 s in.
    for (int i = 0; i < 100; ++i) {
        stage.h.stepSeconds(0.1);
        ASSERT_EQ(c.face->picture(), "Char_Face2.png") << "blinked after its scene, at " << i;
    }
}

}  // namespace
}  // namespace kit_test
