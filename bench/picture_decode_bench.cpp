// Reading one picture file into a texture, as the game does when a scene first draws it:
// the menu's full-screen background (read before the first frame), its title, and the
// largest picture of the swap puzzle.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/picture_file.h"
#include "platform/sdl/sdl_image_decoder.h"

namespace {

void BM_DecodePicture(benchmark::State& state, const std::string& name) {
    const std::string path = std::string(KELVORO_ASSET_DIR) + "/" + name + kel::kPictureFileEnding;
    for (auto _ : state) benchmark::DoNotOptimize(kel::decodeImageFile(path, name));
}
BENCHMARK_CAPTURE(BM_DecodePicture, menu_background, std::string("menu_background"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePicture, menu_title, std::string("menu_title"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodePicture, city_11, std::string("imagepuzzle/city_11"))->Unit(benchmark::kMillisecond);

}  // namespace
