/*
 * Tries OpenAL unless the run is headless, and turns a null result and its reason text into one
 * logged warning and a silent device, so callers need no null check.
 */
#include "engine/audio/open_audio_device.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_device.h"

namespace fellnest {

std::unique_ptr<AudioDevice> open_audio_device(const AudioDeviceOptions& options, const Log& log) {
    if (options.headless) return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto device = open_openal_device(options.device_name, error)) return device;
    log.warning(format_text("Keine Tonausgabe möglich (%s); das Spiel läuft ohne Ton weiter", error));
    return std::make_unique<NullAudioDevice>();
}

}  // namespace fellnest
