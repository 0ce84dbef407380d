// assetgen_preview: lays the pack's pictures out the way the scenes do (positions, anchors,
// parents and scales from the scene layout tables) and writes one PNG per screen, so a person
// can judge the look of a whole screen without running the game.
//
//   assetgen_preview PACK_DIR OUT_DIR
//
// Design space as in the game: 1024 x 768, origin bottom left, y up. A missing picture is drawn
// as a magenta box, so gaps in the pack show.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvas.h"

using namespace assetgen;

namespace {

// Set by main before the first scene is built, because adding a node already reads picture sizes
// from this directory.
std::string g_pack;

// One element of a scene tree. (x, y) is where the node's anchor lands in its parent's space, and
// the anchor is a fraction of the node's own size: (0.5, 0) is the bottom centre. A parent owns
// its kids through unique_ptr, so a pointer returned by add stays good while more kids are added.
struct Node {
    std::string picture;  // "" = empty node of `size`
    double x = 0, y = 0;
    double ax = 0.5, ay = 0.5;
    double sx = 1, sy = 1, rot = 0;  // rotation in degrees, clockwise on screen
    // Applies to this node's own picture only; kids and labels are drawn at their own strength.
    double opacity = 1;
    double w = 0, h = 0;  // content size; taken from the picture when it loads
    std::string text;     // a label instead of a picture
    double textSize = 0;
    // Drawn in the order added, after the node's own picture, so a later kid covers an earlier
    // one.
    std::vector<std::unique_ptr<Node>> kids;

