// Play_L2: the build step, the picture data, the loading of a picture and the shared behaviours.
#include "games/cutout/play_l2.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "kit/level_table.h"
#include "kit/picture_data.h"
#include "kit/scenery.h"

namespace {

// LC_ACT_1 lowers the holder by 150 from here, to 270, so LOAD_ANIM sets this height again for the
// next picture.
constexpr float kHolderY = 420;
// dropped() writes the same 0.8 itself when it shrinks a piece, so change both together.
constexpr float kTrayScale = 0.8f;
// wrongDrop, rightDrop and NEXT_Method repeat this value as 0.9 and must stay in step with it.
constexpr float kHolderRestScale = 0.9f;

const char* const kHoleKey = "PicUP_Cut";
const char* const kTrayKey = "Unset_Cut";
const char* const kNameKey = "Puzzle_Name";

tp::Vec2 centreOf(const tp::Node* node) {
    return {node->contentSize().width / 2, node->contentSize().height / 2};
}

}  // namespace

const kit::Level& Play_L2::level() {
    // The scene serves levels 2 and 3 only; any other value plays level 2.
    return *kit::levelRow(LEVEL_STORE == 3 ? 3 : 2);
}

// Pictures 1 to 4 have five pieces, later ones six. This is also the number of points asked for
// from the data and the number of placed pieces at which LC_Check ends the picture.
int Play_L2::piecesOf(int picture) {
    return picture <= 4 ? 5 : 6;
}

std::unique_ptr<tp::Scene> Play_L2::createScene() {
    auto scene = std::make_unique<Play_L2>();
    if (!scene->init()) return nullptr;
    return scene;
}

std::vector<std::string> Play_L2::Check_String(const std::string& text, char separator) {
    return kit::Check_String(text, separator);
}

// The order matters: the picture number is checked before its points are read, and buildFrame
// hangs clouds and a copy on nodes that buildNodes makes. The pieces come later, once the curtain
// has opened.
bool Play_L2::init() {
    kit::setMusicVolume(kit::kGameMusicVolume);
    m_window = tp::Engine::current().director().visibleSize();
    readData();
    choosePicture();
    readPoints();
    m_playEnabled = false;

    buildNodes();
    buildFrame();

    setTouchListening(true);
    setKeyListening(true);
    m_frame.start([this] { Curtion_Open(); }, [this] { Create_Cloud(); });
    return true;
}

// The three pointers lead into m_data, so they hold only as long as it is not replaced. If loading
// fails they are left unset and readPoints refuses the picture.
void Play_L2::readData() {
    m_data = kit::loadPictureData();
    if (!m_data) return;
    m_allHoles = &(*m_data)[kHoleKey];
    m_allTrays = &(*m_data)[kTrayKey];
    m_names = &(*m_data)[kNameKey];
}

// row.picture points at the stored number, so a correction changes the setting itself: with a max
// of 10, both 0 and 11 become 1.
void Play_L2::choosePicture() {
    const kit::Level& row = level();
    // A damaged or hand-edited settings file can hold any number: the data arrays are never
    // read with one outside the level's pictures.
    if (*row.picture < 1 || *row.picture > row.max) *row.picture = 1;
    m_picture = *row.picture;
    m_pieceCount = piecesOf(m_picture);
}

void Play_L2::readPoints() {
    m_holePoints.clear();
    m_trayPoints.clear();
    m_pictureReady = false;
    if (!m_data) return;
    // All three entries are read before one is stored, so a single bad entry leaves both point
    // lists empty and m_pictureReady false, never a half-loaded picture.
    auto holes = kit::readPicturePoints(*m_data, kHoleKey, m_picture, m_pieceCount);
    auto trays = kit::readPicturePoints(*m_data, kTrayKey, m_picture, m_pieceCount);
    auto name = kit::readPictureString(*m_data, kNameKey, m_picture);
    if (!holes || !trays || !name) return;
    m_holePoints = std::move(*holes);
    m_trayPoints = std::move(*trays);
    m_name = std::move(*name);
    m_pictureReady = true;
}

