#include "backends/gles2/image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace tp::gles2 {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors by long jump; the message is kept for the caller.
struct PngErrors {
    std::string message;
};

void pngError(png_structp png, png_const_charp message) {
    auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
    if (errors) errors->message = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

bool isPng(FILE* f) {
    png_byte sig[8];
    bool png = std::fread(sig, 1, 8, f) == 8 && png_sig_cmp(sig, 0, 8) == 0;
    std::rewind(f);
    return png;
}

// Decodes with every transform that makes 8-bit RGBA of any PNG (palette, grey, 16-bit,
// transparency chunk, no alpha) and none that alters the stored values (no gamma).
std::optional<Image> decodePng(FILE* f, int maxSide, std::string* error) {
    PngErrors errors;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, pngError, pngWarning);
    if (!png) {
        if (error) *error = "out of memory";
        return std::nullopt;
    }
    png_infop info = png_create_info_struct(png);
    Image img;
    std::vector<png_bytep> rows;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (error) *error = errors.message.empty() ? "not a readable PNG" : errors.message;
        return std::nullopt;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (maxSide < 0 || w > png_uint_32(maxSide) || h > png_uint_32(maxSide)) {
        png_destroy_read_struct(&png, &info, nullptr);
        if (error)
            *error = "declares " + std::to_string(w) + "x" + std::to_string(h) +
                     ", larger than the " + std::to_string(maxSide) + " pixels a side allowed";
        return std::nullopt;
    }
    const int type = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");
    img.width = int(w);
    img.height = int(h);
    img.rgba.resize(size_t(w) * size_t(h) * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = img.rgba.data() + size_t(y) * size_t(w) * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return img;
}

}  // namespace

std::optional<Image> loadPicture(const std::string& path, std::string* error, int maxSide) {
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // Every picture of the pack is a PNG; anything else is refused with a reason.
    if (!isPng(f.get())) {
        if (error) *error = path + " is not a PNG file";
        return std::nullopt;
    }
    std::optional<Image> img = decodePng(f.get(), maxSide, error);
    if (img) premultiply(*img);
    return img;
}

void premultiply(Image& image) {
    uint8_t* p = image.rgba.data();
    for (size_t i = 0, n = image.rgba.size(); i < n; i += 4) {
        unsigned a = p[i + 3];
        if (a == 255) continue;
        for (size_t c = 0; c < 3; ++c) p[i + c] = uint8_t((p[i + c] * a + 127) / 255);
    }
}

bool savePng(const std::string& path, int width, int height, const uint8_t* rgba,
             std::string* error) {
    // The picture is renamed over the path: never over a device, a pipe or a folder.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (error) *error = path + " exists and is not a regular file";
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    // Speed over size: a run that leaves a picture of every state writes dozens of full-window
    // frames, and the default compression spends most of its time there.
    image.flags = PNG_IMAGE_FLAG_FAST;
    std::string tmp = path + ".part";
    bool ok = png_image_write_to_file(&image, tmp.c_str(), 0, rgba, 0, nullptr) != 0;
    if (!ok && error) *error = image.message;
    png_image_free(&image);
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        if (error) *error = "cannot rename " + tmp + " to " + path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

}  // namespace tp::gles2
