/*
 * Sends clouds leftwards across a background at random heights and speeds, with a repeating timer
 * on the owner making new ones.
 */
#include "engine/engine.h"
#include "kit/kit.h"

namespace kit {
namespace {
constexpr float kDesignWidth = 1024;

double unitFraction() {
    return tp::arc4random() / 4294967296.0;
}
}  // namespace

tp::Sprite* Create_Cloud(tp::Node& background, CloudBand band) {
    auto* cloud = background.addChild(tp::Sprite::create("Cloud_1.png"), 0);
    const double u = unitFraction();
    cloud->setPosition(kDesignWidth + 500, band.base + static_cast<float>(u * band.band));
    // A random fraction of 0.5 gives a flight of 15 seconds, from x 1524 to x -476, where the
    // cloud removes itself.
    const double flight = 10 + 10 * unitFraction();
    cloud->runAction(tp::act::sequence(tp::act::moveBy(flight, {-2000, 0}), tp::act::removeSelf()));
    return cloud;
}

void startClouds(tp::Node& owner, std::function<void()> createCloud) {
    createCloud();
    owner.schedule(std::move(createCloud), 5.0, "Create_Cloud");
}

}  // namespace kit
