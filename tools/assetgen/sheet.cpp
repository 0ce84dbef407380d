/*
 * Lays a list of pictures out as a grid under a title line and saves it as one image. The number
 * of files fixes cell size, columns and rows before the canvas is made. One pass then paints each
 * cell back to front: checker board, picture or red square, label.
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "canvas.h"

namespace assetgen {

bool writeContactSheet(const std::string& title, const std::vector<std::string>& files,
                       const std::string& outPath) {
    // Big groups (hundreds of pieces) get smaller cells: the sheets live in the pack's folder
    // and count toward its size.
    const int cell = files.size() > 150 ? 84 : files.size() > 60 ? 112 : 170;
    const int label = 16, pad = 6, header = 40;
    // Gives a grid with more columns than rows: 10 files make sqrt(16) = 4 columns and 3 rows. The
    // lower bound of 1 keeps the divisions by cols valid for an empty list, which yields a sheet
    // with only its header.
    const int cols = std::clamp(int(std::ceil(std::sqrt(files.size() * 1.6))), 1, 16);
    const int rows = int((files.size() + cols - 1) / cols);
    Canvas sheet(cols * cell, header + rows * (cell + label));
    cairo_t* cr = sheet.cr();
    setColor(cr, rgb(0x2b2b33));
    cairo_paint(cr);
    const std::string font = packFontPath();
    setColor(cr, pal::kWhite);
    textPath(cr, font, 22, title + " (" + std::to_string(files.size()) + ")", sheet.width() / 2.0,
             header / 2.0);
    cairo_fill(cr);

    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = int(i % cols) * cell, cy = header + int(i / cols) * (cell + label);
        const double box = cell - 2 * pad;
        // Checker board behind the picture.
        for (int ty = 0; ty < 8; ++ty) {
            for (int tx = 0; tx < 8; ++tx) {
                setColor(cr, (tx + ty) % 2 ? rgb(0xd8d8d8) : rgb(0xf4f4f4));
                // The extra half pixel makes neighbouring squares overlap: in a cell of 170 a
                // square is 19.75 wide, and such fractional edges would otherwise show as thin
                // seams.
                cairo_rectangle(cr, cx + pad + tx * box / 8, cy + pad + ty * box / 8, box / 8 + 0.5,
                                box / 8 + 0.5);
                cairo_fill(cr);
            }
        }
        auto pic = Canvas::load(files[i]);
        if (pic) {
            // The smaller ratio fits the whole picture and also enlarges small ones. A 316x158
            // picture in a box of 158 is scaled by 0.5 and centred with 39.5 free above and below.
            const double s = std::min(box / pic->width(), box / pic->height());
            cairo_save(cr);
            cairo_translate(cr, cx + pad + (box - pic->width() * s) / 2,
                            cy + pad + (box - pic->height() * s) / 2);
            cairo_scale(cr, s, s);
            cairo_set_source_surface(cr, pic->surface(), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        } else {
            setColor(cr, rgb(0xe03030));
            cairo_rectangle(cr, cx + pad, cy + pad, box, box);
            cairo_fill(cr);
        }
        std::string name = std::filesystem::path(files[i]).stem().string();
        std::string dims =
            pic ? " " + std::to_string(pic->width()) + "x" + std::to_string(pic->height())
                : " MISSING";
        setColor(cr, pal::kWhite);
        textPath(cr, font, cell < 100 ? 9 : 11, name + dims, cx + cell / 2.0,
                 cy + cell + label / 2.0 - 3);
        cairo_fill(cr);
    }
    return sheet.writePng(outPath);
}

}  // namespace assetgen
