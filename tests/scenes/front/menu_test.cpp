// The main menu: its layout on 4:3 and 16:9, first and second launch (the info board and the
// stored "INFO_POPUP_KEY"), the title's timeline, the sound switch, the play button and the
// back key.
#include <gtest/gtest.h>

#include "app/bridge_mp3.h"
#include "engine/director.h"
#include "engine/inspect.h"
#include "menu_fixture.h"

namespace front_test {
namespace {

using tp::Vec2;

// Runs the real main menu on the headless driver and checks its layout, launch paths, title, sound
// switch and exits against a timeline of 60 frames a second. A Menu from the fixture sets the
// globals first and then creates the scene, so tests read SCALE_X after building it. Time moves
// only when a test steps it, which lets a check sit on the frame before an event and the next on
// the event itself. Scales are compared with a small tolerance because they come out of
// interpolated actions.
void expectScale(const tp::Node* n, float sx, float sy, const std::string& what) {
    EXPECT_NEAR(n->scaleX(), sx, 1e-5) << what;
    EXPECT_NEAR(n->scaleY(), sy, 1e-5) << what;
}

// No frame is stepped here, so these are the values the menu has straight after it is built.
TEST(MenuLayout, ElementsStandWhereTheDesignPutsThemOnBothProfiles) {
    for (tp::Size window : {k4by3, k16by9}) {
        Menu m({.window = window});
        HelloWorld& menu = m.menu();
        const float sx = SCALE_X;
        SCOPED_TRACE("SCALE_X " + std::to_string(sx));
        // One row of expectations; xScaled tells whether the node's x-scale should be SCALE_X or
        // 1, while its y-scale is 1 in each row.
        struct Placed {
            const tp::Node* node;
            const char* picture;  // "" for an empty node
            const tp::Node* parent;
            int z;
            Vec2 position;
            bool xScaled;
        };
        const Placed table[] = {
            {menu.background(), "Main_BG.png", &menu, 0, {512, 384}, false},
            {menu.titleHolder(), "", &menu, 5, {700, 500}, true},
            {menu.playButton(), "Main_Play.png", &menu, 5, {692, 234}, true},
            {menu.soundButton(), "BTN_Sound_1.png", &menu, 0, {700, 70}, true},
            {menu.starButton(), "BTN_Star.png", &menu, 0, {580, 70}, true},
            {menu.moreButton(), "BTN_More.png", &menu, 0, {820, 70}, true},
            {menu.character().holder, "", &menu, 15, {200, 100}, true},
            {menu.infoDimmer(), "Popup_BG.png", &menu, 12, {512, 384}, false},
            {menu.gateDimmer(), "Play_BG_4.png", &menu, 10, {512, 384}, false},
        };
        // Full-screen pictures stay at 1 on both axes; buttons and holders are narrowed by the
        // profile.
        for (const Placed& p : table) {
            ASSERT_NE(p.node, nullptr) << p.picture;
            EXPECT_EQ(tp::inspect::pictureName(*p.node), p.picture);
            EXPECT_EQ(p.node->parent(), p.parent) << p.picture;
            EXPECT_EQ(p.node->localZOrder(), p.z) << p.picture;
            EXPECT_EQ(p.node->position(), p.position) << p.picture;
            expectScale(p.node, p.xScaled ? sx : 1, 1, p.picture);
        }
        EXPECT_EQ(menu.titleHolder()->contentSize(), tp::Size(400, 400));
        auto* tree = tp::findByPicture(*menu.background(), "BG_Tree.png");
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->localZOrder(), 1) << "clouds (z 0) pass behind the tree";
        EXPECT_EQ(tree->position(), Vec2(512, 384));

        // The panels start closed.
        EXPECT_EQ(menu.infoDimmer()->opacity(), 0);
        EXPECT_EQ(menu.gateDimmer()->opacity(), 0);
        // A closed panel has scale 0 on both axes, so the profile's x-scale shows only once it
        // opens.
        expectScale(menu.infoBoard(), 0, 0, "info board");
        expectScale(menu.gatePanel(), 0, 0, "gate panel");
        EXPECT_EQ(menu.infoBoard()->position(), Vec2(612, 384));
        EXPECT_EQ(menu.gatePanel()->position(), Vec2(612, 384));
        EXPECT_EQ(menu.gatePanel()->contentSize(), tp::Size(600, 600));
        EXPECT_EQ(menu.infoNextButton()->parent(), menu.infoBoard());
        EXPECT_EQ(menu.infoNextButton()->position(),
                  Vec2(menu.infoBoard()->contentSize().width / 2, 85));
        // Off until the board has opened, or a tap could dismiss a board not yet on show.
        EXPECT_FALSE(menu.infoNextButton()->isTouchEnabled());

        // The title letters wait above the screen, each over its rest point.
        for (size_t i = 0; i < 9; ++i) {
            const tp::Sprite* letter = menu.titleLetters()[i];
            EXPECT_EQ(letter->picture(), "Main_Title_" + std::to_string(i + 1) + ".png");
            EXPECT_EQ(letter->parent(), menu.titleHolder());
            // 768 is the height of the 1024 x 768 design area, so a letter waits one full screen
            // above its place.
            EXPECT_EQ(letter->position(), menu.titleRestPoints()[i] + Vec2(0, 768));
        }
        // The character is drawn above both dimmers and both panels.
        for (const tp::Node* n : {static_cast<const tp::Node*>(menu.infoDimmer()),
                                  static_cast<const tp::Node*>(menu.gatePanel())})
            EXPECT_GT(menu.character().holder->localZOrder(), n->localZOrder());
    }
}

// One pulse lasts 2.5 s, with its low point at 1.5 s.
TEST(MenuLayout, PlayButtonPulsesForEver) {
    for (tp::Size window : {k4by3, k16by9}) {
        Menu m({.window = window});
        tp::Button* play = m.menu().playButton();
        const float sx = SCALE_X;
        m.h.stepSeconds(1.5);
        expectScale(play, sx - 0.2f, 0.8f, "pressed in at 1.5 s");
        m.h.stepSeconds(1);
        expectScale(play, sx, 1, "back at 2.5 s");
        // 2.5 s + 4 x 2.5 s = 12.5 s, the end of the fifth pulse; 1.5 s later, at 14 s, the sixth
        // is at its low point.
        m.h.stepSeconds(2.5 * 4);
        expectScale(play, sx, 1, "still at rest at the end of the fifth pulse");
        m.h.stepSeconds(1.5);
        expectScale(play, sx - 0.2f, 0.8f, "pressed in again");
    }
}

// Follows the whole path of a first launch: buttons off, board in, dismissal by its button, stored
// key, buttons on and title started.
TEST(MenuLaunch, FirstLaunchShowsTheInfoBoardAndStoresItsDismissal) {
    Menu m({.window = k16by9, .infoPopup = true});
    HelloWorld& menu = m.menu();
    for (tp::Button* b : {menu.playButton(), menu.soundButton(), menu.starButton(),
                          menu.moreButton(), menu.infoNextButton()})
        EXPECT_FALSE(b->isTouchEnabled()) << b->normalPicture();

    m.h.stepFrames(60);  // Show_Info at 1 s
    m.h.stepSeconds(1);
    EXPECT_EQ(menu.infoDimmer()->opacity(), 255);
    expectScale(menu.infoBoard(), 0.75f, 1, "info board open, x-scaled");
    EXPECT_TRUE(menu.infoNextButton()->isTouchEnabled()) << "Show_Stop 2 s after the build";
    m.h.tap({100, 700});  // the menu's own buttons are still off
    // This reaches 7 s, while a title started with the menu would have landed its last letter at
    // 3.6 s.
    m.h.stepSeconds(5);
    for (size_t i = 0; i < 9; ++i)
        EXPECT_EQ(menu.titleLetters()[i]->position(), menu.titleRestPoints()[i] + Vec2(0, 768))
            << "the title waits for the info board";

    // Clears the log, so that the next read holds the cue of this tap alone.
    m.played();
    m.tap(menu.infoNextButton());
    EXPECT_EQ(m.played(), std::vector<std::string>{"Tap_2.mp3"});
    EXPECT_FALSE(menu.infoNextButton()->isTouchEnabled());
    m.h.stepSeconds(0.2);
    expectScale(menu.infoNextButton(), 0.8f, 0.8f, "next pressed");
    // 0.2 s is 12 frames, and 12 + 47 = 59: the last frame before Hide_Stop.
    m.h.stepFrames(47);
    EXPECT_GT(menu.infoDimmer()->opacity(), 0);
    EXPECT_TRUE(INFO_POPUP) << "not yet dismissed until Hide_Stop";
    EXPECT_FALSE(menu.playButton()->isTouchEnabled());

    m.h.stepFrames(1);  // Hide_Stop, 1 s after the tap
    EXPECT_EQ(menu.infoDimmer()->opacity(), 0);
    expectScale(menu.infoBoard(), 0, 0, "info board closed");
    EXPECT_FALSE(INFO_POPUP);
    // has() tells a stored false from a key that was never written.
    EXPECT_TRUE(m.h.settings().has(tp::kInfoPopupKey));
    EXPECT_FALSE(m.h.settings().getBool(tp::kInfoPopupKey));
    for (tp::Button* b :
         {menu.playButton(), menu.soundButton(), menu.starButton(), menu.moreButton()})
        EXPECT_TRUE(b->isTouchEnabled()) << b->normalPicture();
    // Counted from Hide_Stop, letter 1 starts to fall at 1 s and lands at 2 s.
    m.h.stepSeconds(2);
    EXPECT_EQ(menu.titleLetters()[0]->position(), menu.titleRestPoints()[0])
        << "the title starts at Hide_Stop";
}

// With INFO_POPUP false the menu skips the board: its buttons work from the start and the title's
// clock runs from the build.
TEST(MenuLaunch, SecondLaunchStartsTheTitleAtOnce) {
    Menu m({.infoPopup = false});
    HelloWorld& menu = m.menu();
    for (tp::Button* b :
         {menu.playButton(), menu.soundButton(), menu.starButton(), menu.moreButton()})
        EXPECT_TRUE(b->isTouchEnabled()) << b->normalPicture();
    m.h.stepSeconds(3);
    EXPECT_EQ(menu.infoDimmer()->opacity(), 0);
    EXPECT_EQ(menu.infoBoard()->scaleX(), 0);
    EXPECT_EQ(menu.titleLetters()[0]->position(), menu.titleRestPoints()[0]);
    EXPECT_TRUE(m.h.settings().writes.empty()) << "nothing is stored";
    EXPECT_EQ(menu.character().face->picture(), "Char_Face2.png") << "eyes close at 3 s";
    // The eyes are closed only briefly; 0.2 s later the open face is back.
    m.h.stepSeconds(0.2);
    EXPECT_EQ(menu.character().face->picture(), "Char_Face1.png");
}

// The real launch: start-up, the splash screen, and its hand-over to a new main menu after 5 s;
// the info board comes only while the stored key says so.
TEST(MenuLaunch, TheSplashHandsOverToAMenuThatReadsTheStoredKey) {
    for (bool earlierDismissal : {false, true}) {
        SCOPED_TRACE(earlierDismissal ? "second launch" : "first launch");
        tp::Headless h;
        tp::resetGameValues();
        tp::registerFrontScenes();
        // The keys go into the settings before startUp(), so that start-up finds them as an
        // earlier run would have left them.
        if (earlierDismissal) {
            h.settings().setBool(tp::kOneTimeLoadKey, true);
            h.settings().setBool(tp::kInfoPopupKey, false);
        }
        tp::GameApp app;
        app.startUp();
        // 300 frames are the 5 s of the splash screen; the menu appears on the frame after.
        h.stepFrames(300);
        EXPECT_STREQ(h.director().runningScene()->sceneName(), "Spash_Screen");
        h.stepFrames(1);
        auto* menu = dynamic_cast<HelloWorld*>(h.director().runningScene());
        // The cast gives null if another scene is running, so the test must stop here before it
        // uses the menu.
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(h.director().inTransition());
        // One moment that tells both launches apart: the board has been opening since 1 s, or
        // letter 1 has been at rest since 2 s.
        h.stepSeconds(2.5);
        EXPECT_EQ(menu->infoBoard()->scaleX() > 0, !earlierDismissal);
        EXPECT_EQ(menu->titleLetters()[0]->position() == menu->titleRestPoints()[0],
                  earlierDismissal);
    }
}

// Letter i starts falling at 1 + 0.2 (i - 1) s and lands 1 s later; the holder pulses from 4 s
// to 5 s; from 5 s on, every 5 s, letters 1-7 hop, letter 8 pulses at 3 s and 9 wiggles at 4 s.
TEST(MenuTitle, LettersFallThenPlayInAFiveSecondCycle) {
    Menu m;
    HelloWorld& menu = m.menu();
    const auto& letters = menu.titleLetters();
    const auto& rest = menu.titleRestPoints();
    const float sx = SCALE_X;
    // Steps to an absolute time by taking off the frames already run: at(1.1) after at(1.0) steps
    // 66 - 60 = 6. Rounding keeps a product just below a whole number from losing a frame. Times
    // must not go backwards, as the difference would be negative.
    auto at = [&](double seconds) {
        const int frame = static_cast<int>(std::lround(seconds * 60));
        m.h.stepFrames(frame - static_cast<int>(m.h.director().frames()));
    };

    at(1.0);
    EXPECT_EQ(letters[0]->position(), rest[0] + Vec2(0, 768));
    at(1.1);
    EXPECT_LT(letters[0]->position().y, rest[0].y + 768) << "letter 1 falling";
    EXPECT_EQ(letters[1]->position(), rest[1] + Vec2(0, 768)) << "letter 2 waits until 1.2 s";
    at(2.0);
    EXPECT_EQ(letters[0]->position(), rest[0]);
    // The ninth letter starts last, at 1 + 0.2 x 8 = 2.6 s, and lands at 3.6 s.
    at(2.6);
    EXPECT_EQ(letters[8]->position(), rest[8] + Vec2(0, 768));
    at(3.6);
    for (size_t i = 0; i < 9; ++i) EXPECT_EQ(letters[i]->position(), rest[i]) << i;

    at(4.0);
    expectScale(menu.titleHolder(), sx, 1, "holder before its pulse");
    // Halfway through the pulse 0.1 is added to both axes, so a narrowed holder peaks at sx + 0.1
    // and not at sx x 1.1.
    at(4.5);
    expectScale(menu.titleHolder(), sx + 0.1f, 1.1f, "holder at its peak");
    at(5.0);
    expectScale(menu.titleHolder(), sx, 1, "holder after its pulse");

    // Two rounds show that the cycle repeats and brings the letters back to the same rest points.
    for (double cycle : {5.0, 10.0}) {
        SCOPED_TRACE("cycle at " + std::to_string(cycle));
        at(cycle + 1.25);
        EXPECT_NEAR(letters[0]->position().y, rest[0].y + 20, 1e-3) << "letter 1 mid-hop";
        EXPECT_EQ(letters[2]->position(), rest[2]) << "letter 3 hops 0.4 s later";
        // Hops start 0.2 s apart, so letter 7 is where letter 1 was 6 x 0.2 = 1.2 s before: 1.25 +
        // 1.2 = 2.45.
        at(cycle + 2.45);
        EXPECT_NEAR(letters[6]->position().y, rest[6].y + 20, 1e-3) << "letter 7 mid-hop";
        EXPECT_EQ(letters[7]->position(), rest[7]) << "letters 8 and 9 never hop";
        at(cycle + 3.0);
        EXPECT_EQ(letters[6]->position(), rest[6]);
        EXPECT_FLOAT_EQ(letters[7]->scaleX(), 1.0f);
        at(cycle + 3.5);
        EXPECT_NEAR(letters[7]->scaleX(), 1.1f, 1e-5) << "letter 8 at its peak";
        at(cycle + 4.0);
        EXPECT_NEAR(letters[7]->scaleX(), 1.0f, 1e-5);
        EXPECT_FLOAT_EQ(letters[8]->rotation(), 0);
        at(cycle + 4.1);
        EXPECT_NEAR(letters[8]->rotation(), -5, 1e-4) << "letter 9 wiggles";
        at(cycle + 4.2);
        EXPECT_NEAR(letters[8]->rotation(), 5, 1e-4);
        // In the first round this is 10.1 s, already inside the second cycle but before its first
        // check at 11.25 s, so at() still moves forward.
        at(cycle + 5.1);
        EXPECT_NEAR(letters[8]->rotation(), 0, 1e-4);
    }
}

TEST(MenuSound, TheSwitchPausesMusicSilencesCuesAndLocksOutForPointFourSeconds) {
    Menu m;
    HelloWorld& menu = m.menu();
    tp::Button* sound = menu.soundButton();
    m.h.stepFrames(1);
    // Throws away the calls made while the menu started, such as those for its music.
    m.h.sound().take();

    m.tap(sound);
    EXPECT_EQ(m.played(), std::vector<std::string>{"Tap_1.mp3"}) << "the cue plays before the flip";
    EXPECT_FALSE(sound->isTouchEnabled());
    // 11 frames stop just before 0.2 s, which is frame 12.
    m.h.stepFrames(11);
    EXPECT_EQ(MUSIC, 1);
    m.h.stepFrames(1);  // Sound_Begin at 0.2 s
    EXPECT_EQ(MUSIC, 0);
    // played() and soundOps() empty the same log, so this list holds the calls made since the cue
    // was read.
    EXPECT_EQ(m.soundOps(), std::vector<std::string>{"music_pause"});
    EXPECT_EQ(sound->normalPicture(), "BTN_Sound_2.png");
    EXPECT_EQ(sound->pressedPicture(), "BTN_Sound_2.png");
    EXPECT_EQ(menu.soundPicture(), "BTN_Sound_2.png");
    EXPECT_FALSE(sound->isTouchEnabled());
    // 12 + 11 + 1 = 24 frames make the 0.4 s of the lock-out; the button is checked on both sides
    // of its end.
    m.h.stepFrames(11);
    EXPECT_FALSE(sound->isTouchEnabled());
    m.h.stepFrames(1);  // Sound_End at 0.4 s
    EXPECT_TRUE(sound->isTouchEnabled());

    // Sound off: every later cue is silent, here and in the next scenes.
    Bridge_Mp3::Vocal_Sound();
    m.tap(menu.starButton());
    m.h.stepSeconds(1);
    // Closing the gate also gives the sound button its touch back, which the tap further down
    // needs.
    m.tap(m.closeButton());
    EXPECT_TRUE(m.played().empty());

    m.tap(sound);
    m.h.stepSeconds(0.2);
    EXPECT_EQ(MUSIC, 1);
    // The full list is compared, so a "play" call next to the resume would fail here.
    EXPECT_EQ(m.soundOps(), std::vector<std::string>{"music_resume"})
        << "switching on plays no cue of its own (the cue ran while sound was off)";
    EXPECT_EQ(sound->normalPicture(), "BTN_Sound_1.png");
}

TEST(MenuSound, AMenuBuiltWithSoundOffShowsTheOffPicture) {
    // The fixture sets MUSIC before it creates the scene, so the menu has to pick the picture
    // while it is being built.
    Menu m({.music = 0});
    EXPECT_EQ(m.menu().soundButton()->normalPicture(), "BTN_Sound_2.png");
    EXPECT_FLOAT_EQ(m.h.sound().musicVolume, 0.5f) << "the menu's music volume, sound on or off";
}

// The fixture registers an empty scene under "Level_Screen", so this tests the hand-over and not
// the board.
TEST(MenuPlay, PlayGoesToTheLevelBoardBehindAOneSecondFadeOnce) {
    Menu m;
    m.h.stepFrames(1);
    m.played();
    m.tap(m.menu().playButton());
    EXPECT_EQ(m.played(), std::vector<std::string>{"Sparkle_S_1.mp3"});
    EXPECT_FALSE(m.menu().playButton()->isTouchEnabled()) << "a second tap cannot happen";
    m.h.stepFrames(1);
    EXPECT_EQ(m.running(), "Level_Screen");
    EXPECT_TRUE(m.h.director().inTransition());
    // 1 + 58 = 59 frames leave the fade running; the 60th ends it.
    m.h.stepFrames(58);
    EXPECT_TRUE(m.h.director().inTransition()) << "a 1-second fade, counted from its first frame";
    m.h.stepFrames(1);
    EXPECT_FALSE(m.h.director().inTransition());
    // A stack of one shows that the menu was replaced and does not wait under the board.
    EXPECT_EQ(m.h.director().sceneStack().size(), 1u);
}

TEST(MenuBack, TheBackKeyAsksForTheExitDialogInEveryState) {
    Menu m({.infoPopup = true});
    // Comparing the whole list makes one press mean exactly one request, and taking it clears the
    // host for the next state.
    auto backOnce = [&](const char* state) {
        m.h.back();
        m.h.stepFrames(1);
        EXPECT_EQ(m.host.take(), std::vector<std::string>{"showExitDialog"}) << state;
        EXPECT_EQ(m.running(), "HelloWorld") << state;
    };
    backOnce("building");
    m.h.stepSeconds(2);
    backOnce("info board");
    m.tap(m.menu().infoNextButton());
    // Passes Hide_Stop, 1 s after the tap, so the menu's buttons are on again for the tap on
    // moreButton.
    m.h.stepSeconds(1.1);
    backOnce("menu");
    backOnce("menu again");
    m.tap(m.menu().moreButton());
    backOnce("gate opening");
    m.h.stepSeconds(1);
    backOnce("gate open");
    EXPECT_EQ(m.menu().gatePanel()->childCount(), 12u) << "the gate stays open";
}

TEST(MenuTouches, TouchesAnywhereAreTakenAndOnlyRemembered) {
    Menu m;
    m.h.stepFrames(1);
    m.h.drag({100, 600}, {300, 650}, 0.2);
    // The end of the drag is what remains, not its starting point.
    EXPECT_EQ(m.menu().touchPoint(), Vec2(300, 650));
    EXPECT_EQ(m.running(), "HelloWorld");
    EXPECT_TRUE(m.host.take().empty());
}

TEST(MenuClouds, OneAtOnceOnTheBackgroundAndOneEveryFiveSeconds) {
    Menu m;
    HelloWorld& menu = m.menu();
    // Counts by picture name under the background, which leaves out the tree.
    auto clouds = [&] {
        return tp::findNodes(
                   *menu.background(),
                   [](tp::Node& n) { return tp::inspect::pictureName(n) == "Cloud_1.png"; })
            .size();
    };
    // No frame has been stepped yet, so the first cloud comes with the build and not from the
    // timer.
    EXPECT_EQ(clouds(), 1u);
    tp::Sprite* first = menu.latestCloud();
    // 1524 lies 500 beyond the right edge of the 1024-wide design area, so a cloud starts out of
    // view.
    EXPECT_EQ(first->position().x, 1524);
    EXPECT_GE(first->position().y, 500);
    m.h.stepSeconds(5);
    EXPECT_EQ(clouds(), 2u);
    // Both clouds still exist, as the count shows, so different pointers do mean different
    // sprites.
    EXPECT_NE(menu.latestCloud(), first);
}

}  // namespace
}  // namespace front_test
