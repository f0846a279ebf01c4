// Prints the fingerprints of the effects made from the seed given as the only argument and of
// the instrument samples, one per line, so a test can compare them with its own process.
#include <cstdio>
#include <cstdlib>

#include "game/music/music_instruments.h"
#include "game/music/sound_effects.h"
#include "tests/game/music/bank_hash.h"

int main(int argc, char** argv) {
    using namespace fellnest;
    if (argc != 2) {
        std::fprintf(stderr, "usage: synth_bank_hash SEED\n");
        return 2;
    }
    const auto seed = std::strtoull(argv[1], nullptr, 10);
    std::printf("effects %016llx\n",
                static_cast<unsigned long long>(test::hash_sounds(SoundEffects::make_all(seed))));
    std::printf("instruments %016llx\n",
                static_cast<unsigned long long>(test::hash_sounds(MusicInstruments::build_all())));
    return 0;
}
