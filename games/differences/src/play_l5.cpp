// Play_L5: the build step, laying out a picture for play, and the shared behaviours.
#include "games/differences/play_l5.h"

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/engine.h"
#include "kit/level_table.h"
#include "kit/picture_data.h"
#include "play_l5_layout.h"

namespace {

using differences::kBarEmpty;
using differences::kHalfSize;
using differences::kPictureHome;

std::string picturePath(int n) {
    return kit::numbered("L8_Img_%d.png", n);
}

tp::Vec2 centreOf(const tp::Node* node) {
    return {node->contentSize().width / 2, node->contentSize().height / 2};
}

// The same picture serves both states given to the button, so the art does not change on a press.
std::unique_ptr<tp::Button> button(const std::string& picture) {
    return tp::Button::create(picture, picture);
}

}  // namespace

std::unique_ptr<tp::Scene> Play_L5::createScene() {
    auto scene = std::make_unique<Play_L5>();
    scene->init();
    return scene;
}

// The points must be read before buildSpots, which places the spots by them, and the picture must
// exist before the halves, and the halves before the spots. Play stays off until LOAD_STEP_2.
bool Play_L5::init() {
    kit::setMusicVolume(kit::kGameMusicVolume);
    m_window = tp::Engine::current().director().visibleSize();

    m_data = kit::loadPictureData();
    readCurrentEntry();
    m_wrongTaps = 0;
    m_playEnabled = false;

    buildPicture();
    buildSidePanel();
    buildHalves();
    buildSpots();
    buildButtons();
    m_frame.buildCurtains();
    buildGameOver();

    setTouchListening(true);
    setKeyListening(true);
    m_frame.start([this] { Curtion_Open(); }, nullptr);
    return true;
}

void Play_L5::buildPicture() {
    const float w = m_window.width, h = m_window.height;
    m_background = addChild(tp::Sprite::create("Play_BG_2.png"), 0);
    m_background->setPosition(w / 2, h / 2);
    m_picture = addChild(tp::Sprite::create(picturePath(L8_STORE)), 1);
    m_picture->setPosition(kPictureHome);
}

void Play_L5::buildSidePanel() {
    const float w = m_window.width, h = m_window.height;
    m_sidePanel = addChild(tp::Sprite::create("Side_Pnl_2.png"), 0);
    m_sidePanel->setAnchorPoint({0.5f, 0});
    m_sidePanel->setPosition(w / 2 + 100, h - 100);
    kit::xScaled(m_sidePanel);
    // Only the panel's children are seen: the bar and the stars.
    m_sidePanel->setOpacity(0);
    const tp::Size panel = m_sidePanel->contentSize();

    m_barBack = m_sidePanel->addChild(tp::Sprite::create("LBar_Back.png"), 2);
    m_barBack->setPosition(200, panel.height / 2);
    const tp::Size back = m_barBack->contentSize();
    // The stencil has the same art as the fill, so the fill shows only where it lies inside the
    // bar's own outline.
    m_barClip = m_barBack->addChild(
        tp::ClippingNode::create(tp::Sprite::create("LBar_Front.png"), 0.0f), 2);
    m_barClip->setPosition(back.width / 2 - 2, back.height / 2 + 1);
    m_barFront = m_barClip->addChild(tp::Sprite::create("LBar_Front.png"));
    // Anchored at its right edge, so the x position is where the fill ends; raising x from
    // kBarEmpty uncovers more of the bar.
    m_barFront->setAnchorPoint({1, 0.5f});
    m_barFront->setPosition(kBarEmpty, 0);

    for (int i = 0; i < 3; ++i) {
        m_stars[i] = m_sidePanel->addChild(tp::Sprite::create("Star_1.png"));
        // The stars stand at x 450, 520 and 590.
        m_stars[i]->setPosition(450 + 70.0f * float(i), panel.height / 2);
        const tp::Size star = m_stars[i]->contentSize();
        // The fill is a child of its star, so hiding the fill leaves the star beneath it in view.
        m_starFills[i] = m_stars[i]->addChild(tp::Sprite::create("Star_2.png"));
        m_starFills[i]->setPosition(star.width / 2, star.height / 2 - 1);
    }
}

void Play_L5::buildHalves() {
    const tp::Vec2 middle = centreOf(m_picture);
    // The inner size equals the window size, so there is nothing to scroll, and touch is off so
    // that the window takes no taps itself.
    auto window = [](tp::Node* half) {
        auto* view = half->addChild(tp::ScrollView::create(kHalfSize));
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(centreOf(half));
        view->setInnerSize(kHalfSize);
        view->setTouchEnabled(false);
        return view;
    };
    m_leftHalf = m_picture->addChild(tp::Node::create());
    m_leftHalf->setContentSize(kHalfSize);
    // The left half hangs by its right edge and the right half by its left edge, both on the
    // picture's centre. With halves 512 wide and a centre at x 512, they cover 0 to 512 and 512 to
    // 1024. Each has its own origin at its lower left, so one point marks the same place in both.
    m_leftHalf->setAnchorPoint({1, 0.5f});
    m_leftHalf->setPosition(middle);
    m_leftWindow = window(m_leftHalf);

    m_rightHalf = m_picture->addChild(tp::Node::create());
    m_rightHalf->setContentSize(kHalfSize);
    m_rightHalf->setAnchorPoint({0, 0.5f});
    m_rightHalf->setPosition(middle);
    m_rightWindow = window(m_rightHalf);

    m_divider = m_picture->addChild(tp::Sprite::create("Line_Img.png"));
    m_divider->setPosition(middle);
}

