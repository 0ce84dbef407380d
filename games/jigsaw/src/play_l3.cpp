// Play_L3: the build step, the loading of a picture into every piece, and the shared behaviours.
#include "games/jigsaw/play_l3.h"

#include <numeric>

#include "app/game_random.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "games/jigsaw/jigsaw_layout.h"

namespace {

// Nodes not in use wait far off the design area.
constexpr tp::Vec2 kParked{500000, 500000};
// Where a tray box waits before its piece is called: off the screen's bottom-left corner.
constexpr tp::Vec2 kBoxWaiting{-200, -100};

std::string numbered(const char* pattern, int a, int b) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, a, b);
    return name;
}

std::string maskPicture(int c, int k) {
    return numbered("Pzl_Cut_%d_%d.png", c, k);
}

std::string outlinePicture(int c, int k) {
    return numbered("Pzl_Cut_U%d_%d.png", c, k);
}

tp::Vec2 centreOf(const tp::Node* node) {
    return {node->contentSize().width / 2, node->contentSize().height / 2};
}

}  // namespace

std::unique_ptr<tp::Scene> Play_L3::createScene() {
    auto scene = std::make_unique<Play_L3>();
    if (!scene->init()) return nullptr;
    return scene;
}

bool Play_L3::init() {
    kit::setMusicVolume(kit::kGameMusicVolume);
    m_window = tp::Engine::current().director().visibleSize();

    chooseCount();
    m_partPositions = {{{150, 340}, {320, 340}, {490, 340}, {240, 170}, {410, 170}, kParked}};
    fillSlotsAndOrders();

    buildBoards();
    for (int i = 0; i < m_count; ++i) buildBoardPiece(i);

    m_sidePanel = addChild(tp::Sprite::create("Side_Pnl_1.png"), 0);
    m_sidePanel->setPosition(940, 345);
    kit::xScaled(m_sidePanel);
    m_sidePanel->setOpacity(0);

    for (int i = 0; i < m_count; ++i) buildTrayPiece(i);
    if (m_choice != 1 && m_count > 4)
        for (int i = 4; i < m_count; ++i) m_trayBoxes[i]->setTag(2);

    buildButtons();
    m_curtains = kit::buildCurtains(*this);
    buildCharacters();
    buildOptionBoard();
    buildCompletionFrame();

    setTouchListening(true);
    setKeyListening(true);
    kit::scheduleCurtainOpening(*this, [this] { Curtion_Open(); });
    Eyes_Open();
    kit::startClouds(*this, [this] { Create_Cloud(); });
    return true;
}

void Play_L3::chooseCount() {
    if (LEVEL_STORE == 4) STORE_CUT = STORE_CUT1;
    if (LEVEL_STORE == 5) STORE_CUT = STORE_CUT2;
    if (LEVEL_STORE == 6) STORE_CUT = STORE_CUT3;
    m_choice = STORE_CUT;

    m_playEnabled = false;
    m_picked = 100;
    m_hovered = 100;
    m_refillStage = m_choice == 1 ? 0 : 1;
    m_completionTurn = 0;
    m_count = jigsaw::choice(m_choice).pieces;
}

void Play_L3::fillSlotsAndOrders() {
    const float heights[4] = {570, 420, 270, 120};
    for (int j = 0; j < 4; ++j) {
        m_slots[j] = {940, heights[j]};
        m_slotFree[j] = false;
    }
    tp::shuffle(m_slots.begin(), m_slots.end());

    for (const jigsaw::PieceLayout& row : jigsaw::layout(m_choice)) {
        m_homes.push_back(row.home);
        m_offsets.push_back(row.offset);
    }

    m_showOrder.resize(m_count);
    m_matchTags.resize(m_count);
    std::iota(m_showOrder.begin(), m_showOrder.end(), 0);
    std::iota(m_matchTags.begin(), m_matchTags.end(), 0);
    tp::shuffle(m_showOrder.begin(), m_showOrder.end());
    tp::shuffle(m_matchTags.begin(), m_matchTags.end());
}

