// Sprites drawn on the CPU as the GPU draws them (the page's parts where WebGL is
// emulated): a tile-sized part, each layer at a fraction of a pixel and scaled.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/sampled_sprite.h"

namespace {

// Opaque, blended with clear edges (alpha 0 outside a disc), or tinted and blended.
enum Layer { kOpaque, kClearEdges, kTinted };

void BM_SampledSpriteLayer(benchmark::State& state) {
    const auto layer = static_cast<Layer>(state.range(0));
    constexpr int kPicture = 200, kPart = 260;
    std::vector<std::uint32_t> picture(kPicture * kPicture);
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const int dx = x - kPicture / 2, dy = y - kPicture / 2;
            const std::uint32_t alpha = layer == kOpaque || dx * dx + dy * dy < 80 * 80 ? 255 : 0;
            picture[y * kPicture + x] = (x & 0xff) | ((y & 0xff) << 8) | (0x80u << 16) | (alpha << 24);
        }
    const kel::SampledSprite sprite{{3.3f, 4.6f, 252.6f, 252.6f}, {0, 0, kPicture, kPicture}, kPicture, kPicture,
                                    false, false, 255, 255, layer == kTinted ? Uint8{200} : Uint8{255}, 255,
                                    layer != kOpaque};
    std::vector<std::uint32_t> target(kPart * kPart, 0xff000000u);
    const SDL_Rect part{0, 0, kPart, kPart};
    for (auto _ : state) {
        const kel::SampledDrawing drawing(sprite, part);
        drawing.draw(picture.data(), kPicture, target.data(), kPart, 0, 0);
        benchmark::DoNotOptimize(target.data());
    }
    state.SetItemsProcessed(state.iterations() * 252 * 252);
}
BENCHMARK(BM_SampledSpriteLayer)->Arg(kOpaque)->Arg(kClearEdges)->Arg(kTinted)->Unit(benchmark::kMicrosecond);

}  // namespace
