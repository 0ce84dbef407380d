// The jigsaw option board: a dimmer and a board with the six piece-count buttons, the two
// stored switches ("JIGSAW_BG" shows the faint picture under the pieces, "JIGSAW_LINE" hides the
// outlines) with their ticks, and a close button. One board serves the level board's picker
// (the first visit of a jigsaw level) and the jigsaw game itself. The piece-count choice goes
// to the choice of the level in LEVEL_STORE (its level-table row) and to STORE_CUT.
//
//     m_options.build(*this, 10);                                  // dimmer and board at z 10
//     m_options.onPieceCount = [this](int j) { /* a new jigsaw */ };
//     m_options.onClose = [this] { Popup_Hide(); };
//     m_options.buttons().disable();                               // all its buttons at once
//     m_options.open();                                            // dimmer in, board bounces in
#pragma once

#include <array>
#include <functional>

#include "engine/button.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "kit/touch_group.h"

namespace kit {

/// Where the six piece-count buttons stand on the board; the sixth (36 pieces) is parked.
inline constexpr std::array<tp::Vec2, 6> kPieceCountPositions{
    {{150, 340}, {320, 340}, {490, 340}, {240, 170}, {410, 170}, {500000, 500000}}};

class JigsawOptionBoard {
  public:
    /// Builds the dimmer ("Popup_BG.png", opacity 0) and the board ("Stage_Board_1.png",
    /// scale 0) at the centre of `scene` at z `z`, with the ticks as JIGSAW_BG and JIGSAW_LINE
    /// hold now; every button of the board is touch off.
    void build(tp::Scene& scene, int z);

    /// Fades the dimmer in over 1 s and bounces the board out to (SCALE_X, 1) over 1 s.
    void open();
    /// Fades the dimmer out over 1 s and shrinks the board to 0 over 1 s, with a bounce at the
    /// end (`bounceAtEnd`, the level board) or at the start (the jigsaw game).
    void close(bool bounceAtEnd);
    /// Piece-count button j (1 to 6) half see-through as the chosen one, the others opaque;
    /// any other j: all opaque.
    void showChoice(int j);
    /// The ticks shown as JIGSAW_BG and JIGSAW_LINE hold now (the other board may have changed
    /// them).
    void showSwitches();

    /// The piece-count button j was tapped (after its cue, pulse and the stored choice).
    std::function<void(int j)> onPieceCount;
    /// The close button was tapped (after its cue and pulse).
    std::function<void()> onClose;

    /// The board's buttons: the two switch hit areas, the close button, the six piece counts.
    const TouchGroup& buttons() const { return m_buttons; }

    tp::Sprite* dimmer() const { return m_dimmer; }
    tp::Sprite* board() const { return m_board; }
    tp::Sprite* tick(bool line) const { return m_ticks[line ? 1 : 0]; }
    tp::Button* switchArea(bool line) const { return m_switches[line ? 1 : 0]; }
    tp::Button* closeButton() const { return m_close; }
    tp::Button* pieceCountButton(int j) const { return m_pieceCounts[j - 1]; }

    // The taps, as the buttons call them.
    void switchClicked(bool line);
    void closeClicked();
    void pieceCountClicked(int j);

  private:
    tp::Sprite* m_dimmer = nullptr;
    tp::Sprite* m_board = nullptr;
    std::array<tp::Sprite*, 2> m_ticks{};
    std::array<tp::Button*, 2> m_switches{};
    tp::Button* m_close = nullptr;
    std::array<tp::Button*, 6> m_pieceCounts{};
    TouchGroup m_buttons;
};

}  // namespace kit
