// Play_L3: the build step, the loading of a picture into every piece, and the shared behaviours.
#include "games/jigsaw/play_l3.h"

#include <numeric>

#include "app/game_random.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "games/jigsaw/jigsaw_layout.h"
#include "kit/level_table.h"

namespace {

// Where a tray box waits before its piece is called: off the screen's bottom-left corner.
constexpr tp::Vec2 kBoxWaiting{-200, -100};

// Piece k counts from 1, so callers holding an index pass index + 1. Choice 3, piece 5 gives
// "Pzl_Cut_3_5.png".
std::string maskPicture(int c, int k) {
    return kit::numbered("Pzl_Cut_%d_%d.png", c, k);
}

std::string outlinePicture(int c, int k) {
    return kit::numbered("Pzl_Cut_U%d_%d.png", c, k);
}

// Uses the unscaled content size, which makes the result a point in the node's own coordinates,
// fit for placing its children.
tp::Vec2 centreOf(const tp::Node* node) {
    return {node->contentSize().width / 2, node->contentSize().height / 2};
}

}  // namespace

std::unique_ptr<tp::Scene> Play_L3::createScene() {
    auto scene = std::make_unique<Play_L3>();
    if (!scene->init()) return nullptr;
    return scene;
}

// The order matters. The count and layout come first because every later loop uses them, and the
// boards precede the pieces because board pieces, home markers and probes are all children of
// m_board. The curtains start last, since their end leads through Curtion_Stop to LOAD_ANIM, which
// touches nearly every node built here.
bool Play_L3::init() {
    kit::setMusicVolume(kit::kGameMusicVolume);
    m_window = tp::Engine::current().director().visibleSize();

    chooseCount();
    fillSlotsAndOrders();

    buildBoards();
    for (int i = 0; i < m_count; ++i) buildBoardPiece(m_pieces[i], i);

    m_sidePanel = addChild(tp::Sprite::create("Side_Pnl_1.png"), 0);
    m_sidePanel->setPosition(940, 345);
    kit::xScaled(m_sidePanel);
    m_sidePanel->setOpacity(0);

    for (int i = 0; i < m_count; ++i) buildTrayPiece(m_pieces[i], i);
    // Pieces from index 4 on get tag 2 in place of 0, by piece index and not by show order.
    // LOAD_ANIM sets the same tags again for each picture.
    if (m_choice != 1 && m_count > 4)
        for (int i = 4; i < m_count; ++i) m_pieces[i].trayBox->setTag(2);

    buildButtons();
    m_frame.buildCurtains();
    buildCharacters();
    buildOptionBoard();
    buildCompletionFrame();
    buildDrag();

    setTouchListening(true);
    setKeyListening(true);
    m_frame.start([this] { Curtion_Open(); }, [this] { Create_Cloud(); });
    return true;
}

// A level row with a piece-count choice overwrites STORE_CUT; otherwise the value already there is
// used. A choice outside 1 to 6 gives a count of 0, and the scene then has no pieces.
void Play_L3::chooseCount() {
    const kit::Level* level = kit::levelRow(LEVEL_STORE);
    if (level && level->pieceCount) STORE_CUT = *level->pieceCount;
    m_choice = STORE_CUT;

    m_playEnabled = false;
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
    // All four slots share x = 940, so the shuffle only changes which height belongs to which slot
    // index.
    tp::shuffle(m_slots.begin(), m_slots.end());

    // Makes one piece per layout row, while the loops over pieces run to m_count from
    // jigsaw::choice. The two tables must agree for each choice, or those loops would index past
    // the end of m_pieces.
    for (const jigsaw::PieceLayout& row : jigsaw::layout(m_choice))
        m_pieces.push_back({.home = row.home, .offset = row.offset});

    std::vector<int> tags(m_count);
    m_showOrder.resize(m_count);
    std::iota(m_showOrder.begin(), m_showOrder.end(), 0);
    std::iota(tags.begin(), tags.end(), 0);
    tp::shuffle(m_showOrder.begin(), m_showOrder.end());
    tp::shuffle(tags.begin(), tags.end());
    // The tags are a shuffled run of 0 to m_count - 1, so no two pieces share one and a probe's
    // tag names exactly one home marker.
    for (int i = 0; i < m_count; ++i) m_pieces[i].matchTag = tags[i];
}

