// Play_L1: the build step and the shared behaviours.
#include "games/matching/play_l1.h"

#include <cstdio>
#include <numeric>
#include <string>

#include "app/game_random.h"
#include "app/globals.h"
#include "engine/director.h"
#include "engine/engine.h"

namespace {

constexpr tp::Vec2 kParked{500000, 500000};

}  // namespace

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
    m_selected = kNone;

    fillSlotsAndNumbers();
    buildScenery();
    buildSet();
    buildButtons();
    m_curtains = kit::buildCurtains(*this);
    buildCharacters();

    setTouchListening(true);
    kit::scheduleCurtainOpening(*this, [this] { Curtion_Open(); });
    Eyes_Open();
    kit::startClouds(*this, [this] { Create_Cloud(); });
    return true;
}

void Play_L1::fillSlotsAndNumbers() {
    for (int j = 0; j < 3; ++j) {
        const float x = 142.0f + 200.0f * float(j);
        m_startSlots[j] = {x, -120};
        m_targetSlots[j] = {x, 200};
    }
    std::iota(m_objectNumbers.begin(), m_objectNumbers.end(), 1);
    tp::shuffle(m_objectNumbers.begin(), m_objectNumbers.end());
    tp::shuffle(m_startSlots.begin(), m_startSlots.end());
}

void Play_L1::buildScenery() {
    const float w = m_window.width, h = m_window.height;
    m_background = addChild(tp::Sprite::create("Play_BG_1.png"), 0);
    m_background->setPosition(w / 2, h / 2);
    m_tree = m_background->addChild(tp::Sprite::create("BG_Tree.png"), 1);
    m_tree->setPosition(w / 2, h / 2);

    m_board = addChild(tp::Sprite::create("Board_3.png"), 1);
    m_board->setAnchorPoint({0.5f, 0});
    m_board->setPosition(610, 300);
    kit::xScaled(m_board);

    m_panel = addChild(tp::Sprite::create("Hori_Panel_1.png"), 0);
    m_panel->setPosition(610, -320);
    kit::xScaled(m_panel);
}

namespace {

std::string picture(const char* pattern, int n) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace

void Play_L1::buildSet() {
    for (int j = 0; j < 3; ++j) {
        m_objects[j] = m_board->addChild(
            tp::Sprite::create(picture("L1_Obj_1_%d.png", m_objectNumbers[j])), 5);
        m_objects[j]->setPosition(m_startSlots[j]);
        m_objects[j]->setScale(0);
        m_objects[j]->setTag(j + 1);
    }
    for (int j = 0; j < 3; ++j) {
        m_targets[j] = m_board->addChild(
            tp::Sprite::create(picture("L1_Obj_2_%d.png", m_objectNumbers[j])), 1);
        m_targets[j]->setPosition(m_targetSlots[j]);
        m_targets[j]->setTag(j + 1);
        m_targets[j]->setVisible(false);
        m_targets[j]->setOpacity(0);
    }
    for (int j = 0; j < 3; ++j) {
        m_probes[j] = m_board->addChild(tp::Node::create(), 0);
        m_probes[j]->setPosition(kParked);
    }
}

void Play_L1::buildButtons() {
    const float w = m_window.width, h = m_window.height;
    m_back = addChild(tp::Button::create("BTN_Back.png", "BTN_Back.png"), 4);
    m_back->setPosition(60, h - 100);
    m_back->onClick([this] { Back_Method(); });

    m_next = addChild(tp::Button::create("BTN_Next.png", "BTN_Next.png"), 9);
    m_next->setPosition(w - 60, 70);
    m_next->onClick([this] { Next_Method(); });
    m_next->setVisible(false);

    for (tp::Button* b : {m_back, m_next}) {
        kit::xScaled(b);
        b->setTouchEnabled(false);
    }
}

void Play_L1::buildCharacters() {
    // Both copies on one spot of the screen: the scene copy hidden, the board copy shown.
    const tp::Vec2 spot{float(PLUS_X) + 130, 60};
    m_sceneCharacter =
        kit::buildCharacter(*this, {.z = 1, .rest = {SCALE_X, 1}, .visible = false}, spot);
    m_boardCharacter = kit::buildCharacter(*m_board, {.z = 1}, m_board->convertToNodeSpace(spot));
    m_faces = {m_sceneCharacter.face, m_boardCharacter.face};
}

void Play_L1::showSceneCharacter(bool scene) {
    m_sceneCharacter.holder->setVisible(scene);
    m_boardCharacter.holder->setVisible(!scene);
}

tp::ParticleSystem* Play_L1::startEffect(tp::Node* parent, const char* file, tp::Vec2 at, int z) {
    std::erase_if(m_effects, [this](tp::ParticleSystem* e) {
        if (!e->isFinished() || e == m_celebration) return false;
        for (tp::ParticleSystem** kept : {&m_startBurst, &m_findBurst, &m_finishBurst})
            if (*kept == e) *kept = nullptr;
        e->removeFromParent();
        return true;
    });
    auto* effect = parent->addChild(tp::ParticleSystem::create(file), z);
    effect->setPosition(at);
    m_effects.push_back(effect);
    return effect;
}

// ---- shared behaviours ----

void Play_L1::Eyes_Open() {
    kit::Eyes_Open(*this, m_faces);
}

void Play_L1::Eyes_Close() {
    kit::Eyes_Close(*this, m_faces);
}

void Play_L1::Create_Cloud() {
    m_cloud = kit::Create_Cloud(*m_background, kit::kGameClouds);
}

void Play_L1::Curtion_Open() {
    kit::Curtion_Open(*this, m_curtains, false, [this] { Curtion_Stop(); });
}

void Play_L1::Curtion_Stop() {
    m_back->setTouchEnabled(true);
    LOAD_ANIM();
}

void Play_L1::Scale_ACT(tp::Node* node) {
    kit::Scale_ACT(node);
}
