/*
 * Builds the content of one spot-the-difference scene from its number alone: scene() takes a theme
 * from the fixed table, lays out a jittered grid of places, drops those too near the large things
 * and fills the rest with names from the theme's pools. The first five places become the five
 * differences, and up to seven more hold things that look the same in both halves. A single seeded
 * random stream drives every choice, so the drawing code and the plist code can each call scene(n)
 * and get the same result, as long as the order of the random calls is the same. differencePoint()
 * then turns a difference into the y-up point that is written to the data file.
 */
#include "differences_layout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "random.h"

namespace assetgen::content::differences {

namespace {

using B = Backdrop;

// A large thing at a fixed position. Its size does double duty: it is the side of the drawn
// square, and it sets the radius of the circle around it that scene() keeps free of small things.
struct Big {
    // Looked up as art by this exact text. drawHalf() gives up on the whole picture if the art for
    // one name cannot be had, so a misspelt name costs both the picture and its thumbnail.
    const char* name;
    // The centre in pixels of one half, y down; drawThing() subtracts half the size to get the
    // corner.
    double x, y;
    int size;
};

// What a scene is made of. Small things above the ground line come from `up` (birds, kites,
// things on a wall), those below from `down`. Recolouring shows only on colourful things of one
// main colour, so the recoloured one is always one of `vivid`: the hues of a many-coloured thing
// (a rainbow lollipop, a pile of books) turned round still look the same. No pool holds a plain
// white cloud: on the pale sky, among the backdrop's own clouds, one more is not seen at a glance.
struct Theme {
    Backdrop backdrop;
    // Fraction of the half's height, measured from the top. It goes to the backdrop painter and
    // also decides which pool a place draws from, so moving it changes the choice of things as
    // well as the background.
    double ground;
    // May be empty, as for the classroom; then no place is blocked and all 30 stay available.
    std::vector<Big> statics;
    // A vivid name is used only where the pool of that place holds it too, so each theme needs at
    // least one vivid name that is also in `up` or `down`. The three lists have the same type, so
    // a row with two of them exchanged still compiles.
    std::vector<const char*> up, down, vivid;
};

// Row k belongs to scene k + 1. There are 25 rows for 25 pictures, so each picture has its own row
// even where two share a backdrop. Inserting or reordering rows gives other pictures new content;
// changing one row affects only its own picture.
const std::vector<Theme>& themes() {
    static const std::vector<Theme> all = {
        {B::Meadow,
         0.34,
         {{"deciduous-tree", 110, 250, 190}, {"house", 400, 250, 170}},
         {"bird", "butterfly", "kite", "balloon", "honeybee", "sun-behind-cloud"},
         {"dog", "rabbit", "soccer-ball", "tulip", "sunflower", "snail", "mushroom", "lady-beetle",
          "red-apple", "teddy-bear"},
         {"tulip", "red-apple", "sunflower", "lady-beetle", "balloon", "kite"}},
        {B::Farm,
         0.34,
         {{"hut", 400, 240, 170}, {"tractor", 120, 330, 150}},
         {"bird", "butterfly", "sun", "rainbow"},
         {"chicken", "pig", "ewe", "cow", "duck", "baby-chick", "egg", "carrot", "ear-of-corn",
          "horse", "rooster", "dog"},
         {"carrot", "rooster", "baby-chick", "ear-of-corn"}},
        {B::Underwater,
         0.8,
         {{"coral", 100, 560, 160}, {"spouting-whale", 380, 130, 170}},
         {"tropical-fish", "fish", "blowfish", "crab", "spiral-shell", "shrimp", "squid", "lobster",
          "jellyfish", "turtle", "dolphin", "octopus"},
         {"tropical-fish", "fish", "blowfish", "crab", "spiral-shell", "shrimp", "squid", "lobster",
          "jellyfish", "turtle", "dolphin", "octopus"},
         {"tropical-fish", "crab", "octopus", "shrimp", "lobster", "blowfish"}},
        {B::Space,
         0.8,
         {{"ringed-planet", 130, 140, 170}, {"rocket", 390, 470, 180}},
         {"glowing-star", "star", "comet", "satellite", "flying-saucer", "full-moon", "alien",
          "astronaut-default", "telescope", "crescent-moon"},
         {"glowing-star", "star", "comet", "satellite", "flying-saucer", "full-moon", "alien",
          "astronaut-default", "telescope", "crescent-moon"},
         {"glowing-star", "star", "flying-saucer", "alien"}},
        {B::Snow,
         0.34,
         {{"snowman", 120, 330, 180}, {"christmas-tree", 400, 280, 190}},
         {"snowflake", "bird", "sun-behind-cloud"},
         {"penguin", "polar-bear", "gloves", "scarf", "sled", "ice-skate", "hot-beverage",
          "wrapped-gift", "bell", "skis"},
         {"gloves", "scarf", "wrapped-gift", "bell"}},
        {B::Beach,
         0.4,
         {{"palm-tree", 90, 320, 200}, {"umbrella-on-ground", 400, 330, 170}},
         {"sailboat", "bird", "sun", "rainbow"},
         {"crab", "spiral-shell", "bucket", "soft-ice-cream", "watermelon", "thong-sandal",
          "sunglasses", "seal", "tropical-drink"},
         {"crab", "bucket", "watermelon", "thong-sandal", "tropical-drink"}},
        {B::Kitchen,
         0.3,
         {{"basket", 120, 520, 170}, {"teapot", 400, 470, 150}},
         {"teacup-without-handle", "hot-beverage", "mantelpiece-clock", "framed-picture"},
         {"red-apple", "banana", "grapes", "pear", "cherries", "lemon", "tangerine", "strawberry",
          "carrot", "watermelon", "broccoli", "kiwi-fruit", "blueberries"},
         {"red-apple", "lemon", "tangerine", "strawberry", "cherries", "grapes"}},
        {B::Room,
         0.34,
         {{"teddy-bear", 110, 470, 180}, {"nesting-dolls", 400, 260, 130}},
         {"kite", "balloon", "framed-picture"},
         {"yo-yo", "soccer-ball", "puzzle-piece", "game-die", "drum", "wrapped-gift", "crayon",
          "magic-wand", "rocket", "automobile"},
         {"yo-yo", "puzzle-piece", "drum", "wrapped-gift", "crayon", "balloon"}},
        {B::Town,
         0.34,
         {{"house", 120, 250, 170}, {"office-building", 400, 220, 190}},
         {"bird", "balloon", "sun-behind-cloud", "airplane"},
         {"automobile", "bus", "taxi", "bicycle", "police-car", "fire-engine", "dog",
          "vertical-traffic-light", "delivery-truck", "motor-scooter", "ambulance"},
         {"automobile", "taxi", "bus", "fire-engine", "motor-scooter"}},
        {B::Forest,
         0.34,
         {{"evergreen-tree", 90, 300, 200}, {"deciduous-tree", 420, 300, 190}},
         {"owl", "bird", "butterfly", "maple-leaf"},
         {"fox", "hedgehog", "mushroom", "chipmunk", "deer", "snail", "chestnut", "fallen-leaf",
          "bear", "rabbit"},
         {"mushroom", "fox", "maple-leaf", "fallen-leaf"}},
        {B::Garden,
         0.34,
         {{"sunflower", 90, 300, 170}, {"potted-plant", 420, 300, 150}},
         {"butterfly", "honeybee", "bird", "lady-beetle"},
         {"tulip", "rose", "hibiscus", "blossom", "cherry-blossom", "four-leaf-clover", "snail",
          "lady-beetle", "seedling", "herb", "mushroom"},
         {"tulip", "rose", "hibiscus", "blossom"}},
        {B::Jungle,
         0.34,
         {{"palm-tree", 90, 300, 210}, {"gorilla", 410, 330, 170}},
         {"parrot", "butterfly", "banana", "monkey-face"},
         {"snake", "lizard", "frog", "tiger-face", "crocodile", "turtle", "sloth", "pineapple",
          "coconut", "mango", "hibiscus"},
         {"parrot", "frog", "pineapple", "hibiscus", "mango"}},
        {B::Savanna,
         0.34,
         {{"giraffe", 100, 300, 220}, {"elephant", 400, 330, 190}},
         {"bird", "butterfly", "sun"},
         {"zebra", "hippopotamus", "rhinoceros", "flamingo", "peacock", "koala", "panda", "parrot",
          "frog", "turtle"},
         {"flamingo", "peacock", "parrot", "frog"}},
        {B::Night,
         0.4,
         {{"full-moon", 400, 110, 140}, {"house", 120, 330, 170}},
         {"glowing-star", "star", "bat", "comet", "owl"},
         {"owl", "hedgehog", "fox", "mushroom", "candle", "tent", "rabbit", "cat"},
         {"glowing-star", "star", "mushroom", "fox"}},
        {B::Party,
         0.34,
         {{"birthday-cake", 256, 470, 170}},
         {"balloon", "party-popper", "framed-picture"},
         {"wrapped-gift", "confetti-ball", "lollipop", "candy", "cupcake", "crown", "teddy-bear",
          "ice-cream", "doughnut", "balloon"},
         {"balloon", "wrapped-gift", "candy", "cupcake"}},
        {B::Pond,
         0.34,
         {{"deciduous-tree", 80, 250, 180}, {"swan", 400, 480, 130}},
         {"butterfly", "bird", "honeybee"},
         {"frog", "duck", "fish", "turtle", "lotus", "snail", "tropical-fish", "tulip"},
         {"frog", "lotus", "fish", "tropical-fish", "tulip"}},
        {B::Bathroom,
         0.34,
         {{"bathtub", 256, 470, 230}},
         {"bubbles", "soap", "mirror"},
         {"soap", "sponge", "toothbrush", "duck", "lotion-bottle", "roll-of-paper", "bubbles",
          "basket", "shower"},
         {"sponge", "soap", "lotion-bottle", "duck"}},
        {B::Stage,
         0.34,
         {{"musical-keyboard", 256, 560, 180}},
         {"musical-note", "musical-notes", "microphone"},
         {"guitar", "drum", "accordion", "microphone", "maracas", "long-drum", "musical-keyboard",
          "headphone", "bell"},
         {"guitar", "drum", "maracas", "accordion"}},
        {B::Field,
         0.34,
         {{"goal-net", 256, 250, 200}},
         {"bird", "kite", "sun-behind-cloud"},
         {"soccer-ball", "basketball", "tennis", "baseball", "volleyball", "american-football",
          "running-shoe", "sports-medal", "flying-disc", "badminton"},
         {"basketball", "tennis", "flying-disc", "running-shoe"}},
        {B::Classroom,
         0.34,
         {},
         {"mantelpiece-clock", "framed-picture", "artist-palette"},
         {"books", "pencil", "crayon", "scissors", "straight-ruler", "globe-showing-americas",
          "abacus", "backpack", "notebook", "paintbrush", "red-apple"},
         {"crayon", "backpack", "red-apple"}},
        {B::Desert,
         0.34,
         {{"volcano", 400, 220, 170}, {"sauropod", 120, 330, 200}},
         {"bird", "sun", "rainbow"},
         {"t-rex", "egg", "cactus", "palm-tree", "bone", "rock", "lizard", "dragon", "footprints",
          "mushroom"},
         {"dragon", "lizard", "cactus", "t-rex"}},
        {B::Sky,
         0.8,
         {{"rainbow", 256, 545, 220}, {"sun", 420, 110, 120}},
         {"airplane", "helicopter", "parachute", "bird", "kite", "balloon", "sun-behind-cloud",
          "butterfly", "rocket", "dove", "eagle", "umbrella"},
         {"airplane", "helicopter", "parachute", "bird", "kite", "balloon", "sun-behind-cloud",
          "butterfly", "rocket", "dove", "eagle", "umbrella"},
         {"kite", "balloon", "parachute", "umbrella"}},
        {B::Candy,
         0.34,
         {{"shortcake", 110, 470, 170}},
         {"lollipop", "candy", "balloon"},
         {"cupcake", "cookie", "candy", "lollipop", "chocolate-bar", "ice-cream", "doughnut",
          "custard", "pie", "soft-ice-cream", "shaved-ice", "honey-pot", "cherries"},
         {"cupcake", "candy", "cherries"}},
        {B::Garden,
         0.34,
         {{"basket", 400, 470, 160}, {"seedling", 110, 260, 120}},
         {"butterfly", "honeybee", "bird"},
         {"carrot", "broccoli", "ear-of-corn", "tomato", "eggplant", "potato", "bell-pepper",
          "onion", "garlic", "cucumber", "hot-pepper", "leafy-green", "avocado"},
         {"carrot", "tomato", "eggplant", "bell-pepper", "hot-pepper"}},
        {B::Forest,
         0.34,
         {{"tent", 380, 300, 180}, {"evergreen-tree", 90, 280, 190}},
         {"owl", "bird", "butterfly"},
         {"fire", "flashlight", "backpack", "canoe", "compass", "hiking-boot", "world-map", "fish",
          "mushroom", "hedgehog"},
         {"backpack", "canoe", "flashlight", "mushroom"}},
    };
    return all;
}

// A candidate place for a small thing, as a centre in whole pixels. Because it is whole, the
// rounding in differencePoint() loses nothing and the written point is exactly the drawn centre.
struct Cell {
    int x, y;
};

// Compares the text, since `name` is a std::string. Comparing the pointers would not do: equal
// literals in two lists need not share an address.
bool contains(const std::vector<const char*>& list, const std::string& name) {
    return std::any_of(list.begin(), list.end(), [&](const char* n) { return name == n; });
}

// Names of `pool` not yet used in the scene, in a shuffled order.
class NamePicker {
  public:
    // Keeps a reference to the caller's generator instead of a copy, so its picks advance the same
    // stream as the rest of scene(). The generator must outlive the picker.
    NamePicker(Random& rnd) : m_rnd(rnd) {}
    // Collects the names of the pool not yet used, draws one evenly by index and records it. The
    // pool must hold at least one name, because it is also the fallback when nothing is free.
    std::string pick(const std::vector<const char*>& pool) {
        std::vector<const char*> free;
        for (const char* n : pool)
            if (!m_used.count(n)) free.push_back(n);
        // A small pool may run out; a repeated thing is still a fair picture.
        const auto& from = free.empty() ? pool : free;
        const std::string name = from[std::size_t(m_rnd.below(int(from.size())))];
        m_used.insert(name);
        return name;
    }