void Play_L2::buildNodes() {
    const kit::Meadow meadow = kit::buildMeadow(*this, m_window);
    m_background = meadow.background;
    m_tree = meadow.tree;
    m_board = kit::addBoard(*this, "Board_2.png", {610, 30}, 0);
    const float boardMid = m_board->contentSize().width / 2;

    m_halo = m_board->addChild(tp::Sprite::create("Effect_Circle.png"), 0);
    m_halo->setPosition(boardMid, 350);
    m_halo->setVisible(false);

    m_nameLabel = m_board->addChild(tp::Label::create("", "Arial Rounded Bold.ttf", 80), 0);
    m_nameLabel->setPosition(boardMid, 550);
    m_nameLabel->enableOutline({0, 0, 0}, 5);
    m_nameLabel->setOpacity(0);

    m_pictureHolder = m_board->addChild(tp::Sprite::create(), 0);
    m_pictureHolder->setPosition(boardMid, kHolderY);
    m_pictureHolder->setVisible(false);

    // Order 10 keeps the finished picture above the pieces in the holder, which use 0, 2 once
    // placed and 5 while dragged.
    m_finishedOverlay = m_pictureHolder->addChild(tp::Sprite::create(), 10);
    m_finishedOverlay->setPosition(kit::kParked);
    m_finishedOverlay->setVisible(false);
}

void Play_L2::buildFrame() {
    m_frame.setCloudLayer(*m_background, kit::kGameClouds);
    m_frame.addBackButton([this] { Back_Method(); });
    m_frame.addNextButton([this] { Next_Tapped(); });
    m_frame.buildCurtains();
    // Two copies on one spot of the screen: the scene copy (drawn above the board, shown from a
    // picture's completion until the next one loads) and the board copy (under the picture).
    const tp::Vec2 spot{PLUS_X + 130.0f, 60};
    m_frame.addCopy(*this, {.z = 1, .rest = {SCALE_X, 1}, .visible = false}, spot);
    m_frame.addCopy(*m_board, {.z = 1}, spot);
}

// The index starts at 0 but the file numbers at 1: picture 2, index 0 gives L2_Cut_2_C1.png on
// level 3 and L2_Cut_2_1.png on level 2.
std::string Play_L2::piecePicture(int i) const {
    // Level 2 shows the objects alone, level 3 round patches of the finished scene.
    return kit::numbered(LEVEL_STORE == 3 ? "L2_Cut_%d_C%d.png" : "L2_Cut_%d_%d.png", m_picture,
                         i + 1);
}

// ---- loading a picture ----

