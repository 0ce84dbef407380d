// Drag-to-target: which item a finger picks, the moved node and probe under the finger through
// a squeezed scene, the target under the probe (edges included, lowest index on overlap), the
// right and wrong drops, and the same target test for taps.
#include "kit/drag_to_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sprite.h"
#include "kit_fixture.h"

namespace kit_test {
namespace {

/// Two items in a tray on the scene; their pieces and probes on a moved, scaled board with
/// three 40 x 40 targets (tags 0, 1, 2).
struct Table {
    // Builds the table inside an existing stage. A board point p shows at (600, 400) + p / 2, so
    // target 0 at (100, 200) appears at (650, 500) with a box 20 wide, from 640 to 660.
    explicit Table(Stage& s) : stage(s) {
        board = stage.scene->addChild(tp::Node::create(), 5);
        board->setContentSize({400, 400});
        board->setPosition(600, 400);
        board->setScale(0.5f);
        for (int i = 0; i < 2; ++i) {
            auto* grip = stage.scene->addChild(tp::Node::create(), 0);
            grip->setContentSize({60, 60});
            grip->setAnchorPoint({0.5f, 0.5f});
            // The grips are centred at y = 100 and y = 200 and 60 high, so they span 70 to 130 and
            // 170 to 230 and do not overlap at first.
            grip->setPosition(100, 100 + 100 * i);
            // The pick test uses this tag as a "placed" mark, with 0 for still in the tray; it
            // plays no part in matching targets.
            grip->setTag(0);
            auto* piece = board->addChild(tp::Node::create(), 5);
            auto* probe = board->addChild(tp::Sprite::create(), 100);
            // The probe's tag is what is matched with a target's tag by default, so item i belongs
            // on target i.
            probe->setTag(i);
            probe->setPosition(kit::kParked);
            drag.addItem({grip, piece, probe});
        }
        for (int j = 0; j < 3; ++j) {
            auto* t = board->addChild(tp::Node::create(), 0);
            t->setContentSize({40, 40});
            t->setAnchorPoint({0.5f, 0.5f});
            t->setPosition(100 + 100 * j, 200);
            t->setTag(j);
            t->setVisible(false);  // hidden markers still count
            targets.push_back(t);
            drag.addTarget(t);
        }
        // The callbacks capture this, so a Table must stay where it was built and not be copied or
        // moved.
        drag.onPick = [this](int i) { log.push_back("pick " + std::to_string(i)); };
        drag.onRight = [this](int i, int t) {
            log.push_back("right " + std::to_string(i) + " " + std::to_string(t));
            EXPECT_EQ(drag.picked(), i) << "still picked during the callback";
        };
        drag.onWrong = [this](int i, int t) {
            log.push_back("wrong " + std::to_string(i) + " " + std::to_string(t));
        };
    }
    // Works through the parent's transform, so it stays right when the board or the whole scene is
    // scaled.
    tp::Vec2 onScreen(tp::Node* n) { return n->parent()->convertToWorldSpace(n->position()); }
    // The targets are children of the board, so their positions go through the board's transform.
    tp::Vec2 targetOnScreen(int j) { return board->convertToWorldSpace(targets[j]->position()); }

