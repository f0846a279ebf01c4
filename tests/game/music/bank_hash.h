// A fingerprint of a list of synthesised sounds: names, rates, loop flags and the exact bits of
// every float sample, so two banks hash alike only when they are bit for bit the same.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/hash.h"
#include "game/music/sample_buffer.h"

namespace fellnest::test {

inline std::uint64_t hash_sounds(const std::vector<NamedSample>& sounds) {
    std::uint64_t h = FNV1A64_OFFSET;
    for (const NamedSample& s : sounds) {
        h = fnv1a64(s.name, h);
        const std::int32_t head[3] = {s.sound.rate, s.sound.loop ? 1 : 0,
                                      static_cast<std::int32_t>(s.sound.data.size())};
        h = fnv1a64({reinterpret_cast<const char*>(head), sizeof(head)}, h);
        h = fnv1a64({reinterpret_cast<const char*>(s.sound.data.data()), s.sound.data.size() * sizeof(float)},
                    h);
    }
    return h;
}

}  // namespace fellnest::test
