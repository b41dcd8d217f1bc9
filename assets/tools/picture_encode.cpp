// picture_encode IN.png OUT.webp EFFORT BAND_EFFORT: stores a rendered PNG as the game's
// picture file, lossless WebP (EFFORT 0-9, BAND_EFFORT for a picture stored in bands:
// libwebp's lossless presets, smaller files for more time). Every pixel is kept as it
// is, including the colour under full transparency: those pixels first take the colour
// of the visible ones near them (platform/engine/edge_padding.h), so that the game need
// not do it as it draws. A large picture is stored in bands of rows
// (platform/engine/webp_parts.h), so that it can be read with memory for one band at a
// time.
#include <png.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// Pictures of at least this many pixels are stored in bands of kBandRows rows (even, as
// frame offsets are stored halved): every band but the last as tall.
constexpr long kBandedPixels = 1024 * 1024;
constexpr int kBandRows = 240;

struct Encoded {
    WebPMemoryWriter output;
    Encoded() { WebPMemoryWriterInit(&output); }
    ~Encoded() { WebPMemoryWriterClear(&output); }
    Encoded(const Encoded&) = delete;
    Encoded& operator=(const Encoded&) = delete;
};

// `picture` as one lossless WebP bitstream in `out`; libwebp's error code, or 0.
int encode(const WebPConfig& config, WebPPicture& picture, Encoded& out) {
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &out.output;
    if (WebPEncode(&config, &picture)) return 0;
    return picture.error_code != 0 ? picture.error_code : -1;
}

// The bands as the frames of one WebP file: each as wide as the picture, placed below
// the last, replacing what is under it (no blending), shown at once and kept.
int encodeBands(const WebPConfig& config, WebPPicture& picture, WebPData& file) {
    const std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxNew(), WebPMuxDelete);
    if (!mux) return VP8_ENC_ERROR_OUT_OF_MEMORY;
    for (int y = 0; y < picture.height; y += kBandRows) {
        WebPPicture rows;
        if (!WebPPictureView(&picture, 0, y, picture.width, std::min(kBandRows, picture.height - y), &rows))
            return VP8_ENC_ERROR_BAD_DIMENSION;
        Encoded band;
        const int error = encode(config, rows, band);
        WebPPictureFree(&rows);  // a view: the picture's memory stays
        if (error != 0) return error;
        WebPMuxFrameInfo frame{};
        frame.bitstream = {band.output.mem, band.output.size};
        frame.y_offset = y;
        frame.id = WEBP_CHUNK_ANMF;
        frame.dispose_method = WEBP_MUX_DISPOSE_NONE;
        frame.blend_method = WEBP_MUX_NO_BLEND;
        if (WebPMuxPushFrame(mux.get(), &frame, 1) != WEBP_MUX_OK) return VP8_ENC_ERROR_OUT_OF_MEMORY;
    }
    const WebPMuxAnimParams once{0, 1};  // transparent black under nothing; played once
    if (WebPMuxSetAnimationParams(mux.get(), &once) != WEBP_MUX_OK || WebPMuxAssemble(mux.get(), &file) != WEBP_MUX_OK)
        return VP8_ENC_ERROR_OUT_OF_MEMORY;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto preset = [&](int at) -> long {
        if (argc != 5) return -1;
        char* end = nullptr;
        const long n = std::strtol(argv[at], &end, 10);
        return *end == '\0' && n >= 0 && n <= 9 ? n : -1;
    };
    const long effort = preset(3), bandEffort = effort < 0 ? -1 : preset(4);
    if (bandEffort < 0) {
        std::fprintf(stderr, "usage: picture_encode IN.png OUT.webp EFFORT(0-9) BAND_EFFORT(0-9)\n");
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

    const bool banded = static_cast<long>(width) * height >= kBandedPixels && height > kBandRows;
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, static_cast<int>(banded ? bandEffort : effort)) ||
        !WebPPictureInit(&picture)) {
        std::fprintf(stderr, "picture_encode: libwebp does not match its header\n");
        return 1;
    }
    config.exact = 1;  // keep the padded colours under clear pixels
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    const int stride = static_cast<int>(PNG_IMAGE_ROW_STRIDE(image));
    const bool imported = alpha ? WebPPictureImportRGBA(&picture, pixels.data(), stride)
                                : WebPPictureImportRGB(&picture, pixels.data(), stride);
    Encoded whole;
    WebPData bands;
    WebPDataInit(&bands);
    const int error = !imported ? (picture.error_code != 0 ? picture.error_code : -1)
                      : banded  ? encodeBands(config, picture, bands)
                                : encode(config, picture, whole);
    WebPPictureFree(&picture);
    const bool written = error == 0 && (banded ? write(argv[2], bands.bytes, bands.size)
                                               : write(argv[2], whole.output.mem, whole.output.size));
    WebPDataClear(&bands);
    if (error != 0) {
        std::fprintf(stderr, "picture_encode: cannot encode %s (libwebp error %d)\n", argv[1], error);
        return 1;
    }
    if (!written) {
        std::fprintf(stderr, "picture_encode: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
