// One shelter visit on a new day: five new cats generated, then everything their cards show
// (coat phenotype with its description, summary, character sketch, backstory). It runs when the
// shelter scene opens, so it must not be felt: target under 0.2 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "base/rng.h"
#include "game/data/shelter_data.h"

namespace {

using namespace fellnest;

constexpr double NOW = 1767096000.0;

void BM_ShelterDayOfFiveCats(benchmark::State& state) {
    HomeData home;
    home.cats.push_back(std::make_shared<CatData>(create_brumo("p1", NOW)));
    std::uint64_t seed = 0;
    std::size_t text_bytes = 0;
    for (auto _ : state) {
        home.shelter.clear();
        Rng rng(seed++);
        ShelterData::refresh(home, NOW, rng);
        for (const Value& entry : home.shelter.at("cats").as_array()) {
            const CatData cat = CatData::from_dict(*entry.find("cat"));
            const Value looks = cat.phenotype("de");
            benchmark::DoNotOptimize(looks);
            text_bytes += ShelterData::summary(cat).size() + ShelterData::character(cat).size() +
                          ShelterData::story_text(entry).size();
        }
    }
    benchmark::DoNotOptimize(text_bytes);
}
BENCHMARK(BM_ShelterDayOfFiveCats)->Unit(benchmark::kMicrosecond);

}  // namespace