void Play_L3::buildBoards() {
    const float w = m_window.width, h = m_window.height;
    m_background = addChild(tp::Sprite::create("Play_BG_1.png"), 0);
    m_background->setPosition(w / 2, h / 2);
    m_background->addChild(tp::Sprite::create("BG_Tree.png"), 1)->setPosition(w / 2, h / 2);
    m_frame.setCloudLayer(*m_background, kit::kGameClouds);

    m_nextBoard = addChild(tp::Sprite::create("Board_1.png"), 0);
    m_nextBoard->setAnchorPoint({0.5f, 0});
    // The waiting place is 530 + 1024 = 1554, so the slide of -1024 in the completion show ends
    // exactly where the playing board stands.
    m_nextBoard->setPosition(1554, 30);
    kit::xScaled(m_nextBoard);

    m_board = addChild(tp::Sprite::create("Board_1.png"), 5);
    m_board->setAnchorPoint({0.5f, 0});
    m_board->setPosition(530, 30);
    kit::xScaled(m_board);

    // Created without a picture; LOAD_ANIM gives it the full picture of the current level.
    m_guide = m_board->addChild(tp::Sprite::create(), 0);
    m_guide->setPosition(centreOf(m_board));
    m_guide->setVisible(false);
}

// The outline guide lies at the piece's home at depth 0, below the piece at depth 5, so a placed
// piece covers it. The piece itself stays parked until it is needed on the board.
void Play_L3::buildBoardPiece(Piece& piece, int i) {
    piece.outlineGuide = m_board->addChild(tp::Sprite::create(outlinePicture(m_choice, i + 1)), 0);
    piece.outlineGuide->setPosition(piece.home);
    piece.outlineGuide->setVisible(false);

    const MaskedPiece p = addPiece(*m_board, 5, i, piece.offset);
    p.clip->setPosition(kit::kParked);
    piece.boardPiece = p.clip;
    piece.boardPicture = p.picture;
    piece.boardOutline = p.outline;
}

// Serves both the board and the tray, so the two builds of a piece have the same mask, offset and
// outline. The returned pointers are only borrowed: the nodes belong to the parent they were added
// to.
Play_L3::MaskedPiece Play_L3::addPiece(tp::Node& parent, int z, int i, tp::Vec2 offset) {
    const int k = i + 1;
    auto* clip = parent.addChild(
        tp::ClippingNode::create(tp::Sprite::create(maskPicture(m_choice, k)), 0.0f), z);
    // The picture's centre sits at the piece's offset, so that its own part lies under the mask.
    auto* picture = clip->addChild(tp::Sprite::create(), 0);
    picture->setPosition(offset);
    auto* outline = clip->addChild(tp::Sprite::create(outlinePicture(m_choice, k)), 3);
    outline->setPosition(centreOf(clip));
    return {clip, picture, outline};
}

void Play_L3::buildTrayPiece(Piece& piece, int i) {
    auto* box = addChild(tp::Sprite::create("Back_Box.png"), 0);
    box->setPosition(kBoxWaiting);
    box->setScale(0);
    box->setTag(0);
    box->setOpacity(0);
    piece.trayBox = box;

    const MaskedPiece p = addPiece(*box, 2, i, piece.offset);
    p.clip->setPosition(centreOf(box));
    // The scale is set on the clipping node, so mask, picture and outline shrink together and the
    // offset can stay in full-size units.
    p.clip->setScale(jigsaw::choice(m_choice).trayScale);
    piece.trayPiece = p.clip;
    piece.trayPicture = p.picture;
    piece.trayOutline = p.outline;

    piece.homeMarker = m_board->addChild(tp::Sprite::create("Hide_Dot.png"), 0);
    piece.homeMarker->setPosition(piece.home);
    piece.homeMarker->setVisible(false);
    // Marker and probe carry the same tag, which is how a dragged piece is matched to its own
    // home.
    piece.homeMarker->setTag(piece.matchTag);

    piece.probe = m_board->addChild(tp::Sprite::create(), 100);
    piece.probe->setPosition(kit::kParked);
    piece.probe->setTag(piece.matchTag);
}

void Play_L3::buildCharacters() {
    // Both copies on one spot of the screen, smaller than in the other games.
    const tp::Vec2 spot{float(PLUS_X) + 120, 140};
    // The order of the two calls must follow kSceneCopy = 0 and kBoardCopy = 1. The second copy is
    // a child of the board and disappears with it, so the completion switches to the first before
    // the board is hidden.
    m_frame.addCopy(*this, {.z = 1, .rest = {SCALE_X - 0.2f, 0.8f}, .visible = false}, spot);
    m_frame.addCopy(*m_board, {.z = 1, .rest = {0.8f, 0.8f}}, spot);
}

