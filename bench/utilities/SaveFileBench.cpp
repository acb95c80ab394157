#include "support/ServicesTestSupport.h"

#include "engine/core/Random.h"
#include "utilities/ObfuscatedSaveFile.h"

#include <benchmark/benchmark.h>

namespace {

// The read the heads-up display and game-over menu make: answered from the cache.
void BM_SaveFileCachedRead(benchmark::State& state) {
    Testing::TemporaryDataFolder folder;
    Utilities::ObfuscatedSaveFile file("GameSaveData");
    file.SetInt("highDistance", 412);
    for (auto _ : state) {
        benchmark::DoNotOptimize(file.GetInt("highDistance", 0));
    }
}
BENCHMARK(BM_SaveFileCachedRead);

// Opening the 127-byte file at start-up: read, digest check, one key decoded.
void BM_SaveFileOpen(benchmark::State& state) {
    Testing::TemporaryDataFolder folder;
    {
        Utilities::ObfuscatedSaveFile file("GameSaveData");
        file.SetInt("highDistance", 412);
        file.Save();
    }
    for (auto _ : state) {
        Utilities::ObfuscatedSaveFile file("GameSaveData");
        benchmark::DoNotOptimize(file.GetInt("highDistance", 0));
    }
}
BENCHMARK(BM_SaveFileOpen);

} // namespace
