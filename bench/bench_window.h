// The window, GL device and scene renderer the drawn benchmarks of a run share: the picture
// tools' window, offscreen unless SDL_VIDEODRIVER says otherwise.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "tools/shot_support/shot_support.h"

namespace fellnest::bench {

struct BenchWindow {
    std::optional<shot::ShotWindow> window;

    explicit BenchWindow(const std::filesystem::path& res) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window = shot::ShotWindow::open("Fellnest benchmark", 1280, 720, res);
    }

    // False, with the benchmark skipped, when there is no window (stderr says which part failed).
    bool ready(benchmark::State& state) const {
        if (window) return true;
        state.SkipWithError("no window, GL device or renderer");
        return false;
    }

    // Waits until the card has finished the frame, so the time measured is the frame's.
    void finish() const {
        std::vector<std::uint8_t> one;
        window->device->read_screen(1, 1, one);
    }
};

}  // namespace fellnest::bench
