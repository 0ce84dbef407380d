// The own-target drag of the matching and alphabet games: the first unplaced item under the
// finger, every unplaced target under the finger growing, the drop on the item's own target
// (edges included) versus every other drop, and the scales around the scene's rest scale.
#include "kit/own_target_drag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit_fixture.h"

namespace kit_test {
namespace {

/// Three items in a row at y 100 and their three 150 x 150 targets at y 400, tags j + 1, with
/// their probes, inside a board squeezed to 0.75 in x (its children rest at scale 1), or placed
/// on the scene itself resting at (0.75, 1).
struct Row {
    // Runs the drag through its began, moved and ended calls on three items and targets, once
    // inside a squeezed board and once on the scene itself. In the board the parent carries the
    // 0.75 squeeze and the nodes rest at 1; on the scene each node carries it, so the drag must
    // add its growth to the rest scale it was given. The callbacks write to `log`, and most tests
    // compare that with the tags, scales and selection left behind. The drag tells an item's own
    // target by equal tags and a placed item by tag 1000.
    Row(Stage& s, bool onScene) : stage(s), drag(onScene ? tp::Vec2{0.75f, 1} : tp::Vec2{1, 1}) {
        rest = onScene ? tp::Vec2{0.75f, 1} : tp::Vec2{1, 1};
        tp::Node* parent = stage.scene;
        if (!onScene) {
            parent = stage.scene->addChild(tp::Node::create(), 1);
            parent->setContentSize({700, 600});
            parent->setPosition(100, 50);
            parent->setScale(0.75f, 1);
        }
        auto box = [&](tp::Size size, tp::Vec2 at, int tag) {
            auto* n = parent->addChild(tp::Node::create(), 0);
            n->setContentSize(size);
            n->setAnchorPoint({0.5f, 0.5f});
            n->setPosition(at);
            n->setScale(rest.x, rest.y);
            n->setTag(tag);
            return n;
        };
        for (int j = 0; j < 3; ++j) {
            homes.push_back({150 + 200.0f * j, 100});
            items.push_back(box({120, 120}, homes[j], j + 1));
            targets.push_back(box({150, 150}, {150 + 200.0f * j, 400}, j + 1));
            probes.push_back(box({0, 0}, kit::kParked, -1));
            // The box helper gave the probe the rest scale, which on the scene is 0.75 in x; a
            // probe is kept at 1 in both setups.
            probes[j]->setScale(1);
            drag.add(items[j], probes[j], targets[j]);
        }
        // The callbacks capture `this`, so a Row must stay where it was built and not be copied or
        // moved.
        drag.home = [this](int j) { return homes[j]; };
        drag.onPick = [this](int j) { log.push_back("pick " + std::to_string(j)); };
        drag.onRight = [this](int j) {
            log.push_back("right " + std::to_string(j));
            // The selection still names the item while the callback runs; it becomes kNone only by
            // the time ended returns.
            EXPECT_EQ(drag.selected(), j);
            EXPECT_EQ(items[j]->tag(), 1000) << "tagged placed before the scene's part";
        };
        drag.onWrong = [this](int j) {
            log.push_back("wrong " + std::to_string(j));
            EXPECT_EQ(drag.selected(), j);
        };
    }
    // Finger positions are in world space while nodes hold positions in their parent's space, so a
    // point in the squeezed board has to be converted before it is touched.
    tp::Vec2 at(tp::Node* n) { return n->parent()->convertToWorldSpace(n->position()); }
    // Taking the log empties it, so each call returns just the sounds played since the one before.
    std::vector<std::string> cues() {
        std::vector<std::string> out;
        for (const auto& c : stage.h.sound().take())
            if (c.op == "play") out.push_back(std::filesystem::path(c.file).filename().string());
        return out;
    }
    // The offset is added to each axis, not multiplied: with a rest of (0.75, 1), an offset of 0.2
    // means (0.95, 1.2).
    void expectScale(tp::Node* n, float d) {
        EXPECT_NEAR(n->scaleX(), rest.x + d, 1e-5);
        EXPECT_NEAR(n->scaleY(), rest.y + d, 1e-5);
    }

