// The parental gate: the challenge and its label, right and wrong taps as they count, the
// page asked for once, the shake, and every way the gate closes.
#include <gtest/gtest.h>

#include <set>

#include "menu_fixture.h"

namespace front_test {
namespace {

using tp::Vec2;

// Drives the parental gate by taps on the running menu and checks its counters, panel, dimmer,
// sounds and host requests. The constructor steps one frame and empties the sound log, so that a
// test sees just the calls it causes. A typical test opens the gate, reads the challenge from the
// label, taps numbers and then steps time to the closing or the shake. Reading the sound log or
// the host's requests also empties them, so the order of those reads matters.
struct Gate : Menu {
    explicit Gate(const MenuOptions& o = {}) : Menu(o) {
        h.stepFrames(1);
        h.sound().take();
    }
    // Closing empties the panel at once, while its shrinking goes on for up to a second; the child
    // count therefore tells open from closed where the scale could not.
    bool isOpen() { return menu().gatePanel()->childCount() > 0; }
    bool menuButtonsTouchable() {
        for (tp::Button* b :
             {menu().playButton(), menu().soundButton(), menu().starButton(), menu().moreButton()})
            if (!b->isTouchEnabled()) return false;
        return true;
    }
};

// Six openings on one menu show both that a challenge has no repeated number and that closing
// leaves nothing behind for the next opening.
TEST(GateOpening, BuildsTheKeypadAndAFreshChallengeOfThreeDifferentNumbers) {
    Gate g({.window = k16by9});
    std::set<std::vector<int>> challenges;
    for (int opening = 0; opening < 6; ++opening) {
        g.openGate(g.menu().starButton());
        HelloWorld& menu = g.menu();
        ASSERT_TRUE(g.isOpen());
        EXPECT_FALSE(g.menuButtonsTouchable());
        EXPECT_EQ(menu.rightTaps(), 0);
        EXPECT_EQ(menu.wrongTaps(), 0);
        EXPECT_EQ(menu.gateDimmer()->opacity(), 255);
        // The panel opens to the x-scale of the 16:9 profile, 0.75, and not to 1.
        EXPECT_NEAR(menu.gatePanel()->scaleX(), 0.75f, 1e-5);
        EXPECT_NEAR(menu.gatePanel()->scaleY(), 1.0f, 1e-5);

        const std::vector<int> asked = g.askedNumbers();
        ASSERT_EQ(asked.size(), 3u) << g.gateLabel()->string();
        // A set drops duplicates, so a size of 3 proves three different numbers.
        EXPECT_EQ(std::set<int>(asked.begin(), asked.end()).size(), 3u);
        EXPECT_EQ(menu.expectedNumber(), asked[0]);
        challenges.insert(asked);

        tp::Label* label = g.gateLabel();
        EXPECT_EQ(label->font(), "Arial Rounded Bold.ttf");
        EXPECT_FLOAT_EQ(label->fontSize(), 40);
        EXPECT_EQ(label->textColor(), (tp::Color3B{0, 0, 0}));
        EXPECT_EQ(label->position(), Vec2(300, 520));
        EXPECT_EQ(tp::findByPicture(*menu.gatePanel(), "Write_Panel.png")->position(),
                  Vec2(300, 600));
        const Vec2 keypad[9] = {{150, 400}, {300, 400}, {450, 400}, {150, 250}, {300, 250},
                                {450, 250}, {150, 100}, {300, 100}, {450, 100}};
        for (int k = 1; k <= 9; ++k) {
            tp::Button* b = g.numberButton(k);
            ASSERT_NE(b, nullptr) << k;
            EXPECT_EQ(b->position(), keypad[k - 1]) << k;
            EXPECT_EQ(b->tag(), k);
            EXPECT_TRUE(b->isTouchEnabled());
        }
        ASSERT_NE(g.closeButton(), nullptr);
        EXPECT_EQ(g.closeButton()->position(), Vec2(700, 580));
        EXPECT_EQ(g.closeButton()->localZOrder(), 10);
        // Nine number buttons, the label, its Write_Panel.png and the close button make 12.
        EXPECT_EQ(menu.gatePanel()->childCount(), 12u) << "nothing left from earlier openings";

        g.tap(g.closeButton());
        // Lets the closing scale finish before the next pass opens the gate again.
        g.h.stepSeconds(1);
    }
    EXPECT_GT(challenges.size(), 1u) << "each opening draws anew";
}

struct PageCase {
    const char* from;
    const char* page;
};

// Both ways in are run, because the panel's tag (2 from the star, 1 from the other button) goes
// with a different page.
TEST(GateSuccess, TheThirdRightNumberAsksForTheButtonsPageAndClosesOneSecondLater) {
    for (PageCase c : {PageCase{"star", "openRateGame"}, PageCase{"more", "OpenMoreGame"}}) {
        SCOPED_TRACE(c.from);
        Gate g;
        g.openGate(std::string(c.from) == "star" ? g.menu().starButton() : g.menu().moreButton());
        EXPECT_EQ(g.menu().gatePanel()->tag(), std::string(c.from) == "star" ? 2 : 1);
        const std::vector<int> asked = g.askedNumbers();
        g.tapNumber(asked[0]);
        g.tapNumber(asked[1]);
        EXPECT_EQ(g.played(), (std::vector<std::string>{"Tap_2.mp3", "Tap_2.mp3"}));
        // Two right numbers must not ask for anything yet.
        EXPECT_TRUE(g.host.take().empty());
        g.tapNumber(asked[2]);
        EXPECT_EQ(g.host.take(), std::vector<std::string>{c.page}) << "only this button's page";
        EXPECT_EQ(g.menu().rightTaps(), 3);
        EXPECT_TRUE(g.isOpen());

        // 59 frames are one short of a second, so this step and the next single frame pin the
        // closing to the 60th.
        g.h.stepFrames(59);
        EXPECT_TRUE(g.isOpen());
        g.h.stepFrames(1);
        EXPECT_FALSE(g.isOpen()) << "Hide_Popup 1 s after the page was asked for";
        EXPECT_TRUE(g.menuButtonsTouchable());
        EXPECT_EQ(g.menu().gateDimmer()->opacity(), 0);
        g.h.stepSeconds(1);
        EXPECT_EQ(g.menu().gatePanel()->scaleX(), 0);
        // The request was taken above, so an empty list here means that closing did not ask again.
        EXPECT_TRUE(g.host.take().empty());
    }
}

// A wrong tap adds to its own counter and leaves the place in the challenge alone, so asked[1] is
// still the next right number afterwards.
TEST(GateTaps, AWrongTapShakesButKeepsTheRightOnes) {
    Gate g;
    g.openGate(g.menu().starButton());
    const std::vector<int> asked = g.askedNumbers();
    g.tapNumber(asked[0]);
    const int wrong = g.wrongNumber();
    g.tapNumber(wrong);
    EXPECT_EQ(g.menu().rightTaps(), 1);
    EXPECT_EQ(g.menu().wrongTaps(), 1);
    tp::Node* panel = g.menu().gatePanel();

    // The shake: -2, +4, -2, +4, -2, +4 over 0.1 s each, then home in 0.1 s.
    const float home = 612;
    // Running sums of the moves: -2, -2 + 4 = 2, 2 - 2 = 0, 0 + 4 = 4, 4 - 2 = 2, 2 + 4 = 6, then
    // home. The panel's x goes through 610, 614, 612, 616, 614, 618 and 612.
    const float offsets[] = {-2, 2, 0, 4, 2, 6, 0};
    for (float dx : offsets) {
        g.h.stepSeconds(0.1);
        EXPECT_NEAR(panel->position().x, home + dx, 1e-3);
    }
    EXPECT_EQ(panel->position(), Vec2(612, 384));
    // The pulse of the tapped button.
    EXPECT_FLOAT_EQ(g.numberButton(wrong)->scaleX(), 1.0f);

    g.tapNumber(asked[1]);
    g.tapNumber(asked[2]);
    EXPECT_EQ(g.host.take(), std::vector<std::string>{"openRateGame"});
}

// Each tap is compared with the one number expected next, not with the whole challenge.
TEST(GateTaps, RightNumbersInTheWrongOrderAreWrong) {
    Gate g;
    g.openGate(g.menu().moreButton());
    const std::vector<int> asked = g.askedNumbers();
    g.tapNumber(asked[1]);
    g.tapNumber(asked[2]);
    EXPECT_EQ(g.menu().rightTaps(), 0);
    EXPECT_EQ(g.menu().wrongTaps(), 2);
    g.tapNumber(asked[0]);
    EXPECT_EQ(g.menu().rightTaps(), 1);
    // The right tap moved the challenge on to asked[1], so the same number is now wrong and brings
    // the count from 2 to 3.
    g.tapNumber(asked[0]);
    EXPECT_FALSE(g.isOpen()) << "the third wrong tap closes at once";
    EXPECT_TRUE(g.host.take().empty());
}

TEST(GateTaps, ThreeWrongTapsCloseAtOnceWithoutAPage) {
    // The second pass puts right taps between the wrong ones, to show that they do not reset the
    // wrong count.
    for (bool rightInBetween : {false, true}) {
        Gate g;
        g.openGate(g.menu().starButton());
        const std::vector<int> asked = g.askedNumbers();
        g.tapNumber(g.wrongNumber());
        if (rightInBetween) g.tapNumber(asked[0]);
        g.tapNumber(g.wrongNumber());
        if (rightInBetween) g.tapNumber(asked[1]);
        EXPECT_TRUE(g.isOpen());
        // wrongNumber() is read anew for each tap, since a right tap in between changes which
        // number is expected.
        g.tapNumber(g.wrongNumber());
        EXPECT_FALSE(g.isOpen());
        EXPECT_TRUE(g.menuButtonsTouchable());
        EXPECT_EQ(g.menu().gateDimmer()->opacity(), 0) << "the dimmer clears at once";
        g.h.stepSeconds(1);
        EXPECT_EQ(g.menu().gatePanel()->scaleX(), 0);
        EXPECT_EQ(g.menu().gateDimmer()->opacity(), 0);
        EXPECT_TRUE(g.host.take().empty());
    }
}

TEST(GateClose, TheCloseButtonClosesAtOnce) {
    Gate g;
    g.openGate(g.menu().starButton());
    g.tapNumber(g.askedNumbers()[0]);
    // Drops the sound of the number tap, so that the next read holds the close button's cue alone.
    g.played();
    g.tap(g.closeButton());
    EXPECT_EQ(g.played(), std::vector<std::string>{"Tap_2.mp3"});
    EXPECT_FALSE(g.isOpen());
    EXPECT_TRUE(g.menuButtonsTouchable());
    EXPECT_EQ(g.menu().gateDimmer()->opacity(), 0);
    g.h.stepSeconds(0.5);
    EXPECT_GT(g.menu().gatePanel()->scaleX(), 0) << "still shrinking";
    g.h.stepSeconds(0.5);
    EXPECT_EQ(g.menu().gatePanel()->scaleX(), 0);
    EXPECT_EQ(g.menu().gatePanel()->scaleY(), 0);

    // The next opening starts again from nothing.
    g.openGate(g.menu().moreButton());
    EXPECT_EQ(g.menu().rightTaps(), 0);
    EXPECT_EQ(g.menu().wrongTaps(), 0);
    EXPECT_EQ(g.menu().gatePanel()->childCount(), 12u);
}

TEST(GateTaps, AWrongTapDuringTheOpeningLeavesThePanelAtTheSizeItReached) {
    Gate g;
    // A wait of 0.25 s stops inside the one-second opening, with the panel still growing.
    g.openGate(g.menu().starButton(), 0.25);
    tp::Node* panel = g.menu().gatePanel();
    g.tapNumber(g.wrongNumber());
    const float reached = panel->scaleX();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 1);
    // Long enough for both the rest of the opening and the 0.7 s shake: a scale still running
    // would have reached full size by now.
    g.h.stepSeconds(1.5);
    EXPECT_FLOAT_EQ(panel->scaleX(), reached);
    EXPECT_EQ(panel->position(), Vec2(612, 384));
    EXPECT_TRUE(g.isOpen());
}

// After the third right number the gate stays up for a second, and the counters keep working
// during it.
TEST(GateClosingSecond, TapsStillCountButNoSecondPageIsAskedFor) {
    Gate g;
    g.openGate(g.menu().starButton());
    const std::vector<int> asked = g.askedNumbers();
    for (int k : asked) g.tapNumber(k);
    EXPECT_EQ(g.host.take(), std::vector<std::string>{"openRateGame"});

    // The fourth entry of the challenge is the next right number; it counts but asks nothing.
    g.tapNumber(g.menu().expectedNumber());
    EXPECT_EQ(g.menu().rightTaps(), 4);
    g.tapNumber(g.wrongNumber());
    EXPECT_EQ(g.menu().wrongTaps(), 1);
    g.h.stepSeconds(0.1);
    // The first move of the shake is 2 to the left: 612 - 2 = 610.
    EXPECT_NEAR(g.menu().gatePanel()->position().x, 610, 1e-3) << "a wrong one shakes";
    g.h.stepSeconds(0.2);
    // Just 0.3 s of the closing second has passed, so the closing below comes from the third wrong
    // tap and not from the timer.
    EXPECT_TRUE(g.isOpen());
    g.tapNumber(g.wrongNumber());
    g.tapNumber(g.wrongNumber());
    EXPECT_FALSE(g.isOpen()) << "a third wrong one closes at once";
    EXPECT_TRUE(g.host.take().empty());
}

TEST(GateClosingSecond, NineRightTapsLeaveNothingToAskForAndReadNoFurther) {
    Gate g;
    g.openGate(g.menu().moreButton());
    // expectedNumber() is read again on each pass because a right tap moves it on; after the ninth
    // it is 0, which no button carries.
    for (int i = 0; i < 9; ++i) g.tapNumber(g.menu().expectedNumber());
    EXPECT_EQ(g.menu().rightTaps(), 9);
    EXPECT_EQ(g.menu().expectedNumber(), 0);
    EXPECT_EQ(g.host.take(), std::vector<std::string>{"OpenMoreGame"});
    g.played();
    // Goes through each key, so neither counter may move whichever number is tapped.
    for (int k = 1; k <= 9; ++k) g.tapNumber(k);
    EXPECT_EQ(g.played().size(), 9u) << "each tap still sounds";
    EXPECT_EQ(g.menu().rightTaps(), 9);
    EXPECT_EQ(g.menu().wrongTaps(), 0) << "with nothing asked for, no tap is wrong";
    g.h.stepSeconds(1);
    EXPECT_FALSE(g.isOpen());
}

TEST(GateClosingSecond, ALeftoverClosingTimerDoesNotCloseTheNextOpening) {
    Gate g;
    g.openGate(g.menu().starButton());
    for (int k : g.askedNumbers()) g.tapNumber(k);
    g.tap(g.closeButton());  // closed by hand inside the second
    // Tapped directly instead of through openGate, whose wait of a second would use up the time in
    // which the old timer could fire.
    g.tap(g.menu().moreButton());
    // The first gate's closing was due within a second, so 1.5 s takes the reopened gate past that
    // moment.
    g.h.stepSeconds(1.5);
    EXPECT_TRUE(g.isOpen()) << "the reopened gate stays until the child is done with it";
    EXPECT_FALSE(g.menuButtonsTouchable());
}

TEST(GateClose, AQuickCloseDuringTheOpeningFadeLeavesNoDimmer) {
    Gate g;
    // At 0.3 s the dimmer is still fading in and the panel still growing.
    g.openGate(g.menu().starButton(), 0.3);
    for (int i = 0; i < 3; ++i) g.tapNumber(g.wrongNumber());
    EXPECT_FALSE(g.isOpen());
    // Two seconds outlast the opening, so a fade or scale left running would show in the values
    // below.
    g.h.stepSeconds(2);
    EXPECT_EQ(g.menu().gateDimmer()->opacity(), 0);
    EXPECT_EQ(g.menu().gatePanel()->scaleX(), 0);
}

// Sound_End falls due at 0.4 s, with the gate already open, and must not switch the button back
// on; closing the gate does that.
TEST(GateSound, TheSoundButtonStaysOffWhileTheGateIsOpen) {
    Gate g;
    g.tap(g.menu().soundButton());
    g.tap(g.menu().starButton());  // inside the switch's 0.4 s
    g.h.stepSeconds(1);
    EXPECT_FALSE(g.menu().soundButton()->isTouchEnabled());
    g.tap(g.closeButton());
    EXPECT_TRUE(g.menu().soundButton()->isTouchEnabled());
}

// The other order: the gate closes before the flip is done, so the closing must leave the sound
// button to Sound_End.
TEST(GateSound, AGateClosedInsideTheSwitchLeavesTheSoundButtonOffUntilSoundEnd) {
    Gate g;
    tp::Button* sound = g.menu().soundButton();
    g.tap(sound);
    g.tap(g.menu().starButton());
    g.h.stepSeconds(0.1);
    // Down and up in one frame: the close button is still moving out with the opening scale.
    const tp::Rect box = g.closeButton()->worldBoundingBox();
    const Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    g.h.down(centre);
    g.h.up(centre);
    ASSERT_FALSE(g.isOpen());
    EXPECT_TRUE(g.menu().starButton()->isTouchEnabled());
    EXPECT_FALSE(sound->isTouchEnabled()) << "the flip is still pending";
    g.tap(sound);  // would start a second flip
    g.h.stepSeconds(0.3);
    // 0.1 s + 0.3 s reaches 0.4 s after the first tap. A second flip would have brought MUSIC back
    // to 1.
    EXPECT_EQ(MUSIC, 0) << "one tap, one flip";
    EXPECT_TRUE(sound->isTouchEnabled()) << "Sound_End, 0.4 s after the tap";
}

}  // namespace
}  // namespace front_test