    Stage& stage;
    tp::Node* board = nullptr;
    std::vector<tp::Node*> targets;
    kit::DragToTarget drag;
    std::vector<std::string> log;
};

TEST(DragToTarget, PicksTheFirstPickableItemUnderTheFinger) {
    Stage stage;
    Table t(stage);
    EXPECT_FALSE(t.drag.began({300, 300})) << "nothing there";
    EXPECT_EQ(t.drag.picked(), kit::kNone);

    // Both grips under the finger: the first one wins unless it cannot be picked.
    t.drag.item(1).grip->setPosition(100, 110);
    // Grip 1 now spans y 80 to 140 and grip 0 spans 70 to 130, so a finger at 105 is on both.
    EXPECT_TRUE(t.drag.began({100, 105}));
    EXPECT_EQ(t.drag.picked(), 0);
    // Drops the pick without calling onRight or onWrong; the log checked below holds nothing but
    // the two picks.
    t.drag.cancel();
    t.drag.pickable = [&](int i) { return t.drag.item(i).grip->tag() == 0; };
    t.drag.item(0).grip->setTag(1);  // placed
    EXPECT_TRUE(t.drag.began({100, 105}));
    EXPECT_EQ(t.drag.picked(), 1);
    EXPECT_EQ(t.log, (std::vector<std::string>{"pick 0", "pick 1"}));
    // Picking alone leaves the piece at the board's origin; it first moves when the finger does.
    EXPECT_EQ(t.onScreen(t.drag.item(1).moved), tp::Vec2(600, 400)) << "nothing moves yet";
}

TEST(DragToTarget, PieceAndProbeFollowTheFingerThroughASqueezedScene) {
    Stage stage;
    Table t(stage);
    stage.scene->setScale(1.0f, 0.75f);  // the host's squeeze, about the screen's centre
    // Read after the squeeze, so this is where the grip shows: y = 100 becomes 384 - 284 x 0.75 =
    // 171.
    const tp::Vec2 grip = t.onScreen(t.drag.item(0).grip);
    ASSERT_TRUE(t.drag.began(grip)) << "picked where it shows";
    for (tp::Vec2 finger : {tp::Vec2{300, 420}, tp::Vec2{520, 610}}) {
        t.drag.moved(finger);
        // Piece and probe are both checked, since the piece is what the player sees and the probe
        // is what finds the target.
        for (tp::Node* n : {t.drag.item(0).moved, t.drag.item(0).probe}) {
            EXPECT_NEAR(t.onScreen(n).x, finger.x, 1e-3);
            EXPECT_NEAR(t.onScreen(n).y, finger.y, 1e-3);
        }
    }
    // A piece at (0, 0) on the board shows exactly at the board's own position.
    EXPECT_EQ(t.onScreen(t.drag.item(1).moved), t.onScreen(t.board)) << "the other item stays";
}

TEST(DragToTarget, RightWrongAndNoTargetDrops) {
    Stage stage;
    Table t(stage);
    struct Case {
        const char* what;
        int item;
        tp::Vec2 to;
        const char* expected;
    };
    const Case cases[] = {
        {"own target", 1, t.targetOnScreen(1), "right 1 1"},
        {"another target", 0, t.targetOnScreen(2), "wrong 0 2"},
        {"no target", 0, {900, 700}, "wrong 0 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t.log.clear();
        // Each drop ends the pick, so every case has to pick its item again.
        ASSERT_TRUE(t.drag.began(t.onScreen(t.drag.item(c.item).grip)));
        t.drag.moved(c.to);
        t.drag.ended();
        // Only the last entry is compared, because the pick itself is logged first. The 100 in the
        // third case is the number onWrong receives when no target is hovered.
        EXPECT_EQ(t.log.back(), c.expected);
        EXPECT_EQ(t.drag.picked(), kit::kNone);
        EXPECT_EQ(t.drag.hovered(), kit::kNone);
        // The probe goes back to its parked spot after right and wrong drops alike, so it is off
        // the targets before the next drag.
        EXPECT_EQ(t.drag.item(c.item).probe->position(), kit::kParked);
    }
    t.log.clear();
    ASSERT_TRUE(t.drag.began(t.onScreen(t.drag.item(0).grip)));
    t.drag.ended();
    // The hovered target is worked out in moved(), so without a move there is none, wherever the
    // finger is.
    EXPECT_EQ(t.log.back(), "wrong 0 100") << "a tap without a move hovers nothing";

    t.drag.ended();
    t.drag.moved({0, 0});
    // The two entries are the pick and the wrong drop above; ended() and moved() without a pick
    // add nothing.
    EXPECT_EQ(t.log.size(), 2u) << "no pick, no callback";
}

TEST(DragToTarget, EdgesCountAndOverlapsGoToTheLowestIndex) {
    Stage stage;
    Table t(stage);
    const tp::Rect box = t.targets[0]->worldBoundingBox();
    t.drag.began(t.onScreen(t.drag.item(0).grip));
    // Target 0 ends at (660, 510) on screen, so this is the point itself and the next try is x =
    // 661.
    t.drag.moved({box.maxX(), box.maxY()});
    EXPECT_EQ(t.drag.hovered(), 0) << "exactly on the corner";
    t.drag.moved({box.maxX() + 1, box.maxY()});
    EXPECT_EQ(t.drag.hovered(), kit::kNone) << "one unit past it";

    t.targets[1]->setPosition(t.targets[0]->position() + tp::Vec2(10, 0));
    t.targets[2]->setPosition(t.targets[0]->position());
    // Target 1 now spans 645 to 665 on screen, and targets 0 and 2 span 640 to 660, so x = 652.5
    // lies in all of them.
    t.drag.moved(t.targetOnScreen(0) + tp::Vec2(2.5f, 0));  // in all three
    EXPECT_EQ(t.drag.hovered(), 0);
    t.targets[0]->setPosition(kit::kParked);
    // The hover is only renewed by a move, so the finger must move again after target 0 is taken
    // away.
    t.drag.moved(t.targetOnScreen(2));
    EXPECT_EQ(t.drag.hovered(), 1) << "1 and 2 overlap there";
}

TEST(DragToTarget, MatchesDecidesWhenTagsDoNot) {
    Stage stage;
    Table t(stage);
    // Replaces the comparison of tags: item 0 now belongs on target 2, which the tags would call
    // wrong.
    t.drag.matches = [](int item, int target) { return target == item + 2; };
    t.drag.began(t.onScreen(t.drag.item(0).grip));
    t.drag.moved(t.targetOnScreen(2));
    t.drag.ended();
    EXPECT_EQ(t.log.back(), "right 0 2");
}

TEST(TargetAt, ATapHitsTheFirstBoxHoldingTheScreenPoint) {
    Stage stage;
    Table t(stage);
    const tp::Rect box = t.targets[1]->worldBoundingBox();
    EXPECT_EQ(kit::targetAt(t.targets, t.targetOnScreen(1)), 1);
    EXPECT_EQ(kit::targetAt(t.targets, {box.minX(), box.minY()}), 1) << "edge";
    // One unit left of the box is already a miss, so no margin is added around a target.
    EXPECT_EQ(kit::targetAt(t.targets, {box.minX() - 1, box.minY()}), kit::kNone);
    t.targets[2]->setPosition(t.targets[1]->position());
    // Targets 1 and 2 lie on the same spot now, and the lower index wins as it does for a drag.
    EXPECT_EQ(kit::targetAt(t.targets, t.targetOnScreen(1)), 1);
    std::vector<tp::Node*> withNull{nullptr, t.targets[2]};
    // An empty slot is skipped but still counts in the numbering: the answer is 1, the place in
    // the list, not 0.
    EXPECT_EQ(kit::targetAt(withNull, t.targetOnScreen(1)), 1);
    stage.scene->setScale(1.0f, 0.75f);
    // Computed after the squeeze: target 0 moves from y = 500 to 384 + 116 x 0.75 = 471.
    const tp::Vec2 squeezed = t.targetOnScreen(0);
    EXPECT_EQ(kit::targetAt(t.targets, squeezed), 0) << "through the squeeze";
}

}  // namespace
}  // namespace kit_test
