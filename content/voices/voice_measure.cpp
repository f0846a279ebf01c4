/*
 * Measures rendered voices: pitch, formant, pulse rhythm, breathing, spectrum, loudness, timing
 * and the loop's seam. Most measures cut the samples into short windows, take the RMS or a
 * Hann-windowed power spectrum of each, and judge windows against the loudest one, so the results
 * hardly depend on overall gain. Pitch and rhythm both come from the shortest strong repeat in an
 * autocorrelation. The formant measure needs the track that pitch_track makes from the same
 * samples at the same rate; the others work from the samples alone.
 */
#include "content/voices/voice_measure.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>

namespace fellnest::voices::measure {

namespace {

constexpr double PI = std::numbers::pi;

// In-place radix-2 transform: reorder the input by reversed index bits, then merge transforms of
// length 2, 4, 8 and so on. The length must be a power of two, and the result is not scaled by
// 1/n.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    assert(n > 0 && (n & (n - 1)) == 0);
    // j counts upwards with its bits reversed: for n = 8, i = 1, 2, 3 meets j = 4, 2, 6. Swapping
    // only when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * PI / double(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Falls to 0 at both ends, i = 0 and i = n - 1. It needs n of at least 2, or the division is 0 by
// 0.
double hann(std::size_t i, std::size_t n) { return 0.5 - 0.5 * std::cos(2.0 * PI * double(i) / double(n - 1)); }

// |spectrum|^2 of x[start .. start + window) under a Hann window, zero-padded to `size`.
std::vector<double> power_spectrum(std::span<const float> x, std::size_t start, std::size_t window, std::size_t size) {
    // `size` must be a power of two for the transform and no smaller than `window`. Samples past
    // the end of x stay zero, so a frame may start near the end.
    std::vector<std::complex<double>> a(size, 0.0);
    for (std::size_t i = 0; i < window && start + i < x.size(); ++i) a[i] = double(x[start + i]) * hann(i, window);
    fft(a);
    std::vector<double> p(size / 2 + 1);
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = std::norm(a[k]);
    return p;
}

double rms(std::span<const float> x, std::size_t start, std::size_t window) {
    double sum = 0.0;
    // A window that runs past the end is averaged over the samples it really has, and an empty one
    // gives 0.
    const std::size_t end = std::min(x.size(), start + window);
    for (std::size_t i = start; i < end; ++i) sum += double(x[i]) * double(x[i]);
    return end > start ? std::sqrt(sum / double(end - start)) : 0.0;
}

std::vector<double> window_rms(std::span<const float> x, std::size_t window, std::size_t hop) {
    std::vector<double> out;
    // Only whole windows count, so input shorter than one gives an empty list, which callers check
    // before looking for a maximum. `hop` must not be 0, or the loop would not advance.
    for (std::size_t at = 0; at + window <= x.size(); at += hop) out.push_back(rms(x, at, window));
    return out;
}

// Summed power spectra of 1024-sample frames (half overlapping) whose RMS is at least
// `floor` times the loudest frame's.
std::vector<double> summed_spectrum(std::span<const float> x, double floor) {
    constexpr std::size_t N = 1024;
    std::vector<double> sum(N / 2 + 1, 0.0);
    if (x.size() < N) {
        std::vector<double> p = power_spectrum(x, 0, x.size(), N);
        // One sample is too short for the Hann window, so below two samples the answer is a
        // spectrum of zeros.
        return x.size() < 2 ? sum : p;
    }
    const std::vector<double> loud = window_rms(x, N, N / 2);
    const double top = loud.empty() ? 0.0 : *std::max_element(loud.begin(), loud.end());
    for (std::size_t f = 0; f < loud.size(); ++f) {
        // Frame f of `loud` starts at f * N / 2, the same place as the spectrum below. A floor of
        // 0 lets every frame through.
        if (loud[f] < floor * top) continue;
        const std::vector<double> p = power_spectrum(x, f * (N / 2), N, N);
        for (std::size_t k = 0; k < p.size(); ++k) sum[k] += p[k];
    }
    return sum;
}

}  // namespace

// For each 20 ms window, compares the sound with itself moved by every lag from hi_hz's period to
// lo_hz's and takes the shortest lag that matches nearly as well as the best. Frames judged
// unvoiced stay in the track with hz = 0, so the spacing in time is kept.
std::vector<PitchFrame> pitch_track(std::span<const float> x, int rate, double lo_hz, double hi_hz) {
    assert(rate > 0 && lo_hz > 0.0 && hi_hz > lo_hz);
    const auto window = static_cast<std::size_t>(0.02 * rate);
    const std::size_t hop = window / 2;
    // For 200 to 1000 Hz at a rate of 22050 the lags run from 22 to 111. One more is computed on
    // each side, because a peak is judged against both neighbours.
    const auto min_lag = static_cast<std::size_t>(std::floor(rate / hi_hz));
    const auto max_lag = static_cast<std::size_t>(std::ceil(rate / lo_hz));
    assert(min_lag >= 2);
    std::vector<PitchFrame> track;
    std::vector<double> nsdf(max_lag + 2, 0.0);
    // The last window still needs max_lag + 1 samples after it; a shorter input gives an empty
    // track.
    for (std::size_t s = 0; s + window + max_lag + 1 < x.size(); s += hop) {
        PitchFrame f;
        f.time = (double(s) + 0.5 * double(window)) / rate;
        f.rms = rms(x, s, window);
        for (std::size_t lag = min_lag - 1; lag <= max_lag + 1; ++lag) {
            double r = 0.0, m = 0.0;
            for (std::size_t j = 0; j < window; ++j) {
                const double a = x[s + j];
                const double b = x[s + j + lag];
                r += a * b;
                m += a * a + b * b;
            }
            // Dividing by the energy of both stretches puts the score in -1 .. 1 whatever the
            // loudness: 1 for an exact repeat, 0 for silence.
            nsdf[lag] = m > 0.0 ? 2.0 * r / m : 0.0;
        }
        double best = 0.0;
        for (std::size_t lag = min_lag; lag <= max_lag; ++lag) best = std::max(best, nsdf[lag]);
        // Two periods match about as well as one: a period of 50 samples also scores high at lag
        // 100. Taking the first peak within 90 % of the best avoids reading an octave too low.
        for (std::size_t lag = min_lag; lag <= max_lag && best > 0.0; ++lag) {
            const bool peak = nsdf[lag] >= nsdf[lag - 1] && nsdf[lag] >= nsdf[lag + 1];
            if (!peak || nsdf[lag] < 0.9 * best) continue;
            const double a = nsdf[lag - 1], b = nsdf[lag], c = nsdf[lag + 1];
            const double bend = a - 2.0 * b + c;
            // The top of a parabola through the three scores gives a fraction of a lag. Scores of
            // 0.8, 0.9 and 0.85 give a bend of -0.15 and a shift of +0.17, towards the higher
            // neighbour.
            const double shift = bend < 0.0 ? std::clamp(0.5 * (a - c) / bend, -0.5, 0.5) : 0.0;
            f.hz = rate / (double(lag) + shift);
            f.clarity = b;
            break;
        }
        track.push_back(f);
    }
    double loudest = 0.0;
    for (const PitchFrame& f : track) loudest = std::max(loudest, f.rms);
    // This needs a second pass, since the loudest frame is known only once the track is complete.
    // Frames more than 20 dB below it, or without a clear repeat, count as unvoiced.
    for (PitchFrame& f : track) {
        if (f.rms < 0.1 * loudest || f.clarity < 0.6) f.hz = 0.0;
    }
    return track;
}

std::vector<double> voiced(const std::vector<PitchFrame>& track) {
    std::vector<double> out;
    for (const PitchFrame& f : track) {
        if (f.hz > 0.0) out.push_back(f.hz);
    }
    return out;
}

// Estimates the strongest resonance between about 250 and 2200 Hz by comparing the levels of the
// voice's harmonics. Unvoiced frames are left out, so the result can be shorter than the track and
// its indices need not match.
std::vector<double> formant_track(std::span<const float> x, int rate, const std::vector<PitchFrame>& track) {
    constexpr std::size_t SIZE = 8192;
    constexpr double LO = 250.0, HI = 2200.0;
    const auto window = static_cast<std::size_t>(0.04 * rate);
    const double bin_hz = double(rate) / double(SIZE);
    std::vector<double> out;
    for (const PitchFrame& f : track) {
        if (f.hz <= 0.0) continue;
        const double centre = f.time * rate;
        // Centres the window on the pitch frame's time. The test comes before the cast because a
        // negative start has no value in an unsigned type.
        const std::size_t start = centre > 0.5 * double(window) ? static_cast<std::size_t>(centre - 0.5 * double(window)) : 0;
        const std::vector<double> p = power_spectrum(x, start, window, SIZE);
        // The level at each harmonic: the strongest bin within a quarter of the pitch of it.
        std::vector<double> level;
        std::vector<int> harmonic;
        // Harmonics up to half a pitch outside the range are kept, so that a peak near its edge
        // can still have neighbours. At 600 Hz these are the harmonics 1 to 4.
        for (int h = 1; h * f.hz <= HI + 0.5 * f.hz; ++h) {
            const double hz = h * f.hz;
            if (hz < LO - 0.5 * f.hz) continue;
            const auto from = static_cast<std::size_t>(std::max(0.0, (hz - 0.25 * f.hz) / bin_hz));
            const auto to = std::min(p.size() - 1, static_cast<std::size_t>((hz + 0.25 * f.hz) / bin_hz));
            // A tiny start value keeps the logarithm finite when the bins are all zero.
            double top = 1e-30;
            for (std::size_t k = from; k <= to; ++k) top = std::max(top, p[k]);
            level.push_back(10.0 * std::log10(top));
            harmonic.push_back(h);
        }
        if (level.empty()) continue;
        const std::size_t m = std::size_t(std::max_element(level.begin(), level.end()) - level.begin());
        double shift = 0.0;
        // Interpolates between harmonics, since a formant rarely sits on one; the first and last
        // lack a neighbour and stay unshifted. At 600 Hz, levels of 20, 30 and 26 dB around
        // harmonic 2 shift it by 0.21, giving about 1329 Hz.
        if (m > 0 && m + 1 < level.size()) {
            const double a = level[m - 1], b = level[m], c = level[m + 1];
            const double bend = a - 2.0 * b + c;
            if (bend < 0.0) shift = std::clamp(0.5 * (a - c) / bend, -0.5, 0.5);
        }
        out.push_back((harmonic[m] + shift) * f.hz);
    }
    return out;
}

// Finds how fast and how deeply the loudness pulses, between lo_hz and hi_hz. It takes the
// envelope, removes its slow course, finds the period by autocorrelation and then refines the rate
// with a fine scan of the spectrum. Too short an input returns a default Rhythm.
Rhythm envelope_rhythm(std::span<const float> x, int rate, double lo_hz, double hi_hz) {
    assert(lo_hz > 0.0 && hi_hz > lo_hz);
    // The loudness at 1 kHz: |x| through two low-passes at 80 Hz, kept every rate/1000 samples.
    constexpr double ENV_RATE = 1000.0;
    const double a = 1.0 - std::exp(-2.0 * PI * 80.0 / rate);
    const auto every = static_cast<std::size_t>(std::round(rate / ENV_RATE));
    std::vector<double> env;
    double y1 = 0.0, y2 = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        y1 += a * (std::abs(double(x[i])) - y1);
        y2 += a * (y1 - y2);
        if (i % every == 0) env.push_back(y2);
    }
    if (env.size() < 8) return {};
    // Take away the slow course: a Gaussian smoothing that keeps what changes slower than lo/2.
    const double sigma = ENV_RATE / (2.0 * PI * 0.5 * lo_hz);
    // For lo_hz = 20, sigma is about 16 envelope samples and the reach 47; beyond three sigma the
    // weights are negligible.
    const auto reach = static_cast<std::ptrdiff_t>(3.0 * sigma);
    std::vector<double> fast(env.size());
    double window_sum = 0.0, level = 0.0;
    for (std::ptrdiff_t i = 0; i < std::ptrdiff_t(env.size()); ++i) {
        double sum = 0.0, weight = 0.0;
        for (std::ptrdiff_t j = std::max<std::ptrdiff_t>(0, i - reach); j <= std::min<std::ptrdiff_t>(std::ptrdiff_t(env.size()) - 1, i + reach); ++j) {
            const double w = std::exp(-0.5 * double((j - i) * (j - i)) / (sigma * sigma));
            sum += w * env[std::size_t(j)];
            weight += w;
        }
        const double h = hann(std::size_t(i), env.size());
        // Dividing by the weights actually used keeps the average right near the ends, where part
        // of the Gaussian is cut off.
        fast[std::size_t(i)] = (env[std::size_t(i)] - sum / weight) * h;
        window_sum += h;
        level += h * env[std::size_t(i)];
    }
    // A direct Fourier sum at one frequency, so the scan can step by 0.1 Hz instead of being tied
    // to a transform's bins.
    auto power_at = [&](double hz) {
        double re = 0.0, im = 0.0;
        const double w = 2.0 * PI * hz / ENV_RATE;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            re += fast[i] * std::cos(w * double(i));
            im -= fast[i] * std::sin(w * double(i));
        }
        return re * re + im * im;
    };
    // The period: as for the pitch, the shortest lag whose autocorrelation peaks within 90 % of
    // the best one. Sharp pulses put as much power at twice their rate as at their rate, so the
    // spectrum's strongest line alone would often read the double.
    const auto min_lag = static_cast<std::size_t>(std::floor(ENV_RATE / hi_hz));
    // Lags are in envelope samples of 1 ms: 25 Hz is a lag of 40.
    const auto max_lag = static_cast<std::size_t>(std::ceil(ENV_RATE / lo_hz));
    assert(min_lag >= 2);
    if (fast.size() < max_lag + 2) return {};
    std::vector<double> r(max_lag + 2, 0.0);
    for (std::size_t lag = min_lag - 1; lag <= max_lag + 1; ++lag) {
        for (std::size_t i = 0; i + lag < fast.size(); ++i) r[lag] += fast[i] * fast[i + lag];
    }
    double top = 0.0;
    for (std::size_t lag = min_lag; lag <= max_lag; ++lag) top = std::max(top, r[lag]);
    // Stays 0 when no lag qualifies; the scan below then picks no rate and only gathers the mean.
    std::size_t period = 0;
    for (std::size_t lag = min_lag; lag <= max_lag && top > 0.0; ++lag) {
        if (r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1] && r[lag] >= 0.9 * top) {
            period = lag;
            break;
        }
    }
    // The rate itself from the spectrum near that period's, to a tenth of a hertz.
    const double near = period > 0 ? ENV_RATE / double(period) : 0.5 * (lo_hz + hi_hz);
    Rhythm best;
    double total = 0.0;
    int count = 0;
    // The small margin lets hi_hz itself be scanned although the repeated 0.1 steps round.
    for (double hz = lo_hz; hz <= hi_hz + 1e-9; hz += 0.1) {
        const double power = power_at(hz);
        total += power;
        ++count;
        // Within 15 % of the period's rate, so 21.25 to 28.75 Hz around 25, which keeps the line
        // at twice the rate out. Until the end, prominence holds the raw power of the best line.
        if (period > 0 && std::abs(hz - near) <= 0.15 * near && power > best.prominence) {
            best.prominence = power;
            best.hz = hz;
        }
    }
    // A swing of amplitude A at that rate shows as A/2 times the window's sum.
    best.depth = level > 0.0 ? 2.0 * std::sqrt(best.prominence) / level : 0.0;
    // Prominence now becomes the line's power against the scan's mean. The depth above needs the
    // raw power, so it has to come first. There the window's sum cancels: an envelope swinging by
    // 0.3 around 1 gives a depth of 0.3.
    const double mean = total / count;
    best.prominence = mean > 0.0 ? best.prominence / mean : 0.0;
    return best;
}

