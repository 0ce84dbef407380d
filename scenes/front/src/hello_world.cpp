/*
 * Builds the main menu and routes its taps. The constructor lays out every node first, then
 * attaches the click handlers, and only then decides whether the title animation or the
 * first-launch info board comes first. Play leads to the level board, while star and more share
 * one gate panel whose tag remembers which of them opened it. The sound button runs through two
 * short timers. Buttons are switched off and on from several places, so the flags for an open gate
 * and a running sound switch decide when the sound button may return.
 */
#include "scenes/front/hello_world.h"

#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "app/scene_registry.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"

namespace {
const char* soundPictureFor(int music) {
    // Any value other than 1 counts as music off, the same test Sound_Begin uses.
    return music == 1 ? "BTN_Sound_1.png" : "BTN_Sound_2.png";
}

// The parent owns the button; the returned pointer is only for reaching it and is valid as long as
// the parent keeps it.
tp::Button* addButton(tp::Node& parent, const std::string& picture, tp::Vec2 at, int z) {
    auto* button = parent.addChild(tp::Button::create(picture, picture), z);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    return button;
}
}  // namespace

HelloWorld::HelloWorld() {
    setKeyListening(true);
    kit::setMusicVolume(kit::kMenuMusicVolume);

    // Both values must be set before buildLayout: positions are computed from the window size, and
    // the sound button is created with this picture.
    m_window = tp::Engine::current().director().visibleSize();
    m_soundPicture = soundPictureFor(MUSIC);

    buildLayout();
    attachHandlers();
    setTouchListening(true);

    // With the info board due, all buttons go off and the title letters stay above their places
    // until Hide_Stop starts them. Otherwise the title starts right away.
    if (INFO_POPUP) {
        Touch_Disable();
        scheduleOnce([this] { Show_Info(); }, 1.0, "Show_Info");
    } else {
        Title_Act_Start();
    }

    m_character.face->setTexture("Char_Face1.png");
    kit::startBlinkClosing(*this, m_faces);

    // The direct call gives the first cloud without waiting for the 5 s timer. It needs
    // m_background, so it has to follow buildLayout.
    Create_Cloud();
    schedule([this] { Create_Cloud(); }, 5.0, "Create_Cloud");
}

// ---- build ----

void HelloWorld::buildLayout() {
    const tp::Vec2 centre{m_window.width / 2, m_window.height / 2};
    m_background = addChild(tp::Sprite::create("Main_BG.png"), 0);
    m_background->setPosition(centre);
    m_tree = m_background->addChild(tp::Sprite::create("BG_Tree.png"), 1);
    m_tree->setPosition(centre);

    buildTitle();
    buildButtons();

    // The menu's only copy: larger sleeve swing than in the games, in front of the buttons.
    const kit::Stance stance{.z = 15, .rest = {SCALE_X, 1}, .visible = true, .sleeveSwing = 3};
    m_character = kit::buildCharacter(*this, stance, {200, 100});
    m_faces = {m_character.face};

    buildPanels();
}

void HelloWorld::buildTitle() {
    m_titleHolder = addChild(tp::Node::create(), 5);
    m_titleHolder->setContentSize({400, 400});
    m_titleHolder->setAnchorPoint({0.5f, 0.5f});
    m_titleHolder->setPosition(700, 500);
    kit::xScaled(m_titleHolder);
    for (size_t i = 0; i < m_titleLetters.size(); ++i) {
        auto* letter = m_titleHolder->addChild(
            tp::Sprite::create("Main_Title_" + std::to_string(i + 1) + ".png"), 0);
        // Each letter waits 768 above its resting place. Title_Act_Start moves it down by the same
        // 768, so the two numbers must change together.
        letter->setPosition(m_titleRest[i] + tp::Vec2{0, 768});
        m_titleLetters[i] = letter;
    }
}

void HelloWorld::buildButtons() {
    m_play =
        addButton(*this, "Main_Play.png", {m_window.width / 2 + 180, m_window.height / 2 - 150}, 5);
    kit::xScaled(m_play);
    startPlayPulse();

    m_sound = addButton(*this, m_soundPicture, m_buttonSlots[1], 0);
    kit::xScaled(m_sound);
    m_star = addButton(*this, "BTN_Star.png", m_buttonSlots[0], 0);
    kit::xScaled(m_star);
    m_more = addButton(*this, "BTN_More.png", m_buttonSlots[2], 0);
    kit::xScaled(m_more);
}

void HelloWorld::startPlayPulse() {
    // One round takes 2.5 s: 1 s of rest, 0.5 s to the changed width and 1 s back.
    m_play->runAction(tp::act::repeatForever(
        tp::act::sequence(tp::act::delay(1), tp::act::bounceIn(kit::xScaleTo(0.5, -0.2f)),
                          tp::act::bounceOut(kit::xScaleTo(1, 0)))));
}