    // The size is loaded before returning, so the caller can place further kids by the new node's
    // w and h.
    Node* add(const std::string& pic, double px, double py, double anchorX = 0.5,
              double anchorY = 0.5) {
        kids.push_back(std::make_unique<Node>());
        Node* n = kids.back().get();
        n->picture = pic;
        n->x = px;
        n->y = py;
        n->ax = anchorX;
        n->ay = anchorY;
        n->loadSize();
        return n;
    }
    // The size is set after add, since an empty name loads none. Kids may lie outside it, because
    // drawing does not clip.
    Node* group(double px, double py, double cw, double ch, double anchorX = 0.5,
                double anchorY = 0.5) {
        Node* n = add("", px, py, anchorX, anchorY);
        n->w = cw;
        n->h = ch;
        return n;
    }
    // Loads the picture just for its size. One that cannot be loaded counts as 60 x 60, which
    // gives the magenta box something to fill.
    void loadSize() {
        if (picture.empty()) return;
        auto c = Canvas::load(g_pack + "/" + picture);
        if (c) {
            w = c->width();
            h = c->height();
        } else {
            w = h = 60;
        }
    }
};

// Shared by all screens of a run. Failed loads are kept too, as null, so picture() tries each
// missing file once.
std::map<std::string, std::shared_ptr<Canvas>> g_cache;

std::shared_ptr<Canvas> picture(const std::string& name) {
    auto it = g_cache.find(name);
    if (it != g_cache.end()) return it->second;
    auto c = Canvas::load(g_pack + "/" + name);
    std::shared_ptr<Canvas> p = c ? std::make_shared<Canvas>(std::move(*c)) : nullptr;
    g_cache[name] = p;
    return p;
}

// Cairo applies the last transform to a point first, so the anchor shift comes before scale and
// rotation and both pivot on the anchor. For example, a 400 x 400 group at (700, 500) with a
// centred anchor has its origin at (500, 300), and a kid at (50, 300) lands at (550, 600).
void draw(cairo_t* cr, const Node& n) {
    cairo_save(cr);
    cairo_translate(cr, n.x, n.y);
    // With y pointing up, a positive cairo angle turns anticlockwise on screen; the minus makes
    // `rot` clockwise.
    cairo_rotate(cr, -n.rot * M_PI / 180);
    cairo_scale(cr, n.sx, n.sy);
    cairo_translate(cr, -n.ax * n.w, -n.ay * n.h);
    if (!n.picture.empty()) {
        auto p = picture(n.picture);
        cairo_save(cr);
        // Surfaces store their rows from the top down while this space has y up. Moving to the
        // node's top edge and mirroring there keeps the picture upright; the save and restore keep
        // the flip away from the kids.
        cairo_translate(cr, 0, n.h);
        cairo_scale(cr, 1, -1);
        if (p) {
            cairo_set_source_surface(cr, p->surface(), 0, 0);
            cairo_paint_with_alpha(cr, n.opacity);
        } else {
            cairo_rectangle(cr, 0, 0, n.w, n.h);
            cairo_set_source_rgba(cr, 1, 0, 1, 0.8);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
    if (!n.text.empty()) {
        cairo_save(cr);
        // Mirrored for the same reason as pictures, or the letters would stand on their heads.
        // Label nodes here have zero size, so the anchor moves nothing and the text is placed from
        // the node's position.
        cairo_scale(cr, 1, -1);
        textPath(cr, g_pack + "/Arial Rounded Bold.ttf", n.textSize, n.text, 0, 0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // Children live in the node's own space: origin at its bottom-left corner.
    for (const auto& k : n.kids) draw(cr, *k);
    cairo_restore(cr);
}

// The dark grey shows wherever a scene leaves the screen uncovered. Moving to the bottom and
// flipping y turns design space into pixels: a button at y = 668 ends up 100 px below the top
// edge.
bool render(const Node& scene, const std::string& path) {
    Canvas c(1024, 768);
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_paint(cr);
    cairo_translate(cr, 0, 768);
    cairo_scale(cr, 1, -1);
    draw(cr, scene);
    std::printf("preview %s\n", path.c_str());
    return c.writePng(path);
}

// The character of the scenes, assembled from its eight parts in a 300 x 500 holder.
void character(Node& parent, double x, double y, double scale, bool eyesOpen = true) {
    // Anchored at the bottom centre, so (x, y) is the point the character stands on and scaling
    // keeps it there.
    Node* holder = parent.group(x, y, 300, 500, 0.5, 0);
    holder->sx = holder->sy = scale;
    holder->add("Char_Shadow.png", 150, 0, 0.5, 1);
    // The order of the parts is their depth: this one and its hand lie behind the body, while the
    // second pair is added after the body and lies in front. Hands and face are kids of the part
    // they join, so they move with it.
    Node* s1 = holder->add("Char_Sold1.png", 188, 260, 0.4, 0.9);
    s1->add("Char_Hand1.png", s1->w / 2 + 15, 7, 0.3, 0.9);
    Node* body = holder->add("Char_Body.png", 150, 300, 0.5, 1);
    body->add(eyesOpen ? "Char_Face1.png" : "Char_Face2.png", body->w / 2 - 10, body->h - 22, 0.6,
              0);
    Node* s2 = holder->add("Char_Sold2.png", 88, 252, 0.7, 0.9);
    s2->add("Char_Hand2.png", s2->w / 2 - 7, 5, 0.3, 0.9);
}

Node root() {
    Node n;
    n.w = 1024;
    n.h = 768;
    // The default centred anchor would shift the whole scene left by 512 and down by 384.
    n.ax = n.ay = 0;
    return n;
}

// The tree and cloud are kids of the background but use screen coordinates, which match only while
// Main_BG.png is 1024 x 768.
void mainMenu(Node& s) {
    Node* bg = s.add("Main_BG.png", 512, 384);
    bg->add("BG_Tree.png", 512, 384);
    bg->add("Cloud_1.png", 820, 640);
    Node* title = s.group(700, 500, 400, 400);
    // Seven pieces in a row and two centred below, measured from the lower left corner of the
    // title group, which is at (500, 300) on the screen.
    const double rest[9][2] = {{50, 300},  {100, 300}, {160, 300}, {215, 300}, {265, 300},
                               {305, 300}, {352, 300}, {200, 200}, {200, 100}};
    for (int i = 0; i < 9; ++i)
        title->add("Main_Title_" + std::to_string(i + 1) + ".png", rest[i][0], rest[i][1]);
    s.add("Main_Play.png", 692, 234);
    s.add("BTN_Star.png", 580, 70);
    s.add("BTN_Sound_1.png", 700, 70);
    s.add("BTN_More.png", 820, 70);
    character(s, 200, 100, 1);
}

// Popups are shown over the screen they open from, so that screen is built first and the cover and
// panel are added on top.
void gate(Node& s) {
    mainMenu(s);
    s.add("Play_BG_4.png", 512, 384);
    Node* panel = s.group(612, 384, 600, 600);
    panel->add("Write_Panel.png", 300, 600);
    Node* label = panel->add("", 300, 520);
    label->text = "Enter :- Four,Seven,Two";
    label->textSize = 40;
    const double keys[9][2] = {{150, 400}, {300, 400}, {450, 400}, {150, 250}, {300, 250},
                               {450, 250}, {150, 100}, {300, 100}, {450, 100}};
    for (int k = 0; k < 9; ++k)
        panel->add("Pwd_Btn_" + std::to_string(k + 1) + ".png", keys[k][0], keys[k][1]);
    // Lies outside the 600 px wide panel on purpose of layout: the panel starts at (312, 84),
    // which puts the button at (1012, 664), near the right edge of the screen.
    panel->add("BTN_Close.png", 700, 580);
}

void info(Node& s) {
    mainMenu(s);
    s.add("Popup_BG.png", 512, 384);
    Node* board = s.add("Info_Board.png", 612, 384);
    board->add("Info_Next.png", board->w / 2, 85);
}

// The desk starts 20 px below the screen's bottom edge. The level pictures are anchored at their
// bottom centre, so each position is where one stands on the desk.
Node* levelBoard(Node& s) {
    Node* bg = s.add("Level_BG.png", 512, 384);
    bg->add("Cloud_1.png", 300, 730);
    Node* desk = s.add("Level_Desk.png", 512, -20, 0.5, 0);
    const double pos[8][2] = {{130, 400}, {160, 190}, {400, 115}, {340, 325},
                              {375, 506}, {640, 520}, {553, 375}, {615, 205}};
    for (int i = 0; i < 8; ++i)
        desk->add("Level_" + std::to_string(i + 1) + ".png", pos[i][0], pos[i][1], 0.5, 0);
    s.add("BTN_Back.png", 60, 668);
    return desk;
}

void picker(Node& s) {
    levelBoard(s);
    Node* panel = s.add("Img_BG.png", 512, 384);
    Node* view = panel->group(panel->w / 2 + 40, panel->h / 2 - 50, 1000, 650);
    for (int k = 0; k < 12; ++k) {
        // Four columns 230 px apart, filled from the top row: thumb 0 is at (160, 535) and thumb
        // 11 at (850, 75).
        const double x = 160 + (k % 4) * 230, y = 650 - 115 - (k / 4) * 230;
        // Ends the loop at the first row whose centre is below the view. Twelve thumbs give rows
        // at 535, 305 and 75; a fourth would be at -155.
        if (y < 0) break;
        const std::string thumb = "L4_Small_" + std::to_string(k + 1) + ".png";
        // A missing thumb becomes an empty 200 x 200 node instead of a magenta box, so its frame
        // still sits in the right place. The frame is a kid and tilts with the thumb, 3 degrees
        // one way or the other in turn.
        Node* t = view->add(std::filesystem::exists(g_pack + "/" + thumb) ? thumb : "", x, y);
        if (t->picture.empty()) t->w = t->h = 200;
        t->rot = (k % 2 ? -3 : 3);
        t->add("Front_Img.png", t->w / 2, t->h / 2);
    }
    panel->add("BTN_Close.png", 50, panel->h - 160);
}

void options(Node& s) {
    levelBoard(s);
    s.add("Popup_BG.png", 512, 384);
    Node* board = s.add("Stage_Board_1.png", 512, 384);
    const double pos[5][2] = {{150, 340}, {320, 340}, {490, 340}, {240, 170}, {410, 170}};
    for (int j = 0; j < 5; ++j) {
        Node* b = board->add("Part_BTN_" + std::to_string(j + 1) + ".png", pos[j][0], pos[j][1]);
        // The first button is dimmed to about 0.39, the others stay at full strength.
        if (j == 0) b->opacity = 100 / 255.0;
    }
    board->add("Tick_Mark.png", 365, 60);
    board->add("BTN_Close.png", board->w, board->h - 50);
}

// Declared early because curtainsOpening draws over this scene and comes before its definition.
void matching(Node& s);

void curtains(Node& s) {
    mainMenu(s);
    // Each curtain is anchored at its outer edge, so the two stay flush with the sides of the
    // screen whatever their width.
    s.add("Curtion_1.png", 0, 384, 0, 0.5);
    s.add("Curtion_2.png", 1024, 384, 1, 0.5);
}

void curtainsOpening(Node& s) {
    matching(s);
    // Both curtains are pushed 350 px outward from their closed places, which uncovers the middle.
    s.add("Curtion_1.png", -350, 384, 0, 0.5);
    s.add("Curtion_2.png", 1024 + 350, 384, 1, 0.5);
}

void matching(Node& s) {
    Node* bg = s.add("Play_BG_1.png", 512, 384);
    bg->add("BG_Tree.png", 512, 384);
    Node* board = s.add("Board_3.png", 610, 300, 0.5, 0);
    s.add("Hori_Panel_1.png", 610, 180);
    // The targets, numbered 5 to 7, stand at x = 142, 342 and 542 on the board. The objects, 9 to
    // 11, share those columns at y = -120, which is 180 on the screen and so the middle of the
    // panel below the board. Absent ones are left out without a box.
    for (int j = 0; j < 3; ++j) {
        const std::string t = "L1_Obj_2_" + std::to_string(j + 5) + ".png";
        const std::string o = "L1_Obj_1_" + std::to_string(j + 9) + ".png";
        if (std::filesystem::exists(g_pack + "/" + t)) board->add(t, 142 + 200 * j, 200);
        if (std::filesystem::exists(g_pack + "/" + o)) board->add(o, 142 + 200 * j, -120);
    }
    s.add("BTN_Back.png", 60, 668);
    character(s, 130, 60, 1);
}

void jigsaw(Node& s) {
    Node* bg = s.add("Play_BG_1.png", 512, 384);
    bg->add("BG_Tree.png", 512, 384);
    s.add("Side_Pnl_1.png", 940, 345);
    for (double y : {570, 420, 270, 120}) s.add("Back_Box.png", 940, y);
    character(s, 120, 140, 0.8);
    s.add("BTN_Back.png", 60, 668);
    s.add("BTN_Piece.png", 100, 60);
    Node* board = s.add("Board_1.png", 530, 30, 0.5, 0);
    // The finished picture is laid faintly over the board's centre as a guide, and left out if the
    // pack does not have it.
    if (std::filesystem::exists(g_pack + "/L4_Full_1.png")) {
        Node* guide = board->add("L4_Full_1.png", board->w / 2, board->h / 2);
        guide->opacity = 0.35;
    }
}

void cutout(Node& s) {
    Node* bg = s.add("Play_BG_1.png", 512, 384);
    bg->add("BG_Tree.png", 512, 384);
    Node* board = s.add("Board_2.png", 610, 30, 0.5, 0);
    board->add("Effect_Circle.png", board->w / 2, 350)->opacity = 0.8;
    if (std::filesystem::exists(g_pack + "/L2_Full_U5.png")) {
        // The board's bottom is at 30, so the picture's centre is at 450 on the screen; the 0.9
        // scale shrinks it about that centre.
        Node* pic = board->add("L2_Full_U5.png", board->w / 2, 420);
        pic->sx = pic->sy = 0.9;
    }
    Node* label = board->add("", board->w / 2, 550);
    label->text = "Sea";  // the name of picture 5 in "Data.plist"
    label->textSize = 80;
    s.add("BTN_Back.png", 60, 668);
    s.add("BTN_Next.png", 964, 70);
    character(s, 130, 60, 1);
}

void differences(Node& s) {
    s.add("Play_BG_2.png", 512, 384);
    Node* pic =
        s.add(std::filesystem::exists(g_pack + "/L8_Img_1.png") ? "L8_Img_1.png" : "", 512, 335);
    // Stands in for the picture's size, so the kids below are still placed correctly. Centred at y
    // = 335, the area covers 7 to 663 and leaves the top strip to the panel.
    if (pic->picture.empty()) pic->w = 1024, pic->h = 656;
    pic->add("Line_Img.png", pic->w / 2, pic->h / 2);
    pic->add("Find_Circle.png", 200, 300);
    Node* panel = s.add("Side_Pnl_2.png", 612, 668, 0.5, 0);
    Node* back = panel->add("LBar_Back.png", 200, panel->h / 2);
    // The anchor is the bar's right end, which moves with the progress: five steps of 67.8 make
    // 339, twice the 169.5 by which the empty end lies left of the middle. Two steps are shown
    // here, two fifths of the way.
    Node* front =
        back->add("LBar_Front.png", back->w / 2 - 2 - 169.5 + 67.8 * 2, back->h / 2 + 1, 1, 0.5);
    (void)front;
    for (int i = 0; i < 3; ++i) {
        // Three stars at x = 450, 520 and 590; the second and third get Star_2.png on top, so both
        // states can be compared.
        Node* star = panel->add("Star_1.png", 450 + 70 * i, panel->h / 2);
        if (i > 0) star->add("Star_2.png", star->w / 2, star->h / 2 - 1);
    }
    s.add("BTN_Back.png", 60, 668);
    s.add("BTN_Next.png", 964, 713);
}

void gameOver(Node& s) {
    differences(s);
    s.add("Popup_BG.png", 512, 384);
    Node* frame = s.add("GO_Frame.png", 512, 384);
    // A negative y puts the two buttons below the frame's bottom edge.
    frame->add("BTN_Home.png", frame->w / 2 - 100, -50);
    frame->add("BTN_Replay.png", frame->w / 2 + 100, -50);
}

void alphabet(Node& s) {
    s.add("Play_BG_3.png", 512, 384);
    Node* panel = s.add("Side_Pnl_1.png", 100, 350);
    panel->opacity = 100 / 255.0;
    const double slots[6][2] = {{310, 500}, {550, 500}, {790, 500},
                                {300, 200}, {540, 200}, {780, 200}};
    for (int j = 0; j < 3; ++j) {
        const std::string a = "L7_Alpha_A1_" + std::to_string(j + 1) + ".png";
        const std::string b = "L7_Alpha_B1_" + std::to_string(j + 1) + ".png";
        if (std::filesystem::exists(g_pack + "/" + a)) s.add(a, 100, 570 - 220 * j);
        // Takes every second slot, so the three letters land at (310, 500), (790, 500) and (540,
        // 200) and both rows are seen in use.
        if (std::filesystem::exists(g_pack + "/" + b)) s.add(b, slots[j * 2][0], slots[j * 2][1]);
    }
    s.add("BTN_Back.png", 964, 668);
    s.add("BTN_Shuffle_1.png", 964, 468);
    s.add("BTN_Alpha_2.png", 964, 348);
}

void splash(Node& s) {
    s.add("Splash_BG.png", 512, 384);
    s.add("Splash_Bar_1.png", 512, 200);
    // The fill two fifths of the way, clipped by hand to the mask's box.
    s.add("Splash_Bar_2.png", 112 + 160, 198);
}

// The character alone and large, eyes open and closed, to check its joints.
void characterZoom(Node& s) {
    s.add("Play_BG_1.png", 512, 384);
    // At this scale the 500 px holder is 675 px high and ends at y = 735, still on the screen; the
    // two holders, 405 px wide, do not overlap.
    character(s, 280, 60, 1.35, true);
    character(s, 760, 60, 1.35, false);
}

void jigsawDone(Node& s) {
    jigsaw(s);
    s.add("LC_Frame.png", 600, 384);
}

}  // namespace

// Returns 2 for wrong usage, 1 if a PNG could not be written and 0 otherwise. Missing pictures do
// not count as failure; they only show in the output.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: assetgen_preview PACK_DIR OUT_DIR\n");
        return 2;
    }
    g_pack = argv[1];
    const std::string out = argv[2];
    std::filesystem::create_directories(out);
    // The name becomes the output file's name. levelBoard returns a node, so it needs a lambda to
    // fit the plain void signature.
    const struct {
        const char* name;
        void (*build)(Node&);
    } screens[] = {{"splash", splash},
                   {"main_menu", mainMenu},
                   {"info", info},
                   {"gate", gate},
                   {"curtains", curtains},
                   {"level_board", [](Node& s) { levelBoard(s); }},
                   {"picker", picker},
                   {"options", options},
                   {"matching", matching},
                   {"jigsaw", jigsaw},
                   {"jigsaw_done", jigsawDone},
                   {"cutout", cutout},
                   {"alphabet", alphabet},
                   {"differences", differences},
                   {"game_over", gameOver},
                   {"curtains_opening", curtainsOpening},
                   {"character", characterZoom}};
    bool ok = true;
    for (const auto& sc : screens) {
        // Each screen gets a new tree, freed at the end of the turn; only the picture cache lives
        // on.
        Node s = root();
        sc.build(s);
        // render stands before `&& ok`, so one failed screen does not keep the later ones from
        // being drawn.
        ok = render(s, out + "/" + sc.name + ".png") && ok;
    }
    return ok ? 0 : 1;
}