// Finds the breaths of a loop as stretches whose 50 ms RMS stays at or above a fifth of the
// loudest, in steps of 10 ms.
std::vector<Phase> breath_phases(std::span<const float> x, int rate) {
    const auto window = static_cast<std::size_t>(0.05 * rate);
    const auto hop = static_cast<std::size_t>(0.01 * rate);
    // Round the loop: the windows wrap past the end into the start.
    std::vector<double> env;
    for (std::size_t at = 0; at < x.size(); at += hop) {
        double sum = 0.0;
        for (std::size_t j = 0; j < window; ++j) {
            const double v = x[(at + j) % x.size()];
            sum += v * v;
        }
        env.push_back(std::sqrt(sum / double(window)));
    }
    if (env.empty()) return {};
    // Starting the list at the quietest window keeps a breath that crosses the loop's seam in one
    // piece instead of splitting it in two.
    const std::size_t quietest = std::size_t(std::min_element(env.begin(), env.end()) - env.begin());
    std::rotate(env.begin(), env.begin() + std::ptrdiff_t(quietest), env.end());
    const double top = *std::max_element(env.begin(), env.end());
    std::vector<Phase> phases;
    std::vector<double> sums;
    for (std::size_t i = 0; i < env.size(); ++i) {
        if (env[i] < 0.2 * top) continue;
        std::size_t j = i;
        double sum = 0.0;
        while (j < env.size() && env[j] >= 0.2 * top) sum += env[j++];
        // Undoes the rotation: with the quietest window at 1.5 s of a 2 s loop, a breath 0.6 s
        // later starts at 0.1 s. Only the start is wrapped, so an end may lie past the loop's
        // length.
        const double start = std::fmod(double((quietest + i) * hop) / rate, double(x.size()) / rate);
        phases.push_back({start, start + double((j - i) * hop) / rate, 0.0});
        sums.push_back(sum / double(j - i));
        // Window j is either the end or already known to be quiet, so the loop's own step may pass
        // over it.
        i = j;
    }
    const double strongest = sums.empty() ? 0.0 : *std::max_element(sums.begin(), sums.end());
    // Levels are relative: the strongest breath gets 1.
    for (std::size_t k = 0; k < phases.size(); ++k) phases[k].level = sums[k] / strongest;
    return phases;
}

