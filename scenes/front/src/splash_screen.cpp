#include "scenes/front/splash_screen.h"

#include "app/scene_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"

namespace {
std::unique_ptr<tp::Sprite> picture(const char* file, float sx, float sy) {
    auto sprite = tp::Sprite::create(file);
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setScale(sx, sy);
    return sprite;
}
}  // namespace

Spash_Screen::Spash_Screen() {
    m_visibleSize = tp::Engine::current().director().visibleSize();
    const float w = m_visibleSize.width;
    const float h = m_visibleSize.height;
    m_sx = w / 1024.0f;
    m_sy = h / 768.0f;

    m_background = addChild(picture(tp::splash::kBackground, m_sx, m_sy), 1);
    m_background->setPosition(w / 2, h / 2);

    m_barFrame = addChild(picture(tp::splash::kBarFrame, m_sx, m_sy), 1);
    m_barFrame->setPosition(512 * m_sx, 200 * m_sy);

    // The mask is the clip's stencil only; it is not drawn as part of the scene. Threshold 0:
    // the fill shows wherever the mask is not fully transparent.
    auto mask = picture(tp::splash::kBarClip, m_sx, m_sy);
    mask->setPosition(512 * m_sx, 202 * m_sy);
    m_barClip = addChild(tp::ClippingNode::create(std::move(mask), 0.0f), 2);
    m_barClip->setPosition(0, 0);
    m_barMask = m_barClip->stencil();

    m_barFill = m_barClip->addChild(picture(tp::splash::kBarFill, m_sx, m_sy), 0);
    m_barFill->setPosition(w / 2 - 400, 198 * m_sy);

    // Hidden left of the bar at first, the fill slides in under the frame over the 5 s.
    m_barFill->runAction(tp::act::moveBy(5, {400, 0}));

    setTouchListening(true);

    runAction(tp::act::sequence(tp::act::delay(5), tp::act::callFunc([this] { Go_Main_Menu(); })));
}

void Spash_Screen::Go_Main_Menu() {
    tp::Engine::current().director().replaceScene(tp::makeMainMenu());
}

bool Spash_Screen::onTouchBegan(const tp::Touch& touch) {
    m_touchPoint = touch.location;
    return true;
}

void Spash_Screen::onTouchMoved(const tp::Touch& touch) {
    m_touchPoint = touch.location;
}

void Spash_Screen::onTouchEnded(const tp::Touch& touch) {
    m_touchPoint = touch.location;
}

namespace tp {
void registerSplashScreen() {
    SceneRegistry::set(kSplashScene, &Spash_Screen::createScene);
}
}  // namespace tp
