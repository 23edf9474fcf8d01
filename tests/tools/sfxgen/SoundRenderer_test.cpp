/*
 * Builds small effects and songs in code or from fixtures, renders them and checks length, level,
 * repeatability and clicks in the samples. The helpers tone and effectOf make the common starting
 * effect, a single sine whose envelope lasts 0.61 s, and each test changes only what it is about.
 * Two tests call stepFrame and envelopeLevel directly, because their timing and shape decide where
 * notes start and how they end. The last one checks that recipes that can't be rendered end in a
 * SoundError.
 */
#include "SoundRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "CommandLine.h"
#include "LayerRenderer.h"
#include "Loudness.h"
#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

Layer tone(double frequency) {
    Layer layer;
    layer.wave = Wave::Sine;
    layer.frequency = frequency;
    // Attack, decay, sustain level, hold and release. The times add up to 0.01 + 0.1 + 0.2 + 0.3 =
    // 0.61 s; the 0.5 is a level and adds nothing.
    layer.envelope = {0.01, 0.1, 0.5, 0.2, 0.3};
    return layer;
}

Effect effectOf(std::vector<Layer> layers) {
    Effect effect;
    effect.layers = std::move(layers);
    return effect;
}

// The biggest jump between neighbouring samples, which is what a click looks like. Fewer than two
// samples give 0.
float largestStep(const std::vector<float>& samples) {
    float largest = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
    }
    return largest;
}

TEST(SoundRenderer, EffectLastsUntilItsLastLayerFallsSilent) {
    struct Case {
        const char* name;
        double seconds;
        void (*change)(Effect&);
    };
    // Each row changes a fresh copy of the 0.61 s tone. Three repeats 0.1 s apart add two
    // intervals, giving 0.81 s, and a second layer starting at 0.7 s ends at 1.31 s. An echo
    // without feedback adds one delay. With feedback 0.3 the sixth echo is at 0.5 * 0.3^5 =
    // 0.0012, still above the -60 dB limit of 0.001, and the next one is below it, so six delays
    // are added.
    const Case cases[] = {
        {"envelope", 0.61, [](Effect&) {}},
        {"later start", 0.71, [](Effect& e) { e.layers[0].start = 0.1; }},
        {"repeats", 0.81,
         [](Effect& e) {
             e.layers[0].repeat = {3, 0.1, 0, 1};
         }},
        {"layer echo", 0.71,
         [](Effect& e) {
             e.layers[0].processing.echo = {0.1, 0, 0.5};
         }},
        {"echo with feedback", 0.61 + 0.1 * 6,  // 0.5 * 0.3^6 is below -60 dB
         [](Effect& e) {
             e.processing.echo = {0.1, 0.3, 0.5};
         }},
        {"longest layer", 1.31,
         [](Effect& e) {
             e.layers.push_back(tone(880));
             e.layers[1].start = 0.7;
         }},
        {"given length", 0.25, [](Effect& e) { e.length = 0.25; }},
    };
    for (const Case& test : cases) {
        Effect effect = effectOf({tone(440)});
        test.change(effect);
        Pcm pcm = renderEffect(effect);
        ASSERT_EQ(pcm.channels.size(), 1u);
        // The rendered length and the one effectDuration works out must agree, so both are
        // compared with the same figure.
        EXPECT_EQ(pcm.frames(), framesFor(test.seconds)) << test.name;
        EXPECT_NEAR(effectDuration(effect), test.seconds, 1e-9) << test.name;
    }
}

TEST(SoundRenderer, EffectCutShortFadesOutInsteadOfClicking) {
    Effect effect = effectOf({tone(440)});
    effect.length = 0.2;  // in the middle of the hold
    Pcm pcm = renderEffect(effect);
    EXPECT_LT(std::fabs(pcm.channels[0].back()), 0.01f);
    // A full-scale 440 Hz sine moves by at most 2 * pi * 440 / 44100 = 0.063 per frame, so 0.1
    // lets the tone pass but not a hard cut from a high level.
    EXPECT_LT(largestStep(pcm.channels[0]), 0.1f);
}

TEST(SoundRenderer, NormalisesToThePeakLevelWithoutClipping) {
    for (double peakDb : {-1.0, -6.0, 0.0}) {
        Layer loud = tone(220);
        loud.gain = 9;  // far over full scale before normalising
        Layer noise;
        noise.wave = Wave::Noise;
        noise.gain = 3;
        Effect effect = effectOf({loud, noise});
        effect.peakDb = peakDb;
        Pcm pcm = renderEffect(effect);
        // The level is an amplitude ratio: -6 dB is 10^(-6 / 20) = 0.501 and 0 dB is exactly full
        // scale.
        EXPECT_NEAR(pcm.peak(), std::pow(10.0, peakDb / 20), 1e-5) << peakDb;
        EXPECT_LE(pcm.peak(), 1.0f);
    }
}

TEST(SoundRenderer, TurnsDownToItsLoudnessButNeverPastItsPeakLevel) {
    Effect effect = effectOf({tone(880)});
    effect.loudness = -20;
    EXPECT_NEAR(loudestMoment(renderEffect(effect)), -20, 0.05);
    effect.loudness = -1;  // louder than its peak level allows: it stays at the peak
    Pcm atPeak = renderEffect(effect);
    EXPECT_NEAR(peakDb(atPeak), effect.peakDb, 1e-3);
    EXPECT_LT(loudestMoment(atPeak), -1);
}