double share_below(std::span<const float> x, int rate, double hz) {
    // A floor of 0 takes in quiet frames too, so the share is that of the whole sound's power.
    const std::vector<double> p = summed_spectrum(x, 0.0);
    // The spectrum holds N / 2 + 1 bins, so 513 of them mean a transform of 1024.
    const double bin_hz = double(rate) / double(2 * (p.size() - 1));
    double below = 0.0, total = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        total += p[k];
        if (double(k) * bin_hz < hz) below += p[k];
    }
    return total > 0.0 ? below / total : 0.0;
}

double spectral_centroid(std::span<const float> x, int rate) {
    // Frames more than 20 dB below the loudest are left out, so a long faint tail does not pull
    // the centre. Equal power at 1000 and 3000 Hz gives 2000.
    const std::vector<double> p = summed_spectrum(x, 0.1);
    const double bin_hz = double(rate) / double(2 * (p.size() - 1));
    double moment = 0.0, total = 0.0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        moment += double(k) * bin_hz * p[k];
        total += p[k];
    }
    return total > 0.0 ? moment / total : 0.0;
}

double onset_seconds(std::span<const float> x, int rate) {
    const auto window = static_cast<std::size_t>(0.005 * rate);
    // At least 1, since a hop of 0 at a low rate would never advance.
    const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.001 * rate));
    const std::vector<double> env = window_rms(x, window, hop);
    if (env.empty()) return 0.0;
    const double top = *std::max_element(env.begin(), env.end());
    // The time from the first window at 10 % of the top level to the first at 90 %. Both searches
    // stop at the loudest window at the latest, so they need no bounds check.
    std::size_t t10 = 0;
    while (env[t10] < 0.1 * top) ++t10;
    std::size_t t90 = t10;
    while (env[t90] < 0.9 * top) ++t90;
    return double((t90 - t10) * hop) / rate;
}

