// The sound output on OpenAL Soft. Only this device's .cpp includes the OpenAL headers.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace fellnest {

// Opens the named output (empty: the system's default) and makes its context current. One
// OpenAL device is open at a time: its context is the process's current one. Returns nullptr
// with a German reason in `error` when there is no output or no context can be made.
std::unique_ptr<AudioDevice> open_openal_device(const std::string& device_name, std::string& error);

}  // namespace fellnest
