// The synthesis recipes a sound source describes, after reading and checking.
// Times are in seconds, frequencies in hertz, gains linear.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace sfxgen {

/// The shape of an oscillator; noise is white, or stepped when it has a frequency.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// A glide of the pitch by a number of semitones over a time, from the start of the sounding.
struct Sweep {
    double semitones = 0;
    double time = 0;
    double curve = 1;  ///< 1 glides evenly; higher values move fast first and settle slowly
};

/// A slow oscillator that bends the pitch (depth in semitones) or the loudness (depth 0 to 1).
struct Lfo {
    Wave wave = Wave::Sine;
    double rate = 0;
    double depth = 0;
};

/// Attack, decay to the sustain level, hold (effects only: notes hold while they last), release.
struct Envelope {
    double attack = 0.005;
    double decay = 0;
    double sustain = 1;
    double hold = 0;
    double release = 0.05;
};

/// A one-pole filter, cascaded `poles` times; its cutoff glides to `to` over `time` when set.
struct Filter {
    double cutoff = 0;  ///< 0: no filter
    double to = 0;      ///< 0: the cutoff stays put
    double time = 0;
    int poles = 1;
};

/// A feedback delay mixed over the dry signal.
struct Echo {
    double delay = 0;  ///< 0: no echo
    double feedback = 0;
    double mix = 0;
};

/// What is applied to a layer, a track or a whole sound after it is summed.
struct Processing {
    Filter lowpass;
    Filter highpass;
    Echo echo;
};

/// Plays a layer several times, each later, transposed and scaled by the previous one's step.
struct Repeat {
    int count = 1;
    double interval = 0;
    double transpose = 0;
    double gain = 1;
};

/// One oscillator with its pitch and loudness shaping.
struct Layer {
    Wave wave = Wave::Sine;
    double frequency = 0;  ///< fixed pitch; 0 follows the note played (times `ratio`)
    double ratio = 1;
    double duty = 0.5;  ///< share of the cycle a square wave spends high
    Sweep sweep;
    Lfo vibrato;
    Lfo tremolo;
    Envelope envelope;
    double gain = 1;
    double start = 0;
    std::uint32_t seed = 1;  ///< noise sequence
    Repeat repeat;
    Processing processing;
};

/// A one-shot sound: layers summed, processed, trimmed to `length` when given, normalised.
struct Effect {
    std::vector<Layer> layers;
    Processing processing;
    double length = 0;  ///< 0: as long as its layers ring
    double peakDb = -1;
    /// When not 0: the loudness (LUFS-like, Loudness.h) of its loudest moment; the sound is
    /// turned down to it from its peak level, never up past `peakDb`.
    double loudness = 0;
};

/// A voice of a song, played once per note.
struct Instrument {
    std::vector<Layer> layers;
    double gain = 1;
};

/// One note of a track, in steps of the song's grid.
struct Note {
    int step = 0;
    int length = 1;
    double frequency = 0;
    double velocity = 1;
};

/// A line of notes played on one instrument, panned from -1 (left) to 1 (right).
struct Track {
    int instrument = 0;
    std::vector<Note> notes;
    double gain = 1;
    double pan = 0;
    Processing processing;
};

/// A stereo loop of `steps` grid steps; its end joins its start.
struct Song {
    double tempo = 120;  ///< beats per minute
    int stepsPerBeat = 4;
    int steps = 0;
    std::vector<Instrument> instruments;
    std::vector<Track> tracks;
    Processing processing;
    double peakDb = -1;
    /// When not 0: its gated loudness over the loop (LUFS-like), reached as for effects.
    double loudness = 0;
};

/// What a sound source describes: a one-shot effect or a looping song.
using Recipe = std::variant<Effect, Song>;

}  // namespace sfxgen
