// Every file a scene loads by name, written down scene by scene from what each scene loads (not
// from the generator's own job list), against the pack: each is in the manifest and decodes as
// what it is, together they are the 1,275 files the game names, and the manifest holds nothing
// beyond them but the textures the particle lists name.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "pack_files.h"

using namespace packtest;

namespace {

using Names = std::vector<std::string>;

// Appends one name per number, both ends included: "LC_S%d.mp3" from 1 to 4 adds LC_S1.mp3 up to
// LC_S4.mp3. The pattern must hold exactly one %d, since it goes to snprintf as the format.
void series(Names& out, const char* pattern, int from, int to) {
    for (int n = from; n <= to; ++n) {
        // Room for 63 characters and the terminator; snprintf would cut a longer name short, and
        // the cut name would then be looked up.
        char buf[64];
        std::snprintf(buf, sizeof buf, pattern, n);
        out.push_back(buf);
    }
}

Names character() {
    return {"Char_Shadow.png", "Char_Sold1.png", "Char_Hand1.png", "Char_Body.png",
            "Char_Face1.png",  "Char_Face2.png", "Char_Sold2.png", "Char_Hand2.png"};
}

// The curtains, the clouds and the character of the games that have them.
Names gameFrame(bool clouds, bool withCharacter) {
    Names n = {"Curtion_1.png", "Curtion_2.png", "BTN_Back.png", "BTN_Next.png"};
    if (clouds) n.push_back("Cloud_1.png");
    if (withCharacter)
        for (auto& c : character()) n.push_back(c);
    return n;
}

// What each scene loads, repeats included: a file several scenes share is named by each.
std::map<std::string, Names> sceneFiles() {
    // The references taken below stay valid while further scenes are added, because a std::map
    // does not move its elements on insertion.
    std::map<std::string, Names> s;

    Names& startup = s["start-up and sound cues"];
    startup.push_back("BG_S.mp3");
    // These numbers have gaps, so they are listed one by one instead of going through series.
    for (int n : {1, 2, 7, 11, 12}) startup.push_back("Tap_" + std::to_string(n) + ".mp3");
    series(startup, "Sparkle_S_%d.mp3", 1, 5);
    series(startup, "LC_S%d.mp3", 1, 4);
    series(startup, "Vocal_S_%d.mp3", 1, 9);
    series(startup, "L1_Obj_S%d.mp3", 1, 37);
    series(startup, "L2_Obj_S%d.mp3", 1, 29);
    series(startup, "L5_Obj_S%d.mp3", 1, 15);
    series(startup, "Alpha_S%d.mp3", 1, 26);
    series(startup, "L7_Obj_S%d.mp3", 1, 26);

    s["splash"] = {"Splash_BG.png", "Splash_Bar_1.png", "Splash_Bar_Clip.png", "Splash_Bar_2.png"};

    Names& menu = s["main menu"];
    // Assigning replaces the whole list, so it has to come before the calls that append to it. The
    // same order holds for the other scenes that start this way.
    menu = {"Main_BG.png",     "BG_Tree.png",   "Main_Play.png", "BTN_Sound_1.png",
            "BTN_Sound_2.png", "BTN_Star.png",  "BTN_More.png",  "Popup_BG.png",
            "Info_Board.png",  "Info_Next.png", "Play_BG_4.png", "Cloud_1.png"};
    series(menu, "Main_Title_%d.png", 1, 9);
    for (auto& c : character()) menu.push_back(c);

    Names& gate = s["parental gate"];
    gate = {"Write_Panel.png", "BTN_Close.png", "Play_BG_4.png", "Arial Rounded Bold.ttf"};
    series(gate, "Pwd_Btn_%d.png", 1, 9);

    Names& board = s["level board, pickers and option board"];
    board = {"Level_BG.png",  "Level_Desk.png", "BTN_Back.png",  "Spark_Part_1.plist",
             "Cloud_1.png",   "Popup_BG.png",   "Img_BG.png",    "Stage_Board_1.png",
             "Tick_Mark.png", "Hide_Dot.png",   "BTN_Close.png", "Front_Img.png"};
    series(board, "Level_%d.png", 1, 8);
    series(board, "Part_BTN_%d.png", 1, 6);
    // The small pictures match the full ones by count: 50, 15 and 15 here against L4_Full, L5_Full
    // and L6_Full in the jigsaw, and 25 for L8 against L8_Img in spot the difference. A picture
    // added to one side needs its partner on the other.
    series(board, "L4_Small_%d.png", 1, 50);
    series(board, "L5_Small_%d.png", 1, 15);
    series(board, "L6_Small_%d.png", 1, 15);
    series(board, "L8_Small_%d.png", 1, 25);

    Names& matching = s["matching"];
    matching = gameFrame(true, true);
    for (const char* n :
         {"Play_BG_1.png", "BG_Tree.png", "Board_3.png", "Hori_Panel_1.png", "LC_Part_1.plist",
          "Tap_Part_2.plist", "LC_Part_3.plist", "BG_Part_1.plist"})
        matching.push_back(n);
    series(matching, "L1_Obj_1_%d.png", 1, 37);
    series(matching, "L1_Obj_2_%d.png", 1, 37);

    Names& cutout = s["cut-out"];
    cutout = gameFrame(true, true);
    for (const char* n :
         {"Data.plist", "Play_BG_1.png", "BG_Tree.png", "Board_2.png", "Effect_Circle.png",
          "Hide_Dot.png", "Arial Rounded Bold.ttf", "LC_Part_1.plist", "LC_Part_2.plist",
          "LC_Part_3.plist", "BG_Part_1.plist", "Tap_Part_2.plist"})
        cutout.push_back(n);
    series(cutout, "L2_Full_%d.png", 1, 29);
    series(cutout, "L2_Full_U%d.png", 1, 29);
    for (int p = 1; p <= 29; ++p) {
        const std::string pic = std::to_string(p);
        // Pictures 1 to 4 have five pieces and 5 to 29 have six, so 4 x 5 + 25 x 6 = 170 pieces.
        // With a plain and a "C" file for each piece, that makes 340 names.
        for (int i = 1; i <= (p <= 4 ? 5 : 6); ++i) {
            cutout.push_back("L2_Cut_" + pic + "_" + std::to_string(i) + ".png");
            cutout.push_back("L2_Cut_" + pic + "_C" + std::to_string(i) + ".png");
        }
    }

    Names& jigsaw = s["jigsaw"];
    jigsaw = gameFrame(true, true);
    for (const char* n :
         {"Play_BG_1.png", "BG_Tree.png", "Board_1.png", "Side_Pnl_1.png", "Back_Box.png",
          "Hide_Dot.png", "BTN_Piece.png", "LC_Frame.png", "Popup_BG.png", "Stage_Board_1.png",
          "Tick_Mark.png", "BTN_Close.png", "LC_Part_1.plist", "Spark_Part_1.plist",
          "Tap_Part_2.plist", "BG_Part_1.plist"})
        jigsaw.push_back(n);
    series(jigsaw, "Part_BTN_%d.png", 1, 6);
    // Piece counts of the six cuts, indexed by c - 1. They add up to 96, and with a plain and a
    // "U" file for each piece the loop adds 192 names, from Pzl_Cut_1_1.png to Pzl_Cut_U6_36.png.
    const int pieces[] = {4, 6, 9, 16, 25, 36};
    for (int c = 1; c <= 6; ++c) {
        for (int k = 1; k <= pieces[c - 1]; ++k) {
            const std::string id = std::to_string(c) + "_" + std::to_string(k);
            jigsaw.push_back("Pzl_Cut_" + id + ".png");
            jigsaw.push_back("Pzl_Cut_U" + id + ".png");
        }
    }
    series(jigsaw, "L4_Full_%d.png", 1, 50);
    series(jigsaw, "L5_Full_%d.png", 1, 15);
    series(jigsaw, "L6_Full_%d.png", 1, 15);

    Names& alphabet = s["alphabet"];
    alphabet = gameFrame(false, false);
    for (const char* n :
         {"Play_BG_3.png", "Side_Pnl_1.png", "BTN_Shuffle_1.png", "BTN_Shuffle_2.png",
          "BTN_Alpha_1.png", "BTN_Alpha_2.png", "Effect_Item_2_5.png", "LC_Part_1.plist",
          "Tap_Part_2.plist", "Tap_Part_3.plist", "LC_Part_3.plist", "BG_Part_1.plist"})
        alphabet.push_back(n);
    // Five styles of 26 letters, 130 names in all.
    for (const char* style : {"L7_Alpha_A1_%d.png", "L7_Alpha_B1_%d.png", "L7_Alpha_A2_%d.png",
                              "L7_Alpha_B2_%d.png", "L7_Alpha_3_%d.png"})
        series(alphabet, style, 1, 26);
    series(alphabet, "Effect_Item_1_%d.png", 1, 4);
    // Stops at 4 because Effect_Item_2_5.png is already in the list above.
    series(alphabet, "Effect_Item_2_%d.png", 1, 4);

    Names& differences = s["spot the difference"];
    differences = gameFrame(false, false);
    for (const char* n :
         {"Data.plist", "Play_BG_2.png", "Side_Pnl_2.png", "LBar_Back.png", "LBar_Front.png",
          "Star_1.png", "Star_2.png", "Line_Img.png", "Hide_Box.png", "Find_Circle.png",
          "Popup_BG.png", "GO_Frame.png", "BTN_Home.png", "BTN_Replay.png", "LC_Part_1.plist",
          "Tap_Part_2.plist", "LC_Part_3.plist", "BG_Part_1.plist"})
        differences.push_back(n);
    series(differences, "L8_Img_%d.png", 1, 25);
    return s;
}

std::set<std::string> allSceneFiles() {
    std::set<std::string> all;
    // The set merges names that several scenes share, such as Cloud_1.png, so its size counts
    // files and not loads.
    for (const auto& [scene, names] : sceneFiles()) all.insert(names.begin(), names.end());
    return all;
}

// Decodes a pack file as what its name says it is; "" when it does, else the reason.
std::string decodeFailure(const std::string& name) {
    const std::string path = packPath(name);
    if (endsWith(name, ".png")) {
        auto img = readPng(path);
        if (!img) return "not a PNG";
        return img->width > 0 && img->height > 0 ? "" : "an empty picture";
    }
    if (endsWith(name, ".mp3")) {
        auto a = decodeMp3(path);
        if (!a) return "not an MP3";
        // The length is taken after the encoder's padding is gone. At 44,100 Hz the limit is 2,205
        // samples; a rate of 0 gives 0 seconds and fails here too.
        if (a->seconds() < 0.05) return "shorter than any sound";
        // A peak of 0.05 of full scale is about -26 dBFS, so a clip that holds nothing but faint
        // noise also counts as silent.
        return a->peak() > 0.05 ? "" : "silent";
    }
    if (endsWith(name, ".plist")) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) return "not XML";
        // A missing child gives a null node, and asking that for a child gives null again, so the
        // chain needs no check in between.
        auto dict = doc.child("plist").child("dict");
        return dict && dict.child("key") ? "" : "no <plist><dict> with keys";
    }
    if (endsWith(name, ".ttf")) {
        FT_Library lib = nullptr;
        // FreeType returns 0 for success, so a true condition here and at FT_New_Face is the
        // failing case.
        if (FT_Init_FreeType(&lib)) return "FreeType did not start";
        FT_Face face = nullptr;
        std::string why;
        if (FT_New_Face(lib, path.c_str(), 0, &face)) {
            why = "not a font";
        } else {
            // Index 0 is the font's missing-glyph entry, which means the character map has no 'A'.
            if (FT_Get_Char_Index(face, 'A') == 0) why = "no glyph for 'A'";
            FT_Done_Face(face);
        }
        // Reached whether or not the face opened; the face itself is released first, and only when
        // it was created.
        FT_Done_FreeType(lib);
        return why;
    }
    // An unknown extension is a failure, so a new kind of file needs its own branch above before a
    // scene can name it.
    return "of no kind the game loads";
}

