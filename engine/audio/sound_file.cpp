/*
 * Moves sound data between files on disk and Sound objects through libsndfile. Reading opens the
 * file, picks short or float samples from its subtype, pulls the frames in blocks and folds more
 * than two channels into one before the result reaches the caller. Writing checks the sound first,
 * then opens, writes and closes, and each of those steps can fail with its own text. Both
 * directions hold the handle in the same closing guard.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <cstddef>
#include <vector>

namespace fellnest {

namespace {

// Closes on every path out of the readers and writers.
struct SndFile {
    SNDFILE* file = nullptr;
    ~SndFile() {
        if (file != nullptr) sf_close(file);
    }
};

// Decides the sample type: these subtypes fit a short without loss, while others, Vorbis among
// them, go to float.
bool is_16_bit_or_less(int format) {
    const int subtype = format & SF_FORMAT_SUBMASK;
    return subtype == SF_FORMAT_PCM_16 || subtype == SF_FORMAT_PCM_S8 || subtype == SF_FORMAT_PCM_U8;
}

// Reads every frame; info.frames is only a hint for some containers.
template <class T, class ReadFn>
std::vector<T> read_all(SNDFILE* file, int channels, sf_count_t hint, ReadFn read) {
    std::vector<T> data;
    const sf_count_t chunk = 16384;
    data.reserve(std::size_t(hint > 0 ? hint : chunk) * std::size_t(channels));
    std::vector<T> block(std::size_t(chunk) * std::size_t(channels));
    for (;;) {
        // The read functions count in frames, so a block holds chunk times channels samples and
        // got * channels of them are valid.
        const sf_count_t got = read(file, block.data(), chunk);
        if (got <= 0) break;
        data.insert(data.end(), block.begin(), block.begin() + std::ptrdiff_t(got * channels));
        if (got < chunk) break;
    }
    return data;
}

template <class T>
std::vector<T> mix_to_mono(const std::vector<T>& data, int channels) {
    std::vector<T> mono(data.size() / std::size_t(channels));
    for (std::size_t f = 0; f < mono.size(); ++f) {
        double sum = 0.0;
        for (int c = 0; c < channels; ++c) sum += double(data[f * std::size_t(channels) + std::size_t(c)]);
        // The mean cannot leave the range of its inputs, so a short never overflows; the cast
        // drops the fraction: 100, 200, 300, 401 sum to 1001 and give 250.
        mono[f] = T(sum / channels);
    }
    return mono;
}

}  // namespace

bool read_sound_file(const std::string& path, Sound& out, std::string& error) {
    out = Sound{};
    // libsndfile wants the format field zero when opening for reading.
    SF_INFO info{};
    SndFile f;
    f.file = sf_open(path.c_str(), SFM_READ, &info);
    if (f.file == nullptr) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0) {
        error = path + ": ungültiges Klangformat";
        return false;
    }
    Sound s;
    s.rate = info.samplerate;
    s.channels = info.channels;
    if (is_16_bit_or_less(info.format)) {
        s.format = SampleFormat::Int16;
        s.pcm16 = read_all<short>(f.file, info.channels, info.frames, sf_readf_short);
        if (s.channels > 2) s.pcm16 = mix_to_mono(s.pcm16, s.channels);
    } else {
        s.format = SampleFormat::Float32;
        s.pcm_float = read_all<float>(f.file, info.channels, info.frames, sf_readf_float);
        if (s.channels > 2) s.pcm_float = mix_to_mono(s.pcm_float, s.channels);
    }
    // Changed only after mixing, which needs the file's own channel count.
    if (s.channels > 2) s.channels = 1;
    if (s.frames() == 0) {
        error = path + ": enthält keine Klangdaten";
        return false;
    }
    out = std::move(s);
    return true;
}

bool write_wav(const std::string& path, const Sound& sound, std::string& error) {
    if (sound.rate <= 0 || (sound.channels != 1 && sound.channels != 2)) {
        error = path + ": ungültiges Klangformat";
        return false;
    }
    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = SF_FORMAT_WAV | (sound.format == SampleFormat::Int16 ? SF_FORMAT_PCM_16 : SF_FORMAT_FLOAT);
    SndFile f;
    f.file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f.file == nullptr) {
        error = path + ": " + sf_strerror(nullptr);
        return false;
    }
    const sf_count_t frames = sf_count_t(sound.frames());
    const sf_count_t written = sound.format == SampleFormat::Int16
                                   ? sf_writef_short(f.file, sound.pcm16.data(), frames)
                                   : sf_writef_float(f.file, sound.pcm_float.data(), frames);
    if (written != frames) {
        error = path + ": " + sf_strerror(f.file);
        return false;
    }
    // Closed by hand because the destructor would drop the result, and closing can still write.
    const int closed = sf_close(f.file);
    // Keeps the destructor from closing the handle a second time.
    f.file = nullptr;
    if (closed != 0) {
        error = path + ": " + sf_error_number(closed);
        return false;
    }
    return true;
}

}  // namespace fellnest
