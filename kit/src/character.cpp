/*
 * Assembles a character from sprites under one holder node, sets it breathing and swaying with
 * endless actions, and runs its blink as two one-shot timers that schedule each other in turn. The
 * timers live on an owner node under fixed names, so the blink goes on until the owner drops them.
 */
#include "app/globals.h"
#include "kit/kit.h"

namespace kit {
namespace {

tp::Sprite* part(tp::Node& parent, const char* picture, tp::Vec2 anchor, tp::Vec2 position) {
    auto* sprite = parent.addChild(tp::Sprite::create(picture), 0);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    return sprite;
}

void swing(tp::Node* node, double halfPeriod, float from, float to) {
    node->runAction(tp::act::repeatForever(
        tp::act::sequence(tp::act::rotateTo(halfPeriod, from), tp::act::rotateTo(halfPeriod, to))));
}

}  // namespace

Character buildCharacter(tp::Node& parent, const Stance& look, tp::Vec2 position) {
    // The low point of a breath, 0.01 under rest on both axes: a rest scale of 0.8 sinks to 0.79
    // in 1.5 seconds and returns in the next 1.5.
    const tp::Vec2 low{look.rest.x - 0.01f, look.rest.y - 0.01f};
    Character c;
    c.holder = parent.addChild(tp::Node::create(), look.z);
    c.holder->setContentSize({300, 500});
    // Anchored at the bottom middle, so the feet stay on the given position while the breathing
    // changes the scale.
    c.holder->setAnchorPoint({0.5f, 0});
    c.holder->setPosition(position);
    c.holder->setScale(look.rest.x, look.rest.y);
    c.holder->setVisible(look.visible);

    // Added in this order, all at z 0: sleeve 1 behind the body, sleeve 2 in front of it.
    c.shadow = part(*c.holder, "Char_Shadow.png", {0.5f, 1}, {150, 0});
    c.sleeve1 = part(*c.holder, "Char_Sold1.png", {0.4f, 0.9f}, {188, 260});
    c.body = part(*c.holder, "Char_Body.png", {0.5f, 1}, {150, 300});
    c.sleeve2 = part(*c.holder, "Char_Sold2.png", {0.7f, 0.9f}, {88, 252});

    const tp::Size s1 = c.sleeve1->contentSize();
    c.hand1 = part(*c.sleeve1, "Char_Hand1.png", {0.3f, 0.9f}, {s1.width / 2 + 15, 7});
    const tp::Size body = c.body->contentSize();
    c.face = part(*c.body, "Char_Face1.png", {0.6f, 0}, {body.width / 2 - 10, body.height - 22});
    const tp::Size s2 = c.sleeve2->contentSize();
    c.hand2 = part(*c.sleeve2, "Char_Hand2.png", {0.3f, 0.9f}, {s2.width / 2 - 7, 5});

    c.holder->runAction(tp::act::repeatForever(tp::act::sequence(
        tp::act::scaleTo(1.5, low.x, low.y), tp::act::scaleTo(1.5, look.rest.x, look.rest.y))));
    swing(c.face, 3, -2, 2);
    // The sleeves get opposite signs: with a swing of 5, sleeve 1 turns to 5 while sleeve 2 turns
    // to -5.
    swing(c.sleeve1, 1.5, look.sleeveSwing, -look.sleeveSwing);
    swing(c.sleeve2, 1.5, -look.sleeveSwing, look.sleeveSwing);
    return c;
}

void Eyes_Open(tp::Node& owner, const std::vector<tp::Sprite*>& faces) {
    for (auto* face : faces)
        if (face) face->setTexture("Char_Face1.png");
    // The list is captured by copy but the sprites are not, so they must last as long as the
    // timers. Open for 3 seconds and closed for 0.2 makes a cycle of 3.2.
    owner.scheduleOnce([&owner, faces] { Eyes_Close(owner, faces); }, 3.0, "Eyes_Close");
}

void Eyes_Close(tp::Node& owner, const std::vector<tp::Sprite*>& faces) {
    for (auto* face : faces)
        if (face) face->setTexture("Char_Face2.png");
    owner.scheduleOnce([&owner, faces] { Eyes_Open(owner, faces); }, 0.2, "Eyes_Open");
}

// Sets no picture, so it suits faces that already show the open one, as buildCharacter leaves
// them.
void startBlinkClosing(tp::Node& owner, const std::vector<tp::Sprite*>& faces) {
    owner.scheduleOnce([&owner, faces] { Eyes_Close(owner, faces); }, 3.0, "Eyes_Close");
}

}  // namespace kit