TEST(SceneFiles, TheScenesName1275DistinctFiles) {
    const auto all = allSceneFiles();
    // The number is tied to the lists in sceneFiles: adding a name that no scene has yet means
    // raising it, while repeating a shared name does not.
    EXPECT_EQ(all.size(), 1275u);
    // A name the game builds must be flat: the pack is one folder.
    for (const auto& n : all) EXPECT_EQ(n.find('/'), std::string::npos) << n;
}

TEST(SceneFiles, EveryFileASceneLoadsIsInTheManifestAndDecodes) {
    ASSERT_FALSE(assetsDir().empty()) << "TP_ASSETS_DIR is not set";
    const auto listed = manifest();
    ASSERT_FALSE(listed.empty()) << "manifest.txt is missing or empty";
    const std::set<std::string> inManifest(listed.begin(), listed.end());
    // A repeated line makes the set smaller than the list: 10 lines with one name twice give 9
    // against 10.
    EXPECT_EQ(inManifest.size(), listed.size()) << "manifest.txt repeats a name";
    for (const auto& [scene, names] : sceneFiles()) {
        SCOPED_TRACE(scene);
        // Repeats inside one scene are dropped, but a file that several scenes share is decoded
        // again for each, so its failure is reported under every scene that loads it.
        for (const auto& n : std::set<std::string>(names.begin(), names.end())) {
            EXPECT_TRUE(inManifest.count(n)) << n << " is not in manifest.txt";
            const std::string why = decodeFailure(n);
            EXPECT_EQ(why, "") << n << " is " << why;
        }
    }
}

