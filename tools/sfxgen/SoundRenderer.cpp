/*
 * Mixes a recipe down to samples, one channel for an effect and two for a song. Both keep the same
 * order: render the layers, apply the processing, bring the result to its final length, normalise
 * the peak, then turn it down if it is louder than asked. A song renders each track into a buffer
 * of its own and pans it into the stereo mix; its tail is folded onto the start, where an effect's
 * is cut or kept.
 */
#include "SoundRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "LayerRenderer.h"
#include "Loudness.h"
#include "Processing.h"
#include "SoundError.h"

namespace sfxgen {

namespace {

constexpr double kLongestEffect = 60;
constexpr double kTruncationFade = 0.005;  // a sound cut short ends without a click
constexpr double kFilterSettle = 0.05;     // room for a track's filters to come to rest

// Layers sound side by side, so the longest decides; the echo works on their mix and adds its tail
// once.
double naturalDuration(const Effect& effect) {
    double longest = 0;
    for (const Layer& layer : effect.layers) {
        longest = std::max(longest, layerDuration(layer, effectGate(layer)));
    }
    return longest + echoTail(effect.processing.echo);
}

// Counts back from the last sample, which is multiplied by 0: a fade of 4 frames ends with gains
// of 0.75, 0.5, 0.25 and 0.
void fadeOutEnd(std::vector<float>& samples) {
    size_t fade = std::min(framesFor(kTruncationFade), samples.size());
    for (size_t i = 0; i < fade; ++i) {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
}

// Pan -1 gives gains of 1 and 0, and pan 0 gives 0.707 twice. The channels grow to fit the longest
// track.
void addPanned(const std::vector<float>& mono, double pan, Pcm& stereo) {
    double angle = (pan + 1) * std::numbers::pi / 4;  // equal power: both at -3 dB in the middle
    const double gains[] = {std::cos(angle), std::sin(angle)};
    for (size_t channel = 0; channel < 2; ++channel) {
        std::vector<float>& out = stereo.channels[channel];
        if (out.size() < mono.size()) {
            out.resize(mono.size(), 0.0f);
        }
        for (size_t i = 0; i < mono.size(); ++i) {
            out[i] += static_cast<float>(gains[channel] * mono[i]);
        }
    }
}

std::vector<float> renderTrack(const Song& song, const Track& track) {
    const Instrument& instrument = song.instruments[static_cast<size_t>(track.instrument)];
    std::vector<float> samples(stepFrame(song, song.steps), 0.0f);
    std::uint32_t noteSeed = 0;
    for (const Note& note : track.notes) {
        size_t offset = stepFrame(song, note.step);
        // Taken between two rounded frame positions, so a note ends on the very frame where the
        // following step starts.
        double gate =
            static_cast<double>(stepFrame(song, note.step + note.length) - offset) / kSampleRate;
        // Gives each note its own seed, which is the same on every run because it depends only on
        // the order of the notes.
        ++noteSeed;
        for (const Layer& layer : instrument.layers) {
            Sounding sounding{note.frequency, gate, note.velocity * instrument.gain * track.gain,
                              layer.seed + noteSeed * 104729u};
            renderLayer(layer, sounding, offset, samples);
        }
    }
    samples.resize(samples.size() + framesFor(echoTail(track.processing.echo) + kFilterSettle),
                   0.0f);
    applyProcessing(track.processing, samples);
    return samples;
}

// Folds everything past the loop's end back onto its start, as a looping player would mix it.
void wrapIntoLoop(std::vector<float>& samples, size_t loopFrames) {
    // The modulo also folds a tail longer than the loop: with 100 loop frames, sample 250 lands on
    // 50. `loopFrames` must not be 0.
    for (size_t i = loopFrames; i < samples.size(); ++i) {
        samples[i % loopFrames] += samples[i];
    }
    samples.resize(loopFrames);
}

// Scales by `changeDb` when it is a cut: a sound already at its peak level cannot be raised.
void turnDownTo(Pcm& pcm, double changeDb) {
    if (changeDb >= 0)
        return;
    auto scale = static_cast<float>(std::pow(10.0, changeDb / 20));
    for (std::vector<float>& channel : pcm.channels) {
        for (float& sample : channel)
            sample *= scale;
    }
}

}  // namespace

double effectDuration(const Effect& effect) {
    return effect.length > 0 ? effect.length : naturalDuration(effect);
}

Pcm renderEffect(const Effect& effect) {
    double natural = naturalDuration(effect);
    // Checked before the buffer is allocated, and on the natural duration, so a short `length`
    // does not lift the limit.
    if (natural > kLongestEffect) {
        throw SoundError("it rings for " + std::to_string(natural) +
                         " s; an effect may last at most 60 s (shorten its echo or release)");
    }
    std::vector<float> samples(framesFor(natural), 0.0f);
    for (const Layer& layer : effect.layers) {
        renderLayer(layer, {0, effectGate(layer), 1, layer.seed}, 0, samples);
    }
    applyProcessing(effect.processing, samples);
    size_t frames = framesFor(effectDuration(effect));
    bool cutShort = frames < samples.size();
    // A `length` beyond the natural duration pads with silence; a shorter one cuts, and only then
    // is the end faded.
    samples.resize(frames, 0.0f);
    if (cutShort) {
        fadeOutEnd(samples);
    }
    Pcm pcm{{std::move(samples)}};
    normalise(pcm, effect.peakDb);
    // 0 means no target. With a target of -14 and a measured -10, the samples are scaled by 0.631.
    if (effect.loudness != 0)
        turnDownTo(pcm, effect.loudness - loudestMoment(pcm));
    return pcm;
}

// Counted from the song's start each time, so rounding does not add up over the steps. Step 3 at
// tempo 120 with 4 steps per beat lies at 0.375 s.
size_t stepFrame(const Song& song, int step) {
    return static_cast<size_t>(
        std::llround(step * 60.0 * kSampleRate / (song.tempo * song.stepsPerBeat)));
}

Pcm renderSong(const Song& song) {
    Pcm pcm{{{}, {}}};
    for (const Track& track : song.tracks) {
        addPanned(renderTrack(song, track), track.pan, pcm);
    }
    size_t loopFrames = stepFrame(song, song.steps);
    for (std::vector<float>& channel : pcm.channels) {
        channel.resize(std::max(channel.size(), loopFrames) +
                           framesFor(echoTail(song.processing.echo) + kFilterSettle),
                       0.0f);
        // Runs before the folding, so the song's own echo tail is folded too. Normalising comes
        // after, because folding can raise the peak.
        applyProcessing(song.processing, channel);
        wrapIntoLoop(channel, loopFrames);
    }
    normalise(pcm, song.peakDb);
    if (song.loudness != 0)
        turnDownTo(pcm, song.loudness - integratedLoudness(pcm));
    return pcm;
}

Pcm renderRecipe(const Recipe& recipe) {
    if (const Effect* effect = std::get_if<Effect>(&recipe)) {
        return renderEffect(*effect);
    }
    return renderSong(std::get<Song>(recipe));
}

}  // namespace sfxgen
