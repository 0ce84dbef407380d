// Play_L3: the back, options and next buttons, and the jigsaw option board inside the scene.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "games/jigsaw/play_l3.h"

void Play_L3::buildButtons() {
    m_backButton = m_frame.addBackButton([this] { Back_Method(); });

    m_optionsButton = addChild(tp::Button::create("BTN_Piece.png", "BTN_Piece.png"), 4);
    m_optionsButton->setPosition(100, 60);
    m_optionsButton->onClick([this] { Option_Method(); });
    kit::xScaled(m_optionsButton);
    m_optionsButton->setTouchEnabled(false);

    m_nextButton = m_frame.addNextButton([this] { Next_Method(); });
}

void Play_L3::buildOptionBoard() {
    m_options.build(*this, 10);
    m_options.showChoice(m_choice);
    m_options.onClose = [this] { Close_Method(); };
    m_options.onPieceCount = [this](int j) { Part_Method(j); };
    // While the option board is open its close button stands in for the back button.
    m_frame.addBackKeyFallback(m_options.closeButton(), [this] { m_options.closeClicked(); });

    m_allButtons.addAll(std::array{m_backButton, m_optionsButton, m_nextButton});
    for (tp::Button* b :
         {m_options.switchArea(false), m_options.switchArea(true), m_options.closeButton()})
        m_allButtons.add(b);
    for (int j = 1; j <= 6; ++j) m_allButtons.add(m_options.pieceCountButton(j));
}

// ---- the three buttons ----

void Play_L3::Back_Method() {
    m_frame.leave(kit::LeaveBy::Pop);
}

void Play_L3::onBackKey() {
    // The back key does what the button would: leave while the back button can be tapped, close
    // the option board while its close button can be; at other moments (the curtain, the option
    // board moving) the button could not be tapped either.
    m_frame.backKey();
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
    m_options.open();
    m_steps.after("Show_Release", 1, [this] { Show_Release(); });
}

void Play_L3::Show_Release() {
    m_options.buttons().enable();
}

void Play_L3::Close_Method() {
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
    for (const Piece& p : m_pieces) p.outlineGuide->setVisible(!JIGSAW_LINE);
}

void Play_L3::Popup_Hide() {
    TOUCH_DISABLE();
    m_options.close(false);
    m_steps.after("Hide_Release", 1, [this] { Hide_Release(); });
}

void Play_L3::Hide_Release() {
    m_playEnabled = true;
    m_backButton->setTouchEnabled(true);
    m_optionsButton->setTouchEnabled(true);
    if (m_nextButton->isVisible()) m_nextButton->setTouchEnabled(true);
}

void Play_L3::Part_Method(int) {
    // The option board has stored the choice; the same picture starts again with it.
    tp::Engine::current().director().replaceScene(createScene(), 1);
    // The scene is on its way out: a second tap before the change applies must not queue a
    // second new scene.
    TOUCH_DISABLE();
}
