// How loud a rendered or decoded sound is, measured as a listener hears it: K-weighted mean
// square (the ear's curve of broadcast loudness meters: a high shelf of +4 dB above 1.7 kHz
// and a high-pass at 38 Hz), in LUFS-like units (-0.691 + 10 log10 of the weighted power
// summed over both speakers; a mono sound plays on both, so it counts twice).
#pragma once

#include "Pcm.h"

namespace sfxgen {

/// The largest sample in decibels below full scale (0 dB: the edge of clipping).
double peakDb(const Pcm& pcm);

/// The loudness of the loudest 400 ms of the sound (the whole sound when shorter): how loud
/// an effect sounds when it plays. -70 for silence.
double loudestMoment(const Pcm& pcm);

/// The gated loudness of the whole sound: 400 ms blocks every 100 ms, blocks below -70 and
/// then those 10 below the mean of the rest left out, as broadcast meters measure music.
double integratedLoudness(const Pcm& pcm);

/// How high the sound sits, in hertz: half the zero crossings a second of its first channel
/// over its loudest 400 ms, the pitch of a plain tone and a rough brightness of anything else.
double loudestMomentPitch(const Pcm& pcm);

/// The click a loop makes where its end runs into its start: the largest jump between the
/// last and the first sample of a channel.
double loopSeamJump(const Pcm& pcm);
/// The jump between neighbouring samples that only one step in a thousand of the sound
/// itself exceeds: a seam below it is no bigger a step than the music takes anyway.
double ordinaryStep(const Pcm& pcm);

}  // namespace sfxgen
