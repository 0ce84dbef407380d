/*
 * Builds and runs an options board above a dimmer: two tick switches, a close button and six
 * piece-count buttons. build must come first, since the other methods use the nodes it makes; it
 * leaves the board at scale 0 with its buttons off. Opening and closing only animate, so touch is
 * the owner's to switch. Taps write to shared globals, and those on the close and piece-count
 * buttons also call the owner's hooks.
 */
#include "kit/jigsaw_options.h"

#include <string>

#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "kit/kit.h"
#include "kit/level_table.h"

namespace kit {
namespace {

constexpr tp::Vec2 kSwitchPositions[2] = {{365, 60}, {546, 60}};
constexpr uint8_t kChosenOpacity = 100;

std::unique_ptr<tp::Button> button(const std::string& picture) {
    return tp::Button::create(picture, picture);
}

// Returns a reference, so a switch tap flips the global itself and not a copy.
bool& switchValue(bool line) {
    return line ? JIGSAW_LINE : JIGSAW_BG;
}

}  // namespace

void JigsawOptionBoard::build(tp::Scene& scene, int z) {
    const tp::Size size = scene.contentSize();
    const tp::Vec2 centre{size.width / 2, size.height / 2};
    m_dimmer = scene.addChild(tp::Sprite::create("Popup_BG.png"), z);
    m_dimmer->setPosition(centre);
    m_dimmer->setOpacity(0);
    m_board = scene.addChild(tp::Sprite::create("Stage_Board_1.png"), z);
    m_board->setPosition(centre);
    m_board->setScale(0);

    // Added in this order, all at z 0: the ticks under their (see-through) hit areas.
    for (int i = 0; i < 2; ++i) {
        m_ticks[i] = m_board->addChild(tp::Sprite::create("Tick_Mark.png"), 0);
        m_ticks[i]->setPosition(kSwitchPositions[i]);
    }
    showSwitches();
    for (int i = 0; i < 2; ++i) {
        auto* area = m_board->addChild(button("Hide_Dot.png"), 0);
        area->setPosition(kSwitchPositions[i]);
        area->setOpacity(0);
        // Index 0 is tied to JIGSAW_BG and index 1 to JIGSAW_LINE, and showSwitches and
        // switchClicked rely on the same order.
        const bool line = i == 1;
        area->onClick([this, line] { switchClicked(line); });
        m_switches[i] = m_buttons.add(area);
    }

    const tp::Size board = m_board->contentSize();
    m_close = m_buttons.add(m_board->addChild(button("BTN_Close.png"), 2));
    m_close->setPosition(board.width, board.height - 50);
    m_close->onClick([this] { closeClicked(); });

    for (int j = 1; j <= 6; ++j) {
        auto* b = m_board->addChild(button("Part_BTN_" + std::to_string(j) + ".png"), 0);
        // j counts from 1 as the picture names do, while the arrays count from 0: Part_BTN_3.png
        // takes position 2.
        b->setPosition(kPieceCountPositions[j - 1]);
        b->onClick([this, j] { pieceCountClicked(j); });
        m_pieceCounts[j - 1] = m_buttons.add(b);
    }
    m_buttons.disable();
}

void JigsawOptionBoard::open() {
    // A board closed a moment after it opened must not be fought over by two animations.
    m_dimmer->stopAllActions();
    m_board->stopAllActions();
    m_dimmer->runAction(tp::act::fadeIn(1));
    // Grows to SCALE_X by 1 and not to 1 by 1, so the board keeps the game's horizontal
    // correction.
    m_board->runAction(tp::act::bounceOut(xScaleTo(1, 0)));
}

// The nodes stay in the scene at scale 0, so open can bring the same board back.
void JigsawOptionBoard::close(bool bounceAtEnd) {
    m_dimmer->stopAllActions();
    m_board->stopAllActions();
    m_dimmer->runAction(tp::act::fadeOut(1));
    auto shrink = tp::act::scaleTo(1, 0);
    m_board->runAction(bounceAtEnd ? tp::act::bounceOut(std::move(shrink))
                                   : tp::act::bounceIn(std::move(shrink)));
}

void JigsawOptionBoard::showChoice(int j) {
    // All six are reset first, so at most one is faded. A j outside 1 to 6, such as 0, leaves none
    // chosen.
    for (tp::Button* b : m_pieceCounts) b->setOpacity(255);
    if (j >= 1 && j <= 6) m_pieceCounts[j - 1]->setOpacity(kChosenOpacity);
}

void JigsawOptionBoard::showSwitches() {
    for (int i = 0; i < 2; ++i) m_ticks[i]->setVisible(switchValue(i == 1));
}

void JigsawOptionBoard::switchClicked(bool line) {
    Bridge_Mp3::Tap_Method(2);
    bool& value = switchValue(line);
    value = !value;
    m_ticks[line ? 1 : 0]->setVisible(value);
    // Stored at each tap, so the choice does not depend on how the board is closed.
    tp::Engine::current().settings().setBool(line ? tp::kJigsawLineKey : tp::kJigsawBgKey, value);
}

void JigsawOptionBoard::closeClicked() {
    Bridge_Mp3::Tap_Method(2);
    m_close->runAction(tp::act::sequence(tp::act::scaleTo(0.2, 0.8f), tp::act::scaleTo(0.2, 1)));
    // Closing itself is left to the owner: without this hook the tap only pulses the button.
    if (onClose) onClose();
}

void JigsawOptionBoard::pieceCountClicked(int j) {
    Bridge_Mp3::Effect_Method(3);
    Push_Action(m_pieceCounts[j - 1]);
    // Null when LEVEL_STORE is outside 1 to 8, and a row such as level 1 has no piece count.
    // Nothing is stored then, but the choice is still shown and reported.
    const Level* row = levelRow(LEVEL_STORE);
    if (row && row->pieceCount) {
        *row->pieceCount = j;
        STORE_CUT = j;
    }
    showChoice(j);
    if (onPieceCount) onPieceCount(j);
}

}  // namespace kit