  private:
    Random& m_rnd;
    // Shared by all pools of the scene, so a name listed in both `up` and `down` is not picked
    // from one again after the other while unused names remain.
    std::set<std::string> m_used;
};

}  // namespace

// Numbers start at 1, as n - 1 is the row in the table. The order of the steps below is part of
// the result: one random call added, removed or moved changes the later choices, and with them
// both the picture and its points.
Scene scene(int n) {
    const auto& all = themes();
    const Theme& t = all[std::size_t(n - 1) % all.size()];
    // The seed depends on n only, giving 7360 for scene 1 and 14709 for scene 2, so repeated calls
    // for the same scene agree.
    Random rnd(std::uint64_t(n) * 7349 + 11);
    Scene s{t.backdrop, t.ground, {}, {}, {}};
    for (const Big& b : t.statics) s.statics.push_back({b.name, b.x, b.y, b.size, false});

    // A loose grid of places, clear of the large things, each far enough from the edges that
    // its tolerance box stays inside the half.
    std::vector<Cell> cells;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 5; ++col) {
            // Centres run from 48 to 464 across and from 72 to 588 down. Even the grown thing, 34
            // to each side, therefore spans at most 14 to 498 and 38 to 622 in a half of 512 x
            // 656. Neighbouring centres stay at least 84 apart along the grid, more than the 64
            // that a grown and an ordinary thing need.
            const Cell c{56 + 100 * col + int(std::lround(rnd.range(-8, 8))),
                         80 + 100 * row + int(std::lround(rnd.range(-8, 8)))};
            // Tested centre to centre. The meadow's tree at (110, 250) with size 190 blocks a
            // radius of 95 + 12 = 107: the place near (56, 280) is about 62 away and is dropped,
            // the one near (56, 380) is about 141 away and stays.
            const bool blocked = std::any_of(t.statics.begin(), t.statics.end(), [&](const Big& b) {
                return std::hypot(c.x - b.x, c.y - b.y) < b.size * 0.5 + 12;
            });
            if (!blocked) cells.push_back(c);
        }
    // Without the shuffle the differences would take the first places in the top rows. The large
    // things of a theme must leave at least five places, because cells 0 to 4 are used below by
    // index.
    rnd.shuffle(cells);

