#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kel {

// One sprite drawn on the CPU as SDL's GLES2 renderer has a GPU draw it on a canvas: every
// pixel whose centre lies inside the exact window rectangle (its edges placed at a
// sixteenth of a pixel; a centre on an edge is inside at the left and, as the canvas's
// rows go bottom up for the GPU, at the bottom) is the sprite's, its colour sampled
// linearly (edges clamped to the picture's) at the texture coordinate of that centre,
// times the tint, and written as it is or blended over what is there (source alpha, and
// for alpha one and one minus source alpha). Pixels are 32-bit words of 8-bit red (the
// low byte), green, blue and alpha: the bytes a browser's canvas and WebGL take.
struct SampledSprite {
    SDL_FRect exact;          // window rectangle
    SDL_Rect source;          // picture pixels, rows from the top
    int pictureW, pictureH;   // the whole picture's size
    bool flipX, flipY;
    Uint8 r, g, b, a;         // tint
    bool blend;
};

// The drawing of one sprite within a window rectangle: which picture pixels it needs,
// then those pixels drawn into a target.
class SampledDrawing {
public:
    SampledDrawing(const SampledSprite& sprite, const SDL_Rect& within);
    // The block of the picture the drawing reads (empty when it draws no pixel).
    const SDL_Rect& picturePixels() const { return needed_; }
    // Draws from `pixels` (picturePixels(), rows `pixelsPitch` words apart) into
    // `target`, whose first word is window pixel (targetX, targetY), rows `targetPitch`
    // words apart; `within` must lie in it. With `cover` (laid out as the target), the
    // pixels whose entry is above `layer` are left out.
    void draw(const std::uint32_t* pixels, int pixelsPitch, std::uint32_t* target, int targetPitch, int targetX,
              int targetY, const std::uint16_t* cover = nullptr, std::uint16_t layer = 0) const;
    // Sets to `layer` the entries of `cover` (one a pixel, its first window pixel
    // (coverX, coverY), rows `coverPitch` apart) still 0 whose pixels the drawing leaves
    // as it alone makes them, whatever was there: written without blending, or blended
    // at the tint's full alpha from four solid picture pixels. Drawn from the top layer down, a pixel's
    // entry is then the layer under which nothing shows there.
    void markCovered(const std::uint32_t* pixels, int pixelsPitch, std::uint16_t* cover, int coverPitch, int coverX,
                     int coverY, std::uint16_t layer) const;
    // Whether markCovered reads the picture's pixels (else they may be null).
    bool marksFromPixels() const { return sprite_.blend && sprite_.a == 255; }

private:
    // Where a pixel's centre samples along one axis: the two picture pixels (within
    // picturePixels()) and the second one's weight out of 256.
    struct Tap {
        int first, second, weight;
    };
    // The taps of the pixels from `from` whose centres lie inside the rectangle along
    // one axis; sets `from` to the first such pixel. A centre on an edge is inside at the
    // start, or with `tiesToEnd` at the end.
    static std::vector<Tap> taps(float start, float length, int sourceStart, int sourceLength, int pictureLength,
                                 bool flip, bool tiesToEnd, int withinStart, int withinLength, int& from);

    template <bool Blend, bool Tint>
    void drawRows(const std::uint32_t* pixels, int pixelsPitch, std::uint32_t* target, int targetPitch, int targetX,
                  int targetY, const std::uint16_t* cover, std::uint16_t layer) const;

    SampledSprite sprite_;
    std::vector<Tap> columns_, rows_;
    int x0_ = 0, y0_ = 0;
    SDL_Rect needed_{0, 0, 0, 0};
};

}  // namespace kel
