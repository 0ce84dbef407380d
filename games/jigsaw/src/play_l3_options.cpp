// Play_L3: the back, options and next buttons, and the jigsaw option board inside the scene.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "games/jigsaw/play_l3.h"

namespace {

std::unique_ptr<tp::Button> button(const std::string& picture) {
    return tp::Button::create(picture, picture);
}

}  // namespace

void Play_L3::buildButtons() {
    const float w = m_window.width, h = m_window.height;
    m_backButton = addChild(button("BTN_Back.png"), 4);
    m_backButton->setPosition(60, h - 100);
    m_backButton->onClick([this] { Back_Method(); });

    m_optionsButton = addChild(button("BTN_Piece.png"), 4);
    m_optionsButton->setPosition(100, 60);
    m_optionsButton->onClick([this] { Option_Method(); });

    m_nextButton = addChild(button("BTN_Next.png"), 9);
    m_nextButton->setPosition(w - 60, 70);
    m_nextButton->onClick([this] { Next_Method(); });
    m_nextButton->setVisible(false);

    for (tp::Button* b : {m_backButton, m_optionsButton, m_nextButton}) {
        kit::xScaled(b);
        b->setTouchEnabled(false);
    }
}

void Play_L3::buildOptionBoard() {
    const tp::Vec2 centre{m_window.width / 2, m_window.height / 2};
    m_dimmer = addChild(tp::Sprite::create("Popup_BG.png"), 10);
    m_dimmer->setPosition(centre);
    m_dimmer->setOpacity(0);

    m_optionBoard = addChild(tp::Sprite::create("Stage_Board_1.png"), 10);
    m_optionBoard->setPosition(centre);
    m_optionBoard->setScale(0);

    m_bgTick = m_optionBoard->addChild(tp::Sprite::create("Tick_Mark.png"), 0);
    m_bgTick->setPosition(365, 60);
    m_bgTick->setVisible(JIGSAW_BG);
    m_lineTick = m_optionBoard->addChild(tp::Sprite::create("Tick_Mark.png"), 0);
    m_lineTick->setPosition(546, 60);
    m_lineTick->setVisible(JIGSAW_LINE);

    m_bgHit = m_optionBoard->addChild(button("Hide_Dot.png"), 0);
    m_bgHit->setPosition(365, 60);
    m_bgHit->onClick([this] { BG_Switch(); });
    m_lineHit = m_optionBoard->addChild(button("Hide_Dot.png"), 0);
    m_lineHit->setPosition(546, 60);
    m_lineHit->onClick([this] { Line_Switch(); });
    for (tp::Button* hit : {m_bgHit, m_lineHit}) {
        hit->setOpacity(0);
        hit->setTouchEnabled(false);
    }

    const tp::Size board = m_optionBoard->contentSize();
    m_closeButton = m_optionBoard->addChild(button("BTN_Close.png"), 2);
    m_closeButton->setPosition(board.width, board.height - 50);
    m_closeButton->onClick([this] { Close_Method(); });
    m_closeButton->setTouchEnabled(false);

    for (int j = 1; j <= 6; ++j) {
        auto* b = m_optionBoard->addChild(button("Part_BTN_" + std::to_string(j) + ".png"), 0);
        b->setPosition(m_partPositions[j - 1]);
        b->onClick([this, j] { Part_Method(j); });
        b->setTouchEnabled(false);
        m_partButtons[j - 1] = b;
    }
    setPieceCountOpacities(m_choice);
}

void Play_L3::setPieceCountOpacities(int chosen) {
    for (tp::Button* b : m_partButtons) b->setOpacity(255);
    if (chosen >= 1 && chosen <= 6) m_partButtons[chosen - 1]->setOpacity(100);
}

// ---- the three buttons ----

void Play_L3::Back_Method() {
    unscheduleAll();
    tp::Engine::current().sound().stopAllEffects();
    Bridge_Mp3::Tap_Method(1);
    Scale_ACT(m_backButton);
    m_backButton->setTouchEnabled(false);
    tp::Engine::current().director().popScene();
}