    // With ground 0.34 this is about 223, so the two top rows (centres up to 188) use `up` and the
    // other four `down`. With 0.8 it is about 525, and only the bottom row uses `down`.
    const double groundY = t.ground * kHalfH;
    // The return type is written out so that the lambda hands back a reference into the static
    // table; a deduced type would copy the list on each call.
    auto poolAt = [&](const Cell& c) -> const std::vector<const char*>& {
        return c.y < groundY ? t.up : t.down;
    };
    // The recoloured thing needs a place whose pool holds something colourful.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& pool = poolAt(cells[i]);
        // In the farm scene, for example, all vivid names are in `down`, so places above the
        // ground are passed over until the first one below it.
        if (std::any_of(t.vivid.begin(), t.vivid.end(),
                        [&](const char* v) { return contains(pool, v); })) {
            // Swapping keeps the displaced place in the list for another thing. Stopping at the
            // first match leaves the rest of the shuffled order alone.
            std::swap(cells[0], cells[i]);
            break;
        }
    }

    NamePicker names(rnd);
    auto thing = [](const std::string& name, const Cell& c, int size) {
        return Thing{name, double(c.x), double(c.y), size, false};
    };
    // Cells 0-4 are the five differences; the next ones hold the things that stay the same.
    std::vector<const char*> vividHere;
    // Only vivid names that suit this place, so a ground thing is not put in the air merely
    // because it is colourful.
    for (const char* v : t.vivid)
        if (contains(poolAt(cells[0]), v)) vividHere.push_back(v);
    Thing recol = thing(names.pick(vividHere), cells[0], kItemSize);
    // Same name, place and size on both sides; only the flag differs, and drawThing() turns the
    // colours when it is set.
    Thing recolRight = recol;
    recolRight.recoloured = true;

    Thing missing = thing(names.pick(poolAt(cells[1])), cells[1], kItemSize);
    Thing swapLeft = thing(names.pick(poolAt(cells[2])), cells[2], kItemSize);
    // Picked from the same pool and for the same place as the left one. The first pick is already
    // recorded, so the second is another name while the pool still has an unused one.
    Thing swapRight = thing(names.pick(poolAt(cells[2])), cells[2], kItemSize);

    Thing grownLeft = thing(names.pick(poolAt(cells[3])), cells[3], kSmallSize);
    Thing grownRight = grownLeft;
    // The centre stays put, so the thing grows evenly, from 17 to 34 pixels on each side, and one
    // point serves both halves.
    grownRight.size = kGrownSize;

    Thing added = thing(names.pick(poolAt(cells[4])), cells[4], kItemSize);

    // A default Thing has an empty name, which drawThing() skips and differencePoint() takes as
    // the sign to use the other side.
    std::array<Difference, 5> d = {{{Change::Recoloured, recol, recolRight},
                                    {Change::Missing, missing, Thing{}},
                                    {Change::Swapped, swapLeft, swapRight},
                                    {Change::Grown, grownLeft, grownRight},
                                    {Change::Added, Thing{}, added}}};
    // The order of the five in the data file is the order of nothing in particular.
    std::vector<int> order = {0, 1, 2, 3, 4};
    // Moves each difference as a whole, so its two sides stay together. The picture and the point
    // list both read s.differences, so they follow the same order.
    rnd.shuffle(order);
    for (int i = 0; i < 5; ++i)
        s.differences[std::size_t(i)] = d[std::size_t(order[std::size_t(i)])];

    // An end index, not a number of items: with 20 free places it is 12 and seven items follow,
    // with 9 it is 9 and four follow, with exactly 5 the loop does not run.
    const std::size_t itemCount = std::min<std::size_t>(cells.size(), 5 + 7);
    for (std::size_t i = 5; i < itemCount; ++i)
        s.items.push_back(thing(names.pick(poolAt(cells[i])), cells[i], kItemSize));
    return s;
}

// Needs at least one side with a name. An added thing has an empty left side, so its right side
// gives the point; for the other kinds the left one does.
Point differencePoint(const Difference& d) {
    // Both sides of a difference stand on the same spot; one side may be empty.
    const Thing& t = d.left.name.empty() ? d.right : d.left;
    // Only y is flipped: a centre drawn at (256, 280) becomes (256, 376), since 656 - 280 = 376.
    // The right half's shift of 512 is left out, because the point is relative to a half and holds
    // for both.
    return {int(std::lround(t.x)), kHalfH - int(std::lround(t.y))};
}

}  // namespace assetgen::content::differences
