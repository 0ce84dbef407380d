// Play_L1: the build step and the shared behaviours.
#include "games/matching/play_l1.h"

#include <numeric>
#include <string>

#include "app/bridge_mp3.h"
#include "app/game_random.h"
#include "app/globals.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "kit/scenery.h"

// A failed init destroys the scene with its unique_ptr, so the caller gets null and never a
// half-built scene.
std::unique_ptr<tp::Scene> Play_L1::createScene() {
    auto scene = std::make_unique<Play_L1>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Play_L1::init() {
    setKeyListening(true);
    kit::setMusicVolume(kit::kGameMusicVolume);
    m_window = tp::Engine::current().director().visibleSize();
    m_playEnabled = false;

    // The order matters: buildSet reads the shuffled numbers and slots and hangs its sprites on
    // the board from buildScenery, and buildDrag hands over nodes that must exist by then.
    fillSlotsAndNumbers();
    buildScenery();
    buildSet();
    buildFrame();
    buildDrag();

    setTouchListening(true);
    m_frame.start([this] { Curtion_Open(); }, [this] { Create_Cloud(); });
    return true;
}

// Slots lie at x 142, 342 and 542. Only the start slots are shuffled, so object 0 may wait at x
// 542 while its shadow stays at 142.
void Play_L1::fillSlotsAndNumbers() {
    for (int j = 0; j < 3; ++j) {
        const float x = 142.0f + 200.0f * float(j);
        m_startSlots[j] = {x, -120};
        m_targetSlots[j] = {x, 200};
    }
    // Shuffling a full run of 1 to 37 keeps the three numbers taken from the front distinct.
    std::iota(m_objectNumbers.begin(), m_objectNumbers.end(), 1);
    tp::shuffle(m_objectNumbers.begin(), m_objectNumbers.end());
    tp::shuffle(m_startSlots.begin(), m_startSlots.end());
}

void Play_L1::buildScenery() {
    const kit::Meadow meadow = kit::buildMeadow(*this, m_window);
    m_background = meadow.background;
    m_tree = meadow.tree;
    m_frame.setCloudLayer(*m_background, kit::kGameClouds);

    m_board = kit::addBoard(*this, "Board_3.png", {610, 300}, 1);

    m_panel = addChild(tp::Sprite::create("Hori_Panel_1.png"), 0);
    // Starts low; LOAD_ANIM lifts it by 500 to y 180 and completion lowers it again, so the two
    // relative moves must stay paired.
    m_panel->setPosition(610, -320);
    kit::xScaled(m_panel);
}

std::string Play_L1::objectPicture(int n) {
    return "L1_Obj_1_" + std::to_string(n) + ".png";
}

std::string Play_L1::targetPicture(int n) {
    return "L1_Obj_2_" + std::to_string(n) + ".png";
}

void Play_L1::buildSet() {
    for (int j = 0; j < 3; ++j) {
        // Objects and targets are children of the board, so they sink with it; scale 0 hides the
        // objects until LOAD_STEP_1.
        m_objects[j] = m_board->addChild(tp::Sprite::create(objectPicture(m_objectNumbers[j])), 5);
        m_objects[j]->setPosition(m_startSlots[j]);
        m_objects[j]->setScale(0);
        m_objects[j]->setTag(j + 1);
    }
    for (int j = 0; j < 3; ++j) {
        m_targets[j] = m_board->addChild(tp::Sprite::create(targetPicture(m_objectNumbers[j])), 1);
        m_targets[j]->setPosition(m_targetSlots[j]);
        m_targets[j]->setTag(j + 1);
        m_targets[j]->setVisible(false);
        m_targets[j]->setOpacity(0);
    }
    for (int j = 0; j < 3; ++j) {
        m_probes[j] = m_board->addChild(tp::Node::create(), 0);
        m_probes[j]->setPosition(kit::kParked);
    }
}

void Play_L1::buildFrame() {
    m_back = m_frame.addBackButton([this] { Back_Method(); });
    m_next = m_frame.addNextButton([this] { Next_Method(); });
    m_frame.buildCurtains();
    // Both copies on one spot of the screen: the scene copy hidden, the board copy shown.
    const tp::Vec2 spot{float(PLUS_X) + 130, 60};
    // The scene copy is added first and the board copy second; showSceneCharacter relies on that
    // order for its indexes 0 and 1.
    m_sceneCharacter =
        m_frame.addCopy(*this, {.z = 1, .rest = {SCALE_X, 1}, .visible = false}, spot);
    m_boardCharacter = m_frame.addCopy(*m_board, {.z = 1}, spot);
}

void Play_L1::buildDrag() {
    for (int j = 0; j < 3; ++j) m_drag.add(m_objects[j], m_probes[j], m_targets[j]);
    // Looked up at call time, because SET_VALUE reshuffles the start slots for later sets.
    m_drag.home = [this](int j) { return m_startSlots[j]; };
    m_drag.onPick = [this](int j) { Bridge_Mp3::L1_Sound(m_objectNumbers[j]); };
    m_drag.onRight = [this](int j) { rightDrop(j); };
    // A wrong drop blocks play for 0.2 seconds; LOAD_STEP_2 is reused because all it does is turn
    // play on again.
    m_drag.onWrong = [this](int) {
        m_playEnabled = false;
        scheduleOnce([this] { LOAD_STEP_2(); }, 0.2, "LOAD_STEP_2");
    };
}

void Play_L1::showSceneCharacter(bool scene) {
    m_frame.showOnlyCopy(scene ? 0 : 1);
}

// ---- shared behaviours ----

void Play_L1::Eyes_Open() {
    m_frame.Eyes_Open();
}

void Play_L1::Eyes_Close() {
    m_frame.Eyes_Close();
}

void Play_L1::Create_Cloud() {
    m_frame.Create_Cloud();
}

void Play_L1::Curtion_Open() {
    m_frame.Curtion_Open([this] { Curtion_Stop(); });
}

// The first set is laid out only from here, after the curtains report back.
void Play_L1::Curtion_Stop() {
    m_back->setTouchEnabled(true);
    LOAD_ANIM();
}
