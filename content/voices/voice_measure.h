// Measurements of a voice recording, as one would check a real one: the pitch track, where the
// first formant sits, how fast the loudness flutters, the breath phases of a purr, how the
// energy spreads over the spectrum, how sharply a sound starts and whether a loop clicks.
// Plain and unhurried (the tests and the report tool use them, never the game).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace fellnest::voices::measure {

struct PitchFrame {
    double time = 0.0;     // the frame's centre, seconds
    double hz = 0.0;       // 0 when the frame is unvoiced or too quiet
    double clarity = 0.0;  // the normalised autocorrelation at the pitch's lag, 0 .. 1
    double rms = 0.0;
};

// 20 ms frames every 10 ms. The pitch is the lag of the first peak of the normalised
// autocorrelation that comes within 90 % of the highest one in lo_hz .. hi_hz (the shortest such
// lag, so a period twice as long is not taken for the pitch). Frames quieter than a tenth of the
// loudest or with a clarity below 0.6 count as unvoiced.
std::vector<PitchFrame> pitch_track(std::span<const float> x, int rate, double lo_hz, double hi_hz);

// The pitches of the voiced frames, in order.
std::vector<double> voiced(const std::vector<PitchFrame>& track);

// Per voiced frame, the frequency where the spectrum between 250 and 2200 Hz peaks: read at the
// frame's harmonics (the only places a voice has energy) and placed between them by a parabola
// through the strongest harmonic's level and its neighbours'. This follows the first formant
// as the jaw opens and closes.
std::vector<double> formant_track(std::span<const float> x, int rate, const std::vector<PitchFrame>& track);

struct Rhythm {
    double hz = 0.0;          // the rate of the loudness's rise and fall (0: none found)
    double prominence = 0.0;  // its power against the mean over the range searched
    double depth = 0.0;       // how far the loudness swings at that rate, against its mean
};

// How the amplitude envelope repeats between lo_hz and hi_hz after its slow course is taken
// away: the purr's pulse rate or a trill's roll.
Rhythm envelope_rhythm(std::span<const float> x, int rate, double lo_hz, double hi_hz);

struct Phase {
    // Seconds from the file's start; a phase that runs over the loop's seam ends past the
    // file's length.
    double start = 0.0, end = 0.0;
    double level = 0.0;  // mean loudness against the loudest phase's, 0 .. 1
};

// A loop's breath phases: stretches where the 50 ms loudness stays above a fifth of its
// highest, in their order round the loop from its quietest point.
std::vector<Phase> breath_phases(std::span<const float> x, int rate);

// The share of the power below `hz`.
double share_below(std::span<const float> x, int rate, double hz);
// The power-weighted mean frequency over the frames within 20 dB of the loudest.
double spectral_centroid(std::span<const float> x, int rate);
// Seconds from the first 5 ms window above a tenth of the loudest to the first above 90 %.
double onset_seconds(std::span<const float> x, int rate);
double peak_dbfs(std::span<const float> x);
// The RMS of the 20 ms frames within 20 dB of the loudest, dBFS.
double loud_rms_dbfs(std::span<const float> x, int rate);
// From the first to the last 10 ms window within 35 dB of the loudest.
double audible_seconds(std::span<const float> x, int rate);

// Power in dB per 1024-sample Hann frame every `hop` samples, the bins from 0 Hz to half the
// rate: a spectrogram to look at.
std::vector<std::vector<double>> spectrogram_db(std::span<const float> x, std::size_t hop);

struct Seam {
    double jump = 0.0;        // |first sample - last sample|: the step a loop takes at its seam
    double local_p95 = 0.0;   // the 95th percentile of sample steps within 10 ms of either end
    double local_max = 0.0;   // and the largest of them
};
Seam loop_seam(std::span<const float> x, int rate);

}  // namespace fellnest::voices::measure
