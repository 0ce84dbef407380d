// Play_L4: the completion of a set, the celebration items rising from the bottom edge, and
// moving on to the next set.
#include "app/bridge_mp3.h"
#include "app/game_random.h"
#include "app/globals.h"
#include "engine/actions.h"
#include "engine/engine.h"
#include "games/alphabet/alphabet_layout.h"
#include "games/alphabet/play_l4.h"
#include "kit/level_table.h"

namespace {

// Holds the cards between sets, until LOAD_ANIM places them above their new slots.
constexpr tp::Vec2 kParked{500000, 500000};
// The tag that marks a letter as placed on its outline.
constexpr int kPlaced = 1000;
constexpr float kLayerWidth = 1024;
// Far enough up to carry an item from the bottom edge out of the top of the screen.
constexpr tp::Vec2 kRise{0, 1200};

// Pictures 1 to 4 of a kind are for rising items; picture 5 replaces a tapped item of kind 2.
std::string itemPicture(int kind, int r) {
    return kit::numbered("Effect_Item_%d_%d.png", kind, r);
}

}  // namespace

// RIGHT_ACT_3 calls this with 0 after each right drop. With two letters placed the count stops at
// 2 and nothing happens; only the third starts the completion.
void Play_L4::LC_Check(int start) {
    int placed = start;
    for (tp::Sprite* letter : m_letters) {
        if (letter->tag() != kPlaced) continue;
        if (++placed != 3) continue;
        // RIGHT_ACT_3 has just allowed dragging again, so it is turned off here for the
        // celebration.
        m_playEnabled = false;
        Bridge_Mp3::Vocal_Sound();
        m_finishBurst = m_effects.start(*this, "LC_Part_3.plist",
                                        {m_window.width / 2, m_window.height / 2}, 50);
        m_sidePanel->runAction(tp::act::moveBy(1, {-300, 0}));
        showSwitches(false);
        scheduleOnce([this] { LC_Show(); }, 1, "LC_Show");
    }
}

void Play_L4::LC_Show() {
    for (tp::Sprite* outline : m_outlines) outline->setVisible(false);
    m_celebration = addChild(tp::ParticleSystem::create("BG_Part_1.plist"), 50);
    m_celebration->setPosition(m_window.width / 2, m_window.height);
    Bridge_Mp3::LC_Sound(1);
    // One item every 0.3 seconds until LC_Hide stops it after 5 seconds, so roughly 16 items.
    schedule([this] { LC_Effect(); }, 0.3, "LC_Effect");
    scheduleOnce([this] { LC_Hide(); }, 5, "LC_Hide");
}

void Play_L4::LC_Effect() {
    const int k = m_celebrationKind;
    // The two low bits give 0 to 3, so r runs from 1 to 4.
    const int r = 1 + static_cast<int>(tp::arc4random() & 3);
    auto* item =
        m_effectLayer->addChild(tp::Button::create(itemPicture(k, r), itemPicture(k, r)), 0);
    // Taken before the push, so i is the item's own index. It stays valid because m_items only
    // grows until NEXT_Method empties it together with the layer.
    const int i = static_cast<int>(m_items.size());
    m_items.push_back(item);

    item->setPosition(static_cast<float>(tp::gameRandom().fraction() * kLayerWidth), 0);
    kit::xScaled(item);
    item->runAction(tp::act::moveBy(5 + tp::gameRandom().fraction(), kRise));
    item->onClick([this, i, flown = itemPicture(k, 5)] { Item_Method(i, flown); });
}

void Play_L4::Item_Method(int i, const std::string& flownPicture) {
    tp::Button* item = m_items[i];
    // Each item reacts to one tap only.
    item->setTouchEnabled(false);
    if (m_celebrationKind == 1) {
        item->stopAllActions();
        item->setVisible(false);
        // Not through the effects helper: Next empties the layer, bursts and all.
        auto* burst = m_effectLayer->addChild(tp::ParticleSystem::create("Tap_Part_3.plist"), 10);
        burst->setPosition(item->position());
        kit::xScaled(burst);
        return;
    }
    if (m_celebrationKind == 2) {
        item->loadTextures(flownPicture, flownPicture);
        item->stopAllActions();
        // The rise is replaced by a half-second pause and a quick flight: 1200 units in one second
        // instead of five or more.
        item->runAction(tp::act::sequence(tp::act::delay(0.5), tp::act::moveBy(1, kRise)));
    }
}

void Play_L4::LC_Hide() {
    // Stops new items only; those already rising carry on and can still be tapped.
    unschedule("LC_Effect");
    scheduleOnce([this] { LC_Next(); }, 3, "LC_Next");
}

void Play_L4::LC_Next() {
    m_next->setVisible(true);
    m_next->setTouchEnabled(true);
}

// ---- the next set ----

void Play_L4::NEXT_Method() {
    if (m_celebration) {
        m_celebration->removeFromParent();
        m_celebration = nullptr;
    }
    m_effectLayer->removeAllChildren();
    // The list holds plain pointers to the children just removed, so it must be emptied with the
    // layer.
    m_items.clear();
    for (int j = 0; j < 3; ++j) {
        // A scale action still running would overwrite the zero scale set next.
        m_letters[j]->stopAllActions();
        m_letters[j]->setScale(0);
        m_cards[j]->setPosition(kParked);
    }
    scheduleOnce([this] { SET_VALUE(); }, 1, "SET_VALUE");
    // Must fire after SET_VALUE, which picks the letters, homes and slots that LOAD_ANIM reads;
    // the extra 0.1 seconds keeps that order.
    scheduleOnce([this] { LOAD_ANIM(); }, 1.1, "LOAD_ANIM");
}

void Play_L4::SET_VALUE() {
    if (SHUFFLE_BOOL) {
        tp::shuffle(m_letterNumbers.begin(), m_letterNumbers.end());
        tp::shuffle(m_homes.begin(), m_homes.end());
    } else {
        m_firstLetter = alphabet::nextFirstLetter(m_firstLetter);
        // Stored at once, so a scene built later starts from this set.
        L7_STORE = m_firstLetter;
    }
    m_celebrationKind = alphabet::drawCelebrationKind();
    showSwitches(true);
    tp::shuffle(m_slots.begin(), m_slots.end());
}
