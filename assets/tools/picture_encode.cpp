// picture_encode IN.png OUT.webp EFFORT: stores a rendered PNG as the game's picture
// file, lossless WebP (EFFORT 0-9: libwebp's lossless presets, smaller files for more
// time). Every pixel is kept as it is, including the colour under full transparency:
// those pixels first take the colour of the visible ones near them
// (platform/engine/edge_padding.h), so that the game need not do it as it draws.
#include <png.h>
#include <webp/encode.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine/edge_padding.h"

namespace {

bool write(const char* path, const std::uint8_t* data, std::size_t size) {
    const std::string temporary = std::string(path) + ".new";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    if (std::fclose(file) != 0 || !written || std::rename(temporary.c_str(), path) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    const long effort = argc == 4 ? std::strtol(argv[3], &end, 10) : -1;
    if (argc != 4 || *end != '\0' || effort < 0 || effort > 9) {
        std::fprintf(stderr, "usage: picture_encode IN.png OUT.webp EFFORT(0-9)\n");
        return 2;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, argv[1])) {
        std::fprintf(stderr, "picture_encode: cannot read %s: %s\n", argv[1], image.message);
        return 1;
    }
    // 8-bit sRGB, with alpha only if the file has it: read as stored, no conversion.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        std::fprintf(stderr, "picture_encode: cannot decode %s: %s\n", argv[1], image.message);
        return 1;
    }
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    if (alpha) kel::padClearPixels(reinterpret_cast<kel::Pixel*>(pixels.data()), width, height);

    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, static_cast<int>(effort)) ||
        !WebPPictureInit(&picture)) {
        std::fprintf(stderr, "picture_encode: libwebp does not match its header\n");
        return 1;
    }
    config.exact = 1;  // keep the padded colours under clear pixels
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    const int stride = static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
    WebPMemoryWriter output;
    WebPMemoryWriterInit(&output);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &output;
    const bool imported = alpha ? WebPPictureImportRGBA(&picture, pixels.data(), stride)
                                : WebPPictureImportRGB(&picture, pixels.data(), stride);
    const bool encoded = imported && WebPEncode(&config, &picture);
    const int error = picture.error_code;
    WebPPictureFree(&picture);
    const bool written = encoded && write(argv[2], output.mem, output.size);
    WebPMemoryWriterClear(&output);
    if (!encoded) {
        std::fprintf(stderr, "picture_encode: cannot encode %s (libwebp error %d)\n", argv[1], error);
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "picture_encode: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
