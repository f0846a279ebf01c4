// fellnest_voices_report: measures every generated cat voice as a sound engineer would check a
// recording, and prints the numbers; with --pictures=DIR it also draws each one's spectrogram
// (0 to 8 kHz, 70 dB deep, the pitch track in green, the waveform below) as DIR/<name>.png.
//
//   fellnest_voices_report [VOICES_DIR] [--pictures=DIR] [--frames=NAME]
//
// --frames=NAME lists the pitch track of one recording frame by frame.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "content/voices/voice_catalog.h"
#include "content/voices/voice_measure.h"
#include "engine/audio/sound_file.h"

namespace {

using namespace fellnest;
namespace m = fellnest::voices::measure;

// Takes a copy, because sorting the caller's values would destroy the time order that course_of
// relies on. For an even count it returns the upper of the two middle values: 500 and 700 give
// 700. An empty list gives 0.
double median_of(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Start (the first three values), top, and end (the last three), and where the top lies.
struct Course {
    // top_at runs from 0 to 1 over the list, and low is the smallest value anywhere in it. An
    // empty list leaves them all at 0.
    double start = 0.0, top = 0.0, end = 0.0, low = 0.0, top_at = 0.0;
};

// Expects the values in time order.
Course course_of(const std::vector<double>& v) {
    Course c;
    if (v.empty()) return c;
    // With fewer than three values the start and end groups shrink and overlap; a single value is
    // start, top and end at once.
    const std::size_t k = std::min<std::size_t>(3, v.size());
    // The median keeps one stray frame at the onset from setting the start: 300, 500, 510 gives
    // 500.
    c.start = median_of({v.begin(), v.begin() + std::ptrdiff_t(k)});
    c.end = median_of({v.end() - std::ptrdiff_t(k), v.end()});
    const auto top = std::max_element(v.begin(), v.end());
    c.top = *top;
    c.low = *std::min_element(v.begin(), v.end());
    // Counts voiced frames, not seconds, since silent gaps are missing from the list: index 4 of
    // 11 values gives 4 / 10 = 0.4. The test avoids dividing by zero for a single value.
    c.top_at = v.size() > 1 ? double(top - v.begin()) / double(v.size() - 1) : 0.0;
    return c;
}

// Three pixels per 5 ms column; 0 to 8 kHz over 300 rows, and below it the waveform.
void draw(const std::string& path, const std::vector<float>& x, const std::vector<m::PitchFrame>& track) {
    constexpr int SCALE = 3, SPEC_H = 300, WAVE_H = 100;
    constexpr double TOP_HZ = 8000.0;
    // One 5 ms column in samples. The picture's time and frequency scales both rest on VOICE_RATE,
    // so x must be at that rate.
    const std::size_t hop = voices::VOICE_RATE / 200;
    const auto frames = m::spectrogram_db(x, hop);
    if (frames.empty()) return;
    const int cols = int(frames.size());
    const int w = cols * SCALE;
    const int h = SPEC_H + WAVE_H;
    // The strongest bin of the whole recording becomes full brightness, so pictures show relative
    // levels and not loudness between files.
    double top = -200.0;
    for (const auto& f : frames) top = std::max(top, *std::max_element(f.begin(), f.end()));
    std::vector<unsigned char> rgb(std::size_t(w) * h * 3, 0);
    // Drops pixels outside the picture, so the pitch dots and waveform bars below may run over an
    // edge.
    auto put = [&](int px, int py, int r, int g, int b) {
        if (px < 0 || px >= w || py < 0 || py >= h) return;
        unsigned char* p = &rgb[(std::size_t(py) * w + px) * 3];
        p[0] = (unsigned char)r;
        p[1] = (unsigned char)g;
        p[2] = (unsigned char)b;
    };
    // The bins include both 0 Hz and half the rate, so 513 bins span 512 steps.
    const double bin_hz = voices::VOICE_RATE / 2.0 / double(frames[0].size() - 1);
    for (int col = 0; col < cols; ++col) {
        const auto& f = frames[std::size_t(col)];
        for (int row = 0; row < SPEC_H; ++row) {
            const double hz = double(SPEC_H - 1 - row) / (SPEC_H - 1) * TOP_HZ;
            // Rounds to the nearest bin; the limit holds the index inside the frame if half the
            // rate lies below 8 kHz.
            const std::size_t bin = std::min(f.size() - 1, std::size_t(hz / bin_hz + 0.5));
            // Maps the top 70 dB to 0 .. 1: the strongest bin gives 1, one 35 dB weaker 0.5, and
            // anything 70 dB or more below it 0.
            const double v = std::clamp((f[bin] - top + 70.0) / 70.0, 0.0, 1.0);
            // Black goes through violet and red to yellow. At v = 0.5 red is about 204, green 51
            // and blue at its full 150; at 1 red and green are 255 and blue is gone.
            const int r = int(255 * std::min(1.0, 1.6 * v));
            const int g = int(255 * std::max(0.0, 1.6 * v - 0.6));
            const int b = int(150 * std::clamp(v < 0.5 ? 2.0 * v : 2.0 - 2.0 * v, 0.0, 1.0));
            for (int k = 0; k < SCALE; ++k) put(col * SCALE + k, row, r, g, b);
        }
    }
    // Frames start at their column; the track's times are frame centres.
    for (const m::PitchFrame& f : track) {
        if (f.hz <= 0.0) continue;
        const int px = int(f.time * voices::VOICE_RATE / double(hop) * SCALE);
        // Rows count downwards from 8 kHz: 1000 Hz is int(37.4) = 37 rows above the lowest, row
        // 262.
        const int py = SPEC_H - 1 - int(f.hz / TOP_HZ * (SPEC_H - 1));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) put(px + dx, py + dy, 80, 255, 80);
    }
    // The waveform: the range of the samples under each pixel column.
    const double per_px = double(x.size()) / double(w);
    for (int px = 0; px < w; ++px) {
        const auto a = std::size_t(px * per_px);
        // The extra sample gives each column at least one to read and makes it share a sample with
        // the next, so the trace has no gaps.
        const auto b = std::min(x.size(), std::size_t((px + 1) * per_px) + 1);
        // Starting both at 0 ties each bar to the midline, even where the samples under it all
        // have one sign.
        float lo = 0.0f, hi = 0.0f;
        for (std::size_t i = a; i < b; ++i) {
            lo = std::min(lo, x[i]);
            hi = std::max(hi, x[i]);
        }
        const int mid = SPEC_H + WAVE_H / 2;
        // Rows grow downwards, so the highest sample gives the first row. Full scale reaches 50
        // rows either way; a sample of -1 lands on row 400, just past the picture, and put drops
        // it.
        for (int py = mid - int(hi * WAVE_H / 2); py <= mid - int(lo * WAVE_H / 2); ++py) put(px, py, 120, 180, 255);
        // Drawn after the bar so that the midline stays visible through it.
        put(px, mid, 60, 60, 60);
    }
    stbi_write_png(path.c_str(), w, h, 3, rgb.data(), w * 3);
}

}  // namespace

