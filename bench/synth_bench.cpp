// The sound bank's first start: all 26 effects are made on the main thread before the first
// scene (target under 40 ms on one core), and the fourteen instrument samples on a background
// task, where the music waits for them (target under 150 ms).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "game/music/music_instruments.h"
#include "game/music/sound_effects.h"

namespace {

using namespace fellnest;

void BM_AllEffects(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const auto bank = SoundEffects::make_all();
        for (const NamedSample& s : bank) samples += s.sound.data.size();
        benchmark::DoNotOptimize(samples);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(samples));
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

void BM_AllInstruments(benchmark::State& state) {
    std::size_t samples = 0;
    for (auto _ : state) {
        const auto built = MusicInstruments::build_all();
        for (const NamedSample& s : built) samples += s.sound.data.size();
        benchmark::DoNotOptimize(samples);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(samples));
}
BENCHMARK(BM_AllInstruments)->Unit(benchmark::kMillisecond);

}  // namespace
