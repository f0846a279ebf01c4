// The sound bank at start. Every start after the first loads the 40 synthesised sounds (about
// 3.4 MB of 16-bit samples) from the cache before the first scene: target under 20 ms. The
// start also looks for recordings and loads the cat voices, measured here with the voices the
// build generates when they are there. The cache's one write, on the main thread when the
// instruments arrive, is measured too: it is a single stall of the first start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "game/services/sounds.h"

namespace {

using namespace fellnest;
namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    explicit Folder(const char* what)
        : path(fs::temp_directory_path() / (std::string("fellnest_sounds_bench_") + what + "_" +
                                            std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Folder() { fs::remove_all(path); }
};

const Log& quiet_log() {
    static const Log log([](LogLevel, std::string_view) {});
    return log;
}

// A user folder holding a whole cache, written once by a first start.
const Folder& written_cache(RealFileSystem& files, TaskRunner& tasks) {
    static const Folder user = [&] {
        Folder f("user");
        Sounds first(files, quiet_log(), tasks, SoundsPaths{f.path, f.path});
        first.start();
        first.wait_for_instruments();
        return f;
    }();
    return user;
}

void BM_LoadCache(benchmark::State& state) {
    RealFileSystem files;
    TaskRunner tasks;
    const Folder& user = written_cache(files, tasks);
    const fs::path cache = sound_cache::folder(user.path, "0");
    for (auto _ : state) {
        std::vector<NamedSound> sounds;
        std::string why;
        if (sound_cache::load(files, cache, sounds, why) != sound_cache::LoadResult::Loaded) {
            state.SkipWithError("the cache did not load");
            break;
        }
        benchmark::DoNotOptimize(sounds.data());
    }
}
BENCHMARK(BM_LoadCache)->Unit(benchmark::kMillisecond);

// The whole start from the cache: the cache, the look for recordings and, with the generated
// cat voices in res_dir when FELLNEST_RES_DIR names a built resource tree, the voices.
void BM_StartFromCache(benchmark::State& state) {
    RealFileSystem files;
    TaskRunner tasks;
    const Folder& user = written_cache(files, tasks);
    const char* res = std::getenv("FELLNEST_RES_DIR");
    const fs::path res_dir = res != nullptr ? fs::path(res) : user.path;
    std::size_t sounds = 0;
    for (auto _ : state) {
        Sounds bank(files, quiet_log(), tasks, SoundsPaths{user.path, res_dir});
        bank.start();
        if (!bank.loaded_from_cache()) {
            state.SkipWithError("the cache did not load");
            break;
        }
        sounds = bank.names().size();
    }
    state.counters["sounds"] = double(sounds);
}
BENCHMARK(BM_StartFromCache)->Unit(benchmark::kMillisecond);

void BM_WriteCache(benchmark::State& state) {
    RealFileSystem files;
    TaskRunner tasks;
    const Folder& user = written_cache(files, tasks);
    std::vector<NamedSound> sounds;
    std::string why;
    sound_cache::load(files, sound_cache::folder(user.path, "0"), sounds, why);
    const Folder out("write");
    for (auto _ : state) {
        if (!sound_cache::write(files, out.path / "0-8", sounds)) {
            state.SkipWithError("the cache could not be written");
            break;
        }
    }
}
BENCHMARK(BM_WriteCache)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