double peak_dbfs(std::span<const float> x) {
    double peak = 0.0;
    for (const float v : x) peak = std::max(peak, std::abs(double(v)));
    // Silence has no finite level in decibels; -200 stands for it.
    return peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;
}

double loud_rms_dbfs(std::span<const float> x, int rate) {
    const auto window = static_cast<std::size_t>(0.02 * rate);
    const std::vector<double> env = window_rms(x, window, window);
    if (env.empty()) return -200.0;
    const double top = *std::max_element(env.begin(), env.end());
    double sum = 0.0;
    int count = 0;
    for (const double e : env) {
        // Windows more than 20 dB below the loudest are skipped, so pauses and fades do not lower
        // the figure.
        if (e >= 0.1 * top) {
            sum += e * e;
            ++count;
        }
    }
    // The sum is of squares, so a factor of 10 already gives the RMS level in decibels.
    return sum > 0.0 ? 10.0 * std::log10(sum / count) : -200.0;
}

double audible_seconds(std::span<const float> x, int rate) {
    const auto window = static_cast<std::size_t>(0.01 * rate);
    const std::vector<double> env = window_rms(x, window, window);
    if (env.empty()) return 0.0;
    // 35 dB below the loudest window, a factor of about 0.018. Only the outer ends are trimmed, so
    // pauses inside the call count as audible time.
    const double floor = *std::max_element(env.begin(), env.end()) * std::pow(10.0, -35.0 / 20.0);
    std::size_t first = 0, last = env.size() - 1;
    while (env[first] < floor) ++first;
    while (env[last] < floor) --last;
    return double((last - first + 1) * window) / rate;
}

