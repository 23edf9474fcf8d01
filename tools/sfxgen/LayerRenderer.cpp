/*
 * Synthesises one layer of a sound and mixes it into a sample buffer. renderLayer settles the
 * pitch, has renderOnce add each repeat to a scratch buffer, processes that buffer as a whole and
 * adds it to the output. Within a repeat, the envelope is computed for every sample, while sweep,
 * vibrato and tremolo are refreshed once per control block.
 */
#include "LayerRenderer.h"

#include <cmath>

#include "Oscillator.h"
#include "Pcm.h"
#include "Processing.h"

namespace sfxgen {

namespace {

// With attack 0.1, decay 0.2 and sustain 0.5, the level at 0.2 s is 0.5 + 0.5 * 0.5 * 0.5 = 0.625.
// A zero attack or decay fails its comparison, so neither is divided by.
double openLevel(const Envelope& envelope, double seconds) {
    if (seconds < envelope.attack) {
        return seconds / envelope.attack;
    }
    seconds -= envelope.attack;
    if (seconds < envelope.decay) {
        double remaining = 1 - seconds / envelope.decay;
        return envelope.sustain + (1 - envelope.sustain) * remaining * remaining;
    }
    return envelope.sustain;
}

double sweepSemitones(const Sweep& sweep, double seconds) {
    if (sweep.semitones == 0) {
        return 0;
    }
    double remaining = 1 - std::min(seconds / sweep.time, 1.0);
    // Ends at the full interval and stays there. A sweep of 12 semitones with curve 2 has covered
    // 12 * (1 - 0.25) = 9 at half its time.
    return sweep.semitones * (1 - std::pow(remaining, sweep.curve));
}

// Seconds from the layer's onset until its last repeat ends, before any echo.
double repeatsDuration(const Layer& layer, double gate) {
    // Three repeats 0.2 s apart with a gate of 0.1 and a release of 0.05 last 2 * 0.2 + 0.15 =
    // 0.55 s.
    return (layer.repeat.count - 1) * layer.repeat.interval + gate + layer.envelope.release;
}

// The pitch bend (as a frequency factor) and the loudness factor of the slow modulations.
struct Modulation {
    double bend = 1;
    double loudness = 1;
};

Modulation modulationAt(const Layer& layer, double seconds, std::uint32_t seed) {
    Modulation modulation;
    double semitones = sweepSemitones(layer.sweep, seconds);
    if (layer.vibrato.depth > 0) {
        semitones += layer.vibrato.depth * lfoValue(layer.vibrato, seconds, seed + 1);
    }
    if (semitones != 0) {
        // Twelve semitones double the frequency.
        modulation.bend = std::exp2(semitones / 12);
    }
    if (layer.tremolo.depth > 0) {
        // An LFO value of -1 leaves full loudness and 1 lowers it to 1 - depth, so tremolo takes
        // loudness away between these values.
        modulation.loudness =
            1 - layer.tremolo.depth * 0.5 * (1 + lfoValue(layer.tremolo, seconds, seed + 2));
    }
    return modulation;
}

// Adds one repeat of the layer at `offset`.
void renderOnce(const Layer& layer, double frequency, double gate, double gain, std::uint32_t seed,
                size_t offset, std::vector<float>& out) {
    if (offset >= out.size()) {
        return;
    }
    Oscillator tone(layer.wave, layer.duty, seed);
    Modulation modulation;
    size_t frames = std::min(framesFor(gate + layer.envelope.release), out.size() - offset);
    for (size_t i = 0; i < frames; ++i) {
        double seconds = static_cast<double>(i) / kSampleRate;
        double level = envelopeLevel(layer.envelope, seconds, gate) * gain;
        // The attack starts at level 0, so silence counts as the end only once the attack is over.
        if (level == 0 && seconds > layer.envelope.attack) {
            return;  // decayed to silence, and an envelope never rises again
        }
        // True for the first frame, so the modulation is set before its first use; between updates
        // the old values are held.
        if (i % kControlFrames == 0) {
            modulation = modulationAt(layer, seconds, seed);
        }
        out[offset + i] += static_cast<float>(level * modulation.loudness *
                                              tone.next(frequency * modulation.bend));
    }
}

}  // namespace

double effectGate(const Layer& layer) {
    return layer.envelope.attack + layer.envelope.decay + layer.envelope.hold;
}

double envelopeLevel(const Envelope& envelope, double seconds, double gate) {
    if (seconds < gate) {
        return openLevel(envelope, seconds);
    }
    // Also handles a zero release, which would otherwise be a divisor below.
    if (seconds >= gate + envelope.release) {
        return 0;
    }
    double remaining = 1 - (seconds - gate) / envelope.release;
    // Fades from the level reached at the gate, so a note released during its attack does not jump
    // to full level first.
    return openLevel(envelope, gate) * remaining * remaining;
}

double layerDuration(const Layer& layer, double gate) {
    return layer.start + repeatsDuration(layer, gate) + echoTail(layer.processing.echo);
}

void renderLayer(const Layer& layer, const Sounding& sounding, size_t offset,
                 std::vector<float>& out) {
    // Noise never follows the note: it is white, or stepped at its own frequency.
    double frequency = layer.frequency > 0 || layer.wave == Wave::Noise
                           ? layer.frequency
                           : sounding.frequency * layer.ratio;
    // The layer's start is left out here and added when mixing, so the scratch holds no leading
    // silence but has room for the echo tail.
    std::vector<float> scratch(framesFor(layerDuration(layer, sounding.gate) - layer.start));
    const Repeat& repeat = layer.repeat;
    for (int index = 0; index < repeat.count; ++index) {
        // Pitch and gain are relative to the first repeat: with a transpose of 12 and a gain of
        // 0.5, the third sounds at four times the frequency and a quarter of the gain. Each repeat
        // also gets its own seed.
        renderOnce(layer, frequency * std::exp2(index * repeat.transpose / 12), sounding.gate,
                   sounding.gain * layer.gain * std::pow(repeat.gain, index),
                   sounding.seed + static_cast<std::uint32_t>(index) * 7919u,
                   framesFor(index * repeat.interval), scratch);
    }
    // Runs once after all repeats are in place, so an echo of one repeat can overlap the next.
    applyProcessing(layer.processing, scratch);
    size_t start = offset + framesFor(layer.start);
    // Grows the buffer when needed but does not shrink it, so layers mixed in earlier are kept and
    // added to.
    if (out.size() < start + scratch.size()) {
        out.resize(start + scratch.size(), 0.0f);
    }
    for (size_t i = 0; i < scratch.size(); ++i) {
        out[start + i] += scratch[i];
    }
}

}  // namespace sfxgen