    // Borrowed, so the Stage has to be declared before the Row and outlive it.
    Stage& stage;
    tp::Vec2 rest;
    kit::OwnTargetDrag drag;
    std::vector<tp::Vec2> homes;
    std::vector<tp::Node*> items, targets, probes;
    std::vector<std::string> log;
};

TEST(OwnTargetDrag, PicksTheFirstUnplacedItemUnderTheFingerAndLiftsIt) {
    for (bool onScene : {false, true}) {
        SCOPED_TRACE(onScene ? "on the scene" : "in a board");
        Stage stage;
        Row r(stage, onScene);
        // This point lies above every item and target, so the touch is refused and nothing is
        // logged for it.
        EXPECT_FALSE(r.drag.began({1000, 700}));
        r.items[1]->setPosition(r.homes[0] + tp::Vec2(20, 0));  // 0 and 1 overlap
        // On both items in either setup. In the board, 15 world units are 15 / 0.75 = 20 local
        // ones, which is the exact centre of item 1; on the scene each item reaches 45 units to
        // either side of its centre.
        const tp::Vec2 both = r.at(r.items[0]) + tp::Vec2(15, 0);
        ASSERT_TRUE(r.drag.began(both));
        EXPECT_EQ(r.drag.selected(), 0);
        EXPECT_EQ(r.items[0]->localZOrder(), 5);
        // The lift is animated, so the scale is still at rest straight after the touch and reaches
        // +0.2 only once time has passed.
        r.expectScale(r.items[0], 0);
        stage.h.stepSeconds(0.25);
        r.expectScale(r.items[0], 0.2f);
        r.drag.ended();

        // Marks the item placed by hand, as a right drop would, so the same touch now falls
        // through to item 1.
        r.items[0]->setTag(1000);
        ASSERT_TRUE(r.drag.began(both));
        EXPECT_EQ(r.drag.selected(), 1) << "a placed item is passed over";
        r.drag.ended();
        r.items[1]->setTag(1000);
        EXPECT_FALSE(r.drag.began(both));
        EXPECT_EQ(r.log, (std::vector<std::string>{"pick 0", "wrong 0", "pick 1", "wrong 1"}));
    }
}

TEST(OwnTargetDrag, EveryUnplacedTargetUnderTheFingerGrows) {
    for (bool onScene : {false, true}) {
        SCOPED_TRACE(onScene ? "on the scene" : "in a board");
        Stage stage;
        Row r(stage, onScene);
        // Item 2 counts as placed before the drag starts, which rules out its target as well.
        r.items[2]->setTag(1000);
        ASSERT_TRUE(r.drag.began(r.at(r.items[0])));
        r.drag.moved(r.at(r.targets[1]));
        // No time is stepped between the move and this check: a target takes its grown scale at
        // once, unlike a lifted item.
        r.expectScale(r.targets[1], 0.2f);
        r.expectScale(r.targets[0], 0);
        EXPECT_EQ(r.drag.selected(), 0) << "another item's target grows too";
        r.drag.moved(r.at(r.targets[0]));
        r.expectScale(r.targets[1], 0);
        r.expectScale(r.targets[0], 0.2f);
        r.drag.moved(r.at(r.targets[2]));
        r.expectScale(r.targets[2], 0);  // a placed item's target stays
        // Leaves a target grown at the moment of release, so the loop below shows that ended
        // shrinks it back.
        r.drag.moved(r.at(r.targets[1]));
        r.drag.ended();
        for (tp::Node* t : r.targets) r.expectScale(t, 0);
        EXPECT_EQ(r.log.back(), "wrong 0");
    }
}

TEST(OwnTargetDrag, DropCases) {
    struct Case {
        const char* name;
        std::function<void(Row&)> drop;  // item 0 is picked
        bool right;
    };
    auto corner = [](Row& r, float past) {
        // Measured before the move, while the target is still at its rest size. The left edge is
        // pushed outwards by `past`: 0 lands exactly on the corner and counts as inside, 0.5
        // misses.
        const tp::Rect box = r.targets[0]->worldBoundingBox();
        r.drag.moved({box.minX() - past, box.maxY()});
    };
    const Case cases[] = {
        {"on its own target", [](Row& r) { r.drag.moved(r.at(r.targets[0])); }, true},
        {"on its own target's corner", [&](Row& r) { corner(r, 0); }, true},
        {"just past the corner", [&](Row& r) { corner(r, 0.5f); }, false},
        {"on another item's target", [](Row& r) { r.drag.moved(r.at(r.targets[1])); }, false},
        {"released without a move", [](Row&) {}, false},
        {"its own target with another tag",
         [](Row& r) {
             // The item keeps tag 1, so the target under the finger is no longer its own and the
             // drop is wrong.
             r.targets[0]->setTag(7);
             r.drag.moved(r.at(r.targets[0]));
         },
         false},
    };
    for (bool onScene : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(onScene ? "on the scene: " : "in a board: ") + c.name);
            Stage stage;
            Row r(stage, onScene);
            // Empties the sound log before the touch, so the check after the drop also covers the
            // pick-up, which must be silent.
            r.cues();
            ASSERT_TRUE(r.drag.began(r.at(r.items[0])));
            // Runs one frame of the lift, so the release comes long before the lift is complete.
            stage.h.stepFrames(1);
            c.drop(r);
            r.drag.ended();
            EXPECT_EQ(r.log.back(), c.right ? "right 0" : "wrong 0");
            EXPECT_EQ(r.cues(),
                      c.right ? std::vector<std::string>{} : std::vector<std::string>{"Tap_7.mp3"});
            EXPECT_EQ(r.items[0]->tag() == 1000, c.right);
            EXPECT_EQ(r.drag.selected(), kit::kNone);
            EXPECT_EQ(r.probes[0]->position(), kit::kParked);
            for (tp::Node* t : r.targets) r.expectScale(t, 0);
            // A drop therefore sets the lifted scale itself. On the scene a wrong one goes from
            // 0.95 in x down to 0.55, a right one back to 0.75.
            r.expectScale(r.items[0], 0.2f);  // both drops start from the lifted scale
            stage.h.stepSeconds(0.25);
            // Right: back to rest where the scene puts it; wrong: home, small.
            r.expectScale(r.items[0], c.right ? 0 : -0.2f);
            if (!c.right) {
                EXPECT_EQ(r.items[0]->position(), r.homes[0]);
            }
        }
}

TEST(OwnTargetDrag, TheOwnTargetDecidesWhereBoxesOverlap) {
    // Grown targets 200 apart can overlap a little; in the overlap the finger is on both, and
    // item 1 is on its own target even though target 0 comes first.
    Stage stage;
    Row r(stage, false);
    // Puts the centres 100 apart, at x 250 and 350, so the 150-wide boxes cover 175 to 325 and 275
    // to 425.
    r.targets[0]->setPosition(r.targets[1]->position() - tp::Vec2(100, 0));
    ASSERT_TRUE(r.drag.began(r.at(r.items[1])));
    // 40 world units are about 53 in the board, so the finger is near x 297, inside both boxes.
    r.drag.moved(r.at(r.targets[1]) - tp::Vec2(40, 0));
    r.expectScale(r.targets[0], 0.2f);
    r.expectScale(r.targets[1], 0.2f);
    r.drag.ended();
    EXPECT_EQ(r.log.back(), "right 1");
}

TEST(OwnTargetDrag, ADropReplacesAPickUpStillGrowing) {
    Stage stage;
    Row r(stage, false);
    ASSERT_TRUE(r.drag.began(r.at(r.items[0])));
    // Two frames leave the lift still running when the release comes.
    stage.h.stepFrames(2);
    r.drag.ended();
    stage.h.stepSeconds(0.5);
    r.expectScale(r.items[0], -0.2f);
    // If the lift had been left running beside the drop, both would set the scale; the item must
    // end small with no action left.
    EXPECT_EQ(r.items[0]->numberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace kit_test
