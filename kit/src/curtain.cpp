/*
 * Hangs two curtain halves at the side edges of a scene, opens them by sliding each 700 units
 * outwards, and reports back through a one-shot timer on the scene.
 */
#include "kit/kit.h"

namespace kit {

Curtains buildCurtains(tp::Scene& scene) {
    const float width = scene.contentSize().width;
    auto* left = scene.addChild(tp::Sprite::create("Curtion_1.png"), 20);
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(0, 384);
    auto* right = scene.addChild(tp::Sprite::create("Curtion_2.png"), 20);
    right->setAnchorPoint({1, 0.5f});
    right->setPosition(width, 384);
    return {left, right};
}

void scheduleCurtainOpening(tp::Scene& scene, std::function<void()> curtionOpen) {
    scene.scheduleOnce(std::move(curtionOpen), 1.0, "Curtion_Open");
}

void Curtion_Open(tp::Scene& scene, const Curtains& curtains, bool scenePulse,
                  std::function<void()> curtionStop) {
    if (curtains[0]) curtains[0]->runAction(tp::act::moveBy(3, {-700, 0}));
    if (curtains[1]) curtains[1]->runAction(tp::act::moveBy(3, {700, 0}));
    if (scenePulse) {
        scene.runAction(tp::act::sequence(tp::act::delay(3), tp::act::scaleTo(0.5, 1.1f),
                                          tp::act::scaleTo(0.5, 1.0f)));
    }
    // Four seconds cover the 3 second slide and the pulse after it, 0.5 up and 0.5 down. The wait
    // is the same without the pulse.
    scene.scheduleOnce(std::move(curtionStop), 4.0, "Curtion_Stop");
}

}  // namespace kit