// Goes through the catalogue and prints one line per recording, with measurements chosen by the
// kind of voice: loop and pulse for the purr, spectrum and onset for the hiss, pitch and formant
// for the calls. A file that cannot be read is reported and skipped, and the exit code is then 1.
int main(int argc, char** argv) {
    std::filesystem::path dir = FELLNEST_VOICES_DIR;
    std::filesystem::path pictures;
    std::string frames_of;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--pictures=", 0) == 0) {
            pictures = arg.substr(11);
        } else if (arg.rfind("--frames=", 0) == 0) {
            frames_of = arg.substr(9);
        } else {
            // Whatever matches neither option is taken as the directory, and the last one given
            // wins.
            dir = arg;
        }
    }
    if (!pictures.empty()) std::filesystem::create_directories(pictures);

    int failures = 0;
    std::printf("%-16s %5s %5s %6s %6s | %-32s | %-24s | %s\n", "file", "len", "heard", "peak", "rms",
                "pitch Hz: start top(at) end [min..max]", "F1 region Hz: start top end", "other");
    for (const voices::VoiceFile& file : voices::voice_files()) {
        const std::string name = file.name();
        Sound sound;
        std::string error;
        if (!read_sound_file((dir / (name + ".wav")).string(), sound, error)) {
            std::printf("%-16s cannot be read: %s\n", name.c_str(), error.c_str());
            ++failures;
            continue;
        }
        std::vector<float> x(sound.frames());
        for (std::size_t i = 0; i < x.size(); ++i) x[i] = sound.sample(i);
        const int rate = sound.rate;
        std::printf("%-16s %5.2f %5.2f %6.1f %6.1f | ", name.c_str(), sound.length_seconds(), m::audible_seconds(x, rate),
                    m::peak_dbfs(x), m::loud_rms_dbfs(x, rate));
        // Stays empty for the purr and the hiss, so their pictures carry no pitch track and
        // --frames lists nothing for them.
        std::vector<m::PitchFrame> track;
        if (file.voice == "purr") {
            const m::Rhythm pulses = m::envelope_rhythm(x, rate, 10.0, 60.0);
            const m::Seam seam = m::loop_seam(x, rate);
            std::printf("%-32s | %-24s | pulses %.1f/s (x%.0f, depth %.2f), below 1 kHz %.0f %%, seam step %.4f (near it p95 %.4f, max %.4f), phases:",
                        "-", "-", pulses.hz, pulses.prominence, pulses.depth, 100.0 * m::share_below(x, rate, 1000.0), seam.jump, seam.local_p95,
                        seam.local_max);
            const auto phases = m::breath_phases(x, rate);
            for (std::size_t k = 0; k < phases.size(); ++k) {
                const double length = sound.length_seconds();
                // The gap to the next phase, taken round the loop. In a 6 s loop a last phase
                // ending at 6.2 and a first starting at 0.5 give 0.5 - 6.2 + 12 = 6.3, which wraps
                // to 0.3 s. The two added lengths keep the value positive for fmod. A lone phase
                // is followed by itself, which gives the rest of the loop.
                const double pause = std::fmod(phases[(k + 1) % phases.size()].start - phases[k].end + 2.0 * length, length);
                std::printf(" %.2f s at %.2f then %.2f s pause;", phases[k].end - phases[k].start, phases[k].level, pause);
            }
            std::printf("\n");
        } else if (file.voice == "hiss") {
            std::printf("%-32s | %-24s | centroid %.0f Hz, onset %.1f ms, below 2 kHz %.1f %%\n", "-", "-",
                        m::spectral_centroid(x, rate), 1000.0 * m::onset_seconds(x, rate),
                        100.0 * m::share_below(x, rate, 2000.0));
        } else {
            const bool growl = file.voice == "growl";
            // The range must hold the recipe's pitches with their variants: about 134 to 192 Hz
            // for the growl, about 317 (mrrh) to 1248 Hz (mew) for the others.
            track = m::pitch_track(x, rate, growl ? 60.0 : 250.0, growl ? 400.0 : 1600.0);
            const auto pitch = m::voiced(track);
            const Course p = course_of(pitch);
            const Course f = course_of(m::formant_track(x, rate, track));
            double clarity = 0.0;
            // Unvoiced frames add nothing, and the sum is divided by the voiced count, so this is
            // the mean clarity of voiced frames only.
            for (const auto& fr : track) clarity += fr.hz > 0.0 ? fr.clarity : 0.0;
            clarity = pitch.empty() ? 0.0 : clarity / double(pitch.size());
            char buf[64];
            // Formatted into buf first so that the whole group can be padded to one column width;
            // longer text would be cut at 63 characters.
            std::snprintf(buf, sizeof buf, "%4.0f %4.0f(%.2f) %4.0f [%4.0f..%4.0f]", p.start, p.top, p.top_at, p.end, p.low, p.top);
            std::printf("%-32s | ", buf);
            std::snprintf(buf, sizeof buf, "%4.0f %4.0f %4.0f", f.start, f.top, f.end);
            // These shares are cumulative, so the bands come from differences: 0.70 below 1 kHz
            // and 0.90 below 2 kHz leave 20 % between them.
            const double b1 = m::share_below(x, rate, 1000.0), b2 = m::share_below(x, rate, 2000.0),
                         b4 = m::share_below(x, rate, 4000.0);
            std::printf("%-24s | median %.0f Hz, clarity %.2f, power <1k/1-2k/2-4k/4k+ %.0f/%.0f/%.1f/%.1f %%", buf,
                        median_of(pitch), clarity, 100.0 * b1, 100.0 * (b2 - b1), 100.0 * (b4 - b2), 100.0 * (1.0 - b4));
            // The range takes in the recipes' flutter rates, 21 to 32 Hz.
            const m::Rhythm roll = m::envelope_rhythm(x, rate, 12.0, 60.0);
            std::printf(", roll %.1f Hz (x%.1f, depth %.2f)\n", roll.hz, roll.prominence, roll.depth);
        }
        if (name == frames_of) {
            const auto formants = m::formant_track(x, rate, track);
            // formant_track has one entry per voiced frame while the track has them all, so k
            // moves on only at voiced frames to keep the two in step.
            std::size_t k = 0;
            for (const m::PitchFrame& fr : track) {
                std::printf("  %.3f s  rms %.4f  clarity %.2f  pitch %6.1f", fr.time, fr.rms, fr.clarity, fr.hz);
                if (fr.hz > 0.0 && k < formants.size()) std::printf("  F1 region %6.0f", formants[k++]);
                std::printf("\n");
            }
        }
        if (!pictures.empty()) draw((pictures / (name + ".png")).string(), x, track);
    }
    return failures == 0 ? 0 : 1;
}
