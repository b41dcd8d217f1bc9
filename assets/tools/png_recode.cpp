// png_recode FILE: rewrites a PNG without row filters (and with full compression),
// keeping its visible pixels. Unfiltered rows decode about twice as fast, which matters
// for the full-screen pictures read at start-up; the smooth art compresses as well.
// Fully transparent pixels take the colour of the visible ones near them
// (platform/engine/edge_padding.h), so that the game need not do it as it draws.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/engine/edge_padding.h"

namespace {

bool write(const char* path, const png_image& image, const std::vector<png_byte>& pixels) {
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const png_uint_32 stride = PNG_IMAGE_ROW_STRIDE(image);
    for (png_uint_32 y = 0; y < image.height; ++y) png_write_row(png, &pixels[static_cast<std::size_t>(y) * stride]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_recode FILE\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "png_recode: cannot read %s: %s\n", argv[1], image.message);
        return 1;
    }
    // 8-bit sRGB, with alpha only if the file has it: read as stored, no conversion.
    image.format = (image.format & PNG_FORMAT_FLAG_ALPHA) ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "png_recode: cannot decode %s: %s\n", argv[1], image.message);
        return 1;
    }
    if (image.format & PNG_FORMAT_FLAG_ALPHA)
        kel::padClearPixels(reinterpret_cast<kel::Pixel*>(pixels.data()), static_cast<int>(image.width),
                            static_cast<int>(image.height));
    if (!write(argv[1], image, pixels)) {
        std::fprintf(stderr, "png_recode: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