void Play_L3::buildBoards() {
    const float w = m_window.width, h = m_window.height;
    m_background = addChild(tp::Sprite::create("Play_BG_1.png"), 0);
    m_background->setPosition(w / 2, h / 2);
    m_background->addChild(tp::Sprite::create("BG_Tree.png"), 1)->setPosition(w / 2, h / 2);

    m_nextBoard = addChild(tp::Sprite::create("Board_1.png"), 0);
    m_nextBoard->setAnchorPoint({0.5f, 0});
    m_nextBoard->setPosition(1554, 30);
    kit::xScaled(m_nextBoard);

    m_board = addChild(tp::Sprite::create("Board_1.png"), 5);
    m_board->setAnchorPoint({0.5f, 0});
    m_board->setPosition(530, 30);
    kit::xScaled(m_board);

    m_guide = m_board->addChild(tp::Sprite::create(), 0);
    m_guide->setPosition(centreOf(m_board));
    m_guide->setVisible(false);
}

void Play_L3::buildBoardPiece(int i) {
    const int k = i + 1;
    auto* guide = m_board->addChild(tp::Sprite::create(outlinePicture(m_choice, k)), 0);
    guide->setPosition(m_homes[i]);
    guide->setVisible(false);
    m_outlineGuides.push_back(guide);

    const MaskedPiece p = addPiece(*m_board, 5, i);
    p.clip->setPosition(kParked);
    m_boardPieces.push_back(p.clip);
    m_boardPictures.push_back(p.picture);
    m_boardOutlines.push_back(p.outline);
}

Play_L3::MaskedPiece Play_L3::addPiece(tp::Node& parent, int z, int i) {
    const int k = i + 1;
    auto* clip = parent.addChild(
        tp::ClippingNode::create(tp::Sprite::create(maskPicture(m_choice, k)), 0.0f), z);
    // The picture's centre sits at the piece's offset, so that its own part lies under the mask.
    auto* picture = clip->addChild(tp::Sprite::create(), 0);
    picture->setPosition(m_offsets[i]);
    auto* outline = clip->addChild(tp::Sprite::create(outlinePicture(m_choice, k)), 3);
    outline->setPosition(centreOf(clip));
    return {clip, picture, outline};
}

void Play_L3::buildTrayPiece(int i) {
    auto* box = addChild(tp::Sprite::create("Back_Box.png"), 0);
    box->setPosition(kBoxWaiting);
    box->setScale(0);
    box->setTag(0);
    box->setOpacity(0);
    m_trayBoxes.push_back(box);

    const MaskedPiece p = addPiece(*box, 2, i);
    p.clip->setPosition(centreOf(box));
    p.clip->setScale(jigsaw::choice(m_choice).trayScale);
    m_trayPieces.push_back(p.clip);
    m_trayPictures.push_back(p.picture);
    m_trayOutlines.push_back(p.outline);

    auto* marker = m_board->addChild(tp::Sprite::create("Hide_Dot.png"), 0);
    marker->setPosition(m_homes[i]);
    marker->setVisible(false);
    marker->setTag(m_matchTags[i]);
    m_homeMarkers.push_back(marker);

    auto* probe = m_board->addChild(tp::Sprite::create(), 100);
    probe->setPosition(kParked);
    probe->setTag(m_matchTags[i]);
    m_probes.push_back(probe);
}

void Play_L3::buildCharacters() {
    // Both copies on one spot of the screen, smaller than in the other games.
    const tp::Vec2 spot{float(PLUS_X) + 120, 140};
    m_sceneCharacter = kit::buildCharacter(
        *this, {.z = 1, .rest = {SCALE_X - 0.2f, 0.8f}, .visible = false}, spot);
    m_boardCharacter = kit::buildCharacter(*m_board, {.z = 1, .rest = {0.8f, 0.8f}},
                                           m_board->convertToNodeSpace(spot));
    m_faces = {m_sceneCharacter.face, m_boardCharacter.face};
}

void Play_L3::buildCompletionFrame() {
    m_frame = addChild(tp::Sprite::create("LC_Frame.png"), 15);
    m_frame->setPosition(600, -384);
    kit::xScaled(m_frame);
}

Play_L3::PieceNodes Play_L3::piece(int i) const {
    return {m_trayBoxes[i],   m_trayPieces[i],    m_trayPictures[i],  m_trayOutlines[i],
            m_boardPieces[i], m_boardPictures[i], m_boardOutlines[i], m_outlineGuides[i],
            m_homeMarkers[i], m_probes[i]};
}

