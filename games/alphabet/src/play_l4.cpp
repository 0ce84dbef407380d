// Play_L4: the build step, laying out a set, the buttons and the shared behaviours.
#include "games/alphabet/play_l4.h"

#include <numeric>

#include "app/bridge_mp3.h"
#include "app/game_random.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "games/alphabet/alphabet_layout.h"

namespace {

// Far outside the window, so a node put here is neither seen nor met by a finger.
constexpr tp::Vec2 kParked{500000, 500000};
// Cards wait this far above their slot, out of sight, until their letter is placed.
constexpr float kCardDrop = 768;

std::unique_ptr<tp::Button> button(const std::string& picture) {
    return tp::Button::create(picture, picture);
}

}  // namespace

std::unique_ptr<tp::Scene> Play_L4::createScene() {
    auto scene = std::make_unique<Play_L4>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Play_L4::init() {
    kit::setMusicVolume(kit::kGameMusicVolume);
    m_window = tp::Engine::current().director().visibleSize();

    // The first letter and the letter numbers must be set before buildLetters, which names its
    // pictures from them.
    chooseFirstSet();
    fillPlaces();
    m_shufflePicture = SHUFFLE_BOOL ? "BTN_Shuffle_2.png" : "BTN_Shuffle_1.png";
    m_alphaPicture = ALPHA_BOOL ? "BTN_Alpha_2.png" : "BTN_Alpha_1.png";

    buildBoard();
    buildLetters();
    buildButtons();
    m_frame.buildCurtains();
    // Runs after buildLetters because the drag is handed the letter, probe and outline nodes
    // created there.
    setUpDrag();

    setTouchListening(true);
    setKeyListening(true);
    // No set is laid out yet: LOAD_ANIM first runs from Curtion_Stop, once the curtains have
    // opened.
    kit::scheduleCurtainOpening(*this, [this] { Curtion_Open(); });
    return true;
}

void Play_L4::chooseFirstSet() {
    m_playEnabled = false;
    // 100 lies outside the letter indices 0 to 2 and means that no letter is selected.
    m_selected = 100;
    // Shuffle mode stays at 0 because the numbers themselves are mixed. In order mode L7_STORE
    // must lie between 0 and 23, as letterNumber adds up to 2 and indexes the 26 entries without a
    // check.
    m_firstLetter = SHUFFLE_BOOL ? 0 : L7_STORE;
    m_celebrationKind = alphabet::drawCelebrationKind();
}

void Play_L4::fillPlaces() {
    m_homes = alphabet::kHomes;
    m_slots = alphabet::kBoardSlots;
    // Entry i holds i + 1, so a first letter of 3 gives the numbers 4, 5 and 6.
    std::iota(m_letterNumbers.begin(), m_letterNumbers.end(), 1);
    if (SHUFFLE_BOOL) {
        tp::shuffle(m_letterNumbers.begin(), m_letterNumbers.end());
        tp::shuffle(m_homes.begin(), m_homes.end());
    }
    // Mixed in both modes. Only the first three slots are used, slot j for outline j and card j,
    // so three of the six places stay empty.
    tp::shuffle(m_slots.begin(), m_slots.end());
}

void Play_L4::buildBoard() {
    const tp::Vec2 centre{m_window.width / 2, m_window.height / 2};
    m_background = addChild(tp::Sprite::create("Play_BG_3.png"), 0);
    m_background->setPosition(centre);

    m_effectLayer = addChild(tp::Node::create(), 10);
    // The width matches the range from which LC_Effect draws the x of its items.
    m_effectLayer->setContentSize({1024, 768});
    m_effectLayer->setAnchorPoint({0.5f, 0.5f});
    m_effectLayer->setPosition(centre);

    m_sidePanel = addChild(tp::Sprite::create("Side_Pnl_1.png"), 0);
    // Starts off the left edge. LOAD_ANIM moves it by 300 to x = 100, the column where the letters
    // wait, and LC_Check moves it back by the same amount.
    m_sidePanel->setPosition(-200, 350);
    kit::xScaled(m_sidePanel);
    m_sidePanel->setOpacity(100);
}

void Play_L4::buildLetters() {
    // In the order of the node table: the three letters, then the outlines, cards and probes.
    for (int j = 0; j < 3; ++j) {
        namePictures(j);
        auto* letter = addChild(tp::Sprite::create(m_pictureNames[0]), 5);
        letter->setPosition(m_homes[j]);
        // Scale 0 keeps the letter out of sight until LOAD_STEP_1 grows it.
        letter->setScale(0);
        // Tags 1 to 3 mean not yet placed; LC_Check counts only letters whose tag is 1000.
        letter->setTag(j + 1);
        m_letters[j] = letter;
    }
    for (int j = 0; j < 3; ++j) {
        namePictures(j);
        auto* outline = addChild(tp::Sprite::create(m_pictureNames[1]), 1);
        outline->setPosition(m_slots[j]);
        outline->setScale(0);
        outline->setTag(j + 1);
        m_outlines[j] = outline;
    }
    for (int j = 0; j < 3; ++j) {
        namePictures(j);
        auto* card = addChild(tp::Sprite::create(m_pictureNames[2]), 4);
        // A slot at y = 200 puts its card at 968. RIGHT_ACT_1 later drops the card straight down
        // to the slot.
        card->setPosition(m_slots[j].x, m_slots[j].y + kCardDrop);
        kit::xScaled(card);
        m_cards[j] = card;
    }
    for (tp::Node*& probe : m_probes) {
        probe = addChild(tp::Node::create(), 0);
        probe->setPosition(kParked);
    }
}

void Play_L4::buildButtons() {
    const float w = m_window.width, h = m_window.height;
    m_back = m_frame.addBackButton([this] { Back_Method(); }, 4, {w - 60, h - 100});

    m_shuffle = addChild(button(m_shufflePicture), 4);
    m_shuffle->setPosition(w - 60, h - 300);
    m_shuffle->onClick([this] { Shuffle_Method(); });

    m_alpha = addChild(button(m_alphaPicture), 4);
    m_alpha->setPosition(w - 60, h - 420);
    m_alpha->onClick([this] { Alpha_Method(); });

    m_switches.addAll(std::array{m_shuffle, m_alpha});
    for (tp::Button* b : {m_shuffle, m_alpha}) kit::xScaled(b);
    // Shuffle and Alpha ignore touches until Curtion_Stop enables them, so the scene can't be
    // restarted while the curtains are still opening.
    m_switches.disable();

    m_next = m_frame.addNextButton([this] { Next_Method(); });
}

void Play_L4::showSwitches(bool shown) {
    for (tp::Button* b : {m_shuffle, m_alpha}) b->setVisible(shown);
    m_switches.setTouchEnabled(shown);
}

// Overwrites the one shared set of names, so call it for letter j immediately before using them.
// It reads ALPHA_BOOL and the current first letter each time.
void Play_L4::namePictures(int j) {
    const int n = letterNumber(j);
    m_pictureNames = {alphabet::letterPicture(n, ALPHA_BOOL),
                      alphabet::outlinePicture(n, ALPHA_BOOL), alphabet::cardPicture(n)};
}

// ---- laying out a set ----

void Play_L4::LOAD_ANIM() {
    m_startBurst =
        m_effects.start(*this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);

    for (int j = 0; j < 3; ++j) {
        namePictures(j);
        tp::Sprite* letter = m_letters[j];
        // The nodes are reused for every set: only their pictures, places and states change. For
        // the first set this repeats what buildLetters did.
        letter->setTexture(m_pictureNames[0]);
        letter->setPosition(m_homes[j]);
        letter->setOpacity(255);
        // Clears the placed mark of the previous set; otherwise LC_Check would count this letter
        // at once.
        letter->setTag(j + 1);

        tp::Sprite* outline = m_outlines[j];
        outline->setTexture(m_pictureNames[1]);
        outline->setTag(j + 1);
        // LC_Show hid the outlines of the previous set, so they are shown again here, at scale 0
        // for LOAD_STEP_1 to grow.
        outline->setVisible(true);
        outline->setScale(0);
        outline->setPosition(m_slots[j]);

        m_cards[j]->setTexture(m_pictureNames[2]);
        m_cards[j]->setPosition(m_slots[j].x, m_slots[j].y + kCardDrop);
    }
    m_sidePanel->runAction(tp::act::moveBy(1, {300, 0}));
    // The delay equals the panel's one-second slide, so the letters appear once it has arrived.
    scheduleOnce([this] { LOAD_STEP_1(); }, 1, "LOAD_STEP_1");
}

void Play_L4::LOAD_STEP_1() {
    for (tp::Sprite* outline : m_outlines)
        outline->runAction(tp::act::backOut(kit::xScaleTo(1, 0)));
    for (tp::Sprite* letter : m_letters)
        letter->runAction(tp::act::bounceOut(kit::xScaleTo(1, -0.2f)));
    // Dragging stays off for the second the letters and outlines take to grow.
    scheduleOnce([this] { LOAD_STEP_2(); }, 1, "LOAD_STEP_2");
}

// Also scheduled by wrongDrop, which uses it to allow dragging again 0.2 seconds after a miss.
void Play_L4::LOAD_STEP_2() {
    m_playEnabled = true;
}

// ---- buttons ----

void Play_L4::Back_Method() {
    m_frame.leave(kit::LeaveBy::NewLevelBoard);
}

void Play_L4::onBackKey() {
    m_frame.backKey();
}

void Play_L4::Shuffle_Method() {
    restartWith(m_shuffle, SHUFFLE_BOOL);
}

void Play_L4::Alpha_Method() {
    restartWith(m_alpha, ALPHA_BOOL);
}

// The flag is a reference to the global itself, and the value outlives this scene. In order mode
// the new scene reads the same L7_STORE, so a tap on Alpha with 3 stored shows letters 4 to 6
// again in the other style.
void Play_L4::restartWith(tp::Button* pressed, bool& flag) {
    Bridge_Mp3::Effect_Method(3);
    Scale_ACT(pressed);
    // A second tap during the fade would flip the flag back and replace the scene once more.
    pressed->setTouchEnabled(false);
    // Must come before createScene, whose build step reads the flag to choose the letters, their
    // style and the switch pictures.
    flag = !flag;
    tp::Engine::current().director().replaceScene(createScene(), 0.5);
}

void Play_L4::Next_Method() {
    Bridge_Mp3::Effect_Method(3);
    // Keeps a second tap from scheduling another set change; LC_Next turns the button on again
    // after the next celebration.
    m_next->setTouchEnabled(false);
    m_next->setVisible(false);
    NEXT_Method();
}

// ---- shared behaviours ----

void Play_L4::Curtion_Open() {
    m_frame.Curtion_Open([this] { Curtion_Stop(); });
}

// Ends the opening: the buttons begin to take touches and the first set is laid out.
void Play_L4::Curtion_Stop() {
    m_back->setTouchEnabled(true);
    m_switches.enable();
    LOAD_ANIM();
}

void Play_L4::Scale_ACT(tp::Node* node) {
    kit::Scale_ACT(node);
}