void HelloWorld::buildPanels() {
    const tp::Vec2 centre{m_window.width / 2, m_window.height / 2};
    const tp::Vec2 panelHome{m_window.width / 2 + 100, m_window.height / 2};

    m_infoDimmer = addChild(tp::Sprite::create("Popup_BG.png"), 12);
    m_infoDimmer->setPosition(centre);
    m_infoDimmer->setOpacity(0);
    m_infoBoard = addChild(tp::Sprite::create("Info_Board.png"), 12);
    m_infoBoard->setPosition(panelHome);
    m_infoBoard->setScale(0);
    m_infoNext =
        addButton(*m_infoBoard, "Info_Next.png", {m_infoBoard->contentSize().width / 2, 85}, 2);
    // Stays off while the board is hidden or growing; Show_Stop turns it on.
    m_infoNext->setTouchEnabled(false);

    m_gateDimmer = addChild(tp::Sprite::create("Play_BG_4.png"), 10);
    m_gateDimmer->setPosition(centre);
    m_gateDimmer->setOpacity(0);
    // Only an empty holder here: Show_Popup fills it at each opening and closeGate empties it
    // again.
    m_gatePanel = addChild(tp::Node::create(), 10);
    m_gatePanel->setContentSize({600, 600});
    m_gatePanel->setAnchorPoint({0.5f, 0.5f});
    // Wrong_Action computes this same point to put the panel back after a shake, so both must
    // agree.
    m_gatePanel->setPosition(panelHome);
    m_gatePanel->setScale(0);
}

void HelloWorld::attachHandlers() {
    m_star->onClick([this] { starTapped(); });
    m_sound->onClick([this] { soundTapped(); });
    m_more->onClick([this] { moreTapped(); });
    m_play->onClick([this] { playTapped(); });
    m_infoNext->onClick([this] { infoNextTapped(); });
}

// ---- buttons ----

void HelloWorld::playTapped() {
    Bridge_Mp3::Effect_Method(1);
    Scale_ACT(m_play);
    // Without this, a second tap could ask for the level board again while the first request is
    // under way.
    m_play->setTouchEnabled(false);
    kit::goToLevelBoard(1.0);
}

void HelloWorld::soundTapped() {
    Bridge_Mp3::Tap_Method(1);
    Scale_ACT(m_sound);
    m_sound->setTouchEnabled(false);
    // While this is set, setMenuButtonsTouchable keeps the sound button off, so closing the gate
    // in the middle of a switch cannot enable it early. The two 0.2 s timers keep it off for about
    // 0.4 s.
    m_soundSwitching = true;
    scheduleOnce([this] { Sound_Begin(); }, 0.2, "Sound_Begin");
}

void HelloWorld::starTapped() {
    Bridge_Mp3::Tap_Method(1);
    Scale_ACT(m_star);
    // Right_Method reads this tag after the third right number: 2 calls RateGame, 1 calls
    // MoreGame.
    m_gatePanel->setTag(2);
    Show_Popup();
}

void HelloWorld::moreTapped() {
    Bridge_Mp3::Tap_Method(1);
    Scale_ACT(m_more);
    m_gatePanel->setTag(1);
    Show_Popup();
}

void HelloWorld::Sound_Begin() {
    // From 1 this goes to 0, pauses the music and shows BTN_Sound_2.png; from any other value it
    // goes to 1 and resumes.
    MUSIC = MUSIC == 1 ? 0 : 1;
    m_soundPicture = soundPictureFor(MUSIC);
    auto& sound = tp::Engine::current().sound();
    if (MUSIC == 1)
        sound.resumeMusic();
    else
        sound.pauseMusic();
    m_sound->loadTextures(m_soundPicture, m_soundPicture);
    scheduleOnce([this] { Sound_End(); }, 0.2, "Sound_End");
}

void HelloWorld::Sound_End() {
    m_soundSwitching = false;
    // A gate opened during the switch keeps the menu's buttons off until it closes.
    if (!m_gateOpen) m_sound->setTouchEnabled(true);
}

void HelloWorld::Touch_Disable() {
    // Includes the info board's Next button, which setMenuButtonsTouchable does not bring back;
    // only Show_Stop does.
    for (tp::Button* b : {m_play, m_sound, m_star, m_more, m_infoNext}) b->setTouchEnabled(false);
}

// ---- input ----

bool HelloWorld::onTouchBegan(const tp::Touch& touch) {
    m_touchPoint = touch.location;
    return true;
}

void HelloWorld::onTouchMoved(const tp::Touch& touch) {
    m_touchPoint = touch.location;
}

void HelloWorld::onTouchEnded(const tp::Touch& touch) {
    m_touchPoint = touch.location;
}

void HelloWorld::onBackKey() {
    kit::askForExitDialog();
}

// ---- shared behaviours ----

void HelloWorld::Eyes_Open() {
    kit::Eyes_Open(*this, m_faces);
}

void HelloWorld::Eyes_Close() {
    kit::Eyes_Close(*this, m_faces);
}

void HelloWorld::Create_Cloud() {
    m_latestCloud = kit::Create_Cloud(*m_background, kit::kMenuClouds);
}

void HelloWorld::Scale_ACT(tp::Node* node) {
    kit::Scale_ACT(node);
}

void HelloWorld::Push_Action(tp::Node* node) {
    kit::Push_Action(node);
}

namespace tp {
void registerMainMenu() {
    // Hands over the factory only; no menu is built until the registry calls it.
    SceneRegistry::set(kMainMenuScene, &HelloWorld::createScene);
}
}  // namespace tp
