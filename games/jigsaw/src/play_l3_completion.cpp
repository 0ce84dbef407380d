// Play_L3: the finished picture, the two alternating next-picture shows, and moving on.
#include "app/bridge_mp3.h"
#include "app/game_random.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "games/jigsaw/play_l3.h"
#include "kit/level_table.h"

namespace {

// The three stops lie 768 apart, so Wrong_Act can use the same climb from below to shown and from
// shown to above.
constexpr tp::Vec2 kFrameBelow{600, -384};
constexpr tp::Vec2 kFrameShown{600, 384};
constexpr tp::Vec2 kFrameAbove{600, 1152};
constexpr tp::Vec2 kNextBoardWaiting{1554, 30};

}  // namespace

void Play_L3::LC_Start() {
    m_playEnabled = false;
    m_optionsButton->setTouchEnabled(false);
    Bridge_Mp3::Vocal_Sound();
    showSceneCharacter(true);
    m_sidePanel->runAction(tp::act::moveBy(1, {500, 0}));
    m_steps.after("LC_ACT_1", 2, [this] { LC_ACT_1(); });
}

// Swaps the assembled pieces for the whole picture: they are parked, and the guide behind them
// goes from a faint hint to full opacity.
void Play_L3::LC_ACT_1() {
    for (const Piece& p : m_pieces) {
        p.boardPiece->setPosition(kit::kParked);
        p.outlineGuide->setVisible(false);
    }
    m_optionsButton->setVisible(false);

    m_guide->setVisible(true);
    m_guide->setOpacity(255);
    // The pulse never ends by itself. NEXT_1_Method has to stop it and set the scale back to 1, or
    // the next picture's guide would keep the size it stopped at.
    m_guide->runAction(tp::act::repeatForever(
        tp::act::sequence(tp::act::scaleTo(0.5, 0.95f), tp::act::scaleTo(0.5, 1))));

    m_completionEffect = addChild(tp::ParticleSystem::create("BG_Part_1.plist"), 50);
    m_completionEffect->setPosition(m_window.width / 2, m_window.height);

    if (LEVEL_STORE == 5) Bridge_Mp3::L5_Sound(L5_IMG);
    m_steps.after("LC_ACT_2", 2, [this] { LC_ACT_2(); });
}

void Play_L3::LC_ACT_2() {
    m_nextButton->setVisible(true);
    m_backButton->setTouchEnabled(true);
    m_nextButton->setTouchEnabled(true);
}

void Play_L3::Next_Method() {
    Bridge_Mp3::Effect_Method(3);
    Scale_ACT(m_nextButton);
    // Switched off before the show starts, so that a second tap cannot start its timers twice.
    m_nextButton->setTouchEnabled(false);
    m_nextButton->setVisible(false);
    NEXT_1_Method();
}

void Play_L3::NEXT_1_Method() {
    m_board->setVisible(false);
    for (const Piece& p : m_pieces) p.trayBox->setScale(0);
    m_guide->stopAllActions();
    m_guide->setVisible(false);
    m_guide->setScale(1);

    // The turn alternates 0, 1, 0, 1. Turn 0 plays the frame show first and brings the next board
    // in from LC_ACT_3; turn 1 slides the board in at once.
    const int turn = m_completionTurn;
    m_completionTurn = turn < 1 ? turn + 1 : 0;
    if (turn == 0) {
        Bridge_Mp3::LC_Sound(3);
        Wrong_Act(1);
        m_steps.after("LC_ACT_3", 5, [this] { LC_ACT_3(); });
    } else {
        Bridge_Mp3::LC_Sound(1);
        m_nextBoard->runAction(tp::act::moveBy(2, {-1024, 0}));
        m_steps.after("LC_ACT_4", 2, [this] { LC_ACT_4(); });
    }
}

// Kind 1 brings the frame in from below and kind 2 takes it out at the top; another kind only
// stops it. The swaying climb rises 100 + 3 * 200 = 700, from -384 to 316, and the last move
// covers the remaining 68 to 384. It takes 0.5 + 3 + 0.5 = 4 seconds.
void Play_L3::Wrong_Act(int kind) {
    m_completionFrame->stopAllActions();
    tp::Vec2 target;
    if (kind == 1) {
        m_completionFrame->setPosition(kFrameBelow);
        target = kFrameShown;
    } else if (kind == 2) {
        m_completionFrame->setPosition(kFrameShown);
        target = kFrameAbove;
    } else {
        return;
    }
    namespace act = tp::act;
    m_completionFrame->runAction(act::sequence(
        act::moveBy(0.5, {10, 100}),
        act::repeat(act::sequence(act::moveBy(0.5, {-20, 100}), act::moveBy(0.5, {20, 100})), 3),
        act::moveTo(0.5, target)));
}

void Play_L3::LC_ACT_3() {
    Bridge_Mp3::LC_Sound(2);
    m_completionFrame->stopAllActions();
    Wrong_Act(2);
    m_nextBoard->runAction(tp::act::moveBy(3, {-1024, 0}));
    // Timed to the board's 3-second slide, not to the frame's 4-second climb; LC_ACT_4 stops the
    // frame and puts it back below.
    m_steps.after("LC_ACT_4", 3, [this] { LC_ACT_4(); });
}

void Play_L3::LC_ACT_4() {
    if (m_completionEffect) {
        m_completionEffect->removeFromParent();
        m_completionEffect = nullptr;
    }
    showSceneCharacter(false);
    m_completionFrame->stopAllActions();
    m_completionFrame->setPosition(kFrameBelow);
    // The slide of the next board is due in this same frame, but timers run before actions: its
    // last step would put the board back over the playing board after the reset below.
    m_nextBoard->stopAllActions();
    m_nextBoard->setPosition(kNextBoardWaiting);
    m_board->setVisible(true);
    m_steps.after("SET_VALUE", 1, [this] { SET_VALUE(); });
    // Must stay later than SET_VALUE, because LOAD_ANIM reads the picture number, show order and
    // slots that it prepares.
    m_steps.after("LOAD_ANIM", 1.1, [this] { LOAD_ANIM(); });
}

// Prepares the next picture with the same piece-count choice: the refill stage starts over, no
// slot counts as free, and the pieces come in a new order. The match tags stay as they were built.
void Play_L3::SET_VALUE() {
    m_refillStage = m_choice == 1 ? 0 : 1;
    const kit::Level* level = kit::levelRow(LEVEL_STORE);
    if (level && level->pieceCount) kit::advancePicture(*level);
    m_slotFree.fill(false);
    tp::shuffle(m_showOrder.begin(), m_showOrder.end());
    tp::shuffle(m_slots.begin(), m_slots.end());
}