void Play_L3::buildCompletionFrame() {
    m_completionFrame = addChild(tp::Sprite::create("LC_Frame.png"), 15);
    m_completionFrame->setPosition(600, -384);
    kit::xScaled(m_completionFrame);
}

std::vector<tp::Vec2> Play_L3::homePositions() const {
    std::vector<tp::Vec2> out;
    for (const Piece& p : m_pieces) out.push_back(p.home);
    return out;
}

std::vector<tp::Vec2> Play_L3::pictureOffsets() const {
    std::vector<tp::Vec2> out;
    for (const Piece& p : m_pieces) out.push_back(p.offset);
    return out;
}

std::vector<int> Play_L3::matchTags() const {
    std::vector<int> out;
    for (const Piece& p : m_pieces) out.push_back(p.matchTag);
    return out;
}

// Picture 7 of level 4 gives "L4_Full_7.png". On an empty result LOAD_ANIM leaves the textures as
// they are.
std::string Play_L3::fullPicture() const {
    const kit::Level* level = kit::levelRow(LEVEL_STORE);
    if (!level || !level->pieceCount) return "";
    return kit::numbered("L%d_Full_%d.png", level->number, *level->picture);
}

// Runs for the first picture and again for each next one, so it also undoes what play and the
// completion show left behind: moved pieces, hidden outlines and the side panel that LC_Start slid
// away.
void Play_L3::LOAD_ANIM() {
    showSceneCharacter(false);
    m_effects.start(*this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);

    const std::string picture = fullPicture();
    if (!picture.empty()) m_guide->setTexture(picture);
    // There is no branch for hiding: the guide is already hidden here, by buildBoards the first
    // time and by NEXT_1_Method later.
    if (JIGSAW_BG) {
        m_guide->setVisible(true);
        m_guide->setOpacity(50);
    }
    m_sidePanel->setPosition(940, 345);
    m_sidePanel->setOpacity(0);

    for (int i = 0; i < m_count; ++i) {
        const Piece& p = m_pieces[i];
        const int k = i + 1;
        const std::string outline = outlinePicture(m_choice, k);
        p.outlineGuide->setTexture(outline);
        p.boardOutline->setTexture(outline);
        p.trayOutline->setTexture(outline);
        p.boardPiece->setStencil(tp::Sprite::create(maskPicture(m_choice, k)));
        p.trayPiece->setStencil(tp::Sprite::create(maskPicture(m_choice, k)));
        if (!picture.empty()) {
            p.boardPicture->setTexture(picture);
            p.trayPicture->setTexture(picture);
        }
        // The flag works in reverse: the outlines show while JIGSAW_LINE is false.
        if (!JIGSAW_LINE) p.outlineGuide->setVisible(true);
        p.trayBox->setPosition(kBoxWaiting);
        p.trayBox->setTag(0);
        p.trayBox->setVisible(true);
        p.boardPiece->setPosition(kit::kParked);
    }
    // Has to follow the loop above, which has just set every tag to 0.
    if (m_choice != 1 && m_count > 4) {
        for (int i = 4; i < m_count; ++i) {
            m_pieces[i].trayBox->setTag(2);
            m_pieces[i].trayBox->setScale(0);
        }
    }
    LOAD_STEP_1();
}

// Show-order entry j goes to slot j, for at most four pieces and fewer when the choice has fewer.
// Play starts 1 second later through TOUCH_ENABLE.
void Play_L3::LOAD_STEP_1() {
    m_sidePanel->runAction(tp::act::fadeIn(0.5));
    for (int j = 0; j < 4 && j < m_count; ++j) BOX_IN_ACT(m_showOrder[j], j);
    m_steps.after("TOUCH_ENABLE", 1, [this] { TOUCH_ENABLE(); });
}

void Play_L3::showSceneCharacter(bool scene) {
    m_frame.showOnlyCopy(scene ? kSceneCopy : kBoardCopy);
}

// ---- shared behaviours ----

void Play_L3::Eyes_Open() {
    m_frame.Eyes_Open();
}

void Play_L3::Eyes_Close() {
    m_frame.Eyes_Close();
}

void Play_L3::Create_Cloud() {
    m_frame.Create_Cloud();
}

void Play_L3::Curtion_Open() {
    m_frame.Curtion_Open([this] { Curtion_Stop(); });
}

// The back button answers from here on, before the first picture has finished loading.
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
