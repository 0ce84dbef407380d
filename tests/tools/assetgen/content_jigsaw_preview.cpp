// A look at the jigsaw as the scene builds it, from the pack's files: the pieces of one choice
// cut from one picture and laid on the board "Board_1.png", once assembled (each mask centred at
// its home position, the picture at home + offset, the outline over the piece) and once pulled
// apart around the board's centre. Seams, gaps or overlaps show at once.
//
//   content_jigsaw_preview PACK_DIR OUT_DIR [CHOICE [PICTURE_FILE]]
//
// Writes OUT_DIR/jigsaw_<choice>_assembled.png and OUT_DIR/jigsaw_<choice>_apart.png.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "jigsaw_layout.h"
#include "pack_files.h"

using namespace packtest;
using namespace assetgen::jigsaw;

namespace {

void blend(unsigned char* dst, const unsigned char* src, double alpha) {
    const double a = alpha * src[3] / 255.0;
    for (int c = 0; c < 3; ++c)
        dst[c] = static_cast<unsigned char>(dst[c] * (1 - a) + src[c] * a + 0.5);
    dst[3] = 255;
}

bool writePng(const Image& img, const std::string& path) {
    png_image out;
    std::memset(&out, 0, sizeof out);
    out.version = PNG_IMAGE_VERSION;
    out.width = unsigned(img.width);
    out.height = unsigned(img.height);
    out.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&out, path.c_str(), 0, img.rgba.data(), 0, nullptr) != 0;
}

// The board with the pieces of `choice`, each moved out from the board's centre by `apart`
// times its distance from it.
Image compose(const std::string& pack, int choice, const Image& picture, const Image& board,
              double apart) {
    const int pad = int(apart * 320);
    Image out;
    out.width = board.width + 2 * pad;
    out.height = board.height + 2 * pad;
    out.rgba.assign(std::size_t(out.width) * out.height * 4, 0);
    for (int i = 0; i < out.width * out.height; ++i) {
        unsigned char* p = &out.rgba[std::size_t(i) * 4];
        p[0] = 70, p[1] = 60, p[2] = 80, p[3] = 255;
    }
    for (int y = 0; y < board.height; ++y)
        for (int x = 0; x < board.width; ++x)
            blend(&out.rgba[(std::size_t(y + pad) * out.width + x + pad) * 4], board.at(x, y), 1);
    const auto& table = choiceTable(choice);
    const double cx = board.width / 2.0, cy = board.height / 2.0;
    for (int k = 1; k <= int(table.pieces.size()); ++k) {
        const TableRow& row = table.pieces[k - 1];
        const std::string id = std::to_string(choice) + "_" + std::to_string(k);
        auto mask = readPng(pack + "/Pzl_Cut_" + id + ".png");
        auto line = readPng(pack + "/Pzl_Cut_U" + id + ".png");
        if (!mask || !line) {
            std::fprintf(stderr, "preview: piece %s is missing\n", id.c_str());
            continue;
        }
        // Board coordinates, y up; the piece moves as a whole with its picture.
        const double hx = row.homeX + (row.homeX - cx) * apart;
        const double hy = row.homeY + (row.homeY - cy) * apart;
        const double picLeft = row.homeX + row.offsetX - picture.width / 2.0;
        const double picTop = row.homeY + row.offsetY + picture.height / 2.0;
        for (int y = 0; y < mask->height; ++y) {
            for (int x = 0; x < mask->width; ++x) {
                if (mask->at(x, y)[3] == 0) continue;
                const double bx = hx - mask->width / 2.0 + x + 0.5;
                const double by = hy + mask->height / 2.0 - y - 0.5;
                const int ox = int(std::floor(bx)) + pad,
                          oy = board.height - 1 - int(std::floor(by)) + pad;
                if (ox < 0 || oy < 0 || ox >= out.width || oy >= out.height) continue;
                const double sx = row.homeX - mask->width / 2.0 + x + 0.5 - picLeft;
                const double sy = picTop - (row.homeY + mask->height / 2.0 - y - 0.5);
                const int px = int(std::floor(sx)), py = int(std::floor(sy));
                unsigned char* d = &out.rgba[(std::size_t(oy) * out.width + ox) * 4];
                if (px >= 0 && py >= 0 && px < picture.width && py < picture.height)
                    blend(d, picture.at(px, py), 1);
                blend(d, line->at(x, y), 1);
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: content_jigsaw_preview PACK_DIR OUT_DIR [CHOICE [PICTURE]]\n");
        return 2;
    }
    const std::string pack = argv[1], outDir = argv[2];
    const int choice = argc > 3 ? std::atoi(argv[3]) : 3;
    if (choice < 1 || choice > kChoices) {
        std::fprintf(stderr, "preview: the choice is 1 to %d\n", kChoices);
        return 2;
    }
    const std::string pictureFile = argc > 4 ? argv[4] : "L4_Full_1.png";
    auto picture = readPng(pack + "/" + pictureFile);
    if (!picture) {
        std::fprintf(stderr, "preview: cannot read %s\n", pictureFile.c_str());
        return 1;
    }
    Image board;
    if (auto b = readPng(pack + "/Board_1.png")) {
        board = *b;
    } else {
        board.width = 632;
        board.height = 630;
        board.rgba.assign(std::size_t(board.width) * board.height * 4, 0);
        for (std::size_t i = 0; i < board.rgba.size(); i += 4)
            board.rgba[i] = 200, board.rgba[i + 1] = 140, board.rgba[i + 2] = 80,
            board.rgba[i + 3] = 255;
    }
    const std::string base = outDir + "/jigsaw_" + std::to_string(choice);
    const bool ok = writePng(compose(pack, choice, *picture, board, 0), base + "_assembled.png") &&
                    writePng(compose(pack, choice, *picture, board, 0.22), base + "_apart.png");
    if (!ok) std::fprintf(stderr, "preview: cannot write into %s\n", outDir.c_str());
    return ok ? 0 : 1;
}
