/*
 * Gathers what a game scene needs around its play: curtains, character copies that blink together,
 * clouds, back and next buttons, and the way out. The scene builds its parts first and then calls
 * start, which sets the timers going. Both buttons begin untouchable, and the back key acts only
 * through a button that can be touched at that moment, so switching a button off also silences its
 * key.
 */
#include "kit/game_frame.h"

#include "app/bridge_mp3.h"
#include "engine/director.h"
#include "engine/engine.h"

namespace kit {
namespace {

std::unique_ptr<tp::Button> button(const char* picture) {
    return tp::Button::create(picture, picture);
}

}  // namespace

void GameFrame::buildCurtains() {
    m_curtains = kit::buildCurtains(m_scene);
}

Character GameFrame::addCopy(tp::Node& parent, const Stance& stance, tp::Vec2 scenePoint) {
    // A board copy stands where the scene copy would: the board-space point of the scene point.
    const tp::Vec2 at = &parent == &m_scene ? scenePoint : parent.convertToNodeSpace(scenePoint);
    const Character c = buildCharacter(parent, stance, at);
    m_copies.push_back(c);
    // The blink timers carry their own copy of this list, so a copy added after start does not
    // blink until Eyes_Open or Eyes_Close is called on the frame again.
    m_faces.push_back(c.face);
    return c;
}

void GameFrame::setCloudLayer(tp::Node& background, CloudBand band) {
    m_cloudLayer = &background;
    m_cloudBand = band;
}

tp::Button* GameFrame::addBackButton(std::function<void()> onClick, int z) {
    return addBackButton(std::move(onClick), z, {60, m_scene.contentSize().height - 100});
}

tp::Button* GameFrame::addBackButton(std::function<void()> onClick, int z, tp::Vec2 position) {
    m_back = m_scene.addChild(button("BTN_Back.png"), z);
    m_back->setPosition(position);
    xScaled(m_back);
    m_back->setTouchEnabled(false);
    // Copied before the next line moves it away, since the back key runs the same action as a
    // click.
    m_backAction = onClick;
    m_back->onClick(std::move(onClick));
    return m_back;
}

tp::Button* GameFrame::addNextButton(std::function<void()> onClick, int z) {
    return addNextButton(std::move(onClick), z, {m_scene.contentSize().width - 60, 70});
}

tp::Button* GameFrame::addNextButton(std::function<void()> onClick, int z, tp::Vec2 position) {
    m_next = m_scene.addChild(button("BTN_Next.png"), z);
    m_next->setPosition(position);
    m_next->onClick(std::move(onClick));
    // Starts hidden as well as untouchable, so the scene has to undo both when the next button is
    // due.
    m_next->setVisible(false);
    xScaled(m_next);
    m_next->setTouchEnabled(false);
    return m_next;
}

void GameFrame::addBackKeyFallback(tp::Button* button, std::function<void()> action) {
    m_fallbacks.push_back({button, std::move(action)});
}

void GameFrame::start(std::function<void()> curtionOpen, std::function<void()> createCloud) {
    scheduleCurtainOpening(m_scene, std::move(curtionOpen));
    // A scene without the character (the alphabet and level-8 games) has nothing to blink.
    if (!m_faces.empty()) Eyes_Open();
    if (createCloud) startClouds(m_scene, std::move(createCloud));
}

void GameFrame::Eyes_Open() {
    kit::Eyes_Open(m_scene, m_faces);
}

void GameFrame::Eyes_Close() {
    kit::Eyes_Close(m_scene, m_faces);
}

// Returns null when no cloud layer was set; otherwise the newest cloud is remembered in place of
// the one before.
tp::Sprite* GameFrame::Create_Cloud() {
    if (!m_cloudLayer) return nullptr;
    m_latestCloud = kit::Create_Cloud(*m_cloudLayer, m_cloudBand);
    return m_latestCloud;
}

void GameFrame::Curtion_Open(std::function<void()> curtionStop, bool scenePulse) {
    kit::Curtion_Open(m_scene, m_curtains, scenePulse, std::move(curtionStop));
}

void GameFrame::leave(LeaveBy how) {
    // Timers go first, so that no blink, cloud or curtain step of this scene fires while the next
    // scene takes over.
    m_scene.unscheduleAll();
    tp::Engine::current().sound().stopAllEffects();
    Bridge_Mp3::Tap_Method(1);
    Scale_ACT(m_back);
    // With touch off, a second press of the back key no longer finds the back button ready and
    // cannot run its action twice that way.
    if (m_back) m_back->setTouchEnabled(false);
    if (how == LeaveBy::Pop)
        tp::Engine::current().director().popScene();
    else
        goToLevelBoard(0.5);
}

bool GameFrame::backKey() {
    if (m_back && m_back->isTouchEnabled() && m_backAction) {
        m_backAction();
        return true;
    }
    // Reached when the back button is missing or off, for example while a panel is open. The first
    // touchable fallback in the order added wins.
    for (const Fallback& f : m_fallbacks) {
        if (f.button && f.button->isTouchEnabled() && f.action) {
            f.action();
            return true;
        }
    }
    return false;
}

// An index past the last copy hides them all.
void GameFrame::showOnlyCopy(size_t i) {
    for (size_t k = 0; k < m_copies.size(); ++k) m_copies[k].holder->setVisible(k == i);
}

}  // namespace kit