// Noise is used both as a wave and as a tremolo shape, since random values are what could differ
// between two renders. The samples are compared for exact equality, so no state may carry over
// from one render to the next.
TEST(SoundRenderer, SameRecipeGivesTheSameSamples) {
    Layer noise;
    noise.wave = Wave::Noise;
    noise.processing.lowpass = {2000, 300, 0.2, 2};
    Layer bent = tone(300);
    bent.wave = Wave::Square;
    bent.sweep = {-12, 0.3, 2};
    bent.vibrato = {Wave::Triangle, 6, 0.5};
    bent.tremolo = {Wave::Noise, 20, 0.4};
    Effect effect = effectOf({noise, bent});
    effect.processing.echo = {0.07, 0.4, 0.5};
    EXPECT_EQ(renderEffect(effect).channels, renderEffect(effect).channels);

    Pcm first = renderSourceFile(soundFixture("loop_song.json"));
    EXPECT_EQ(first.channels, renderSourceFile(soundFixture("loop_song.json")).channels);
}

TEST(SoundRenderer, NoiseFollowsItsSeed) {
    Layer noise;
    noise.wave = Wave::Noise;
    Layer other = noise;
    // The seed is the only difference between the two layers.
    other.seed = 2;
    EXPECT_NE(renderEffect(effectOf({noise})).channels, renderEffect(effectOf({other})).channels);
}

TEST(SoundRenderer, SongIsExactlyOneLoopLong) {
    Pcm pcm = renderSourceFile(soundFixture("loop_song.json"));
    ASSERT_EQ(pcm.channels.size(), 2u);
    EXPECT_EQ(pcm.frames(), framesFor(4.0));  // 16 eighths at 120 beats a minute
    EXPECT_EQ(pcm.channels[0].size(), pcm.channels[1].size());
    EXPECT_NEAR(pcm.peak(), std::pow(10.0, -1.0 / 20), 1e-5);
}

TEST(SoundRenderer, SongLoopEndRunsIntoItsStartWithoutAClick) {
    Pcm pcm = renderSourceFile(soundFixture("loop_song.json"));
    for (const std::vector<float>& channel : pcm.channels) {
        // The last note rings on past the end: its release is heard at the loop's start, while
        // the first note's attack has barely begun...
        float startLevel = 0;
        // One millisecond is 44 frames.
        for (size_t i = 0; i < framesFor(0.001); ++i) {
            startLevel = std::max(startLevel, std::fabs(channel[i]));
        }
        EXPECT_GT(startLevel, 0.15f);
        // ...and the step from the last sample to the first is like any step inside the loop.
        float seam = std::fabs(channel.front() - channel.back());
        EXPECT_LE(seam, largestStep(channel));
        EXPECT_LT(seam, 0.1f);
    }
}

TEST(SoundRenderer, SongStepsLandOnWholeFrames) {
    // At 97 beats of 4 steps, 388 steps make exactly one minute. A step's frame has to be worked
    // out from its number and then rounded: adding up rounded steps would give 388 * 6820 =
    // 2646160, 160 frames late.
    Song song;
    song.tempo = 97;
    song.stepsPerBeat = 4;
    EXPECT_EQ(stepFrame(song, 0), 0u);
    EXPECT_EQ(stepFrame(song, 1), 6820u);  // 44100 * 60 / 388 = 6819.6
    EXPECT_EQ(stepFrame(song, 388), 44100u * 60);
}

TEST(SoundRenderer, EnvelopeRisesHoldsAndFallsToZero) {
    // The arguments of envelopeLevel are the envelope, the time and the moment the gate closes.
    // The attack is linear, so 0.05 s of 0.1 s gives 0.5. The release falls with the square of
    // what is left of it: at 1.1 s half of the 0.2 s remains, giving 0.5 * 0.5^2 = 0.125.
    Envelope envelope{0.1, 0.1, 0.5, 0, 0.2};
    EXPECT_NEAR(envelopeLevel(envelope, 0, 1), 0, 1e-12);
    EXPECT_NEAR(envelopeLevel(envelope, 0.05, 1), 0.5, 1e-12);
    EXPECT_NEAR(envelopeLevel(envelope, 0.1, 1), 1, 1e-12);
    EXPECT_NEAR(envelopeLevel(envelope, 0.5, 1), 0.5, 1e-12);
    EXPECT_NEAR(envelopeLevel(envelope, 1.1, 1), 0.5 * 0.25, 1e-12);
    EXPECT_NEAR(envelopeLevel(envelope, 1.25, 1), 0, 1e-12);
    // A gate closing during the attack releases from where the level got to.
    EXPECT_NEAR(envelopeLevel(envelope, 0.05, 0.05), 0.5, 1e-12);
    EXPECT_NEAR(envelopeLevel(envelope, 0.15, 0.05), 0.5 * 0.25, 1e-12);
}

TEST(SoundRenderer, RejectsSilenceAndEndlessEchoes) {
    Layer quiet = tone(440);
    // With no gain there is no peak that could be scaled to the wanted level.
    quiet.gain = 0;
    EXPECT_THAT(soundErrorOf([&] { renderEffect(effectOf({quiet})); }),
                ::testing::HasSubstr("renders only silence"));
    Effect endless = effectOf({tone(440)});
    // At feedback 0.95 it takes about 135 echoes to fall below -60 dB, and at 4 s each that is
    // some 540 s, far over the limit.
    endless.processing.echo = {4, 0.95, 1};
    EXPECT_THAT(soundErrorOf([&] { renderEffect(endless); }),
                ::testing::HasSubstr("an effect may last at most 60 s"));
}

}  // namespace
}  // namespace sfxgen