// The textures are the only files a scene reaches without naming them: through the particle
// lists that do.
TEST(SceneFiles, TheManifestHoldsNothingElseButTheParticleTextures) {
    const auto named = allSceneFiles();
    std::set<std::string> textures;
    for (const auto& n : named) {
        // Data.plist is the one list that is not searched for textures.
        if (!endsWith(n, ".plist") || n == "Data.plist") continue;
        pugi::xml_document doc;
        // Stops the test on an unreadable list, since the textures it names would otherwise be
        // reported below as files nothing loads.
        ASSERT_TRUE(doc.load_file(packPath(n).c_str())) << n;
        auto dict = doc.child("plist").child("dict");
        // In a plist dictionary a key and its value are neighbouring elements, so the texture's
        // name is the text of the sibling right after the key. Only keys at the top level of the
        // dictionary are visited.
        for (auto key = dict.child("key"); key; key = key.next_sibling("key"))
            if (std::string(key.text().get()) == "texture")
                textures.insert(key.next_sibling().text().get());
    }
    // Without this, lists that yield no texture at all would let the loop below pass without
    // checking anything.
    EXPECT_FALSE(textures.empty());
    for (const auto& t : textures) {
        // The two sets must not overlap, so that each manifest entry is accounted for in one way
        // only.
        EXPECT_FALSE(named.count(t)) << t << " is a texture and a scene's picture";
        EXPECT_EQ(decodeFailure(t), "") << t;
    }
    // This is the opposite direction to the test above: it starts from the manifest and looks for
    // a user of each file. An empty manifest passes here and is caught by that other test.
    for (const auto& n : manifest())
        EXPECT_TRUE(named.count(n) || textures.count(n))
            << n << " is in the pack, but no scene and no particle list loads it";
}

}  // namespace