void Play_L2::LOAD_ANIM() {
    // Runs after the curtain opens and again 0.1 seconds after SET_VALUE, which must have emptied
    // the piece lists by then, as the loops below only append to them.
    m_frame.showOnlyCopy(kBoardCopy);
    m_effects.start(*this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);
    // A refused picture lays out nothing; the back button still leads out.
    if (!m_pictureReady) return;

    m_nameLabel->setString(m_name);
    m_pictureHolder->setTexture(kit::numbered("L2_Full_%d.png", m_picture));
    m_finishedOverlay->setTexture(kit::numbered("L2_Full_U%d.png", m_picture));
    m_finishedOverlay->setPosition(centreOf(m_pictureHolder));
    m_finishedOverlay->setVisible(false);

    m_pictureHolder->setPosition(m_board->contentSize().width / 2, kHolderY);
    m_pictureHolder->setVisible(true);
    m_pictureHolder->setScale(kHolderRestScale);
    // Below the tray pieces, which are at 4, while they fly out. TOUCH_ENABLE raises the holder to
    // 5 so that a dragged copy, its child, passes over the tray.
    m_pictureHolder->setLocalZOrder(1);

    const tp::Size board = m_board->contentSize();
    const tp::Size holder = m_pictureHolder->contentSize();
    for (int i = 0; i < m_pieceCount; ++i) {
        const std::string picture = piecePicture(i);
        const tp::Vec2 hole = m_holePoints[std::size_t(i)];

        // Visible from the start, so the picture first shows whole; LOAD_STEP_2 hides it as the
        // tray piece takes over.
        auto* inPlace = m_pictureHolder->addChild(tp::Sprite::create(picture), 0);
        inPlace->setPosition(hole);
        m_inPlacePieces.push_back(inPlace);

        auto* copy = m_pictureHolder->addChild(tp::Sprite::create(picture), 0);
        copy->setPosition(kit::kParked);
        m_dragCopies.push_back(copy);

        auto* tray = m_board->addChild(tp::Sprite::create(picture), 4);
        // Turns the hole's place in the holder into a place on the board, taking the two as
        // centred on each other and then adding 104 upwards. With a board 1000 wide, a holder 600
        // wide and a hole at x 100, x is 500 - 300 + 100 = 300.
        tray->setPosition(board.width / 2 - holder.width / 2 + hole.x,
                          board.height / 2 - holder.height / 2 + 104 + hole.y);
        tray->setVisible(false);
        tray->setTag(0);
        m_trayPieces.push_back(tray);
    }
    // Marker i belongs to piece i, the pairing that the drag's match test relies on. The markers
    // stay hidden and serve as drop targets and as the spot for the burst in rightDrop.
    for (int i = 0; i < m_pieceCount; ++i) {
        auto* marker = m_pictureHolder->addChild(tp::Sprite::create("Hide_Dot.png"), 0);
        marker->setPosition(m_holePoints[std::size_t(i)]);
        marker->setVisible(false);
        m_holeMarkers.push_back(marker);
    }
    m_probe = m_pictureHolder->addChild(tp::Sprite::create(), 0);
    m_probe->setPosition(kit::kParked);
    // Must follow the loops: it registers the pieces, copies, markers and probe just made.
    buildDrag();
    LOAD_STEP_1();
}

void Play_L2::LOAD_STEP_1() {
    namespace act = tp::act;
    // The pulse takes 1 second, the five shakes 1 more and the last turn 0.1, so the next step
    // starts as the picture straightens.
    m_pictureHolder->runAction(
        act::sequence(act::scaleTo(0.5, 1), act::scaleTo(0.5, kHolderRestScale),
                      act::repeat(act::sequence(act::rotateTo(0.1, -5), act::rotateTo(0.1, 5)), 5),
                      act::rotateTo(0.1, 0)));
    scheduleOnce([this] { LOAD_STEP_2(); }, 2, "LOAD_STEP_2");
}

void Play_L2::LOAD_STEP_2() {
    namespace act = tp::act;
    for (std::size_t i = 0; i < m_trayPieces.size(); ++i) {
        m_inPlacePieces[i]->setVisible(false);
        tp::Sprite* tray = m_trayPieces[i];
        tray->setVisible(true);
        tray->setLocalZOrder(4);
        tray->setTag(0);
        // A jump of height 0 is a straight slide to the tray place.
        tray->runAction(
            act::spawn(act::scaleTo(1, kTrayScale), act::jumpTo(1, m_trayPoints[i], 0, 1)));
    }
    // Waits out the one-second slide, so no piece can be picked up in flight.
    scheduleOnce([this] { TOUCH_ENABLE(); }, 1, "TOUCH_ENABLE");
}

void Play_L2::TOUCH_ENABLE() {
    m_playEnabled = true;
    m_pictureHolder->setLocalZOrder(5);
}

// ---- shared behaviours ----

void Play_L2::Eyes_Open() {
    m_frame.Eyes_Open();
}

void Play_L2::Eyes_Close() {
    m_frame.Eyes_Close();
}

void Play_L2::Create_Cloud() {
    m_frame.Create_Cloud();
}

void Play_L2::Curtion_Open() {
    m_frame.Curtion_Open([this] { Curtion_Stop(); });
}

void Play_L2::Curtion_Stop() {
    backButton()->setTouchEnabled(true);
    LOAD_ANIM();
}