std::vector<std::vector<double>> spectrogram_db(std::span<const float> x, std::size_t hop) {
    constexpr std::size_t N = 1024;
    std::vector<std::vector<double>> frames;
    // A frame starts at every hop up to the last sample; those near the end are filled up with
    // zeros.
    for (std::size_t at = 0; at < x.size(); at += std::max<std::size_t>(1, hop)) {
        std::vector<double> p = power_spectrum(x, at, N, N);
        // The added 1e-20 limits silence to -200 dB instead of minus infinity.
        for (double& v : p) v = 10.0 * std::log10(v + 1e-20);
        frames.push_back(std::move(p));
    }
    return frames;
}

// Sets the step from the last sample back to the first beside the ordinary steps within 10 ms of
// either end, so a click shows as a jump well above its surroundings. Fewer than four samples give
// a default Seam.
Seam loop_seam(std::span<const float> x, int rate) {
    Seam s;
    if (x.size() < 4) return s;
    s.jump = std::abs(double(x.front()) - double(x.back()));
    // The half-length limit keeps the stretches at the head and the tail from overlapping in a
    // short loop. At 22050 Hz the reach is 220, giving 440 steps.
    const auto reach = std::min(x.size() / 2 - 1, static_cast<std::size_t>(0.01 * rate));
    std::vector<double> steps;
    for (std::size_t i = 1; i <= reach; ++i) {
        steps.push_back(std::abs(double(x[i]) - double(x[i - 1])));
        steps.push_back(std::abs(double(x[x.size() - i]) - double(x[x.size() - i - 1])));
    }
    std::sort(steps.begin(), steps.end());
    // With 440 sorted steps this is index 417. The 95th percentile is less swayed by a single
    // large step than the maximum kept beside it.
    s.local_p95 = steps[std::size_t(0.95 * double(steps.size() - 1))];
    s.local_max = steps.back();
    return s;
}

}  // namespace fellnest::voices::measure
