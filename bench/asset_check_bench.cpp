// The start-up check of every asset: sizes and CRC-32 checksums against the manifest.
#include <benchmark/benchmark.h>

#include "platform/engine/asset_check.h"

namespace {

void BM_CheckEveryAsset(benchmark::State& state) {
    for (auto _ : state) kel::verifyAssets(KELVORO_ASSET_DIR);
}
BENCHMARK(BM_CheckEveryAsset)->Unit(benchmark::kMillisecond);

}  // namespace
