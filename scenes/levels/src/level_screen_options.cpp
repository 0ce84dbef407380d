// The jigsaw option board on the level board: the piece-count choice of the level and the two
// stored switches, shown over the picker the first time in a run that a jigsaw level's picker
// opens. The board itself is the kit's, shared with the jigsaw game.
#include "app/bridge_mp3.h"
#include "app/globals.h"
#include "kit/level_table.h"
#include "scenes/levels/level_screen.h"

void Level_Screen::buildOptionBoard() {
    m_options.build(*this, 12);
    m_options.onClose = [this] { Board_Close_Clicked(); };
}

void Level_Screen::Popup_Show_1() {
    Touch_Disable();
    const kit::Level* row = kit::levelRow(LEVEL_STORE);
    m_options.showChoice(row && row->pieceCount ? *row->pieceCount : 0);
    // The jigsaw game toggles the same two options: show what they hold now, not at build.
    m_options.showSwitches();
    m_options.buttons().enable();
    m_options.open();
}

void Level_Screen::Board_Close_Clicked() {
    Popup_Hide_1();
}

void Level_Screen::Popup_Hide_1() {
    m_options.close(true);
    Touch_Disable();
    const int p = kit::pickerIndexOf(LEVEL_STORE);
    if (p < 0) return;
    const kit::Level& row = *kit::pickerLevels()[p];
    if (!row.firstVisit || !*row.firstVisit) return;
    *row.firstVisit = false;
    enablePicker(p);
}
