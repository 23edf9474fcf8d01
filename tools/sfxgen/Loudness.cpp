/*
 * Measures sound in two ways. The loudness functions pass every channel through two filters in
 * weightedPower, turn the squared result into sliding means with windowPowers and convert to
 * decibels only at the end in toLoudness, so averages are taken over power and never over
 * decibels. loudestMomentPitch uses the same windows only to find where to count zero crossings in
 * the unfiltered samples. The peak, seam and step functions read the raw samples directly.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfxgen {
namespace {

// The floor of every loudness result, and also the first gate of integratedLoudness, so a silent
// block sits exactly on the gate and is left out there.
constexpr double kSilence = -70;

// A second-order filter whose coefficients are already divided by a0. It remembers its last two
// inputs and outputs, so one instance serves one channel, fed in sample order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting, designed for the sample rate.
Biquad highShelf() {
    const double gainDb = 3.99984, f0 = 1681.974450955533, q = 0.7071752369554196;
    double a = std::pow(10.0, gainDb / 40), w = 2 * std::numbers::pi * f0 / kSampleRate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w), root = 2 * std::sqrt(a) * alpha;
    double a0 = (a + 1) - (a - 1) * c + root;
    return {a * ((a + 1) + (a - 1) * c + root) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - root) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - root) / a0};
}

Biquad highPass() {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    double w = 2 * std::numbers::pi * f0 / kSampleRate;
    double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// Per frame, the K-weighted power summed over the speakers.
std::vector<double> weightedPower(const Pcm& pcm) {
    // Sized by the first channel and indexed by the others, which relies on all channels having
    // the same length.
    std::vector<double> power(pcm.frames(), 0.0);
    double speakersPerChannel = pcm.channels.size() == 1 ? 2 : 1;
    for (const auto& channel : pcm.channels) {
        // Fresh filters for each channel: history carried over from the previous one would leak
        // into its first samples.
        Biquad shelf = highShelf(), pass = highPass();
        for (size_t i = 0; i < channel.size(); ++i) {
            double y = pass.step(shelf.step(channel[i]));
            power[i] += speakersPerChannel * y * y;
        }
    }
    return power;
}

// The zero test keeps log10 from returning minus infinity. A mean power of 0.01 gives -0.691 - 20
// = -20.691.
double toLoudness(double meanPower) {
    return meanPower > 0 ? std::max(kSilence, -0.691 + 10 * std::log10(meanPower)) : kSilence;
}

// Mean power of each window of `length` frames, every `hop` frames.
std::vector<double> windowPowers(const std::vector<double>& power, size_t length, size_t hop) {
    // Running sums make each window one subtraction whatever its length. Powers 1, 2, 3, 4 give 0,
    // 1, 3, 6, 10, so length 2 and hop 1 yield 1.5, 2.5 and 3.5.
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i)
        prefix[i + 1] = prefix[i] + power[i];
    std::vector<double> windows;
    // Only full windows count, so a shorter remainder at the end is dropped. `hop` must be at
    // least 1 or the loop would not advance.
    for (size_t start = 0; start + length <= power.size(); start += hop)
        windows.push_back((prefix[start + length] - prefix[start]) / double(length));
    return windows;
}

}  // namespace

double peakDb(const Pcm& pcm) {
    float peak = pcm.peak();
    return peak > 0 ? 20 * std::log10(double(peak)) : -120;
}

double loudestMoment(const Pcm& pcm) {
    std::vector<double> power = weightedPower(pcm);
    if (power.empty())
        return kSilence;
    // Capping the length at the sound's own guarantees at least one window, which max_element
    // needs before it is dereferenced. At full length this is 17640 frames with a hop of 2205.
    size_t length = std::min(power.size(), framesFor(0.4));
    std::vector<double> windows = windowPowers(power, length, std::max<size_t>(1, length / 8));
    return toLoudness(*std::max_element(windows.begin(), windows.end()));
}

double loudestMomentPitch(const Pcm& pcm) {
    std::vector<double> power = weightedPower(pcm);
    if (power.empty())
        return 0;
    size_t length = std::min(power.size(), framesFor(0.4));
    // Below eight frames length / 8 is 0, hence the minimum of 1.
    size_t hop = std::max<size_t>(1, length / 8);
    std::vector<double> windows = windowPowers(power, length, hop);
    size_t start =
        static_cast<size_t>(std::max_element(windows.begin(), windows.end()) - windows.begin()) *
        hop;
    const std::vector<float>& channel = pcm.channels.front();
    int crossings = 0;
    // Begins one frame in so that the pair compared stays inside the window. Zero counts as
    // positive, so touching zero from above is no crossing.
    for (size_t i = start + 1; i < start + length; ++i) {
        if ((channel[i - 1] < 0) != (channel[i] < 0))
            ++crossings;
    }
    // Two crossings make a cycle: a 440 Hz tone crosses about 352 times in 0.4 s, and 176 / 0.4 =
    // 440.
    return crossings / 2.0 / (double(length) / kSampleRate);
}

double integratedLoudness(const Pcm& pcm) {
    std::vector<double> power = weightedPower(pcm);
    size_t length = framesFor(0.4);
    // Too short for a single block, so there is nothing to gate; an empty sound takes this way too
    // and comes back as -70.
    if (power.size() < length)
        return loudestMoment(pcm);
    std::vector<double> blocks = windowPowers(power, length, framesFor(0.1));
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double block : blocks) {
            if (toLoudness(block) > gate) {
                sum += block;
                ++count;
            }
        }
        return count ? sum / count : 0.0;
    };
    // The first pass sets the second one's gate: blocks averaging -20 put it at -30. With no block
    // above the floor the mean is 0, and the result ends at -70.
    double relativeGate = toLoudness(gatedMean(kSilence)) - 10;
    return toLoudness(gatedMean(relativeGate));
}

double loopSeamJump(const Pcm& pcm) {
    double jump = 0;
    for (const auto& channel : pcm.channels) {
        if (!channel.empty())
            jump = std::max(jump, double(std::abs(channel.back() - channel.front())));
    }
    return jump;
}

double ordinaryStep(const Pcm& pcm) {
    std::vector<float> steps;
    for (const auto& channel : pcm.channels) {
        for (size_t i = 1; i < channel.size(); ++i)
            steps.push_back(std::abs(channel[i] - channel[i - 1]));
    }
    if (steps.empty())
        return 0;
    // The index stays below the size for any non-empty list: 10000 steps give 9990, leaving nine
    // entries ranked above it. nth_element then places just that entry, cheaper than a full sort.
    auto rank = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), rank, steps.end());
    return *rank;
}

}  // namespace sfxgen
