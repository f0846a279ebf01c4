// Chooses the sound output at start-up: OpenAL Soft, or the silent device for headless runs and
// whenever OpenAL cannot be used, so a machine without a sound card still runs the game.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/io/log.h"

namespace fellnest {

struct AudioDeviceOptions {
    bool headless = false;    // --headless: silent from the start, without a warning
    std::string device_name;  // empty: the system's default output
};

// Never fails: without an output (no device, no context) it logs one warning and returns the
// silent device.
std::unique_ptr<AudioDevice> open_audio_device(const AudioDeviceOptions& options, const Log& log);

}  // namespace fellnest
