// The game's title on the main menu, in nine pictures that drop in and hop one by one:
// "PUZZLES" a letter each on the top line, then "for", then "KIDS". The menu places them at
// rest points inside a 400 x 400 box: the top line's centres 40-60 units apart at y 300, the
// two words centred at (200, 200) and (200, 100). Letters overlap a little, like stickers.
#include <string>

#include "hash.h"
#include "picture_job.h"
#include "style.h"

namespace assetgen {
namespace {

constexpr const char* kVersion = "title-v3";

const Color kLetterColors[] = {pal::kRed,  pal::kOrange, pal::kYellow, pal::kGreen,
                               pal::kBlue, pal::kPurple, pal::kPink};

void addTitleJobs(Registry& reg, const Context&) {
    const std::string v = std::string(kVersion) + " " + hashFile(__FILE__) + " " + styleRecipe();
    const char* g = "title";
    const std::string top = "PUZZLES";
    for (int i = 0; i < 7; ++i) {
        const std::string letter(1, top[i]);
        const Color color = kLetterColors[i];
        addPicture(reg, "Main_Title_" + std::to_string(i + 1) + ".png", g, v + " " + letter, 100,
                   112, [letter, color](Canvas& c) {
                       stickerText(c, letter, 50, 54, 76, color);
                       return true;
                   });
    }
    addPicture(reg, "Main_Title_8.png", g, v, 150, 84, [](Canvas& c) {
        stickerText(c, "for", 75, 40, 54, pal::kPurple);
        return true;
    });
    // "KIDS" is one picture (it wiggles as one) with a colour per letter.
    addPicture(reg, "Main_Title_9.png", g, v, 300, 120, [](Canvas& c) {
        stickerWord(c, "KIDS", 150, 58, 86, 3);
        return true;
    });
}

GroupRegistrar reg("title", &addTitleJobs);

}  // namespace
}  // namespace assetgen
