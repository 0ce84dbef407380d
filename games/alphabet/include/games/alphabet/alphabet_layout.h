// The alphabet game's fixed places and its walk through the alphabet.
#pragma once

#include <array>
#include <string>

#include "engine/types.h"

namespace alphabet {

/// Where the three letters wait, top to bottom, before any shuffle.
inline constexpr std::array<tp::Vec2, 3> kHomes{{{100, 570}, {100, 350}, {100, 130}}};
/// The six places an outline can stand on, before the shuffle (the rows start at 310 and 300).
inline constexpr std::array<tp::Vec2, 6> kBoardSlots{
    {{310, 500}, {550, 500}, {790, 500}, {300, 200}, {540, 200}, {780, 200}}};

/// The first letter (an index into the 26 letter numbers) of the set after the one that starts
/// at `first`, in order mode: 0, 3, ..., 18, 21, then 23 (so the last set is 24, 25, 26, sharing
/// letter 24 with the one before), then 0 again. Never beyond 23, whatever it is given.
int nextFirstLetter(int first);

/// The pictures of letter number n (1 to 26): capitals when `capitals` (ALPHA_BOOL set), small
/// letters otherwise. The card is the same in both styles.
std::string letterPicture(int n, bool capitals);
std::string outlinePicture(int n, bool capitals);
std::string cardPicture(int n);

/// The celebration kind of a set: 1 or 2, at random.
int drawCelebrationKind();

}  // namespace alphabet