void Play_L5::buildSpots() {
    // Both halves give their button the same index, so a tap on either side reports the same
    // difference. Each button also joins m_spots, through which setSpotsTouchable switches them
    // all at once.
    auto spot = [this](tp::Node* half, int i) {
        auto* b = half->addChild(button("Hide_Box.png"));
        b->setTag(0);
        b->setOpacity(0);
        b->setTouchEnabled(false);
        b->onClick([this, i] { RIGHT_ACT_1(i); });
        return m_spots.add(b);
    };
    // Circles go into the window and not straight into the half. As the window fills the half
    // exactly, a circle and its spot still share the same coordinates.
    auto circle = [](tp::ScrollView* window) {
        auto* c = window->addChild(tp::Sprite::create("Find_Circle.png"));
        c->setVisible(false);
        return c;
    };
    for (int i = 0; i < 5; ++i) {
        m_leftSpots[i] = spot(m_leftHalf, i);
        m_leftCircles[i] = circle(m_leftWindow);
        m_rightSpots[i] = spot(m_rightHalf, i);
        m_rightCircles[i] = circle(m_rightWindow);
    }
    // Gives the new nodes their first places; LOAD_ANIM calls it again for the picture then
    // current.
    placeSpots();
}

void Play_L5::buildButtons() {
    m_back = m_frame.addBackButton([this] { Back_Method(); });
    // Measured from the top right corner: a 1024 x 768 window gives 964, 713.
    m_next = m_frame.addNextButton([this] { Next_Method(); }, 9,
                                   {m_window.width - 60, m_window.height - 55});
}

void Play_L5::buildGameOver() {
    const float w = m_window.width, h = m_window.height;
    m_dimmer = addChild(tp::Sprite::create("Popup_BG.png"), 10);
    m_dimmer->setPosition(w / 2, h / 2);
    // Fully clear until the game-over panel is needed.
    m_dimmer->setOpacity(0);

    m_goFrame = addChild(tp::Sprite::create("GO_Frame.png"), 10);
    // Waits 768 above the centre: in a window 768 high that is y 1152, above the top edge. The two
    // buttons are its children and travel with it.
    m_goFrame->setPosition(w / 2, h / 2 + 768);
    kit::xScaled(m_goFrame);
    const float fw = m_goFrame->contentSize().width;
    m_home = m_goFrame->addChild(button("BTN_Home.png"));
    m_home->setPosition(fw / 2 - 100, -50);
    m_home->onClick([this] { Home_Method(); });
    m_replay = m_goFrame->addChild(button("BTN_Replay.png"));
    m_replay->setPosition(fw / 2 + 100, -50);
    m_replay->onClick([this] { Replay_Method(); });
    // Both stay off while the panel is out of sight.
    m_home->setTouchEnabled(false);
    m_replay->setTouchEnabled(false);
}

// Resets what the last round changed: the bar, the picture, the spots, the circles, the divider
// and the star fills. The picture node is kept and just gets a new texture, because the halves and
// all their contents are its children.
void Play_L5::LOAD_ANIM() {
    m_startBurst =
        m_effects.start(*this, "LC_Part_1.plist", {m_window.width / 2, m_window.height / 2}, 50);
    m_barFront->setPosition(kBarEmpty, 0);
    m_picture->setTexture(picturePath(L8_STORE));
    placeSpots();
    m_divider->setVisible(true);
    for (tp::Sprite* fill : m_starFills) fill->setVisible(true);
    // A refused picture never opens to play: there is nothing to find.
    if (m_usable) m_steps.after("LOAD_STEP_2", 1, [this] { LOAD_STEP_2(); });
}

void Play_L5::placeSpots() {
    // A refused picture has no points: its spots and circles wait far off the picture.
    const tp::Vec2 parked{500000, 500000};
    for (int i = 0; i < 5; ++i) {
        // The check also guards the index: a refused picture leaves m_points empty, so reading an
        // element would run past its end.
        const tp::Vec2 p = m_usable ? m_points[size_t(i)] : parked;
        for (tp::Button* s : {m_leftSpots[i], m_rightSpots[i]}) {
            s->setPosition(p);
            // Tag and circle are reset along with the position, so nothing found in the last
            // picture carries over into the next.
            s->setTag(0);
        }
        for (tp::Sprite* c : {m_leftCircles[i], m_rightCircles[i]}) {
            c->setPosition(p);
            c->setVisible(false);
        }
    }
}

// Opens the flag and the spots together, one second after the picture is laid out. For a refused
// picture this never runs, so its spots stay as untouchable as buildSpots made them.
void Play_L5::LOAD_STEP_2() {
    m_playEnabled = true;
    setSpotsTouchable(true);
}

void Play_L5::setSpotsTouchable(bool on) {
    m_spots.setTouchEnabled(on);
}

// ---- shared behaviours ----

void Play_L5::Curtion_Open() {
    // Only this game runs the scene's own pulse as the curtain opens.
    m_frame.Curtion_Open([this] { Curtion_Stop(); }, true);
}

void Play_L5::Curtion_Stop() {
    // Comes before loading and does not depend on it, so a refused picture can still be left.
    m_back->setTouchEnabled(true);
    LOAD_ANIM();
}

void Play_L5::Scale_ACT(tp::Node* node) {
    kit::Scale_ACT(node);
}

void Play_L5::Push_Action(tp::Node* node) {
    kit::Push_Action(node);
}
