/*
 * Decides what each jigsaw picture shows and paints it. A plan, made from level and picture number
 * alone, names the place and its things; composing tries random positions for each thing and sorts
 * the result into drawing order, and drawing paints backdrop, shadows and art at any scale. The
 * list of art names comes from the same plan, so it agrees with what is drawn. The random
 * generators are seeded from the numbers, so a picture can be made again, but adding, removing or
 * reordering a random draw changes the draws after it.
 */
#include "jigsaw_scenes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "../art.h"
#include "../canvas.h"
#include "../palette.h"
#include "art_cache.h"
#include "jigsaw_layout.h"
#include "random.h"

namespace assetgen::jigsaw {

namespace {

using content::Backdrop;

// Where a thing of the cast belongs in its scene.
enum class Spot {
    Ground,   // stands on the ground, nearer things lower and larger
    Horizon,  // on the far water at the ground line (a boat, a far dolphin)
    Sky,      // in the air above the ground line
    Float,    // anywhere in the open (under water, in space, in the sky)
};

// A thing that may appear in a scene. The art name is the key for both its bounds and its
// rendering; the size is a base value that the pick's scale and, on the ground, the depth still
// change.
struct Cast {
    const char* art;
    Spot spot;
    double size;  // height as a share of the picture's height, for a thing in front
};

struct Theme {
    Backdrop backdrop;
    // Measured from the top: 0.46 of 564 puts the line at about y = 259.
    double ground;  // ground line, fraction of the height
    // Needs at least one thing that is not Spot::Sky, because the plan takes its hero from those
    // and divides by their number.
    std::vector<Cast> cast;
};

constexpr Spot G = Spot::Ground, H = Spot::Horizon, S = Spot::Sky, F = Spot::Float;

// clang-format off

// The places of levels 4 and 6, each with the things a child expects to meet there.
const std::vector<Theme>& themes() {
    // The position in this list matters: it selects the place for a picture number and also seeds
    // the order of its heroes. Inserting or moving an entry therefore changes existing pictures,
    // while a new count changes level 6's walk and must stay prime to 7.
    static const std::vector<Theme> list = {
        {Backdrop::Farm, 0.46,
         {{"cow", G, .32}, {"pig", G, .22}, {"horse", G, .34}, {"ewe", G, .22},
          {"rooster", G, .2}, {"goat", G, .26}, {"tractor", G, .3}, {"chicken", G, .17},
          {"baby-chick", G, .1}, {"donkey", G, .3}, {"duck", G, .14}, {"sun", S, .17},
          {"bird", S, .09}}},
        {Backdrop::Underwater, 0.82,
         {{"tropical-fish", F, .2}, {"blowfish", F, .2}, {"octopus", F, .3},
          {"dolphin", F, .28}, {"spouting-whale", F, .32}, {"turtle", F, .25},
          {"jellyfish", F, .25}, {"fish", F, .18}, {"squid", F, .25}, {"crab", G, .15},
          {"spiral-shell", G, .12}, {"lobster", G, .18}}},
        {Backdrop::Space, 0.85,
         {{"rocket", F, .38}, {"ringed-planet", F, .28}, {"astronaut-default", F, .34},
          {"flying-saucer", F, .22}, {"satellite", F, .24}, {"full-moon", F, .22},
          {"comet", F, .18}, {"glowing-star", F, .1}, {"star", F, .09}, {"robot", F, .26}}},
        {Backdrop::Forest, 0.5,
         {{"deer", G, .34}, {"fox", G, .22}, {"bear", G, .32}, {"hedgehog", G, .15},
          {"rabbit", G, .16}, {"chipmunk", G, .15}, {"raccoon", G, .22}, {"badger", G, .2},
          {"beaver", G, .22}, {"mushroom", G, .13}, {"snail", G, .1}, {"owl", S, .15},
          {"butterfly", S, .1}, {"bird", S, .09}}},
        {Backdrop::Town, 0.52,
         {{"bus", G, .3}, {"taxi", G, .22}, {"automobile", G, .22}, {"police-car", G, .22},
          {"fire-engine", G, .28}, {"ambulance", G, .26}, {"bicycle", G, .2},
          {"delivery-truck", G, .26}, {"motor-scooter", G, .2}, {"dog", G, .16},
          {"airplane", S, .15}, {"helicopter", S, .17}, {"balloon", S, .13}}},
        {Backdrop::Garden, 0.45,
         {{"sunflower", G, .38}, {"house-with-garden", G, .36}, {"rabbit", G, .16},
          {"cat", G, .2}, {"dog", G, .22}, {"hedgehog", G, .15}, {"potted-plant", G, .2},
          {"tulip", G, .16}, {"rose", G, .14}, {"snail", G, .1}, {"lady-beetle", G, .08},
          {"butterfly", S, .12}, {"honeybee", S, .1}, {"sun", S, .16}}},
        {Backdrop::Snow, 0.5,
         {{"snowman", G, .36}, {"penguin", G, .24}, {"polar-bear", G, .3},
          {"christmas-tree", G, .42}, {"sled", G, .16}, {"deer", G, .3}, {"fox", G, .2},
          {"seal", G, .2}, {"wrapped-gift", G, .13}, {"ice-skate", G, .12},
          {"snowflake", S, .1}, {"cloud-with-snow", S, .16}}},
        {Backdrop::Jungle, 0.55,
         {{"elephant", G, .38}, {"monkey", G, .24}, {"tiger", G, .28}, {"gorilla", G, .3},
          {"orangutan", G, .28}, {"sloth", G, .22}, {"leopard", G, .24}, {"frog", G, .14},
          {"palm-tree", G, .5}, {"banana", G, .12}, {"parrot", S, .17}, {"butterfly", S, .1}}},
        {Backdrop::Savanna, 0.5,
         {{"giraffe", G, .52}, {"lion", G, .3}, {"zebra", G, .3}, {"elephant", G, .38},
          {"rhinoceros", G, .28}, {"hippopotamus", G, .26}, {"leopard", G, .24},
          {"eagle", S, .14}, {"bird", S, .08}}},
        {Backdrop::Beach, 0.52,
         {{"umbrella-on-ground", G, .36}, {"palm-tree", G, .5}, {"crab", G, .14},
          {"turtle", G, .18}, {"bucket", G, .14}, {"spiral-shell", G, .09},
          {"volleyball", G, .12}, {"ice-cream", G, .18}, {"sailboat", H, .16},
          {"ship", H, .18}, {"dolphin", H, .13}}},
        {Backdrop::Pond, 0.46,
         {{"duck", G, .17}, {"swan", G, .24}, {"frog", G, .14}, {"turtle", G, .17},
          {"goose", G, .22}, {"otter", G, .22}, {"beaver", G, .22}, {"lotus", G, .12},
          {"snail", G, .1}, {"butterfly", S, .1}, {"bird", S, .08}, {"sun", S, .15}}},
        {Backdrop::Night, 0.55,
         {{"owl", G, .2}, {"house", G, .38}, {"tent", G, .3}, {"cat", G, .18},
          {"hedgehog", G, .14}, {"fox", G, .2}, {"rabbit", G, .15}, {"full-moon", S, .2},
          {"shooting-star", S, .14}, {"glowing-star", S, .08}, {"star", S, .07}}},
        // Everything here flies: the open sky is the stage, the grass only a strip below.
        {Backdrop::Sky, 0.84,
         {{"airplane", F, .24}, {"helicopter", F, .24}, {"kite", F, .24}, {"rainbow", F, .3},
          {"parachute", F, .26}, {"balloon", F, .17}, {"dove", F, .16}, {"eagle", F, .2},
          {"small-airplane", F, .22}, {"sun", S, .18}, {"bird", S, .09}}},
        {Backdrop::Desert, 0.5,
         {{"camel", G, .36}, {"two-hump-camel", G, .36}, {"cactus", G, .32},
          {"lizard", G, .14}, {"palm-tree", G, .46}, {"turtle", G, .14}, {"eagle", S, .14}}},
        {Backdrop::Party, 0.56,
         {{"birthday-cake", G, .3}, {"teddy-bear", G, .28}, {"wrapped-gift", G, .18},
          {"cupcake", G, .14}, {"party-popper", G, .16}, {"lollipop", G, .18},
          {"ice-cream", G, .18}, {"balloon", S, .2}, {"confetti-ball", S, .16},
          {"pinata", S, .2}}},
        {Backdrop::Kitchen, 0.55,
         {{"red-apple", G, .22}, {"banana", G, .22}, {"watermelon", G, .26},
          {"pineapple", G, .34}, {"teapot", G, .3}, {"bread", G, .2}, {"cherries", G, .2},
          {"strawberry", G, .17}, {"cheese-wedge", G, .18}, {"pancakes", G, .22},
          {"grapes", G, .22}, {"pear", G, .22}, {"carrot", G, .22}}},
        {Backdrop::Room, 0.52,
         {{"teddy-bear", G, .3}, {"robot", G, .3}, {"kick-scooter", G, .3}, {"drum", G, .2},
          {"soccer-ball", G, .14}, {"game-die", G, .12}, {"yo-yo", G, .14},
          {"puzzle-piece", G, .14}, {"books", G, .16}, {"crayon", G, .14},
          {"locomotive", G, .2}, {"kite", S, .2}, {"balloon", S, .15}}},
        {Backdrop::Stage, 0.6,
         {{"guitar", G, .36}, {"drum", G, .24}, {"violin", G, .3}, {"saxophone", G, .3},
          {"trumpet", G, .18}, {"banjo", G, .3}, {"accordion", G, .22}, {"long-drum", G, .26},
          {"microphone", G, .26}, {"musical-note", S, .12}, {"musical-notes", S, .14}}},
        {Backdrop::Field, 0.45,
         {{"goal-net", G, .32}, {"soccer-ball", G, .14}, {"basketball", G, .14},
          {"trophy", G, .24}, {"bicycle", G, .24}, {"volleyball", G, .14},
          {"rugby-football", G, .13}, {"tennis", G, .11}, {"kick-scooter", G, .26},
          {"flying-disc", S, .12}, {"kite", S, .2}}},
        {Backdrop::Candy, 0.5,
         {{"birthday-cake", G, .32}, {"soft-ice-cream", G, .26}, {"lollipop", G, .26},
          {"ice-cream", G, .24}, {"doughnut", G, .18}, {"cupcake", G, .2}, {"cookie", G, .16},
          {"chocolate-bar", G, .2}, {"shortcake", G, .2}, {"custard", G, .18},
          {"candy", G, .14}}},
        {Backdrop::Meadow, 0.5,
         {{"locomotive", G, .3}, {"railway-car", G, .26}, {"deciduous-tree", G, .46},
          {"cow", G, .2}, {"ewe", G, .17}, {"horse", G, .26}, {"house", G, .3},
          {"sun", S, .16}, {"bird", S, .08}, {"balloon", S, .13}}},
        {Backdrop::Bathroom, 0.55,
         {{"bathtub", G, .4}, {"duck", G, .15}, {"soap", G, .13}, {"sponge", G, .13},
          {"toothbrush", G, .22}, {"lotion-bottle", G, .2}, {"roll-of-paper", G, .14},
          {"bubbles", S, .16}}},
        {Backdrop::Classroom, 0.56,
         {{"backpack", G, .28}, {"globe-showing-americas", G, .24}, {"abacus", G, .26},
          {"books", G, .18}, {"artist-palette", G, .2}, {"pencil", G, .22}, {"crayon", G, .16},
          {"notebook", G, .16}, {"straight-ruler", G, .16}, {"teddy-bear", G, .2},
          {"alarm-clock", S, .14}}},
        {Backdrop::Meadow, 0.5,
         {{"horse", G, .32}, {"deer", G, .32}, {"sunflower", G, .34}, {"rabbit", G, .15},
          {"hedgehog", G, .14}, {"mushroom", G, .12}, {"snail", G, .1},
          {"lady-beetle", G, .08}, {"rainbow", S, .28}, {"kite", S, .18},
          {"butterfly", S, .11}, {"sun", S, .16}}},
    };
    return list;
}

// Level 5: one named thing each, big, in a friendly place, with a few small things around.
struct Named {
    // The word that is spoken for the picture; it need not match the art, as "Car" shows
    // "automobile" and "Fish" shows "tropical-fish".
    const char* name;
    Cast hero;
    Backdrop backdrop;
    double ground;
    std::vector<Cast> extras;
};

const std::vector<Named>& named() {
    // Entry k - 1 gives both picture k and its spoken name, so the two stay paired when the list
    // is reordered. It needs an entry for each of the kLevel5Pictures numbers.
    static const std::vector<Named> list = {
        {"Cow", {"cow", G, .56}, Backdrop::Farm, 0.46,
         {{"sun", S, .16}, {"baby-chick", G, .1}, {"bird", S, .08}}},
        {"Lion", {"lion", G, .56}, Backdrop::Savanna, 0.5, {{"bird", S, .08}}},
        {"Elephant", {"elephant", G, .6}, Backdrop::Jungle, 0.55,
         {{"parrot", S, .14}, {"butterfly", S, .09}}},
        {"Rabbit", {"rabbit", G, .52}, Backdrop::Meadow, 0.5,
         {{"sun", S, .15}, {"butterfly", S, .09}, {"carrot", G, .14}}},
        {"Penguin", {"penguin", G, .58}, Backdrop::Snow, 0.5,
         {{"snowflake", S, .09}, {"snowflake", S, .07}}},
        {"Fish", {"tropical-fish", F, .46}, Backdrop::Underwater, 0.82,
         {{"spiral-shell", G, .1}, {"fish", F, .1}}},
        {"Turtle", {"turtle", G, .44}, Backdrop::Beach, 0.52,
         {{"spiral-shell", G, .08}, {"sailboat", H, .14}}},
        {"Butterfly", {"butterfly", F, .5}, Backdrop::Garden, 0.45,
         {{"tulip", G, .16}, {"sunflower", G, .3}}},
        {"Car", {"automobile", G, .44}, Backdrop::Town, 0.52,
         {{"bird", S, .08}, {"balloon", S, .12}}},
        {"Bus", {"bus", G, .5}, Backdrop::Town, 0.52, {{"sun", S, .14}}},
        {"Train", {"locomotive", G, .5}, Backdrop::Meadow, 0.5,
         {{"sun", S, .15}, {"deciduous-tree", G, .3}}},
        {"Airplane", {"airplane", F, .46}, Backdrop::Sky, 0.84,
         {{"sun", S, .16}, {"bird", S, .08}}},
        {"Rocket", {"rocket", F, .56}, Backdrop::Space, 0.85,
         {{"ringed-planet", F, .16}, {"star", F, .07}, {"glowing-star", F, .08}}},
        {"Apple", {"red-apple", G, .54}, Backdrop::Kitchen, 0.55, {}},
        {"Banana", {"banana", G, .48}, Backdrop::Kitchen, 0.55, {}},
    };
    return list;
}

// clang-format on

struct Pick {
    Cast cast;
    // Multiplies the cast's size: 1 in level 5, where the table already holds the final sizes.
    double scale = 1;
    bool hero = false;
};

struct Plan {
    Backdrop backdrop = Backdrop::Meadow;
    double ground = 0.5;
    // Used three times: as it is for choosing the things, mixed for placing them, and handed on to
    // the backdrop.
    unsigned seed = 0;
    std::vector<Pick> picks;
};

// Which things a picture shows, and how large: decided from the numbers alone.
Plan plan(int level, int number) {
    Plan p;
    // Level 6, number 3 gives 6003; seeds of different levels stay apart while numbers are below
    // 1000.
    p.seed = unsigned(level * 1000 + number);
    content::Random rnd(p.seed);
    if (level == 5) {
        // at() throws for a number outside the list; 0 wraps to a huge index and throws as well.
        const Named& n = named().at(std::size_t(number - 1));
        p.backdrop = n.backdrop;
        p.ground = n.ground;
        p.picks.push_back({n.hero, 1, true});
        for (const Cast& c : n.extras) p.picks.push_back({c, 1, false});
        return p;
    }
    const auto& all = themes();
    const int count = int(all.size());
    // Level 6 walks the places in another order (7 is prime to their count), so its fifteen
    // scenes are fifteen different places; level 4 goes round them in order.
    const int index = level == 6 ? (number * 7 + 2) % count : (number - 1) % count;
    // Counts how often level 4 has been round the places. With 24 places, pictures 1, 25 and 49
    // are all the farm, in rounds 0, 1 and 2.
    const int round = level == 6 ? 0 : (number - 1) / count;
    const Theme& t = all[std::size_t(index)];
    p.backdrop = t.backdrop;
    p.ground = t.ground;
    std::vector<Cast> front, sky;
    // Only Spot::Sky things go to the sky list. Floating and horizon things count as front and can
    // become the hero.
    for (const Cast& c : t.cast) (c.spot == Spot::Sky ? sky : front).push_back(c);
    // One order per place, so each round of a place gets another hero.
    content::Random order(unsigned(index) * 131u + 7u);
    // Shuffled with the place's own generator, not the picture's, so the order is the same in each
    // round. Level 6 uses round 0 and so shares its hero with level 4's first visit to that place.
    order.shuffle(front);
    // Steps of three through that fixed order: the farm has 11 front things, so rounds 0, 1 and 2
    // take the ones at 0, 3 and 6.
    const std::size_t heroAt = std::size_t(round * 3) % front.size();
    std::rotate(front.begin(), front.begin() + std::ptrdiff_t(heroAt), front.end());
    std::vector<Cast> rest(front.begin() + 1, front.end());
    // The companions come from the picture's own generator, so they vary between rounds of a
    // place.
    rnd.shuffle(rest);
    rnd.shuffle(sky);
    // Level 6 is busier: more and smaller things make more pieces look alike.
    const bool busy = level == 6;
    const int more = busy ? 6 + rnd.below(3) : 3 + rnd.below(2);
    // Capped by what the place has: Underwater, Space and Kitchen list nothing for the sky and get
    // 0. The loop below caps the front things likewise; level 6's desert wants at least six
    // companions but has five, so it shows them all.
    const int up = std::min(int(sky.size()), busy ? 2 + rnd.below(2) : 1 + rnd.below(2));
    const double scale = busy ? 0.85 : 1.15;
    // The hero must be the first pick: composeScene places it before anything else is in the way.
    // A cow of size .32 comes to .32 * 1.35 = .432 of the height in level 4, before the depth
    // factor.
    p.picks.push_back({front[0], busy ? 1.1 : 1.35, true});
    for (int i = 0; i < more && i < int(rest.size()); ++i)
        p.picks.push_back({rest[std::size_t(i)], scale, false});
    for (int i = 0; i < up; ++i) p.picks.push_back({sky[std::size_t(i)], scale, false});
    return p;
}

// A rectangle in picture pixels from the top left corner, y down.
struct Box {
    double x0, y0, x1, y1;
    // Each side is clamped by itself. Otherwise boxes apart on both axes would give two negative
    // sides, whose product is a positive area.
    double area() const { return std::max(0.0, x1 - x0) * std::max(0.0, y1 - y0); }
};

// Share of the smaller box that the two boxes have in common.
double overlap(const Box& a, const Box& b) {
    const Box i{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                std::min(a.y1, b.y1)};
    // Dividing by the smaller box makes a hidden small thing count fully: a 50 x 50 box inside a
    // 200 x 200 one gives 2500 / 2500 = 1. The lower limit of 1 avoids dividing by zero for empty
    // boxes.
    return i.area() / std::max(1.0, std::min(a.area(), b.area()));
}

}  // namespace

// An unknown level has 0 pictures, so a loop over its numbers does nothing.
int pictureCount(int level) {
    switch (level) {
        case 4:
            return kLevel4Pictures;
        case 5:
            return kLevel5Pictures;
        case 6:
            return kLevel6Pictures;
        default:
            return 0;
    }
}

// Feeds the recipes of the picture jobs, so it must run the same plan as composeScene. Names come
// in pick order and can repeat, like the two snowflakes around level 5's penguin.
std::vector<std::string> castNames(int level, int number) {
    std::vector<std::string> names;
    for (const Pick& p : plan(level, number).picks) names.push_back(p.cast.art);
    return names;
}

std::string level5Name(int number) {
    return named().at(std::size_t(number - 1)).name;
}

Scene composeScene(int level, int number, const std::string& artDir) {
    const Plan p = plan(level, number);
    const double W = kPictureW, Hh = kPictureH;
    const double ground = p.ground * Hh;
    const double margin = 10;
    // Gives placing a seed of its own, apart from the one plan() used. The product wraps in
    // unsigned arithmetic, and as the factor is odd, different picture seeds stay different.
    content::Random rnd(p.seed * 2654435761u + 1u);
    Scene scene;
    scene.backdrop = p.backdrop;
    scene.ground = p.ground;
    scene.seed = p.seed;
    std::vector<Box> taken;
    std::vector<std::pair<double, Actor>> placed;  // drawing key (feet height), actor

    // The picks are placed in order, each one avoiding those before it. The hero meets an empty
    // picture, so its first candidate scores 0 and is taken.
    for (const Pick& pick : p.picks) {
        const auto bounds = artBounds(artDir, pick.cast.art);
        // Width over height of the art's bounds. Without bounds the thing is laid out as a square;
        // art that can't be loaded shows up later, when drawScene returns false.
        const double aspect =
            bounds ? (bounds->x1 - bounds->x0) / std::max(1e-3, bounds->y1 - bounds->y0) : 1.0;
        const Spot spot = pick.cast.spot;
        const double baseH = pick.cast.size * pick.scale * Hh;
        // Level 5's one thing stands in the middle; the other heroes near it.
        const double spread = level == 5 ? 0.06 : 0.2;
        Actor best;
        double bestScore = 1e9, bestKey = 0;
        // A few candidate places; the one that covers the least of what is placed wins.
        const int tries = pick.hero ? 12 : 30;
        for (int t = 0; t < tries; ++t) {
            double h = baseH, feet = 0;
            switch (spot) {
                case Spot::Ground: {
                    // The feet stay below the ground line and a little above the lower edge. A cow
                    // beside the hero on level 4's farm has baseH = .32 * 1.15 * 564, about 208
                    // px: at f = 0 it is about 129 px high with feet near y = 299, at f = 1 about
                    // 228 px with feet near y = 550.
                    const double top = ground + 0.07 * Hh, bottom = 0.975 * Hh;
                    // Heroes keep to the front part of the ground, where the depth factor is about
                    // 1 (0.98 to 1.076).
                    const double f = pick.hero ? rnd.range(0.75, 0.95) : rnd.unit();
                    feet = top + (bottom - top) * f;
                    h = baseH * (0.62 + 0.48 * f);  // farther things are smaller
                    break;
                }
                case Spot::Horizon:
                    // From about 17 px above the ground line to 6 px below it.
                    feet = ground - 0.03 * Hh + rnd.range(0, 0.04 * Hh);
                    break;
                case Spot::Sky: {
                    // The smallest feet height leaves 5% of the picture free above the thing. If
                    // it can't fit above the ground line, bottom is raised to top, so the range is
                    // never reversed.
                    const double top = 0.05 * Hh + h, bottom = std::max(top, ground - 0.05 * Hh);
                    feet = rnd.range(top, bottom);
                    break;
                }
                case Spot::Float: {
                    // Level 5's butterfly needs this limit: at .5 of the height its top is .55,
                    // while its garden's ground line less .02 is .43, so bottom becomes .55 too
                    // and only the hero's small shift moves it.
                    const double top = 0.05 * Hh + h, bottom = std::max(top, ground - 0.02 * Hh);
                    feet = pick.hero ? (top + bottom) / 2 + rnd.range(-0.04, 0.04) * Hh
                                     : rnd.range(top, bottom);
                    break;
                }
            }
            // The feet stay where they are and the thing shrinks until its head is at least 2%
            // below the upper edge.
            h = std::min(h, feet - 0.02 * Hh);
            // Limits the width to the 548 px between the margins, which keeps span from going
            // negative. The height then follows, so the art isn't distorted: at aspect 3, a height
            // of 200 becomes 548 / 3, about 183.
            const double w = std::min(h * aspect, W - 2 * margin);
            h = w / aspect;
            const double span = W - 2 * margin - w;
            const double at = pick.hero ? rnd.range(0.5 - spread, 0.5 + spread) : rnd.unit();
            // at = 0 touches the left margin and at = 1 the right one. A thing 148 wide has span
            // 400, so at = 0.5 gives 10 + 74 + 200 = 284, the middle.
            const double cx = margin + w / 2 + span * at;
            const Box box{cx - w / 2, feet - h, cx + w / 2, feet};
            double score = 0;
            // A sum over all placed things, so covering two of them a little can cost more than
            // covering one.
            for (const Box& b : taken) score += overlap(box, b);
            if (score < bestScore) {
                bestScore = score;
                best = Actor{pick.cast.art, box.x0, box.y0, w, h, false, spot == Spot::Ground};
                // Standing things sort by their feet, which are above 0; the negative keys put sky
                // and floating things first and the horizon between them and the ground.
                bestKey = spot == Spot::Ground ? feet : spot == Spot::Horizon ? -1 : -2;
            }
            // Nothing is covered, so no other try can be better. Stopping early also uses fewer
            // random draws, so a change to one thing's size can move the things placed after it.
            if (score == 0) break;
        }
        // Drawn once for the chosen place, not for each try. Mirroring happens inside the box, so
        // the overlap scores still hold.
        best.mirrored = rnd.unit() < 0.35;
        taken.push_back({best.x, best.y, best.x + best.w, best.y + best.h});
        placed.push_back({bestKey, best});
    }
    // Flying and far things first, then what stands, from the back to the front.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Equal keys keep their pick order through the stable sort: a floating hero, picked first, is
    // drawn before the other floating things and may be partly covered by them.
    for (auto& pa : placed) scene.actors.push_back(std::move(pa.second));
    return scene;
}

// Gives false at the first art that can't be had, with the surface already partly painted, so the
// caller must not use it then.
bool drawScene(cairo_t* cr, const Scene& scene, const std::string& artDir, double scale) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    // A jigsaw picture must be opaque everywhere, or the board shows through the pieces; some
    // backdrops leave soft or see-through parts, so they go over a solid cream.
    cairo_rectangle(cr, 0, 0, kPictureW, kPictureH);
    setColor(cr, pal::kCream);
    cairo_fill(cr);
    // Runs under the scaled transform, in full picture units and with the scene's seed, so
    // thumbnail and full picture ask for the same backdrop.
    content::drawBackdrop(cr, kPictureW, kPictureH, scene.backdrop, scene.seed, scene.ground);
    cairo_restore(cr);
    for (const Actor& a : scene.actors) {
        // Art is rendered at the size it is shown, in the pixels of `cr`.
        const double x = a.x * scale, y = a.y * scale, w = a.w * scale, h = a.h * scale;
        // Scaling the numbers instead of `cr` avoids resampling a large bitmap: in a thumbnail
        // with scale 200 / 564, a thing 282 high is rendered at 100 px. At least one pixel is kept
        // on each side, however small the thing gets.
        const int iw = std::max(1, int(std::lround(w))), ih = std::max(1, int(std::lround(h)));
        if (a.grounded) {
            // A soft shadow where it stands, falling a little to the lower right.
            cairo_save(cr);
            cairo_translate(cr, x + w * 0.53, y + h - h * 0.015);
            // Squashes the unit circle below into a flat ellipse: a thing 200 px wide gets radii
            // of 92 and 15. Things less than 40 picture units wide keep a minimum height, so their
            // shadow doesn't thin out to a line.
            cairo_scale(cr, w * 0.46, std::max(3.0 * scale, w * 0.075));
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            fillRadial(cr, 0, 0, 1, pal::kShadow.withAlpha(0.3), pal::kShadow.withAlpha(0));
            cairo_restore(cr);
        }
        const auto img = content::sharedArt(artDir, a.art, iw, ih);
        if (!img) return false;
        cairo_save(cr);
        if (a.mirrored) {
            // Moves to the right edge first, because the flip makes x run leftwards: the art's
            // column 0 lands at x + iw and its last one at x. It uses iw, the bitmap's real width,
            // not the unrounded w.
            cairo_translate(cr, x + iw, y);
            cairo_scale(cr, -1, 1);
        } else {
            cairo_translate(cr, x, y);
        }
        img->paint(cr, 0, 0);
        cairo_restore(cr);
    }
    return true;
}

}  // namespace assetgen::jigsaw
