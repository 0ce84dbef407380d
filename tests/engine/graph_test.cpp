/*
 * Checks the scene graph without a window: node geometry, child order, the draw list and the node
 * dump. The fixture gives each test a fresh engine already running an empty scene. The tests hang
 * nodes on that scene, then read their geometry directly or have the director build a draw list
 * from the current state. Only the scroll view test steps a frame; the others read the graph as it
 * stands.
 */
#include <cmath>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "fixture.h"

namespace tp::test {
namespace {

using GraphTest = EngineTest;

// Compares edges, not origin and size, within 1e-3 because rotation and scaling leave float
// residue. A failure is reported at these lines, not at the caller's.
void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.minX(), x0, 1e-3);
    EXPECT_NEAR(r.minY(), y0, 1e-3);
    EXPECT_NEAR(r.maxX(), x1, 1e-3);
    EXPECT_NEAR(r.maxY(), y1, 1e-3);
}

TEST_F(GraphTest, BoundingBoxUnderAnchorScaleAndRotation) {
    auto* n = scene->addChild(Node::create());
    n->setContentSize({300, 500});
    n->setAnchorPoint({0.5f, 0});
    n->setPosition(200, 100);
    // The anchor is bottom centre and sits on the position: x runs 200 - 150 to 200 + 150, y from
    // 100 up by 500.
    expectRect(n->boundingBox(), 50, 100, 350, 600);
    n->setScale(0.75f, 1.0f);
    // Scaling works about the anchor, so the half width becomes 150 * 0.75 = 112.5 on either side
    // of x = 200.
    expectRect(n->boundingBox(), 87.5f, 100, 312.5f, 600);
    n->setScale(1);
    n->setRotation(90);  // clockwise on screen: the box lies on its side to the right
    // The 500 height now points to +x, giving 200..700, and the 300 width spreads 150 above and
    // below y = 100.
    expectRect(n->boundingBox(), 200, -50, 700, 250);
    n->setVisible(false);
    expectRect(n->boundingBox(), 200, -50, 700, 250);  // hidden nodes keep their box

    auto* empty = scene->addChild(Node::create());
    empty->setPosition(40, 50);
    // With no content size the box shrinks to the point at the node's position.
    expectRect(empty->boundingBox(), 40, 50, 40, 50);
    // A zero-size probe on an edge meets the rectangle; containment includes edges too.
    Rect target(0, 0, 40, 50);
    EXPECT_TRUE(empty->boundingBox().intersectsRect(target));
    EXPECT_TRUE(target.containsPoint({40, 50}));
    // Containment has no tolerance: 0.01 past the edge is already outside.
    EXPECT_FALSE(target.containsPoint({40.01f, 50}));
}