void Play_L3::onBackKey() {
    // The back key does what the button would: leave while the back button can be tapped, close
    // the option board while its close button can be; at other moments (the curtain, the option
    // board moving) the button could not be tapped either.
    if (m_backButton->isTouchEnabled())
        Back_Method();
    else if (m_closeButton->isTouchEnabled())
        Close_Method();
}

void Play_L3::Option_Method() {
    Bridge_Mp3::Effect_Method(3);
    m_optionsButton->setTouchEnabled(false);
    Scale_ACT(m_optionsButton);
    Popup_Show();
}

// ---- the option board ----

void Play_L3::Popup_Show() {
    TOUCH_DISABLE();
    m_dimmer->runAction(tp::act::fadeIn(1));
    m_optionBoard->runAction(tp::act::bounceOut(tp::act::scaleTo(1, SCALE_X, 1)));
    scheduleOnce([this] { Show_Release(); }, 1, "Show_Release");
}

void Play_L3::Show_Release() {
    m_bgHit->setTouchEnabled(true);
    m_lineHit->setTouchEnabled(true);
    m_closeButton->setTouchEnabled(true);
    for (tp::Button* b : m_partButtons) b->setTouchEnabled(true);
}

void Play_L3::BG_Switch() {
    Bridge_Mp3::Tap_Method(2);
    JIGSAW_BG = !JIGSAW_BG;
    m_bgTick->setVisible(JIGSAW_BG);
    tp::Engine::current().settings().setBool(tp::kJigsawBgKey, JIGSAW_BG);
}

void Play_L3::Line_Switch() {
    Bridge_Mp3::Tap_Method(2);
    JIGSAW_LINE = !JIGSAW_LINE;
    m_lineTick->setVisible(JIGSAW_LINE);
    tp::Engine::current().settings().setBool(tp::kJigsawLineKey, JIGSAW_LINE);
}

void Play_L3::Close_Method() {
    Bridge_Mp3::Tap_Method(2);
    m_closeButton->runAction(
        tp::act::sequence(tp::act::scaleTo(0.2, 0.8f), tp::act::scaleTo(0.2, 1)));
    applyBoardOptions();
    Popup_Hide();
}

void Play_L3::applyBoardOptions() {
    if (JIGSAW_BG) {
        m_guide->setVisible(true);
        m_guide->setOpacity(50);
    } else {
        m_guide->setVisible(false);
    }
    for (tp::Sprite* g : m_outlineGuides) g->setVisible(!JIGSAW_LINE);
}

void Play_L3::Popup_Hide() {
    TOUCH_DISABLE();
    m_dimmer->runAction(tp::act::fadeOut(1));
    m_optionBoard->runAction(tp::act::bounceIn(tp::act::scaleTo(1, 0)));
    scheduleOnce([this] { Hide_Release(); }, 1, "Hide_Release");
}

void Play_L3::Hide_Release() {
    m_playEnabled = true;
    m_backButton->setTouchEnabled(true);
    m_optionsButton->setTouchEnabled(true);
    if (m_nextButton->isVisible()) m_nextButton->setTouchEnabled(true);
}

void Play_L3::Part_Method(int j) {
    Bridge_Mp3::Effect_Method(3);
    Push_Action(m_partButtons[j - 1]);
    if (LEVEL_STORE == 4) STORE_CUT1 = j;
    if (LEVEL_STORE == 5) STORE_CUT2 = j;
    if (LEVEL_STORE == 6) STORE_CUT3 = j;
    if (LEVEL_STORE >= 4 && LEVEL_STORE <= 6) STORE_CUT = j;
    setPieceCountOpacities(j);
    tp::Engine::current().director().replaceScene(createScene(), 1);
    // The scene is on its way out: a second tap before the change applies must not queue a
    // second new scene.
    TOUCH_DISABLE();
}