std::string Play_L3::fullPicture() const {
    if (LEVEL_STORE == 4) return numbered("L4_Full_%d.png", L4_IMG, 0);
    if (LEVEL_STORE == 5) return numbered("L5_Full_%d.png", L5_IMG, 0);
    if (LEVEL_STORE == 6) return numbered("L6_Full_%d.png", L6_IMG, 0);
    return "";
}

void Play_L3::LOAD_ANIM() {
    showSceneCharacter(false);
    m_loadEffect =
        startEffect(this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);

    const std::string picture = fullPicture();
    if (!picture.empty()) m_guide->setTexture(picture);
    if (JIGSAW_BG) {
        m_guide->setVisible(true);
        m_guide->setOpacity(50);
    }
    m_sidePanel->setPosition(940, 345);
    m_sidePanel->setOpacity(0);

    for (int i = 0; i < m_count; ++i) {
        const int k = i + 1;
        const std::string outline = outlinePicture(m_choice, k);
        m_outlineGuides[i]->setTexture(outline);
        m_boardOutlines[i]->setTexture(outline);
        m_trayOutlines[i]->setTexture(outline);
        m_boardPieces[i]->setStencil(tp::Sprite::create(maskPicture(m_choice, k)));
        m_trayPieces[i]->setStencil(tp::Sprite::create(maskPicture(m_choice, k)));
        if (!picture.empty()) {
            m_boardPictures[i]->setTexture(picture);
            m_trayPictures[i]->setTexture(picture);
        }
        if (!JIGSAW_LINE) m_outlineGuides[i]->setVisible(true);
        m_trayBoxes[i]->setPosition(kBoxWaiting);
        m_trayBoxes[i]->setTag(0);
        m_trayBoxes[i]->setVisible(true);
        m_boardPieces[i]->setPosition(kParked);
    }
    if (m_choice != 1 && m_count > 4) {
        for (int i = 4; i < m_count; ++i) {
            m_trayBoxes[i]->setTag(2);
            m_trayBoxes[i]->setScale(0);
        }
    }
    LOAD_STEP_1();
}

void Play_L3::LOAD_STEP_1() {
    m_sidePanel->runAction(tp::act::fadeIn(0.5));
    for (int j = 0; j < 4 && j < m_count; ++j) BOX_IN_ACT(m_showOrder[j], j);
    scheduleOnce([this] { TOUCH_ENABLE(); }, 1, "TOUCH_ENABLE");
}

void Play_L3::showSceneCharacter(bool scene) {
    m_sceneCharacter.holder->setVisible(scene);
    m_boardCharacter.holder->setVisible(!scene);
}

tp::ParticleSystem* Play_L3::startEffect(tp::Node* parent, const std::string& file, tp::Vec2 at,
                                         int z) {
    // Bursts keep their node once they are done; clear the finished ones so that a long visit
    // does not pile up hundreds of dead effects.
    std::erase_if(m_effects, [this](tp::ParticleSystem* e) {
        if (!e->isFinished()) return false;
        if (e == m_loadEffect) m_loadEffect = nullptr;
        if (e == m_placeEffect) m_placeEffect = nullptr;
        e->removeFromParent();
        return true;
    });
    auto* effect = parent->addChild(tp::ParticleSystem::create(file), z);
    effect->setPosition(at);
    m_effects.push_back(effect);
    return effect;
}

// ---- shared behaviours ----

void Play_L3::Eyes_Open() {
    kit::Eyes_Open(*this, m_faces);
}

void Play_L3::Eyes_Close() {
    kit::Eyes_Close(*this, m_faces);
}

void Play_L3::Create_Cloud() {
    m_cloud = kit::Create_Cloud(*m_background, kit::kGameClouds);
}

void Play_L3::Curtion_Open() {
    kit::Curtion_Open(*this, m_curtains, false, [this] { Curtion_Stop(); });
}

void Play_L3::Curtion_Stop() {
    m_backButton->setTouchEnabled(true);
    LOAD_ANIM();
}

void Play_L3::Scale_ACT(tp::Node* node) {
    kit::Scale_ACT(node);
}

void Play_L3::Push_Action(tp::Node* node) {
    kit::Push_Action(node);
}