TEST_F(GraphTest, PointConversionThroughAChain) {
    auto* board = scene->addChild(Node::create());
    board->setContentSize({632, 630});
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(500, 380);
    // An uneven scale above a rotated child skews the child's axes, so the round trip below holds
    // only if the whole chain is inverted in the right order.
    board->setScale(0.75f, 1);
    auto* child = board->addChild(Node::create());
    child->setContentSize({100, 100});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(316, 315);
    child->setRotation(30);
    child->setScale(2);
    for (Vec2 p : {Vec2{0, 0}, Vec2{10, 90}, Vec2{50, 50}}) {
        Vec2 w = child->convertToWorldSpace(p);
        Vec2 back = child->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    // The centre of the child lands on the centre of the board.
    Vec2 c = child->convertToWorldSpace({50, 50});
    // (316, 315) is half of the board's 632 x 630, which is its anchor point, and that sits at the
    // board's position.
    EXPECT_NEAR(c.x, 500, 1e-3);
    EXPECT_NEAR(c.y, 380, 1e-3);
    Vec2 inBoard = board->convertToNodeSpace({500 + 0.75f * 10, 380});
    // The board's x scale is undone: 7.5 world units right of its centre are 10 board units, so
    // 316 + 10.
    EXPECT_NEAR(inBoard.x, 326, 1e-3);
    EXPECT_NEAR(inBoard.y, 315, 1e-3);
}

TEST_F(GraphTest, ZOrderAndArrivalDecideDrawOrder) {
    auto* a = scene->addChild(Node::create(), 5);
    auto* b = scene->addChild(Node::create(), 5);
    auto* c = scene->addChild(Node::create(), 1);
    // Lowest z comes first; equal z keeps the order of adding.
    EXPECT_EQ(scene->children(), (std::vector<Node*>{c, a, b}));
    a->setLocalZOrder(5);  // re-ordered last among equals: now on top
    EXPECT_EQ(scene->children(), (std::vector<Node*>{c, b, a}));
    c->setLocalZOrder(9);
    EXPECT_EQ(scene->children(), (std::vector<Node*>{b, a, c}));
}

TEST_F(GraphTest, MissingPictureGetsAPlaceholderAndOneLogLine) {
    auto* s = scene->addChild(Sprite::create("No_Such_Picture.png"));
    EXPECT_EQ(s->contentSize(), TextureTable::kPlaceholderSize);
    scene->addChild(Sprite::create("No_Such_Picture.png"));
    int lines = 0;
    // Each matching line adds one, so two sprites asking for the same missing name must still give
    // a total of one.
    for (auto& l : h.log().lines) lines += l.find("No_Such_Picture.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
    auto* e = scene->addChild(Sprite::create());
    // A sprite created without a picture name has no size; the placeholder is for names that fail
    // to load.
    EXPECT_EQ(e->contentSize(), (Size{0, 0}));
}

TEST_F(GraphTest, DrawListCullsWhatCannotBeSeenAndKeepsOpacityOffChildren) {
    auto* parent = scene->addChild(Sprite::create("Missing_A.png"));
    parent->setPosition(100, 100);
    parent->setOpacity(0);
    auto* child = parent->addChild(Sprite::create("Missing_B.png"));
    child->setPosition(32, 32);
    auto* parked = scene->addChild(Sprite::create("Missing_A.png"));
    // Far outside the design area, so this one is dropped for its position and counted as culled.
    parked->setPosition(500000, 500000);
    auto* zero = scene->addChild(Sprite::create("Missing_A.png"));
    zero->setScale(0);
    auto* hidden = scene->addChild(Sprite::create("Missing_A.png"));
    hidden->setVisible(false);

    DrawList list;
    h.director().buildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u) << "only the child of the transparent parent draws";
    EXPECT_EQ(list.quads[0].color.a, 255);
    // The transparent, zero-scale and hidden sprites are skipped without being counted here.
    EXPECT_EQ(list.culled, 1u);  // the parked one
}

TEST_F(GraphTest, ClippingNodeEmitsStencilAroundItsChildren) {
    auto clip = ClippingNode::create(Sprite::create("Mask.png"), 0.0f);
    clip->addChild(Sprite::create("Picture.png"));
    // The scene takes ownership and `clip` is empty afterwards, so the child is added first and
    // later calls go through the returned pointer.
    auto* c = scene->addChild(std::move(clip), 5);
    c->setPosition(300, 300);
    auto* label = scene->addChild(Label::create("Enter", "Arial Rounded Bold.ttf", 40), 6);
    label->setPosition(512, 700);
    DrawList list;
    h.director().buildDrawList(list);
    std::vector<DrawOp> ops;
    for (auto& cmd : list.commands) ops.push_back(cmd.op);
    // The first Quad is the mask, written to the stencil; the second is the picture drawn through
    // it. The label's higher z puts Text last.
    EXPECT_EQ(ops, (std::vector<DrawOp>{DrawOp::StencilBegin, DrawOp::Quad, DrawOp::StencilContent,
                                        DrawOp::Quad, DrawOp::StencilEnd, DrawOp::Text}));
    EXPECT_EQ(list.texts[0].text, "Enter");
    // Headless text is measured at 0.6 of the font size per character: 5 * 40 * 0.6 = 120.
    EXPECT_NEAR(label->contentSize().width, 5 * 40 * 0.6f, 1e-3);
}

TEST_F(GraphTest, ScrollViewClipsItsContentToItsWindow) {
    auto* view = scene->addChild(ScrollView::create({400, 300}), 1);
    view->setPosition(100, 100);
    view->setInnerSize({400, 900});  // shown from the top: inner y 600..900 is in the window
    // Inner y 800 shows at 100 + 800 - 600 = 300, inside the window; y 100 on the next line lands
    // at -400, far below it.
    view->addChild(Sprite::create("In.png"))->setPosition(200, 800);
    view->addChild(Sprite::create("Below.png"))->setPosition(200, 100);
    DrawList list;
    h.director().buildDrawList(list);
    std::vector<DrawOp> ops;
    for (auto& cmd : list.commands) ops.push_back(cmd.op);
    EXPECT_EQ(ops, (std::vector<DrawOp>{DrawOp::ScissorPush, DrawOp::Quad, DrawOp::ScissorPop}));
    expectRect(list.commands[0].rect, 100, 100, 500, 400);
    EXPECT_EQ(h.engine().textures().name(list.quads[0].texture), "In.png");
    EXPECT_EQ(list.culled, 1u);

    // Emptying the view empties its content; the view itself still takes new content.
    view->removeAllChildren();
    h.stepFrames(1);
    EXPECT_EQ(view->innerContainer()->childCount(), 0u);
    view->addChild(Sprite::create("Again.png"))->setPosition(200, 800);
    // The same list is reused: building starts it afresh, or the earlier quad would still be
    // counted.
    h.director().buildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(h.engine().textures().name(list.quads[0].texture), "Again.png");
}

// The engine's part of the state dump: every node in draw order (a child with a negative z
// before its parent), with its box on the screen and whether its whole chain is visible.
TEST_F(GraphTest, DumpListsNodesInDrawOrderWithTheirState) {
    auto* panel = scene->addChild(Sprite::create("Panel.png"), 3, 11);
    panel->setPosition(200, 100);
    panel->setScale(0.5f, 1.0f);
    auto* behind = panel->addChild(Sprite::create("Shadow.png"), -1, 12);
    auto* button = panel->addChild(Button::create("Btn.png"), 2, 13);
    button->setTouchEnabled(false);
    auto* label = scene->addChild(Label::create("Hi", "Arial Rounded Bold.ttf", 10), 1, 14);
    // No frame is stepped, so the action stays pending and the dump counts it.
    label->runAction(act::fadeOut(1));
    behind->setVisible(false);
    panel->setVisible(false);

    nlohmann::json d = h.dumpNodes();
    ASSERT_EQ(d.size(), 5u);
    std::vector<int> tags;
    for (auto& n : d) tags.push_back(n["tag"]);
    // The scene has no tag and reports -1. The label (z 1) precedes the panel (z 3), whose shadow
    // (z -1) comes before it and whose button (z 2) after. Hidden nodes are listed too.
    EXPECT_EQ(tags, (std::vector<int>{-1, 14, 12, 11, 13}));
    EXPECT_EQ(d[0]["type"], "Scene");
    EXPECT_EQ(d[1]["text"], "Hi");
    EXPECT_EQ(d[1]["actions"], 1);
    // Null marks a node with no touch setting, unlike the false of a button switched off.
    EXPECT_EQ(d[1]["touch"], nullptr);
    EXPECT_EQ(d[3]["picture"], "Panel.png");
    // x is 200 ± 16 and y is 100 ± 32; these values are exact in float, so plain equality works.
    EXPECT_EQ(d[3]["box"], (std::vector<float>{184, 68, 216, 132}));  // 64 x 64, x halved
    EXPECT_EQ(d[3]["scale"], (std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(d[3]["z"], 3);
    EXPECT_EQ(d[4]["type"], "Button");
    // "visible" is the node's own flag, while "shown" also needs every ancestor visible.
    EXPECT_EQ(d[4]["visible"], true);
    EXPECT_EQ(d[4]["shown"], false) << "its parent is hidden";
    EXPECT_EQ(d[4]["touch"], false);
}

}  // namespace
}  // namespace tp::test
